// Opens generated pages in headless Chromium and reads back the document it built.
#include "TableRow.h"
#include "TempDir.h"
#include "editor/html_wizard/HtmlPage.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

using html_wizard::HtmlBuffer;
using html_wizard::HtmlFileMode;
using html_wizard::HtmlLayout;
using testsupport::TempDir;

namespace {

// Returns the first of the two paths that this user may execute, or an empty string, which the
// test takes as no browser.
std::string FindChromium() {
    for (const char* name : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (::access(name, X_OK) == 0)
            return name;
    return {};
}

// The DOM as the browser serialises it after loading `file`.
std::string DumpDom(const std::string& chromium, const std::string& file) {
    // A fresh profile folder for each call keeps the state of another Chromium run out of this
    // one. It has to outlive the pipe, because the browser uses it until it exits.
    TempDir profile;
    // The time limit turns a hung browser into a short or empty dump instead of a stalled test
    // run.
    std::string command = "timeout 120 " + chromium +
                          " --headless --disable-gpu --no-first-run"
                          " --disable-background-networking --disable-component-update"
                          " --disable-sync --user-data-dir='" +
                          profile.path() + "'";
    // Chromium refuses to start as root while its sandbox is on.
    if (::geteuid() == 0)
        command += " --no-sandbox";
    command += " --dump-dom 'file://" + file + "' 2>/dev/null";
    std::string out;
    // A failed start, a timeout or a crash is not reported: the exit status is dropped and stderr
    // is discarded. The caller has to recognise a useless dump by its text.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> chunk;
        std::size_t n;
        while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
            out.append(chunk.data(), n);
        ::pclose(pipe);
    }
    return out;
}

// Counts matches that do not overlap. `what` must not be empty, or the search would restart at the
// same place and never end.
std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size()))
        ++n;
    return n;
}

struct BrowserCase : testsupport::TableRow {
    HtmlLayout layout;
};

class HtmlBrowserTest : public ::testing::TestWithParam<BrowserCase> {};

TEST_P(HtmlBrowserTest, BrowserSeesEveryEntryAsItsTextOneRowOrLineEach) {
    const std::string chromium = FindChromium();
    // The variable counts as set even when its value is empty. This check has to come before the
    // skip, which would otherwise hide the absent browser.
    if (chromium.empty() && std::getenv("MORVANE_REQUIRE_BROWSER"))
        FAIL() << "chromium is not installed and CI needs this test to run";
    if (chromium.empty())
        GTEST_SKIP() << "chromium is not installed (scripts/deps.sh test installs it)";

    // Each entry and what the browser's serialiser gives back for it as text: "&", "<" and ">"
    // as references, nothing else. None of them is markup in the page.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"/music/First Song.mp3", "/music/First Song.mp3"},
        {"/music/Rock & Roll.xm", "/music/Rock &amp; Roll.xm"},
        {"/music/<script>document.title='ran'</script>.wav",
         "/music/&lt;script&gt;document.title='ran'&lt;/script&gt;.wav"},
        {"/music/<img src=x onerror=\"document.title='ran'\">.mid",
         "/music/&lt;img src=x onerror=\"document.title='ran'\"&gt;.mid"},
        {"/music/<!-- hides the rest", "/music/&lt;!-- hides the rest"},
        {"/music/</table>.mod", "/music/&lt;/table&gt;.mod"},
        {"/music/&lt;x&gt;.s3m", "/music/&amp;lt;x&amp;gt;.s3m"},
        {"/music/\"Quoted\".mp3", "/music/\"Quoted\".mp3"},
        {"/music/Last.mp3", "/music/Last.mp3"}};
    platform::StringList playlist;
    for (const auto& e : entries)
        playlist.append(e.first);

    TempDir dir;
    const std::string file = dir.file("page.html");
    const html_wizard::HtmlTableSettings table;
    html_wizard::HtmlFontSettings font;
    // Written raw, the double quote would end the face attribute early, so this name tests
    // escaping inside an attribute as well as in text.
    font.fontFace = "Verdana \"Bold\" & Co";
    const platform::StringList none;
    HtmlBuffer buffer;
    html_wizard::saveHtmlPage(
        {HtmlFileMode::NewFile, GetParam().layout, table, font, none, 0, playlist}, file, buffer);

    const std::string dom = DumpDom(chromium, file);
    // This check comes first because an empty or broken dump would satisfy the zero counts below.
    ASSERT_NE(dom.find("<body bgcolor=\"#FFFFFF\">"), std::string::npos) << dom;
    // The serialiser gives "<" in text as a reference, so a match here would mean that an entry
    // had become a real element.
    EXPECT_EQ(Occurrences(dom, "<script"), 0u) << dom;
    EXPECT_EQ(Occurrences(dom, "<img"), 0u) << dom;
    EXPECT_EQ(dom.find("<title>"), std::string::npos) << dom; // no script set one
    const std::string face =
        "<font face=\"Verdana &quot;Bold&quot; &amp; Co\" size=\"2\" color=\"#000000\">";
    if (GetParam().layout == HtmlLayout::Table) {
        EXPECT_EQ(Occurrences(dom, "<tr>"), entries.size()) << dom;
        EXPECT_EQ(Occurrences(dom, "<table "), 1u) << dom;
        // Each search starts just past the beginning of the previous match, so the rows must come
        // in playlist order. The pattern begins at the tr tag because the parser puts a tbody of
        // its own around the rows.
        std::size_t at = 0;
        for (const auto& e : entries) {
            const auto p = dom.find("<tr><td>" + face + e.second + "</font></td></tr>", at);
            ASSERT_NE(p, std::string::npos) << e.first << "\n" << dom;
            at = p + 1;
        }
    } else {
        EXPECT_EQ(Occurrences(dom, "<br>"), entries.size()) << dom;
        EXPECT_EQ(Occurrences(dom, "<tr>"), 0u) << dom;
        // One font element holds the whole list in this layout, so the face is looked up once and
        // the entries are searched in order from there.
        std::size_t at = dom.find(face);
        ASSERT_NE(at, std::string::npos) << dom;
        for (const auto& e : entries) {
            const auto p = dom.find(e.second + "<br>", at);
            ASSERT_NE(p, std::string::npos) << e.first << "\n" << dom;
            at = p + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, HtmlBrowserTest,
                         ::testing::Values(BrowserCase{"Table", HtmlLayout::Table},
                                           BrowserCase{"Text", HtmlLayout::Text}),
                         testsupport::RowName());

} // namespace
