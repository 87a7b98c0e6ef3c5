#include "platform/SafeFileWriter.h"
#include "TableRow.h"
#include "TempDir.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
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
const std::string kNewBytes = "/music/a.mp3\r\n\r\n/music/b.xm\r\n";

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Fails the way a full disk does: the first write stops short, the next one fails.
class FullDisk {
public:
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
    const std::string target = GetParam().prepare(dir, hold);
    if (target.empty())
        GTEST_SKIP() << "this user or file system cannot make that target";
    const bool hadFile = std::filesystem::is_regular_file(target);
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
        SaveFailureCase{"ShortWriteOnNewFile",
                        [](TempDir& dir, auto& hold) {
                            hold = std::make_shared<FullDisk>(3);
                            return dir.file("new.m3u");
                        },
                        false}),
    testsupport::RowName());

TEST(SafeWriterTest, FileSizeLimitGivesStreamWriteError) {
    // A real short write from the kernel: the file-size limit stops the write part way.
    TempDir dir;
    const auto file = OldFile(dir);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        kNew.saveToFile(file);
    } catch (const platform::StreamWriteError& e) {
        message = e.message();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(message, "Stream write error");
    EXPECT_EQ(readBytes(file), kOld);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"mix.m3u"});
}

TEST(SafeWriterTest, ReadOnlyFileIsNotReplaced) {
    // The folder may be written, so only the check of the target stops the rename.
    TempDir dir;
    const auto file = OldFile(dir);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dir.path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const int result = testsupport::runUnprivileged([&] {
        try {
            kNew.saveToFile(file);
        } catch (const platform::FileCreateError& e) {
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
    writeBytes(file, kOld + std::string(5000, 'z'));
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
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(readBytes(other), kNewBytes);
}

TEST(SafeWriterTest, RelativeNameIsUsedAsGiven) {
    TempDir dir;
    const auto cwd = std::filesystem::current_path();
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
    EXPECT_EQ(message, "Cannot create file no-such-folder/rel.m3u");
}

TEST(SafeWriterTest, LongestFileNameCanBeWritten) {
    TempDir dir;
    const auto file = dir.file(std::string(NAME_MAX - 4, 'n') + ".m3u");
    writeBytes(file, kOld);
    kNew.saveToFile(file);
    EXPECT_EQ(readBytes(file), kNewBytes);
}

} // namespace
