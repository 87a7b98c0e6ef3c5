/*
 * Runs the removal without any window, over a made-up installation, and compares what is left of
 * the registry store and of the installed files with what a table row expects. The first table
 * varies the state of the store, its lock and the files; the second varies the default value of
 * ".m3u", which decides whether the edit verb goes as well. Both write the store file first, open
 * a Registry on its path, run, and then read the file back from disk. The last test runs in a root
 * folder of its own, where a path built from an empty folder value would hit a real file.
 */
#include "uninstall/UninstallRun.h"
#include "HeldLock.h"
#include "Installation.h"
#include "TableRow.h"

#include "TempDir.h"
#include "platform/Registry.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::exists;
using testsupport::readBytes;
using testsupport::writeBytes;
using uninstall_test::inEditVerb;
using uninstall_test::inEntry;
using uninstall_test::Installation;
using uninstall_test::kEntry;
using uninstall_test::removedByARun;
using uninstall_test::Section;
using uninstall_test::storeText;
using uninstall_test::without;

// The braces fill InstalledPaths by position, so the four paths must stay in the order of its
// fields.
uninstall::InstalledPaths pathsOf(const Installation& install) {
    return {install.installed("Morvane.exe"), install.installed("setup.log"),
            install.file("Desktop/Morvane.lnk"), install.file("Programs/Wendrel/Morvane.lnk")};
}

// The message of what ended the run early; empty when it ran to its end.
std::string failureOf(const uninstall::UninstallOutcome& outcome) {
    // Needed before the rethrow below, which must not be given a null exception pointer.
    if (outcome.completed())
        return {};
    try {
        // An exception_ptr shows its message only once it is rethrown and caught. Something not
        // derived from std::exception would pass this handler and fail the test.
        std::rethrow_exception(outcome.failure);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// The store as a row writes it, and what the run must leave of it (nothing: no file).
struct Store {
    std::optional<std::string> before;
    std::optional<std::string> after;
};

struct RunCase : testsupport::TableRow {
    // A function rather than a text, because the rows are made before the test has its
    // Installation.
    std::function<Store(const Installation&)> store;
    bool installedGone;
    std::function<std::string(const Installation&)> failure; // empty text: the run completes
    std::function<void(const Installation&)> prepare = {};   // changes to the installed files
    bool lockHeld = false; // another program holds the store's lock
};

// The test calls the row's failure function without asking whether there is one, and an empty
// std::function would throw. Rows that complete therefore name this one.
std::string noFailure(const Installation&) {
    return {};
}

class UninstallRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(UninstallRunTest, RemovesWhatItCanAndSaysWhatEndedItEarly) {
    Installation install;
    const Store store = GetParam().store(install);
    if (store.before)
        writeBytes(install.store(), *store.before);
    if (GetParam().prepare)
        GetParam().prepare(install);
    // Declared outside the if so that a lock taken there is still held during the run.
    std::optional<testsupport::HeldLock> other;
    if (GetParam().lockHeld) {
        other.emplace(install.store() + ".lock");
        ASSERT_TRUE(other->ok());
    }
    platform::Registry registry(install.store());
    // Bounds the wait for the lock to 200 ms, so the row with the lock held gets its failure soon.
    registry.setLockWait({std::chrono::milliseconds(200), {}});
    const uninstall::UninstallOutcome outcome = runUninstall(pathsOf(install), registry);
    // The text alone would not tell a completed run from a failure with an empty message, so
    // completed() is compared as well.
    EXPECT_EQ(failureOf(outcome), GetParam().failure(install));
    EXPECT_EQ(outcome.completed(), GetParam().failure(install).empty());
    if (store.after)
        EXPECT_EQ(readBytes(install.store()), *store.after);
    else
        EXPECT_FALSE(exists(install.store()));
    install.expectFiles(GetParam().installedGone);
    // The folder of the start menu shortcut has to stay, even when its shortcut is gone.
    EXPECT_TRUE(exists(install.file("Programs/Wendrel")));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, UninstallRunTest,
    ::testing::Values(
        RunCase{"WholeInstallation",
                [](const Installation& i) {
                    // The expected store comes from the same sections as the written one, less the
                    // removed keys, so a change to any other key shows up too.
                    return Store{storeText(i.sections()),
                                 storeText(without(i.sections(), removedByARun))};
                },
                true, noFailure},
        RunCase{"ReadOnlyFilesStayForEveryUser",
                [](const Installation& i) {
                    // The registry part goes as usual and the run counts as completed: files that
                    // stay behind are no failure.
                    return Store{storeText(i.sections()),
                                 storeText(without(i.sections(), removedByARun))};
                },
                false, noFailure,
                [](const Installation& i) {
                    // Under POSIX, deleting a file asks for write permission on its folder, not on
                    // the file, so mode 0444 alone would not stop an unlink. These files stay
                    // because the run respects the mode itself, for root as well.
                    const uninstall::InstalledPaths p = pathsOf(i);
                    for (const std::string& path :
                         {p.programFile, p.setupLog, p.desktopShortcut, p.startMenuShortcut})
                        ASSERT_EQ(::chmod(path.c_str(), 0444), 0) << path;
                }},
        RunCase{"HeldRegistryLockChangesNothing",
                [](const Installation& i) {
                    // The same text before and after, and the files stay too: the run meets the
                    // lock before it has removed anything.
                    const std::string text = storeText(i.sections());
                    return Store{text, text};
                },
                false,
                [](const Installation& i) {
                    return "The registry file " + i.store() + " is in use by another program";
                },
                {},
                true},
        RunCase{"NoStore", [](const Installation&) { return Store{}; }, true, noFailure},
        RunCase{"NoUninstallEntry",
                [](const Installation& i) {
                    // A missing entry is no error. The edit verb and the files still go.
                    const auto before = without(i.sections(), inEntry);
                    return Store{storeText(before), storeText(without(before, inEditVerb))};
                },
                true, noFailure},
        RunCase{"NonStringPlaylistClassEndsTheRunAfterTheValueDeletions",
                [](const Installation& i) {
                    // A number where the class name should be ends the run halfway. The entry has
                    // lost its values but for "Publisher", its key is still there, and no file has
                    // been touched, which fixes the order of the steps.
                    const auto before = i.sections("@=dword:00000001\r\n");
                    auto after = before;
                    for (Section& s : after)
                        if (s.key == kEntry)
                            s.values = "\"Publisher\"=\"Wendrel\"\r\n";
                    return Store{storeText(before), storeText(after)};
                },
                false, [](const Installation&) { return std::string("Invalid data type for ''"); }},
        RunCase{"DamagedStoreChangesNothing",
                [](const Installation& i) {
                    // The bad line is the last one, so an untouched store shows that the whole
                    // file is read before the first change.
                    const std::string text = storeText(i.sections()) + "[HKEY_USERS\\x]\r\n";
                    return Store{text, text};
                },
                false,
                [](const Installation& i) {
                    const std::string text = storeText(i.sections());
                    return "Registry file " + i.store() + ", line " +
                           std::to_string(std::count(text.begin(), text.end(), '\n') + 1) +
                           ": unknown root key";
                }}),
    testsupport::RowName());

struct M3uCase : testsupport::TableRow {
    bool withKey;
    std::string defaultValue; // the value line of ".m3u", or nothing
    // Whether the edit verb has to go; the uninstall entry goes in every row.
    bool editGone;
};

class PlaylistTypeTest : public ::testing::TestWithParam<M3uCase> {};

TEST_P(PlaylistTypeTest, DeletesTheEditVerbOnlyOfANamedClass) {
    const M3uCase& c = GetParam();
    Installation install;
    const auto before = install.sections(c.defaultValue, c.withKey);
    writeBytes(install.store(), storeText(before));
    platform::Registry registry(install.store());
    const uninstall::UninstallOutcome outcome = runUninstall(pathsOf(install), registry);
    // The expected store always lacks the entry and lacks the edit verb only if the row says so.
    // The rest must match byte for byte.
    EXPECT_EQ(readBytes(install.store()), storeText(without(before, [&](const std::string& key) {
                  return inEntry(key) || (c.editGone && inEditVerb(key));
              })));
    install.expectFiles(true);
    EXPECT_EQ(failureOf(outcome), "");
}

// A missing key, a missing or empty value and a number without data all mean "no class", and the
// run completes. A string or an expandable string names one, and "M3UFILE" finds the key in spite
// of its letter case. The class "other" leaves the edit verb of the usual class alone.
INSTANTIATE_TEST_SUITE_P(
    Store, PlaylistTypeTest,
    ::testing::Values(M3uCase{"NoM3uKey", false, "", false},
                      M3uCase{"NoDefaultValue", true, "", false},
                      M3uCase{"EmptyDefaultValue", true, "@=\"\"\r\n", false},
                      M3uCase{"EmptyDefaultNumber", true, "@=hex(4):\r\n", false},
                      M3uCase{"ExpandableString", true, "@=hex(2):6d,33,75,66,69,6c,65,00\r\n",
                              true},
                      M3uCase{"ClassInOtherLetterCase", true, "@=\"M3UFILE\"\r\n", true},
                      M3uCase{"ClassWithoutSuchKey", true, "@=\"other\"\r\n", false}),
    testsupport::RowName());

TEST(EmptyUserFolderTest, DeletesNoShortcutAtTheRootOfTheFileSystem) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the run a root folder of its own";
    testsupport::TempDir root;
    std::filesystem::create_directories(root.file("Morvane"));
    std::filesystem::create_directories(root.file("Wendrel"));
    // The two .lnk files lie where an empty folder would lead: "" and "/Morvane.lnk" give
    // "/Morvane.lnk" in the new root.
    for (const char* name : {"Morvane/Morvane.exe", "Morvane/setup.log", "Morvane/Uninstall",
                             "Morvane.lnk", "Wendrel/Morvane.lnk"})
        writeBytes(root.file(name), name);
    // Both folder values exist but are empty, written in two ways: as a quoted string and as raw
    // string data.
    writeBytes(root.file("registry.reg"),
               storeText({{uninstall_test::kShellFolders,
                           "\"Desktop\"=\"\"\r\n\"Programs\"=hex(1):00\r\n"}}));
    // The lambda sees the temporary folder as "/" and answers through its return value, 0 when
    // both shortcut paths are empty. The files are checked from outside afterwards.
    EXPECT_EQ(testsupport::runChrooted(
                  root.path(),
                  [] {
                      platform::Registry registry("/registry.reg");
                      uninstall::InstalledPaths paths;
                      // Fills paths from the uninstaller's own path and the store, so it has to
                      // come before the run that uses them.
                      uninstall::locateInstallation("/Morvane/Uninstall", registry, paths);
                      runUninstall(paths, registry);
                      return paths.desktopShortcut.empty() && paths.startMenuShortcut.empty() ? 0
                                                                                              : 1;
                  }),
              0);
    EXPECT_TRUE(exists(root.file("Morvane.lnk")));
    EXPECT_TRUE(exists(root.file("Wendrel/Morvane.lnk")));
    // Every other step ran.
    EXPECT_FALSE(exists(root.file("Morvane/Morvane.exe")));
    EXPECT_FALSE(exists(root.file("Morvane/setup.log")));
    // The uninstaller is not one of the four paths and stays.
    EXPECT_TRUE(exists(root.file("Morvane/Uninstall")));
}

} // namespace
