/*
 * Checks how the uninstall code finds what was installed: the program folder from a path, the
 * desktop and Programs folders from the registry, and the item paths from both. Each registry test
 * writes a store file in a temporary folder before opening a Registry on it, then compares the
 * results. A folder comes back with its closing slash, ready for a file name to be appended, and
 * one that the registry does not name comes back empty.
 */
#include "uninstall/InstalledPaths.h"
#include "Installation.h"
#include "TableRow.h"
#include "uninstall/UserFolders.h"

#include "TempDir.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using testsupport::readBytes;
using testsupport::writeBytes;
using uninstall_test::kShellFolders;
using uninstall_test::Section;
using uninstall_test::storeText;

struct FolderCase : testsupport::TableRow {
    std::string path;
    std::string folder;
};

class InstallationFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(InstallationFolderTest, KeepsEverythingUpToTheLastSlash) {
    EXPECT_EQ(uninstall::installationFolder(GetParam().path), GetParam().folder);
}

// Only `/` separates; blanks and backslashes are ordinary characters. A path without a slash gives
// the word Error instead of a folder. The long row has 4000 characters in one component and must
// come back uncut.
INSTANTIATE_TEST_SUITE_P(
    Paths, InstallationFolderTest,
    ::testing::Values(FolderCase{"FullPath", "/opt/Morvane/Uninstall", "/opt/Morvane/"},
                      FolderCase{"AtTheRoot", "/Uninstall", "/"},
                      FolderCase{"EndsInASlash", "/opt/Morvane/", "/opt/Morvane/"},
                      FolderCase{"NoSlash", "Uninstall", "Error"}, FolderCase{"Empty", "", "Error"},
                      FolderCase{"BlanksAndBackslashes", "/a b/c\\d/Un\\install", "/a b/c\\d/"},
                      FolderCase{"LongerThanAPath", "/" + std::string(4000, 'x') + "/Uninstall",
                                 "/" + std::string(4000, 'x') + "/"}),
    testsupport::RowName());

// The Shell Folders key with `values`, or no such key at all.
std::string storeWithShellFolders(const std::optional<std::string>& values) {
    // The keys above Shell Folders are present either way, so a store without `values` differs by
    // that one section. Empty text is not the same as nothing: it gives the key with no values.
    std::vector<Section> sections;
    for (const char* key :
         {"", "\\Microsoft", "\\Microsoft\\Windows", "\\Microsoft\\Windows\\CurrentVersion",
          "\\Microsoft\\Windows\\CurrentVersion\\Explorer"})
        sections.push_back({std::string("HKEY_CURRENT_USER\\Software") + key, ""});
    if (values)
        sections.push_back({kShellFolders, *values});
    return storeText(sections);
}

struct LookupCase : testsupport::TableRow {
    std::optional<std::string> values; // the value lines of the key; nothing: no key
    std::string desktop;
    std::string programs;
};

class UserFolderTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(UserFolderTest, IsTheValueFollowedByASlashOrNothing) {
    testsupport::TempDir dir;
    const std::string store = dir.file("registry.reg");
    writeBytes(store, storeWithShellFolders(GetParam().values));
    platform::Registry registry(store);
    // The first lookup may have to create the key. The bytes are compared while `registry` still
    // lives, so a created key must already be in the file by then, not just when the object ends.
    EXPECT_EQ(uninstall::desktopFolder(registry), GetParam().desktop);
    EXPECT_EQ(uninstall::programsFolder(registry), GetParam().programs);
    // The key is there afterwards, with nothing written into it.
    EXPECT_EQ(readBytes(store), storeWithShellFolders(GetParam().values.value_or("")));
}

// hex(1) and hex(2) hold text as bytes. The expandable value comes back as %USER%/ with the
// variable left alone, and 2f,64,00,2f,78,00 ends at its first 00, giving `/d` and then the slash.
// Value names match in other letter cases too. An empty value gives an empty folder and leaves the
// other folder unaffected.
INSTANTIATE_TEST_SUITE_P(
    Values, UserFolderTest,
    ::testing::Values(
        LookupCase{"Strings", "\"Desktop\"=\"/home/u/Desktop\"\r\n\"Programs\"=\"/home/u/P\"\r\n",
                   "/home/u/Desktop/", "/home/u/P/"},
        LookupCase{"ExpandableTakenAsItStands",
                   "\"Programs\"=hex(2):25,55,53,45,52,25,00\r\n\"Desktop\"=\"D\"\r\n", "D/",
                   "%USER%/"},
        LookupCase{"TextUpToItsFirstNul", "\"Desktop\"=hex(1):2f,64,00,2f,78,00\r\n", "/d/", ""},
        LookupCase{"OtherLetterCase", "\"DESKTOP\"=\"/d\"\r\n\"programs\"=\"/p\"\r\n", "/d/",
                   "/p/"},
        // A folder that is not named is no folder: not the root of the file system.
        LookupCase{"AbsentValuesNameNoFolder", "", "", ""},
        LookupCase{"EmptyStringNamesNoFolder", "\"Desktop\"=\"\"\r\n\"Programs\"=\"/p\"\r\n", "",
                   "/p/"},
        LookupCase{"EmptyNumberNamesNoFolder", "\"Desktop\"=\"/d\"\r\n\"Programs\"=hex(4):\r\n",
                   "/d/", ""},
        LookupCase{"NoKeyIsCreatedEmpty", std::nullopt, "", ""}),
    testsupport::RowName());

TEST(UserFolderTest, AValueOfAnotherTypeIsAnError) {
    testsupport::TempDir dir;
    const std::string store = dir.file("registry.reg");
    // One value is a number and the other plain binary data. The binary one is refused although
    // its single byte, 2f, would read as a slash.
    writeBytes(store,
               storeWithShellFolders("\"Desktop\"=dword:00000001\r\n\"Programs\"=hex:2f\r\n"));
    platform::Registry registry(store);
    // EXPECT_THROW checks only the type of the exception, so the inner catch compares the message
    // and throws it on for the outer check.
    EXPECT_THROW(
        {
            try {
                uninstall::desktopFolder(registry);
            } catch (const platform::RegistryDataTypeError& e) {
                EXPECT_STREQ(e.what(), "Invalid data type for 'Desktop'");
                throw;
            }
        },
        platform::RegistryDataTypeError);
    EXPECT_THROW(uninstall::programsFolder(registry), platform::RegistryDataTypeError);
}

TEST(LocateInstallationTest, FillsThePathsFromTheProgramFolderAndTheUserFolders) {
    uninstall_test::Installation install;
    writeBytes(install.store(), storeText(install.sections()));
    platform::Registry registry(install.store());
    uninstall::InstalledPaths paths;
    // The first argument is the path of the Uninstall file, of which only the folder counts:
    // Morvane.exe and setup.log are expected beside it.
    uninstall::locateInstallation(install.installed("Uninstall"), registry, paths);
    EXPECT_EQ(paths.programFile, install.installed("Morvane.exe"));
    EXPECT_EQ(paths.setupLog, install.installed("setup.log"));
    EXPECT_EQ(paths.desktopShortcut, install.file("Desktop/Morvane.lnk"));
    EXPECT_EQ(paths.startMenuShortcut, install.file("Programs/Wendrel/Morvane.lnk"));
}

TEST(LocateInstallationTest, AFailedLookupLeavesTheShortcutsUnfilled) {
    uninstall_test::Installation install;
    // Desktop is binary data and makes the lookup throw, while Programs is good; even so, the
    // start-menu path must stay empty. `paths` keeps the two entries that come from the program
    // folder, so they have to be filled before the exception leaves.
    writeBytes(install.store(),
               storeWithShellFolders("\"Desktop\"=hex:2f,00\r\n\"Programs\"=\"/p\"\r\n"));
    platform::Registry registry(install.store());
    uninstall::InstalledPaths paths;
    EXPECT_THROW(uninstall::locateInstallation(install.installed("Uninstall"), registry, paths),
                 platform::RegistryDataTypeError);
    EXPECT_EQ(paths.programFile, install.installed("Morvane.exe"));
    EXPECT_EQ(paths.setupLog, install.installed("setup.log"));
    EXPECT_EQ(paths.desktopShortcut, "");
    EXPECT_EQ(paths.startMenuShortcut, "");
}

TEST(LocateInstallationTest, AnEmptyUserFolderGivesNoShortcutPath) {
    uninstall_test::Installation install;
    // Unlike a value of the wrong type, an empty one is no error. The desktop shortcut must stay
    // empty instead of becoming a bare `Morvane.lnk`, which would be looked up in the current
    // folder, and the start-menu shortcut is still filled.
    writeBytes(install.store(), storeWithShellFolders("\"Desktop\"=\"\"\r\n\"Programs\"=\"" +
                                                      install.file("Programs") + "\"\r\n"));
    platform::Registry registry(install.store());
    uninstall::InstalledPaths paths;
    uninstall::locateInstallation(install.installed("Uninstall"), registry, paths);
    EXPECT_EQ(paths.programFile, install.installed("Morvane.exe"));
    EXPECT_EQ(paths.setupLog, install.installed("setup.log"));
    EXPECT_EQ(paths.desktopShortcut, "");
    EXPECT_EQ(paths.startMenuShortcut, install.file("Programs/Wendrel/Morvane.lnk"));
}

} // namespace
