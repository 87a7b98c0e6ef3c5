/*
 * Checks the colour and font dialog objects in two ways: with answers queued in a seam, and with
 * the real Qt widgets. For the widgets, a test first queues an action with WhenShown and then
 * calls execute(), which blocks in the dialog's event loop until that action accepts or rejects
 * the dialog. What the dialog showed is captured inside the action, and what the object holds is
 * checked after execute() returns. The last part opens a file dialog and a message box over two
 * windows and checks which window is active afterwards.
 */
#include "Seams.h"
#include "TableRow.h"
#include "platform/ColorDialog.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialog.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using platform::Color;
using platform::ColorDialog;
using platform::colorDialogSeam;
using platform::FontDialog;
using platform::FontDialogAnswer;
using platform::fontDialogSeam;
using platform::rgb;

namespace {

// Runs `act` on the modal dialog once it is shown, the way a user would work it.
void WhenShown(std::function<void(QWidget*)> act) {
    // A zero timer fires only from a running event loop, here the one execute() enters, so
    // WhenShown must be called before execute(). The lambda holds its own copy of `act`, because
    // this function has returned by the time it runs. Locals that `act` captures by reference must
    // live until execute() returns.
    QTimer::singleShot(0, [act] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // Simulated clicks and keys need a window that is really on screen, so the action waits
        // for that and not just for the widget to exist.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        act(dialog);
    });
}

// Fixture for tests that work the Qt widgets themselves: with scripting off, execute() opens a
// dialog instead of taking a queued answer.
class RealDialogs : public testsupport::SeamTest {
protected:
    void SetUp() override {
        colorDialogSeam().setScripted(false);
        fontDialogSeam().setScripted(false);
    }
};

// These two fixtures leave scripting as SeamTest has it, and their tests supply answers through
// queueAnswer(), where std::nullopt stands for Cancel.
class ColorDialogTest : public testsupport::SeamTest {};
class FontDialogTest : public testsupport::SeamTest {};

// ---- colour dialog ----

TEST_F(ColorDialogTest, HoldsBlackAndTakesOnlyConfirmedColours) {
    ColorDialog dialog;
    EXPECT_EQ(dialog.color(), platform::kBlack);
    colorDialogSeam().queueAnswer(rgb(255, 0, 0));
    EXPECT_TRUE(dialog.execute());
    colorDialogSeam().queueAnswer(std::nullopt);
    EXPECT_FALSE(dialog.execute());
    EXPECT_FALSE(dialog.execute()); // nothing queued: cancelled
    EXPECT_EQ(dialog.color(), rgb(255, 0, 0));
    // A request records the colour held when execute() was called, cancelled runs included: black
    // first, then red twice, because neither cancelled run changed the confirmed red.
    EXPECT_EQ(colorDialogSeam().requests(),
              (std::vector<Color>{platform::kBlack, rgb(255, 0, 0), rgb(255, 0, 0)}));
}

TEST_F(RealDialogs, ColorDialogOpensOnItsColourAndOkTakesTheChoice) {
    ColorDialog dialog;
    dialog.setColor(rgb(10, 20, 30));
    QColor shown;
    WhenShown([&](QWidget* w) {
        auto* qt = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(qt, nullptr);
        // Read before the next line changes it, so this is the colour the dialog opened with.
        shown = qt->currentColor();
        qt->setCurrentColor(QColor(200, 100, 50));
        qt->accept();
    });
    EXPECT_TRUE(dialog.execute());
    EXPECT_EQ(shown, QColor(10, 20, 30));
    EXPECT_EQ(dialog.color(), rgb(200, 100, 50));

    // The choice is changed to green and then rejected. An object that followed the live
    // selection, and not the confirmed one, would end up holding green here.
    WhenShown([&](QWidget* w) {
        static_cast<QColorDialog*>(w)->setCurrentColor(Qt::green);
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_FALSE(dialog.execute());
    EXPECT_EQ(dialog.color(), rgb(200, 100, 50));
}

TEST(ColorToRgbTest, ResolvesWindowTextFromThePalette) {
    // The expected value is taken from the application's palette because the desktop theme decides
    // it; a fixed number would hold on some systems only. A plain colour such as 1, 2, 3 must pass
    // through unchanged.
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    EXPECT_EQ(platform::colorToRgb(platform::kWindowTextColor),
              rgb(std::uint8_t(text.red()), std::uint8_t(text.green()), std::uint8_t(text.blue())));
    EXPECT_EQ(platform::colorToRgb(rgb(1, 2, 3)), rgb(1, 2, 3));
}

// ---- font dialog ----

TEST_F(FontDialogTest, FirstFont) {
    FontDialog dialog;
    EXPECT_EQ(dialog.font().name, "MS Sans Serif");
    EXPECT_EQ(dialog.font().size, 8);
    EXPECT_EQ(dialog.font().weight, 400);
    EXPECT_FALSE(dialog.font().italic || dialog.font().underline || dialog.font().strikeOut);
    // The first colour is the symbolic window text colour and not a fixed RGB value, so it still
    // has to be resolved through colorToRgb before it is drawn.
    EXPECT_EQ(dialog.font().color, platform::kWindowTextColor);
}

TEST_F(FontDialogTest, ScriptedAnswersTakeTheColourOnlyWhenPicked) {
    FontDialog dialog;
    // The values are name, size, weight, italic, underline, strikeOut and picked colour. The empty
    // last one means that the user confirmed without choosing a colour, so the held colour must
    // stay as it was.
    FontDialogAnswer answer{"Arial", 14, 700, true, true, false, std::nullopt};
    fontDialogSeam().queueAnswer(answer);
    ASSERT_TRUE(dialog.execute());
    EXPECT_EQ(dialog.font().name, "Arial");
    EXPECT_EQ(dialog.font().size, 14);
    EXPECT_EQ(dialog.font().weight, 700);
    EXPECT_TRUE(dialog.font().italic && dialog.font().underline && !dialog.font().strikeOut);
    EXPECT_EQ(dialog.font().color, platform::kWindowTextColor);

    answer.pickedColor = rgb(128, 0, 0);
    fontDialogSeam().queueAnswer(answer);
    ASSERT_TRUE(dialog.execute());
    EXPECT_EQ(dialog.font().color, rgb(128, 0, 0));
    fontDialogSeam().queueAnswer(std::nullopt);
    EXPECT_FALSE(dialog.execute());
    EXPECT_EQ(dialog.font().name, "Arial");
    // The cancelled run counts as a request too, which makes three. The size is asserted first
    // because the lines below index into the list. Request 2 already carries the maroon that the
    // second run confirmed.
    ASSERT_EQ(fontDialogSeam().requests().size(), 3u);
    EXPECT_EQ(fontDialogSeam().requests()[0].name, "MS Sans Serif");
    EXPECT_EQ(fontDialogSeam().requests()[2].color, rgb(128, 0, 0));
}

// A check box takes clicks on its box and caption only, not on the rest of its width.
void ClickBox(QCheckBox* box) {
    // Six pixels from the left edge at half height lands on the box itself.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Finds a child by its object name, so the names used in these tests must match those the dialog
// gives its widgets. A miss is reported with EXPECT, since ASSERT cannot be used in a function
// that returns a value.
template <typename T> T* Child(QWidget* dialog, const char* name) {
    T* child = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST_F(RealDialogs, FontDialogShowsTheHeldFontAndOkWithoutColourKeepsIt) {
    FontDialog dialog;
    // Only the name is set; the other members keep their defaults, which the checks after
    // execute() spell out.
    dialog.setFont({.name = "Verdana"});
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
        // The list has no entry for the window text colour, so Black stands in for it. Since
        // nobody picks a colour in this run, OK must keep the symbolic value and not turn it into
        // real black.
        EXPECT_EQ(colors->currentText(), QStringLiteral("Black"));
        static_cast<QDialog*>(w)->accept();
    });
    ASSERT_TRUE(dialog.execute());
    EXPECT_EQ(dialog.font().name, "Verdana");
    EXPECT_EQ(dialog.font().size, 8);
    EXPECT_EQ(dialog.font().weight, 400);
    EXPECT_FALSE(dialog.font().italic || dialog.font().underline || dialog.font().strikeOut);
    EXPECT_EQ(dialog.font().color, platform::kWindowTextColor);
}

TEST_F(RealDialogs, FontDialogOkTakesFaceSizeStylesEffectsAndPickedColour) {
    FontDialog dialog;
    WhenShown([](QWidget* w) {
        // Typed text would open the face completer's popup, which takes the later clicks.
        Child<QComboBox>(w, "FontFace")->setEditText(QStringLiteral("DejaVu Sans"));
        // The style is looked up after the face is set, because style names belong to the face:
        // one family has Bold Oblique where another has Book Oblique.
        auto* style = Child<QComboBox>(w, "FontStyle");
        const int bold = style->findText(QStringLiteral("Bold"));
        ASSERT_GE(bold, 0);
        style->setCurrentIndex(bold);
        auto* size = Child<QComboBox>(w, "FontSize");
        // Selecting the old text makes the typed 14 replace it; without this the digits would be
        // added to the 8 already there.
        size->lineEdit()->selectAll();
        QTest::keyClicks(size->lineEdit(), QStringLiteral("14"));
        ClickBox(Child<QCheckBox>(w, "Underline"));
        ClickBox(Child<QCheckBox>(w, "StrikeOut"));
        auto* colors = Child<QComboBox>(w, "FontColor");
        colors->setFocus();
        QTest::keyClick(colors, Qt::Key_Down); // Black -> Maroon
        static_cast<QDialog*>(w)->accept();
    });
    ASSERT_TRUE(dialog.execute());
    EXPECT_EQ(dialog.font().name, "DejaVu Sans");
    EXPECT_EQ(dialog.font().size, 14);
    EXPECT_EQ(dialog.font().weight, 700);
    EXPECT_FALSE(dialog.font().italic);
    EXPECT_TRUE(dialog.font().underline);
    EXPECT_TRUE(dialog.font().strikeOut);
    EXPECT_EQ(dialog.font().color, rgb(128, 0, 0));

    // The next use starts from the confirmed font; Cancel changes nothing.
    WhenShown([](QWidget* w) {
        EXPECT_EQ(Child<QComboBox>(w, "FontSize")->currentText(), QStringLiteral("14"));
        EXPECT_EQ(Child<QComboBox>(w, "FontColor")->currentText(), QStringLiteral("Maroon"));
        EXPECT_TRUE(Child<QCheckBox>(w, "Underline")->isChecked());
        // Clears Underline just before Cancel, so the check after execute() proves that the edit
        // was dropped.
        ClickBox(Child<QCheckBox>(w, "Underline"));
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_FALSE(dialog.execute());
    EXPECT_TRUE(dialog.font().underline);
    EXPECT_EQ(dialog.font().size, 14);
}

TEST_F(RealDialogs, FontDialogKeepsAWholeLongFaceUpToTheLimit) {
    FontDialog dialog;
    dialog.setFont({.name = "A Face Name Of Exactly 31 Chars"});
    ASSERT_EQ(dialog.font().name.size(), 31u);
    WhenShown([](QWidget* w) {
        auto* face = Child<QComboBox>(w, "FontFace");
        // With the cursor at the end and nothing selected, the typed letters could only lengthen
        // the name, so a length of still 31 shows that all three were refused.
        face->lineEdit()->end(false);
        QTest::keyClicks(face->lineEdit(), QStringLiteral("XYZ")); // past the limit
        EXPECT_EQ(face->currentText().size(), 31);
        static_cast<QDialog*>(w)->accept();
    });
    ASSERT_TRUE(dialog.execute());
    EXPECT_EQ(dialog.font().name, "A Face Name Of Exactly 31 Chars");
}

// The families as the dialog is to list them (the system's private ones left out): Qt tags a
// family that two foundries ship with the foundry ("URW Gothic [urw]"), a face name no browser
// knows.
QStringList FamilyNames() {
    // Matches one bracketed tag with the space before it, at the end of the name only. A family
    // with two foundries gives the same name twice in the result, which does no harm to the
    // contains() lookups made on it.
    static const QRegularExpression foundry(QStringLiteral(R"( \[[^\[\]]*\]$)"));
    QStringList names;
    for (QString family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            names << family.remove(foundry);
    return names;
}

TEST_F(RealDialogs, FontDialogListsEachFamilyOnceByItsName) {
    const QStringList families = FamilyNames();
    // This family is the example of a tagged name. Where it is not installed, only the steps that
    // pick it are left out and the list is still checked.
    const bool urwGothic = families.contains(QStringLiteral("URW Gothic"));
    FontDialog dialog;
    WhenShown([&](QWidget* w) {
        auto* face = Child<QComboBox>(w, "FontFace");
        QStringList listed;
        for (int i = 0; i < face->count(); ++i)
            listed << face->itemText(i);
        // Cutting off the tags can make two entries equal, so uniqueness is checked along with the
        // absence of a closing bracket.
        for (const QString& name : listed) {
            EXPECT_EQ(listed.count(name), 1) << name.toStdString();
            EXPECT_FALSE(name.endsWith(QLatin1Char(']'))) << name.toStdString();
        }
        for (const QString& family : families)
            EXPECT_TRUE(listed.contains(family)) << family.toStdString();
        if (urwGothic)
            face->setCurrentIndex(face->findText(QStringLiteral("URW Gothic")));
        static_cast<QDialog*>(w)->accept();
    });
    ASSERT_TRUE(dialog.execute());
    if (urwGothic) {
        EXPECT_EQ(dialog.font().name, "URW Gothic");
    }
}

// An oblique style is the slanted style of its face: the dialog answers it as italic and draws
// its sample slanted.
struct SlantCase : testsupport::TableRow {
    const char* family;
    const char* style;
    int weight;
    // Serves two checks: the answer's italic flag and whether the sample is drawn slanted.
    bool italic;
};

class FontDialogSlantTest : public RealDialogs, public ::testing::WithParamInterface<SlantCase> {};

TEST_P(FontDialogSlantTest, ObliqueCountsAsItalic) {
    const SlantCase& c = GetParam();
    // Asked before the dialog opens, because Qt replaces a missing family with another one, whose
    // styles would say nothing about this row.
    if (!FamilyNames().contains(QString::fromLatin1(c.family)))
        GTEST_SKIP() << c.family << " is not installed";
    FontDialog dialog;
    QFont::Style drawn = QFont::StyleNormal;
    WhenShown([&](QWidget* w) {
        Child<QComboBox>(w, "FontFace")->setEditText(QString::fromLatin1(c.family));
        auto* style = Child<QComboBox>(w, "FontStyle");
        const int chosen = style->findText(QString::fromLatin1(c.style));
        ASSERT_GE(chosen, 0) << c.style;
        style->setCurrentIndex(chosen);
        // QFontInfo describes the font Qt really draws with, where QFont would only repeat the
        // request. It has to be read while the dialog is still open.
        drawn = QFontInfo(Child<QLabel>(w, "Sample")->font()).style();
        static_cast<QDialog*>(w)->accept();
    });
    ASSERT_TRUE(dialog.execute());
    EXPECT_EQ(dialog.font().name, c.family);
    EXPECT_EQ(dialog.font().weight, c.weight);
    EXPECT_EQ(dialog.font().italic, c.italic);
    // Qt tells StyleItalic from StyleOblique; the row only asks whether the sample is slanted, so
    // both count.
    EXPECT_EQ(drawn != QFont::StyleNormal, c.italic);
}

// Bold Oblique shows weight and slant taken from one style name, 700 and italic. Book is the
// upright counterpart, which must come back as 400 without italic.
INSTANTIATE_TEST_SUITE_P(
    Styles, FontDialogSlantTest,
    ::testing::Values(SlantCase{"DejaVuSansOblique", "DejaVu Sans", "Oblique", 400, true},
                      SlantCase{"DejaVuSansBoldOblique", "DejaVu Sans", "Bold Oblique", 700, true},
                      SlantCase{"DejaVuSansBook", "DejaVu Sans", "Book", 400, false},
                      SlantCase{"DejaVuSerifItalic", "DejaVu Serif", "Italic", 400, true},
                      SlantCase{"UrwGothicBookOblique", "URW Gothic", "Book Oblique", 400, true}),
    testsupport::RowName());

// ---- activation after a modal dialog ----

struct ModalCase : testsupport::TableRow {
    // Opens the dialog for `owner` and returns once it is closed. The answer is ignored, since
    // only the activation matters.
    std::function<void(QWidget* owner)> show;
};

class ModalReturnTest : public testsupport::SeamTest,
                        public ::testing::WithParamInterface<ModalCase> {
protected:
    void SetUp() override {
        platform::fileDialogSeam().setScripted(false);
        platform::messageBoxSeam().setScripted(false);
    }
};

// A dialog that one window asks for while another is the active one (a shortcut of the
// main window pressed in a modeless window) gives the activation back to that other window.
TEST_P(ModalReturnTest, GivesTheActivationBackToTheWindowThatHadIt) {
    QWidget owner, other;
    // The second window lies wholly inside the first, 150 to 350 by 150 to 250 within 100 to 400
    // by 100 to 300, like a modeless window over its main window.
    owner.setGeometry(100, 100, 300, 200);
    other.setGeometry(150, 150, 200, 100);
    owner.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    // The window system grants activation later than it is asked for. It has to be in place before
    // the dialog opens, or there would be nothing to give back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    WhenShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    // The owner is deliberately not the active window, so code that simply activates the owner
    // afterwards fails the test.
    GetParam().show(&owner);
    // Activation changes arrive as events after the dialog has closed; this handles them before
    // the check.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ModalReturnTest,
                         ::testing::Values(ModalCase{"FileDialog",
                                                     [](QWidget* owner) {
                                                         // The two rows differ in how they open, an object's
                                                         // execute() and a static function, but the same
                                                         // queued reject() closes both, so both must put up a
                                                         // QDialog.
                                                         platform::SaveFileDialog dialog;
                                                         dialog.execute(owner);
                                                     }},
                                           ModalCase{"MessageBox",
                                                     [](QWidget* owner) {
                                                         platform::MessageBox::show(
                                                             owner, "Text", "Caption",
                                                             platform::MsgIcon::Exclamation,
                                                             platform::MsgButtons::Ok);
                                                     }}),
                         testsupport::RowName());

} // namespace
