#pragma once

#include "HtmlSettings.h"
#include "platform/StringList.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace html_wizard {

// The literal pieces of the output, byte for byte.
namespace literals {
inline constexpr std::string_view BodyOpen = "<body bgcolor=\"#FFFFFF\">";

inline constexpr std::string_view TableName = "<table name=\"";
inline constexpr std::string_view TableBorder = "\" border=\"";
inline constexpr std::string_view TableCellPadding = "\" Cellpadding=\"";
inline constexpr std::string_view TableCellSpacing = "\" Cellspacing=\"";
inline constexpr std::string_view TableBgColor = "\" Bgcolor=\"";
inline constexpr std::string_view TableBorderColorDark = "\" Bordercolordark=\"";
inline constexpr std::string_view TableBorderColorLight = "\" Bordercolorlight=\"";
inline constexpr std::string_view TagEnd = "\">";
inline constexpr std::string_view TableClose = "</table>";

inline constexpr std::string_view RowFontFace = "<tr><td><font face=\"";
inline constexpr std::string_view FontSize = "\" size=\"";
inline constexpr std::string_view FontColor = "\" color=\"";
inline constexpr std::string_view RowEnd = "</font></td></tr>";

inline constexpr std::string_view FontFace = "<font face=\"";
inline constexpr std::string_view LineBreak = "<br>";
inline constexpr std::string_view FontClose = "</font>";
} // namespace literals

enum class HtmlFileMode { NewFile, ExistingFile };
enum class HtmlLayout { Table, Text };

// The wizard's HtmlBuffer: the output's lines while Save builds them. Held as line list text in
// one buffer (every line followed by CR LF), so a page of a million entries is one allocation
// and one write. A line may hold line breaks of its own (a multi-line Border): they are kept.
class THtmlBuffer {
public:
    std::size_t Count() const { return lines_; }
    bool Empty() const { return lines_ == 0; }
    const std::string& Text() const { return text_; }
    void Reserve(std::size_t bytes);
    void Add(std::string_view line);
    // Appends to the line being built; EndLine finishes it.
    THtmlBuffer& operator<<(std::string_view piece) {
        text_.append(piece);
        return *this;
    }
    void EndLine();
    void Clear();

private:
    std::string text_;
    std::size_t lines_ = 0;
};

// Everything the page is built from, read at the moment of Save.
struct HtmlPageSource {
    HtmlFileMode mode = HtmlFileMode::NewFile;
    HtmlLayout layout = HtmlLayout::Table;
    const THtmlTableSettings& table;
    const THtmlFontSettings& font;
    // Existing-file mode only: the file's lines and the index of the line the block follows
    // (0 up to the number of lines; indices past the last line read as empty lines).
    const platform::StringList& existingLines;
    std::size_t caretLine = 0;
    const platform::StringList& playlist;
};

// The style tags joined so that italic is outermost and strike innermost.
std::string OpeningTags(const THtmlFontSettings& font);
std::string ClosingTags(const THtmlFontSettings& font);

// Appends the whole output to `buffer`.
void BuildHtmlPage(const HtmlPageSource& source, THtmlBuffer& buffer);

// Save without the window: builds the whole output in `buffer`, writes it to `fileName` as line
// list text in one piece and empties `buffer`, also when the write fails (FileCreateError,
// StreamWriteError; the file then keeps its former contents).
void SaveHtmlPage(const HtmlPageSource& source, const std::string& fileName, THtmlBuffer& buffer);

} // namespace html_wizard
