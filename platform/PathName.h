#pragma once

#include <string>

namespace platform {

// The folder that holds `path`, without a trailing "/": "." for a bare name, "/" at the root.
inline std::string DirName(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

} // namespace platform
