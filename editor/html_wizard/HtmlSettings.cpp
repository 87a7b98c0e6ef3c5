/*
 * Turns values confirmed in the font and colour dialogs into the strings that the HTML output is
 * made of. applyConfirmedFont takes a whole font and overwrites the caller's settings with the
 * help of htmlFontSizeFor, colorToHtml and setStyle. hasStyle and faceCaption serve the labels
 * that show those settings. No state is kept between calls.
 */
#include "HtmlSettings.h"

#include "platform/Utf8.h"

namespace html_wizard {

namespace {
constexpr int kRegularWeight = 400;

// Sets or clears both tags together, which is why hasStyle can judge a style by its open tag
// alone.
void setStyle(bool chosen, std::string& openTag, std::string& closeTag, const char* open,
              const char* close) {
    openTag = chosen ? open : "";
    closeTag = chosen ? close : "";
}
} // namespace

bool hasStyle(const HtmlFontSettings& font, FontStyle style) {
    switch (style) {
    case FontStyle::Bold:
        return !font.boldOpenTag.empty();
    case FontStyle::Italic:
        return !font.italicOpenTag.empty();
    case FontStyle::Underline:
        return !font.underlineOpenTag.empty();
    case FontStyle::Strike:
        return !font.strikeOpenTag.empty();
    }
    return false;
}

std::string colorToHtml(platform::Color color) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // The first '#' stays and the other six are overwritten below: for i = 1, a green of 0xC0 puts
    // 'C' at position 3 and '0' at position 4.
    std::string html(7, '#');
    const std::uint8_t parts[3] = {platform::redOf(color), platform::greenOf(color),
                                   platform::blueOf(color)};
    for (int i = 0; i < 3; ++i) {
        html[std::size_t(1 + 2 * i)] = digits[parts[i] >> 4];
        html[std::size_t(2 + 2 * i)] = digits[parts[i] & 0xF];
    }
    return html;
}

std::string faceCaption(std::string_view face) {
    // Counted in characters, so that a multi-byte character is never cut.
    if (platform::utf8CharacterCount(face) <= 15)
        return std::string(face);
    // A face of 16 characters becomes 12 and three dots, so a caption never exceeds 15.
    return std::string(platform::utf8PrefixOfCharacters(face, 12)) + "...";
}

std::optional<std::string> htmlFontSizeFor(int points) {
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

void applyConfirmedFont(const ConfirmedFont& font, HtmlFontSettings& settings) {
    settings.fontFace = font.face;
    // 10 points, for example, has no HTML size, so an earlier "4" stays.
    if (const auto size = htmlFontSizeFor(font.points))
        settings.htmlFontSize = *size;
    settings.fontColor = colorToHtml(font.color);
    setStyle(font.weight > kRegularWeight, settings.boldOpenTag, settings.boldCloseTag, "<b>",
             "</b>");
    setStyle(font.italic, settings.italicOpenTag, settings.italicCloseTag, "<i>", "</i>");
    setStyle(font.underline, settings.underlineOpenTag, settings.underlineCloseTag, "<u>", "</u>");
    setStyle(font.strikeOut, settings.strikeOpenTag, settings.strikeCloseTag, "<s>", "</s>");
}

} // namespace html_wizard
