#pragma once

#include "platform/Colors.h"

#include <string>

namespace html_wizard {

// The table's attributes, all text, written into the output as they stand.
struct THtmlTableSettings {
    std::string TableName;
    std::string Border = "0";
    std::string CellPadding = "0";
    std::string CellSpacing = "0";
    std::string BackgroundColor = "#FFFFFF";
    std::string BorderColorDark = "#808080";
    std::string BorderColorLight = "#C0C0C0";
};

// The font's attributes and the eight tag texts (each empty or its tag).
struct THtmlFontSettings {
    std::string FontFace = "Verdana";
    std::string HtmlFontSize = "2";
    std::string FontColor = "#000000";
    std::string BoldOpenTag, BoldCloseTag;
    std::string ItalicOpenTag, ItalicCloseTag;
    std::string UnderlineOpenTag, UnderlineCloseTag;
    std::string StrikeOpenTag, StrikeCloseTag;
};

// "#RRGGBB", two upper-case hexadecimal digits per component, from an RGB colour value. A
// system colour (kWindowTextColor) must be resolved with platform::colorToRgb first: this library
// has no palette to read it from.
std::string ColorToHtml(platform::Color color);

} // namespace html_wizard
