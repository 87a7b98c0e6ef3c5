#include "MemoEncoding.h"

#include "platform/Utf8.h"

#include <algorithm>

namespace html_wizard {

namespace {
bool showsAsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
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
    if (std::all_of(line.begin(), line.end(),
                    [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return std::nullopt;
    return memoTextEncoding(line);
}

platform::DisplayEncoding memoTextEncoding(std::string_view bytes) {
    return showsAsUtf8(bytes) ? platform::DisplayEncoding::Utf8
                              : platform::DisplayEncoding::Windows1252;
}

} // namespace html_wizard
