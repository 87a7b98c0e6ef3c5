#pragma once

#include <functional>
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

} // namespace platformtest
