/*
 * Tests saving a StringList to a file, where a failed save must leave the old bytes and no
 * temporary file behind. Failures are caused by hooks in place of the write and flush calls, by
 * process limits, and by real locks, owners and mounts. Rows that need another user or a mount run
 * the save in a helper that hands back a number, and they are skipped where the machine does not
 * allow the setup. The remaining tests cover what a good save keeps: the mode, symbolic links, and
 * both names of a hard-linked file, which is written in place.
 */
#include "platform/SafeFileWriter.h"
#include "TableRow.h"
#include "TempDir.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using platform::StringList;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {

const std::string kOld = "old first\r\nold second\r\n";
const StringList kNew = StringList::fromVector({"/music/a.mp3", "", "/music/b.xm"});
// Each line ends in CR LF, the last one too, and the empty line is kept as a bare line end. That
// makes 29 bytes, more than any limit used by the failure tests below.
const std::string kNewBytes = "/music/a.mp3\r\n\r\n/music/b.xm\r\n";

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The iterator gives names in no set order, so they are sorted to make two lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// Fails the way a full disk does: the first write stops short, the next one fails.
class FullDisk {
public:
    // The room is shared by successive writes, as the function keeps its count between calls. With
    // room 5, a first write of 29 bytes really writes 5 and reports 5, and the next one gives
    // ENOSPC. With room 0 the very first write fails.
    explicit FullDisk(std::size_t room) {
        platform::testing::setWriteFunction(
            [room, used = std::size_t{0}](int fd, const void* buffer, size_t count) mutable {
                if (used >= room) {
                    errno = ENOSPC;
                    return ssize_t{-1};
                }
                const std::size_t n = std::min(count, room - used);
                used += n;
                return ::write(fd, buffer, n);
            });
    }
    // The hook holds for the whole process, so it is removed with the object. Two of these at once
    // would undo each other.
    ~FullDisk() { platform::testing::setWriteFunction({}); }
};

// The disk reports an error when the file is flushed.
class FailingFlush {
public:
    FailingFlush() {
        platform::testing::setSyncFunction([](int) {
            errno = EIO;
            return -1;
        });
    }
    ~FailingFlush() { platform::testing::setSyncFunction({}); }
};

// A save that cannot be done: how the target is made unwritable, and the message shown.
struct SaveFailureCase : testsupport::TableRow {
    // Prepares the folder; returns the file name to save to (as the caller gives it). Any object
    // that must live while the save runs goes into `hold`.
    std::function<std::string(TempDir&, std::shared_ptr<void>& hold)> prepare;
    bool createError; // "Cannot create file <name>", else "Stream write error"
};

class SaveFailureTest : public ::testing::TestWithParam<SaveFailureCase> {};

TEST_P(SaveFailureTest, RaisesTheLibraryTextAndKeepsTheOldFile) {
    TempDir dir;
    std::shared_ptr<void> hold;
    // An empty name means that the setup could not be made here. This runs before the folder is
    // listed, so whatever it creates belongs to the expected names.
    const std::string target = GetParam().prepare(dir, hold);
    if (target.empty())
        GTEST_SKIP() << "this user or file system cannot make that target";
    std::error_code noFile; // a link loop has no file behind it
    // The form with an error code does not throw on a link loop. The answer is false for a folder,
    // a device or a missing file, which have no old bytes to compare.
    const bool hadFile = std::filesystem::is_regular_file(target, noFile);
    const auto namesBefore = Names(dir.path());
    try {
        kNew.saveToFile(target);
        FAIL() << "no error";
    } catch (const platform::FileCreateError& e) {
        EXPECT_TRUE(GetParam().createError);
        EXPECT_EQ(e.message(), "Cannot create file " + target);
    } catch (const platform::StreamWriteError& e) {
        EXPECT_FALSE(GetParam().createError);
        EXPECT_EQ(e.message(), "Stream write error");
    }
    // Takes the hook or lock away before the results are looked at. On an early return the same
    // order holds, as hold is declared after dir and so destroyed first.
    hold.reset();
    if (hadFile) {
        EXPECT_EQ(readBytes(target), kOld);
    }
    EXPECT_EQ(Names(dir.path()), namesBefore) << "a temporary file was left behind";
}

std::string OldFile(TempDir& dir) {
    const auto file = dir.file("mix.m3u");
    writeBytes(file, kOld);
    return file;
}

std::string Immutable(const std::string& path, std::shared_ptr<void>& hold) {
    auto lock = std::make_shared<testsupport::Immutable>(path);
    if (!lock->ok())
        return {};
    // Handed over only once the lock is known to work. The caller's hold then keeps it in force
    // during the save.
    hold = lock;
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    SafeWriter, SaveFailureTest,
    ::testing::Values(
        SaveFailureCase{"FolderAsTarget",
                        [](TempDir& dir, auto&) {
                            std::filesystem::create_directory(dir.file("mix.m3u"));
                            return dir.file("mix.m3u");
                        },
                        true},
        SaveFailureCase{"MissingFolder",
                        [](TempDir& dir, auto&) { return dir.file("gone/mix.m3u"); }, true},
        SaveFailureCase{"ImmutableFile",
                        [](TempDir& dir, auto& hold) { return Immutable(OldFile(dir), hold); },
                        true},
        SaveFailureCase{"ImmutableFolder",
                        [](TempDir& dir, auto& hold) {
                            const auto sub = dir.file("locked");
                            std::filesystem::create_directory(sub);
                            // The file must be there before its folder is locked, because an
                            // immutable folder takes no new entries.
                            writeBytes(sub + "/mix.m3u", kOld);
                            return Immutable(sub, hold).empty() ? std::string() : sub + "/mix.m3u";
                        },
                        true},
        SaveFailureCase{"DeviceAsTarget",
                        [](TempDir& dir, auto&) {
                            // A private copy of the full device: not a regular file.
                            const auto full = dir.file("full");
                            if (::mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0)
                                return std::string(); // not allowed here
                            return full;
                        },
                        true},
        SaveFailureCase{"ShortWrite",
                        [](TempDir& dir, auto& hold) {
                            // In place before OldFile writes the playlist. This works because
                            // writeBytes does not go through the hook; otherwise the old file
                            // itself would be cut to 5 bytes.
                            hold = std::make_shared<FullDisk>(5);
                            return OldFile(dir);
                        },
                        false},
        SaveFailureCase{"NothingWritten",
                        [](TempDir& dir, auto& hold) {
                            hold = std::make_shared<FullDisk>(0);
                            return OldFile(dir);
                        },
                        false},
        SaveFailureCase{"FailedFlush",
                        [](TempDir& dir, auto& hold) {
                            hold = std::make_shared<FailingFlush>();
                            return OldFile(dir);
                        },
                        false},
        SaveFailureCase{"HardLinkedNothingWritten",
                        [](TempDir& dir, auto& hold) {
                            const auto file = OldFile(dir);
                            // With a second name the file is written in place, so there is no
                            // untouched original to fall back on. The old bytes must survive in
                            // the file itself.
                            std::filesystem::create_hard_link(file, dir.file("other-name.m3u"));
                            hold = std::make_shared<FullDisk>(0);
                            return file;
                        },
                        false},
        SaveFailureCase{"LinkLoop",
                        [](TempDir& dir, auto&) {
                            // Each link names the other, so following them does not end at a file.
                            // The error must still come out as "Cannot create file" with the name
                            // given.
                            std::filesystem::create_symlink("b.m3u", dir.file("a.m3u"));
                            std::filesystem::create_symlink("a.m3u", dir.file("b.m3u"));
                            return dir.file("a.m3u");
                        },
                        true},
        SaveFailureCase{"LinkToItself",
                        [](TempDir& dir, auto&) {
                            std::filesystem::create_symlink("mix.m3u", dir.file("mix.m3u"));
                            return dir.file("mix.m3u");
                        },
                        true},
        SaveFailureCase{"DanglingLinkIntoMissingFolder",
                        [](TempDir& dir, auto&) {
                            // The message must name the link the caller gave and not the missing
                            // path behind it.
                            std::filesystem::create_symlink("gone/mix.m3u", dir.file("mix.m3u"));
                            return dir.file("mix.m3u");
                        },
                        true},
        SaveFailureCase{"ShortWriteOnNewFile",
                        [](TempDir& dir, auto& hold) {
                            // There was no file before, so after the failed save neither new.m3u
                            // with its first 3 bytes nor a temporary file may be left.
                            hold = std::make_shared<FullDisk>(3);
                            return dir.file("new.m3u");
                        },
                        false}),
    testsupport::RowName());

// A file-size limit of this process for the object's life, its signal ignored: a write past
// the limit then fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        rlimit small = m_saved;
        // Lowers the soft limit and leaves the hard one, so the destructor can raise it again
        // without privileges.
        small.rlim_cur = bytes;
        m_ok = m_ok && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal gets its old handler back. The other way round, a
        // write in between could end the process, which is the signal's default action.
        if (m_ok)
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    bool m_ok = false;
    void (*m_oldHandler)(int);
};

// The message of a save of kNew to `file` with 10 bytes allowed for a file.
std::string SaveUnderFileSizeLimit(const std::string& file) {
    // Ends with this function, so the reads and the test program's own output are not held to 10
    // bytes.
    const FileSizeLimit limit(10);
    if (!limit.ok())
        return "no limit";
    try {
        kNew.saveToFile(file);
    } catch (const platform::StreamWriteError& e) {
        return e.message();
    }
    return "saved";
}

TEST(SafeWriterTest, FileSizeLimitGivesStreamWriteError) {
    // A real short write from the kernel: the file-size limit stops the write part way.
    TempDir dir;
    const auto file = OldFile(dir);
    EXPECT_EQ(SaveUnderFileSizeLimit(file), "Stream write error");
    EXPECT_EQ(readBytes(file), kOld);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"mix.m3u"});
}

TEST(SafeWriterTest, HardLinkedFileOverTheFileSizeLimitKeepsEveryByte) {
    // Written in place, so only the reservation of its new size can stop the write in time.
    TempDir dir;
    const auto file = OldFile(dir);
    // Both sizes are over the limit, 23 bytes old and 29 new. If the write simply began, it would
    // replace the first 10 bytes before it failed, under both names.
    std::filesystem::create_hard_link(file, dir.file("other-name.m3u"));
    EXPECT_EQ(SaveUnderFileSizeLimit(file), "Stream write error");
    EXPECT_EQ(readBytes(file), kOld);
    EXPECT_EQ(readBytes(dir.file("other-name.m3u")), kOld);
}

TEST(SafeWriterTest, ReadOnlyFileIsNotReplaced) {
    // The folder may be written, so only the check of the target stops the rename.
    TempDir dir;
    const auto file = OldFile(dir);
    // As root, the folder and file are given to the user that runUnprivileged switches to. That
    // user may then write the folder and owns the file, so nothing but the file's mode 0444 stands
    // in the way.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dir.path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const int result = testsupport::runUnprivileged([&] {
        try {
            kNew.saveToFile(file);
        } catch (const platform::FileCreateError& e) {
            // The outcome is returned as a number: 0 for the right message, 2 for another one, 1
            // for a save that went through.
            return e.message() == "Cannot create file " + file ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(file), kOld);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"mix.m3u"});
}

TEST(SafeWriterTest, ReplacesTheWholeFileAndKeepsItsMode) {
    TempDir dir;
    const auto file = dir.file("mix.m3u");
    // Longer than the new text, so a save that wrote over the old bytes without cutting the file
    // would leave a tail of z's.
    writeBytes(file, kOld + std::string(5000, 'z'));
    // Not the 0644 a new file would get under the usual mask, so the mode must have been taken
    // from the old file.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    kNew.saveToFile(file);
    EXPECT_EQ(readBytes(file), kNewBytes);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"mix.m3u"});
}

TEST(SafeWriterTest, NewFileGetsTheUsualMode) {
    TempDir dir;
    const auto file = dir.file("new.m3u");
    // The mask decides the mode: 0666 without 022 is 0644. It holds for the whole process, so it
    // is fixed for the save and put back before anything can end the test.
    const mode_t mask = ::umask(022);
    kNew.saveToFile(file);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(readBytes(file), kNewBytes);
}

TEST(SafeWriterTest, FollowsSymbolicLinks) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    const auto real = dir.file("real/mix.m3u");
    writeBytes(real, kOld);
    const auto link = dir.file("link.m3u");
    std::filesystem::create_symlink("real/mix.m3u", link); // relative to the link's folder
    kNew.saveToFile(link);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(real), kNewBytes);
    // Nothing but the playlist may remain in the folder of the real file, which differs from the
    // folder of the link.
    EXPECT_EQ(Names(dir.file("real")), std::vector<std::string>{"mix.m3u"});

    // A dangling link: the file it names is created.
    const auto dangling = dir.file("dangling.m3u");
    std::filesystem::create_symlink(dir.file("real/made.m3u"), dangling);
    kNew.saveToFile(dangling);
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(readBytes(dir.file("real/made.m3u")), kNewBytes);
}

TEST(SafeWriterTest, HardLinkedFileIsWrittenInPlace) {
    TempDir dir;
    const auto file = OldFile(dir);
    const auto other = dir.file("other-name.m3u");
    std::filesystem::create_hard_link(file, other);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    kNew.saveToFile(file);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // A rename would bring a new inode and leave other-name.m3u with the old text. The same inode
    // with two links shows that both names still mean one file.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(readBytes(other), kNewBytes);
}

TEST(SafeWriterTest, RelativeNameIsUsedAsGiven) {
    TempDir dir;
    const auto cwd = std::filesystem::current_path();
    // The working folder belongs to the process. It is restored before the checks, and the error
    // text is kept in a string until then.
    std::filesystem::current_path(dir.path());
    kNew.saveToFile("rel.m3u");
    std::string message;
    try {
        kNew.saveToFile("no-such-folder/rel.m3u");
    } catch (const platform::FileCreateError& e) {
        message = e.message();
    }
    std::filesystem::current_path(cwd);
    EXPECT_EQ(readBytes(dir.file("rel.m3u")), kNewBytes);
    // The name appears as the caller wrote it, not as an absolute path.
    EXPECT_EQ(message, "Cannot create file no-such-folder/rel.m3u");
}

TEST(SafeWriterTest, LongestFileNameCanBeWritten) {
    TempDir dir;
    // The letters and ".m3u" together make NAME_MAX characters. A temporary name formed by adding
    // to this one would be too long for the folder.
    const auto file = dir.file(std::string(NAME_MAX - 4, 'n') + ".m3u");
    writeBytes(file, kOld);
    kNew.saveToFile(file);
    EXPECT_EQ(readBytes(file), kNewBytes);
}

// How a save ended, for a save run in a child process: 0 saved, 1 "Cannot create file <name>",
// 2 "Stream write error", 3 any other failure.
int saveResult(const StringList& list, const std::string& name) {
    try {
        list.saveToFile(name);
        return 0;
    } catch (const platform::FileCreateError& e) {
        // The right type with the wrong text counts as another failure, so a caller that compares
        // with 1 checks the message as well.
        return e.message() == "Cannot create file " + name ? 1 : 3;
    } catch (const platform::StreamWriteError& e) {
        return e.message() == "Stream write error" ? 2 : 3;
    } catch (...) {
        return 3;
    }
}
constexpr const char* kResults = "0 saved, 1 cannot create, 2 stream write error, 3 other";

bool protectedSymlinks() {
    // Stays 0 if the setting cannot be read, which counts as off and makes the tests skip.
    int on = 0;
    std::ifstream("/proc/sys/fs/protected_symlinks") >> on;
    return on == 1;
}

// A link in a folder that every user may write but only the owner of a file may remove from
// (as /tmp), swapped in by another user for a playlist. The kernel follows it only for the
// link's owner or the folder's.
struct StickyLinkCase : testsupport::TableRow {
    uid_t linkOwner;
    bool targetExists;
    bool refused;
};

class StickyFolderLinkTest : public ::testing::TestWithParam<StickyLinkCase> {};

constexpr uid_t kUser = 65534;  // who saves (testsupport::runUnprivileged)
constexpr uid_t kOther = 65533; // another user

TEST_P(StickyFolderLinkTest, SaveFollowsOnlyWhatTheKernelFollows) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    if (!protectedSymlinks())
        GTEST_SKIP() << "fs.protected_symlinks is off on this machine: the kernel follows "
                        "every link there";
    const StickyLinkCase& row = GetParam();
    TempDir dir;
    // Lets the other user pass through the temporary folder to the two folders below it.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const auto shared = dir.file("shared");
    const auto home = dir.file("home");
    std::filesystem::create_directory(shared);
    std::filesystem::create_directory(home);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    // The user owns home and could write there without help, so a refusal can come from nothing
    // but the link.
    ASSERT_EQ(::chown(home.c_str(), kUser, kUser), 0);
    const auto target = home + "/mix.m3u";
    if (row.targetExists) {
        writeBytes(target, kOld);
        ASSERT_EQ(::chown(target.c_str(), kUser, kUser), 0);
    }
    const auto link = shared + "/mix.m3u";
    std::filesystem::create_symlink(target, link);
    // Changes the link itself; chown would go through it to the target, which two of the rows do
    // not have. The shared folder belongs to root, so a link owned by kOther fits neither the
    // saving user nor the folder's owner and is refused.
    ASSERT_EQ(::lchown(link.c_str(), row.linkOwner, row.linkOwner), 0);

    const int result = testsupport::runUnprivileged([&] { return saveResult(kNew, link); });
    if (row.refused) {
        EXPECT_EQ(result, 1) << kResults;
        if (row.targetExists) {
            EXPECT_EQ(readBytes(target), kOld);
        }
        // With a dangling link, a refused save must not have made the file it points to.
        EXPECT_EQ(Names(home), row.targetExists ? std::vector<std::string>{"mix.m3u"}
                                                : std::vector<std::string>{});
    } else {
        EXPECT_EQ(result, 0) << kResults;
        EXPECT_EQ(readBytes(target), kNewBytes);
    }
    // Checked for refused and allowed saves alike: a rename onto the link's own name would have
    // put a regular file in its place.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

INSTANTIATE_TEST_SUITE_P(SafeWriter, StickyFolderLinkTest,
                         ::testing::Values(StickyLinkCase{"OtherUsersLink", kOther, true, true},
                                           StickyLinkCase{"OtherUsersDanglingLink", kOther, false,
                                                          true},
                                           StickyLinkCase{"OwnLink", kUser, true, false},
                                           StickyLinkCase{"OwnDanglingLink", kUser, false, false}),
                         testsupport::RowName());

// A file system mounted nosymfollow: the kernel follows no link on it, though it reads them.
struct NoFollowCase : testsupport::TableRow {
    unsigned long mountFlags;
    bool refused;
};

class NoFollowMountTest : public ::testing::TestWithParam<NoFollowCase> {};

TEST_P(NoFollowMountTest, SaveThroughALinkFollowsTheMountsRule) {
    TempDir dir;
    const auto disk = dir.file("disk");
    std::filesystem::create_directory(disk);
    // The mount is private to the callback, so the file is made, saved and read back in there and
    // the outcome comes out as a number. For example, 11 means that the save was refused but the
    // file behind the link changed all the same.
    const int result =
        testsupport::runWithPrivateMount(disk, GetParam().mountFlags, "size=1m", [&] {
            writeBytes(disk + "/real.m3u", kOld);
            std::filesystem::create_symlink("real.m3u", disk + "/mix.m3u");
            // The link and its target are on the same mount, so the flag governs this link.
            const int saved = saveResult(kNew, disk + "/mix.m3u");
            const std::string expected = GetParam().refused ? kOld : kNewBytes;
            if (readBytes(disk + "/real.m3u") != expected)
                return 10 + saved; // the file behind the link holds the wrong bytes
            return saved;
        });
    if (result == testsupport::kNotMounted)
        GTEST_SKIP() << "this user cannot mount a file system of its own";
    EXPECT_EQ(result, GetParam().refused ? 1 : 0) << kResults << "; 10 more: wrong bytes";
}

INSTANTIATE_TEST_SUITE_P(SafeWriter, NoFollowMountTest,
                         ::testing::Values(NoFollowCase{"NoSymFollow", MS_NOSYMFOLLOW, true},
                                           NoFollowCase{"Ordinary", 0, false}),
                         testsupport::RowName());

// A real disk that fills up: a file system of 1 MiB. A hard-linked playlist is written in
// place; one with a single name through a temporary file.
struct FullDiskCase : testsupport::TableRow {
    std::size_t oldSize;
    std::size_t newSize;
    bool hardLinked;
    // Decides the outcome together with hardLinked. On a filled disk, growing from 300000 to
    // 600000 bytes fails either way, while shrinking in place to 100000 needs no new room. With
    // room left, the single name needs both copies at once, 900000 bytes, which fits in the
    // 1048576 of the disk.
    bool filled; // the rest of the disk is taken before the save
    bool saved;
};

class FullDiskTest : public ::testing::TestWithParam<FullDiskCase> {};

std::string Lines(std::size_t size, char letter) {
    std::string text;
    // Adds lines of up to 78 letters and a line end, so 80 bytes each: 300000 gives 3750 full
    // lines. The last line is cut to fit, and a single byte left over is dropped, so size 81 gives
    // 80 bytes.
    while (text.size() + 2 <= size)
        text.append(std::string(std::min<std::size_t>(size - text.size() - 2, 78), letter))
            .append("\r\n");
    return text;
}

TEST_P(FullDiskTest, SaveFailsBeforeTheOldFileChanges) {
    const FullDiskCase& row = GetParam();
    TempDir dir;
    const auto disk = dir.file("disk");
    std::filesystem::create_directory(disk);
    const std::string oldText = Lines(row.oldSize, 'o');
    StringList list;
    list.setText(Lines(row.newSize, 'n'));
    const int result = testsupport::runWithPrivateMount(disk, 0, "size=1m", [&] {
        const auto file = disk + "/mix.m3u";
        // Written before the filler, so that the old file has its room and the filler takes what
        // is left.
        writeBytes(file, oldText);
        if (row.hardLinked)
            std::filesystem::create_hard_link(file, disk + "/other-name.m3u");
        if (row.filled) {
            // Flushing after each block makes a full disk show up in the stream's state, and the
            // next write then ends the loop. The filler file stays there during the save.
            std::ofstream filler(disk + "/filler", std::ios::binary);
            const std::string block(4096, 'f');
            while (filler.write(block.data(), block.size()))
                filler.flush();
        }
        const int saved = saveResult(list, file);
        // Taken from the list and not from the text it was set from, so the check is against what
        // the list itself gives.
        const std::string expected = row.saved ? list.text() : oldText;
        // For a hard-linked file both names must show the expected bytes, whether the save went
        // through or not.
        if (readBytes(file) != expected ||
            (row.hardLinked && readBytes(disk + "/other-name.m3u") != expected))
            return 10 + saved;
        return saved;
    });
    if (result == testsupport::kNotMounted)
        GTEST_SKIP() << "this user cannot mount a file system of its own";
    // A full disk must be reported as a failed write, 2, and not as a file that cannot be created,
    // 1.
    EXPECT_EQ(result, row.saved ? 0 : 2) << kResults << "; 10 more: wrong bytes";
}

INSTANTIATE_TEST_SUITE_P(
    SafeWriter, FullDiskTest,
    ::testing::Values(FullDiskCase{"HardLinkedGrowsOnFullDisk", 300000, 600000, true, true, false},
                      FullDiskCase{"HardLinkedShrinksOnFullDisk", 300000, 100000, true, true, true},
                      FullDiskCase{"HardLinkedGrowsWithRoom", 300000, 600000, true, false, true},
                      FullDiskCase{"SingleNameGrowsOnFullDisk", 300000, 600000, false, true, false},
                      FullDiskCase{"SingleNameWithRoom", 300000, 600000, false, false, true}),
    testsupport::RowName());

} // namespace
