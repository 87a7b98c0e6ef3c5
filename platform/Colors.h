#pragma once

#include <cstdint>

namespace platform {

// A colour as the class library holds it: red in the lowest byte, then green, then blue. Values
// with the top bit set name a system colour, resolved by ColorToRGB (gui library).
using TColor = std::uint32_t;

constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}
constexpr std::uint8_t RedOf(TColor c) {
    return std::uint8_t(c & 0xFF);
}
constexpr std::uint8_t GreenOf(TColor c) {
    return std::uint8_t((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(TColor c) {
    return std::uint8_t((c >> 16) & 0xFF);
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWindowText = 0x80000008; // the system's window-text colour

} // namespace platform
