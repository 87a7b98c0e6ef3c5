// The target page: choosing the file, the two modes and the caret line.
#include "TableRow.h"
#include "WizardFixture.h"

#include <QApplication>
#include <QTextLayout>
#include <filesystem>
#include <optional>

namespace html_wizard::wizard_test {
namespace {

class TargetPageTest : public WizardFixture {};

// ---- choosing the target ----

enum class Holds { Nothing, Earlier, Target };

// One browse done as a second choice: each row starts with a file already chosen in its mode, so
// the outcome can be the new target, the earlier file or nothing.
struct BrowseCase : testsupport::TableRow {
    bool newFileButton;
    bool exists;
    std::optional<MsgAnswer> answer; // the answer to the question asked, if one is
    bool newModeAfter;
    // What the page must show afterwards: edit1 is the new-file name, edit2 the existing-file name
    // and memo the loaded text.
    Holds edit1, edit2, memo;
};

class BrowseOutcomeTest : public WizardFixture, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseOutcomeTest, FollowsTheTable) {
    const BrowseCase& c = GetParam();
    Show();
    // The new-file row gives the dialog "earlier" without an extension and expects earlier.htm, so
    // this is the full name the page should have built from it.
    const std::string earlier = c.newFileButton ? dir.file("earlier.htm") : dir.file("old.htm");
    if (c.newFileButton) {
        Browse(Target().browseNewButton(), dir.file("earlier"));
    } else {
        LoadExisting("old.htm", "old\r\n");
    }
    // The folder differs from that of the first choice, so the htmlDir check below can tell the
    // second choice from the first. It has to exist before a file can be written into it.
    std::filesystem::create_directory(dir.file("sub"));
    const std::string target = dir.file("sub/page.htm");
    if (c.exists)
        testsupport::writeBytes(target, "line1\nline2\n");
    // Forgets what the first choice recorded, so the request count below belongs to the second
    // browse alone. The answer must be queued after this reset and before the click that asks for
    // it.
    messageBoxSeam().reset();
    if (c.answer)
        messageBoxSeam().queueAnswer(*c.answer);

    // The dialog returns "sub/page" for either button, and the page has to look for page.htm; the
    // question is asked or left out according to whether that completed name exists.
    Browse(c.newFileButton ? Target().browseNewButton() : Target().browseExistingButton(),
           dir.file("sub/page"));

    // Checked for every row: the folder moves to the one browsed even when the user answers No and
    // the earlier file stays.
    EXPECT_EQ(Target().htmlDir(), dir.file("sub/"));
    if (c.answer) {
        ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
        const auto& q = messageBoxSeam().requests().front();
        EXPECT_EQ(q.text,
                  c.newFileButton
                      ? "This file does already exists. \nDo you want to add the html code "
                        "into this file?"
                      : "This file doesn't exists. \nDo you want to create a new html file?");
        EXPECT_EQ(q.caption, "Morvane 1.6");
        EXPECT_EQ(q.icon, platform::MsgIcon::Question);
        EXPECT_EQ(q.buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(q.defaultAnswer, MsgAnswer::Yes);
    } else {
        EXPECT_TRUE(messageBoxSeam().requests().empty());
    }
    // Each mode keeps the other mode's fields empty, so the mode has to match before the names
    // below can.
    ExpectModeState(c.newModeAfter);
    auto name = [&](Holds h) {
        return h == Holds::Target ? target : h == Holds::Earlier ? earlier : std::string();
    };
    EXPECT_EQ(TextOf(Target().newFileNameEdit()), name(c.edit1));
    EXPECT_EQ(TextOf(Target().existingFileNameEdit()), name(c.edit2));
    // The target was written with bare line feeds and is expected back with CR LF, so
    // "line1\nline2\n" reads as two lines ending in CR LF.
    EXPECT_EQ(MemoText(), c.memo == Holds::Target    ? "line1\r\nline2\r\n"
                          : c.memo == Holds::Earlier ? "old\r\n"
                                                     : "");
}

// Yes switches to the other mode and takes the target there: NewExistsYes starts in new-file mode
// and ends with page.htm loaded as an existing file. No keeps both the mode and the earlier file.
// Without a question the mode stays and the target is taken.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, BrowseOutcomeTest,
    ::testing::Values(BrowseCase{"NewMissing", true, false, std::nullopt, true, Holds::Target,
                                 Holds::Nothing, Holds::Nothing},
                      BrowseCase{"NewExistsYes", true, true, MsgAnswer::Yes, false, Holds::Nothing,
                                 Holds::Target, Holds::Target},
                      BrowseCase{"NewExistsNo", true, true, MsgAnswer::No, true, Holds::Earlier,
                                 Holds::Nothing, Holds::Nothing},
                      BrowseCase{"ExistingExists", false, true, std::nullopt, false, Holds::Nothing,
                                 Holds::Target, Holds::Target},
                      BrowseCase{"ExistingMissingYes", false, false, MsgAnswer::Yes, true,
                                 Holds::Target, Holds::Nothing, Holds::Nothing},
                      BrowseCase{"ExistingMissingNo", false, false, MsgAnswer::No, false,
                                 Holds::Nothing, Holds::Earlier, Holds::Earlier}),
    testsupport::RowName());

TEST_F(TargetPageTest, TheDialogOpensInHtmlDirAndKeepsTheLastName) {
    // The settings have to be on disk before Show, which builds the wizard with this path.
    testsupport::writeBytes(ConfigPath(), "[Dialogs]\r\nHTML=/srv/web/\r\n");
    Show();
    EXPECT_EQ(Target().htmlDir(), "/srv/web/");
    // The name already has an extension, but not an HTML one, so .htm is added behind it:
    // first.txt becomes first.txt.htm in the edit.
    Browse(Target().browseNewButton(), dir.file("first.txt"));
    fileDialogSeam().queueAnswer(FileDialogAnswer::cancel());
    Target().browseNewButton()->click();
    ASSERT_EQ(fileDialogSeam().requests().size(), 2u);
    const auto& first = fileDialogSeam().requests()[0];
    EXPECT_EQ(first.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(first.filter, "HTML Files (*.htm;*.html)|*.htm;*.html");
    EXPECT_EQ(first.initialDir, "/srv/web/");
    EXPECT_EQ(first.fileName, "");
    // Neither prompt is asked of the dialog itself; the page puts its own question about a file
    // that exists or is missing.
    EXPECT_EQ(first.options &
                  (platform::DialogOption::OverwritePrompt | platform::DialogOption::CreatePrompt),
              0u);
    const auto& second = fileDialogSeam().requests()[1];
    // The second dialog starts in the folder of the first choice instead of the one from the
    // settings, and offers the name as the dialog returned it, before .htm was added.
    EXPECT_EQ(second.initialDir, dir.path() + "/");
    EXPECT_EQ(second.fileName, dir.file("first.txt"));
    // The cancelled dialog changed nothing.
    EXPECT_EQ(TextOf(Target().newFileNameEdit()), dir.file("first.txt.htm"));
    EXPECT_EQ(Target().htmlDir(), dir.path() + "/");
}

TEST_F(TargetPageTest, EachBrowseButtonActsOnlyInItsOwnMode) {
    Show();
    // The page opens in new-file mode, so this click has to do nothing. After the radio button is
    // pressed the roles are swapped. No answer is queued, because neither click may open a dialog.
    Target().browseExistingButton()->click();
    Target().existingFileRadio()->click();
    Target().browseNewButton()->click();
    EXPECT_TRUE(fileDialogSeam().requests().empty());
}

TEST_F(TargetPageTest, NewFileModeDropsTheLoadedFile) {
    Show();
    LoadExisting("page.htm", "a\r\nb\r\n");
    Target().existingFileRadio()->click(); // already selected: nothing happens
    EXPECT_EQ(TextOf(Target().existingFileNameEdit()), dir.file("page.htm"));
    EXPECT_EQ(MemoText(), "a\r\nb\r\n");
    // Leaving existing-file mode clears the name and the text for good: coming back below finds
    // both empty instead of page.htm.
    Target().newFileRadio()->click();
    ExpectModeState(true);
    Target().existingFileRadio()->click();
    ExpectModeState(false);
    EXPECT_EQ(TextOf(Target().existingFileNameEdit()), "");
    EXPECT_EQ(MemoText(), "");
}

// ---- the caret line ----

struct CaretCase : testsupport::TableRow {
    std::string file;
    // Lines and columns count from 0, so {2, 3} is the fourth character position of the third
    // line. With no anchor the position is not used either.
    std::optional<std::pair<int, int>> anchor; // line, column; none: the caret is not moved
    std::pair<int, int> position;
    int expected;
};

class CaretLineTest : public WizardFixture, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(CaretLineTest, IsTheLineThatHoldsTheEndOfTheSelection) {
    const CaretCase& c = GetParam();
    HtmlWizard& f = Show();
    LoadExisting("page.htm", c.file);
    if (c.anchor) {
        QTextDocument* d = Target().existingTextEdit()->document();
        QTextCursor cursor(d);
        // The first setPosition moves both ends of the cursor, the second only the caret, which
        // leaves a selection from anchor to position. A document position is the start of the
        // block plus the column.
        cursor.setPosition(d->findBlockByNumber(c.anchor->first).position() + c.anchor->second);
        cursor.setPosition(d->findBlockByNumber(c.position.first).position() + c.position.second,
                           QTextCursor::KeepAnchor);
        Target().existingTextEdit()->setTextCursor(cursor);
    }
    // The caret line is checked after Next has led to the layout page, with the selection already
    // in place.
    f.nextButton()->click();
    ExpectPage(1);
    EXPECT_EQ(Target().caretLine(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Carets, CaretLineTest,
    ::testing::Values(CaretCase{"NotMoved", Lines(5), std::nullopt, {0, 0}, 0},
                      CaretCase{"MiddleOfLineThree", Lines(5), {{2, 3}}, {2, 3}, 2},
                      CaretCase{"SelectionIntoLineFive", Lines(5), {{1, 2}}, {4, 2}, 4},
                      CaretCase{"SelectionUpwards", Lines(5), {{4, 2}}, {1, 2}, 4},
                      CaretCase{"AfterTheFinalBreak", Lines(10), {{10, 0}}, {10, 0}, 10},
                      CaretCase{"EmptyFile", "", {{0, 0}}, {0, 0}, 0}),
    testsupport::RowName());

TEST_F(TargetPageTest, AWrappedLineStaysOneLine) {
    HtmlWizard& f = Show();
    std::string longLine;
    // 120 words make a single line far wider than the edit, so it is wrapped on screen without
    // holding a break.
    for (int i = 0; i < 120; ++i)
        longLine += "word" + std::to_string(i) + " ";
    LoadExisting("page.htm", "first\r\n" + longLine + "\r\nlast\r\n");
    // Lets the pending layout work run, since the row count below is read from the layout.
    QApplication::processEvents();
    const QTextBlock wrapped = Target().existingTextEdit()->document()->findBlockByNumber(1);
    ASSERT_GE(wrapped.layout()->lineCount(), 3); // shown on three rows or more
    const QTextLine third = wrapped.layout()->lineAt(2);
    QTextCursor cursor(wrapped);
    // textStart counts from the start of the block, so the block's own position is added; the 2
    // puts the caret inside the third row instead of on its edge.
    cursor.setPosition(wrapped.position() + third.textStart() + 2);
    Target().existingTextEdit()->setTextCursor(cursor);
    f.nextButton()->click();
    // Counted in rows on screen the caret would be on 3, one row of "first" and two of the long
    // line above it. Counted in lines of the file it is 1.
    EXPECT_EQ(Target().caretLine(), 1);
    f.backButton()->click();
    // Going back and moving the caret must give a new line number at the next press of Next, not
    // the one taken before.
    PlaceCaret(2, 1);
    f.nextButton()->click();
    EXPECT_EQ(Target().caretLine(), 2);
    // The last break ends the third line and does not start a fourth. The long line comes back
    // whole, with its closing blank and without breaks where it was wrapped.
    EXPECT_EQ(Target().existingLines().count(), 3u);
    EXPECT_EQ(Target().existingLines()[1], longLine);
}

} // namespace
} // namespace html_wizard::wizard_test
