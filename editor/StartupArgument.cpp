#include "StartupArgument.h"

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

std::string StartupExtension(std::string_view argument) {
    const auto slash = argument.rfind('/');
    const auto dot = argument.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    return std::string(argument.substr(dot));
}

bool IsStartupPlaylist(std::string_view argument) {
    return StartupExtension(argument) == ".m3u";
}

} // namespace editor
