#include "MemoEncoding.h"

#include "platform/Utf8.h"

#include <optional>

namespace html_wizard {

MemoEncoding chooseMemoEncoding(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::optional<char32_t> cp = platform::decodeUtf8(bytes, i);
        if (!cp)
            return MemoEncoding::Latin1;
        // The text editor takes these as paragraph or frame breaks.
        if (*cp == 0x2029 || *cp == 0xFDD0 || *cp == 0xFDD1)
            return MemoEncoding::Latin1;
    }
    return MemoEncoding::Utf8;
}

} // namespace html_wizard
