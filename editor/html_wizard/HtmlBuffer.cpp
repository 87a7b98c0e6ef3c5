#include "HtmlBuffer.h"

#include "HtmlEscape.h"
#include "platform/LineEnd.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace html_wizard {

void HtmlBuffer::reserve(std::size_t bytes) {
    if (bytes > m_capacity)
        reallocate(bytes);
}

void HtmlBuffer::grow(std::size_t bytes) {
    if (bytes > SIZE_MAX / 2 - m_size)
        throw std::bad_alloc();
    reallocate(std::max(m_size + bytes, 2 * m_capacity));
}

void HtmlBuffer::reallocate(std::size_t capacity) {
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
#ifdef MADV_HUGEPAGE
    // A large page is built once into fresh memory: most of the time would go to faulting it
    // in page by page, so ask for huge pages where the system grants them on request.
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data.get());
    const auto begin = (start + huge - 1) & ~(huge - 1);
    const auto end = (start + capacity) & ~(huge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
    if (m_size > 0)
        std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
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
        char* const to = room(escapedSize(piece));
        m_size += static_cast<std::size_t>(escapeInto(piece, to) - to);
    }
    return *this;
}

void HtmlBuffer::endLine() {
    *this << platform::kCrLf;
    ++m_lines;
}

void HtmlBuffer::clear() {
    m_data.reset(); // a page can be large: give the memory back
    m_size = m_capacity = 0;
    m_lines = 0;
}

void HtmlBuffer::reset() {
    m_size = 0;
    m_lines = 0;
}

} // namespace html_wizard
