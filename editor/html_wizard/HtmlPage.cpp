#include "HtmlPage.h"

#include "HtmlEscape.h"
#include "PieceProducer.h"
#include "platform/LineEnd.h"
#include "platform/ScopeExit.h"

#include <algorithm>
#include <future>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

namespace html_wizard {

using platform::kCrLf;

namespace {

// Save writes a page of this many lines or more in pieces of kPiece bytes (and the rest of the
// line that reaches each), and its size is counted in parts at once.
constexpr std::size_t kPiecesFrom = 32768;
constexpr std::size_t kPiece = std::size_t{1} << 20;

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
    const std::size_t n = playlist.count();
    constexpr std::size_t kParts = 4;
    const auto part = [&playlist, n](std::size_t k) {
        std::size_t bytes = 0;
        for (std::size_t i = n * k / kParts, end = n * (k + 1) / kParts; i < end; ++i)
            bytes += escapedSize(playlist[i]);
        return bytes;
    };
    // A long list is looked through in quarters at once, as the writing waits for the total
    // (where no thread can be had, one quarter after the other).
    std::future<std::size_t> others[kParts - 1];
    if (n >= kPiecesFrom) {
        try {
            for (std::size_t k = 1; k < kParts; ++k)
                others[k - 1] = std::async(std::launch::async, part, k);
        } catch (const std::system_error&) {
        }
    }
    std::size_t bytes = part(0);
    for (std::size_t k = 1; k < kParts; ++k)
        bytes += others[k - 1].valid() ? others[k - 1].get() : part(k);
    return bytes;
}

// The page's lines in the order they are written, handed out in pieces of whole lines: the
// lines before the block, the block's opening lines, a line for each entry, the block's closing
// line, the lines after the block.
class PageLines {
public:
    explicit PageLines(const HtmlPageSource& s)
        : m_source(s), m_open(openingTags(s.font)), m_close(closingTags(s.font)) {
        using namespace literals;
        const std::size_t existing = s.existingLines.count();
        if (s.mode == HtmlFileMode::NewFile) {
            m_counts[kHead] = std::size(kFrameHead);
            m_counts[kTail] = std::size(kFrameTail);
        } else {
            m_head = s.caretLine + 1; // lines 0 to the caret line
            m_counts[kHead] = m_head;
            m_counts[kTail] = m_head < existing ? existing - m_head : 0;
        }
        m_counts[kOpen] = s.layout == HtmlLayout::Table ? 1 : 2;
        m_counts[kEntries] = s.playlist.count();
        m_counts[kClose] = 1;
        if (s.layout == HtmlLayout::Table) {
            // Everything before the entry is the same on every row: build it once.
            m_entryStart.append(kRowFontFace);
            appendEscaped(m_entryStart, s.font.fontFace);
            m_entryStart.append(kFontSize)
                .append(s.font.htmlFontSize)
                .append(kFontColor)
                .append(s.font.fontColor)
                .append(kTagEnd)
                .append(m_open);
            m_entryEnd.append(m_close).append(kRowEnd);
        } else {
            m_entryEnd.append(kLineBreak);
        }
    }

    // The bytes of the whole page.
    std::size_t size() const {
        std::size_t size = blockSize();
        if (m_source.mode == HtmlFileMode::NewFile)
            return size + frameSize();
        const platform::StringList& lines = m_source.existingLines;
        for (std::size_t i = 0, n = lines.count(); i < n; ++i)
            size += lines[i].size() + kCrLf.size();
        return size + (m_head > lines.count() ? m_head - lines.count() : 0) * kCrLf.size();
    }

    // Appends the next lines to `out` until it holds at least `bytes` or the page has ended.
    void appendTo(HtmlBuffer& out, std::size_t bytes) {
        for (; m_part < kParts; ++m_part, m_index = 0) {
            if (m_part == kEntries) {
                appendEntries(out, bytes);
                if (m_index < m_counts[kEntries])
                    return;
                continue;
            }
            for (; m_index < m_counts[m_part]; ++m_index) {
                if (out.text().size() >= bytes)
                    return;
                appendLine(out);
            }
        }
    }

private:
    enum Part : std::size_t { kHead, kOpen, kEntries, kClose, kTail, kParts };

    std::size_t blockSize() const {
        using namespace literals;
        const HtmlPageSource& s = m_source;
        const std::size_t entries = s.playlist.count();
        const std::size_t text = escapedPlaylistSize(s.playlist);
        if (s.layout == HtmlLayout::Table)
            return tableLineSize(s.table) + kTableClose.size() + kCrLf.size() + text +
                   entries * (m_entryStart.size() + m_entryEnd.size() + kCrLf.size());
        return kFontFace.size() + fontAttributesSize(s.font) + kCrLf.size() + m_open.size() +
               kCrLf.size() + text + entries * (m_entryEnd.size() + kCrLf.size()) + m_close.size() +
               kFontClose.size() + kCrLf.size();
    }

    void appendEntries(HtmlBuffer& out, std::size_t bytes) {
        const platform::StringList& playlist = m_source.playlist;
        for (const std::size_t n = playlist.count(); m_index < n; ++m_index) {
            if (out.text().size() >= bytes)
                return;
            out << m_entryStart;
            out.appendEscaped(playlist[m_index]) << m_entryEnd;
            out.endLine();
        }
    }

    // The line m_index of part m_part, but for the entries.
    void appendLine(HtmlBuffer& out) const {
        using namespace literals;
        const HtmlPageSource& s = m_source;
        const platform::StringList& existing = s.existingLines;
        const bool table = s.layout == HtmlLayout::Table;
        switch (m_part) {
        case kHead:
            if (s.mode == HtmlFileMode::NewFile)
                out.append(kFrameHead[m_index]);
            else
                out.append(m_index < existing.count() ? existing[m_index] : std::string_view());
            return;
        case kOpen:
            if (table) {
                const HtmlTableSettings& t = s.table;
                out << kTableName << t.tableName << kTableBorder << t.border << kTableCellPadding
                    << t.cellPadding << kTableCellSpacing << t.cellSpacing << kTableBgColor
                    << t.backgroundColor << kTableBorderColorDark << t.borderColorDark
                    << kTableBorderColorLight << t.borderColorLight << kTagEnd;
                out.endLine();
            } else if (m_index == 0) {
                out << kFontFace;
                appendFontAttributes(out, s.font);
                out.endLine();
            } else {
                out.append(m_open);
            }
            return;
        case kClose:
            if (table)
                out.append(kTableClose);
            else
                (out << m_close << kFontClose).endLine();
            return;
        case kTail:
            if (s.mode == HtmlFileMode::NewFile)
                out.append(kFrameTail[m_index]);
            else
                out.append(existing[m_head + m_index]);
            return;
        default:
            return;
        }
    }

    const HtmlPageSource& m_source;
    const std::string m_open;
    const std::string m_close;
    std::string m_entryStart; // a row's bytes before its entry
    std::string m_entryEnd;   // and after it
    std::size_t m_head = 0;   // existing-file mode: the lines before the block
    std::size_t m_counts[kParts] = {};
    std::size_t m_part = kHead;
    std::size_t m_index = 0;
};

} // namespace

std::string openingTags(const HtmlFontSettings& font) {
    return font.italicOpenTag + font.boldOpenTag + font.underlineOpenTag + font.strikeOpenTag;
}

std::string closingTags(const HtmlFontSettings& font) {
    return font.strikeCloseTag + font.underlineCloseTag + font.boldCloseTag + font.italicCloseTag;
}

void buildHtmlPage(const HtmlPageSource& s, HtmlBuffer& out) {
    PageLines page(s);
    out.reserve(out.text().size() + page.size());
    page.appendTo(out, std::numeric_limits<std::size_t>::max());
}

void saveHtmlPage(const HtmlPageSource& source, const std::string& fileName, HtmlBuffer& buffer) {
    buffer.clear();
    const platform::ScopeExit emptyOnExit([&buffer] { buffer.clear(); });
    const auto saveWhole = [&] {
        buildHtmlPage(source, buffer);
        platform::saveLinesToFile(fileName, buffer.text());
    };
    // A small page is built sooner than a thread is started.
    if (source.playlist.count() + source.existingLines.count() < kPiecesFrom)
        return saveWhole();
    // A large one goes to the file in pieces of whole lines, each built while the one before is
    // being written: it is never held whole, and its building costs little more than its
    // writing. The first pieces are small, so that the writing starts soon.
    PageLines page(source);
    HtmlBuffer second;
    std::size_t pieceSize = kPiece / 16;
    std::optional<PieceProducer> pieces;
    try {
        pieces.emplace(
            [&page, &pieceSize](HtmlBuffer& out) {
                // A piece ends with the line that reaches its size: room for that too, mostly.
                out.reserve(kPiece + kPiece / 4);
                page.appendTo(out, pieceSize);
                pieceSize = std::min(2 * pieceSize, kPiece);
            },
            buffer, second);
    } catch (const std::system_error&) {
        return saveWhole(); // no thread to be had
    }
    // Meanwhile: the size reads nothing that building the pieces changes.
    const std::size_t size = page.size();
    platform::saveLinesToFile(
        fileName, [&pieces] { return pieces->next(); }, size);
}

} // namespace html_wizard
