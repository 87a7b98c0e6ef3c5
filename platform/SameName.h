#pragma once

#include <algorithm>
#include <string_view>

namespace platform {

// Equal names, ASCII letters matching in either case and every other byte only itself: how the
// settings file and the registry store match section, key and value names.
inline bool sameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace platform
