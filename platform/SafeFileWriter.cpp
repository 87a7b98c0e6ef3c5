#include "SafeFileWriter.h"

#include "PathName.h"
#include "ScopeExit.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

testing::WriteFunction& writeFunction() {
    static testing::WriteFunction function;
    return function;
}

testing::SyncFunction& syncFunction() {
    static testing::SyncFunction function;
    return function;
}

int doSync(int fd) {
    if (const auto& f = syncFunction())
        return f(fd);
    return ::fsync(fd);
}

ssize_t doWrite(int fd, const void* buffer, size_t count) {
    if (const auto& f = writeFunction())
        return f(fd, buffer, count);
    return ::write(fd, buffer, count);
}

[[noreturn]] void fail(WriteStage stage, int error, const std::string& what) {
    throw WriteFailure(stage, error, what + ": " + std::strerror(error));
}

// The name of the file open at `fd`, as the kernel reached it. The name must still lead to that
// file (it may have been renamed or removed since).
std::string pathOfOpenFile(int fd, const std::string& name) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string path(PATH_MAX, '\0');
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), path.data(), path.size());
        if (n < 0)
            fail(WriteStage::Create, errno, "readlink " + link);
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            break;
        }
        path.resize(path.size() * 2);
    }
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) != 0 || ::lstat(path.c_str(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        fail(WriteStage::Create, ESTALE, name);
    return path;
}

// The file that a name leads to.
struct Target {
    std::string path; // the file itself, no link in its last part
    bool exists = false;
    struct stat st {};
    bool madeHere = false; // the file a dangling link names, made empty here
};

// Follows symbolic links the way the kernel does for every program: it opens the name and tells
// which file it reached, so whatever it refuses to follow (a loop, a link in a shared sticky
// folder that another user owns, a file system mounted nosymfollow) is refused here too.
Target resolveTarget(const std::string& name) {
    Target target;
    int fd = ::open(name.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        struct stat link {};
        if (::lstat(name.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            target.path = name; // nothing there yet
            return target;
        }
        // A dangling link: the kernel makes the file it names, as for any program that opens
        // the link to write.
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
        target.madeHere = fd >= 0;
    }
    if (fd < 0)
        fail(WriteStage::Create, errno, "open " + name);
    const ScopeExit closeFile([fd] { ::close(fd); });
    target.path = pathOfOpenFile(fd, name);
    target.exists = ::fstat(fd, &target.st) == 0;
    return target;
}

// A file made here for a dangling link goes again when the write fails, unless someone else
// has written to it meanwhile.
void removeMadeFile(const Target& target) {
    struct stat now {};
    if (::lstat(target.path.c_str(), &now) == 0 && now.st_dev == target.st.st_dev &&
        now.st_ino == target.st.st_ino && now.st_size == 0)
        ::unlink(target.path.c_str());
}

// Adds to `reached` what reached the file, also when a write fails part way.
void writeAll(int fd, std::string_view data, std::uint64_t& reached) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t n = doWrite(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(WriteStage::Write, errno, "write");
        }
        if (n == 0)
            fail(WriteStage::Write, ENOSPC, "write");
        p += n;
        left -= static_cast<size_t>(n);
        reached += static_cast<std::uint64_t>(n);
    }
}

// A hidden name beside the target for mkostemp: "." + name + ".XXXXXX", the name shortened so
// that a target whose name is near the longest allowed can still be written.
std::vector<char> tempPattern(const std::string& target) {
    constexpr std::size_t kMaxBase = NAME_MAX - 8;
    const auto slash = target.rfind('/');
    const std::size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string base = target.substr(baseStart, kMaxBase);
    const std::string pattern = target.substr(0, baseStart) + "." + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return name;
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

void writeSource(int fd, const ByteSource& source, std::uint64_t& reached) {
    for (std::string_view piece = source(); !piece.empty(); piece = source())
        writeAll(fd, piece, reached);
}

void setLength(int fd, off_t length) {
    const int ignored = ::ftruncate(fd, length); // a failure here leaves no better choice
    static_cast<void>(ignored);
}

// A file with several names cannot be replaced by a rename without splitting its names apart,
// so it is rewritten in place. Its new size is reserved first, so that a full disk or a file
// size limit fails before a byte of it has changed (the reservation may lengthen the file with
// zeros: a failure before the first new byte gives it back its length); the old bytes past the
// new end are cut off last. A crash, or a write that fails although the room was there, can
// still leave it part new and part old.
void writeInPlace(const Target& target, const ByteSource& source, std::uint64_t size) {
    // Where the file system cannot reserve room, the C library does it by writing into the
    // file's holes, which reads the file first: read it too where it may be read.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(target.path.c_str(), O_RDWR | kFlags);
    if (fd < 0 && errno == EACCES)
        fd = ::open(target.path.c_str(), O_WRONLY | kFlags);
    if (fd < 0)
        fail(WriteStage::Create, errno, "open " + target.path);
    bool fdOpen = true;
    const ScopeExit closeFile([&] {
        if (fdOpen)
            ::close(fd);
    });
    struct stat old {};
    if (::fstat(fd, &old) != 0 || old.st_dev != target.st.st_dev || old.st_ino != target.st.st_ino)
        fail(WriteStage::Create, ESTALE, target.path);
    std::uint64_t reached = 0;
    try {
        if (size > 0) {
            int error;
            do
                error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
            while (error == EINTR);
            if (error != 0)
                fail(WriteStage::Write, error, "reserve");
        }
        writeSource(fd, source, reached);
    } catch (...) {
        if (reached == 0)
            setLength(fd, old.st_size);
        throw;
    }
    if (::ftruncate(fd, static_cast<off_t>(reached)) != 0)
        fail(WriteStage::Write, errno, "truncate");
    if (doSync(fd) != 0)
        fail(WriteStage::Write, errno, "fsync");
    fdOpen = false;
    if (::close(fd) != 0)
        fail(WriteStage::Write, errno, "close");
}

void writeTarget(const Target& target, const ByteSource& source, std::uint64_t size) {
    const struct stat& st = target.st;
    const bool exists = target.exists;
    if (exists) {
        if (!S_ISREG(st.st_mode))
            fail(WriteStage::Create, S_ISDIR(st.st_mode) ? EISDIR : EINVAL, target.path);
        // A rename would replace a file that may not be written (read-only, immutable), so
        // the target itself is checked first.
        const int probe =
            ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
        if (probe < 0)
            fail(WriteStage::Create, errno, "open " + target.path);
        ::close(probe);
        if (st.st_nlink > 1) {
            writeInPlace(target, source, size);
            return;
        }
    }

    const std::string folder = dirName(target.path);
    std::vector<char> name = tempPattern(target.path);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        fail(WriteStage::Create, errno, "create in " + folder);
    const std::string tempName(name.data());

    bool fdOpen = true;
    try {
        std::uint64_t reached = 0;
        writeSource(fd, source, reached);
        const mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~currentUmask());
        if (::fchmod(fd, mode) != 0)
            fail(WriteStage::Write, errno, "fchmod");
        if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
            // Keeping the owner needs privileges; without them the file becomes ours. A
            // change of owner clears the set-id bits, so the mode is given again.
            if (::fchown(fd, st.st_uid, st.st_gid) == 0 && ::fchmod(fd, mode) != 0)
                fail(WriteStage::Write, errno, "fchmod");
        }
        if (doSync(fd) != 0)
            fail(WriteStage::Write, errno, "fsync");
        fdOpen = false;
        if (::close(fd) != 0)
            fail(WriteStage::Write, errno, "close");
    } catch (...) {
        if (fdOpen)
            ::close(fd);
        ::unlink(tempName.c_str());
        throw;
    }
    if (::rename(tempName.c_str(), target.path.c_str()) != 0) {
        const int error = errno;
        ::unlink(tempName.c_str());
        fail(WriteStage::Create, error, "rename to " + target.path);
    }
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        doSync(dirFd);
        ::close(dirFd);
    }
}

} // namespace

void writeFileSafely(const std::string& path, std::string_view data) {
    writeFileSafely(
        path, [data]() mutable { return std::exchange(data, {}); }, data.size());
}

void writeFileSafely(const std::string& path, const ByteSource& source, std::uint64_t size) {
    if (path.empty())
        fail(WriteStage::Create, ENOENT, "empty file name");
    const Target target = resolveTarget(path);
    try {
        writeTarget(target, source, size);
    } catch (...) {
        if (target.madeHere)
            removeMadeFile(target);
        throw;
    }
}

namespace testing {
void setWriteFunction(WriteFunction function) {
    writeFunction() = std::move(function);
}
void setSyncFunction(SyncFunction function) {
    syncFunction() = std::move(function);
}
} // namespace testing

} // namespace platform
