#include "MemoEncoding.h"

#include "platform/Utf8.h"

#include <cstdint>
#include <cstring>

namespace html_wizard {

namespace {

// Where the first byte from `pos` on that is not ASCII stands, or the size of `text`: eight bytes
// at a time, as a page is mostly ASCII.
std::size_t skipAscii(std::string_view text, std::size_t pos) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::uint64_t word;
    while (pos + sizeof word <= text.size() &&
           (std::memcpy(&word, text.data() + pos, sizeof word), (word & kHighBits) == 0))
        pos += sizeof word;
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80)
        ++pos;
    return pos;
}

bool showsAsUtf8(std::string_view bytes) {
    for (std::size_t i = skipAscii(bytes, 0); i < bytes.size(); i = skipAscii(bytes, i)) {
        const std::optional<char32_t> cp = platform::decodeUtf8(bytes, i);
        if (!cp)
            return false;
        // The text editor takes these as paragraph or frame breaks.
        if (*cp == 0x2029 || *cp == 0xFDD0 || *cp == 0xFDD1)
            return false;
    }
    return true;
}

} // namespace

std::optional<platform::DisplayEncoding> memoLineEncoding(std::string_view line) {
    const std::size_t first = skipAscii(line, 0);
    if (first == line.size())
        return std::nullopt;
    return memoTextEncoding(line.substr(first));
}

platform::DisplayEncoding memoTextEncoding(std::string_view bytes) {
    return showsAsUtf8(bytes) ? platform::DisplayEncoding::Utf8
                              : platform::DisplayEncoding::Windows1252;
}

} // namespace html_wizard
