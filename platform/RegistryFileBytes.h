#pragma once

// The bytes of the store file's text that its reader and its writer both know.

#include <array>

namespace platform::registry_file {

// Hex digits by byte: their value, or -1.
inline constexpr std::array<signed char, 256> kHexValues = [] {
    std::array<signed char, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[c] = static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                             : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                    : -1);
    return values;
}();

inline int hexDigit(char c) {
    return kHexValues[static_cast<unsigned char>(c)];
}

// What ends a run of plain bytes in a quoted text: 1 the closing quote, 2 an escape, 3 a byte
// that a string is not written with (it is written as hex).
inline constexpr std::array<unsigned char, 256> kQuotedStops = [] {
    std::array<unsigned char, 256> stops{};
    stops['"'] = 1;
    stops['\\'] = 2;
    stops['\0'] = stops['\r'] = 3;
    return stops;
}();

inline constexpr char kHexDigits[] = "0123456789abcdef";

} // namespace platform::registry_file
