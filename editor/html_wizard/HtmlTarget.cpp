#include "HtmlTarget.h"

#include "platform/Exceptions.h"
#include "platform/FileBytes.h"
#include "platform/PathName.h"

namespace html_wizard {

std::string HtmlTargetName(std::string_view chosen) {
    const std::string_view extension = platform::extensionOf(chosen);
    std::string target(chosen);
    if (extension != ".htm" && extension != ".html")
        target += ".htm";
    return target;
}

std::string ReadFileBytes(const std::string& fileName) {
    auto bytes = platform::readFileBytes(fileName);
    if (!bytes)
        throw platform::FileOpenError(fileName);
    return std::move(*bytes);
}

namespace {
// Decodes one UTF-8 sequence at `i`; false when it is not the shortest form of a scalar value.
bool nextCodePoint(std::string_view s, std::size_t& i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t min;
    if (b < 0x80) {
        cp = b;
        ++i;
        return true;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, cp = b & 0x07, min = 0x10000;
    } else {
        return false;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size())
        return false;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}
} // namespace

MemoEncoding ChooseMemoEncoding(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        if (!nextCodePoint(bytes, i, cp))
            return MemoEncoding::Latin1;
        // The text editor takes these as paragraph or frame breaks.
        if (cp == 0x2029 || cp == 0xFDD0 || cp == 0xFDD1)
            return MemoEncoding::Latin1;
    }
    return MemoEncoding::Utf8;
}

std::string FaceLabel(std::string_view face) {
    // Counted in characters, so that a multi-byte character is never cut.
    std::size_t characters = 0, cut = 0;
    for (std::size_t i = 0; i < face.size(); ++i) {
        if ((static_cast<unsigned char>(face[i]) & 0xC0) == 0x80)
            continue;
        if (characters == 12)
            cut = i;
        ++characters;
    }
    if (characters <= 15)
        return std::string(face);
    return std::string(face.substr(0, cut)) + "...";
}

std::optional<std::string> HtmlFontSizeFor(int points) {
    switch (points) {
    case 8:
        return "2";
    case 11:
        return "3";
    case 14:
        return "4";
    case 18:
        return "5";
    case 28:
        return "6";
    default:
        return std::nullopt;
    }
}

} // namespace html_wizard
