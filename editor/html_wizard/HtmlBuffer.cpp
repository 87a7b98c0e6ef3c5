#include "HtmlBuffer.h"

#include "HtmlEscape.h"
#include "platform/LineEnd.h"

#include <cstdint>
#include <sys/mman.h>

namespace html_wizard {

void HtmlBuffer::reserve(std::size_t bytes) {
    m_text.reserve(bytes);
#ifdef MADV_HUGEPAGE
    // A large page is built once into fresh memory: most of the time would go to faulting it
    // in page by page, so ask for huge pages where the system grants them on request.
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(m_text.data()) + huge - 1) & ~(huge - 1);
    const auto end =
        (reinterpret_cast<std::uintptr_t>(m_text.data()) + m_text.capacity()) & ~(huge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

void HtmlBuffer::append(std::string_view line) {
    m_text.append(line);
    endLine();
}

HtmlBuffer& HtmlBuffer::appendEscaped(std::string_view piece) {
    html_wizard::appendEscaped(m_text, piece);
    return *this;
}

void HtmlBuffer::endLine() {
    m_text.append(platform::kCrLf);
    ++m_lines;
}

void HtmlBuffer::clear() {
    std::string().swap(m_text); // a page can be large: give the memory back
    m_lines = 0;
}

} // namespace html_wizard
