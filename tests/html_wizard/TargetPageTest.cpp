// The target page: choosing the file, the existing file's text and the caret line.
#include "TableRow.h"
#include "WizardFixture.h"

#include <QApplication>
#include <QTextLayout>
#include <filesystem>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace html_wizard::wizard_test {
namespace {

class TargetPageTest : public WizardFixture {};

// ---- choosing the target ----

enum class Holds { Nothing, Earlier, Target };

struct BrowseCase : testsupport::TableRow {
    bool newFileButton;
    bool exists;
    std::optional<MsgAnswer> answer; // the answer to the question asked, if one is
    bool newModeAfter;
    Holds edit1, edit2, memo;
};

class BrowseOutcomeTest : public WizardFixture, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseOutcomeTest, FollowsTheTable) {
    const BrowseCase& c = GetParam();
    Show();
    const std::string earlier = c.newFileButton ? dir.file("earlier.htm") : dir.file("old.htm");
    if (c.newFileButton) {
        Browse(Target().browseNewButton(), dir.file("earlier"));
    } else {
        LoadExisting("old.htm", "old\r\n");
    }
    std::filesystem::create_directory(dir.file("sub"));
    const std::string target = dir.file("sub/page.htm");
    if (c.exists)
        testsupport::writeBytes(target, "line1\nline2\n");
    messageBoxSeam().reset();
    if (c.answer)
        messageBoxSeam().queueAnswer(*c.answer);

    Browse(c.newFileButton ? Target().browseNewButton() : Target().browseExistingButton(),
           dir.file("sub/page"));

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
    ExpectModeState(c.newModeAfter);
    auto name = [&](Holds h) {
        return h == Holds::Target ? target : h == Holds::Earlier ? earlier : std::string();
    };
    EXPECT_EQ(TextOf(Target().newFileNameEdit()), name(c.edit1));
    EXPECT_EQ(TextOf(Target().existingFileNameEdit()), name(c.edit2));
    EXPECT_EQ(MemoText(), c.memo == Holds::Target    ? "line1\r\nline2\r\n"
                          : c.memo == Holds::Earlier ? "old\r\n"
                                                     : "");
}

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
    testsupport::writeBytes(ConfigPath(), "[Dialogs]\r\nHTML=/srv/web/\r\n");
    Show();
    EXPECT_EQ(Target().htmlDir(), "/srv/web/");
    Browse(Target().browseNewButton(), dir.file("first.txt"));
    fileDialogSeam().queueAnswer(FileDialogAnswer::cancel());
    Target().browseNewButton()->click();
    ASSERT_EQ(fileDialogSeam().requests().size(), 2u);
    const auto& first = fileDialogSeam().requests()[0];
    EXPECT_EQ(first.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(first.filter, "HTML Files (*.htm;*.html)|*.htm;*.html");
    EXPECT_EQ(first.initialDir, "/srv/web/");
    EXPECT_EQ(first.fileName, "");
    EXPECT_EQ(first.options &
                  (platform::DialogOption::OverwritePrompt | platform::DialogOption::CreatePrompt),
              0u);
    const auto& second = fileDialogSeam().requests()[1];
    EXPECT_EQ(second.initialDir, dir.path() + "/");
    EXPECT_EQ(second.fileName, dir.file("first.txt"));
    // The cancelled dialog changed nothing.
    EXPECT_EQ(TextOf(Target().newFileNameEdit()), dir.file("first.txt.htm"));
    EXPECT_EQ(Target().htmlDir(), dir.path() + "/");
}

TEST_F(TargetPageTest, EachBrowseButtonActsOnlyInItsOwnMode) {
    Show();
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
    Target().newFileRadio()->click();
    ExpectModeState(true);
    Target().existingFileRadio()->click();
    ExpectModeState(false);
    EXPECT_EQ(TextOf(Target().existingFileNameEdit()), "");
    EXPECT_EQ(MemoText(), "");
}

// ---- the existing file's text ----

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

TEST_F(TargetPageTest, AUtf8FileWithAByteOrderMarkShowsItsCharacters) {
    Show();
    LoadExisting("page.htm", "\xEF\xBB\xBF"
                             "caf\xC3\xA9\r\n");
    EXPECT_EQ(Target().existingTextEdit()->document()->begin().text(),
              QStringLiteral("\uFEFFcaf\u00E9"));
    EXPECT_EQ(MemoText(), "\xEF\xBB\xBF"
                          "caf\xC3\xA9\r\n");
}

TEST_F(TargetPageTest, EditedTextIsWhatTheLinesHoldTheRestStaysByteForByte) {
    Show();
    LoadExisting("page.htm", "caf\xE9\nmiddle\nend\xE9\n");
    PlaceCaret(1, 6);
    Target().existingTextEdit()->insertPlainText(QStringLiteral(" \u00E8dited"));
    EXPECT_EQ(MemoText(), "caf\xE9\r\nmiddle \xE8"
                          "dited\r\nend\xE9\r\n");
}

TEST_F(TargetPageTest, AFileWithANulByteIsRefused) {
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

// ---- the caret line ----

struct CaretCase : testsupport::TableRow {
    std::string file;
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
        cursor.setPosition(d->findBlockByNumber(c.anchor->first).position() + c.anchor->second);
        cursor.setPosition(d->findBlockByNumber(c.position.first).position() + c.position.second,
                           QTextCursor::KeepAnchor);
        Target().existingTextEdit()->setTextCursor(cursor);
    }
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
    for (int i = 0; i < 120; ++i)
        longLine += "word" + std::to_string(i) + " ";
    LoadExisting("page.htm", "first\r\n" + longLine + "\r\nlast\r\n");
    QApplication::processEvents();
    const QTextBlock wrapped = Target().existingTextEdit()->document()->findBlockByNumber(1);
    ASSERT_GE(wrapped.layout()->lineCount(), 3); // shown on three rows or more
    const QTextLine third = wrapped.layout()->lineAt(2);
    QTextCursor cursor(wrapped);
    cursor.setPosition(wrapped.position() + third.textStart() + 2);
    Target().existingTextEdit()->setTextCursor(cursor);
    f.nextButton()->click();
    EXPECT_EQ(Target().caretLine(), 1);
    f.backButton()->click();
    PlaceCaret(2, 1);
    f.nextButton()->click();
    EXPECT_EQ(Target().caretLine(), 2);
    EXPECT_EQ(Target().existingLines().count(), 3u);
    EXPECT_EQ(Target().existingLines()[1], longLine);
}

} // namespace
} // namespace html_wizard::wizard_test
