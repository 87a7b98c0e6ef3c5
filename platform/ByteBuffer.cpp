#include "ByteBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace platform {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// From here on a buffer is a mapping of its own, in whole huge pages.
constexpr std::size_t kMapFrom = 4 * kHugePage;
} // namespace

ByteBuffer::ByteBuffer(const ByteBuffer& other) {
    append(other.view());
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)),
      m_mapped(std::exchange(other.m_mapped, false)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_mapped, other.m_mapped);
    return *this;
}

ByteBuffer::~ByteBuffer() {
    clear();
}

void ByteBuffer::clear() {
    if (m_mapped)
        ::munmap(m_data, m_capacity);
    else
        std::free(m_data);
    m_data = nullptr;
    m_size = m_capacity = 0;
    m_mapped = false;
}

void ByteBuffer::reallocate(std::size_t capacity) {
    if (capacity < kMapFrom) {
        void* p = std::realloc(m_data, capacity);
        if (!p)
            throw std::bad_alloc();
        m_data = static_cast<char*>(p);
        m_capacity = capacity;
        return;
    }
    capacity = (capacity + kHugePage - 1) / kHugePage * kHugePage;
    void* p = m_mapped ? ::mremap(m_data, m_capacity, capacity, MREMAP_MAYMOVE)
                       : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    // Only advice: where the kernel gives no huge pages, ordinary ones serve as well.
    ::madvise(p, capacity, MADV_HUGEPAGE);
    if (!m_mapped) {
        if (m_size > 0)
            std::memcpy(p, m_data, m_size);
        std::free(m_data);
    }
    m_data = static_cast<char*>(p);
    m_capacity = capacity;
    m_mapped = true;
}

char* ByteBuffer::grow(std::size_t count) {
    if (count > SIZE_MAX / 2 - m_size)
        throw std::bad_alloc();
    reallocate(std::max(m_size + count, m_capacity + m_capacity / 2));
    return m_data + m_size;
}

void ByteBuffer::append(std::string_view bytes) {
    if (bytes.empty())
        return;
    // Bytes of this buffer itself move when it grows.
    const auto from = reinterpret_cast<std::uintptr_t>(bytes.data());
    const auto begin = reinterpret_cast<std::uintptr_t>(m_data);
    const bool own = m_data && from >= begin && from < begin + m_size;
    char* room = reserveMore(bytes.size());
    std::memmove(room, own ? m_data + (from - begin) : bytes.data(), bytes.size());
    m_size += bytes.size();
}

} // namespace platform
