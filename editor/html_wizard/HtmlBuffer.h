#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace html_wizard {

// The output's lines as line list text in one buffer (every line followed by CR LF): a whole page
// (buildHtmlPage), or one piece of it after another while Save writes it. A line may hold line
// breaks of its own (a multi-line Border): they are kept.
class HtmlBuffer {
public:
    std::size_t count() const { return m_lines; }
    bool isEmpty() const { return m_lines == 0; }
    std::string_view text() const { return {m_data.get(), m_size}; }
    void reserve(std::size_t bytes);
    void append(std::string_view line);
    // Appends to the line being built; endLine() finishes it.
    HtmlBuffer& operator<<(std::string_view piece) {
        if (!piece.empty()) {
            std::memcpy(room(piece.size()), piece.data(), piece.size());
            m_size += piece.size();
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
    // Where `bytes` more bytes go after the text; it never fills them with zeros first.
    char* room(std::size_t bytes) {
        if (m_capacity - m_size < bytes)
            grow(bytes);
        return m_data.get() + m_size;
    }
    void grow(std::size_t bytes);
    void reallocate(std::size_t capacity);

    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::size_t m_lines = 0;
};

} // namespace html_wizard
