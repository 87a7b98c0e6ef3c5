/*
 * Counts, cuts and decodes UTF-8 without copying: the cutting functions return views into the
 * caller's bytes, which must outlive them. isValidUtf8 steps over ASCII itself and hands other
 * characters to decodeUtf8, which moves the shared position only when it succeeds.
 */
#include "Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

std::size_t utf8CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isUtf8Continuation(c); }));
}

std::string_view utf8PrefixOfBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    // The text is longer than maxBytes here, so text[end] can be read. With the bytes 61 E2 82 AC
    // and a limit of 3, text[3] is a continuation byte, so end falls to 2, then to 1, and just 61
    // is kept.
    std::size_t end = maxBytes;
    // Back off over the continuation bytes of a character cut by the limit, then over the lead
    // byte that starts it.
    if (isUtf8Continuation(text[end])) {
        while (end > 0 && isUtf8Continuation(text[end - 1]))
            --end;
        if (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0xC0)
            --end;
    }
    return text.substr(0, end);
}

std::string_view utf8PrefixOfCharacters(std::string_view text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isUtf8Continuation(text[i]))
            continue;
        if (characters == count)
            return text.substr(0, i);
        ++characters;
    }
    return text;
}

// pos must lie inside the text, because the lead byte is read before any length check.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t extra;
    char32_t cp;
    char32_t min;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        return std::nullopt;
    }
    // pos + extra is the index of the last byte needed, so a character cut off by the end of the
    // text is refused before it is read.
    if (pos + extra >= text.size())
        return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
        const char c = text[pos + k];
        if (!isUtf8Continuation(c))
            return std::nullopt;
        cp = (cp << 6) | (static_cast<unsigned char>(c) & 0x3F);
    }
    // min refuses overlong forms: C0 80 decodes to 0, below the 0x80 that a two-byte form must
    // reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    pos += extra + 1;
    return cp;
}

bool isValidUtf8(std::string_view text) {
    // Entries are mostly ASCII: runs of it are stepped over eight bytes at a time.
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size) {
        std::uint64_t word;
        // memcpy reads the word at any alignment.
        while (pos + sizeof word <= size &&
               (std::memcpy(&word, text.data() + pos, sizeof word), (word & kHighBits) == 0))
            pos += sizeof word;
        while (pos < size && static_cast<unsigned char>(text[pos]) < 0x80)
            ++pos;
        if (pos < size && !decodeUtf8(text, pos))
            return false;
    }
    return true;
}

} // namespace platform
