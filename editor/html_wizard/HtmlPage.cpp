#include "HtmlPage.h"

#include "platform/LineEnd.h"
#include "platform/ScopeExit.h"

#include <cstdint>
#include <sys/mman.h>

namespace html_wizard {

using platform::kCrLf;

namespace {

std::size_t tableLineSize(const THtmlTableSettings& t) {
    using namespace literals;
    return TableName.size() + t.TableName.size() + TableBorder.size() + t.Border.size() +
           TableCellPadding.size() + t.CellPadding.size() + TableCellSpacing.size() +
           t.CellSpacing.size() + TableBgColor.size() + t.BackgroundColor.size() +
           TableBorderColorDark.size() + t.BorderColorDark.size() + TableBorderColorLight.size() +
           t.BorderColorLight.size() + TagEnd.size() + kCrLf.size();
}

// face="..." size="..." color="..."> without the opening literal.
std::size_t fontAttributesSize(const THtmlFontSettings& f) {
    using namespace literals;
    return f.FontFace.size() + FontSize.size() + f.HtmlFontSize.size() + FontColor.size() +
           f.FontColor.size() + TagEnd.size();
}

void appendFontAttributes(THtmlBuffer& out, const THtmlFontSettings& f) {
    using namespace literals;
    out << f.FontFace << FontSize << f.HtmlFontSize << FontColor << f.FontColor << TagEnd;
}

std::size_t playlistBytes(const platform::StringList& playlist) {
    std::size_t bytes = 0;
    for (std::size_t i = 0, n = playlist.count(); i < n; ++i)
        bytes += playlist[i].size();
    return bytes;
}

std::size_t blockSize(const HtmlPageSource& s, const std::string& open, const std::string& close) {
    using namespace literals;
    const std::size_t entries = s.playlist.count();
    const std::size_t text = playlistBytes(s.playlist);
    if (s.layout == HtmlLayout::Table)
        return tableLineSize(s.table) + TableClose.size() + kCrLf.size() + text +
               entries * (RowFontFace.size() + fontAttributesSize(s.font) + open.size() +
                          close.size() + RowEnd.size() + kCrLf.size());
    return FontFace.size() + fontAttributesSize(s.font) + kCrLf.size() + open.size() +
           kCrLf.size() + text + entries * (LineBreak.size() + kCrLf.size()) + close.size() +
           FontClose.size() + kCrLf.size();
}

void appendBlock(const HtmlPageSource& s, const std::string& open, const std::string& close,
                 THtmlBuffer& out) {
    using namespace literals;
    const platform::StringList& playlist = s.playlist;
    const std::size_t entries = playlist.count();
    if (s.layout == HtmlLayout::Table) {
        const THtmlTableSettings& t = s.table;
        out << TableName << t.TableName << TableBorder << t.Border << TableCellPadding
            << t.CellPadding << TableCellSpacing << t.CellSpacing << TableBgColor
            << t.BackgroundColor << TableBorderColorDark << t.BorderColorDark
            << TableBorderColorLight << t.BorderColorLight << TagEnd;
        out.EndLine();
        // Everything before the entry is the same on every row: build it once.
        std::string rowStart(RowFontFace);
        rowStart.append(s.font.FontFace)
            .append(FontSize)
            .append(s.font.HtmlFontSize)
            .append(FontColor)
            .append(s.font.FontColor)
            .append(TagEnd)
            .append(open);
        std::string rowEnd(close);
        rowEnd.append(RowEnd);
        for (std::size_t i = 0; i < entries; ++i) {
            out << rowStart << playlist[i] << rowEnd;
            out.EndLine();
        }
        out.Add(TableClose);
        return;
    }
    out << FontFace;
    appendFontAttributes(out, s.font);
    out.EndLine();
    out.Add(open);
    for (std::size_t i = 0; i < entries; ++i) {
        out << playlist[i] << LineBreak;
        out.EndLine();
    }
    out << close << FontClose;
    out.EndLine();
}

} // namespace

void THtmlBuffer::Reserve(std::size_t bytes) {
    text_.reserve(bytes);
#ifdef MADV_HUGEPAGE
    // A large page is built once into fresh memory: most of the time would go to faulting it
    // in page by page, so ask for huge pages where the system grants them on request.
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(text_.data()) + huge - 1) & ~(huge - 1);
    const auto end =
        (reinterpret_cast<std::uintptr_t>(text_.data()) + text_.capacity()) & ~(huge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

void THtmlBuffer::Add(std::string_view line) {
    text_.append(line);
    EndLine();
}

void THtmlBuffer::EndLine() {
    text_.append(kCrLf);
    ++lines_;
}

void THtmlBuffer::Clear() {
    std::string().swap(text_); // a page can be large: give the memory back
    lines_ = 0;
}

std::string OpeningTags(const THtmlFontSettings& font) {
    return font.ItalicOpenTag + font.BoldOpenTag + font.UnderlineOpenTag + font.StrikeOpenTag;
}

std::string ClosingTags(const THtmlFontSettings& font) {
    return font.StrikeCloseTag + font.UnderlineCloseTag + font.BoldCloseTag + font.ItalicCloseTag;
}

void BuildHtmlPage(const HtmlPageSource& s, THtmlBuffer& out) {
    const std::string open = OpeningTags(s.font);
    const std::string close = ClosingTags(s.font);
    const std::size_t block = blockSize(s, open, close);

    if (s.mode == HtmlFileMode::NewFile) {
        out.Reserve(out.Text().size() + block + 64);
        out.Add("<html>");
        out.Add("");
        out.Add("<head>");
        out.Add("</head>");
        out.Add("");
        out.Add("");
        out.Add("");
        out.Add(literals::BodyOpen);
        out.Add("");
        out.Add("");
        appendBlock(s, open, close, out);
        out.Add("");
        out.Add("");
        out.Add("</body>");
        out.Add("</html>");
        return;
    }

    const platform::StringList& lines = s.existingLines;
    const std::size_t count = lines.count();
    const std::size_t head = s.caretLine + 1; // lines 0 to CaretLine
    std::size_t existing = 0;
    for (std::size_t i = 0; i < count; ++i)
        existing += lines[i].size() + kCrLf.size();
    out.Reserve(out.Text().size() + existing + block + (head > count ? head - count : 0) * 2);
    for (std::size_t i = 0; i < head; ++i)
        out.Add(i < count ? lines[i] : std::string_view());
    appendBlock(s, open, close, out);
    for (std::size_t i = head; i < count; ++i)
        out.Add(lines[i]);
}

void SaveHtmlPage(const HtmlPageSource& source, const std::string& fileName, THtmlBuffer& buffer) {
    buffer.Clear();
    BuildHtmlPage(source, buffer);
    const platform::ScopeExit emptyOnExit([&buffer] { buffer.Clear(); });
    platform::saveLinesToFile(fileName, buffer.Text());
}

} // namespace html_wizard
