/*
 * Gives tests scratch folders, immutable files, child processes under special conditions, and
 * reads and writes of whole files. The process helpers share one path: fork, set the child up, run
 * the body, and hand its result back as the exit status. What the body changes in memory does not
 * reach the parent, so its outcome has to be in the result or on disk.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <linux/fs.h>
#include <sched.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/morvane-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable copy that ends in a null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = name.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::file(std::string_view name) const {
    return m_path + "/" + std::string(name);
}

namespace {
bool setImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // FS_IOC_SETFLAGS replaces the whole set of flags, so the others are read first and
        // written back unchanged.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
} // namespace

Immutable::Immutable(std::string path)
    : m_path(std::move(path)), m_ok(setImmutable(m_path, true)) {}

// The flag has to be cleared before the TempDir around the file goes, as remove_all cannot delete
// an immutable file. Declare the Immutable after its TempDir.
Immutable::~Immutable() {
    if (m_ok)
        setImmutable(m_path, false);
}

namespace {
// Runs `body` in a child process once `enter` has set it up (125 when that failed), and returns
// its result, or -1 when the child did not end normally.
int runInChild(const std::function<bool()>& enter, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    // The child leaves through _exit on both paths, so it never returns into the test and runs no
    // destructor of the objects copied from the parent, such as a TempDir that would delete the
    // folder still in use.
    if (child == 0) {
        if (!enter())
            ::_exit(125);
        // Stays 126 when the body throws, which a body's own result should therefore not use.
        int result = 126;
        try {
            result = body();
        } catch (...) {
        }
        ::_exit(result);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    // Only the low eight bits of the result survive: 256 comes back as 0, and -1 as 255.
    return WEXITSTATUS(status);
}
} // namespace

int runUnprivileged(const std::function<int()>& body) {
    return runInChild(
        [] {
            // The groups go first and the user last, since after setuid the process no longer has
            // the right to change its groups.
            return ::geteuid() != 0 ||
                   (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0);
        },
        body);
}

int runChrooted(const std::string& folder, const std::function<int()>& body) {
    return runInChild([&] { return ::chroot(folder.c_str()) == 0 && ::chdir("/") == 0; }, body);
}

int runInChildProcess(const std::function<int()>& body) {
    return runInChild([] { return true; }, body);
}

int runWithPrivateMount(const std::string& folder, unsigned long flags, const std::string& options,
                        const std::function<int()>& body) {
    return runInChild(
        [&] {
            // Marking all mounts private in the new namespace, before mounting, keeps the tmpfs
            // from propagating to the parent's.
            return ::unshare(CLONE_NEWNS) == 0 &&
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount("morvane-test", folder.c_str(), "tmpfs", flags, options.c_str()) == 0;
        },
        body);
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

bool exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

} // namespace testsupport
