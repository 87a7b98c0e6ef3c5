/*
 * Tests the registry store from its text up to the accessor that programs use. The first tables
 * feed text to parseRegistryFile and formatRegistryFile and check the one written form, and that
 * damaged text is reported with its line. The tests on RegistryStoreTest then put a store file in
 * a temporary folder, act on it through a Registry and compare the bytes of the file, since a
 * change must be in the file once the call has returned. Writing the file directly between two
 * calls plays the part of another program, and one test forks two real ones. The last table covers
 * where the store file is looked for.
 */
#include "platform/Registry.h"
#include "TableRow.h"
#include "platform/SafeFileWriter.h"

#include "TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::Registry;
using platform::RootKey;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

// ---- the file format ----

struct ParseCase : testsupport::TableRow {
    std::string input;
    std::string written; // the text the parsed store is written as
};

class RegistryParseTest : public ::testing::TestWithParam<ParseCase> {};

// The written text must be a fixed point: parsing it gives an equal tree, and formatting that tree
// gives the same bytes again. The last parse uses another file name, so the name cannot leak into
// the output.
TEST_P(RegistryParseTest, WritesTheStoreInItsOneFormAndReadsThatBackUnchanged) {
    const auto tree = platform::parseRegistryFile(GetParam().input, "store.reg");
    const std::string written = platform::formatRegistryFile(tree);
    EXPECT_EQ(written, GetParam().written);
    EXPECT_EQ(platform::parseRegistryFile(written, "store.reg"), tree);
    EXPECT_EQ(platform::formatRegistryFile(platform::parseRegistryFile(written, "x")), written);
}

// Serves as input and as expected output, so it must stay in the exact written form. "Odd" stays
// hex(1) because a quoted string could not carry the zero byte in its middle, and "Short" stays
// hex(4) because dword: needs 8 digits, which is 4 bytes, and it has 2.
const std::string kAllTypes = "REGEDIT4\r\n"
                              "\r\n"
                              "[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n"
                              "\r\n"
                              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Types]\r\n"
                              "@=\"default \\\"quoted\\\" C:\\\\dir\"\r\n"
                              "\"Number\"=dword:0000002a\r\n"
                              "\"Blob\"=hex:01,ff,00\r\n"
                              "\"Path\"=hex(2):25,54,4d,50,25,00\r\n"
                              "\"List\"=hex(7):61,00,62,00,00\r\n"
                              "\"Nothing\"=hex(0):\r\n"
                              "\"Empty\"=\"\"\r\n"
                              "\"Odd\"=hex(1):61,00,62,00\r\n"
                              "\"Short\"=hex(4):01,02\r\n"
                              "\"Big\"=hex(b):01,02,03,04,05,06,07,08\r\n"
                              "\r\n"
                              "[HKEY_CURRENT_USER\\Empty key]\r\n"
                              "\r\n"
                              "[HKEY_CLASSES_ROOT]\r\n"
                              "@=\"root value\"\r\n"
                              "\r\n";

std::string longBinary() {
    std::string text = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"Data\"=hex:";
    // 60 bytes: 22 fit on the first line, 25 on each continued one (80 columns with the "\").
    for (int i = 0; i < 60; ++i) {
        // The name and "hex:" take 11 columns, 22 bytes with their commas 66 and the "\" one more:
        // 78, where a 23rd byte would make 81. A continued line has 2 spaces, 25 bytes in 75
        // columns and the "\", again 78. So the breaks come before byte 22 and before byte 22 + 25
        // = 47.
        if (i == 22 || i == 47)
            text += "\\\r\n  ";
        char b[4];
        std::snprintf(b, sizeof b, "%02x", i);
        text += b;
        // No comma after the last byte: a list that ends in one is damage (see HexEndsInAComma).
        if (i < 59)
            text += ',';
    }
    return text + "\r\n\r\n";
}

// 23 bytes fill the first line to exactly 80 columns: the last needs no room for a "\".
std::string fullLine() {
    std::string text = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"Data1\"=hex:";
    // The longer name takes 12 columns with "hex:". Then 22 bytes with commas take 66 and the last
    // byte, without a comma, 2: exactly 80. A writer that kept a column free for a "\" on the last
    // line too would break this line.
    for (int i = 0; i < 23; ++i) {
        // Two digits, the comma and the closing zero fill these 4 bytes exactly.
        char b[4];
        std::snprintf(b, sizeof b, i < 22 ? "%02x," : "%02x", i);
        text += b;
    }
    return text + "\r\n\r\n";
}

// Rows with one text twice prove that the written form is left alone; the others show what is
// normalised. Missing parents get sections of their own, so A\B\C also gives A and A\B. A name met
// again in another letter case means the same key or value: the first spelling and place stay and
// the last data wins, so "x" set to 1, 2 and 4 is written once, as 4, ahead of "y". Subkeys follow
// their parent, which puts A\C before B although it was read after it.
INSTANTIATE_TEST_SUITE_P(
    Store, RegistryParseTest,
    ::testing::Values(
        ParseCase{"EmptyStore", "REGEDIT4\r\n", "REGEDIT4\r\n\r\n"},
        ParseCase{"EveryValueType", kAllTypes, kAllTypes},
        ParseCase{"HexWrappedAt80Columns", longBinary(), longBinary()},
        ParseCase{"HexFillingALastLineOf80Columns", fullLine(), fullLine()},
        ParseCase{
            "ParentsOfADeepKeyLfEndsAndComments",
            "REGEDIT4\n; a comment\n\n[hkey_local_machine\\A\\B\\C]\n\"v\"=\"1\"\n",
            "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\r\n[HKEY_LOCAL_MACHINE\\A\\B]\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\A\\B\\C]\r\n\"v\"=\"1\"\r\n\r\n"},
        ParseCase{"CaseBlindKeysAndAValueSetTwiceKeepsItsPlace",
                  "REGEDIT4\r\n[HKEY_CURRENT_USER\\Soft]\r\n\"a\"=\"1\"\r\n\"b\"=\"2\"\r\n"
                  "[HKEY_CURRENT_USER\\SOFT]\r\n\"A\"=dword:00000003\r\n",
                  "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Soft]\r\n\"a\"=dword:00000003\r\n"
                  "\"b\"=\"2\"\r\n\r\n"},
        ParseCase{"AKeyNamedAgainAfterOthersAndAValueSetTwiceInOneKey",
                  "REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"1\"\r\n\"X\"=\"2\"\r\n"
                  "[HKEY_CURRENT_USER\\B]\r\n\"b\"=dword:0000002A\r\n"
                  "[HKEY_CURRENT_USER\\a\\C]\r\n[HKEY_CURRENT_USER\\a]\r\n\"y\"=\"3\"\r\n"
                  "\"x\"=\"4\"\r\n",
                  "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"4\"\r\n\"y\"=\"3\"\r\n\r\n"
                  "[HKEY_CURRENT_USER\\A\\C]\r\n\r\n[HKEY_CURRENT_USER\\B]\r\n"
                  "\"b\"=dword:0000002a\r\n\r\n"},
        ParseCase{"ContinuedUpperCaseHexAndEmptyNameAsDefault",
                  "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\.m3u]\r\n\"\"=hex(1):6D,33,\\\r\n"
                  "\t 75,00\r\n",
                  "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\.m3u]\r\n@=\"m3u\"\r\n\r\n"},
        ParseCase{"AStringWithALineBreakIsWrittenAsHex",
                  "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n\"s\"=hex(1):61,0a,62,00\r\n",
                  "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"s\"=hex(1):61,0a,62,00\r\n\r\n"},
        ParseCase{"EightBitBytesPassUnchanged",
                  "REGEDIT4\r\n[HKEY_CURRENT_USER\\Caf\xe9]\r\n\"\xe9t\xe9\"=\"\xff\"\r\n",
                  "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Caf\xe9]\r\n\"\xe9t\xe9\"=\"\xff\"\r\n"
                  "\r\n"}),
    testsupport::RowName());

struct DamageCase : testsupport::TableRow {
    std::string input;
    int line;
};

class RegistryDamageTest : public ::testing::TestWithParam<DamageCase> {};

// Only the start of the message is compared, so the wording after the line number may change
// without touching this table.
TEST_P(RegistryDamageTest, NamesTheFileAndTheLine) {
    try {
        platform::parseRegistryFile(GetParam().input, "/data/registry.reg");
        FAIL() << "parsed";
    } catch (const platform::RegistryFileError& e) {
        EXPECT_EQ(e.line(), GetParam().line);
        const std::string prefix =
            "Registry file /data/registry.reg, line " + std::to_string(GetParam().line) + ": ";
        EXPECT_EQ(std::string(e.what()).substr(0, prefix.size()), prefix) << e.what();
    }
}

const std::string kHead = "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n";

INSTANTIATE_TEST_SUITE_P(
    Store, RegistryDamageTest,
    ::testing::Values(DamageCase{"EmptyFile", "", 1},
                      DamageCase{"AnotherHeader", "REGEDIT5\r\n", 1},
                      DamageCase{"ByteOrderMark", "\xEF\xBB\xBFREGEDIT4\r\n", 1},
                      DamageCase{"ValueBeforeAnyKey", "REGEDIT4\r\n\"a\"=\"b\"\r\n", 2},
                      DamageCase{"UnknownRoot", "REGEDIT4\r\n[HKEY_USERS\\x]\r\n", 2},
                      DamageCase{"KeyLineWithoutClosingBracket",
                                 "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\r\n", 3},
                      DamageCase{"EmptyKeyName", "REGEDIT4\r\n[HKEY_CURRENT_USER\\a\\\\b]\r\n", 2},
                      DamageCase{"StrayText", kHead + "junk\r\n", 3},
                      DamageCase{"UnclosedName", kHead + "\"a=\"b\"\r\n", 3},
                      DamageCase{"UnknownEscape", kHead + "\"a\"=\"C:\\dir\"\r\n", 3},
                      DamageCase{"TextAfterTheString", kHead + "\"a\"=\"b\" x\r\n", 3},
                      DamageCase{"ShortDword", kHead + "\"a\"=dword:2a\r\n", 3},
                      DamageCase{"DwordNotHex", kHead + "\"a\"=dword:0000002g\r\n", 3},
                      DamageCase{"BadHexByte", kHead + "\"a\"=hex:1,02\r\n", 3},
                      DamageCase{"HexEndsInAComma", kHead + "\"a\"=hex:01,\r\n", 3},
                      DamageCase{"BadHexType", kHead + "\"a\"=hex(x):01\r\n", 3},
                      DamageCase{"UnknownData", kHead + "\"a\"=qword:1\r\n", 3},
                      DamageCase{"ContinuationPastTheEnd", kHead + "\"a\"=hex:01,\\\r\n", 3},
                      DamageCase{"BadContinuedLine", kHead + "\"a\"=hex:01,\\\r\n  zz\r\n", 4}),
    testsupport::RowName());

// ---- the accessor over a store file ----

class RegistryStoreTest : public ::testing::Test {
protected:
    std::string Store() const { return dir.file("registry.reg"); }
    // Replaces the whole file without going through the accessor or its lock. The body starts with
    // a key section, because the header is already put in front of it.
    void Write(const std::string& body) { writeBytes(Store(), "REGEDIT4\r\n\r\n" + body); }
    TempDir dir;
};

struct ReadCase : testsupport::TableRow {
    std::string valueLine;
    std::string text;  // what readString gives
    // Empty means the read must succeed, whatever text holds. The Absent row therefore expects an
    // empty string and no failure.
    std::string error; // or the failure's message
};

class RegistryReadStringTest : public RegistryStoreTest,
                               public ::testing::WithParamInterface<ReadCase> {};

TEST_P(RegistryReadStringTest, ReadsTheValueAsTheAccessorDoes) {
    Write("[HKEY_CLASSES_ROOT\\.m3u]\r\n" + GetParam().valueLine + "\r\n");
    Registry registry(Store());
    registry.setRootKey(RootKey::ClassesRoot);
    // The path is looked up under the root key set just before, so that call has to come first.
    // The key is stored as ".m3u" and, in the first row, the value as "v": both are found in
    // another letter case.
    ASSERT_TRUE(registry.openKey(".M3U", false));
    if (GetParam().error.empty()) {
        EXPECT_EQ(registry.readString("V"), GetParam().text);
    } else {
        try {
            registry.readString("V");
            FAIL() << "read";
        } catch (const platform::RegistryDataTypeError& e) {
            EXPECT_STREQ(e.what(), GetParam().error.c_str());
        }
    }
}

// Types 1 and 2 read as text, cut at the first zero byte if there is one: 61,00,62,00 gives "a"
// and 61,62 gives "ab". A value without data reads as empty text even when its type is a number or
// binary. As soon as those types have data, the read raises the type error, which names the value
// as the caller spelled it.
INSTANTIATE_TEST_SUITE_P(
    Store, RegistryReadStringTest,
    ::testing::Values(
        ReadCase{"String", "\"v\"=\"m3ufile\"", "m3ufile", ""},
        ReadCase{"Absent", "\"other\"=\"x\"", "", ""},
        ReadCase{"ExpandableNotExpanded", "\"V\"=hex(2):25,48,4f,4d,45,25,00", "%HOME%", ""},
        ReadCase{"CutAtTheFirstNul", "\"V\"=hex(1):61,00,62,00", "a", ""},
        ReadCase{"StringWithoutNul", "\"V\"=hex(1):61,62", "ab", ""},
        ReadCase{"EmptyNumber", "\"V\"=hex(4):", "", ""},
        ReadCase{"EmptyBinary", "\"V\"=hex:", "", ""},
        ReadCase{"Number", "\"V\"=dword:00000001", "", "Invalid data type for 'V'"},
        ReadCase{"Binary", "\"V\"=hex:61,00", "", "Invalid data type for 'V'"},
        ReadCase{"MultiString", "\"V\"=hex(7):61,00,00", "", "Invalid data type for 'V'"},
        ReadCase{"NoneWithData", "\"V\"=hex(0):00", "", "Invalid data type for 'V'"}),
    testsupport::RowName());

TEST_F(RegistryStoreTest, ADefaultValueOfAnotherTypeFailsWithAnEmptyName) {
    Write("[HKEY_CLASSES_ROOT\\.m3u]\r\n@=dword:00000001\r\n\r\n");
    Registry registry(Store());
    registry.setRootKey(RootKey::ClassesRoot);
    ASSERT_TRUE(registry.openKey(".m3u", false));
    EXPECT_THROW(
        {
            try {
                registry.readString("");
            } catch (const platform::RegistryDataTypeError& e) {
                EXPECT_STREQ(e.what(), "Invalid data type for ''");
                // Thrown on so that EXPECT_THROW sees it. Without this the block would end
                // normally and count as having thrown nothing.
                throw;
            }
        },
        platform::RegistryDataTypeError);
}

TEST_F(RegistryStoreTest, OpeningCreatesOnlyWhenAskedAndWritesTheStore) {
    Registry registry(Store());
    registry.setRootKey(RootKey::CurrentUser);
    EXPECT_FALSE(registry.openKey("Software\\Shell Folders", false));
    // An open that finds nothing must not leave an empty store behind.
    EXPECT_FALSE(testsupport::exists(Store()));
    EXPECT_TRUE(registry.openKey("Software\\Shell Folders", true));
    EXPECT_EQ(readBytes(Store()), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\Software\\Shell Folders]\r\n\r\n");
    registry.closeKey();
    // A backslash at either end of the path is ignored, and the letter case differs from the one
    // the key was made with.
    EXPECT_TRUE(registry.openKey("\\SOFTWARE\\shell folders\\", false));
}

// No root key is set here, and the new key lands under HKEY_CURRENT_USER: that is the root a
// Registry starts with. Both "data" and "morvane" are missing before the call.
TEST_F(RegistryStoreTest, MakesTheMissingFoldersOfTheStore) {
    Registry registry(dir.file("data/morvane/registry.reg"));
    EXPECT_TRUE(registry.openKey("K", true));
    EXPECT_EQ(readBytes(dir.file("data/morvane/registry.reg")),
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\r\n");
}

TEST_F(RegistryStoreTest, DeletesAValueOfTheOpenKeyOnly) {
    Write("[HKEY_LOCAL_MACHINE\\E]\r\n\"DisplayName\"=\"M\"\r\n\"Keep\"=\"k\"\r\n\r\n"
          "[HKEY_CURRENT_USER\\E]\r\n\"DisplayName\"=\"M\"\r\n\r\n");
    Registry registry(Store());
    registry.setRootKey(RootKey::LocalMachine);
    ASSERT_TRUE(registry.openKey("e", false));
    // The key is opened as "e" and the value named in lower case, yet both match. The second
    // delete finds nothing and gives false, and the value of the same name under the other root
    // stays.
    EXPECT_TRUE(registry.deleteValue("displayname"));
    EXPECT_FALSE(registry.deleteValue("DisplayName"));
    EXPECT_EQ(readBytes(Store()),
              "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\E]\r\n\"Keep\"=\"k\"\r\n\r\n"
              "[HKEY_CURRENT_USER\\E]\r\n\"DisplayName\"=\"M\"\r\n\r\n");
}

TEST_F(RegistryStoreTest, DeletesAKeyTreeAndLeavesItsSiblings) {
    // Gives no sections for m3ufile, shell or open, which appear in the expected text because
    // parents are written out. The key "editor" is there because its name begins with "edit":
    // names are matched whole, so deleting "edit" must leave it.
    Write("[HKEY_CLASSES_ROOT\\m3ufile\\shell\\edit]\r\n@=\"Edit\"\r\n\r\n"
          "[HKEY_CLASSES_ROOT\\m3ufile\\shell\\edit\\command]\r\n@=\"editor %1\"\r\n\r\n"
          "[HKEY_CLASSES_ROOT\\m3ufile\\shell\\edit\\command\\deeper]\r\n\r\n"
          "[HKEY_CLASSES_ROOT\\m3ufile\\shell\\edit\\ddeexec]\r\n\r\n"
          "[HKEY_CLASSES_ROOT\\m3ufile\\shell\\open\\command]\r\n@=\"player %1\"\r\n\r\n"
          "[HKEY_CLASSES_ROOT\\m3ufile\\shell\\editor]\r\n\r\n");
    Registry registry(Store());
    registry.setRootKey(RootKey::ClassesRoot);
    EXPECT_TRUE(registry.deleteKey("M3UFILE\\shell\\edit\\"));
    EXPECT_EQ(readBytes(Store()), "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\m3ufile]\r\n\r\n"
                                  "[HKEY_CLASSES_ROOT\\m3ufile\\shell]\r\n\r\n"
                                  "[HKEY_CLASSES_ROOT\\m3ufile\\shell\\open]\r\n\r\n"
                                  "[HKEY_CLASSES_ROOT\\m3ufile\\shell\\open\\command]\r\n"
                                  "@=\"player %1\"\r\n\r\n"
                                  "[HKEY_CLASSES_ROOT\\m3ufile\\shell\\editor]\r\n\r\n");
    EXPECT_FALSE(registry.deleteKey("m3ufile\\shell\\edit"));
    // An empty path names no subkey to delete, so the answer is false.
    EXPECT_FALSE(registry.deleteKey(""));
}

TEST_F(RegistryStoreTest, EveryReadTakesTheStoreAsAnotherProgramLeftIt) {
    // The other program's text has the same length as the one read before.
    Write("[HKEY_CLASSES_ROOT\\.m3u]\r\n@=\"m3ufile\"\r\n\r\n");
    Registry registry(Store());
    registry.setRootKey(RootKey::ClassesRoot);
    ASSERT_TRUE(registry.openKey(".m3u", false));
    EXPECT_EQ(registry.readString(""), "m3ufile");
    // Same length as before, so a store that compared file sizes to decide whether to read again
    // would still answer "m3ufile".
    Write("[HKEY_CLASSES_ROOT\\.m3u]\r\n@=\"m3uFILE\"\r\n\r\n");
    EXPECT_EQ(registry.readString(""), "m3uFILE");

    // A change is made on the store as it is then, and the next read sees both.
    Write("[HKEY_CLASSES_ROOT\\.m3u]\r\n@=\"m3uFILE\"\r\n\"Other\"=\"o\"\r\n\r\n");
    // The accessor last read a store without "Other". If it changed that older tree and wrote it
    // out, the value added meanwhile would be lost.
    EXPECT_TRUE(registry.deleteValue(""));
    EXPECT_EQ(readBytes(Store()),
              "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\.m3u]\r\n\"Other\"=\"o\"\r\n\r\n");
    EXPECT_EQ(registry.readString(""), "");
    Write("[HKEY_CLASSES_ROOT\\.m3u]\r\n@=\"again\"\r\n\r\n");
    EXPECT_EQ(registry.readString(""), "again");
    registry.closeKey();
    ::unlink(Store().c_str());
    // A missing store file counts as an empty store: the key is not found and nothing is thrown.
    EXPECT_FALSE(registry.openKey(".m3u", false));
}

TEST_F(RegistryStoreTest, AnotherProgramsChangeNearTheEndOfALargeStoreIsSeen) {
    // Half a megabyte, then the value: changed in its last bytes only, to the same length.
    std::string keys;
    // Ends once the keys take at least 512 KiB, which puts the value that changes far from the
    // start. A check of the size or of the first part of the file would miss the change.
    for (int i = 0; keys.size() < (512 << 10); ++i)
        keys += "[HKEY_CURRENT_USER\\Key " + std::to_string(i) + "]\r\n\r\n";
    const std::string value =
        "[HKEY_CLASSES_ROOT\\.m3u]\r\n\"Other\"=\"o\"\r\n@=\"m3ufile\"\r\n\r\n";
    Write(keys + value);
    Registry registry(Store());
    registry.setRootKey(RootKey::ClassesRoot);
    ASSERT_TRUE(registry.openKey(".m3u", false));
    EXPECT_EQ(registry.readString(""), "m3ufile");
    Write(keys + "[HKEY_CLASSES_ROOT\\.m3u]\r\n\"Other\"=\"o\"\r\n@=\"m3uFILE\"\r\n\r\n");
    EXPECT_EQ(registry.readString(""), "m3uFILE");

    // The same after a change of its own.
    ASSERT_TRUE(registry.deleteValue("Other"));
    std::string written = readBytes(Store());
    // Makes sure that the offset used below points at "FILE".
    ASSERT_TRUE(written.ends_with("@=\"m3uFILE\"\r\n\r\n"));
    EXPECT_EQ(registry.readString(""), "m3uFILE");
    // Behind "FILE" come the quote and two line ends, 5 bytes, so the 4 letters begin 9 bytes
    // before the end. The length stays the same, and this time the text read before is one the
    // accessor wrote itself.
    written.replace(written.size() - 9, 4, "file");
    writeBytes(Store(), written);
    EXPECT_EQ(registry.readString(""), "m3ufile");
}

// A key with many subkeys, one of which is deleted: the others keep their order and are all
// found under any letter case, before and after, and a subkey made afterwards goes last.
struct ManySubkeysCase : testsupport::TableRow {
    int deleted; // which of the 40
};

class RegistryManySubkeysTest : public RegistryStoreTest,
                                public ::testing::WithParamInterface<ManySubkeysCase> {};

TEST_P(RegistryManySubkeysTest, DeletingOneKeepsTheOthersFoundAndInOrder) {
    constexpr int kSubkeys = 40;
    // Odd numbers end in "File" and even ones in "file", as in Type7File and Type8file. The
    // lookups below use other letter cases, so an exact match would not find them.
    const auto name = [](int i) { return "Type" + std::to_string(i) + (i % 2 ? "File" : "file"); };
    std::string body, kept;
    for (int i = 0; i < kSubkeys; ++i) {
        const std::string section =
            "[HKEY_CLASSES_ROOT\\" + name(i) + "]\r\n@=\"" + std::to_string(i) + "\"\r\n\r\n";
        body += section;
        if (i != GetParam().deleted)
            kept += section;
    }
    Write(body);
    Registry registry(Store());
    registry.setRootKey(RootKey::ClassesRoot);
    // Looks a subkey up before the delete, so that anything the accessor remembers about names is
    // in use when one of them goes. No row deletes number 7.
    ASSERT_TRUE(registry.openKey("TYPE7FILE", false));
    EXPECT_EQ(registry.readString(""), "7");
    EXPECT_TRUE(registry.deleteKey("type" + std::to_string(GetParam().deleted) + "FILE"));
    EXPECT_EQ(readBytes(Store()), "REGEDIT4\r\n\r\n" + kept);
    for (int i = 0; i < kSubkeys; ++i) {
        registry.closeKey();
        // Expects true for the 39 that stay and false for the deleted one. Reading the number back
        // shows that the name leads to its own key and not to a neighbour that moved up.
        EXPECT_EQ(registry.openKey("TYPE" + std::to_string(i) + "FILE", false),
                  i != GetParam().deleted)
            << name(i);
        if (i != GetParam().deleted) {
            EXPECT_EQ(registry.readString(""), std::to_string(i));
        }
    }
    // Makes the deleted key anew together with a subkey. Both go behind the kept ones, even if the
    // key used to be first, and the new key has no default value, so nothing of the old one came
    // back.
    EXPECT_TRUE(registry.openKey(name(GetParam().deleted) + "\\Again", true));
    EXPECT_EQ(readBytes(Store()), "REGEDIT4\r\n\r\n" + kept + "[HKEY_CLASSES_ROOT\\" +
                                      name(GetParam().deleted) + "]\r\n\r\n[HKEY_CLASSES_ROOT\\" +
                                      name(GetParam().deleted) + "\\Again]\r\n\r\n");
}

INSTANTIATE_TEST_SUITE_P(Store, RegistryManySubkeysTest,
                         ::testing::Values(ManySubkeysCase{"First", 0},
                                           ManySubkeysCase{"Middle", 17},
                                           ManySubkeysCase{"Last", 39}),
                         testsupport::RowName());

TEST_F(RegistryStoreTest, DeletesATreeOfAThousandSubkeysInOneWrite) {
    std::string tree;
    for (int i = 0; i < 1000; ++i)
        tree += "[HKEY_CURRENT_USER\\Software\\Tree\\Subkey " + std::to_string(i) +
                "]\r\n\"Value\"=\"" + std::to_string(i) + "\"\r\n\r\n";
    // The input has no section for Software itself. The written store has one, ahead of its
    // subkey.
    const std::string kept = "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Kept]\r\n\"V\"=\"k\"\r\n\r\n";
    Write("[HKEY_CURRENT_USER\\Software\\Kept]\r\n\"V\"=\"k\"\r\n\r\n" + tree);
    // One write: the new store and its folder are flushed once each.
    int syncs = 0;
    // Counts the flushes and still does them. The function is held outside this test and refers to
    // the local counter, so it is taken out again right after the delete.
    platform::testing::setSyncFunction([&](int fd) {
        ++syncs;
        return ::fsync(fd);
    });
    Registry registry(Store());
    const bool deleted = registry.deleteKey("software\\TREE");
    platform::testing::setSyncFunction({});
    EXPECT_TRUE(deleted);
    // One write for each of the 1001 deleted keys would give 2002 here.
    EXPECT_EQ(syncs, 2);
    EXPECT_EQ(readBytes(Store()), "REGEDIT4\r\n\r\n" + kept);
    EXPECT_FALSE(registry.openKey("Software\\Tree\\Subkey 5", false));
}

// The store is made unwritable in each way that holds for root too.
enum class Lock { ImmutableFile, ImmutableFolder, Unprivileged };
struct LockCase : testsupport::TableRow {
    Lock lock;
};

class RegistryReadOnlyTest : public RegistryStoreTest,
                             public ::testing::WithParamInterface<LockCase> {};

TEST_P(RegistryReadOnlyTest, RefusesEveryFullAccessOpenAndChangesNothing) {
    const std::string before =
        "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\E]\r\n\"DisplayName\"=\"M\"\r\n"
        "\r\n[HKEY_LOCAL_MACHINE\\E\\Sub]\r\n\r\n";
    writeBytes(Store(), before);
    // Makes its own Registry, because it runs either in this process or as another user. The
    // refusals are returned as a number, which the caller compares with the six calls made.
    auto attempt = [this] {
        Registry registry(Store());
        registry.setRootKey(RootKey::LocalMachine);
        registry.store().read(); // readable, only not writable
        int refused = 0;
        // Asked to create nothing, and still refused: an open wants write access whatever its
        // second argument says.
        refused += !registry.openKey("E", false);
        refused += !registry.openKey("E", true);
        refused += !registry.openKey("New", true);
        refused += !registry.deleteKey("E");
        refused += !registry.deleteKey("E\\Sub");
        // The opens above were refused, so no key is open at this point.
        refused += !registry.deleteValue("DisplayName");
        return refused;
    };
    if (GetParam().lock == Lock::Unprivileged) {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to become another user";
        ::chmod(dir.path().c_str(), 0755);
        // With mode 0755 the other user can enter the folder and list it but cannot write there,
        // so the refusals come from missing write access.
        EXPECT_EQ(testsupport::runUnprivileged(attempt), 6);
    } else {
        // Lives to the end of this branch, so it is gone before the fixture's folder is.
        testsupport::Immutable lock(GetParam().lock == Lock::ImmutableFile ? Store() : dir.path());
        if (!lock.ok())
            GTEST_SKIP() << "chattr +i is not available here";
        EXPECT_EQ(attempt(), 6);
    }
    EXPECT_EQ(readBytes(Store()), before);
}

INSTANTIATE_TEST_SUITE_P(Store, RegistryReadOnlyTest,
                         ::testing::Values(LockCase{"ImmutableFile", Lock::ImmutableFile},
                                           LockCase{"ImmutableFolder", Lock::ImmutableFolder},
                                           LockCase{"Unprivileged", Lock::Unprivileged}),
                         testsupport::RowName());

TEST_F(RegistryStoreTest, ADamagedStoreIsReportedAndNeverOverwritten) {
    const std::string damaged = "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n\"a\"=dword:1\r\n";
    writeBytes(Store(), damaged);
    Registry registry(Store());
    try {
        // The key asked for has nothing to do with the damaged one. The whole file is parsed
        // before a change, so damage anywhere stops it, and the deleteKey below as well.
        registry.openKey("Other", true);
        FAIL() << "opened";
    } catch (const platform::RegistryFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Registry file " + Store() + ", line 3: a dword without 8 hex digits");
    }
    EXPECT_THROW(registry.deleteKey("K"), platform::RegistryFileError);
    EXPECT_EQ(readBytes(Store()), damaged);
}

TEST_F(RegistryStoreTest, TwoProgramsCreatingKeysAtOnceKeepEachOthersKeys) {
    constexpr int kKeys = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            // Made after the fork, so the two children share no accessor state and meet at the
            // store file and its lock alone.
            Registry registry(Store());
            int made = 0;
            // Each path starts at the root key and not at the key opened before. So the 40 keys
            // become siblings under P0 or P1 and do not nest.
            for (int i = 0; i < kKeys; ++i)
                made += registry.openKey("P" + std::to_string(c) + "\\K" + std::to_string(i), true);
            // Leaves without running destructors or the rest of the test program, so the child's
            // copy of the fixture cannot take away the folder that the other processes still use.
            std::_Exit(made == kKeys ? 0 : 1);
        }
    }
    // Both children must have ended before the store is read, or the count could be taken too
    // early.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto tree = Registry(Store()).store().read();
    for (int c = 0; c < 2; ++c) {
        const auto parent =
            tree.findSubKey(tree.root(RootKey::CurrentUser), "P" + std::to_string(c));
        ASSERT_NE(parent, platform::RegistryTree::kNoKey);
        // A child that wrote back a tree read before the other's last change would drop that key,
        // and one of the counts would be below 40.
        EXPECT_EQ(tree.subkeyCount(parent), static_cast<std::size_t>(kKeys));
    }
}

struct PathCase : testsupport::TableRow {
    // A null pointer unsets the variable, while "" sets it to an empty text. The DataHome row
    // shows that an empty MORVANE_REGISTRY counts as not given.
    const char* registry;
    const char* xdg;
    std::string expected; // "~" for $HOME
};

class RegistryPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(RegistryPathTest, FindsTheStoreFile) {
    auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    // Copied into a string, since the pointer from getenv may not outlive the setenv that follows.
    // The environment belongs to the whole process, so it is put back before the result is
    // checked.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/u", 1);
    set("MORVANE_REGISTRY", GetParam().registry);
    set("XDG_DATA_HOME", GetParam().xdg);
    const std::string path = platform::registryStorePath();
    ::unsetenv("MORVANE_REGISTRY");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(path, GetParam().expected);
}

// The named file wins over XDG_DATA_HOME, and that wins over the folder below HOME. A data home
// that is not an absolute path is passed over.
INSTANTIATE_TEST_SUITE_P(Store, RegistryPathTest,
                         ::testing::Values(PathCase{"Named", "/etc/reg.reg", "/x", "/etc/reg.reg"},
                                           PathCase{"DataHome", "", "/data",
                                                    "/data/morvane/registry.reg"},
                                           PathCase{"Default", nullptr, nullptr,
                                                    "/home/u/.local/share/morvane/registry.reg"},
                                           PathCase{"RelativeDataHomeIgnored", nullptr, "rel",
                                                    "/home/u/.local/share/morvane/registry.reg"}),
                         testsupport::RowName());

} // namespace
