#pragma once

#include <string>
#include <string_view>

namespace platform {

// The folder that holds `path`, without a trailing "/": "." for a bare name, "/" at the root.
inline std::string dirName(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// `path` up to and including its last "/"; empty when it holds none.
inline std::string folderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// The extension of the last part of `path`: from its last ".", the dot included; empty when that
// part holds no ".". A dot in a folder's name does not count.
inline std::string_view extensionOf(std::string_view path) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    return path.substr(dot);
}

} // namespace platform
