// A page whose write fails leaves the file as it was, and the next write writes it once.
#include "PageOnDisk.h"
#include "platform/Exceptions.h"
#include "platform/SafeFileWriter.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

using namespace html_wizard::page_test;

namespace {

TEST(HtmlSaveFailureTest, ImmutableFileKeptAndNextSaveWritesOnce) {
    TempDir dir;
    const auto file = dir.file("page.htm");
    const std::string former = "<html>\r\nold\r\n</html>\r\n";
    writeBytes(file, former);
    Page page;
    page.mode = HtmlFileMode::ExistingFile;
    page.existing.loadFromFile(file);
    page.caretLine = 1;
    page.playlist = StringList::fromVector({"e1"});
    // The same buffer serves both saves. If the failed one left its block behind, the second would
    // write that block again.
    HtmlBuffer buffer;
    {
        // The inner scope ends the lock before the second save, which needs to be able to replace
        // the file.
        testsupport::Immutable lock(file);
        if (!lock.ok())
            GTEST_SKIP() << "chattr +i is not available on this file system";
        try {
            html_wizard::saveHtmlPage(page.Source(), file, buffer);
            FAIL() << "the write succeeded";
        } catch (const platform::FileCreateError& e) {
            EXPECT_EQ(e.message(), "Cannot create file " + file);
        }
        EXPECT_TRUE(buffer.isEmpty());
        EXPECT_TRUE(buffer.text().empty());
        EXPECT_EQ(readBytes(file), former);
    }
    // The existing lines are not loaded again, so finding the block once also shows that the
    // failed save did not insert it into them.
    html_wizard::saveHtmlPage(page.Source(), file, buffer);
    EXPECT_EQ(readBytes(file), "<html>\r\nold\r\n" + FirstTableLine + FirstRowStart +
                                   "e1</font></td></tr>\r\n</table>\r\n</html>\r\n");
}

// A folder with the target's name makes creating the file fail. Once it is removed, the same page
// and buffer must give one complete page.
TEST(HtmlSaveFailureTest, FolderInTheWayThenNewFileWrittenOnce) {
    TempDir dir;
    const auto file = dir.file("out.html");
    ASSERT_TRUE(std::filesystem::create_directory(file));
    Page page;
    page.playlist = StringList::fromVector({"e1"});
    HtmlBuffer buffer;
    EXPECT_THROW(html_wizard::saveHtmlPage(page.Source(), file, buffer), platform::FileCreateError);
    EXPECT_TRUE(buffer.isEmpty());
    ASSERT_TRUE(std::filesystem::remove(file));
    html_wizard::saveHtmlPage(page.Source(), file, buffer);
    EXPECT_EQ(readBytes(file), FrameHead + FirstTableLine + FirstRowStart +
                                   "e1</font></td></tr>\r\n</table>\r\n" + FrameTail);
}

// A missing parent folder is an error and is not created on the way.
TEST(HtmlSaveFailureTest, MissingFolder) {
    TempDir dir;
    const auto file = dir.file("missing/out.html");
    Page page;
    HtmlBuffer buffer;
    try {
        html_wizard::saveHtmlPage(page.Source(), file, buffer);
        FAIL() << "the write succeeded";
    } catch (const platform::FileCreateError& e) {
        EXPECT_EQ(e.message(), "Cannot create file " + file);
    }
    EXPECT_FALSE(testsupport::exists(file));
}

TEST(HtmlSaveFailureTest, DiskFullKeepsFormerContents) {
    TempDir dir;
    const auto file = dir.file("page.htm");
    const std::string former = "keep me\r\n";
    writeBytes(file, former);
    Page page;
    page.mode = HtmlFileMode::ExistingFile;
    page.existing.loadFromFile(file);
    page.playlist = Entries(100);
    HtmlBuffer buffer;
    std::size_t written = 0;
    // Simulates a disk that fills up partway. The first call reports half of the bytes as written,
    // and each later call fails with ENOSPC. A writer that took the short count for success would
    // never see the error, so it has to come back for the rest.
    platform::testing::setWriteFunction([&](int, const void*, size_t count) -> ssize_t {
        if (written > 0) {
            errno = ENOSPC;
            return -1;
        }
        written = count / 2;
        return static_cast<ssize_t>(written);
    });
    try {
        html_wizard::saveHtmlPage(page.Source(), file, buffer);
        // Unlike FAIL, this does not return from the test, so the write function is still reset
        // below. That matters because the lambda refers to the local `written`.
        ADD_FAILURE() << "the write succeeded";
    } catch (const platform::StreamWriteError& e) {
        EXPECT_EQ(e.message(), "Stream write error");
    }
    // Has to happen before the second save, which would otherwise fail as well.
    platform::testing::setWriteFunction({});
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(readBytes(file), former);

    html_wizard::saveHtmlPage(page.Source(), file, buffer);
    const std::string bytes = readBytes(file);
    EXPECT_TRUE(bytes.starts_with("keep me\r\n" + FirstTableLine));
    // One line from the former file, 100 rows, and the opening and closing lines of the table. A
    // second copy of the block would raise the count.
    EXPECT_EQ(CountCrLf(bytes), 1u + 100u + 2u);
}

} // namespace
