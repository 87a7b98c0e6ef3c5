// The existing file on the target page: its text as the memo shows it, the bytes it gives back,
// and the files it refuses.
#include "SameBytes.h"
#include "TableRow.h"
#include "WizardFixture.h"

#include <QTest>
#include <QTextBlock>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace html_wizard::wizard_test {
namespace {

class ExistingTextTest : public WizardFixture {};

struct RoundTripCase : testsupport::TableRow {
    std::string file;
    std::string lines; // the memo's lines as line list text
};

class MemoBytesTest : public WizardFixture, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(MemoBytesTest, LinesComeBackAsTheFileHeldThem) {
    Show();
    LoadExisting("page.htm", GetParam().file);
    EXPECT_EQ(MemoText(), GetParam().lines);
    EXPECT_EQ(Target().existingTextEdit()->textCursor().position(), 0);
}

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
        RoundTripCase{"TabsAndControls", "\ta\x01\x1B\x7F\r\n", "\ta\x01\x1B\x7F\r\n"},
        RoundTripCase{"MixedEncodings", "caf\xC3\xA9\r\ncaf\xE9\r\n\x93q\x94\n",
                      "caf\xC3\xA9\r\ncaf\xE9\r\n\x93q\x94\r\n"}),
    testsupport::RowName());

// Each line is shown in its own encoding: one of well-formed UTF-8 as UTF-8, any other byte by
// byte as Windows-1252, so that a file that mixes both reads right on every line.
struct ShownCase : testsupport::TableRow {
    std::string file;
    std::vector<QString> shown; // the memo's lines as the user reads them
};

class MemoShowsTest : public WizardFixture, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(MemoShowsTest, EachLineInItsOwnEncoding) {
    Show();
    LoadExisting("page.htm", GetParam().file);
    std::vector<QString> shown;
    for (QTextBlock b = Target().existingTextEdit()->document()->begin(); b.isValid(); b = b.next())
        if (b.next().isValid() || !b.text().isEmpty())
            shown.push_back(b.text());
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_EQ(MemoText(), GetParam().file); // and every byte comes back
}

INSTANTIATE_TEST_SUITE_P(
    Files, MemoShowsTest,
    ::testing::Values(
        ShownCase{"Utf8LineBesideAWindows1252Line",
                  "caf\xC3\xA9\r\ncaf\xE9\r\n",
                  {QStringLiteral("caf\u00E9"), QStringLiteral("caf\u00E9")}},
        ShownCase{"Windows1252Punctuation",
                  "\x93quoted\x94 \x80 5\r\nplain\r\n",
                  {QStringLiteral("\u201Cquoted\u201D \u20AC 5"), QStringLiteral("plain")}},
        ShownCase{"UndefinedBytesAsControls",
                  "\x81\x8D\x8F\x90\x9D\r\n",
                  {QStringLiteral("\u0081\u008D\u008F\u0090\u009D")}},
        ShownCase{"ParagraphSeparatorLineByteByByte",
                  "a\xE2\x80\xA9"
                  "b\r\ncaf\xC3\xA9\r\n",
                  {QStringLiteral("a\u00E2\u20AC\u00A9b"), QStringLiteral("caf\u00E9")}}),
    testsupport::RowName());

// Typed text is written in the encoding of the line it is typed into, and a line broken off
// another in that line's; a line of ASCII takes the encoding of the file (UTF-8 when all of it
// is).
struct TypedCase : testsupport::TableRow {
    std::string file;
    int line, column;
    QString typed;
    std::string lines; // the memo's lines as line list text
};

class TypedTextTest : public WizardFixture, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedTextTest, TakesTheEncodingOfItsLine) {
    const TypedCase& c = GetParam();
    Show();
    LoadExisting("page.htm", c.file);
    PlaceCaret(c.line, c.column);
    Target().existingTextEdit()->insertPlainText(c.typed);
    EXPECT_EQ(MemoText(), c.lines);
}

const std::string kMixedFile = "caf\xE9\r\ncaf\xC3\xA9\r\n";

INSTANTIATE_TEST_SUITE_P(
    Edits, TypedTextTest,
    ::testing::Values(TypedCase{"IntoAWindows1252Line", kMixedFile, 0, 4, QStringLiteral("\u00E8"),
                                "caf\xE9\xE8\r\ncaf\xC3\xA9\r\n"},
                      TypedCase{"IntoAUtf8Line", kMixedFile, 1, 4, QStringLiteral("\u00E8"),
                                "caf\xE9\r\ncaf\xC3\xA9\xC3\xA8\r\n"},
                      TypedCase{"IntoAnAsciiLineOfAWindows1252File", "caf\xE9\r\nplain\r\n", 1, 5,
                                QStringLiteral("\u00E8"), "caf\xE9\r\nplain\xE8\r\n"},
                      TypedCase{"IntoAnAsciiLineOfAUtf8File", "caf\xC3\xA9\r\nplain\r\n", 1, 5,
                                QStringLiteral("\u00E8"), "caf\xC3\xA9\r\nplain\xC3\xA8\r\n"},
                      TypedCase{"ALineBrokenOffAWindows1252Line", kMixedFile, 0, 4,
                                QStringLiteral("\n\u00E8"), "caf\xE9\r\n\xE8\r\ncaf\xC3\xA9\r\n"},
                      TypedCase{"ALineBrokenOffAUtf8Line", kMixedFile, 1, 4,
                                QStringLiteral("\n\u00E8"),
                                "caf\xE9\r\ncaf\xC3\xA9\r\n\xC3\xA8\r\n"},
                      TypedCase{"ALineBreakBeforeAUtf8Line", kMixedFile, 1, 0, QStringLiteral("\n"),
                                "caf\xE9\r\n\r\ncaf\xC3\xA9\r\n"}),
    testsupport::RowName());

TEST_F(ExistingTextTest, AUtf8FileWithAByteOrderMarkShowsItsCharacters) {
    Show();
    LoadExisting("page.htm", "\xEF\xBB\xBF"
                             "caf\xC3\xA9\r\n");
    EXPECT_EQ(Target().existingTextEdit()->document()->begin().text(),
              QStringLiteral("\uFEFFcaf\u00E9"));
    EXPECT_EQ(MemoText(), "\xEF\xBB\xBF"
                          "caf\xC3\xA9\r\n");
}

TEST_F(ExistingTextTest, EditedTextIsWhatTheLinesHoldTheRestStaysByteForByte) {
    Show();
    LoadExisting("page.htm", "caf\xE9\nmiddle\nend\xE9\n");
    PlaceCaret(1, 6);
    Target().existingTextEdit()->insertPlainText(QStringLiteral(" \u00E8dited"));
    EXPECT_EQ(MemoText(), "caf\xE9\r\nmiddle \xE8"
                          "dited\r\nend\xE9\r\n");
}

// Loading is no edit: Undo neither takes the text away nor brings back what it replaced.
TEST_F(ExistingTextTest, TheLoadedTextCannotBeUndone) {
    Show();
    LoadExisting("first.htm", "first\r\n");
    FileTextEdit* memo = Target().existingTextEdit();
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(QStringLiteral("typed"));
    LoadExisting("second.htm", "second\r\n");
    EXPECT_FALSE(memo->document()->isUndoAvailable());
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(MemoText(), "second\r\n");
    EXPECT_EQ(memo->textCursor().position(), 0);
}

// A file of megabytes, whose lines mix the encodings and the line breaks, with one line longer
// than all the others together: every line shows as a short file shows it, and comes back byte
// for byte.
TEST_F(ExistingTextTest, ALargeFileShowsEveryLineAsASmallOneDoes) {
    struct Line {
        std::string bytes;
        QString shown;
    };
    const Line kinds[] = {{"<tr><td>plain ascii line</td></tr>",
                           QStringLiteral("<tr><td>plain ascii line</td></tr>")},
                          {"caf\xC3\xA9 \xF0\x9F\x8E\xB5", QStringLiteral("caf\u00E9 \U0001F3B5")},
                          {"caf\xE9 \x93q\x94", QStringLiteral("caf\u00E9 \u201Cq\u201D")},
                          {"\xEF\xBB\xBF"
                           "bom",
                           QStringLiteral("\uFEFFbom")},
                          {"", QString()},
                          {"a\xE2\x80\xA9"
                           "b",
                           QStringLiteral("a\u00E2\u20AC\u00A9b")}};
    const char* const breaks[] = {"\r\n", "\n", "\r"};
    std::string file, lines;
    std::vector<QString> shown;
    for (int i = 0; i < 60000; ++i) {
        const Line& line = kinds[i % std::size(kinds)];
        file += line.bytes + breaks[i % 3];
        lines += line.bytes + "\r\n";
        shown.push_back(line.shown);
        if (i == 30000) {
            const std::string longLine(3 << 20, 'w');
            file += longLine + "\r\n";
            lines += longLine + "\r\n";
            shown.push_back(QString(longLine.size(), QLatin1Char('w')));
        }
    }
    file += "caf\xE9 end"; // no final line break
    lines += "caf\xE9 end\r\n";
    shown.push_back(QStringLiteral("caf\u00E9 end"));

    Show();
    LoadExisting("large.htm", file);
    const QTextDocument* document = Target().existingTextEdit()->document();
    ASSERT_EQ(document->blockCount(), static_cast<int>(shown.size()) + 1);
    int wrong = 0;
    QTextBlock block = document->begin();
    for (std::size_t i = 0; i < shown.size(); ++i, block = block.next())
        if (block.text() != shown[i] && wrong++ == 0)
            ADD_FAILURE() << "line " << i << " shows " << block.text().left(80).toStdString();
    EXPECT_EQ(wrong, 0);
    testsupport::ExpectSameBytes(MemoText(), lines);

    // The last line is Windows-1252: so is what is typed into it.
    PlaceCaret(static_cast<int>(shown.size()) - 1, 4);
    Target().existingTextEdit()->insertPlainText(QStringLiteral("\u00E8"));
    EXPECT_TRUE(MemoText().ends_with("\r\ncaf\xE9\xE8 end\r\n"));
}

TEST_F(ExistingTextTest, AFileWithANulByteIsRefused) {
    Show();
    testsupport::writeBytes(dir.file("wide.htm"), std::string("<\0h\0>\0", 6));
    messageBoxSeam().queueAnswer(MsgAnswer::Yes);
    Browse(Target().browseNewButton(), dir.file("wide.htm"));
    ASSERT_EQ(messageBoxSeam().requests().size(), 2u);
    ExpectMessage(dir.file("wide.htm") +
                  " holds NUL bytes (it may be stored in a 16-bit encoding) and cannot be edited "
                  "here.");
    EXPECT_EQ(TextOf(Target().existingFileNameEdit()), "");
    EXPECT_EQ(MemoText(), "");

    // Chosen over a loaded file: that file and its edited text stay.
    LoadExisting("good.htm", "good\r\n");
    Target().existingTextEdit()->moveCursor(QTextCursor::End);
    Target().existingTextEdit()->insertPlainText(QStringLiteral("more"));
    Browse(Target().browseExistingButton(), dir.file("wide.htm"));
    EXPECT_EQ(TextOf(Target().existingFileNameEdit()), dir.file("good.htm"));
    EXPECT_EQ(MemoText(), "good\r\nmore\r\n");
    EXPECT_EQ(testsupport::readBytes(dir.file("wide.htm")), std::string("<\0h\0>\0", 6));
}

// Files that exist and are no folder, but cannot be read: a socket cannot be opened, and
// anything but a regular file is refused before it is opened (a pipe would block the program
// until some other program writes to it, a device could be read without end).
enum class Unreadable { Socket, Pipe, Device };

struct UnreadableCase : testsupport::TableRow {
    Unreadable kind;
};

class UnreadableFileTest : public WizardFixture,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, LeavesNoNameBehind) {
    Show();
    LoadExisting("good.htm", "good\r\n");
    const std::string path = dir.file("unreadable.htm");
    int socketFd = -1;
    switch (GetParam().kind) {
    case Unreadable::Socket: {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof(address.sun_path));
        std::copy(path.begin(), path.end(), address.sun_path);
        ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        break;
    }
    case Unreadable::Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Unreadable::Device:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    }
    messageBoxSeam().reset();
    Browse(Target().browseExistingButton(), path);
    if (socketFd >= 0)
        ::close(socketFd);
    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    EXPECT_EQ(messageBoxSeam().requests()[0].text, "Cannot open file " + path + ".");
    EXPECT_EQ(messageBoxSeam().requests()[0].icon, platform::MsgIcon::Stop);
    EXPECT_EQ(TextOf(Target().existingFileNameEdit()), dir.file("good.htm"));
    EXPECT_EQ(MemoText(), "good\r\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableFileTest,
                         ::testing::Values(UnreadableCase{"Socket", Unreadable::Socket},
                                           UnreadableCase{"Pipe", Unreadable::Pipe},
                                           UnreadableCase{"Device", Unreadable::Device}),
                         testsupport::RowName());

} // namespace
} // namespace html_wizard::wizard_test
