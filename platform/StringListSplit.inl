#pragma once

#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace detail {

// Index of the first NUL, CR or LF at or after `from`, or `size`. One pass over the bytes
// finds all three, sixteen at a time where the processor allows.
inline std::size_t findLineBreakOrNul(const char* bytes, std::size_t from, std::size_t size) {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    while (i + 16 <= size) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                         _mm_cmpeq_epi8(v, nul));
        if (const int mask = _mm_movemask_epi8(hit))
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        i += 16;
    }
#endif
    while (i < size && bytes[i] != '\0' && bytes[i] != '\r' && bytes[i] != '\n')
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
