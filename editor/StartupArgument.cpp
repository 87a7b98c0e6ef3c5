/*
 * Joins path and arguments into one line, then cuts the path off by its length, leaving the
 * arguments as one string.
 */
#include "StartupArgument.h"

#include "platform/PathName.h"

namespace editor {

std::string rawCommandLine(std::string_view programPath,
                           const std::vector<std::string>& arguments) {
    std::string line = "\"";
    line.append(programPath);
    line += '"';
    for (const auto& argument : arguments) {
        line += ' ';
        // No quotes are added, so "my" and "list.m3u" become my list.m3u, the same as one argument
        // holding a blank.
        line += argument;
    }
    return line;
}

std::string cutStartupArgument(std::string_view rawCommandLine, std::size_t programPathLength) {
    const std::size_t skip = programPathLength + 3;
    // Without arguments the line has only L + 2 characters, and substr would throw.
    if (rawCommandLine.size() <= skip)
        return {};
    return std::string(rawCommandLine.substr(skip));
}

std::string startupArgumentFor(std::string_view programPath,
                               const std::vector<std::string>& arguments) {
    return cutStartupArgument(rawCommandLine(programPath, arguments), programPath.size());
}

bool isStartupPlaylist(std::string_view argument) {
    return platform::extensionOf(argument) == ".m3u";
}

} // namespace editor
