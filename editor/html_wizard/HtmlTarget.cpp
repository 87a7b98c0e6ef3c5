#include "HtmlTarget.h"

#include "platform/Exceptions.h"
#include "platform/FileBytes.h"
#include "platform/PathName.h"
#include "platform/Utf8.h"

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

MemoEncoding ChooseMemoEncoding(std::string_view bytes) {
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

std::string FaceLabel(std::string_view face) {
    // Counted in characters, so that a multi-byte character is never cut.
    if (platform::utf8CharacterCount(face) <= 15)
        return std::string(face);
    return std::string(platform::utf8PrefixOfCharacters(face, 12)) + "...";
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
