#include "RunningProgram.h"

#include <climits>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {
std::string& pathForTesting() {
    static std::string path;
    return path;
}
} // namespace

std::string runningProgramPath() {
    if (!pathForTesting().empty())
        return pathForTesting();
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return {};
    return {buffer.data(), static_cast<std::size_t>(n)};
}

namespace testing {
void setRunningProgramPath(std::string path) {
    pathForTesting() = std::move(path);
}
} // namespace testing

} // namespace platform
