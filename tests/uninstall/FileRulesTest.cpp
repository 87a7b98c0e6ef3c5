/*
 * Checks which paths the uninstall code counts as existing files and which it deletes. The cases
 * run on real files in a fresh TempDir, since links, dates, permission bits and the immutable flag
 * decide the outcome. Existence depends on the kind of item and its date; deletion is refused for
 * folders and for files without write permission, even where the system itself would allow it.
 * Cases that need root or the immutable flag skip themselves where these are missing.
 */
#include "uninstall/FileRules.h"
#include "TableRow.h"

#include "TempDir.h"

#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

using testsupport::exists;
using testsupport::TempDir;
using testsupport::writeBytes;

// Local midnight of 1 January of `year`, plus `seconds`.
std::time_t localNewYear(int year, long seconds = 0) {
    // tm counts years from 1900, and -1 in tm_isdst lets mktime work out daylight saving. With
    // `seconds` at -1 the result falls in the year before: localNewYear(1980, -1) is 31 December
    // 1979, 23:59:59.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mday = 1;
    t.tm_isdst = -1;
    return std::mktime(&t) + seconds;
}

enum class Kind { File, Folder, Missing, LinkToFile, DanglingLink };

struct ExistsCase : testsupport::TableRow {
    Kind kind;
    std::time_t written; // 0: now
    bool exists;
};

class FileExistsTest : public ::testing::TestWithParam<ExistsCase> {};

TEST_P(FileExistsTest, CountsFilesWhoseDateADosDateCanHold) {
    TempDir dir;
    const std::string target = dir.file("Morvane.exe");
    const ExistsCase& c = GetParam();
    switch (c.kind) {
    case Kind::File:
        writeBytes(target, "program");
        break;
    case Kind::Folder:
        std::filesystem::create_directory(target);
        break;
    case Kind::Missing:
        break;
    case Kind::LinkToFile:
        writeBytes(dir.file("real"), "program");
        std::filesystem::create_symlink(dir.file("real"), target);
        break;
    case Kind::DanglingLink:
        std::filesystem::create_symlink(dir.file("gone"), target);
        break;
    }
    // utimes follows links, so a date on a link row would go to the target, and the call would
    // fail for a dangling link. The dated rows are all plain files.
    if (c.written != 0) {
        const timeval times[2] = {{c.written, 0}, {c.written, 0}};
        ASSERT_EQ(::utimes(target.c_str(), times), 0);
    }
    EXPECT_EQ(uninstall::fileExists(target), c.exists);
}

// A DOS date holds the year as seven bits counted from 1980, so it spans 1980 to 2107. The four
// dated rows stand on both sides of each end, one second apart. They are built in local time, so
// the rule under test has to read dates in local time too.
INSTANTIATE_TEST_SUITE_P(
    Files, FileExistsTest,
    ::testing::Values(ExistsCase{"File", Kind::File, 0, true},
                      ExistsCase{"Folder", Kind::Folder, 0, false},
                      ExistsCase{"Missing", Kind::Missing, 0, false},
                      ExistsCase{"LinkToAFile", Kind::LinkToFile, 0, true},
                      ExistsCase{"DanglingLink", Kind::DanglingLink, 0, false},
                      ExistsCase{"LastSecondOf1979", Kind::File, localNewYear(1980, -1), false},
                      ExistsCase{"FirstSecondOf1980", Kind::File, localNewYear(1980), true},
                      ExistsCase{"LastSecondOf2107", Kind::File, localNewYear(2108, -1), true},
                      ExistsCase{"FirstSecondOf2108", Kind::File, localNewYear(2108), false}),
    testsupport::RowName());

TEST(DeleteFileTest, DeletesAFileAndLeavesFoldersAndMissingFiles) {
    TempDir dir;
    writeBytes(dir.file("setup.log"), "log");
    std::filesystem::create_directory(dir.file("folder"));
    uninstall::deleteFile(dir.file("setup.log"));
    // A folder, a missing file and an empty path must all return without throwing, as an exception
    // would fail the test.
    uninstall::deleteFile(dir.file("folder"));
    uninstall::deleteFile(dir.file("missing"));
    uninstall::deleteFile("");
    EXPECT_FALSE(exists(dir.file("setup.log")));
    EXPECT_TRUE(exists(dir.file("folder")));
}

TEST(DeleteFileTest, KeepsAnImmutableFile) {
    TempDir dir;
    writeBytes(dir.file("Morvane.exe"), "program");
    // Declared after `dir`, so it is destroyed first and clears the flag before the folder is
    // removed.
    testsupport::Immutable lock(dir.file("Morvane.exe"));
    if (!lock.ok())
        GTEST_SKIP() << "chattr +i is not available here";
    uninstall::deleteFile(dir.file("Morvane.exe"));
    EXPECT_TRUE(exists(dir.file("Morvane.exe")));
}

TEST(DeleteFileTest, KeepsAReadOnlyFileInAWritableFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to become another user";
    // POSIX lets a user who may write to a folder remove files from it, whatever their own mode.
    // This folder is open to everyone, so it takes a check in deleteFile to keep the read-only
    // file.
    TempDir dir;
    ::chmod(dir.path().c_str(), 0777);
    writeBytes(dir.file("readonly"), "r");
    writeBytes(dir.file("writable"), "w");
    ::chmod(dir.file("readonly").c_str(), 0444);
    ::chmod(dir.file("writable").c_str(), 0666);
    EXPECT_EQ(testsupport::runUnprivileged([&] {
                  uninstall::deleteFile(dir.file("readonly"));
                  uninstall::deleteFile(dir.file("writable"));
                  return 0;
              }),
              0);
    EXPECT_TRUE(exists(dir.file("readonly")));
    EXPECT_FALSE(exists(dir.file("writable")));
}

// The file's own permission bits, for whoever runs the test: root too, who may write anything
// but still keeps a file that no one may write.
struct ModeCase : testsupport::TableRow {
    mode_t mode;
    bool link; // the path is a link to the file
    bool stays;
};

class DeleteFileModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DeleteFileModeTest, KeepsAFileThatNoOneMayWrite) {
    TempDir dir;
    writeBytes(dir.file("Morvane.exe"), "program");
    ASSERT_EQ(::chmod(dir.file("Morvane.exe").c_str(), GetParam().mode), 0);
    std::string path = dir.file("Morvane.exe");
    if (GetParam().link) {
        path = dir.file("Morvane.lnk");
        std::filesystem::create_symlink(dir.file("Morvane.exe"), path);
    }
    uninstall::deleteFile(path);
    // exists() follows links, so for a link row false could also mean that the target was lost;
    // the check below rules that out.
    EXPECT_EQ(exists(path), GetParam().stays);
    if (GetParam().link) {
        EXPECT_TRUE(exists(dir.file("Morvane.exe"))); // only the link goes
    }
}

// One write bit is enough for a file to go, as 0200 shows, and bits for reading or running do not
// count. The mode in the link row belongs to the target and does not protect the link.
INSTANTIATE_TEST_SUITE_P(Modes, DeleteFileModeTest,
                         ::testing::Values(ModeCase{"ReadOnlyForEveryone", 0444, false, true},
                                           ModeCase{"ReadOnlyForTheOwner", 0400, false, true},
                                           ModeCase{"NoBitsAtAll", 0000, false, true},
                                           ModeCase{"ExecutableButNotWritable", 0555, false, true},
                                           ModeCase{"WritableByTheOwner", 0644, false, false},
                                           ModeCase{"OnlyWritable", 0200, false, false},
                                           ModeCase{"ALinkToAReadOnlyFileGoesAndTheFileStays", 0444,
                                                    true, false}),
                         testsupport::RowName());

} // namespace
