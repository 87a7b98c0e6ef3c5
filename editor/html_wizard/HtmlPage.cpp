#include "HtmlPage.h"

#include "HtmlEscape.h"
#include "platform/LineEnd.h"
#include "platform/ScopeExit.h"

namespace html_wizard {

using platform::kCrLf;

namespace {

// The page frame of a new file: the lines before the playlist block and after it.
constexpr std::string_view kFrameHead[] = {
    "<html>", "", "<head>", "</head>", "", "", "", literals::kBodyOpen, "", ""};
constexpr std::string_view kFrameTail[] = {"", "", "</body>", "</html>"};

std::size_t frameSize() {
    std::size_t size = 0;
    for (std::string_view line : kFrameHead)
        size += line.size() + kCrLf.size();
    for (std::string_view line : kFrameTail)
        size += line.size() + kCrLf.size();
    return size;
}

std::size_t tableLineSize(const HtmlTableSettings& t) {
    using namespace literals;
    return kTableName.size() + t.tableName.size() + kTableBorder.size() + t.border.size() +
           kTableCellPadding.size() + t.cellPadding.size() + kTableCellSpacing.size() +
           t.cellSpacing.size() + kTableBgColor.size() + t.backgroundColor.size() +
           kTableBorderColorDark.size() + t.borderColorDark.size() + kTableBorderColorLight.size() +
           t.borderColorLight.size() + kTagEnd.size() + kCrLf.size();
}

// face="..." size="..." color="..."> without the opening literal.
std::size_t fontAttributesSize(const HtmlFontSettings& f) {
    using namespace literals;
    return escapedSize(f.fontFace) + kFontSize.size() + f.htmlFontSize.size() + kFontColor.size() +
           f.fontColor.size() + kTagEnd.size();
}

void appendFontAttributes(HtmlBuffer& out, const HtmlFontSettings& f) {
    using namespace literals;
    out.appendEscaped(f.fontFace) << kFontSize << f.htmlFontSize << kFontColor << f.fontColor
                                  << kTagEnd;
}

std::size_t escapedPlaylistSize(const platform::StringList& playlist) {
    std::size_t bytes = 0;
    for (std::size_t i = 0, n = playlist.count(); i < n; ++i)
        bytes += escapedSize(playlist[i]);
    return bytes;
}

std::size_t blockSize(const HtmlPageSource& s, const std::string& open, const std::string& close) {
    using namespace literals;
    const std::size_t entries = s.playlist.count();
    const std::size_t text = escapedPlaylistSize(s.playlist);
    if (s.layout == HtmlLayout::Table)
        return tableLineSize(s.table) + kTableClose.size() + kCrLf.size() + text +
               entries * (kRowFontFace.size() + fontAttributesSize(s.font) + open.size() +
                          close.size() + kRowEnd.size() + kCrLf.size());
    return kFontFace.size() + fontAttributesSize(s.font) + kCrLf.size() + open.size() +
           kCrLf.size() + text + entries * (kLineBreak.size() + kCrLf.size()) + close.size() +
           kFontClose.size() + kCrLf.size();
}

void appendBlock(const HtmlPageSource& s, const std::string& open, const std::string& close,
                 HtmlBuffer& out) {
    using namespace literals;
    const platform::StringList& playlist = s.playlist;
    const std::size_t entries = playlist.count();
    if (s.layout == HtmlLayout::Table) {
        const HtmlTableSettings& t = s.table;
        out << kTableName << t.tableName << kTableBorder << t.border << kTableCellPadding
            << t.cellPadding << kTableCellSpacing << t.cellSpacing << kTableBgColor
            << t.backgroundColor << kTableBorderColorDark << t.borderColorDark
            << kTableBorderColorLight << t.borderColorLight << kTagEnd;
        out.endLine();
        // Everything before the entry is the same on every row: build it once.
        std::string rowStart(kRowFontFace);
        appendEscaped(rowStart, s.font.fontFace);
        rowStart.append(kFontSize)
            .append(s.font.htmlFontSize)
            .append(kFontColor)
            .append(s.font.fontColor)
            .append(kTagEnd)
            .append(open);
        std::string rowEnd(close);
        rowEnd.append(kRowEnd);
        for (std::size_t i = 0; i < entries; ++i) {
            out << rowStart;
            out.appendEscaped(playlist[i]) << rowEnd;
            out.endLine();
        }
        out.append(kTableClose);
        return;
    }
    out << kFontFace;
    appendFontAttributes(out, s.font);
    out.endLine();
    out.append(open);
    for (std::size_t i = 0; i < entries; ++i) {
        out.appendEscaped(playlist[i]) << kLineBreak;
        out.endLine();
    }
    out << close << kFontClose;
    out.endLine();
}

} // namespace

std::string openingTags(const HtmlFontSettings& font) {
    return font.italicOpenTag + font.boldOpenTag + font.underlineOpenTag + font.strikeOpenTag;
}

std::string closingTags(const HtmlFontSettings& font) {
    return font.strikeCloseTag + font.underlineCloseTag + font.boldCloseTag + font.italicCloseTag;
}

void buildHtmlPage(const HtmlPageSource& s, HtmlBuffer& out) {
    const std::string open = openingTags(s.font);
    const std::string close = closingTags(s.font);
    const std::size_t block = blockSize(s, open, close);

    if (s.mode == HtmlFileMode::NewFile) {
        out.reserve(out.text().size() + frameSize() + block);
        for (std::string_view line : kFrameHead)
            out.append(line);
        appendBlock(s, open, close, out);
        for (std::string_view line : kFrameTail)
            out.append(line);
        return;
    }

    const platform::StringList& lines = s.existingLines;
    const std::size_t count = lines.count();
    const std::size_t head = s.caretLine + 1; // lines 0 to the caret line
    std::size_t existing = 0;
    for (std::size_t i = 0; i < count; ++i)
        existing += lines[i].size() + kCrLf.size();
    out.reserve(out.text().size() + existing + block + (head > count ? head - count : 0) * 2);
    for (std::size_t i = 0; i < head; ++i)
        out.append(i < count ? lines[i] : std::string_view());
    appendBlock(s, open, close, out);
    for (std::size_t i = head; i < count; ++i)
        out.append(lines[i]);
}

void saveHtmlPage(const HtmlPageSource& source, const std::string& fileName, HtmlBuffer& buffer) {
    buffer.clear();
    buildHtmlPage(source, buffer);
    const platform::ScopeExit emptyOnExit([&buffer] { buffer.clear(); });
    platform::saveLinesToFile(fileName, buffer.text());
}

} // namespace html_wizard
