#include "HtmlEscape.h"

#include <array>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace html_wizard {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;
constexpr std::size_t kWord = sizeof(std::uint64_t);

// Whether any of the eight bytes of `word` is "&", "<", ">" or a double quote. "<" (3C) and
// ">" (3E) differ only in bit 1, the double quote (22) and "&" (26) only in bit 2, so two
// comparisons find all four; a byte is zero when (b - 1) & ~b has its top bit set.
bool holdsMarkup(std::uint64_t word) {
    const std::uint64_t angles = (word | (kOnes * 0x02)) ^ (kOnes * 0x3E);
    const std::uint64_t quotes = (word | (kOnes * 0x04)) ^ (kOnes * 0x26);
    return (((angles - kOnes) & ~angles) | ((quotes - kOnes) & ~quotes)) & kHighBits;
}

std::uint64_t wordAt(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, kWord);
    return word;
}

struct Reference {
    char text[7];
    std::uint8_t size; // 0: the byte stands for itself
};

constexpr std::array<Reference, 256> kReferences = [] {
    std::array<Reference, 256> table{};
    table['&'] = {"&amp;", 5};
    table['<'] = {"&lt;", 4};
    table['>'] = {"&gt;", 4};
    table['"'] = {"&quot;", 6};
    return table;
}();

const Reference& referenceFor(char byte) {
    return kReferences[static_cast<unsigned char>(byte)];
}

// Walks `text` eight bytes at a time: a word without markup goes to `cleanWord` whole, each byte
// of any other word, and of the tail, to `oneByte`.
template <typename CleanWord, typename OneByte>
void scan(std::string_view text, CleanWord&& cleanWord, OneByte&& oneByte) {
    std::size_t pos = 0;
    for (; pos + kWord <= text.size(); pos += kWord) {
        if (!holdsMarkup(wordAt(text.data() + pos))) {
            cleanWord(text.data() + pos);
            continue;
        }
        for (std::size_t i = pos; i < pos + kWord; ++i)
            oneByte(text[i]);
    }
    for (; pos < text.size(); ++pos)
        oneByte(text[pos]);
}

// Writes the escaped bytes of `text` from `to` on and returns the end of what it wrote.
char* escapeBytesInto(std::string_view text, char* to) {
    scan(
        text,
        [&](const char* word) {
            std::memcpy(to, word, kWord);
            to += kWord;
        },
        [&](char byte) {
            const Reference& reference = referenceFor(byte);
            if (reference.size == 0) {
                *to++ = byte;
            } else {
                std::memcpy(to, reference.text, reference.size);
                to += reference.size;
            }
        });
    return to;
}

} // namespace

std::size_t plainPrefixSize(std::string_view text) {
    std::size_t pos = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, with the same two comparisons.
    const __m128i bit1 = _mm_set1_epi8(0x02), angles = _mm_set1_epi8(0x3E);
    const __m128i bit2 = _mm_set1_epi8(0x04), quotes = _mm_set1_epi8(0x26);
    const auto markupAt = [&](std::size_t from) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(v, bit1), angles),
                                         _mm_cmpeq_epi8(_mm_or_si128(v, bit2), quotes));
        return static_cast<unsigned>(_mm_movemask_epi8(hit));
    };
    if (text.size() >= 16) {
        for (; pos + 16 <= text.size(); pos += 16)
            if (const unsigned mask = markupAt(pos))
                return pos + static_cast<std::size_t>(__builtin_ctz(mask));
        // The last sixteen bytes, some of them seen already: those were no markup.
        const std::size_t last = text.size() - 16;
        const unsigned mask = markupAt(last);
        return mask ? last + static_cast<std::size_t>(__builtin_ctz(mask)) : text.size();
    }
#endif
    while (pos + kWord <= text.size() && !holdsMarkup(wordAt(text.data() + pos)))
        pos += kWord;
    while (pos < text.size() && referenceFor(text[pos]).size == 0)
        ++pos;
    return pos;
}

std::size_t escapedSize(std::string_view text) {
    std::size_t size = text.size();
    // A reference stands in for its byte: it adds its size less one.
    scan(
        text.substr(plainPrefixSize(text)), [](const char*) {},
        [&](char byte) {
            if (const Reference& reference = referenceFor(byte); reference.size != 0)
                size += reference.size - 1u;
        });
    return size;
}

void appendEscaped(std::string& out, std::string_view text) {
    const std::size_t first = plainPrefixSize(text);
    out.append(text.substr(0, first));
    text.remove_prefix(first);
    // The rest goes through a buffer in pieces that escape to at most its size, one append each.
    constexpr std::size_t kPiece = 256;
    char buffer[kPiece * sizeof(Reference::text)];
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, kPiece);
        out.append(buffer, static_cast<std::size_t>(escapeBytesInto(piece, buffer) - buffer));
        text.remove_prefix(piece.size());
    }
}

char* escapeInto(std::string_view text, char* out) {
    const std::size_t first = plainPrefixSize(text);
    if (first > 0)
        std::memcpy(out, text.data(), first);
    return escapeBytesInto(text.substr(first), out + first);
}

} // namespace html_wizard
