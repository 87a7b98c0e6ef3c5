#pragma once

#include <cstdint>

namespace platform {

// A colour as the class library holds it: red in the lowest byte, then green, then blue. Values
// with the top bit set name a system colour, resolved by colorToRgb (gui library).
using Color = std::uint32_t;

constexpr Color rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Color(red) | (Color(green) << 8) | (Color(blue) << 16);
}
constexpr std::uint8_t redOf(Color c) {
    return std::uint8_t(c & 0xFF);
}
constexpr std::uint8_t greenOf(Color c) {
    return std::uint8_t((c >> 8) & 0xFF);
}
constexpr std::uint8_t blueOf(Color c) {
    return std::uint8_t((c >> 16) & 0xFF);
}

constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kWindowTextColor = 0x80000008; // the system's window-text colour

} // namespace platform
