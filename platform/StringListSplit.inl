#pragma once

#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace detail {

constexpr bool isLineBreakOrNul(char c) {
    return c == '\0' || c == '\r' || c == '\n';
}

// Index of the first NUL, CR or LF at or after `from`, or `size`. Thirty-two bytes at a time
// where the processor allows, with one test for "a byte of 13 or less" (NUL, CR, LF and rare
// controls such as a tab), the candidates then looked at one by one.
inline std::size_t findLineBreakOrNul(const char* bytes, std::size_t from, std::size_t size) {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i thirteen = _mm_set1_epi8(13);
    const auto lowBytes = [&](std::size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        return static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, thirteen), thirteen)));
    };
    while (i + 32 <= size) {
        unsigned mask = lowBytes(i) | lowBytes(i + 16) << 16;
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
            if (isLineBreakOrNul(bytes[at]))
                return at;
        }
        i += 32;
    }
#endif
    while (i < size && !isLineBreakOrNul(bytes[i]))
        ++i;
    return i;
}

} // namespace detail

template <typename Emit> bool splitLineListText(std::string_view bytes, Emit&& emit) {
    const char* const begin = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t stop = detail::findLineBreakOrNul(begin, pos, size);
        if (stop == size) {
            emit(pos, size - pos);
            return true;
        }
        if (begin[stop] == '\0') {
            if (stop > pos)
                emit(pos, stop - pos);
            return false;
        }
        emit(pos, stop - pos);
        pos = stop + 1;
        if (begin[stop] == '\r' && pos < size && begin[pos] == '\n')
            ++pos;
    }
    return true;
}

} // namespace platform
