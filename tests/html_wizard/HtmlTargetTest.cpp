/*
 * Checks the decisions around the wizard's target file: the name it gets, whether it is edited or
 * newly written, which message stops a missing name, and which encoding its text is shown in. The
 * decisions are tested as plain functions fed from tables, without a window. The path and file
 * helpers are tested against real files in a temporary folder. In the tables for questions and
 * messages nullptr means that nothing is said, and TextOrNothing turns it into an empty optional
 * for the comparison.
 */
#include "editor/html_wizard/HtmlTarget.h"
#include "TableRow.h"
#include "TempDir.h"
#include "editor/html_wizard/MemoEncoding.h"
#include "platform/FileBytes.h"
#include "platform/PathName.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace html_wizard {
namespace {

struct NameCase : testsupport::TableRow {
    const char* chosen;
    const char* target;
};

class TargetNameTest : public ::testing::TestWithParam<NameCase> {};

// The comparison respects case, so "INDEX.HTM" still gains ".htm". The ending is added without
// removing anything: "/web/page." becomes "/web/page..htm". A dot in a folder name does not count
// as an extension, but a name that is nothing except ".htm" does.
TEST_P(TargetNameTest, AppendsHtmUnlessTheExtensionIsExactlyHtmOrHtml) {
    EXPECT_EQ(htmlTargetName(GetParam().chosen), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TargetNameTest,
    ::testing::Values(NameCase{"NoExtension", "/web/page", "/web/page.htm"},
                      NameCase{"Htm", "/web/page.htm", "/web/page.htm"},
                      NameCase{"Html", "/web/page.html", "/web/page.html"},
                      NameCase{"Txt", "/web/page.txt", "/web/page.txt.htm"},
                      NameCase{"EndsInADot", "/web/page.", "/web/page..htm"},
                      NameCase{"UpperCaseHtm", "/web/INDEX.HTM", "/web/INDEX.HTM.htm"},
                      NameCase{"MixedCaseHtml", "/web/page.Html", "/web/page.Html.htm"},
                      NameCase{"DotInFolder", "/web/my.site/page", "/web/my.site/page.htm"},
                      NameCase{"LongerThanHtml", "/web/page.htmlx", "/web/page.htmlx.htm"},
                      NameCase{"OnlyTheExtension", "/web/.htm", "/web/.htm"}),
    testsupport::RowName());

// A table's text, where nullptr stands for none.
std::optional<std::string_view> TextOrNothing(const char* text) {
    // An empty text would still be a value here, so "no question" and "an empty question" stay
    // different results.
    return text ? std::optional<std::string_view>(text) : std::nullopt;
}

// Both questions are compared character by character, including the space before the line break.
const char* const kQuestionA =
    "This file does already exists. \nDo you want to add the html code into this file?";
const char* const kQuestionB = "This file doesn't exists. \nDo you want to create a new html file?";

struct ChoiceCase : testsupport::TableRow {
    HtmlFileMode button;
    bool exists;
    // The expected mode follows from the file alone: ExistingFile if it exists, NewFile if not,
    // whichever button was chosen.
    HtmlFileMode mode;
    // A question goes with a change of mode. With the NewFile button and a file that exists, the
    // mode turns into ExistingFile and kQuestionA is asked.
    const char* question; // nullptr: none is asked
};

class ChooseTargetTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseTargetTest, AnExistingFileIsEditedAMissingOneWrittenAskingWhenTheModeChanges) {
    const ChoiceCase& c = GetParam();
    const TargetChoice choice = chooseTarget(c.button, c.exists);
    EXPECT_EQ(choice.mode, c.mode);
    EXPECT_EQ(choice.question, TextOrNothing(c.question));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ChooseTargetTest,
                         ::testing::Values(ChoiceCase{"NewMissing", HtmlFileMode::NewFile, false,
                                                      HtmlFileMode::NewFile, nullptr},
                                           ChoiceCase{"NewExists", HtmlFileMode::NewFile, true,
                                                      HtmlFileMode::ExistingFile, kQuestionA},
                                           ChoiceCase{"ExistingExists", HtmlFileMode::ExistingFile,
                                                      true, HtmlFileMode::ExistingFile, nullptr},
                                           ChoiceCase{"ExistingMissing", HtmlFileMode::ExistingFile,
                                                      false, HtmlFileMode::NewFile, kQuestionB}),
                         testsupport::RowName());

struct MissingCase : testsupport::TableRow {
    HtmlFileMode mode;
    const char* name;
    const char* message; // nullptr: "&Next" goes on
};

class MissingTargetTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingTargetTest, NextNeedsTheNameOfTheMode) {
    const MissingCase& c = GetParam();
    // The mode picks the wording and the name decides whether there is a message: "" in NewFile
    // mode asks for a filename, "/web/a.htm" gives nullopt in both modes.
    EXPECT_EQ(missingTargetMessage(c.mode, c.name), TextOrNothing(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MissingTargetTest,
    ::testing::Values(
        MissingCase{"NewEmpty", HtmlFileMode::NewFile, "", "Please enter a new filename."},
        MissingCase{"NewNamed", HtmlFileMode::NewFile, "/web/a.htm", nullptr},
        MissingCase{"ExistingEmpty", HtmlFileMode::ExistingFile, "", "Please select a file!"},
        MissingCase{"ExistingNamed", HtmlFileMode::ExistingFile, "/web/a.htm", nullptr}),
    testsupport::RowName());

TEST(FolderOfTest, KeepsTheLastSeparator) {
    // The cut comes after the last slash, so the dot in "my.site" plays no part.
    EXPECT_EQ(platform::folderOf("/web/my.site/page"), "/web/my.site/");
    EXPECT_EQ(platform::folderOf("/page.htm"), "/");
    // Without a separator the folder is empty, not "." or the current directory.
    EXPECT_EQ(platform::folderOf("page.htm"), "");
}

TEST(IsExistingFileTest, AFolderDoesNotCount) {
    testsupport::TempDir dir;
    testsupport::writeBytes(dir.file("a.htm"), "x");
    // The folder has an ending like a page's, so the name alone cannot decide. "c.htm" below is
    // never created and covers the missing file.
    std::filesystem::create_directory(dir.file("b.htm"));
    EXPECT_TRUE(platform::isExistingFile(dir.file("a.htm")));
    EXPECT_FALSE(platform::isExistingFile(dir.file("b.htm")));
    EXPECT_FALSE(platform::isExistingFile(dir.file("c.htm")));
}

TEST(ReadFileBytesTest, ARegularFileWhole) {
    testsupport::TempDir dir;
    // The length 5 is needed: built from the literal alone, the string would end at the zero byte
    // after "a". The "\r\n" would show up any line end translation on reading.
    testsupport::writeBytes(dir.file("a.htm"), std::string("a\0\r\nb", 5));
    EXPECT_EQ(platform::readFileBytes(dir.file("a.htm")), std::string("a\0\r\nb", 5));
}

using platform::DisplayEncoding;

struct EncodingCase : testsupport::TableRow {
    std::string bytes;
    DisplayEncoding expected;
};

class MemoEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

// Invalid UTF-8 falls back to Windows1252, such as a lead byte with nothing after it in "cut
// \xC3". Validity is not enough, though: the paragraph separator is well-formed and still expects
// Windows1252, while the line separator, one lower in its last byte, stays Utf8.
TEST_P(MemoEncodingTest, Utf8OnlyWhenItShowsAsItIs) {
    EXPECT_EQ(memoTextEncoding(GetParam().bytes), GetParam().expected);
}

// The byte order mark and "bom" are separate literals because a hex escape takes in every hex
// digit that follows, and the "b" would become part of "\xBF".
INSTANTIATE_TEST_SUITE_P(
    Bytes, MemoEncodingTest,
    ::testing::Values(
        EncodingCase{"PlainAscii", "plain ascii", DisplayEncoding::Utf8},
        EncodingCase{"MultiByte", "caf\xC3\xA9 \xF0\x9F\x8E\xB5", DisplayEncoding::Utf8},
        EncodingCase{"Latin1Byte", "caf\xE9", DisplayEncoding::Windows1252},
        EncodingCase{"CutAtTheEnd", "cut \xC3", DisplayEncoding::Windows1252},
        EncodingCase{"Overlong", "overlong \xC0\xAF", DisplayEncoding::Windows1252},
        EncodingCase{"Surrogate", "surrogate \xED\xA0\x80", DisplayEncoding::Windows1252},
        EncodingCase{"ParagraphSeparator", "paragraph \xE2\x80\xA9 sep",
                     DisplayEncoding::Windows1252},
        EncodingCase{"ByteOrderMark",
                     "\xEF\xBB\xBF"
                     "bom",
                     DisplayEncoding::Utf8},
        EncodingCase{"LineSeparator", "line \xE2\x80\xA8 sep", DisplayEncoding::Utf8}),
    testsupport::RowName());

struct LineEncodingCase : testsupport::TableRow {
    std::string line;
    // nullopt means that the line says nothing about the encoding, since ASCII bytes read the same
    // in both.
    std::optional<DisplayEncoding> expected;
};

class MemoLineEncodingTest : public ::testing::TestWithParam<LineEncodingCase> {};

// An empty line and one with \x7F, the last ASCII value, both give nullopt. A single byte above
// that forces a decision: "\x81" is not valid UTF-8 on its own, so it counts as Windows1252
// although that code page leaves it undefined.
TEST_P(MemoLineEncodingTest, EachLineTellsItsOwnUnlessItIsAscii) {
    EXPECT_EQ(memoLineEncoding(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MemoLineEncodingTest,
    ::testing::Values(
        LineEncodingCase{"Empty", "", std::nullopt},
        LineEncodingCase{"Ascii", "<p>plain \x7F</p>", std::nullopt},
        LineEncodingCase{"Utf8", "caf\xC3\xA9", DisplayEncoding::Utf8},
        LineEncodingCase{"ByteOrderMark", "\xEF\xBB\xBF<html>", DisplayEncoding::Utf8},
        LineEncodingCase{"Windows1252", "caf\xE9", DisplayEncoding::Windows1252},
        LineEncodingCase{"UndefinedByte", "\x81", DisplayEncoding::Windows1252},
        LineEncodingCase{"ParagraphSeparator", "a\xE2\x80\xA9", DisplayEncoding::Windows1252},
        LineEncodingCase{"FrameBreak", "a\xEF\xB7\x90", DisplayEncoding::Windows1252}),
    testsupport::RowName());

} // namespace
} // namespace html_wizard
