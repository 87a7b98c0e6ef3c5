/*
 * Starts a `flock` process that takes the lock and sleeps on it, then polls until a lock attempt
 * from this process is refused, which shows that the lock is held. If the spawn fails, the child
 * ends early or ten seconds pass, the object is still built but ok() is false.
 */
#include "HeldLock.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

HeldLock::HeldLock(std::string path, int seconds) : m_path(std::move(path)) {
    const std::string duration = std::to_string(seconds);
    std::vector<std::string> words = {"flock", "-o", m_path, "sleep", duration};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // A process group of its own, so that release() ends the sleep as well as flock.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    const int failed =
        ::posix_spawnp(&m_holder, "flock", nullptr, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        m_holder = -1;
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(m_held = heldByAnother()) && std::chrono::steady_clock::now() < giveUp) {
        // The child has ended and is now reaped, so its id is forgotten: release() must not signal
        // a number that the system may give to another process.
        if (::waitpid(m_holder, nullptr, WNOHANG) == m_holder) {
            m_holder = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

HeldLock::~HeldLock() {
    release();
}

void HeldLock::release() {
    // A negative id signals the whole group. Without this test, the -1 of an absent holder would
    // be negated to 1 and name process 1.
    if (m_holder > 0) {
        ::kill(-m_holder, SIGKILL);
        ::waitpid(m_holder, nullptr, 0);
    }
    m_holder = -1;
    m_held = false;
}

bool HeldLock::heldByAnother() const {
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only EWOULDBLOCK counts as held; an flock that fails for another reason reads as not held.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // also gives back a lock taken here
    return held;
}

} // namespace testsupport
