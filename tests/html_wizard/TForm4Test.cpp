/*
 * Drives the wizard window TForm4 through its widgets and handlers, with file, colour, font and
 * message dialogs replaced by seams that hand out queued answers and record requests. WizardTest
 * owns the form, a playlist and a temporary folder with the settings file; its helpers load files,
 * place the caret and check mode and page. A test queues the answer first, then clicks, because
 * the handler runs inside the click, and afterwards reads widgets, settings or recorded requests.
 * Parameterised suites on the same fixture cover browsing, line ends, caret positions, font styles
 * and Enter keys.
 */
#include "editor/html_wizard/TForm4.h"
#include "Seams.h"
#include "TableRow.h"
#include "TempDir.h"
#include "editor/ConfigFile.h"
#include "editor/MakerLinks.h"
#include "platform/Application.h"
#include "platform/ColorDialog.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialog.h"
#include "platform/MessageBox.h"
#include "platform/RunningProgram.h"
#include "platform/Text.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <tuple>
#include <unistd.h>

namespace html_wizard {
namespace {

using platform::FileDialogAnswer;
using platform::fileDialogSeam;
using platform::messageBoxSeam;
using platform::MsgAnswer;

// An edit can hold a path, so its text goes back through fileNameFromQt; labels below use the
// plain conversion.
std::string TextOf(const QLineEdit* edit) {
    return platform::fileNameFromQt(edit->text());
}
std::string TextOf(const QLabel* label) {
    return platform::fromQt(label->text());
}

class WizardTest : public testsupport::SeamTest {
protected:
    // Destroys the form while the playlist and the temporary folder, which are members too, still
    // exist.
    void TearDown() override { form.reset(); }

    // Builds the form without showing it; a second call replaces the first form. A test that wants
    // stored settings to be read has to write the settings file before this.
    TForm4& Create() {
        form = std::make_unique<TForm4>(playlist, ConfigPath());
        return *form;
    }
    // Creates the form on first use and later shows the same one again, so state carried from one
    // showing to the next can be tested.
    TForm4& Show() {
        if (!form)
            Create();
        form->show();
        return *form;
    }
    std::string ConfigPath() const { return dir.file("config.ini"); }

    // A press of a browse button whose dialog returns `chosen`.
    void Browse(QToolButton* button, const std::string& chosen) {
        // Queued before the click, since the dialog is run from inside it. A button pressed
        // outside its mode opens no dialog and takes no answer.
        fileDialogSeam().queueAnswer(FileDialogAnswer::accept({chosen}));
        button->click();
    }
    // Existing-file mode with `name` (in the test folder) loaded.
    void LoadExisting(const std::string& name, const std::string& bytes) {
        // The file has to exist before the browse, or the wizard would ask whether to create a new
        // one.
        testsupport::writeBytes(dir.file(name), bytes);
        if (!form->RadioButton2->isChecked())
            form->RadioButton2->click();
        Browse(form->SpeedButton2, dir.file(name));
    }
    // The memo as bytes, with CR LF after each line, the last one included, even if the file had
    // no final break.
    std::string MemoText() const { return form->Memo1Lines().text(); }
    // Line and column count from 0. The cursor moves right one character at a time, so a column
    // beyond the end of the line would run on into the next line.
    void PlaceCaret(int line, int column) {
        QTextCursor c(form->Memo1->document()->findBlockByNumber(line));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        form->Memo1->setTextCursor(c);
    }
    // The two modes exclude each other: the side not in use is disabled and its name is empty. The
    // name of the side in use is not checked, because it may still be empty there.
    void ExpectModeState(bool newMode) {
        EXPECT_EQ(form->RadioButton1->isChecked(), newMode);
        EXPECT_EQ(form->RadioButton2->isChecked(), !newMode);
        EXPECT_EQ(form->NewFileMode(), newMode);
        EXPECT_EQ(form->Edit1->isEnabled(), newMode);
        EXPECT_EQ(form->Edit2->isEnabled(), !newMode);
        EXPECT_EQ(form->Label1->isEnabled(), !newMode);
        EXPECT_EQ(form->Memo1->isEnabled(), !newMode);
        if (newMode) {
            EXPECT_EQ(TextOf(form->Edit2), "");
            EXPECT_EQ(form->Memo1->toPlainText(), QString());
        } else {
            EXPECT_EQ(TextOf(form->Edit1), "");
        }
    }
    // Page 0 chooses the target, page 1 the layout. "&Next" works on the first, "&Back" and
    // "&Save" on the second, "&Exit" on both. isVisible() holds only while the form itself is
    // shown.
    void ExpectPage(int page) {
        EXPECT_EQ(form->WizardPage, page);
        EXPECT_EQ(form->Panel1->isVisible(), page == 0);
        EXPECT_EQ(form->Panel2->isVisible(), page == 1);
        EXPECT_TRUE(form->Button1->isEnabled());
        EXPECT_EQ(form->Button3->isEnabled(), page == 0);
        EXPECT_EQ(form->Button4->isEnabled(), page == 1);
        EXPECT_EQ(form->Button2->isEnabled(), page == 1);
    }
    // Looks at the latest message only, so a test that expects several checks their number itself.
    // The first line guards back(), which must not be called on an empty list.
    void ExpectMessage(const std::string& text) {
        ASSERT_FALSE(messageBoxSeam().requests().empty());
        const auto& m = messageBoxSeam().requests().back();
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.caption, "Morvane 1.6");
        EXPECT_EQ(m.icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(m.buttons, platform::MsgButtons::Ok);
    }

    testsupport::TempDir dir;
    platform::StringList playlist;
    std::unique_ptr<TForm4> form;
};

// --- The window ---------------------------------------------------------------------------------

TEST_F(WizardTest, WindowFrameAndFirstState) {
    TForm4& f = Show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("HTML Wizard"));
    EXPECT_EQ(f.size(), QSize(471, 334));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    const Qt::WindowFlags flags = f.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // The title bar has a title but no system menu and no buttons, so the user leaves through the
    // wizard's own buttons.
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(f.font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(f.font().pixelSize(), 9);
    EXPECT_TRUE(f.Button3->isDefault());
    EXPECT_EQ(f.Button3->text(), QStringLiteral("&Next"));
    EXPECT_EQ(f.Memo1->geometry(), QRect(8, 112, 457, 177));
    EXPECT_EQ(f.Edit2->geometry(), QRect(128, 56, 289, 20));
    EXPECT_EQ(f.Button2->geometry(), QRect(392, 304, 75, 25));
    EXPECT_TRUE(f.Edit1->isReadOnly());
    EXPECT_TRUE(f.Edit2->isReadOnly());
    ExpectPage(0);
    ExpectModeState(true);
    // The browse button takes no focus when clicked, so the keyboard stays where it was.
    EXPECT_EQ(f.SpeedButton1->focusPolicy(), Qt::NoFocus);
}

TEST_F(WizardTest, KeyboardOrder) {
    TForm4& f = Show();
    // The tab order over both pages: the first page's fields, the four wizard buttons, then the
    // second page's fields.
    const std::vector<QWidget*> expected = {
        f.RadioButton1, f.Edit1,   f.RadioButton2, f.Edit2,   f.Memo1,
        f.Button1,      f.Button2, f.Button3,      f.Button4, f.RadioButton3,
        f.Edit3,        f.Memo2,   f.Memo3,        f.Memo4,   f.RadioButton4};
    std::vector<QWidget*> order;
    QWidget* w = f.RadioButton1;
    // The focus chain is a ring, so the walk ends when it is back at its start. Widgets that are
    // not in the list, such as labels, are passed over, and do-while lets the starting widget
    // count first.
    do {
        if (std::find(expected.begin(), expected.end(), w) != expected.end())
            order.push_back(w);
        w = w->nextInFocusChain();
    } while (w != f.RadioButton1);
    EXPECT_EQ(order, expected);
}

TEST_F(WizardTest, EnterPressesNextExceptOnAnotherButtonOrInAMemo) {
    TForm4& f = Show();
    Browse(f.SpeedButton1, dir.file("list"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    LoadExisting("page.htm", "a\r\n");
    // The memo uses Enter itself, as a line break, so the page does not change. The caret stood at
    // position 0 after loading, which puts the empty line before "a".
    QApplication::sendEvent(f.Memo1, &enter);
    ExpectPage(0);
    EXPECT_EQ(MemoText(), "\r\na\r\n"); // a line break where the caret stood
    // A line edit leaves Enter to the window, which presses its default button "&Next".
    QApplication::sendEvent(f.Edit2, &enter);
    ExpectPage(1);
    QApplication::sendEvent(f.Button1, &enter); // "&Exit"
    EXPECT_FALSE(f.isVisible());
}

// The page that goes takes the keyboard focus with it to the window, not to "&Exit" or
// "&Next", so a second Enter after a page change presses no button.
TEST_F(WizardTest, EnterAfterAPageChangePressesNothing) {
    TForm4& f = Show();
    // The keys below go to whatever has the focus, as for a user, so the window has to be active
    // first.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Browse(f.SpeedButton1, dir.file("list"));
    f.Edit1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ExpectPage(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    ExpectPage(1);
    // Had the second Enter reached "&Save", the page would now be on disk under this name.
    EXPECT_FALSE(testsupport::exists(dir.file("list.htm")));

    // A real mouse click, so that the button can take the focus before it disables itself.
    QTest::mouseClick(f.Button4, Qt::LeftButton); // "&Back", which then disables itself
    ExpectPage(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ExpectPage(1); // the default button "&Next"
    EXPECT_TRUE(f.isVisible());
}

// Centring belongs to the first showing. It uses the size with the frame, and a place the user
// moved the window to is kept at the next showing.
TEST_F(WizardTest, CentredWhenFirstShownThenKeepsItsPlace) {
    TForm4& f = Show();
    const QRect screen = f.screen()->geometry();
    const QSize outer = f.frameGeometry().size();
    EXPECT_EQ(f.pos(),
              QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
    f.hide();
    f.move(10, 20);
    f.show();
    EXPECT_EQ(f.pos(), QPoint(10, 20));
}

// A QDialog closes on Escape by default; the wizard has to stay open.
TEST_F(WizardTest, EscapeDoesNotLeave) {
    TForm4& f = Show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.Edit1, &escape);
    EXPECT_TRUE(f.isVisible());
}

// --- Choosing the target
// --------------------------------------------------------------------------

enum class Holds { Nothing, Earlier, Target };

// One row of the browse table: the button, whether the chosen file exists and the answer given,
// then the mode and the contents expected afterwards.
struct BrowseCase : testsupport::TableRow {
    bool newFileButton;
    bool exists;
    std::optional<MsgAnswer> answer; // the answer to the question asked, if one is
    bool newModeAfter;
    Holds edit1, edit2, memo;
};

class BrowseOutcomeTest : public WizardTest, public ::testing::WithParamInterface<BrowseCase> {};

// Chooses an earlier file first, so that a refused question can be seen to leave the earlier name
// and text in place.
TEST_P(BrowseOutcomeTest, FollowsTheTable) {
    const BrowseCase& c = GetParam();
    TForm4& f = Show();
    const std::string earlier = c.newFileButton ? dir.file("earlier.htm") : dir.file("old.htm");
    if (c.newFileButton) {
        Browse(f.SpeedButton1, dir.file("earlier"));
    } else {
        LoadExisting("old.htm", "old\r\n");
    }
    // The target lies in a folder of its own, so that a change of HtmlDir can be told from the
    // folder of the earlier file.
    std::filesystem::create_directory(dir.file("sub"));
    const std::string target = dir.file("sub/page.htm");
    // Written after the earlier choice and with LF line ends, which the memo is expected to return
    // as CR LF.
    if (c.exists)
        testsupport::writeBytes(target, "line1\nline2\n");
    messageBoxSeam().reset();
    if (c.answer)
        messageBoxSeam().queueAnswer(*c.answer);

    // The dialog returns the name without an extension; the wizard is expected to add ".htm"
    // before it looks for the file, since `target` carries it.
    Browse(c.newFileButton ? f.SpeedButton1 : f.SpeedButton2, dir.file("sub/page"));

    // HtmlDir follows the dialog in each row, even where the user then answers No.
    EXPECT_EQ(f.HtmlDir, dir.file("sub/"));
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
    ExpectModeState(c.newModeAfter);
    // Turns a table entry into the path the edit should show; Nothing stands for an empty edit.
    auto name = [&](Holds h) {
        return h == Holds::Target ? target : h == Holds::Earlier ? earlier : std::string();
    };
    EXPECT_EQ(TextOf(f.Edit1), name(c.edit1));
    EXPECT_EQ(TextOf(f.Edit2), name(c.edit2));
    EXPECT_EQ(MemoText(), c.memo == Holds::Target    ? "line1\r\nline2\r\n"
                          : c.memo == Holds::Earlier ? "old\r\n"
                                                     : "");
}

// Yes switches to the other mode: an existing file picked as new is loaded for editing, and a
// missing one picked as existing becomes a new file. No leaves mode and fields as they were.
// Without a conflict nothing is asked.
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

TEST_F(WizardTest, TheDialogOpensInHtmlDirAndKeepsTheLastName) {
    // Written before the form is created, as that is when HtmlDir is read from it.
    testsupport::writeBytes(ConfigPath(), "[Dialogs]\r\nHTML=/srv/web/\r\n");
    TForm4& f = Show();
    EXPECT_EQ(f.HtmlDir, "/srv/web/");
    // ".txt" is not an HTML extension, so the target becomes "first.txt.htm". The next dialog is
    // nevertheless offered "first.txt", the name as the dialog returned it.
    Browse(f.SpeedButton1, dir.file("first.txt"));
    fileDialogSeam().queueAnswer(FileDialogAnswer::cancel());
    f.SpeedButton1->click();
    ASSERT_EQ(fileDialogSeam().requests().size(), 2u);
    const auto& first = fileDialogSeam().requests()[0];
    EXPECT_EQ(first.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(first.filter, "HTML Files (*.htm;*.html)|*.htm;*.html");
    EXPECT_EQ(first.initialDir, "/srv/web/");
    EXPECT_EQ(first.fileName, "");
    // The dialog must not ask about overwriting or creating, because the wizard puts these
    // questions itself and would ask twice.
    EXPECT_EQ(first.options &
                  (platform::DialogOption::OverwritePrompt | platform::DialogOption::CreatePrompt),
              0u);
    const auto& second = fileDialogSeam().requests()[1];
    EXPECT_EQ(second.initialDir, dir.path() + "/");
    EXPECT_EQ(second.fileName, dir.file("first.txt"));
    // The cancelled dialog changed nothing.
    EXPECT_EQ(TextOf(f.Edit1), dir.file("first.txt.htm"));
    EXPECT_EQ(f.HtmlDir, dir.path() + "/");
}

// A press in the wrong mode must not even open the dialog, so no answers are queued here and no
// request may be recorded.
TEST_F(WizardTest, EachBrowseButtonActsOnlyInItsOwnMode) {
    TForm4& f = Show();
    f.SpeedButton2->click();
    f.RadioButton2->click();
    f.SpeedButton1->click();
    EXPECT_TRUE(fileDialogSeam().requests().empty());
}

TEST_F(WizardTest, NewFileModeDropsTheLoadedFile) {
    TForm4& f = Show();
    LoadExisting("page.htm", "a\r\nb\r\n");
    f.RadioButton2->click(); // already selected: nothing happens
    EXPECT_EQ(TextOf(f.Edit2), dir.file("page.htm"));
    EXPECT_EQ(MemoText(), "a\r\nb\r\n");
    // Going to new-file mode and back gives an empty existing-file side: the loaded file is
    // dropped, not just hidden.
    f.RadioButton1->click();
    ExpectModeState(true);
    f.RadioButton2->click();
    ExpectModeState(false);
    EXPECT_EQ(TextOf(f.Edit2), "");
    EXPECT_EQ(MemoText(), "");
}

// Closing hides the form, and the next showing puts it back on page one in new-file mode. What
// happens to the names depends on the mode it was closed in; the settings of page two stay.
TEST_F(WizardTest, EachShowingResetsPageOneOnly) {
    TForm4& f = Show();
    Browse(f.SpeedButton1, dir.file("new"));
    f.Button3Click();
    f.Edit3->setText(QStringLiteral("songs"));
    f.RadioButton4->click();
    f.Button1Click();
    EXPECT_FALSE(f.isVisible());

    f.show(); // ended in new-file mode: the target is still there
    ExpectPage(0);
    ExpectModeState(true);
    EXPECT_EQ(TextOf(f.Edit1), dir.file("new.htm"));
    EXPECT_TRUE(f.RadioButton4->isChecked());
    EXPECT_EQ(TextOf(f.Edit3), "songs");
    f.Button3Click();
    ExpectPage(1);
    f.Button4Click();

    LoadExisting("page.htm", "1\r\n2\r\n3\r\n");
    PlaceCaret(2, 0);
    f.Button3Click();
    f.Button1Click();
    f.show(); // ended in existing-file mode: both names are gone
    ExpectPage(0);
    ExpectModeState(true);
    EXPECT_EQ(TextOf(f.Edit1), "");
    // The caret line taken by the last Next is not reset by a new showing.
    EXPECT_EQ(f.CaretLine, 2);
    EXPECT_EQ(f.HtmlDir, dir.path() + "/");
    // Forgets the requests made so far, so that the next one can be found at index 0.
    fileDialogSeam().reset();
    f.SpeedButton1->click();
    ASSERT_EQ(fileDialogSeam().requests().size(), 1u);
    // The remembered file name is shared by both browse buttons: "page.htm" was picked as an
    // existing file and is now offered to the new-file dialog, although the edit is empty.
    EXPECT_EQ(fileDialogSeam().requests()[0].fileName, dir.file("page.htm"));
}

// Qt sends no show event to a window that is already visible, so the reset to new-file mode must
// not happen here.
TEST_F(WizardTest, ShowingAShownWizardChangesNothing) {
    TForm4& f = Show();
    LoadExisting("page.htm", "a\r\n");
    f.show();
    ExpectModeState(false);
    EXPECT_EQ(TextOf(f.Edit2), dir.file("page.htm"));
    EXPECT_EQ(MemoText(), "a\r\n");
}

// --- The existing file in the memo
// ----------------------------------------------------------------

struct RoundTripCase : testsupport::TableRow {
    // The bytes on disk, which may use any line ends and need not be valid UTF-8.
    std::string file;
    std::string lines; // the memo's lines as line list text
};

class MemoBytesTest : public WizardTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(MemoBytesTest, LinesComeBackAsTheFileHeldThem) {
    Show();
    LoadExisting("page.htm", GetParam().file);
    EXPECT_EQ(MemoText(), GetParam().lines);
    EXPECT_EQ(form->Memo1->textCursor().position(), 0);
}

// CR LF, LF and CR each end a line and come back as CR LF; a missing final break is added, and an
// empty file has no lines. Bytes that are not UTF-8 come back unchanged. U+2028 and U+2029 count
// as characters within a line, although Qt's text classes use them as separators. The split
// literals keep "b" from being read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Files, MemoBytesTest,
    ::testing::Values(
        RoundTripCase{"CrLf", "a\r\nb\r\n", "a\r\nb\r\n"},
        RoundTripCase{"LoneLf", "<p>\n\n</p>\n", "<p>\r\n\r\n</p>\r\n"},
        RoundTripCase{"LoneCr", "a\rb\r", "a\r\nb\r\n"},
        RoundTripCase{"NoFinalBreak", "a\r\nb", "a\r\nb\r\n"}, RoundTripCase{"Empty", "", ""},
        RoundTripCase{"Latin1", "caf\xE9 \xA0nbsp\xFF\r\n\x80\x81\x9F\r\n",
                      "caf\xE9 \xA0nbsp\xFF\r\n\x80\x81\x9F\r\n"},
        RoundTripCase{"Utf8", "caf\xC3\xA9 \xC2\xA0 \xE2\x80\xA8 \xF0\x9F\x8E\xB5\n",
                      "caf\xC3\xA9 \xC2\xA0 \xE2\x80\xA8 \xF0\x9F\x8E\xB5\r\n"},
        RoundTripCase{"Utf8ParagraphSeparator",
                      "a\xE2\x80\xA9"
                      "b\n",
                      "a\xE2\x80\xA9"
                      "b\r\n"},
        RoundTripCase{"ByteOrderMark", "\xEF\xBB\xBF<html>\r\n", "\xEF\xBB\xBF<html>\r\n"},
        RoundTripCase{"TabsAndControls", "\ta\x01\x1B\x7F\r\n", "\ta\x01\x1B\x7F\r\n"}),
    testsupport::RowName());

TEST_F(WizardTest, AUtf8FileWithAByteOrderMarkShowsItsCharacters) {
    Show();
    LoadExisting("page.htm", "\xEF\xBB\xBF"
                             "caf\xC3\xA9\r\n");
    // The accented letter is one character on screen, and the mark is kept as U+FEFF at the start
    // of the text, so it is there when the text is turned back into bytes.
    EXPECT_EQ(form->Memo1->document()->begin().text(), QStringLiteral("\uFEFFcaf\u00E9"));
    EXPECT_EQ(MemoText(), "\xEF\xBB\xBF"
                          "caf\xC3\xA9\r\n");
}

TEST_F(WizardTest, EditedTextIsWhatTheLinesHoldTheRestStaysByteForByte) {
    Show();
    // A lone E9 byte is not valid UTF-8, so this file is handled as single-byte text. The letter
    // typed below, U+00E8, must then become the one byte E8, not two.
    LoadExisting("page.htm", "caf\xE9\nmiddle\nend\xE9\n");
    // "middle" has six letters, so column 6 is the end of the line.
    PlaceCaret(1, 6);
    form->Memo1->insertPlainText(QStringLiteral(" \u00E8dited"));
    EXPECT_EQ(MemoText(), "caf\xE9\r\nmiddle \xE8"
                          "dited\r\nend\xE9\r\n");
}

TEST_F(WizardTest, AFileWithANulByteIsRefused) {
    TForm4& f = Show();
    // The length is given because the constructor from a plain literal would stop at the first
    // NUL.
    testsupport::writeBytes(dir.file("wide.htm"), std::string("<\0h\0>\0", 6));
    // Answers the question about the existing file. The refusal is the second message, so the
    // check comes after the user agreed to add to the file.
    messageBoxSeam().queueAnswer(MsgAnswer::Yes);
    Browse(f.SpeedButton1, dir.file("wide.htm"));
    ASSERT_EQ(messageBoxSeam().requests().size(), 2u);
    ExpectMessage(dir.file("wide.htm") +
                  " holds NUL bytes (it may be stored in a 16-bit encoding) and cannot be edited "
                  "here.");
    EXPECT_EQ(TextOf(f.Edit2), "");
    EXPECT_EQ(MemoText(), "");

    // Chosen over a loaded file: that file and its edited text stay.
    LoadExisting("good.htm", "good\r\n");
    // The text ends in a break, so the end of the document is an empty last line and "more"
    // becomes a line of its own.
    f.Memo1->moveCursor(QTextCursor::End);
    f.Memo1->insertPlainText(QStringLiteral("more"));
    Browse(f.SpeedButton2, dir.file("wide.htm"));
    EXPECT_EQ(TextOf(f.Edit2), dir.file("good.htm"));
    EXPECT_EQ(MemoText(), "good\r\nmore\r\n");
    EXPECT_EQ(testsupport::readBytes(dir.file("wide.htm")), std::string("<\0h\0>\0", 6));
}

// The new name may appear only after the file was read: if opening fails, the name and text of the
// file loaded before have to stay together.
TEST_F(WizardTest, AFileThatCannotBeOpenedLeavesNoNameBehind) {
    TForm4& f = Show();
    LoadExisting("good.htm", "good\r\n");
    // A socket exists and is no folder, but cannot be opened.
    const std::string socketPath = dir.file("sock.htm");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly smaller, so the path fits and one zero byte of the cleared structure is left to end
    // it.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // LoadExisting may have left requests behind; from here on exactly one message is expected.
    messageBoxSeam().reset();
    // As the central handler would show what the handler raises.
    platform::Application::guard([&] { Browse(f.SpeedButton2, socketPath); });
    ::close(fd);
    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    EXPECT_EQ(messageBoxSeam().requests()[0].text, "Cannot open file " + socketPath + ".");
    EXPECT_EQ(messageBoxSeam().requests()[0].icon, platform::MsgIcon::Stop);
    EXPECT_EQ(TextOf(f.Edit2), dir.file("good.htm"));
    EXPECT_EQ(MemoText(), "good\r\n");
}

// --- CaretLine
// --------------------------------------------------------------------------------------

std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

struct CaretCase : testsupport::TableRow {
    std::string file;
    std::optional<std::pair<int, int>> anchor; // line, column; none: the caret is not moved
    // The end of the selection that holds the caret; the anchor is the end that stays put. Both
    // are line and column, counted from 0.
    std::pair<int, int> position;
    int expected;
};

class CaretLineTest : public WizardTest, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(CaretLineTest, IsTheLineThatHoldsTheEndOfTheSelection) {
    const CaretCase& c = GetParam();
    TForm4& f = Show();
    LoadExisting("page.htm", c.file);
    if (c.anchor) {
        QTextDocument* d = f.Memo1->document();
        QTextCursor cursor(d);
        // The first call sets anchor and caret together; the second, with KeepAnchor, moves just
        // the caret and so selects what lies between. Equal places give a plain caret without a
        // selection.
        cursor.setPosition(d->findBlockByNumber(c.anchor->first).position() + c.anchor->second);
        cursor.setPosition(d->findBlockByNumber(c.position.first).position() + c.position.second,
                           QTextCursor::KeepAnchor);
        f.Memo1->setTextCursor(cursor);
    }
    f.Button3Click();
    ExpectPage(1);
    EXPECT_EQ(f.CaretLine, c.expected);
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

TEST_F(WizardTest, AWrappedLineStaysOneLine) {
    TForm4& f = Show();
    std::string longLine;
    // Long enough to be wrapped in the memo, which the ASSERT below makes sure of.
    for (int i = 0; i < 120; ++i)
        longLine += "word" + std::to_string(i) + " ";
    LoadExisting("page.htm", "first\r\n" + longLine + "\r\nlast\r\n");
    // Lets Qt finish laying out the text, so that the wrapped rows can be counted.
    QApplication::processEvents();
    const QTextBlock wrapped = f.Memo1->document()->findBlockByNumber(1);
    ASSERT_GE(wrapped.layout()->lineCount(), 3); // shown on three rows or more
    const QTextLine third = wrapped.layout()->lineAt(2);
    QTextCursor cursor(wrapped);
    cursor.setPosition(wrapped.position() + third.textStart() + 2);
    f.Memo1->setTextCursor(cursor);
    f.Button3Click();
    EXPECT_EQ(f.CaretLine, 1);
    f.Button4Click();
    PlaceCaret(2, 1);
    f.Button3Click();
    EXPECT_EQ(f.CaretLine, 2);
    EXPECT_EQ(f.Memo1Lines().count(), 3u);
    // The lines must not contain breaks where the memo wraps.
    EXPECT_EQ(f.Memo1Lines()[1], longLine);
}

// --- Next, Back, Exit
// --------------------------------------------------------------------------------

TEST_F(WizardTest, NextNeedsTheTargetOfTheMode) {
    TForm4& f = Show();
    f.Button3Click();
    ExpectMessage("Please enter a new filename.");
    ExpectPage(0);
    f.RadioButton2->click();
    f.Button3Click();
    ExpectMessage("Please select a file!");
    ExpectPage(0);
}

TEST_F(WizardTest, BackAndNextMoveBetweenThePagesAndTakeTheCaretAnew) {
    TForm4& f = Show();
    LoadExisting("page.htm", Lines(4));
    PlaceCaret(1, 0);
    f.Button4Click(); // on page 1: nothing
    ExpectPage(0);
    f.Button3Click();
    ExpectPage(1);
    EXPECT_EQ(f.CaretLine, 1);
    messageBoxSeam().reset();
    // Next on the second page must not run its checks again either, so no message may appear.
    f.Button3Click(); // on page 2: nothing
    ExpectPage(1);
    EXPECT_TRUE(messageBoxSeam().requests().empty());
    f.Button4Click();
    ExpectPage(0);
    ExpectModeState(false);
    EXPECT_EQ(MemoText(), Lines(4));
    PlaceCaret(3, 2);
    f.Button3Click();
    EXPECT_EQ(f.CaretLine, 3);

    // Next in new-file mode leaves it.
    f.Button4Click();
    // Both browse calls name the same file, so it makes no difference which queued answer the
    // second click takes.
    Browse(f.SpeedButton1, dir.file("other")); // new-file button: not in its mode, nothing
    f.RadioButton1->click();
    Browse(f.SpeedButton1, dir.file("other"));
    f.Button3Click();
    ExpectPage(1);
    // Next in new-file mode leaves the caret line from the existing file alone.
    EXPECT_EQ(f.CaretLine, 3);
}

// --- Close handling and the link
// --------------------------------------------------------------------

TEST_F(WizardTest, EveryCloseWritesHtmlDir) {
    TForm4& f = Show();
    f.Button1Click();
    // Nothing was chosen yet, and the key is still written, with an empty value.
    EXPECT_EQ(testsupport::readBytes(ConfigPath()), "[Dialogs]\r\nHTML=\r\n");
    f.show();
    Browse(f.SpeedButton1, dir.file("index"));
    // close() is a different way out than the "&Exit" handler used above, and it has to write the
    // settings too.
    EXPECT_TRUE(f.close());
    EXPECT_EQ(testsupport::readBytes(ConfigPath()), "[Dialogs]\r\nHTML=" + dir.path() + "/\r\n");
}

TEST_F(WizardTest, TheSettingsFileIsTheMainWindowsOne) {
    testsupport::writeBytes(ConfigPath(), "[Dialogs]\r\nHTML=/srv/web/\r\n");
    // Without a path given, the form works out the settings file from the program's own path. The
    // pretended path must be set before the form is created.
    platform::testing::setRunningProgramPath(dir.file("Morvane"));
    TForm4 wizard(playlist);
    // Put back before the checks, so that the pretended path does not reach later tests.
    platform::testing::setRunningProgramPath({});
    EXPECT_EQ(wizard.ConfigPath(), editor::configFileFor(dir.file("Morvane")));
    EXPECT_EQ(wizard.HtmlDir, "/srv/web/");
}

TEST_F(WizardTest, AnUnwritableSettingsFileKeepsTheWizardShown) {
    // A folder under this name makes writing the settings fail, whatever rights the test runs
    // with.
    std::filesystem::create_directory(ConfigPath()); // a folder in place of the file
    TForm4& f = Show();
    messageBoxSeam().reset();
    f.Button1Click();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    EXPECT_EQ(messageBoxSeam().requests()[0].text, "Unable to write to " + ConfigPath() + ".");
    EXPECT_EQ(messageBoxSeam().requests()[0].icon, platform::MsgIcon::Stop);
    EXPECT_EQ(messageBoxSeam().requests()[0].caption, "Morvane");
    // A second attempt fails in the same way: the wizard stays open and reports the error again.
    f.Button1Click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(messageBoxSeam().requests().size(), 2u);
}

// Ending the program through the main window must not wait for the wizard, and must not write the
// wizard's settings, although HtmlDir has changed since they were read.
TEST_F(WizardTest, ClosingTheMainWindowEndsTheProgramWithoutTheCloseHandling) {
    testsupport::writeBytes(ConfigPath(), "[Dialogs]\r\nHTML=/old/\r\n");
    QWidget mainWindow;
    mainWindow.show();
    TForm4& f = Show();
    Browse(f.SpeedButton1, dir.file("index"));
    bool stuck = false;
    // Runs as soon as the event loop below has started, so the main window is closed from inside
    // it.
    QTimer::singleShot(0, &mainWindow, [&] { mainWindow.close(); });
    // If the open wizard kept the program alive, exec() would not return; after 5000 ms this ends
    // the loop and marks the test as failed.
    QTimer::singleShot(5000, &f, [&] {
        stuck = true;
        QApplication::quit();
    });
    QApplication::exec();
    EXPECT_FALSE(stuck);
    EXPECT_EQ(testsupport::readBytes(ConfigPath()), "[Dialogs]\r\nHTML=/old/\r\n");
}

// Collects the links the program tries to open. QDesktopServices calls the handler by its slot
// name, so it has to be a QObject with Q_OBJECT, and the moc output is included at the end of this
// source.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public Q_SLOTS:
    void handle(const QUrl& url) { urls.push_back(url); }
};

TEST_F(WizardTest, TheLinkMailsTheMaker) {
    TForm4& f = Show();
    UrlRecorder recorder;
    // Takes over mailto links, so that the test starts no mail program.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "handle");
    EXPECT_EQ(f.Label26->text(), QStringLiteral("Something is missing here?"));
    EXPECT_EQ(f.Label26->cursor().shape(), Qt::PointingHandCursor);
    // The link reacts to the release of the left button, so no press is sent first.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.Label26, &release);
    // Removed before the checks, because a failing ASSERT leaves the test and the recorder is a
    // local object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(recorder.urls.size(), 1u);
    EXPECT_EQ(recorder.urls[0].toString(),
              QString::fromLatin1("mailto:") + QString::fromLatin1(editor::kMakerEmail));
}

// --- Page 2
// --------------------------------------------------------------------------------------------

TEST_F(WizardTest, PageTwoFirstValues) {
    TForm4& f = Show();
    EXPECT_TRUE(f.TableMode());
    EXPECT_TRUE(f.Panel3->isEnabled());
    EXPECT_EQ(TextOf(f.Label6), "Bordercolor Ligth:");
    EXPECT_EQ(TextOf(f.Label26), "Something is missing here?");
    EXPECT_EQ(f.Panel3->geometry(), QRect(104, 8, 361, 121));
    EXPECT_EQ(f.Panel4->geometry(), QRect(208, 136, 257, 153));
    EXPECT_EQ(f.SpeedButton6->geometry(), QRect(192, 32, 41, 35));
    const THtmlTableSettings t = f.TableSettings();
    EXPECT_EQ(t.TableName, "");
    EXPECT_EQ(t.Border, "0");
    EXPECT_EQ(t.CellPadding, "0");
    EXPECT_EQ(t.CellSpacing, "0");
    EXPECT_EQ(t.BorderColorDark, "#808080");
    EXPECT_EQ(t.BorderColorLight, "#C0C0C0");
    EXPECT_EQ(t.BackgroundColor, "#FFFFFF");
    const THtmlFontSettings s = f.FontSettings();
    EXPECT_EQ(s.FontFace, "Verdana");
    EXPECT_EQ(s.HtmlFontSize, "2");
    EXPECT_EQ(s.FontColor, "#000000");
    EXPECT_EQ(s.BoldOpenTag + s.BoldCloseTag + s.ItalicOpenTag + s.ItalicCloseTag +
                  s.UnderlineOpenTag + s.UnderlineCloseTag + s.StrikeOpenTag + s.StrikeCloseTag,
              "");
    // These four labels show bold, italic, underline and strike, in this order.
    for (QLabel* l : {f.Label19, f.Label21, f.Label23, f.Label25})
        EXPECT_EQ(TextOf(l), "False");
}

// SpeedButton3 with Label5 is the dark border colour, SpeedButton4 with Label7 the light one,
// SpeedButton5 with Label9 the background. They share the dialog's starting colour, which moves on
// with each accepted pick.
TEST_F(WizardTest, TheColourDialogOpensOnTheColourItHolds) {
    TForm4& f = Show();
    using platform::colorDialogSeam;
    colorDialogSeam().queueAnswer(std::nullopt);
    f.SpeedButton4->click(); // cancelled
    EXPECT_EQ(TextOf(f.Label7), "#C0C0C0");
    colorDialogSeam().queueAnswer(platform::rgb(255, 0, 0));
    f.SpeedButton3->click();
    EXPECT_EQ(TextOf(f.Label5), "#FF0000");
    colorDialogSeam().queueAnswer(platform::rgb(0, 0, 255));
    f.SpeedButton5->click();
    EXPECT_EQ(TextOf(f.Label9), "#0000FF");
    colorDialogSeam().queueAnswer(std::nullopt);
    f.SpeedButton4->click();
    EXPECT_EQ(TextOf(f.Label7), "#C0C0C0");
    colorDialogSeam().queueAnswer(platform::rgb(10, 0, 0));
    f.SpeedButton4->click();
    EXPECT_EQ(TextOf(f.Label7), "#0A0000");
    // The fourth entry shows the sharing: SpeedButton4 opens on blue, picked for the background,
    // while its own label still says "#C0C0C0".
    const std::vector<platform::Color> starts = {platform::kBlack, platform::kBlack,
                                                 platform::rgb(255, 0, 0), platform::rgb(0, 0, 255),
                                                 platform::rgb(0, 0, 255)};
    EXPECT_EQ(colorDialogSeam().requests(), starts);
    EXPECT_EQ(f.TableSettings().BorderColorDark, "#FF0000");
}

// An accepted answer with no style and no picked colour; tests set the further fields they need on
// the result.
platform::FontDialogAnswer Font(std::string face, int size = 8, int weight = 400) {
    platform::FontDialogAnswer a;
    a.face = std::move(face);
    a.size = size;
    a.weight = weight;
    return a;
}

TEST_F(WizardTest, TheFontDialogOpensOnFontFaceAndALongFaceIsShortenedOnlyInTheLabel) {
    TForm4& f = Show();
    using platform::fontDialogSeam;
    fontDialogSeam().queueAnswer(Font("ABCDEFGHIJKLMNO"));
    f.SpeedButton6->click();
    EXPECT_EQ(TextOf(f.Label15), "ABCDEFGHIJKLMNO");
    // One letter more than the label shows in full: the first 12 are kept and "..." is added,
    // while FontSettings still returns all 16.
    fontDialogSeam().queueAnswer(Font("ABCDEFGHIJKLMNOP"));
    f.SpeedButton6->click();
    EXPECT_EQ(TextOf(f.Label15), "ABCDEFGHIJKL...");
    EXPECT_EQ(f.FontSettings().FontFace, "ABCDEFGHIJKLMNOP");
    // Cancelling keeps the face. It also gives the third request, which shows what the dialog is
    // opened with after a long name.
    fontDialogSeam().queueAnswer(std::nullopt);
    f.SpeedButton6->click();
    EXPECT_EQ(f.FontSettings().FontFace, "ABCDEFGHIJKLMNOP");
    ASSERT_EQ(fontDialogSeam().requests().size(), 3u);
    const platform::FontChoice& first = fontDialogSeam().requests()[0];
    EXPECT_EQ(first.name, "Verdana");
    EXPECT_EQ(first.size, 8);
    EXPECT_EQ(first.weight, 400);
    EXPECT_EQ(first.color, platform::kWindowTextColor);
    EXPECT_EQ(fontDialogSeam().requests()[2].name, "ABCDEFGHIJKLMNOP");
}

TEST_F(WizardTest, SizesOutsideTheTableLeaveTheHtmlSize) {
    TForm4& f = Show();
    using platform::fontDialogSeam;
    // The steps build on each other, as the form is not reset between them: 9 points after 28 must
    // leave 6, and 72 after 8 must leave 2. Reordering them changes the expected values.
    const std::pair<int, const char*> steps[] = {{14, "4"}, {12, "4"}, {28, "6"}, {9, "6"},
                                                 {8, "2"},  {72, "2"}, {11, "3"}, {18, "5"}};
    for (const auto& [points, size] : steps) {
        fontDialogSeam().queueAnswer(Font("Arial", points));
        f.SpeedButton6->click();
        EXPECT_EQ(f.FontSettings().HtmlFontSize, size) << points;
        EXPECT_EQ(TextOf(f.Label16), size);
    }
    fontDialogSeam().queueAnswer(std::nullopt);
    f.SpeedButton6->click();
    // The form remembers the point size apart from the HTML size; the dialog is opened with the
    // points.
    EXPECT_EQ(fontDialogSeam().requests().back().size, 18);
    EXPECT_EQ(fontDialogSeam().requests()[2].size, 12); // opens at the size left out of the table
}

TEST_F(WizardTest, FontColourComesFromTheLastUseThatPickedOne) {
    TForm4& f = Show();
    using platform::fontDialogSeam;
    fontDialogSeam().queueAnswer(Font("Arial"));
    f.SpeedButton6->click();
    EXPECT_EQ(TextOf(f.Label17), "#000000"); // the window-text colour
    auto blue = Font("Arial");
    // An explicit pick. Until one is made, the colour stays that of window text.
    blue.pickedColor = platform::rgb(0, 0, 255);
    fontDialogSeam().queueAnswer(blue);
    f.SpeedButton6->click();
    EXPECT_EQ(f.FontSettings().FontColor, "#0000FF");
    fontDialogSeam().queueAnswer(Font("Arial"));
    f.SpeedButton6->click();
    EXPECT_EQ(f.FontSettings().FontColor, "#0000FF");
}

// One style, on or off.
struct StyleFlag : testsupport::TableRow {
    bool on;
};

// GetParam() returns the four flags as a tuple, which the test unpacks by position.
class StyleTest
    : public WizardTest,
      public ::testing::WithParamInterface<std::tuple<StyleFlag, StyleFlag, StyleFlag, StyleFlag>> {
};

TEST_P(StyleTest, EachStyleIsSetOnItsOwn) {
    const auto& [b, i, u, st] = GetParam();
    const bool bold = b.on, italic = i.on, underline = u.on, strike = st.on;
    TForm4& f = Show();
    using platform::fontDialogSeam;
    // Start from the opposite of every style, so that each one has to change.
    auto opposite = Font("Arial", 8, bold ? 400 : 700);
    // With this first round a style that is expected to be off was on before, so a tag or label
    // that is not cleared is noticed.
    opposite.italic = !italic;
    opposite.underline = !underline;
    opposite.strikeOut = !strike;
    fontDialogSeam().queueAnswer(opposite);
    f.SpeedButton6->click();
    // Names Arial and size 8 again, so that the two rounds differ in the styles alone.
    auto chosen = Font("Arial", 8, bold ? 700 : 400);
    chosen.italic = italic;
    chosen.underline = underline;
    chosen.strikeOut = strike;
    fontDialogSeam().queueAnswer(chosen);
    f.SpeedButton6->click();

    const THtmlFontSettings s = f.FontSettings();
    auto label = [](bool on) { return std::string(on ? "True" : "False"); };
    EXPECT_EQ(TextOf(f.Label19), label(bold));
    EXPECT_EQ(TextOf(f.Label21), label(italic));
    EXPECT_EQ(TextOf(f.Label23), label(underline));
    EXPECT_EQ(TextOf(f.Label25), label(strike));
    EXPECT_EQ(s.BoldOpenTag + s.BoldCloseTag, bold ? "<b></b>" : "");
    EXPECT_EQ(s.ItalicOpenTag + s.ItalicCloseTag, italic ? "<i></i>" : "");
    EXPECT_EQ(s.UnderlineOpenTag + s.UnderlineCloseTag, underline ? "<u></u>" : "");
    EXPECT_EQ(s.StrikeOpenTag + s.StrikeCloseTag, strike ? "<s></s>" : "");
}

// The product of four on/off pairs, 16 cases, so that each style is tried with the others both on
// and off.
INSTANTIATE_TEST_SUITE_P(
    AllSixteen, StyleTest,
    ::testing::Combine(::testing::Values(StyleFlag{"NoBold", false}, StyleFlag{"Bold", true}),
                       ::testing::Values(StyleFlag{"NoItalic", false}, StyleFlag{"Italic", true}),
                       ::testing::Values(StyleFlag{"NoUnderline", false},
                                         StyleFlag{"Underline", true}),
                       ::testing::Values(StyleFlag{"NoStrike", false}, StyleFlag{"Strike", true})),
    testsupport::RowName());

TEST_F(WizardTest, AWeightAboveRegularCountsAsBold) {
    TForm4& f = Show();
    // The weights run in one form, so a value that does not update the label shows as the answer
    // of the step before: 300 comes after a "True" and has to give "False".
    const std::pair<int, const char*> weights[] = {{400, "False"}, {500, "True"},  {600, "True"},
                                                   {700, "True"},  {300, "False"}, {900, "True"}};
    for (const auto& [weight, label] : weights) {
        platform::fontDialogSeam().queueAnswer(Font("Arial", 8, weight));
        f.SpeedButton6->click();
        EXPECT_EQ(TextOf(f.Label19), label) << weight;
    }
}

TEST_F(WizardTest, TextModeDisablesTheTableGroupAndKeepsItsValues) {
    TForm4& f = Show();
    f.Edit3->setText(QStringLiteral("list"));
    platform::colorDialogSeam().queueAnswer(platform::rgb(1, 2, 3));
    f.SpeedButton5->click();
    // A copy of the settings from table mode, to compare with after text mode was switched on and
    // off.
    const THtmlTableSettings before = f.TableSettings();
    f.RadioButton4->click();
    EXPECT_FALSE(f.TableMode());
    EXPECT_FALSE(f.Panel3->isEnabled());
    // Edit3 and SpeedButton5 lie in Panel3 and go dead with it; Panel4 with the font settings
    // stays usable.
    EXPECT_FALSE(f.Edit3->isEnabled());
    EXPECT_FALSE(f.SpeedButton5->isEnabled());
    EXPECT_TRUE(f.Panel4->isEnabled());
    EXPECT_TRUE(f.SpeedButton6->isEnabled());
    EXPECT_EQ(TextOf(f.Edit3), "list");
    f.RadioButton3->click();
    EXPECT_TRUE(f.Panel3->isEnabled());
    const THtmlTableSettings after = f.TableSettings();
    EXPECT_EQ(after.TableName, before.TableName);
    EXPECT_EQ(after.BackgroundColor, "#010203");
    EXPECT_EQ(after.BackgroundColor, before.BackgroundColor);
}

TEST_F(WizardTest, TypedBorderIsTheValueWithItsLineBreaks) {
    TForm4& f = Show();
    // Removes the initial "0", so that the value consists of the typed keys alone.
    f.Memo2->clear();
    for (const auto& [key, text] : {std::pair{Qt::Key_X, "x"}, std::pair{Qt::Key_1, "1"},
                                    std::pair{Qt::Key_Return, "\r"}, std::pair{Qt::Key_2, "2"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(f.Memo2, &press);
    }
    f.Memo3->setPlainText(QStringLiteral("5\n"));
    // The Return key arrives as "\r" and comes out as CR LF between the two lines, with nothing
    // added after the "2".
    EXPECT_EQ(f.TableSettings().Border, "x1\r\n2");
    EXPECT_EQ(f.TableSettings().CellPadding, "5\r\n");
}

// Enter in a memo makes a line break, with Shift held too: the value gets CR LF, never a line
// separator inside the line.
struct LineBreakCase : testsupport::TableRow {
    int memo; // 1: the existing file's text, 2 to 4: Border, Cell Padding, Cell Spacing
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class LineBreakKeyTest : public WizardTest, public ::testing::WithParamInterface<LineBreakCase> {};

TEST_P(LineBreakKeyTest, GivesCrLf) {
    const LineBreakCase& c = GetParam();
    TForm4& f = Show();
    // Memo1 is of another class than the three memos of page two, so the pointer is held as
    // QWidget, which is enough for sending events.
    QWidget* memo = c.memo == 1   ? static_cast<QWidget*>(f.Memo1)
                    : c.memo == 2 ? f.Memo2
                    : c.memo == 3 ? f.Memo3
                                  : f.Memo4;
    if (c.memo == 1) {
        // An empty file is loaded rather than the memo cleared, because Memo1 is disabled until
        // existing-file mode is on.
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
    const THtmlTableSettings t = f.TableSettings();
    const std::string value = c.memo == 1   ? MemoText()
                              : c.memo == 2 ? t.Border
                              : c.memo == 3 ? t.CellPadding
                                            : t.CellSpacing;
    // Memo1 is read through its line list, which ends the last line as well; the other values are
    // the bare text.
    EXPECT_EQ(value, c.memo == 1 ? "a\r\nb\r\n" : "a\r\nb");
    if (c.memo == 1) {
        EXPECT_EQ(f.Memo1Lines().count(), 2u);
    }
}

// Shift is what matters here: in Qt's text editors Shift with Enter normally puts a line separator
// into the line instead of starting a new one.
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

TEST_F(WizardTest, TheTableNameHasNoLengthLimitOfItsOwn) {
    TForm4& f = Show();
    const QString name(70000, QLatin1Char('t'));
    f.Edit3->setText(name);
    // Moves the cursor to the end without a selection; with one, insert() would replace the text
    // instead of adding to it.
    f.Edit3->end(false);
    f.Edit3->insert(QStringLiteral("!"));
    const std::string tableName = f.TableSettings().TableName;
    EXPECT_EQ(tableName.size(), 70001u);
    // A plain comparison keeps 70001 characters out of the failure message; the size check above
    // tells how far off the length is.
    EXPECT_TRUE(tableName == std::string(70000, 't') + "!");
}

} // namespace
} // namespace html_wizard

#include "TForm4Test.moc"
