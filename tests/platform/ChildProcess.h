#pragma once

#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platformtest {

// Runs `body` in a child process and returns what it returned, or -1 when the child did not
// end normally. For what a test must not do to its own process: limit its memory, mount.
inline int runInChildProcess(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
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
    return WEXITSTATUS(status);
}

// What runWithPrivateMount gives when this process may not mount (it needs root).
constexpr int kCannotMount = 77;

// Runs `body` in a child process that has a file system in memory of its own at `folder`
// (tmpfs with mount `flags` and `options`), which no other process sees.
inline int runWithPrivateMount(const std::string& folder, unsigned long flags,
                               const std::string& options, const std::function<int()>& body) {
    return runInChildProcess([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("morvane-test", folder.c_str(), "tmpfs", flags, options.c_str()) != 0)
            return kCannotMount;
        return body();
    });
}

} // namespace platformtest
