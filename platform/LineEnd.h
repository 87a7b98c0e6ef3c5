#pragma once

#include <string_view>

namespace platform {

// The line end of every file the programs write: line list text, the settings file, the
// registry store, the HTML pages.
inline constexpr std::string_view kCrLf = "\r\n";

} // namespace platform
