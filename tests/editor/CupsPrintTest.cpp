// Print on the real print system: the main window's Print sends its job to the system's default
// printer, a cups-pdf queue set up by scripts/ci-printer.sh, and the PDF that cups-pdf makes of
// the job is looked at. Without such a printer the test is skipped, unless
// MORVANE_REQUIRE_PRINTER is set (CI), where it fails instead.
#include "MainWindowTestSupport.h"
#include "PdfTools.h"
#include "platform/Printer.h"
#include "platform/Text.h"

#include <QPrinterInfo>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::commandOutput;
using testsupport::pdfInfo;
using testsupport::quoted;

bool required() {
    return !qEnvironmentVariableIsEmpty("MORVANE_REQUIRE_PRINTER");
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The folder where cups-pdf puts this user's files: "Out" of its settings.
std::string cupsPdfFolder() {
    std::string out = "/var/spool/cups-pdf/${USER}";
    std::ifstream conf("/etc/cups/cups-pdf.conf");
    std::string line;
    while (std::getline(conf, line))
        if (line.rfind("Out ", 0) == 0)
            out = line.substr(line.find_first_not_of(' ', 3));
    const passwd* user = ::getpwuid(::getuid());
    if (!user)
        return out;
    return replaced(replaced(out, "${HOME}", user->pw_dir), "${USER}", user->pw_name);
}

std::set<std::string> pdfFiles(const std::string& folder) {
    std::set<std::string> files;
    std::error_code ignored;
    for (const auto& e : fs::directory_iterator(folder, ignored))
        if (e.path().extension() == ".pdf")
            files.insert(e.path().string());
    return files;
}

// cups-pdf has Ghostscript write straight into the file it names: until the end-of-file mark
// is there, the file is still being written and its page count means nothing yet.
bool complete(const std::string& pdf) {
    std::ifstream in(pdf, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return false;
    const std::streamoff tail = std::min<std::streamoff>(size, 64);
    std::string end(static_cast<std::size_t>(tail), '\0');
    in.seekg(size - tail);
    in.read(end.data(), tail);
    return end.find("%%EOF") != std::string::npos;
}

TEST(CupsPrintTest, PrintReachesTheDefaultPrinterAsOneJobOfAllItsPages) {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) {
        if (required())
            FAIL() << "no default printer, though MORVANE_REQUIRE_PRINTER is set";
        GTEST_SKIP() << "no default printer is set up in CUPS";
    }
    const std::string queue = platform::fromQt(printer.printerName());
    if (commandOutput("lpstat -v " + quoted(queue) + " 2>/dev/null").find("cups-pdf:") ==
        std::string::npos) {
        if (required())
            FAIL() << "the default printer " << queue << " is not a cups-pdf queue";
        GTEST_SKIP() << "the default printer " << queue << " is not a cups-pdf queue";
    }

    const std::string folder = cupsPdfFolder();
    const std::set<std::string> before = pdfFiles(folder);
    // The job is named after the first entry, and cups-pdf names its file after the job.
    const std::string first = "MorvaneCupsCheck_" + std::to_string(::getpid()) + "_" +
                              std::to_string(std::chrono::system_clock::now().time_since_epoch() /
                                             std::chrono::milliseconds(1));
    ASSERT_GE(first.size(), 31u);
    const std::string title = first.substr(0, 31);

    editor::MainWindow form;
    form.document().playlist.append(first);
    for (int i = 0; i < 250; ++i)
        form.document().playlist.append("/music/collection/track-" + std::to_string(1000 + i) +
                                        ".mp3");
    form.rebuildListView();
    platform::printerSeam().setScripted(false);
    platform::printerSeam().reset();
    windowtest::choose(form, windowtest::MenuItem::Print);

    ASSERT_EQ(platform::printerSeam().requests().size(), 1u);
    const int pages = platform::printerSeam().requests()[0].pages;
    EXPECT_GE(pages, 2);
    EXPECT_EQ(form.printBuffer(), "");

    std::string arrived;
    std::string pagesArrived;
    for (int wait = 0; wait < 240 && pagesArrived.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (const auto& file : pdfFiles(folder))
            if (!before.count(file) &&
                fs::path(file).filename().string().find(title) != std::string::npos) {
                arrived = file;
                if (!complete(file))
                    continue;
                const std::string count = pdfInfo(file, "Pages");
                if (count != "<none>")
                    pagesArrived = count;
            }
    }
    ASSERT_FALSE(arrived.empty()) << "no PDF named after " << title << " arrived in " << folder;
    EXPECT_EQ(pagesArrived, std::to_string(pages)) << arrived;
    // The queue's printable area is the whole page: the first line starts at its corner, with
    // no margins of the program's own.
    const testsupport::InkCorner ink = testsupport::firstPageInk(arrived);
    EXPECT_GE(ink.left, 0.0) << arrived;
    EXPECT_LT(ink.left, 3.0) << arrived;
    EXPECT_GE(ink.top, 0.0) << arrived;
    EXPECT_LT(ink.top, 4.0) << arrived;
    std::error_code ignored;
    fs::remove(arrived, ignored);
}

} // namespace
