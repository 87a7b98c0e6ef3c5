#include "SafeFileWriter.h"

#include "PathName.h"

#include <cerrno>
#include <climits>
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

// Follows symbolic links to the name of the file that will really be written; a dangling link
// gives the name it points to, so the file is created there.
std::string resolveTarget(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size() - 1);
        if (n < 0)
            fail(WriteStage::Create, errno, "readlink " + current);
        std::string link(buffer.data(), static_cast<size_t>(n));
        current = link.starts_with('/') ? link : dirName(current) + "/" + link;
    }
    fail(WriteStage::Create, ELOOP, path);
}

void writeAll(int fd, std::string_view data) {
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

// A file with several names cannot be replaced by a rename without splitting its names apart,
// so it is rewritten in place; only then can a failure leave it partly written.
void writeSource(int fd, const ByteSource& source) {
    for (std::string_view piece = source(); !piece.empty(); piece = source())
        writeAll(fd, piece);
}

void writeInPlace(const std::string& target, const ByteSource& source) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        fail(WriteStage::Create, errno, "open " + target);
    try {
        writeSource(fd, source);
        if (doSync(fd) != 0)
            fail(WriteStage::Write, errno, "fsync");
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0)
        fail(WriteStage::Write, errno, "close");
}

} // namespace

void writeFileSafely(const std::string& path, std::string_view data) {
    writeFileSafely(path, [data]() mutable { return std::exchange(data, {}); });
}

void writeFileSafely(const std::string& path, const ByteSource& source) {
    if (path.empty())
        fail(WriteStage::Create, ENOENT, "empty file name");
    const std::string target = resolveTarget(path);

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode))
            fail(WriteStage::Create, S_ISDIR(st.st_mode) ? EISDIR : EINVAL, target);
        // A rename would replace a file that may not be written (read-only, immutable), so
        // the target itself is checked first.
        const int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (probe < 0)
            fail(WriteStage::Create, errno, "open " + target);
        ::close(probe);
        if (st.st_nlink > 1) {
            writeInPlace(target, source);
            return;
        }
    } else if (errno != ENOENT) {
        fail(WriteStage::Create, errno, "stat " + target);
    }

    const std::string folder = dirName(target);
    std::vector<char> name = tempPattern(target);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        fail(WriteStage::Create, errno, "create in " + folder);
    const std::string tempName(name.data());

    bool fdOpen = true;
    try {
        writeSource(fd, source);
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
    if (::rename(tempName.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(tempName.c_str());
        fail(WriteStage::Create, error, "rename to " + target);
    }
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        doSync(dirFd);
        ::close(dirFd);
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
