#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace html_wizard {

// The output's lines while Save builds them. Held as line list text in one buffer (every line
// followed by CR LF), so a page of a million entries is one allocation and one write. A line may
// hold line breaks of its own (a multi-line Border): they are kept.
class HtmlBuffer {
public:
    std::size_t count() const { return m_lines; }
    bool isEmpty() const { return m_lines == 0; }
    const std::string& text() const { return m_text; }
    void reserve(std::size_t bytes);
    void append(std::string_view line);
    // Appends to the line being built; endLine() finishes it.
    HtmlBuffer& operator<<(std::string_view piece) {
        m_text.append(piece);
        return *this;
    }
    // Appends to the line being built, escaped as text of the page (HtmlEscape.h).
    HtmlBuffer& appendEscaped(std::string_view piece);
    void endLine();
    void clear();

private:
    std::string m_text;
    std::size_t m_lines = 0;
};

} // namespace html_wizard
