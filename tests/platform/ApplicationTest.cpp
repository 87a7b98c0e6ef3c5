#include "platform/Application.h"
#include "Seams.h"
#include "TableRow.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <gtest/gtest.h>

namespace {

struct FullStopCase : testsupport::TableRow {
    std::string message;
    std::string shown;
};

class FullStopTest : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopTest, AddsAFullStopOnlyAfterBytesAboveTheDot) {
    EXPECT_EQ(platform::Application::withFullStop(GetParam().message), GetParam().shown);
}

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
        if (e->type() == QEvent::User)
            throw platform::FileOpenError("/lists/mix.m3u");
        return QObject::event(e);
    }
};

class CentralHandlerTest : public testsupport::SeamTest {};

TEST_F(CentralHandlerTest, ShowsTheFailureAndGoesOn) {
    Failing failing;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&failing, &event);
    ASSERT_EQ(platform::messageBoxSeam().requests().size(), 1u);
    const auto& box = platform::messageBoxSeam().requests().front();
    EXPECT_EQ(box.text, "Cannot open file /lists/mix.m3u.");
    EXPECT_EQ(box.caption, "Morvane");
    EXPECT_EQ(box.icon, platform::MsgIcon::Stop);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
}

} // namespace
