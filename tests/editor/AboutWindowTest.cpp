/*
 * Checks where the About window appears, how it looks and what a click on it does, then does the
 * same more briefly for the Test window. The placement arithmetic is tried alone first, and then
 * through a real main window whose toolbar button opens the About window. Tests that click links
 * put a recorder in place of the desktop's URL handlers beforehand, so that requests can be
 * compared and no browser or mail program starts.
 */
#include "editor/AboutWindow.h"
#include "TableRow.h"
#include "editor/AboutPlacement.h"
#include "editor/Artwork.h"
#include "editor/Controls.h"
#include "editor/MainWindow.h"
#include "editor/MakerLinks.h"
#include "editor/TestWindow.h"
#include "platform/JpegImage.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace editor {
namespace {

// Records what the desktop is asked to open instead of opening it.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its slot name, which is why the class needs Q_OBJECT and Open must
    // be a slot spelled exactly like the string. The three schemes cover the web and mail links
    // clicked in these tests.
    UrlRecorder() {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // URL handlers belong to the whole process. Without this, later tests would still send their
    // requests to a destroyed object.
    ~UrlRecorder() override {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    std::vector<std::string> Requests;

public Q_SLOTS:
    void Open(const QUrl& url) { Requests.push_back(url.toString().toStdString()); }
};

// --- Placement rule ---------------------------------------------------------------------

struct PlacementCase : testsupport::TableRow {
    // Outer rectangle of the main window as left, top, width and height; left and top may be
    // negative.
    ScreenRect main;
    int aboutWidth;
    int aboutHeight;
    ScreenPoint expected;
};

class AboutPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// Half the difference in size is added to the main window's corner, and 10 more to the top. In the
// Example row, 100 + (515 - 302) / 2 = 100 + 106 = 206 and 50 + (420 - 227) / 2 + 10 = 50 + 96 +
// 10 = 156.
TEST_P(AboutPlacementTest, CentresOverTheMainWindowTenPixelsLower) {
    const PlacementCase& c = GetParam();
    const ScreenPoint place = aboutPlacement(c.main, c.aboutWidth, c.aboutHeight);
    EXPECT_EQ(place.left, c.expected.left);
    EXPECT_EQ(place.top, c.expected.top);
}

// The rows with a main window smaller than the About window fix the rounding toward zero: -3 / 2
// gives -1, so left is 99, and -1 / 2 gives 0, so left stays 100. Rounding down would give 98 and
// 99. The last row shows that the result is not pulled back onto the screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, AboutPlacementTest,
    ::testing::Values(
        PlacementCase{"Example", {100, 50, 515, 420}, 302, 227, {206, 156}},
        PlacementCase{"OddDifferencesTruncate", {0, 0, 305, 230}, 302, 227, {1, 11}},
        PlacementCase{"MinusThreeGivesMinusOne", {100, 50, 299, 224}, 302, 227, {99, 59}},
        PlacementCase{"MinusOneGivesZero", {100, 50, 301, 226}, 302, 227, {100, 60}},
        PlacementCase{"OffTheScreenStaysOff", {-400, -300, 515, 420}, 302, 227, {-294, -194}}),
    testsupport::RowName());

// --- The About window ------------------------------------------------------------------

class AboutWindowTest : public ::testing::Test {
protected:
    // The main window comes first because the About window is built with a pointer to it.
    // setOtherWindows then closes the circle, so that the main window's commands can reach the
    // About window; the null stands for the other window, which these tests do not use here.
    void SetUp() override {
        mainWindow = std::make_unique<MainWindow>();
        about = std::make_unique<AboutWindow>(mainWindow.get());
        mainWindow->setOtherWindows(about.get(), nullptr);
    }

    // Places the main window so that its outer rectangle is the one given.
    void placeMain(int left, int top, int width, int height) {
        mainWindow->show();
        // The main window has a fixed size; the placement rule is tried on other sizes too.
        mainWindow->setMinimumSize(0, 0);
        mainWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const QRect f = mainWindow->frameGeometry();
        const QRect g = mainWindow->geometry();
        // The frame's width on each side is the gap between the outer and the inner rectangle.
        // QRect's right and bottom are one less than the true edge, but that cancels out in the
        // differences.
        const QMargins frame(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                             f.bottom() - g.bottom());
        // setGeometry places the area inside the frame, so the frame is taken off the wanted outer
        // rectangle first. With the frame left on, the expected positions in the tests would be
        // off by its size.
        mainWindow->setGeometry(QRect(left, top, width, height).marginsRemoved(frame));
        ASSERT_EQ(mainWindow->frameGeometry(), QRect(left, top, width, height));
    }

    // Goes through the toolbar button rather than about->show(), because the placing under test
    // belongs to the main window's command.
    void showAbout() {
        mainWindow->toolbarButton(ToolbarCommand::About)->click();
        ASSERT_TRUE(about->isVisible());
    }

    // Members are destroyed in reverse order, so the About window goes before the main window it
    // was given.
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<AboutWindow> about;
};

TEST_F(AboutWindowTest, IsExactlyThePicturesSizeWithoutAFrame) {
    EXPECT_EQ(about->size(), QSize(302, 227));
    EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(about->isWindow());
    EXPECT_FALSE(about->isVisible());
    placeMain(100, 50, 515, 420);
    showAbout();
    EXPECT_EQ(about->frameGeometry().size(), QSize(302, 227));
    EXPECT_EQ(about->picture()->geometry(), QRect(0, 0, 302, 227));
}

TEST_F(AboutWindowTest, ShowsOverTheMainWindow) {
    placeMain(100, 50, 515, 420);
    showAbout();
    EXPECT_EQ(about->frameGeometry().topLeft(), QPoint(206, 156));
}

// A new placement over the moved main window would give 300 + 106 = 406 and 200 + 96 + 10 = 306,
// so the old 206 and 156 prove that the second request left the window alone.
TEST_F(AboutWindowTest, AShowRequestWhileShownKeepsThePlace) {
    placeMain(100, 50, 515, 420);
    showAbout();
    placeMain(300, 200, 515, 420);
    mainWindow->action(MenuItem::About)->trigger();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->frameGeometry().topLeft(), QPoint(206, 156));
}

TEST_F(AboutWindowTest, IsPlacedAnewAfterTheMainWindowMoved) {
    placeMain(100, 50, 515, 420);
    showAbout();
    // A click on the bare picture hides the window, which makes the next show request a fresh one
    // that places it again.
    QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_FALSE(about->isVisible());
    placeMain(-200, 700, 640, 480);
    showAbout();
    // Halves of the size differences: (640 - 302) / 2 = 169 and (480 - 227) / 2 = 126, with the
    // fixed 10 added to the top.
    EXPECT_EQ(about->frameGeometry().topLeft(), QPoint(-200 + 169, 700 + 126 + 10));
}

// Closing must not delete the window: the fixture and the main window keep pointers to it, and the
// second showAbout uses the same object.
TEST_F(AboutWindowTest, ACloseRequestHidesAndTheNextShowRequestShowsAgain) {
    showAbout();
    EXPECT_TRUE(about->close());
    EXPECT_FALSE(about->isVisible());
    showAbout();
    EXPECT_EQ(about->size(), QSize(302, 227));
}

TEST_F(AboutWindowTest, IsAWindowThatTheMainWindowCanCover) {
    showAbout();
    // A tool or stay-on-top window would be kept above the main window by the window manager.
    EXPECT_EQ(about->windowType(), Qt::Window);
    EXPECT_FALSE(about->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_NE(about->windowHandle(), nullptr);
    // Window managers keep a transient window above its parent, so a transient parent would also
    // stop the main window from covering this one.
    EXPECT_EQ(about->windowHandle()->transientParent(), nullptr);
    mainWindow->activateWindow();
    mainWindow->raise();
    EXPECT_TRUE(about->isVisible());
}

struct LabelCase : testsupport::TableRow {
    // A pointer to the member function that returns the label, so that one test body can serve the
    // different labels.
    ClickableLabel* (AboutWindow::*label)() const;
    const char* text;
    int pixels;
    bool link;
};

// AboutWindowTest is already a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class AboutLabelTest : public AboutWindowTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(AboutLabelTest, HasItsTextAndLook) {
    const LabelCase& c = GetParam();
    const ClickableLabel* label = ((*about).*c.label)();
    EXPECT_EQ(label->text().toStdString(), c.text);
    EXPECT_EQ(label->font().pixelSize(), c.pixels);
    EXPECT_EQ(label->font().family(), QStringLiteral("Verdana"));
    EXPECT_FALSE(label->font().underline());
    // The label is no larger than its text needs, so a click beside the text reaches the picture
    // and not the label.
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::white));
    if (c.link) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    } else {
        // A plain label keeps the window's own text colour instead of a fixed one, so the test
        // compares it with the window's palette.
        EXPECT_EQ(label->palette().color(QPalette::WindowText),
                  about->palette().color(QPalette::WindowText));
        EXPECT_NE(label->cursor().shape(), Qt::PointingHandCursor);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, AboutLabelTest,
    ::testing::Values(LabelCase{"Description", &AboutWindow::descriptionLabel,
                                "The easiest way to edit playlist files.", 11, false},
                      LabelCase{"SmallPrint", &AboutWindow::smallPrintLabel,
                                "Copyright (C) Wendrel. All rights reserved.", 9, false},
                      LabelCase{"WebPageLink", &AboutWindow::webPageLink, kMakerWebPage, 11, true},
                      LabelCase{"EmailLink", &AboutWindow::emailLink, kMakerEmail, 11, true},
                      LabelCase{"FeedbackLink", &AboutWindow::feedbackLink,
                                "Tell us what you think of this program", 11, true}),
    testsupport::RowName());

TEST_F(AboutWindowTest, ControlsSitAtTheirPlacesInsideTheWindow) {
    // The control is one pixel larger each way than its 32 by 32 icon, which leaves an empty last
    // column and row that still belong to the control.
    EXPECT_EQ(about->icon()->geometry(), QRect(24, 96, 33, 33));
    EXPECT_EQ(about->descriptionLabel()->pos(), QPoint(64, 104));
    EXPECT_EQ(about->smallPrintLabel()->pos(), QPoint(40, 208));
    EXPECT_EQ(about->webPageLink()->pos(), QPoint(152, 136));
    EXPECT_EQ(about->emailLink()->pos(), QPoint(176, 152));
    // This label is held by its right edge, whatever width the font gives its text. QRect::right()
    // is left + width - 1, hence the + 1.
    EXPECT_EQ(about->feedbackLink()->geometry().right() + 1, 289);
    EXPECT_EQ(about->feedbackLink()->y(), 168);
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             about->descriptionLabel(), about->smallPrintLabel(), about->webPageLink(),
             about->emailLink(), about->feedbackLink()})
        EXPECT_TRUE(about->rect().contains(control->geometry())) << control->geometry().right();
}

// QImage equality also compares the pixel format, so the screenshot is converted before parts of
// it are compared with the source pictures. Equal pixels at equal sizes rule out scaling.
TEST_F(AboutWindowTest, DrawsThePictureAndTheIconUnscaled) {
    const QImage shot = about->grab().toImage().convertToFormat(QImage::Format_RGB888);
    const QImage picture = aboutPicture();
    const QImage icon = audioIcon();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(shot.copy(24, 96, 32, 32), icon);
    // Outside the controls the big picture shows: its dark maker box, its white lower part.
    EXPECT_EQ(shot.copy(0, 0, 302, 90), picture.copy(0, 0, 302, 90));
    EXPECT_EQ(shot.pixelColor(290, 220), picture.pixelColor(290, 220));
    EXPECT_LT(picture.pixelColor(2, 2).lightness(), 80);
    EXPECT_GT(picture.pixelColor(150, 200).lightness(), 245);
}

// A click at a point of the window goes to the topmost control there.
struct ClickCase : testsupport::TableRow {
    QPoint point;
    bool hides;
    std::string request; // empty: no shell request
};

class AboutClickTest : public AboutWindowTest, public ::testing::WithParamInterface<ClickCase> {};

// The recorder must exist before the click, since the link asks the desktop at once. The click is
// sent to the native window, so Qt itself chooses the widget under the point, as it does for a
// real mouse.
TEST_P(AboutClickTest, GoesToTheTopmostControl) {
    const ClickCase& c = GetParam();
    UrlRecorder shell;
    showAbout();
    QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {}, c.point);
    EXPECT_EQ(about->isVisible(), !c.hides);
    if (!c.request.empty())
        EXPECT_EQ(shell.Requests, std::vector<std::string>{c.request});
    else
        EXPECT_TRUE(shell.Requests.empty());
}

// The picture is the one place where a click hides the window. IconsEmptyEdge hits the last column
// and row of the icon control, which spans 24 to 56 across and 96 to 128 down, and must count as
// the icon although nothing is drawn there.
INSTANTIATE_TEST_SUITE_P(
    Points, AboutClickTest,
    ::testing::Values(ClickCase{"PictureTopLeft", {3, 3}, true, ""},
                      ClickCase{"PictureLowerRight", {298, 222}, true, ""},
                      ClickCase{"PictureLeftOfTheLinks", {100, 140}, true, ""},
                      ClickCase{"Icon", {40, 112}, false, ""},
                      ClickCase{"IconsEmptyEdge", {56, 128}, false, ""},
                      ClickCase{"Description", {70, 108}, false, ""},
                      ClickCase{"SmallPrint", {44, 211}, false, ""},
                      ClickCase{"WebPage", {156, 140}, false, kMakerWebPage},
                      ClickCase{"EMail", {180, 156}, false, std::string("mailto:") + kMakerEmail},
                      ClickCase{"Feedback", {285, 172}, false, kMakerFeedbackPage}),
    testsupport::RowName());

TEST(AboutPicture, IsAProgressiveJpegOfThreeComponents) {
    aboutPicture(); // makes the built-in pictures available
    platform::JpegInfo info;
    const QImage image = platform::loadJpeg(QStringLiteral(":/about/About.jpg"), &info);
    EXPECT_TRUE(info.progressive);
    EXPECT_EQ(info.width, 302);
    EXPECT_EQ(info.height, 227);
    EXPECT_EQ(info.components, 3);
    EXPECT_EQ(image.size(), QSize(302, 227));
}

// --- The Test window -------------------------------------------------------------------

TEST(TestWindow, IsBuiltHidden) {
    TestWindow test;
    EXPECT_FALSE(test.isVisible());
    EXPECT_EQ(test.windowTitle(), QStringLiteral("Test"));
    EXPECT_TRUE(test.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(test.size(), QSize(256, 192));
    EXPECT_EQ(test.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(test.font().pixelSize(), 11);
    EXPECT_EQ(test.palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button));
    // The artwork control reaches past the 256 by 192 window on the right and at the bottom, so
    // the window clips it.
    EXPECT_EQ(test.artwork()->geometry(), QRect(0, 0, 273, 201));
    EXPECT_EQ(test.artwork()->picture().size(), QSize(256, 192));
    EXPECT_EQ(test.artwork()->picture().depth(), 24);
    EXPECT_EQ(test.webSiteButton()->text(), QStringLiteral("&WebSite"));
    EXPECT_EQ(test.webSiteButton()->geometry(), QRect(16, 152, 73, 25));
    EXPECT_EQ(test.okButton()->text(), QStringLiteral("&OK"));
    EXPECT_EQ(test.okButton()->geometry(), QRect(96, 152, 65, 25));
    EXPECT_EQ(test.emailButton()->text(), QStringLiteral("&E-Mail"));
    EXPECT_EQ(test.emailButton()->geometry(), QRect(168, 152, 73, 25));
    // The Tab order starts at OK and differs from the order on screen, where WebSite stands to the
    // left of OK.
    EXPECT_EQ(test.okButton()->nextInFocusChain(), test.webSiteButton());
    EXPECT_EQ(test.webSiteButton()->nextInFocusChain(), test.emailButton());
}

// The two link buttons leave the window open and their requests arrive in click order; OK hides
// it.
TEST(TestWindow, ButtonsHideAndAskTheShell) {
    UrlRecorder shell;
    TestWindow test;
    test.show();
    test.webSiteButton()->click();
    test.emailButton()->click();
    EXPECT_EQ(shell.Requests,
              (std::vector<std::string>{kMakerWebPage, std::string("mailto:") + kMakerEmail}));
    EXPECT_TRUE(test.isVisible());
    test.okButton()->click();
    EXPECT_FALSE(test.isVisible());
}

} // namespace
} // namespace editor

#include "AboutWindowTest.moc"
