#include "ConfigFile.h"

#include "platform/PathName.h"

#include <climits>
#include <unistd.h>
#include <vector>

namespace editor {

namespace {
std::string& programFileForTesting() {
    static std::string path;
    return path;
}
} // namespace

std::string ConfigFileFor(std::string_view programFile) {
    return platform::folderOf(programFile) + "config.ini";
}

std::string RunningProgramFile() {
    if (!programFileForTesting().empty())
        return programFileForTesting();
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return {};
    return {buffer.data(), static_cast<std::size_t>(n)};
}

void SetProgramFileForTesting(std::string programFile) {
    programFileForTesting() = std::move(programFile);
}

} // namespace editor
