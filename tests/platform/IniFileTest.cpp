/*
 * Checks how single settings are read from and written to an INI file, using a temporary folder
 * for each test. The tables give the file's bytes before the call and the value or the complete
 * bytes expected after it, so line ends, spacing and comments are part of what is tested. A
 * successful write is read back through the same object. A write that cannot be done must raise an
 * error and leave what is on disk as it was.
 */
#include "platform/IniFile.h"
#include "TableRow.h"
#include "TempDir.h"
#include "platform/Exceptions.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using platform::IniFile;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;
using namespace std::string_literals;

namespace {

// Longer than the 2047 bytes that a value is cut to when read.
const std::string kLong(3000, 'x');

struct ReadCase : testsupport::TableRow {
    std::optional<std::string> file; // none: no file at all
    std::string section;
    std::string key;
    std::string expected; // the default is always "<default>"
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsTheValueTheRulesGive) {
    TempDir dir;
    const auto file = dir.file("config.ini");
    // A row without content leaves the path without a file, which is a different case from a file
    // of zero bytes.
    if (GetParam().file)
        writeBytes(file, *GetParam().file);
    const IniFile ini(file);
    // The default is a text that no row has in its file, so a fallback cannot pass for a value
    // that was read. A key with nothing after the equals sign counts as present and gives an empty
    // string, not the default.
    EXPECT_EQ(ini.readString(GetParam().section, GetParam().key, "<default>"), GetParam().expected);
}

// Names match without regard to case or surrounding blanks. A value loses its outer blanks first
// and then one pair of equal quotes, so blanks inside the quotes survive and a doubled pair leaves
// one behind. A semicolon makes a comment only at the start of a line, and a hash never does. The
// first match wins for sections as well as keys: in FirstSectionWins the first section lacks Open,
// so the default is given although the second section has it.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, IniReadTest,
    ::testing::Values(
        ReadCase{"Plain", "[Dialogs]\r\nOpen=/music/\r\n", "Dialogs", "Open", "/music/"},
        ReadCase{"NoFile", std::nullopt, "Dialogs", "Open", "<default>"},
        ReadCase{"NoSection", "[Other]\r\nOpen=/x/\r\n", "Dialogs", "Open", "<default>"},
        ReadCase{"NoKey", "[Dialogs]\r\nAdd=/x/\r\n", "Dialogs", "Open", "<default>"},
        ReadCase{"EmptyFile", "", "Dialogs", "Open", "<default>"},
        ReadCase{"EmptyValue", "[Dialogs]\r\nOpen=\r\n", "Dialogs", "Open", ""},
        ReadCase{"CaseOfNames", "[dIALOGS]\r\nopen=/a/\r\n", "Dialogs", "OPEN", "/a/"},
        ReadCase{"OddSpacing", "  [ Dialogs ]\t\r\n \t Open \t=  /a b/ \t\r\n", "Dialogs", "Open",
                 "/a b/"},
        ReadCase{"DoubleQuotes", "[Dialogs]\r\nOpen=\" /a/ \"\r\n", "Dialogs", "Open", " /a/ "},
        ReadCase{"SingleQuotes", "[Dialogs]\r\nOpen='/a/'\r\n", "Dialogs", "Open", "/a/"},
        ReadCase{"OnlyOnePairGoes", "[Dialogs]\r\nOpen=\"\"/a/\"\"\r\n", "Dialogs", "Open",
                 "\"/a/\""},
        ReadCase{"QuoteOnOneSide", "[Dialogs]\r\nOpen=\"/a/\r\n", "Dialogs", "Open", "\"/a/"},
        ReadCase{"MixedQuotesStay", "[Dialogs]\r\nOpen=\"/a/'\r\n", "Dialogs", "Open", "\"/a/'"},
        ReadCase{"LoneQuote", "[Dialogs]\r\nOpen=\"\r\n", "Dialogs", "Open", "\""},
        ReadCase{"CommentedKey", "[Dialogs]\r\n  ;Open=/old/\r\nOpen=/new/\r\n", "Dialogs", "Open",
                 "/new/"},
        ReadCase{"HashIsNoComment", "[Dialogs]\r\n#Open=/x/\r\n", "Dialogs", "#Open", "/x/"},
        ReadCase{"NothingAfterValueIsComment", "[Dialogs]\r\nOpen=b ;c\r\n", "Dialogs", "Open",
                 "b ;c"},
        ReadCase{"LineWithoutEqualsIsNoKey", "[Dialogs]\r\nOpen\r\n", "Dialogs", "Open",
                 "<default>"},
        ReadCase{"SecondEqualsBelongsToValue", "[Dialogs]\r\nOpen=a=b\r\n", "Dialogs", "Open",
                 "a=b"},
        ReadCase{"KeyBeforeAnySection", "Open=/x/\r\n[Dialogs]\r\n", "Dialogs", "Open",
                 "<default>"},
        ReadCase{"KeyOfAnotherSection", "[Dialogs]\r\n[Other]\r\nOpen=/x/\r\n", "Dialogs", "Open",
                 "<default>"},
        ReadCase{"FirstKeyWins", "[Dialogs]\r\nOpen=/1/\r\nOpen=/2/\r\n", "Dialogs", "Open", "/1/"},
        ReadCase{"FirstSectionWins", "[Dialogs]\r\nAdd=/1/\r\n[Dialogs]\r\nOpen=/2/\r\n", "Dialogs",
                 "Open", "<default>"},
        ReadCase{"LoneLf", "[Other]\nA=1\n[Dialogs]\nOpen=/lf/\n", "Dialogs", "Open", "/lf/"},
        ReadCase{"LoneCr", "[Other]\rA=1\r[Dialogs]\rOpen=/cr/\r", "Dialogs", "Open", "/cr/"},
        ReadCase{"NoFinalLineEnd", "[Dialogs]\r\nOpen=/end/", "Dialogs", "Open", "/end/"},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[Dialogs]\r\nOpen=/bom/\r\n", "Dialogs", "Open",
                 "/bom/"},
        ReadCase{"BytesUnconverted", "[Dialogs]\r\nOpen=/m\xE9lodie/\xC3\xA9/\r\n", "Dialogs",
                 "Open", "/m\xE9lodie/\xC3\xA9/"},
        ReadCase{"CutAt2047", "[Dialogs]\r\nOpen=" + kLong + "\r\n", "Dialogs", "Open",
                 std::string(2047, 'x')},
        ReadCase{"Exactly2047", "[Dialogs]\r\nOpen=" + std::string(2047, 'y') + "\r\n", "Dialogs",
                 "Open", std::string(2047, 'y')}),
    testsupport::RowName());

struct WriteCase : testsupport::TableRow {
    std::optional<std::string> file;
    std::string key;
    std::string value;
    // The whole file after the write, so a byte changed anywhere else fails the row.
    std::string expected;
};

class IniWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTest, WritesOneKeyAndKeepsEveryOtherByte) {
    TempDir dir;
    const auto file = dir.file("config.ini");
    if (GetParam().file)
        writeBytes(file, *GetParam().file);
    IniFile ini(file);
    ini.writeString("Dialogs", GetParam().key, GetParam().value);
    EXPECT_EQ(readBytes(file), GetParam().expected);
    // Reading through the same object shows that it gives the new value without being created
    // again.
    EXPECT_EQ(ini.readString("Dialogs", GetParam().key, "<default>"), GetParam().value);
}

// Mixes CRLF, lone LF and lone CR, blanks around names, a quoted value, a comment between keys and
// a last line without an end. Another section has an Open of its own that must stay untouched, and
// the section and key to be found are in lower case.
const std::string kRich = "; settings\r\n"
                          "\r\n"
                          "[Other]\r\n"
                          "Open=/other/\r\n"
                          "[ dialogs ]  \n"
                          "  open  =  \"/old/\"  \r"
                          "; HTML below\r\n"
                          "HTML=/html/\r\n"
                          "\r\n"
                          "[Last]\r\n"
                          "x=1";

// A replaced line is rewritten as key, equals sign and value, keeping the file's spelling of the
// key and its own line end: the spaced and quoted open line in kRich becomes open=/new/ with its
// lone CR. A new key goes after the last key of the section, before any blank line, or right under
// the header when there is no key. Added lines end in CRLF even in an LF file, and a last line
// without an end gets one first. The s suffix in the last row keeps the text behind the NUL byte.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, IniWriteTest,
    ::testing::Values(
        WriteCase{"NoFile", std::nullopt, "Open", "/music/", "[Dialogs]\r\nOpen=/music/\r\n"},
        WriteCase{"EmptyFile", "", "Open", "/m/", "[Dialogs]\r\nOpen=/m/\r\n"},
        WriteCase{"ReplaceInPlace", kRich, "Open", "/new/",
                  "; settings\r\n\r\n[Other]\r\nOpen=/other/\r\n[ dialogs ]  \n"
                  "open=/new/\r; HTML below\r\nHTML=/html/\r\n\r\n[Last]\r\nx=1"},
        WriteCase{"NewKeyAfterLastKey", kRich, "Add", "/add/",
                  "; settings\r\n\r\n[Other]\r\nOpen=/other/\r\n[ dialogs ]  \n"
                  "  open  =  \"/old/\"  \r; HTML below\r\nHTML=/html/\r\nAdd=/add/\r\n"
                  "\r\n[Last]\r\nx=1"},
        WriteCase{"EmptyValueKeepsKey", "[Dialogs]\r\nOpen=/x/\r\n", "Open", "",
                  "[Dialogs]\r\nOpen=\r\n"},
        WriteCase{"KeyInSectionWithoutKeys", "[Dialogs]\r\n; none yet\r\n", "Open", "/a/",
                  "[Dialogs]\r\nOpen=/a/\r\n; none yet\r\n"},
        WriteCase{"NewSectionAtEnd", "[Other]\r\nA=1\r\n", "Open", "/a/",
                  "[Other]\r\nA=1\r\n[Dialogs]\r\nOpen=/a/\r\n"},
        WriteCase{"NewSectionAfterMissingLineEnd", "[Other]\nA=1", "Open", "/a/",
                  "[Other]\nA=1\r\n[Dialogs]\r\nOpen=/a/\r\n"},
        WriteCase{"NewKeyAtEndWithoutLineEnd", "[Dialogs]\nOpen=/o/", "Add", "/a/",
                  "[Dialogs]\nOpen=/o/\r\nAdd=/a/\r\n"},
        WriteCase{"ReplaceLastLineWithoutLineEnd", "[Dialogs]\nOpen=/o/", "Open", "/n/",
                  "[Dialogs]\nOpen=/n/"},
        WriteCase{"FirstDuplicateReplaced", "[Dialogs]\r\nOpen=1\r\nOpen=2\r\n", "Open", "3",
                  "[Dialogs]\r\nOpen=3\r\nOpen=2\r\n"},
        WriteCase{"FirstSectionTakesNewKey", "[Dialogs]\r\nA=1\r\n[Dialogs]\r\nB=2\r\n", "Open",
                  "/o/", "[Dialogs]\r\nA=1\r\nOpen=/o/\r\n[Dialogs]\r\nB=2\r\n"},
        WriteCase{"ByteOrderMarkKept", "\xEF\xBB\xBF[Dialogs]\r\nOpen=1\r\n", "Open", "2",
                  "\xEF\xBB\xBF[Dialogs]\r\nOpen=2\r\n"},
        WriteCase{"CommentedKeyIsNoKey", "[Dialogs]\r\n;Open=1\r\n", "Open", "2",
                  "[Dialogs]\r\nOpen=2\r\n;Open=1\r\n"},
        WriteCase{"NulBytesElsewhereKept", "[Other]\r\nA=\0\r\n"s, "Open", "1",
                  "[Other]\r\nA=\0\r\n[Dialogs]\r\nOpen=1\r\n"s}),
    testsupport::RowName());

// Passes only if the write raises SettingsWriteError with the file's name in its message. An
// exception of another type is not caught here and fails the calling test.
void ExpectUnableToWrite(IniFile& ini, const std::string& value) {
    try {
        ini.writeString("Dialogs", "Open", value);
        ADD_FAILURE() << "no error";
    } catch (const platform::SettingsWriteError& e) {
        EXPECT_EQ(e.message(), "Unable to write to " + ini.fileName());
    }
}

TEST(IniFileTest, ImmutableFileRaisesAndStaysUnchanged) {
    TempDir dir;
    const auto file = dir.file("config.ini");
    const std::string before = "[Dialogs]\r\nOpen=/kept/\r\n";
    writeBytes(file, before);
    // Set after the content is written, because the flag blocks writing even for root, which
    // permission bits would not. Being declared after `dir`, the lock is destroyed before it; a
    // file that is still immutable could not be deleted with its folder.
    testsupport::Immutable lock(file);
    // Setting the flag needs privileges and a file system that supports it, so the test is skipped
    // where either is lacking.
    if (!lock.ok())
        GTEST_SKIP() << "cannot set the immutable flag here";
    IniFile ini(file);
    ExpectUnableToWrite(ini, "/new/");
    EXPECT_EQ(readBytes(file), before);
    // Exactly one entry, the settings file itself, may be in the folder: a temporary file left
    // over from the failed write would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(IniFileTest, MissingFolderOrFolderInPlaceRaises) {
    TempDir dir;
    // The parent folder does not exist, and the write must fail without creating it.
    IniFile missing(dir.file("gone/config.ini"));
    ExpectUnableToWrite(missing, "/x/");
    EXPECT_FALSE(testsupport::exists(dir.file("gone")));

    // A folder now has the settings file's name, so it cannot be opened for writing. Reading from
    // it is no error and gives the default.
    ASSERT_EQ(::mkdir(dir.file("config.ini").c_str(), 0755), 0);
    IniFile folder(dir.file("config.ini"));
    ExpectUnableToWrite(folder, "/x/");
    EXPECT_EQ(folder.readString("Dialogs", "Open", "d"), "d");
}

TEST(IniFileTest, LineBreakInValueIsRefusedAndFileUnchanged) {
    TempDir dir;
    const auto file = dir.file("config.ini");
    const std::string before = "[Dialogs]\r\nOpen=/kept/\r\n";
    writeBytes(file, before);
    IniFile ini(file);
    // Tries LF, CR and CRLF. Written as it stands, the first value would end its line early and
    // add a section and a key of its own to the file, so such a value must be refused before
    // anything is written.
    for (const char* value : {"/a\n[Other]\nx=/", "/a\r/", "/a\r\n/"})
        ExpectUnableToWrite(ini, value);
    EXPECT_EQ(readBytes(file), before);
}

} // namespace
