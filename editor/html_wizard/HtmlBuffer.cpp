#include "HtmlBuffer.h"

#include "HtmlEscape.h"
#include "platform/LineEnd.h"

namespace html_wizard {

void HtmlBuffer::reserve(std::size_t bytes) {
    if (bytes > m_bytes.size())
        m_bytes.reserveMore(bytes - m_bytes.size());
}

void HtmlBuffer::append(std::string_view line) {
    *this << line;
    endLine();
}

HtmlBuffer& HtmlBuffer::appendEscaped(std::string_view piece) {
    // Most text holds no markup: it is looked through once, then copied.
    const std::size_t plain = plainPrefixSize(piece);
    *this << piece.substr(0, plain);
    piece.remove_prefix(plain);
    if (!piece.empty()) {
        char* const to = m_bytes.reserveMore(escapedSize(piece));
        m_bytes.commit(static_cast<std::size_t>(escapeInto(piece, to) - to));
    }
    return *this;
}

void HtmlBuffer::endLine() {
    *this << platform::kCrLf;
    ++m_lines;
}

void HtmlBuffer::clear() {
    m_bytes.clear(); // a page can be large: give the memory back
    m_lines = 0;
}

void HtmlBuffer::reset() {
    m_bytes.reset();
    m_lines = 0;
}

} // namespace html_wizard
