#include "StartupArgument.h"

#include "platform/PathName.h"

namespace editor {

std::string RawCommandLine(std::string_view programPath,
                           const std::vector<std::string>& arguments) {
    std::string line = "\"";
    line.append(programPath);
    line += '"';
    for (const auto& argument : arguments) {
        line += ' ';
        line += argument;
    }
    return line;
}

std::string CutStartupArgument(std::string_view rawCommandLine, std::size_t programPathLength) {
    const std::size_t skip = programPathLength + 3;
    if (rawCommandLine.size() <= skip)
        return {};
    return std::string(rawCommandLine.substr(skip));
}

bool IsStartupPlaylist(std::string_view argument) {
    return platform::extensionOf(argument) == ".m3u";
}

} // namespace editor
