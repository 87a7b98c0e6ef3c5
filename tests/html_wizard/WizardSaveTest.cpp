// "&Save" of the wizard, driven through its buttons as a user presses them.
#include "ExpectedHtml.h"
#include "TableRow.h"
#include "WizardFixture.h"
#include "platform/FontDialog.h"
#include "platform/SafeFileWriter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace html_wizard::wizard_test {
namespace {

using testsupport::readBytes;
using testsupport::writeBytes;

using expected_html::FontLine;
using expected_html::Row;
using expected_html::TableLine;

class SaveTest : public WizardFixture {
protected:
    void SetUp() override {
        // The list is filled before the window opens. The ampersand in the second name has to come
        // out as an entity in the page.
        playlist = platform::StringList::fromVector({"/music/a.mp3", "/music/b & c.xm"});
        Show();
    }

    // Takes the wizard to the layout page, where Save is enabled. An ASSERT in a helper leaves
    // only that helper, so the test itself goes on after a failure here.
    void NewFile(const std::string& path) {
        Browse(Target().browseNewButton(), path);
        wizard->nextButton()->click();
        ASSERT_EQ(wizard->currentPage(), 1);
    }
    void ExistingFile(const std::string& path, const std::string& bytes, int caretLine) {
        writeBytes(path, bytes);
        // The mode has to change before the browse, whose button works only in existing-file mode.
        Target().existingFileRadio()->click();
        Browse(Target().browseExistingButton(), path);
        FileTextEdit* memo = Target().existingTextEdit();
        // Loading comes before this, since the block must exist to be found. The line counts from
        // 0, and the caret goes to its start.
        memo->setTextCursor(QTextCursor(memo->document()->findBlockByNumber(caretLine)));
        wizard->nextButton()->click();
        ASSERT_EQ(wizard->currentPage(), 1);
    }
    // A mouse click, so that a failure reaches the central error handler as it would.
    void Save() { QTest::mouseClick(wizard->saveButton(), Qt::LeftButton); }

    // A save that worked hides the window, empties the HTML buffer and shows no box. The folder is
    // compared with the test's own, so this fits targets that lie directly in it.
    void ExpectClosedAfterSave() {
        EXPECT_FALSE(wizard->isVisible());
        EXPECT_TRUE(wizard->htmlBuffer().isEmpty());
        EXPECT_TRUE(messageBoxSeam().requests().empty());
        // The whole settings file is compared: only the folder of the target is stored, with a
        // slash at its end.
        EXPECT_EQ(readBytes(dir.file("config.ini")), "[Dialogs]\r\nHTML=" + dir.path() + "/\r\n");
    }
    void ExpectStillOnPageTwo(const std::string& message) {
        ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
        EXPECT_EQ(messageBoxSeam().requests()[0].text, message);
        EXPECT_EQ(messageBoxSeam().requests()[0].icon, platform::MsgIcon::Stop);
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_EQ(wizard->currentPage(), 1);
        EXPECT_TRUE(wizard->saveButton()->isEnabled());
        // An empty buffer matters after a failure: whatever stayed in it could be written a second
        // time by the next Save.
        EXPECT_TRUE(wizard->htmlBuffer().isEmpty());
        // Clears the box just checked, because ExpectClosedAfterSave later demands that none is
        // recorded.
        messageBoxSeam().reset();
    }
};

TEST_F(SaveTest, NewFileInTableMode) {
    const auto file = dir.file("list.html");
    NewFile(file);
    Save();
    // The whole file is compared, so an extra or missing break fails too: the head, the table
    // line, one row for each entry in list order, and the closing tags.
    EXPECT_EQ(readBytes(file), expected_html::FrameHead + TableLine + Row("/music/a.mp3") +
                                   Row("/music/b &amp; c.xm") +
                                   "</table>\r\n\r\n\r\n</body>\r\n</html>\r\n");
    ExpectClosedAfterSave();
}

TEST_F(SaveTest, NewFileInTextModeWithStylesReadsThePlaylistAtSave) {
    const auto file = dir.file("list.html");
    NewFile(file);
    // The file appears after the name was chosen, when the page's question about existing files is
    // already past. Save replaces it, and ExpectClosedAfterSave shows that no box came up.
    writeBytes(file, "replaced whole without a question\r\n");
    Layout().textRadio()->click();
    // The 700 and the single true lead to the bold and italic tags expected below; italic opens
    // first and closes last.
    platform::FontDialogAnswer bold{"Verdana", 8, 700, true, false, false, std::nullopt};
    platform::fontDialogSeam().queueAnswer(bold);
    Layout().fontButton()->click();
    // The empty entry gives a line with nothing but its break tag. It shows that the list is read
    // when Save is pressed, not when the wizard was built.
    playlist.append(""); // changed in the main window while the wizard is open
    Save();
    EXPECT_EQ(readBytes(file),
              expected_html::FrameHead + FontLine +
                  "<i><b>\r\n/music/a.mp3<br>\r\n/music/b &amp; c.xm<br>\r\n<br>\r\n" +
                  "</b></i></font>\r\n\r\n\r\n</body>\r\n</html>\r\n");
    ExpectClosedAfterSave();
}

TEST_F(SaveTest, ExistingFileWithEditsGetsTheBlockAfterTheCaretLine) {
    const auto file = dir.file("page.htm");
    ExistingFile(file, "<html>\n<body>\r</body>\r\n</html>", 1);
    wizard->backButton()->click(); // back to page 1: the user edits the text
    QTextCursor end(Target().existingTextEdit()->document()->findBlockByNumber(3)); // "</html>"
    end.movePosition(QTextCursor::EndOfBlock);
    // The line feed starts a new block, so the text grows to five lines below the place of
    // insertion.
    end.insertText(QStringLiteral("\n<!-- end -->"));
    // The edit used a cursor of its own. This sets the caret of the widget, from which the next
    // press of Next takes the line.
    Target().existingTextEdit()->setTextCursor(
        QTextCursor(Target().existingTextEdit()->document()->findBlockByNumber(1)));
    wizard->nextButton()->click();
    Save();
    // The block stands right after the body line, the edit from page 0 is kept, and every break
    // has become CR LF, with one added after the last line.
    EXPECT_EQ(readBytes(file), "<html>\r\n<body>\r\n" + TableLine + Row("/music/a.mp3") +
                                   Row("/music/b &amp; c.xm") +
                                   "</table>\r\n</body>\r\n</html>\r\n<!-- end -->\r\n");
    ExpectClosedAfterSave();
}

TEST_F(SaveTest, ReadOnlyExistingFileStaysAndTheNextSaveWritesOnce) {
    const auto file = dir.file("page.htm");
    ExistingFile(file, "a\r\nb\r\n", 0);
    Layout().textRadio()->click();
    // Held in an optional so that reset can lift the lock in the middle of the test.
    std::optional<testsupport::Immutable> lock(file);
    if (!lock->ok())
        GTEST_SKIP() << "chattr +i is not available on this file system";
    Save();
    ExpectStillOnPageTwo("Cannot create file " + file + ".");
    // The failed save has to leave the file, the caret line and the chosen layout alone, so that
    // pressing Save again is enough.
    EXPECT_EQ(readBytes(file), "a\r\nb\r\n");
    EXPECT_EQ(Target().caretLine(), 0);
    EXPECT_EQ(Layout().layout(), HtmlLayout::Text);

    lock.reset();
    Save();
    EXPECT_EQ(readBytes(file),
              "a\r\n" + FontLine +
                  "\r\n/music/a.mp3<br>\r\n/music/b &amp; c.xm<br>\r\n</font>\r\nb\r\n");
    ExpectClosedAfterSave();
}

TEST_F(SaveTest, FolderInTheWayThenWrittenOnce) {
    const auto file = dir.file("list.html");
    NewFile(file);
    // A folder with the target's own name makes it impossible to create the file. It stays empty,
    // so the plain remove below can take it away.
    std::filesystem::create_directory(file);
    Save();
    ExpectStillOnPageTwo("Cannot create file " + file + ".");
    std::filesystem::remove(file);
    Save();
    const std::string bytes = readBytes(file);
    // The first and the last place of the table line are the same, so the failed attempt left no
    // second table behind.
    EXPECT_EQ(bytes.find(TableLine), bytes.rfind(TableLine));
    EXPECT_TRUE(
        bytes.ends_with(Row("/music/b &amp; c.xm") + "</table>\r\n\r\n\r\n</body>\r\n</html>\r\n"));
    ExpectClosedAfterSave();
}

TEST_F(SaveTest, DiskFullKeepsTheFileAndTheNextSaveWritesOnce) {
    const auto file = dir.file("page.htm");
    ExistingFile(file, "only\r\n", 0);
    // Every write now fails as on a full disk, before a single byte is stored.
    platform::testing::setWriteFunction([](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    Save();
    // Put back before the second Save, which must reach the disk. An empty function brings back
    // normal writing.
    platform::testing::setWriteFunction({});
    ExpectStillOnPageTwo("Stream write error.");
    // The old text is still whole, although the save got as far as writing.
    EXPECT_EQ(readBytes(file), "only\r\n");
    Save();
    EXPECT_EQ(readBytes(file), "only\r\n" + TableLine + Row("/music/a.mp3") +
                                   Row("/music/b &amp; c.xm") + "</table>\r\n");
    ExpectClosedAfterSave();
}

// The real font dialog, as a user works it: the family as the browser knows it (without the
// foundry Qt tags it with), and an oblique style is italic.
struct ChosenFontCase : testsupport::TableRow {
    const char* family;
    const char* style;
    // The texts expected on the two style labels, "True" or "False".
    const char* bold;
    const char* italic;
    const char* open;  // the opening tags of the block
    const char* close; // and its closing tags
};

// Whether the system has the family, from one foundry or from several.
bool FamilyInstalled(const char* family) {
    const QString name = QString::fromLatin1(family);
    // The blank and bracket are part of the prefix, so "DejaVu Sans [foundry]" matches "DejaVu
    // Sans" but "DejaVu Sans Mono" does not.
    for (const QString& installed : QFontDatabase::families())
        if (installed == name || installed.startsWith(name + QStringLiteral(" [")))
            return true;
    return false;
}

class ChosenFontSaveTest : public SaveTest, public ::testing::WithParamInterface<ChosenFontCase> {};

TEST_P(ChosenFontSaveTest, GoesIntoTheLabelsAndThePage) {
    const ChosenFontCase& c = GetParam();
    if (!FamilyInstalled(c.family))
        GTEST_SKIP() << c.family << " is not installed";
    const auto file = dir.file("list.html");
    NewFile(file);
    // Lets the real dialog open instead of taking a queued answer.
    platform::fontDialogSeam().setScripted(false);
    bool chosen = false;
    // Set up before the click, because the click does not return while the modal dialog is open;
    // the timer fires inside the dialog's own event loop. The captured locals are still alive
    // then.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* face = dialog->findChild<QComboBox*>(QStringLiteral("FontFace"));
        auto* style = dialog->findChild<QComboBox*>(QStringLiteral("FontStyle"));
        ASSERT_TRUE(face && style);
        // findText gives -1 for a family that is not listed, and chosen then stays false.
        const int family = face->findText(QString::fromLatin1(c.family));
        if (family >= 0) {
            face->setCurrentIndex(family);
            // The style is looked up after the family is set. A missing style gives index -1, and
            // the comparison below then leaves chosen false.
            style->setCurrentIndex(style->findText(QString::fromLatin1(c.style)));
            chosen = style->currentText() == QString::fromLatin1(c.style);
        }
        // Accepted even when nothing was found, so that the dialog closes and the test fails on
        // chosen instead of waiting in it.
        static_cast<QDialog*>(dialog)->accept();
    });
    Layout().fontButton()->click();
    ASSERT_TRUE(chosen) << c.family << " " << c.style << " is not listed";
    EXPECT_EQ(TextOf(Layout().faceLabel()), c.family);
    EXPECT_EQ(TextOf(Layout().styleLabel(FontStyle::Bold)), c.bold);
    EXPECT_EQ(TextOf(Layout().styleLabel(FontStyle::Italic)), c.italic);
    Layout().textRadio()->click();
    Save();
    // The family stands bare in the font tag, as on the label, and the style tags close in the
    // reverse of the order they open.
    EXPECT_EQ(readBytes(file), expected_html::FrameHead + "<font face=\"" + c.family +
                                   "\" size=\"2\" color=\"#000000\">\r\n" + c.open +
                                   "\r\n/music/a.mp3<br>\r\n/music/b &amp; c.xm<br>\r\n" + c.close +
                                   "</font>\r\n" + expected_html::FrameTail);
    ExpectClosedAfterSave();
}

// The style names differ but end in the same two flags: Demi counts as bold like Bold, Oblique
// counts as italic, and Book is neither and gives no tags at all.
INSTANTIATE_TEST_SUITE_P(
    Fonts, ChosenFontSaveTest,
    ::testing::Values(ChosenFontCase{"DejaVuSansOblique", "DejaVu Sans", "Oblique", "False", "True",
                                     "<i>", "</i>"},
                      ChosenFontCase{"DejaVuSansBoldOblique", "DejaVu Sans", "Bold Oblique", "True",
                                     "True", "<i><b>", "</b></i>"},
                      ChosenFontCase{"UrwGothicDemiOblique", "URW Gothic", "Demi Oblique", "True",
                                     "True", "<i><b>", "</b></i>"},
                      ChosenFontCase{"UrwGothicBook", "URW Gothic", "Book", "False", "False", "",
                                     ""}),
    testsupport::RowName());

} // namespace
} // namespace html_wizard::wizard_test
