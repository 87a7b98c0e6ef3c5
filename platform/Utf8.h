#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// UTF-8 over bytes: where characters start, and cuts that never split one.
namespace platform {

// A byte that continues a character (10xxxxxx) rather than starting one.
constexpr bool isUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Characters counted by the bytes that start them.
std::size_t utf8CharacterCount(std::string_view text);

// At most `maxBytes` bytes from the start of `text`; a character that does not fit whole is left
// out with all its bytes.
std::string_view utf8PrefixOfBytes(std::string_view text, std::size_t maxBytes);

// The first `count` characters of `text` (all of it when it holds no more).
std::string_view utf8PrefixOfCharacters(std::string_view text, std::size_t count);

// Decodes the character at `pos` and steps `pos` past it. Nothing when the bytes there are not
// the shortest form of a Unicode scalar value (`pos` is then left as it was).
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);

// Whether every byte of `text` (a line, a whole file) belongs to a well-formed character.
bool isValidUtf8(std::string_view text);

} // namespace platform
