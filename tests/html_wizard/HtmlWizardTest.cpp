// The wizard's frame: the window, its buttons and pages, each showing, the close and the link.
#include "WizardFixture.h"
#include "platform/Application.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <vector>

namespace html_wizard::wizard_test {
namespace {

class HtmlWizardTest : public WizardFixture {};

// ---- the window ----

TEST_F(HtmlWizardTest, WindowFrameAndFirstState) {
    HtmlWizard& f = Show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("HTML Wizard"));
    EXPECT_EQ(f.size(), QSize(471, 334));
    // Equal minimum and maximum sizes keep the user from resizing the window, which the fixed
    // positions checked below rely on.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    const Qt::WindowFlags flags = f.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // The title bar has no system menu and no close button, so "&Exit" is the visible way out.
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(f.font().family(), QStringLiteral("Verdana"));
    // The size is set in pixels, not points, so the text does not grow with the screen's
    // resolution and keeps fitting the fixed geometry.
    EXPECT_EQ(f.font().pixelSize(), 9);
    EXPECT_TRUE(f.nextButton()->isDefault());
    EXPECT_EQ(f.nextButton()->text(), QStringLiteral("&Next"));
    EXPECT_EQ(Target().existingTextEdit()->geometry(), QRect(8, 112, 457, 177));
    EXPECT_EQ(Target().existingFileNameEdit()->geometry(), QRect(128, 56, 289, 20));
    EXPECT_EQ(f.saveButton()->geometry(), QRect(392, 304, 75, 25));
    EXPECT_TRUE(Target().newFileNameEdit()->isReadOnly());
    EXPECT_TRUE(Target().existingFileNameEdit()->isReadOnly());
    ExpectPage(0);
    // true stands for new-file mode, false for existing-file mode, as the tests that load a file
    // show.
    ExpectModeState(true);
    // Without a focus policy the button is skipped by Tab and a click on it leaves the focus where
    // it was.
    EXPECT_EQ(Target().browseNewButton()->focusPolicy(), Qt::NoFocus);
}

TEST_F(HtmlWizardTest, KeyboardOrder) {
    HtmlWizard& f = Show();
    const std::vector<QWidget*> expected = {Target().newFileRadio(),
                                            Target().newFileNameEdit(),
                                            Target().existingFileRadio(),
                                            Target().existingFileNameEdit(),
                                            Target().existingTextEdit(),
                                            f.exitButton(),
                                            f.saveButton(),
                                            f.nextButton(),
                                            f.backButton(),
                                            Layout().tableRadio(),
                                            Layout().tableNameEdit(),
                                            Layout().borderMemo(),
                                            Layout().cellPaddingMemo(),
                                            Layout().cellSpacingMemo(),
                                            Layout().textRadio()};
    std::vector<QWidget*> order;
    QWidget* w = Target().newFileRadio();
    // The focus chain is a ring through all widgets of the window, also those that take no focus.
    // The walk notes only the expected ones and ends when it is back at the start, so a new widget
    // missing from the list does not fail this test.
    do {
        if (std::find(expected.begin(), expected.end(), w) != expected.end())
            order.push_back(w);
        w = w->nextInFocusChain();
    } while (w != Target().newFileRadio());
    EXPECT_EQ(order, expected);
}

TEST_F(HtmlWizardTest, EnterPressesNextExceptOnAnotherButtonOrInAMemo) {
    HtmlWizard& f = Show();
    Browse(Target().browseNewButton(), dir.file("list"));
    // One event on the stack serves all three sends, because sendEvent delivers at once and does
    // not take ownership.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    LoadExisting("page.htm", "a\r\n");
    // The memo uses up the key as text input, so it never reaches the default button and the page
    // stays.
    QApplication::sendEvent(Target().existingTextEdit(), &enter);
    ExpectPage(0);
    EXPECT_EQ(MemoText(), "\r\na\r\n"); // a line break where the caret stood
    // A line edit passes Enter on to its window, which then presses the default button "&Next".
    QApplication::sendEvent(Target().existingFileNameEdit(), &enter);
    ExpectPage(1);
    QApplication::sendEvent(f.exitButton(), &enter); // "&Exit"
    EXPECT_FALSE(f.isVisible());
}

// The page that goes takes the keyboard focus with it to the window, not to "&Exit" or
// "&Next", so a second Enter after a page change presses no button.
TEST_F(HtmlWizardTest, EnterAfterAPageChangePressesNothing) {
    HtmlWizard& f = Show();
    f.activateWindow();
    // Without an active window QApplication::focusWidget() is null and the key clicks below would
    // have no receiver, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Browse(Target().browseNewButton(), dir.file("list"));
    Target().newFileNameEdit()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ExpectPage(1);
    // The focus widget is asked for again because the page change has moved the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    ExpectPage(1);
    // No file on disk means that the second Enter did not press the save button either.
    EXPECT_FALSE(testsupport::exists(dir.file("list.htm")));

    QTest::mouseClick(f.backButton(), Qt::LeftButton); // "&Back", which then disables itself
    ExpectPage(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ExpectPage(1); // the default button "&Next"
    EXPECT_TRUE(f.isVisible());
}

TEST_F(HtmlWizardTest, CentredWhenFirstShownThenKeepsItsPlace) {
    HtmlWizard& f = Show();
    const QRect screen = f.screen()->geometry();
    const QSize outer = f.frameGeometry().size();
    // Halves are rounded down: a frame 471 wide on a screen 1920 wide starts at x = 724. The
    // frame's size is used, not the client size, because pos() also includes the frame.
    EXPECT_EQ(f.pos(),
              QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
    f.hide();
    // Moved while hidden, so centring again on the next show would overwrite (10, 20).
    f.move(10, 20);
    f.show();
    EXPECT_EQ(f.pos(), QPoint(10, 20));
}

TEST_F(HtmlWizardTest, EscapeDoesNotLeave) {
    HtmlWizard& f = Show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to a line edit first and can travel up to the window, where a plain QDialog
    // would close on it.
    QApplication::sendEvent(Target().newFileNameEdit(), &escape);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(HtmlWizardTest, EachShowingResetsPageOneOnly) {
    HtmlWizard& f = Show();
    Browse(Target().browseNewButton(), dir.file("new"));
    f.nextButton()->click();
    Layout().tableNameEdit()->setText(QStringLiteral("songs"));
    Layout().textRadio()->click();
    f.exitButton()->click();
    EXPECT_FALSE(f.isVisible());

    f.show(); // ended in new-file mode: the target is still there
    ExpectPage(0);
    ExpectModeState(true);
    EXPECT_EQ(TextOf(Target().newFileNameEdit()), dir.file("new.htm"));
    EXPECT_TRUE(Layout().textRadio()->isChecked());
    EXPECT_EQ(TextOf(Layout().tableNameEdit()), "songs");
    f.nextButton()->click();
    ExpectPage(1);
    f.backButton()->click();

    LoadExisting("page.htm", "1\r\n2\r\n3\r\n");
    // Lines count from 0, so this is the line with "3". "&Next" records it, and it is checked
    // again after the reset.
    PlaceCaret(2, 0);
    f.nextButton()->click();
    f.exitButton()->click();
    f.show(); // ended in existing-file mode: both names are gone
    ExpectPage(0);
    ExpectModeState(true);
    EXPECT_EQ(TextOf(Target().newFileNameEdit()), "");
    // The reset clears the name fields but not the recorded caret line or the folder.
    EXPECT_EQ(Target().caretLine(), 2);
    EXPECT_EQ(Target().htmlDir(), dir.path() + "/");
    // Drops the requests of earlier browsing, so the single request counted below belongs to this
    // click.
    fileDialogSeam().reset();
    Target().browseNewButton()->click();
    ASSERT_EQ(fileDialogSeam().requests().size(), 1u);
    // The file dialog still proposes the page chosen last, although its name has gone from the
    // field.
    EXPECT_EQ(fileDialogSeam().requests()[0].fileName, dir.file("page.htm"));
}

TEST_F(HtmlWizardTest, ShowingAShownWizardChangesNothing) {
    HtmlWizard& f = Show();
    LoadExisting("page.htm", "a\r\n");
    // The window is already visible, so this is not a new showing and the reset of page one must
    // not run: mode, name and text all stay.
    f.show();
    ExpectModeState(false);
    EXPECT_EQ(TextOf(Target().existingFileNameEdit()), dir.file("page.htm"));
    EXPECT_EQ(MemoText(), "a\r\n");
}

// ---- Next, Back, Exit ----

TEST_F(HtmlWizardTest, NextNeedsTheTargetOfTheMode) {
    HtmlWizard& f = Show();
    f.nextButton()->click();
    ExpectMessage("Please enter a new filename.");
    ExpectPage(0);
    // The same click on "&Next" must now ask for a file instead of a name, because the mode has
    // changed while both names are still empty.
    Target().existingFileRadio()->click();
    f.nextButton()->click();
    ExpectMessage("Please select a file!");
    ExpectPage(0);
}

TEST_F(HtmlWizardTest, BackAndNextMoveBetweenThePagesAndTakeTheCaretAnew) {
    HtmlWizard& f = Show();
    LoadExisting("page.htm", Lines(4));
    PlaceCaret(1, 0);
    f.backButton()->click(); // on page 1: nothing
    ExpectPage(0);
    f.nextButton()->click();
    ExpectPage(1);
    EXPECT_EQ(Target().caretLine(), 1);
    // Clears the record so that the empty list below proves the second "&Next" opened no message.
    messageBoxSeam().reset();
    f.nextButton()->click(); // on page 2: nothing
    ExpectPage(1);
    EXPECT_TRUE(messageBoxSeam().requests().empty());
    f.backButton()->click();
    ExpectPage(0);
    ExpectModeState(false);
    EXPECT_EQ(MemoText(), Lines(4));
    // The caret line is read on "&Next", not when the caret moves: it was 1 after the first pass
    // and becomes 3 only through the click below.
    PlaceCaret(3, 2);
    f.nextButton()->click();
    EXPECT_EQ(Target().caretLine(), 3);

    // Next in new-file mode leaves it.
    f.backButton()->click();
    Browse(Target().browseNewButton(),
           dir.file("other")); // new-file button: not in its mode, nothing
    // The browse button for a new file works only after its mode is chosen, so the same browsing
    // now sets a target.
    Target().newFileRadio()->click();
    Browse(Target().browseNewButton(), dir.file("other"));
    f.nextButton()->click();
    ExpectPage(1);
    // Still the 3 from the pass in existing-file mode, as new-file mode has no caret to record.
    EXPECT_EQ(Target().caretLine(), 3);
}

// ---- the close handling and the link ----

TEST_F(HtmlWizardTest, EveryCloseWritesHtmlDir) {
    HtmlWizard& f = Show();
    f.exitButton()->click();
    // With no folder chosen the key is still written, with an empty value.
    EXPECT_EQ(testsupport::readBytes(ConfigPath()), "[Dialogs]\r\nHTML=\r\n");
    f.show();
    Browse(Target().browseNewButton(), dir.file("index"));
    // close() runs the same handling as "&Exit". The exact bytes below show that the old HTML line
    // was replaced and not followed by a second one.
    EXPECT_TRUE(f.close());
    EXPECT_EQ(testsupport::readBytes(ConfigPath()), "[Dialogs]\r\nHTML=" + dir.path() + "/\r\n");
}

TEST_F(HtmlWizardTest, TheFolderComesFromTheSettingsFileItIsGiven) {
    // The file has to be there before the wizard is created, because the folder is checked
    // straight after creation, without any showing.
    testsupport::writeBytes(ConfigPath(), "[Dialogs]\r\nHTML=/srv/web/\r\n");
    HtmlWizard& f = Create();
    EXPECT_EQ(f.setup().settingsFile, ConfigPath());
    EXPECT_EQ(Target().htmlDir(), "/srv/web/");
}

TEST_F(HtmlWizardTest, AnUnwritableSettingsFileKeepsTheWizardShown) {
    std::filesystem::create_directory(ConfigPath()); // a folder in place of the file
    HtmlWizard& f = Show();
    messageBoxSeam().reset();
    f.exitButton()->click();
    // A failed write refuses the close, so the wizard stays and the user gets told why.
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    EXPECT_EQ(messageBoxSeam().requests()[0].text, "Unable to write to " + ConfigPath() + ".");
    EXPECT_EQ(messageBoxSeam().requests()[0].icon, platform::MsgIcon::Stop);
    EXPECT_EQ(messageBoxSeam().requests()[0].caption, "Morvane");
    // A second try fails the same way and adds a second message: one failure neither silences the
    // next nor lets the window go.
    f.exitButton()->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(messageBoxSeam().requests().size(), 2u);
}

TEST_F(HtmlWizardTest, ClosingTheMainWindowEndsTheProgramWithoutTheCloseHandling) {
    // A former value to compare with at the end: it would be replaced if the wizard's close
    // handling ran, since browsing below changes the folder.
    testsupport::writeBytes(ConfigPath(), "[Dialogs]\r\nHTML=/old/\r\n");
    QWidget mainWindow;
    mainWindow.show();
    HtmlWizard& f = Show();
    Browse(Target().browseNewButton(), dir.file("index"));
    bool stuck = false;
    // A timer of 0 fires once the event loop runs, so the main window closes inside exec() and not
    // before it.
    QTimer::singleShot(0, &mainWindow, [&] { mainWindow.close(); });
    // Ends the loop after five seconds if the shown wizard keeps the program alive, so a failure
    // is reported through stuck instead of hanging the test run.
    QTimer::singleShot(5000, &f, [&] {
        stuck = true;
        QApplication::quit();
    });
    QApplication::exec();
    EXPECT_FALSE(stuck);
    EXPECT_EQ(testsupport::readBytes(ConfigPath()), "[Dialogs]\r\nHTML=/old/\r\n");
}

// Stands in for the mail program. QDesktopServices calls its handler by slot name through the
// meta-object, so the class needs Q_OBJECT and the generated moc code included at the end.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public Q_SLOTS:
    // The name must match the "handle" given to setUrlHandler as text, which the compiler does not
    // check.
    void handle(const QUrl& url) { urls.push_back(url); }
};

TEST_F(HtmlWizardTest, TheLinkMailsTheMaker) {
    Show();
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "handle");
    EXPECT_EQ(Layout().linkLabel()->text(), QStringLiteral("Something is missing here?"));
    EXPECT_EQ(Layout().linkLabel()->cursor().shape(), Qt::PointingHandCursor);
    // Only the release is sent, without a press before it, so the link has to react to the release
    // alone.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Layout().linkLabel(), &release);
    // Unset before the assertion, which may leave the test early, and before recorder is
    // destroyed, so no handler is left pointing at a dead object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(recorder.urls.size(), 1u);
    EXPECT_EQ(recorder.urls[0].toString(),
              QString::fromLatin1("mailto:") + QString::fromLatin1(kMakerEmail));
}

} // namespace
} // namespace html_wizard::wizard_test

#include "HtmlWizardTest.moc"
