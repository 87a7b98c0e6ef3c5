/*
 * Checks how failures reach the user: an exception thrown in a Qt event handler or under
 * Application::guard must end as one message box, and control must come back to the caller. The
 * boxes are recorded by the message box seam, which the tests read afterwards. One test runs a
 * load in a child process with little memory, to see that a real allocation failure takes the same
 * path and leaves the list as it was.
 */
#include "platform/Application.h"
#include "Seams.h"
#include "TableRow.h"
#include "TempDir.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "platform/StringList.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <sys/resource.h>

namespace {

struct FullStopCase : testsupport::TableRow {
    std::string message;
    std::string shown;
};

class FullStopTest : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopTest, AddsAFullStopOnlyAfterBytesAboveTheDot) {
    EXPECT_EQ(platform::Application::withFullStop(GetParam().message), GetParam().shown);
}

// The last byte decides, compared with the dot, 0x2E. Blank (0x20), "!" (0x21), ")" (0x29) and "-"
// (0x2D) lie below it and get nothing, nor does the dot itself; "/" (0x2F), digits and "?" lie
// above it and get one. 0xE9 counts as above, so the byte is taken as unsigned. An empty text
// stays empty.
INSTANTIATE_TEST_SUITE_P(
    CentralHandler, FullStopTest,
    ::testing::Values(FullStopCase{"Letter", "Stream write error", "Stream write error."},
                      FullStopCase{"FullStop", "Done.", "Done."},
                      FullStopCase{"ExclamationMark", "Stop!", "Stop!"},
                      FullStopCase{"Parenthesis", "(x)", "(x)"}, FullStopCase{"Hyphen", "a-", "a-"},
                      FullStopCase{"Blank", "blank ", "blank "},
                      FullStopCase{"Digit", "file1", "file1."},
                      FullStopCase{"QuestionMark", "why?", "why?."},
                      FullStopCase{"Slash", "slash/", "slash/."},
                      FullStopCase{"EightBitByte", "\xE9", "\xE9."}, FullStopCase{"Empty", "", ""}),
    testsupport::RowName());

// An object whose event handler fails, as a window's handler may.
class Failing : public QObject {
public:
    bool event(QEvent* e) override {
        // Only the user event fails; others go to QObject as usual.
        if (e->type() == QEvent::User)
            throw platform::FileOpenError("/lists/mix.m3u");
        return QObject::event(e);
    }
};

class CentralHandlerTest : public testsupport::SeamTest {};

TEST_F(CentralHandlerTest, ShowsTheFailureAndGoesOn) {
    Failing failing;
    QEvent event(QEvent::User);
    // sendEvent runs the handler before it returns. The exception has to be caught on the way
    // back, or the checks below would not be reached.
    QCoreApplication::sendEvent(&failing, &event);
    ASSERT_EQ(platform::messageBoxSeam().requests().size(), 1u);
    const auto& box = platform::messageBoxSeam().requests().front();
    EXPECT_EQ(box.text, "Cannot open file /lists/mix.m3u.");
    EXPECT_EQ(box.caption, "Morvane");
    EXPECT_EQ(box.icon, platform::MsgIcon::Stop);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
}

// A failure raised in an event handler and in a slot, and the box the user then reads.
struct FailureCase : testsupport::TableRow {
    // Called twice in each row, so it has to throw again on the second call.
    std::function<void()> raise;
    std::string shown;
};

// An object whose event handler raises what the row raises.
class Raising : public QObject {
public:
    explicit Raising(std::function<void()> raise) : m_raise(std::move(raise)) {}
    bool event(QEvent* e) override {
        // Runs inside event delivery, so the exception passes through Qt's dispatch as one from a
        // real handler would.
        if (e->type() == QEvent::User)
            m_raise();
        return QObject::event(e);
    }

private:
    std::function<void()> m_raise;
};

class FailureMessageTest : public testsupport::SeamTest,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureMessageTest, CentralHandlerShowsTheUsersText) {
    Raising raising(GetParam().raise);
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&raising, &event);
    // The same failure goes once through event delivery and once through guard, which gives two
    // boxes with equal texts.
    platform::Application::guard(GetParam().raise);
    const auto& boxes = platform::messageBoxSeam().requests();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, GetParam().shown);
        EXPECT_EQ(box.caption, "Morvane");
        EXPECT_EQ(box.icon, platform::MsgIcon::Stop);
    }
}

// bad_array_new_length derives from bad_alloc, so both give the plain memory text. Another
// standard exception shows its own message, with the full stop added.
INSTANTIATE_TEST_SUITE_P(
    CentralHandler, FailureMessageTest,
    ::testing::Values(
        FailureCase{"FileOpen", [] { throw platform::FileOpenError("/lists/mix.m3u"); },
                    "Cannot open file /lists/mix.m3u."},
        FailureCase{"NulBytes", [] { throw platform::NulBytesError("/lists/mix.m3u"); },
                    "/lists/mix.m3u holds NUL bytes (it may be stored in a 16-bit encoding) and "
                    "cannot be edited here."},
        FailureCase{"AllocationFailed", [] { throw std::bad_alloc(); }, "Out of memory."},
        FailureCase{"ArrayTooLong", [] { throw std::bad_array_new_length(); }, "Out of memory."},
        FailureCase{"OtherLibraryFailure",
                    [] { throw std::length_error("basic_string::_M_create"); },
                    "basic_string::_M_create."}),
    testsupport::RowName());

class OutOfMemoryTest : public testsupport::SeamTest {};

TEST_F(OutOfMemoryTest, FailedLoadSaysOutOfMemoryAndKeepsTheList) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under a small address "
                    "space limit";
#else
    // A file of empty lines is small, but each line costs the list more than its byte: with
    // little memory left the load fails after the file was read.
    testsupport::TempDir dir;
    const auto file = dir.file("empty-lines.m3u");
    // 8 << 20 is 8,388,608 breaks, and as many empty entries once loaded.
    testsupport::writeBytes(file, std::string(8 << 20, '\n'));
    // The limit holds for a whole process, and a lowered hard limit cannot be raised again without
    // privilege, so it is set in a child and the result comes back as a number.
    const int result = testsupport::runInChildProcess([&] {
        auto list = platform::StringList::fromVector({"/music/kept.mp3", ""});
        long pages = 0;
        // The first number in statm is the total size of the address space in pages. If it cannot
        // be read, pages is 0 and the child reports 3.
        std::ifstream("/proc/self/statm") >> pages;
        // Leaves 48 MiB on top of what is already in use. That has room for the 8 MiB file, but
        // even 8 bytes for each entry would need 64 MiB.
        const rlim_t limit = static_cast<rlim_t>(pages) * ::getpagesize() + (48u << 20);
        const rlimit small{limit, limit};
        if (pages <= 0 || ::setrlimit(RLIMIT_AS, &small) != 0)
            return 3;
        platform::Application::guard([&] { list.loadFromFile(file); });
        // Read in the child, since its boxes are recorded in its own memory and the parent does
        // not see them.
        const auto& boxes = platform::messageBoxSeam().requests();
        if (boxes.size() != 1 || boxes.front().text != "Out of memory.")
            return 1;
        // A load that fails halfway must not show: both old entries, the empty one included, have
        // to be there unchanged.
        return list.toVector() == std::vector<std::string>{"/music/kept.mp3", ""} ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << "1: another message, 2: the list changed, 3: no limit";
#endif
}

} // namespace
