/*
 * Checks two pure string rules with tables of cases: which file name a text export writes to, and
 * how the text of a print job is shortened to its title. No window or file is involved, so a
 * failure here points at the rule itself and not at the commands that use it.
 */
#include "editor/ExportRules.h"
#include "TableRow.h"

#include <gtest/gtest.h>

namespace {

struct NameCase : testsupport::TableRow {
    std::string chosen;
    std::string target;
};
class TextExportTargetTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TextExportTargetTest, AppendsTxtUnlessTheNameEndsInExactlyTxt) {
    EXPECT_EQ(editor::textExportTarget(GetParam().chosen), GetParam().target);
}

// Only the end of the whole path counts. A ".txt" in the folder or in the middle of the name
// changes nothing, while a name that is nothing but ".txt" already has the ending and stays.
INSTANTIATE_TEST_SUITE_P(
    TextExport, TextExportTargetTest,
    ::testing::Values(NameCase{"NoExtension", "/home/u/notes", "/home/u/notes.txt"},
                      NameCase{"Txt", "/home/u/notes.txt", "/home/u/notes.txt"},
                      NameCase{"UpperCaseTxt", "/home/u/notes.TXT", "/home/u/notes.TXT.txt"},
                      NameCase{"EndsInADot", "/home/u/notes.", "/home/u/notes..txt"},
                      NameCase{"OtherExtension", "/home/u/notes.m3u", "/home/u/notes.m3u.txt"},
                      NameCase{"TxtOnlyInTheFolder", "/home/old.txt/notes",
                               "/home/old.txt/notes.txt"},
                      NameCase{"TxtThenMore", "/home/u/notes.txt.bak", "/home/u/notes.txt.bak.txt"},
                      NameCase{"NoFolder", "notes", "notes.txt"},
                      NameCase{"NameIsTheExtension", "/home/u/.txt", "/home/u/.txt"}),
    testsupport::RowName());

struct TitleCase : testsupport::TableRow {
    std::string text;
    std::string title;
};
class PrintJobTitleTest : public ::testing::TestWithParam<TitleCase> {};

// The limit counts bytes. A UTF-8 character that would be cut in two is left out whole, so a title
// may be shorter than 31.
TEST_P(PrintJobTitleTest, KeepsTheFirst31Characters) {
    EXPECT_EQ(editor::printJobTitle(GetParam().text), GetParam().title);
}

// 7 + 29 + 4 = 40 characters; the first 31 are "/music/" and 24 of the x's.
const std::string kEntry40 = "/music/" + std::string(29, 'x') + ".mp3";

// The encoding is judged line by line. In the last two rows the first line takes 6 bytes and the
// b's 24, leaving one. A Windows-1252 letter fits there, but a two-byte UTF-8 letter does not,
// though the line before it is not UTF-8.
INSTANTIATE_TEST_SUITE_P(
    PrintJob, PrintJobTitleTest,
    ::testing::Values(
        TitleCase{"Empty", "", ""}, TitleCase{"Short", "a.mp3\r\nb.mp3\r\n", "a.mp3\r\nb.mp3\r\n"},
        TitleCase{"FortyCharacterEntry", kEntry40 + "\r\n", "/music/" + std::string(24, 'x')},
        TitleCase{"LineBreaksCount", "0123456789\r\n0123456789\r\n0123456789\r\n",
                  "0123456789\r\n0123456789\r\n0123456"},
        TitleCase{"CutInsideALineBreak", std::string(30, 'a') + "\r\n",
                  std::string(30, 'a') + "\r"},
        TitleCase{"ExactlyThirtyOne", std::string(31, 'b'), std::string(31, 'b')},
        TitleCase{"MultiByteCharacterThatFits", std::string(29, 'a') + "\xC3\xA9xyz",
                  std::string(29, 'a') + "\xC3\xA9"},
        TitleCase{"MultiByteCharacterCutByTheLimit", std::string(30, 'a') + "\xC3\xA9\r\n",
                  std::string(30, 'a')},
        TitleCase{"ThreeByteCharacterCut", std::string(29, 'a') + "\xE2\x82\xAC",
                  std::string(29, 'a')},
        // A Windows-1252 line: E9 is one character, not the start of three.
        TitleCase{"Windows1252ByteAtTheLimit", std::string(30, 'a') + "\xE9xyz\r\n",
                  std::string(30, 'a') + "\xE9"},
        TitleCase{"Windows1252SecondLine", "caf\xE9\r\n" + std::string(24, 'b') + "\xE9\xE8\r\n",
                  "caf\xE9\r\n" + std::string(24, 'b') + "\xE9"},
        TitleCase{"Utf8LineAfterAWindows1252One",
                  "caf\xE9\r\n" + std::string(24, 'b') + "\xC3\xA9\r\n",
                  "caf\xE9\r\n" + std::string(24, 'b')}),
    testsupport::RowName());

} // namespace
