// The layout page: table or text, the table's settings, the colour and font dialogs.
#include "TableRow.h"
#include "WizardFixture.h"
#include "platform/ColorDialog.h"
#include "platform/FontDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <tuple>
#include <vector>

namespace html_wizard::wizard_test {
namespace {

// Adds nothing to WizardFixture; the class gives the plain tests a suite name of their own, apart
// from the parameterised suites further down.
class LayoutPageTest : public WizardFixture {};

// The caption of the label that stands at `place` in `group`, as the user reads it.
std::string CaptionAt(const QWidget* group, QPoint place) {
    // findChildren also goes into nested widgets, while pos() is relative to a label's own parent,
    // so `place` means group coordinates for labels that sit directly in the group. The first
    // match wins.
    for (const QLabel* l : group->findChildren<QLabel*>())
        if (l->pos() == place)
            return TextOf(l);
    // With no label at that place the result is an empty string, so a moved label shows up as a
    // text mismatch in the calling test.
    return {};
}

// Fixes the state before the user does anything: table mode, default colours and font, and a few
// exact positions. Captions are compared letter for letter, so their spelling here is what the
// page has to show.
TEST_F(LayoutPageTest, PageTwoFirstValues) {
    Show();
    EXPECT_EQ(Layout().layout(), HtmlLayout::Table);
    EXPECT_TRUE(Layout().tableGroup()->isEnabled());
    EXPECT_EQ(CaptionAt(Layout().tableGroup(), {168, 64}), "Bordercolor Ligth:");
    EXPECT_EQ(TextOf(Layout().linkLabel()), "Something is missing here?");
    EXPECT_EQ(Layout().tableGroup()->geometry(), QRect(104, 8, 361, 121));
    EXPECT_EQ(Layout().fontGroup()->geometry(), QRect(208, 136, 257, 153));
    EXPECT_EQ(Layout().fontButton()->geometry(), QRect(192, 32, 41, 35));
    const HtmlTableSettings t = Layout().tableSettings();
    EXPECT_EQ(t.tableName, "");
    EXPECT_EQ(t.border, "0");
    EXPECT_EQ(t.cellPadding, "0");
    EXPECT_EQ(t.cellSpacing, "0");
    EXPECT_EQ(t.borderColorDark, "#808080");
    EXPECT_EQ(t.borderColorLight, "#C0C0C0");
    EXPECT_EQ(t.backgroundColor, "#FFFFFF");
    const HtmlFontSettings s = Layout().fontSettings();
    EXPECT_EQ(s.fontFace, "Verdana");
    EXPECT_EQ(s.htmlFontSize, "2");
    EXPECT_EQ(s.fontColor, "#000000");
    // The joined string is empty only if all eight tags are empty, so one comparison covers them.
    EXPECT_EQ(s.boldOpenTag + s.boldCloseTag + s.italicOpenTag + s.italicCloseTag +
                  s.underlineOpenTag + s.underlineCloseTag + s.strikeOpenTag + s.strikeCloseTag,
              "");
    for (QLabel* l :
         {Layout().styleLabel(FontStyle::Bold), Layout().styleLabel(FontStyle::Italic),
          Layout().styleLabel(FontStyle::Underline), Layout().styleLabel(FontStyle::Strike)})
        EXPECT_EQ(TextOf(l), "False");
}

// The three colour buttons share one starting colour: a dialog opens on the colour last accepted
// through any of them, not on the colour of the button pressed. Cancelling changes neither that
// colour nor the label.
TEST_F(LayoutPageTest, TheColourDialogOpensOnTheColourItHolds) {
    Show();
    using platform::colorDialogSeam;
    // The answer has to be queued before the click, because click() runs the handler, dialog
    // included, before it returns. std::nullopt stands for Cancel.
    colorDialogSeam().queueAnswer(std::nullopt);
    Layout().colorButton(TableColor::BorderLight)->click(); // cancelled
    EXPECT_EQ(TextOf(Layout().colorLabel(TableColor::BorderLight)), "#C0C0C0");
    colorDialogSeam().queueAnswer(platform::rgb(255, 0, 0));
    Layout().colorButton(TableColor::BorderDark)->click();
    EXPECT_EQ(TextOf(Layout().colorLabel(TableColor::BorderDark)), "#FF0000");
    colorDialogSeam().queueAnswer(platform::rgb(0, 0, 255));
    Layout().colorButton(TableColor::Background)->click();
    EXPECT_EQ(TextOf(Layout().colorLabel(TableColor::Background)), "#0000FF");
    colorDialogSeam().queueAnswer(std::nullopt);
    Layout().colorButton(TableColor::BorderLight)->click();
    EXPECT_EQ(TextOf(Layout().colorLabel(TableColor::BorderLight)), "#C0C0C0");
    // 10 is 0A in hexadecimal, so this pick shows that a small component keeps its leading zero
    // and that letters are upper case.
    colorDialogSeam().queueAnswer(platform::rgb(10, 0, 0));
    Layout().colorButton(TableColor::BorderLight)->click();
    EXPECT_EQ(TextOf(Layout().colorLabel(TableColor::BorderLight)), "#0A0000");
    // Traced: black at first, still black after the cancel, red from the second answer, blue from
    // the third, and blue again because the fourth was cancelled. The last pick has no later
    // request to show up in.
    const std::vector<platform::Color> starts = {platform::kBlack, platform::kBlack,
                                                 platform::rgb(255, 0, 0), platform::rgb(0, 0, 255),
                                                 platform::rgb(0, 0, 255)};
    EXPECT_EQ(colorDialogSeam().requests(), starts);
    EXPECT_EQ(Layout().tableSettings().borderColorDark, "#FF0000");
}

// Builds the answer of an accepted font dialog. Size 8 and weight 400 are the values the dialog
// first opens with; pickedColor is left as it is by default, which the colour test below uses for
// a dialog in which no colour was picked.
platform::FontDialogAnswer Font(std::string face, int size = 8, int weight = 400) {
    platform::FontDialogAnswer a;
    a.face = std::move(face);
    a.size = size;
    a.weight = weight;
    return a;
}

TEST_F(LayoutPageTest, TheFontDialogOpensOnFontFaceAndALongFaceIsShortenedOnlyInTheLabel) {
    Show();
    using platform::fontDialogSeam;
    fontDialogSeam().queueAnswer(Font("ABCDEFGHIJKLMNO"));
    Layout().fontButton()->click();
    EXPECT_EQ(TextOf(Layout().faceLabel()), "ABCDEFGHIJKLMNO");
    // 15 characters are shown whole, while 16 are cut to the first 12 plus three dots, which makes
    // 15 again.
    fontDialogSeam().queueAnswer(Font("ABCDEFGHIJKLMNOP"));
    Layout().fontButton()->click();
    EXPECT_EQ(TextOf(Layout().faceLabel()), "ABCDEFGHIJKL...");
    EXPECT_EQ(Layout().fontSettings().fontFace, "ABCDEFGHIJKLMNOP");
    fontDialogSeam().queueAnswer(std::nullopt);
    Layout().fontButton()->click();
    EXPECT_EQ(Layout().fontSettings().fontFace, "ABCDEFGHIJKLMNOP");
    ASSERT_EQ(fontDialogSeam().requests().size(), 3u);
    const platform::FontChoice& first = fontDialogSeam().requests()[0];
    EXPECT_EQ(first.name, "Verdana");
    EXPECT_EQ(first.size, 8);
    EXPECT_EQ(first.weight, 400);
    EXPECT_EQ(first.color, platform::kWindowTextColor);
    // The third dialog opens on all 16 letters, so its starting face does not come from the
    // shortened label.
    EXPECT_EQ(fontDialogSeam().requests()[2].name, "ABCDEFGHIJKLMNOP");
}

TEST_F(LayoutPageTest, SizesOutsideTheTableLeaveTheHtmlSize) {
    Show();
    using platform::fontDialogSeam;
    // 14, 28, 8, 11 and 18 points have an HTML size. 12, 9 and 72 have none, and each follows a
    // size that has one, so the expected value is the one left by the step before: 14 gives 4 and
    // 12 leaves it at 4.
    const std::pair<int, const char*> steps[] = {{14, "4"}, {12, "4"}, {28, "6"}, {9, "6"},
                                                 {8, "2"},  {72, "2"}, {11, "3"}, {18, "5"}};
    for (const auto& [points, size] : steps) {
        fontDialogSeam().queueAnswer(Font("Arial", points));
        Layout().fontButton()->click();
        EXPECT_EQ(Layout().fontSettings().htmlFontSize, size) << points;
        EXPECT_EQ(TextOf(Layout().sizeLabel()), size);
    }
    fontDialogSeam().queueAnswer(std::nullopt);
    Layout().fontButton()->click();
    // A request records what a dialog opened with, so the answer of one round is seen in the
    // request of the next. The extra cancelled round is there to reveal the 18 of the last step.
    EXPECT_EQ(fontDialogSeam().requests().back().size, 18);
    EXPECT_EQ(fontDialogSeam().requests()[2].size, 12); // opens at the size left out of the table
}

TEST_F(LayoutPageTest, FontColourComesFromTheLastUseThatPickedOne) {
    Show();
    using platform::fontDialogSeam;
    fontDialogSeam().queueAnswer(Font("Arial"));
    Layout().fontButton()->click();
    EXPECT_EQ(TextOf(Layout().fontColorLabel()), "#000000"); // the window-text colour
    auto blue = Font("Arial");
    blue.pickedColor = platform::rgb(0, 0, 255);
    fontDialogSeam().queueAnswer(blue);
    Layout().fontButton()->click();
    EXPECT_EQ(Layout().fontSettings().fontColor, "#0000FF");
    // An answer without a picked colour must not put the colour back to black; the blue of the
    // round before stays.
    fontDialogSeam().queueAnswer(Font("Arial"));
    Layout().fontButton()->click();
    EXPECT_EQ(Layout().fontSettings().fontColor, "#0000FF");
}

// One style, on or off.
struct StyleFlag : testsupport::TableRow {
    bool on;
};

// The parameter is one flag each for bold, italic, underline and strike, in that order; Combine
// below fills them.
class StyleTest
    : public WizardFixture,
      public ::testing::WithParamInterface<std::tuple<StyleFlag, StyleFlag, StyleFlag, StyleFlag>> {
};

TEST_P(StyleTest, EachStyleIsSetOnItsOwn) {
    const auto& [b, i, u, st] = GetParam();
    const bool bold = b.on, italic = i.on, underline = u.on, strike = st.on;
    Show();
    using platform::fontDialogSeam;
    // Start from the opposite of every style, so that each one has to change.
    auto opposite = Font("Arial", 8, bold ? 400 : 700);
    opposite.italic = !italic;
    opposite.underline = !underline;
    opposite.strikeOut = !strike;
    fontDialogSeam().queueAnswer(opposite);
    Layout().fontButton()->click();
    // Second use of the dialog, with the wanted styles. Bold has no flag of its own in the answer:
    // it is asked for by weight, 700 for on and 400 for off.
    auto chosen = Font("Arial", 8, bold ? 700 : 400);
    chosen.italic = italic;
    chosen.underline = underline;
    chosen.strikeOut = strike;
    fontDialogSeam().queueAnswer(chosen);
    Layout().fontButton()->click();

    const HtmlFontSettings s = Layout().fontSettings();
    auto label = [](bool on) { return std::string(on ? "True" : "False"); };
    EXPECT_EQ(TextOf(Layout().styleLabel(FontStyle::Bold)), label(bold));
    EXPECT_EQ(TextOf(Layout().styleLabel(FontStyle::Italic)), label(italic));
    EXPECT_EQ(TextOf(Layout().styleLabel(FontStyle::Underline)), label(underline));
    EXPECT_EQ(TextOf(Layout().styleLabel(FontStyle::Strike)), label(strike));
    // Joining the opening and closing tag checks that both are set or both are empty, so a style
    // cannot leave an unclosed tag behind.
    EXPECT_EQ(s.boldOpenTag + s.boldCloseTag, bold ? "<b></b>" : "");
    EXPECT_EQ(s.italicOpenTag + s.italicCloseTag, italic ? "<i></i>" : "");
    EXPECT_EQ(s.underlineOpenTag + s.underlineCloseTag, underline ? "<u></u>" : "");
    EXPECT_EQ(s.strikeOpenTag + s.strikeCloseTag, strike ? "<s></s>" : "");
}

// Two values for each of four styles give 2 x 2 x 2 x 2 = 16 cases, so a style that disturbs
// another one is caught in some combination.
INSTANTIATE_TEST_SUITE_P(
    AllSixteen, StyleTest,
    ::testing::Combine(::testing::Values(StyleFlag{"NoBold", false}, StyleFlag{"Bold", true}),
                       ::testing::Values(StyleFlag{"NoItalic", false}, StyleFlag{"Italic", true}),
                       ::testing::Values(StyleFlag{"NoUnderline", false},
                                         StyleFlag{"Underline", true}),
                       ::testing::Values(StyleFlag{"NoStrike", false}, StyleFlag{"Strike", true})),
    testsupport::RowName());

TEST_F(LayoutPageTest, AWeightAboveRegularCountsAsBold) {
    Show();
    // The limit lies between 400 and 500. The 300 after 700 has to switch bold off again, and the
    // 900 after it has to switch it back on.
    const std::pair<int, const char*> weights[] = {{400, "False"}, {500, "True"},  {600, "True"},
                                                   {700, "True"},  {300, "False"}, {900, "True"}};
    for (const auto& [weight, label] : weights) {
        platform::fontDialogSeam().queueAnswer(Font("Arial", 8, weight));
        Layout().fontButton()->click();
        EXPECT_EQ(TextOf(Layout().styleLabel(FontStyle::Bold)), label) << weight;
    }
}

TEST_F(LayoutPageTest, TextModeDisablesTheTableGroupAndKeepsItsValues) {
    Show();
    Layout().tableNameEdit()->setText(QStringLiteral("list"));
    platform::colorDialogSeam().queueAnswer(platform::rgb(1, 2, 3));
    Layout().colorButton(TableColor::Background)->click();
    // Taken before the switch to text mode, so that the round trip through both radio buttons can
    // be compared with it.
    const HtmlTableSettings before = Layout().tableSettings();
    Layout().textRadio()->click();
    EXPECT_EQ(Layout().layout(), HtmlLayout::Text);
    EXPECT_FALSE(Layout().tableGroup()->isEnabled());
    // Qt disables the children of a disabled widget, so disabling the group is enough to reach the
    // edit and the colour buttons.
    EXPECT_FALSE(Layout().tableNameEdit()->isEnabled());
    EXPECT_FALSE(Layout().colorButton(TableColor::Background)->isEnabled());
    EXPECT_TRUE(Layout().fontGroup()->isEnabled());
    EXPECT_TRUE(Layout().fontButton()->isEnabled());
    EXPECT_EQ(TextOf(Layout().tableNameEdit()), "list");
    Layout().tableRadio()->click();
    EXPECT_TRUE(Layout().tableGroup()->isEnabled());
    const HtmlTableSettings after = Layout().tableSettings();
    EXPECT_EQ(after.tableName, before.tableName);
    EXPECT_EQ(after.backgroundColor, "#010203");
    EXPECT_EQ(after.backgroundColor, before.backgroundColor);
}

TEST_F(LayoutPageTest, TypedBorderIsTheValueWithItsLineBreaks) {
    Show();
    // The memo starts with "0", which would otherwise end up in the typed value.
    Layout().borderMemo()->clear();
    for (const auto& [key, text] : {std::pair{Qt::Key_X, "x"}, std::pair{Qt::Key_1, "1"},
                                    std::pair{Qt::Key_Return, "\r"}, std::pair{Qt::Key_2, "2"}}) {
        // The event goes straight to the memo, so the test does not depend on which widget has the
        // keyboard focus.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(Layout().borderMemo(), &press);
    }
    // A break at the end of the text is kept as part of the value, and none is added where the
    // text has none: "5\n" gives "5\r\n", while the border above ends in a plain "2".
    Layout().cellPaddingMemo()->setPlainText(QStringLiteral("5\n"));
    EXPECT_EQ(Layout().tableSettings().border, "x1\r\n2");
    EXPECT_EQ(Layout().tableSettings().cellPadding, "5\r\n");
}

// Enter in a memo makes a line break, with Shift held too: the value gets CR LF, never a line
// separator inside the line.
struct LineBreakCase : testsupport::TableRow {
    int memo; // 1: the existing file's text, 2 to 4: Border, Cell Padding, Cell Spacing
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class LineBreakKeyTest : public WizardFixture,
                         public ::testing::WithParamInterface<LineBreakCase> {};

TEST_P(LineBreakKeyTest, GivesCrLf) {
    const LineBreakCase& c = GetParam();
    Show();
    // The cast gives the branches of the conditional one common type, QWidget*.
    QWidget* memo = c.memo == 1   ? static_cast<QWidget*>(Target().existingTextEdit())
                    : c.memo == 2 ? Layout().borderMemo()
                    : c.memo == 3 ? Layout().cellPaddingMemo()
                                  : Layout().cellSpacingMemo();
    // The existing file's text starts from an empty loaded file, the others are cleared of their
    // "0". The cast to QTextEdit below is reached for memos 2 to 4 only.
    if (c.memo == 1) {
        LoadExisting("page.htm", "");
    } else {
        static_cast<QTextEdit*>(memo)->clear();
    }
    const std::tuple<Qt::Key, Qt::KeyboardModifiers, const char*> keys[] = {
        {Qt::Key_A, Qt::NoModifier, "a"},
        {c.key, c.modifiers, "\r"},
        {Qt::Key_B, Qt::NoModifier, "b"}};
    for (const auto& [key, modifiers, text] : keys) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString::fromLatin1(text));
        QApplication::sendEvent(memo, &press);
    }
    const HtmlTableSettings t = Layout().tableSettings();
    const std::string value = c.memo == 1   ? MemoText()
                              : c.memo == 2 ? t.border
                              : c.memo == 3 ? t.cellPadding
                                            : t.cellSpacing;
    // The existing file is read as a list of lines, in which the last line gets a break too. A
    // table setting is the memo's text as it stands, so nothing follows the "b".
    EXPECT_EQ(value, c.memo == 1 ? "a\r\nb\r\n" : "a\r\nb");
    if (c.memo == 1) {
        // If the key had put a line separator into the text, "a" and "b" would count as one line.
        EXPECT_EQ(Target().existingLines().count(), 2u);
    }
}

// Key_Return is the main Enter key and Key_Enter the one on the keypad, which is why the latter
// comes with KeypadModifier.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineBreakKeyTest,
    ::testing::Values(LineBreakCase{"MemoReturn", 1, Qt::Key_Return, Qt::NoModifier},
                      LineBreakCase{"MemoShiftReturn", 1, Qt::Key_Return, Qt::ShiftModifier},
                      LineBreakCase{"MemoShiftEnter", 1, Qt::Key_Enter,
                                    Qt::ShiftModifier | Qt::KeypadModifier},
                      LineBreakCase{"BorderShiftReturn", 2, Qt::Key_Return, Qt::ShiftModifier},
                      LineBreakCase{"CellPaddingShiftReturn", 3, Qt::Key_Return, Qt::ShiftModifier},
                      LineBreakCase{"CellSpacingShiftEnter", 4, Qt::Key_Enter,
                                    Qt::ShiftModifier | Qt::KeypadModifier}),
    testsupport::RowName());

TEST_F(LayoutPageTest, TheTableNameHasNoLengthLimitOfItsOwn) {
    Show();
    const QString name(70000, QLatin1Char('t'));
    Layout().tableNameEdit()->setText(name);
    // end(false) puts the cursor behind the last character without selecting, so insert() appends.
    // QLineEdit stops at 32767 characters unless told otherwise, which would cut this name.
    Layout().tableNameEdit()->end(false);
    Layout().tableNameEdit()->insert(QStringLiteral("!"));
    const std::string tableName = Layout().tableSettings().tableName;
    EXPECT_EQ(tableName.size(), 70001u);
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of 70001
    // characters.
    EXPECT_TRUE(tableName == std::string(70000, 't') + "!");
}

} // namespace
} // namespace html_wizard::wizard_test
