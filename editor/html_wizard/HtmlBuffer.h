#pragma once

#include "platform/ByteBuffer.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace html_wizard {

// The output's lines as line list text in one buffer (every line followed by CR LF): a whole page
// (buildHtmlPage), or one piece of it after another while Save writes it. A line may hold line
// breaks of its own (a multi-line Border): they are kept.
class HtmlBuffer {
public:
    std::size_t count() const { return m_lines; }
    bool isEmpty() const { return m_lines == 0; }
    std::string_view text() const { return m_bytes.view(); }
    void reserve(std::size_t bytes);
    void append(std::string_view line);
    // Appends to the line being built; endLine() finishes it.
    HtmlBuffer& operator<<(std::string_view piece) {
        if (!piece.empty()) {
            std::memcpy(m_bytes.reserveMore(piece.size()), piece.data(), piece.size());
            m_bytes.commit(piece.size());
        }
        return *this;
    }
    // Appends to the line being built, escaped as text of the page (HtmlEscape.h).
    HtmlBuffer& appendEscaped(std::string_view piece);
    void endLine();
    // Empties the buffer and gives its memory back.
    void clear();
    // Empties the buffer and keeps its memory for the next piece.
    void reset();

private:
    // Never filled with zeros first; a large page asks for huge pages.
    platform::ByteBuffer m_bytes;
    std::size_t m_lines = 0;
};

} // namespace html_wizard
