#pragma once

#include "HtmlBuffer.h"
#include "HtmlSettings.h"
#include "platform/StringList.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace html_wizard {

// The literal pieces of the output, byte for byte.
namespace literals {
inline constexpr std::string_view kBodyOpen = "<body bgcolor=\"#FFFFFF\">";

inline constexpr std::string_view kTableName = "<table name=\"";
inline constexpr std::string_view kTableBorder = "\" border=\"";
inline constexpr std::string_view kTableCellPadding = "\" Cellpadding=\"";
inline constexpr std::string_view kTableCellSpacing = "\" Cellspacing=\"";
inline constexpr std::string_view kTableBgColor = "\" Bgcolor=\"";
inline constexpr std::string_view kTableBorderColorDark = "\" Bordercolordark=\"";
inline constexpr std::string_view kTableBorderColorLight = "\" Bordercolorlight=\"";
inline constexpr std::string_view kTagEnd = "\">";
inline constexpr std::string_view kTableClose = "</table>";

inline constexpr std::string_view kRowFontFace = "<tr><td><font face=\"";
inline constexpr std::string_view kFontSize = "\" size=\"";
inline constexpr std::string_view kFontColor = "\" color=\"";
inline constexpr std::string_view kRowEnd = "</font></td></tr>";

inline constexpr std::string_view kFontFace = "<font face=\"";
inline constexpr std::string_view kLineBreak = "<br>";
inline constexpr std::string_view kFontClose = "</font>";
} // namespace literals

// Everything the page is built from, read at the moment of Save.
struct HtmlPageSource {
    HtmlFileMode mode = HtmlFileMode::NewFile;
    HtmlLayout layout = HtmlLayout::Table;
    const HtmlTableSettings& table;
    const HtmlFontSettings& font;
    // Existing-file mode only: the file's lines and the index of the line the block follows
    // (0 up to the number of lines; indices past the last line read as empty lines).
    const platform::StringList& existingLines;
    std::size_t caretLine = 0;
    const platform::StringList& playlist;
};

// The style tags joined so that italic is outermost and strike innermost.
std::string openingTags(const HtmlFontSettings& font);
std::string closingTags(const HtmlFontSettings& font);

// Appends the whole output to `buffer`.
void buildHtmlPage(const HtmlPageSource& source, HtmlBuffer& buffer);

// Save without the window: writes the output to `fileName` as line list text, built in `buffer`
// (a large page one piece of about 1 MiB after another), and empties `buffer`, also when the
// write fails (FileCreateError, StreamWriteError; the file then keeps its former contents).
void saveHtmlPage(const HtmlPageSource& source, const std::string& fileName, HtmlBuffer& buffer);

} // namespace html_wizard
