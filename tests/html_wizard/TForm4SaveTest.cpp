// "&Save" of the wizard, driven through its buttons as a user presses them.
#include "ExpectedHtml.h"
#include "Seams.h"
#include "TempDir.h"
#include "editor/html_wizard/TForm4.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialog.h"
#include "platform/MessageBox.h"
#include "platform/SafeFileWriter.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace html_wizard {
namespace {

using platform::FileDialogAnswer;
using platform::fileDialogSeam;
using platform::messageBoxSeam;
using testsupport::readBytes;
using testsupport::writeBytes;

using expected_html::FontLine;
using expected_html::Row;
using expected_html::TableLine;

// Runs a save from choosing the file to the closed window. NewFile or ExistingFile brings the
// wizard to its second page, Save presses the button, and one of the two Expect helpers checks how
// it ended.
class SaveTest : public testsupport::SeamTest {
protected:
    void SetUp() override {
        playlist = platform::StringList::fromVector({"/music/a.mp3", "/music/b & c.xm"});
        form = std::make_unique<TForm4>(playlist, dir.file("config.ini"));
        form->show();
    }

    // The answer is queued before the click because the dialog runs inside it. WizardPage counts
    // from 0, so 1 is the second page.
    void NewFile(const std::string& path) {
        fileDialogSeam().queueAnswer(FileDialogAnswer::accept({path}));
        form->SpeedButton1->click();
        form->Button3->click();
        ASSERT_EQ(form->WizardPage, 1);
    }
    // caretLine counts from 0. The caret is placed after loading and before Next, since Next is
    // the step that takes over the caret line.
    void ExistingFile(const std::string& path, const std::string& bytes, int caretLine) {
        writeBytes(path, bytes);
        form->RadioButton2->click();
        fileDialogSeam().queueAnswer(FileDialogAnswer::accept({path}));
        form->SpeedButton2->click();
        form->Memo1->setTextCursor(
            QTextCursor(form->Memo1->document()->findBlockByNumber(caretLine)));
        form->Button3->click();
        ASSERT_EQ(form->WizardPage, 1);
    }
    // A mouse click, so that a failure reaches the central error handler as it would.
    void Save() { QTest::mouseClick(form->Button2, Qt::LeftButton); }

    void ExpectClosedAfterSave() {
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(form->HtmlBuffer.Empty());
        EXPECT_TRUE(messageBoxSeam().requests().empty());
        EXPECT_EQ(readBytes(dir.file("config.ini")), "[Dialogs]\r\nHTML=" + dir.path() + "/\r\n");
    }
    // State after a failed save: one error message, the same page, and an empty buffer, so that
    // pressing Save again does not add the block a second time.
    void ExpectStillOnPageTwo(const std::string& message) {
        ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
        EXPECT_EQ(messageBoxSeam().requests()[0].text, message);
        EXPECT_EQ(messageBoxSeam().requests()[0].icon, platform::MsgIcon::Stop);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->WizardPage, 1);
        EXPECT_TRUE(form->Button2->isEnabled());
        EXPECT_TRUE(form->HtmlBuffer.Empty());
        // Clears the recorded message, because ExpectClosedAfterSave expects none after the second
        // attempt.
        messageBoxSeam().reset();
    }

    // Members are destroyed in reverse order, so the form goes before the playlist and the folder
    // it works with.
    testsupport::TempDir dir;
    platform::StringList playlist;
    std::unique_ptr<TForm4> form;
};

TEST_F(SaveTest, NewFileInTableMode) {
    const auto file = dir.file("list.html");
    NewFile(file);
    Save();
    EXPECT_EQ(readBytes(file), expected_html::FrameHead + TableLine + Row("/music/a.mp3") +
                                   Row("/music/b & c.xm") +
                                   "</table>\r\n\r\n\r\n</body>\r\n</html>\r\n");
    ExpectClosedAfterSave();
}

TEST_F(SaveTest, NewFileInTextModeWithStylesReadsThePlaylistAtSave) {
    const auto file = dir.file("list.html");
    NewFile(file);
    // Created after the file was chosen, so the wizard has not asked about an existing file; the
    // save then replaces the content.
    writeBytes(file, "replaced whole without a question\r\n");
    form->RadioButton4->click();
    platform::FontDialogAnswer bold{"Verdana", 8, 700, true, false, false, std::nullopt};
    platform::fontDialogSeam().queueAnswer(bold);
    form->SpeedButton6->click();
    // The form sees the new entry without being told, so the playlist must not be copied when the
    // wizard opens. An empty entry becomes a line with just "<br>".
    playlist.append(""); // changed in the main window while the wizard is open
    Save();
    EXPECT_EQ(readBytes(file), expected_html::FrameHead + FontLine +
                                   "<i><b>\r\n/music/a.mp3<br>\r\n/music/b & c.xm<br>\r\n<br>\r\n" +
                                   "</b></i></font>\r\n\r\n\r\n</body>\r\n</html>\r\n");
    ExpectClosedAfterSave();
}

TEST_F(SaveTest, ExistingFileWithEditsGetsTheBlockAfterTheCaretLine) {
    const auto file = dir.file("page.htm");
    ExistingFile(file, "<html>\n<body>\r</body>\r\n</html>", 1);
    form->Button4->click(); // back to page 1: the user edits the text
    QTextCursor end(form->Memo1->document()->findBlockByNumber(3)); // "</html>"
    end.movePosition(QTextCursor::EndOfBlock);
    end.insertText(QStringLiteral("\n<!-- end -->"));
    form->Memo1->setTextCursor(QTextCursor(form->Memo1->document()->findBlockByNumber(1)));
    form->Button3->click();
    Save();
    EXPECT_EQ(readBytes(file), "<html>\r\n<body>\r\n" + TableLine + Row("/music/a.mp3") +
                                   Row("/music/b & c.xm") +
                                   "</table>\r\n</body>\r\n</html>\r\n<!-- end -->\r\n");
    ExpectClosedAfterSave();
}

TEST_F(SaveTest, ReadOnlyExistingFileStaysAndTheNextSaveWritesOnce) {
    const auto file = dir.file("page.htm");
    ExistingFile(file, "a\r\nb\r\n", 0);
    form->RadioButton4->click();
    // An optional, so that the lock can be taken off in the middle of the test with reset() and
    // the same save tried again.
    std::optional<testsupport::Immutable> lock(file);
    if (!lock->ok())
        GTEST_SKIP() << "chattr +i is not available on this file system";
    Save();
    ExpectStillOnPageTwo("Cannot create file " + file + ".");
    EXPECT_EQ(readBytes(file), "a\r\nb\r\n");
    // Caret line and text mode survive the failed save; the second attempt needs both to put the
    // block after "a".
    EXPECT_EQ(form->CaretLine, 0);
    EXPECT_FALSE(form->TableMode());

    lock.reset();
    Save();
    EXPECT_EQ(readBytes(file),
              "a\r\n" + FontLine +
                  "\r\n/music/a.mp3<br>\r\n/music/b & c.xm<br>\r\n</font>\r\nb\r\n");
    ExpectClosedAfterSave();
}

TEST_F(SaveTest, FolderInTheWayThenWrittenOnce) {
    const auto file = dir.file("list.html");
    NewFile(file);
    // The folder is made after the name was chosen, so the obstacle first shows at the save.
    std::filesystem::create_directory(file);
    Save();
    ExpectStillOnPageTwo("Cannot create file " + file + ".");
    std::filesystem::remove(file);
    Save();
    const std::string bytes = readBytes(file);
    // First and last position are the same, so the table line does not occur twice.
    EXPECT_EQ(bytes.find(TableLine), bytes.rfind(TableLine));
    EXPECT_TRUE(
        bytes.ends_with(Row("/music/b & c.xm") + "</table>\r\n\r\n\r\n</body>\r\n</html>\r\n"));
    ExpectClosedAfterSave();
}

TEST_F(SaveTest, DiskFullKeepsTheFileAndTheNextSaveWritesOnce) {
    const auto file = dir.file("page.htm");
    ExistingFile(file, "only\r\n", 0);
    // Makes writing fail as on a full disk. The empty function set after the save ends this,
    // before the second attempt.
    platform::testing::setWriteFunction([](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    Save();
    platform::testing::setWriteFunction({});
    ExpectStillOnPageTwo("Stream write error.");
    // The old content is still whole after the failed write.
    EXPECT_EQ(readBytes(file), "only\r\n");
    Save();
    EXPECT_EQ(readBytes(file), "only\r\n" + TableLine + Row("/music/a.mp3") +
                                   Row("/music/b & c.xm") + "</table>\r\n");
    ExpectClosedAfterSave();
}

} // namespace
} // namespace html_wizard
