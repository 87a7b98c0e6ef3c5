#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Bytes in one allocation that is never filled with zeros first. A large one is mapped on its
// own and asks for huge pages: for a fresh buffer of many megabytes the page faults otherwise
// cost more than the copy of a file into it.
class ByteBuffer {
public:
    ByteBuffer() = default;
    ByteBuffer(const ByteBuffer& other);
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer other) noexcept;
    ~ByteBuffer();

    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::string_view view() const { return {m_data, m_size}; }

    // Room for `count` more bytes after the last one; commit() then counts what was put there.
    char* reserveMore(std::size_t count) {
        return m_capacity - m_size >= count ? m_data + m_size : grow(count);
    }
    void commit(std::size_t count) { m_size += count; }
    void append(std::string_view bytes);
    // Empties the buffer and gives its memory back.
    void clear();
    // Empties the buffer and keeps its memory for what comes next.
    void reset() { m_size = 0; }

private:
    char* grow(std::size_t count);
    void reallocate(std::size_t capacity);

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    bool m_mapped = false;
};

} // namespace platform
