#include "TableRow.h"
#include "editor/AboutPlacement.h"
#include "editor/Artwork.h"
#include "editor/Controls.h"
#include "editor/MakerLinks.h"
#include "editor/TForm1.h"
#include "editor/TForm3.h"
#include "editor/TTest.h"
#include "platform/JpegImage.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QTest>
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
    UrlRecorder() {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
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
    ScreenRect main;
    int aboutWidth;
    int aboutHeight;
    ScreenPoint expected;
};

class AboutPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(AboutPlacementTest, CentresOverTheMainWindowTenPixelsLower) {
    const PlacementCase& c = GetParam();
    const ScreenPoint place = AboutPlacement(c.main, c.aboutWidth, c.aboutHeight);
    EXPECT_EQ(place.left, c.expected.left);
    EXPECT_EQ(place.top, c.expected.top);
}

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
    void SetUp() override {
        Form1 = std::make_unique<TForm1>();
        Form3 = std::make_unique<TForm3>(Form1.get());
        Form1->Form3 = Form3.get();
    }

    // Places the main window so that its outer rectangle is the one given.
    void PlaceMain(int left, int top, int width, int height) {
        Form1->show();
        // The main window has a fixed size; the placement rule is tried on other sizes too.
        Form1->setMinimumSize(0, 0);
        Form1->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const QRect f = Form1->frameGeometry();
        const QRect g = Form1->geometry();
        const QMargins frame(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                             f.bottom() - g.bottom());
        Form1->setGeometry(QRect(left, top, width, height).marginsRemoved(frame));
        ASSERT_EQ(Form1->frameGeometry(), QRect(left, top, width, height));
    }

    void ShowAbout() {
        Form1->ToolButton12Click();
        ASSERT_TRUE(Form3->isVisible());
    }

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm3> Form3;
};

TEST_F(AboutWindowTest, IsExactlyThePicturesSizeWithoutAFrame) {
    EXPECT_EQ(Form3->size(), QSize(302, 227));
    EXPECT_TRUE(Form3->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(Form3->isWindow());
    EXPECT_FALSE(Form3->isVisible());
    PlaceMain(100, 50, 515, 420);
    ShowAbout();
    EXPECT_EQ(Form3->frameGeometry().size(), QSize(302, 227));
    EXPECT_EQ(Form3->Image1->geometry(), QRect(0, 0, 302, 227));
}

TEST_F(AboutWindowTest, ShowsOverTheMainWindow) {
    PlaceMain(100, 50, 515, 420);
    ShowAbout();
    EXPECT_EQ(Form3->frameGeometry().topLeft(), QPoint(206, 156));
}

TEST_F(AboutWindowTest, AShowRequestWhileShownKeepsThePlace) {
    PlaceMain(100, 50, 515, 420);
    ShowAbout();
    PlaceMain(300, 200, 515, 420);
    Form1->About1Click();
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(Form3->frameGeometry().topLeft(), QPoint(206, 156));
}

TEST_F(AboutWindowTest, IsPlacedAnewAfterTheMainWindowMoved) {
    PlaceMain(100, 50, 515, 420);
    ShowAbout();
    Form3->Image1Click();
    ASSERT_FALSE(Form3->isVisible());
    PlaceMain(-200, 700, 640, 480);
    ShowAbout();
    EXPECT_EQ(Form3->frameGeometry().topLeft(), QPoint(-200 + 169, 700 + 126 + 10));
}

TEST_F(AboutWindowTest, ACloseRequestHidesAndTheNextShowRequestShowsAgain) {
    ShowAbout();
    EXPECT_TRUE(Form3->close());
    EXPECT_FALSE(Form3->isVisible());
    ShowAbout();
    EXPECT_EQ(Form3->size(), QSize(302, 227));
}

TEST_F(AboutWindowTest, IsAWindowThatTheMainWindowCanCover) {
    ShowAbout();
    // A tool or stay-on-top window would be kept above the main window by the window manager.
    EXPECT_EQ(Form3->windowType(), Qt::Window);
    EXPECT_FALSE(Form3->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_NE(Form3->windowHandle(), nullptr);
    EXPECT_EQ(Form3->windowHandle()->transientParent(), nullptr);
    Form1->activateWindow();
    Form1->raise();
    EXPECT_TRUE(Form3->isVisible());
}

struct LabelCase : testsupport::TableRow {
    TLabel* TForm3::*label;
    const char* text;
    int pixels;
    bool link;
};

class AboutLabelTest : public AboutWindowTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(AboutLabelTest, HasItsTextAndLook) {
    const LabelCase& c = GetParam();
    const TLabel* label = (*Form3).*c.label;
    EXPECT_EQ(label->text().toStdString(), c.text);
    EXPECT_EQ(label->font().pixelSize(), c.pixels);
    EXPECT_EQ(label->font().family(), QStringLiteral("Verdana"));
    EXPECT_FALSE(label->font().underline());
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::white));
    if (c.link) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    } else {
        EXPECT_EQ(label->palette().color(QPalette::WindowText),
                  Form3->palette().color(QPalette::WindowText));
        EXPECT_NE(label->cursor().shape(), Qt::PointingHandCursor);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, AboutLabelTest,
    ::testing::Values(
        LabelCase{"Label1", &TForm3::Label1, "The easiest way to edit playlist files.", 11, false},
        LabelCase{"Label2", &TForm3::Label2, "Copyright (C) Wendrel. All rights reserved.", 9,
                  false},
        LabelCase{"Label3", &TForm3::Label3, MakerWebPage, 11, true},
        LabelCase{"Label4", &TForm3::Label4, MakerEmail, 11, true},
        LabelCase{"Label5", &TForm3::Label5, "Tell us what you think of this program", 11, true}),
    testsupport::RowName());

TEST_F(AboutWindowTest, ControlsSitAtTheirPlacesInsideTheWindow) {
    EXPECT_EQ(Form3->Image2->geometry(), QRect(24, 96, 33, 33));
    EXPECT_EQ(Form3->Label1->pos(), QPoint(64, 104));
    EXPECT_EQ(Form3->Label2->pos(), QPoint(40, 208));
    EXPECT_EQ(Form3->Label3->pos(), QPoint(152, 136));
    EXPECT_EQ(Form3->Label4->pos(), QPoint(176, 152));
    EXPECT_EQ(Form3->Label5->geometry().right() + 1, 289);
    EXPECT_EQ(Form3->Label5->y(), 168);
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             Form3->Label1, Form3->Label2, Form3->Label3, Form3->Label4, Form3->Label5})
        EXPECT_TRUE(Form3->rect().contains(control->geometry())) << control->geometry().right();
}

TEST_F(AboutWindowTest, DrawsThePictureAndTheIconUnscaled) {
    const QImage shot = Form3->grab().toImage().convertToFormat(QImage::Format_RGB888);
    const QImage picture = AboutPicture();
    const QImage icon = AudioIcon();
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

TEST_P(AboutClickTest, GoesToTheTopmostControl) {
    const ClickCase& c = GetParam();
    UrlRecorder shell;
    ShowAbout();
    QTest::mouseClick(Form3->windowHandle(), Qt::LeftButton, {}, c.point);
    EXPECT_EQ(Form3->isVisible(), !c.hides);
    if (!c.request.empty())
        EXPECT_EQ(shell.Requests, std::vector<std::string>{c.request});
    else
        EXPECT_TRUE(shell.Requests.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Points, AboutClickTest,
    ::testing::Values(ClickCase{"PictureTopLeft", {3, 3}, true, ""},
                      ClickCase{"PictureLowerRight", {298, 222}, true, ""},
                      ClickCase{"PictureLeftOfTheLinks", {100, 140}, true, ""},
                      ClickCase{"Icon", {40, 112}, false, ""},
                      ClickCase{"IconsEmptyEdge", {56, 128}, false, ""},
                      ClickCase{"Description", {70, 108}, false, ""},
                      ClickCase{"SmallPrint", {44, 211}, false, ""},
                      ClickCase{"WebPage", {156, 140}, false, MakerWebPage},
                      ClickCase{"EMail", {180, 156}, false, std::string("mailto:") + MakerEmail},
                      ClickCase{"Feedback", {285, 172}, false, MakerFeedbackPage}),
    testsupport::RowName());

TEST(AboutPicture, IsAProgressiveJpegOfThreeComponents) {
    AboutPicture(); // makes the built-in pictures available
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
    TTest test;
    EXPECT_FALSE(test.isVisible());
    EXPECT_EQ(test.windowTitle(), QStringLiteral("Test"));
    EXPECT_TRUE(test.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(test.size(), QSize(256, 192));
    EXPECT_EQ(test.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(test.font().pixelSize(), 11);
    EXPECT_EQ(test.palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(test.Image1->geometry(), QRect(0, 0, 273, 201));
    EXPECT_EQ(test.Image1->Picture().size(), QSize(256, 192));
    EXPECT_EQ(test.Image1->Picture().depth(), 24);
    EXPECT_EQ(test.Button2->text(), QStringLiteral("&WebSite"));
    EXPECT_EQ(test.Button2->geometry(), QRect(16, 152, 73, 25));
    EXPECT_EQ(test.Button1->text(), QStringLiteral("&OK"));
    EXPECT_EQ(test.Button1->geometry(), QRect(96, 152, 65, 25));
    EXPECT_EQ(test.Button3->text(), QStringLiteral("&E-Mail"));
    EXPECT_EQ(test.Button3->geometry(), QRect(168, 152, 73, 25));
    EXPECT_EQ(test.Button1->nextInFocusChain(), test.Button2);
    EXPECT_EQ(test.Button2->nextInFocusChain(), test.Button3);
}

TEST(TestWindow, ButtonsHideAndAskTheShell) {
    UrlRecorder shell;
    TTest test;
    test.show();
    test.Button2->click();
    test.Button3->click();
    EXPECT_EQ(shell.Requests,
              (std::vector<std::string>{MakerWebPage, std::string("mailto:") + MakerEmail}));
    EXPECT_TRUE(test.isVisible());
    test.Button1->click();
    EXPECT_FALSE(test.isVisible());
}

} // namespace
} // namespace editor

#include "AboutWindowTest.moc"
