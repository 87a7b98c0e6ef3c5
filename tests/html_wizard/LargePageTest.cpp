// Pages of several megabytes, which go to the file in pieces: every byte arrives once and in
// order, also where a piece ends inside the block or inside the existing file's lines.
#include "PageOnDisk.h"
#include "SameBytes.h"
#include "TableRow.h"
#include "platform/Exceptions.h"
#include "platform/SafeFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace html_wizard::page_test;
using testsupport::ExpectSameBytes;

namespace {

// Rows of about 2.5 MiB (text) and 6 MiB (table): entries of different lengths, some with
// markup in them.
StringList ManyEntries() {
    StringList list;
    for (int i = 0; i < 60000; ++i)
        list.append("/music/Artist " + std::to_string(i % 97) + "/" +
                    (i % 7 == 0 ? "Rock & \"Roll\" <" + std::to_string(i) + ">" : "Track") +
                    std::string(static_cast<std::size_t>(i % 13), 'x') + ".mp3");
    return list;
}

std::string Escaped(std::string_view entry) {
    std::string out;
    for (const char c : entry)
        out += c == '&'   ? "&amp;"
               : c == '<' ? "&lt;"
               : c == '>' ? "&gt;"
               : c == '"' ? "&quot;"
                          : std::string(1, c);
    return out;
}

// The block of the first settings, composed row by row.
std::string Block(HtmlLayout layout, const StringList& entries) {
    std::string block = layout == HtmlLayout::Table ? FirstTableLine : FirstFontLine + "\r\n";
    for (std::size_t i = 0; i < entries.count(); ++i)
        block += layout == HtmlLayout::Table ? expected_html::Row(Escaped(entries[i]))
                                             : Escaped(entries[i]) + "<br>\r\n";
    return block + (layout == HtmlLayout::Table ? "</table>\r\n" : "</font>\r\n");
}

struct LayoutCase : testsupport::TableRow {
    HtmlLayout layout;
};

class LargePageTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LargePageTest, NewFileHoldsEveryRowOnceInOrder) {
    TempDir dir;
    Page page;
    page.layout = GetParam().layout;
    page.playlist = ManyEntries();
    const std::string expected = FrameHead + Block(GetParam().layout, page.playlist) + FrameTail;
    ASSERT_GT(expected.size(), std::size_t{2} << 20);
    ExpectSameBytes(page.WriteTo(dir.file("big.htm")), expected);
}

// The file's lines before and after the block are megabytes each, and one of them alone is
// longer than a piece.
TEST_P(LargePageTest, ExistingFileKeepsItsLinesAroundTheBlock) {
    TempDir dir;
    const auto file = dir.file("page.htm");
    std::string before, after;
    for (int i = 0; i < 40000; ++i)
        before += "<p>before " + std::to_string(i) + "</p>\r\n";
    const std::string longLine(3 << 20, 'w');
    for (int i = 0; i < 40000; ++i)
        after += "<p>after " + std::to_string(i) + "</p>\r\n";
    writeBytes(file, before + after + longLine + "\r\n</html>\r\n");
    Page page;
    page.mode = HtmlFileMode::ExistingFile;
    page.layout = GetParam().layout;
    page.existing.loadFromFile(file);
    page.caretLine = 39999;
    page.playlist = ManyEntries();
    ExpectSameBytes(page.WriteTo(file), before + Block(GetParam().layout, page.playlist) + after +
                                            longLine + "\r\n</html>\r\n");
}

INSTANTIATE_TEST_SUITE_P(Layouts, LargePageTest,
                         ::testing::Values(LayoutCase{"Table", HtmlLayout::Table},
                                           LayoutCase{"Text", HtmlLayout::Text}),
                         testsupport::RowName());

// A disk that fills up after megabytes of the page reached the file leaves the file as it was.
TEST(LargePageFailureTest, DiskFullPartWayKeepsFormerContents) {
    TempDir dir;
    const auto file = dir.file("page.htm");
    writeBytes(file, "keep me\r\n");
    Page page;
    page.playlist = ManyEntries();
    HtmlBuffer buffer;
    constexpr std::size_t kRoom = 3 << 20;
    std::size_t written = 0;
    platform::testing::setWriteFunction([&](int fd, const void* data, size_t count) -> ssize_t {
        if (written == kRoom) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = ::write(fd, data, std::min(count, kRoom - written));
        written += n > 0 ? static_cast<std::size_t>(n) : 0;
        return n;
    });
    EXPECT_THROW(html_wizard::saveHtmlPage(page.Source(), file, buffer),
                 platform::StreamWriteError);
    platform::testing::setWriteFunction({});
    EXPECT_EQ(written, kRoom);
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(readBytes(file), "keep me\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);

    ExpectSameBytes(page.WriteTo(file),
                    FrameHead + Block(HtmlLayout::Table, page.playlist) + FrameTail);
}

// A file with a second name is rewritten in place, with room for the whole page reserved first:
// both names then hold the page, and nothing of the longer former content stays behind it.
TEST(LargePageFailureTest, HardLinkedFileGetsTheWholePageUnderBothNames) {
    TempDir dir;
    const auto file = dir.file("page.htm");
    const auto link = dir.file("other.htm");
    writeBytes(file, std::string(5 << 20, 'o'));
    ASSERT_EQ(::link(file.c_str(), link.c_str()), 0);
    Page page;
    page.playlist = ManyEntries();
    const std::string expected = FrameHead + Block(HtmlLayout::Table, page.playlist) + FrameTail;
    ExpectSameBytes(page.WriteTo(file), expected);
    ExpectSameBytes(readBytes(link), expected);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 2u);
}

// Written in place, a file with a second name has room for the whole page reserved first: under
// a file size limit one byte short of the page nothing of it changes, at the page's size it is
// written whole.
struct SizeLimitCase : testsupport::TableRow {
    std::ptrdiff_t overPage; // the limit, less the page's size
    bool written;
};

class HardLinkedSizeLimitTest : public ::testing::TestWithParam<SizeLimitCase> {};

TEST_P(HardLinkedSizeLimitTest, TheReservationTakesThePagesSize) {
    TempDir dir;
    const auto file = dir.file("page.htm");
    const auto link = dir.file("other.htm");
    writeBytes(file, "old\r\n");
    ASSERT_EQ(::link(file.c_str(), link.c_str()), 0);
    Page page;
    page.playlist = ManyEntries();
    const std::string expected = FrameHead + Block(HtmlLayout::Table, page.playlist) + FrameTail;
    HtmlBuffer buffer;
    bool written = false;
    {
        // Past the limit a write fails with EFBIG, its signal ignored.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit limit = saved;
        limit.rlim_cur =
            static_cast<rlim_t>(static_cast<std::ptrdiff_t>(expected.size()) + GetParam().overPage);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        try {
            html_wizard::saveHtmlPage(page.Source(), file, buffer);
            written = true;
        } catch (const platform::StreamWriteError&) {
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_EQ(written, GetParam().written);
    ExpectSameBytes(readBytes(file), GetParam().written ? expected : "old\r\n");
    ExpectSameBytes(readBytes(link), GetParam().written ? expected : "old\r\n");
}

INSTANTIATE_TEST_SUITE_P(Limits, HardLinkedSizeLimitTest,
                         ::testing::Values(SizeLimitCase{"OneByteShort", -1, false},
                                           SizeLimitCase{"ThePagesSize", 0, true}),
                         testsupport::RowName());

} // namespace
