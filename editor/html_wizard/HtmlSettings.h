#pragma once

#include "platform/Colors.h"

#include <optional>
#include <string>
#include <string_view>

// What the user chooses on the wizard's pages, and the rules that turn a choice into text.
namespace html_wizard {

// Page 1: write a whole new page, or insert the block into an existing file.
enum class HtmlFileMode { NewFile, ExistingFile };
// Page 2: the entries as table rows or as font-formatted lines.
enum class HtmlLayout { Table, Text };

// The table's attributes, all text, written into the output as they stand.
struct HtmlTableSettings {
    std::string tableName;
    std::string border = "0";
    std::string cellPadding = "0";
    std::string cellSpacing = "0";
    std::string backgroundColor = "#FFFFFF";
    std::string borderColorDark = "#808080";
    std::string borderColorLight = "#C0C0C0";
};

// The font's attributes and the eight tag texts (each empty or its tag).
struct HtmlFontSettings {
    std::string fontFace = "Verdana";
    std::string htmlFontSize = "2";
    std::string fontColor = "#000000";
    std::string boldOpenTag, boldCloseTag;
    std::string italicOpenTag, italicCloseTag;
    std::string underlineOpenTag, underlineCloseTag;
    std::string strikeOpenTag, strikeCloseTag;
};

enum class FontStyle { Bold, Italic, Underline, Strike };

// Whether the style's tags are set: its label then reads "True", else "False".
bool hasStyle(const HtmlFontSettings& font, FontStyle style);

// "#RRGGBB", two upper-case hexadecimal digits per component, from an RGB colour value. A
// system colour (kWindowTextColor) must be resolved with platform::colorToRgb first: this library
// has no palette to read it from.
std::string colorToHtml(platform::Color color);

// The caption of the face label: the face whole up to 15 characters, else its first 12 and "...".
std::string faceCaption(std::string_view face);

// The HTML font size of a size in points, for the five sizes that have one.
std::optional<std::string> htmlFontSizeFor(int points);

// A font as the font dialog confirmed it, its colour resolved to red, green and blue.
struct ConfirmedFont {
    std::string face;
    int points = 8;
    int weight = 400; // above regular (400) counts as bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    platform::Color color = platform::kBlack;
};

// Sets the font settings from a confirmed font dialog: the whole face, the HTML size when the
// points have one (else it stays), the colour, and each style on its own.
void applyConfirmedFont(const ConfirmedFont& font, HtmlFontSettings& settings);

} // namespace html_wizard
