#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// The raw command line as the system shell would hand it over: the program's full path in
// double quotes, one blank, then the arguments joined by single blanks.
std::string rawCommandLine(std::string_view programPath, const std::vector<std::string>& arguments);

// Drops the first L + 3 characters (L = length of the program's own path: its two quotes and
// the blank) and keeps the rest verbatim.
std::string cutStartupArgument(std::string_view rawCommandLine, std::size_t programPathLength);

// The start-up argument of a program at `programPath` started with `arguments`: the raw command
// line cut as above.
std::string startupArgumentFor(std::string_view programPath,
                               const std::vector<std::string>& arguments);

// Whether the start-up argument names a playlist: its extension is exactly ".m3u".
bool isStartupPlaylist(std::string_view argument);

} // namespace editor
