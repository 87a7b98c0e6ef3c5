/*
 * Tests how a failure becomes a message for the user. One part checks the rule that ends a message
 * with a full stop. The other sends an event to an object that throws, and expects the exception
 * to be caught inside the event delivery and turned into one recorded message box, so that control
 * comes back to the test.
 */
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <gtest/gtest.h>

namespace {

struct FullStopCase {
    std::string message;
    std::string shown;
};

void PrintTo(const FullStopCase& c, std::ostream* os) {
    *os << '"' << c.message << '"';
}

class FullStopTest : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopTest, AddsAFullStopOnlyAfterBytesAboveTheDot) {
    EXPECT_EQ(platform::Application::WithFullStop(GetParam().message), GetParam().shown);
}

// The last byte decides: "!", ")", "-" and the blank lie below "." (0x2E) and stay, while "/"
// (0x2F) gets a dot. "\xE9" must be compared as unsigned, since a signed char would make it
// negative. Empty text stays empty.
INSTANTIATE_TEST_SUITE_P(
    CentralHandler, FullStopTest,
    ::testing::Values(FullStopCase{"Stream write error", "Stream write error."},
                      FullStopCase{"Done.", "Done."}, FullStopCase{"Stop!", "Stop!"},
                      FullStopCase{"(x)", "(x)"}, FullStopCase{"a-", "a-"},
                      FullStopCase{"blank ", "blank "}, FullStopCase{"file1", "file1."},
                      FullStopCase{"why?", "why?."}, FullStopCase{"slash/", "slash/."},
                      FullStopCase{"\xE9", "\xE9."}, FullStopCase{"", ""}));

// An object whose event handler fails, as a window's handler may.
class Failing : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw platform::EFOpenError("/lists/mix.m3u");
        return QObject::event(e);
    }
};

TEST(CentralHandlerTest, ShowsTheFailureAndGoesOn) {
    // The list of shown boxes outlives a test, so it is emptied for the count below.
    platform::MessageBox::ClearShown();
    Failing failing;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&failing, &event);
    ASSERT_EQ(platform::MessageBox::Shown().size(), 1u);
    const auto& box = platform::MessageBox::Shown().front();
    EXPECT_EQ(box.text, "Cannot open file /lists/mix.m3u.");
    EXPECT_EQ(box.caption, "Morvane");
    EXPECT_EQ(box.icon, platform::MsgIcon::Stop);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
}

} // namespace
