/*
 * Tests the colour, font, save and message dialogs in two modes. In scripted mode a seam hands
 * queued answers to Execute and logs what each call started from, with no window involved. In real
 * mode Execute blocks in a modal Qt dialog, so the user's part is queued beforehand with WhenShown
 * and runs inside the dialog's own event loop. The scripted flags are shared by the whole process,
 * so the fixtures switch them off before a test and on again after it.
 */
#include "platform/ColorDialog.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialog.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using platform::ColorDialogSeam;
using platform::FontDialogAnswer;
using platform::FontDialogSeam;
using platform::RGB;
using platform::TColor;
using platform::TColorDialog;
using platform::TFontDialog;

namespace {

// Runs `act` on the modal dialog once it is shown, the way a user would work it.
void WhenShown(std::function<void(QWidget*)> act) {
    // A zero timer does not fire here but in the next event loop, which is the one the modal
    // dialog runs. So this must be called before Execute, and act has to close the dialog or
    // Execute will not return.
    QTimer::singleShot(0, [act] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // Clicks and keys need a window that is really on the screen, so act waits for that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        act(dialog);
    });
}

class RealDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ColorDialogSeam::SetScripted(false);
        FontDialogSeam::SetScripted(false);
    }
    // Scripted mode is the state the other tests expect; left off, a later Execute would open a
    // window and wait for a user.
    void TearDown() override {
        ColorDialogSeam::SetScripted(true);
        FontDialogSeam::SetScripted(true);
    }
};

// ---- colour dialog ----

TEST(ColorDialogTest, HoldsBlackAndTakesOnlyConfirmedColours) {
    // The queue and the log are static, so both are emptied before use and again at the end.
    ColorDialogSeam::SetScripted(true);
    ColorDialogSeam::Clear();
    TColorDialog dialog;
    EXPECT_EQ(dialog.Color, platform::clBlack);
    ColorDialogSeam::SetNextAnswer(RGB(255, 0, 0));
    EXPECT_TRUE(dialog.Execute());
    // A queued nullopt stands for Cancel.
    ColorDialogSeam::SetNextAnswer(std::nullopt);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_FALSE(dialog.Execute()); // nothing queued: cancelled
    EXPECT_EQ(dialog.Color, RGB(255, 0, 0));
    // The log holds the colour at the start of each Execute: black first, then red twice, because
    // the first answer was confirmed and the two cancelled calls left it alone.
    EXPECT_EQ(ColorDialogSeam::Requests(),
              (std::vector<TColor>{platform::clBlack, RGB(255, 0, 0), RGB(255, 0, 0)}));
    ColorDialogSeam::Clear();
}

TEST_F(RealDialogs, ColorDialogOpensOnItsColourAndOkTakesTheChoice) {
    TColorDialog dialog;
    dialog.Color = RGB(10, 20, 30);
    QColor shown;
    WhenShown([&](QWidget* w) {
        auto* qt = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(qt, nullptr);
        // The colour is read before it is changed, to prove that the dialog opened on the held
        // one.
        shown = qt->currentColor();
        qt->setCurrentColor(QColor(200, 100, 50));
        qt->accept();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(shown, QColor(10, 20, 30));
    EXPECT_EQ(dialog.Color, RGB(200, 100, 50));

    // The second round changes the colour and then rejects, so the green must not reach
    // dialog.Color.
    WhenShown([&](QWidget* w) {
        static_cast<QColorDialog*>(w)->setCurrentColor(Qt::green);
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color, RGB(200, 100, 50));
}

TEST(ColorToRGBTest, ResolvesWindowTextFromThePalette) {
    // clWindowText is a symbolic colour that takes its value from the active palette, so the
    // expected value is built from the same palette entry. A plain RGB value passes through
    // unchanged.
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    EXPECT_EQ(platform::ColorToRGB(platform::clWindowText),
              RGB(std::uint8_t(text.red()), std::uint8_t(text.green()), std::uint8_t(text.blue())));
    EXPECT_EQ(platform::ColorToRGB(RGB(1, 2, 3)), RGB(1, 2, 3));
}

// ---- font dialog ----

TEST(FontDialogTest, FirstFont) {
    TFontDialog dialog;
    EXPECT_EQ(dialog.Font.Name, "MS Sans Serif");
    EXPECT_EQ(dialog.Font.Size, 8);
    EXPECT_EQ(dialog.Font.Weight, 400);
    EXPECT_FALSE(dialog.Font.Italic || dialog.Font.Underline || dialog.Font.StrikeOut);
    EXPECT_EQ(dialog.Font.Color, platform::clWindowText);
}

TEST(FontDialogTest, ScriptedAnswersTakeTheColourOnlyWhenPicked) {
    FontDialogSeam::SetScripted(true);
    FontDialogSeam::Clear();
    TFontDialog dialog;
    // The fields after the face are size, weight, italic, underline and strike-out; the last is
    // the picked colour, where nullopt means that the user left the colour alone.
    FontDialogAnswer answer{"Arial", 14, 700, true, true, false, std::nullopt};
    FontDialogSeam::SetNextAnswer(answer);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font.Name, "Arial");
    EXPECT_EQ(dialog.Font.Size, 14);
    EXPECT_EQ(dialog.Font.Weight, 700);
    EXPECT_TRUE(dialog.Font.Italic && dialog.Font.Underline && !dialog.Font.StrikeOut);
    EXPECT_EQ(dialog.Font.Color, platform::clWindowText);

    // The same answer now carries a colour, so this is the one difference from the first round.
    answer.pickedColor = RGB(128, 0, 0);
    FontDialogSeam::SetNextAnswer(answer);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font.Color, RGB(128, 0, 0));
    FontDialogSeam::SetNextAnswer(std::nullopt);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Font.Name, "Arial");
    // The cancelled call is logged as well. Entry 0 is the first font, and entry 2 is the font
    // confirmed by the second call, with its colour.
    ASSERT_EQ(FontDialogSeam::Requests().size(), 3u);
    EXPECT_EQ(FontDialogSeam::Requests()[0].Name, "MS Sans Serif");
    EXPECT_EQ(FontDialogSeam::Requests()[2].Color, RGB(128, 0, 0));
    FontDialogSeam::Clear();
}

// A check box takes clicks on its box and caption only, not on the rest of its width.
void ClickBox(QCheckBox* box) {
    // Without a position mouseClick hits the centre of the widget, which may lie right of the
    // caption. Six pixels from the left is on the box itself.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

template <typename T> T* Child(QWidget* dialog, const char* name) {
    T* child = dialog->findChild<T*>(QString::fromLatin1(name));
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a pointer.
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST_F(RealDialogs, FontDialogShowsTheHeldFontAndOkWithoutColourKeepsIt) {
    TFontDialog dialog;
    dialog.Font.Name = "Verdana";
    WhenShown([](QWidget* w) {
        EXPECT_EQ(Child<QComboBox>(w, "FontFace")->currentText(), QStringLiteral("Verdana"));
        EXPECT_EQ(Child<QComboBox>(w, "FontSize")->currentText(), QStringLiteral("8"));
        auto* colors = Child<QComboBox>(w, "FontColor");
        QStringList names;
        for (int i = 0; i < colors->count(); ++i)
            names << colors->itemText(i);
        EXPECT_EQ(names.join(QLatin1Char(',')),
                  QStringLiteral("Black,Maroon,Green,Olive,Navy,Purple,Teal,Gray,Silver,Red,"
                                 "Lime,Yellow,Blue,Fuchsia,Aqua,White"));
        // The list has no entry for clWindowText, so the dialog shows it as Black.
        EXPECT_EQ(colors->currentText(), QStringLiteral("Black"));
        static_cast<QDialog*>(w)->accept();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font.Name, "Verdana");
    EXPECT_EQ(dialog.Font.Size, 8);
    EXPECT_EQ(dialog.Font.Weight, 400);
    EXPECT_FALSE(dialog.Font.Italic || dialog.Font.Underline || dialog.Font.StrikeOut);
    // Although Black was displayed, OK without a pick must keep the symbolic clWindowText and not
    // replace it with RGB(0, 0, 0).
    EXPECT_EQ(dialog.Font.Color, platform::clWindowText);
}

TEST_F(RealDialogs, FontDialogOkTakesFaceSizeStylesEffectsAndPickedColour) {
    TFontDialog dialog;
    WhenShown([](QWidget* w) {
        // Typed text would open the face completer's popup, which takes the later clicks.
        Child<QComboBox>(w, "FontFace")->setEditText(QStringLiteral("DejaVu Sans"));
        auto* style = Child<QComboBox>(w, "FontStyle");
        // findText gives -1 when the style is missing, and setCurrentIndex(-1) would quietly clear
        // the choice, hence the check.
        const int bold = style->findText(QStringLiteral("Bold"));
        ASSERT_GE(bold, 0);
        style->setCurrentIndex(bold);
        auto* size = Child<QComboBox>(w, "FontSize");
        // The field already holds "8"; selecting it makes the typed "14" replace the text instead
        // of joining it.
        size->lineEdit()->selectAll();
        QTest::keyClicks(size->lineEdit(), QStringLiteral("14"));
        ClickBox(Child<QCheckBox>(w, "Underline"));
        ClickBox(Child<QCheckBox>(w, "StrikeOut"));
        auto* colors = Child<QComboBox>(w, "FontColor");
        colors->setFocus();
        // A key press is a user's choice to Qt, and the combo box emits activated for it, which it
        // does not do for setCurrentIndex.
        QTest::keyClick(colors, Qt::Key_Down); // Black -> Maroon
        static_cast<QDialog*>(w)->accept();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font.Name, "DejaVu Sans");
    EXPECT_EQ(dialog.Font.Size, 14);
    // The style "Bold" comes back as weight 700 with Italic off, and Maroon below as RGB(128, 0,
    // 0).
    EXPECT_EQ(dialog.Font.Weight, 700);
    EXPECT_FALSE(dialog.Font.Italic);
    EXPECT_TRUE(dialog.Font.Underline);
    EXPECT_TRUE(dialog.Font.StrikeOut);
    EXPECT_EQ(dialog.Font.Color, RGB(128, 0, 0));

    // The next use starts from the confirmed font; Cancel changes nothing.
    WhenShown([](QWidget* w) {
        EXPECT_EQ(Child<QComboBox>(w, "FontSize")->currentText(), QStringLiteral("14"));
        EXPECT_EQ(Child<QComboBox>(w, "FontColor")->currentText(), QStringLiteral("Maroon"));
        EXPECT_TRUE(Child<QCheckBox>(w, "Underline")->isChecked());
        // The click changes the box before the reject, so the checks after Execute show that a
        // changed field is dropped.
        ClickBox(Child<QCheckBox>(w, "Underline"));
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(dialog.Font.Underline);
    EXPECT_EQ(dialog.Font.Size, 14);
}

TEST_F(RealDialogs, FontDialogKeepsAWholeLongFaceUpToTheLimit) {
    TFontDialog dialog;
    dialog.Font.Name = "A Face Name Of Exactly 31 Chars";
    // Guards the literal itself: with fewer characters the typing below would still find room, and
    // the test would prove nothing.
    ASSERT_EQ(dialog.Font.Name.size(), 31u);
    WhenShown([](QWidget* w) {
        auto* face = Child<QComboBox>(w, "FontFace");
        // The cursor goes to the end without selecting; selected text would be replaced by the
        // first typed key, and the length would shrink.
        face->lineEdit()->end(false);
        QTest::keyClicks(face->lineEdit(), QStringLiteral("XYZ")); // past the limit
        EXPECT_EQ(face->currentText().size(), 31);
        static_cast<QDialog*>(w)->accept();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font.Name, "A Face Name Of Exactly 31 Chars");
}

// ---- activation after a modal dialog ----

struct ModalCase {
    const char* label;
    // Opens the dialog for owner and returns when it has been closed.
    std::function<void(QWidget* owner)> show;
};

void PrintTo(const ModalCase& c, std::ostream* os) {
    *os << c.label;
}

class ModalReturnTest : public ::testing::TestWithParam<ModalCase> {
protected:
    // Both dialogs must be real windows here, since a scripted answer would never move the
    // activation.
    void SetUp() override {
        platform::FileDialogSeam::SetScripted(false);
        platform::MessageBox::SetScripted(false);
    }
    void TearDown() override {
        platform::FileDialogSeam::SetScripted(true);
        platform::MessageBox::SetScripted(true);
    }
};

// A dialog that one window asks for while another is the active one (a shortcut of the
// main window pressed in a modeless window) gives the activation back to that other window.
TEST_P(ModalReturnTest, GivesTheActivationBackToTheWindowThatHadIt) {
    QWidget owner, other;
    owner.setGeometry(100, 100, 300, 200);
    other.setGeometry(150, 150, 200, 100);
    owner.show();
    other.show();
    // Showing and activating are requests to the window system that take effect later, so each is
    // waited for. The test means something only if other, not owner, is active when the dialog
    // opens.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    WhenShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    GetParam().show(&owner);
    // The activation also returns through events after the dialog has closed, so they get 50 ms to
    // arrive.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ModalReturnTest,
                         ::testing::Values(ModalCase{"file dialog",
                                                     [](QWidget* owner) {
                                                         platform::TSaveDialog dialog;
                                                         dialog.Execute(owner);
                                                     }},
                                           ModalCase{"message box", [](QWidget* owner) {
                                                         platform::MessageBox::Show(
                                                             owner, "Text", "Caption",
                                                             platform::MsgIcon::Exclamation,
                                                             platform::MsgButtons::Ok);
                                                     }}));

} // namespace
