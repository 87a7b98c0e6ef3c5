#pragma once

#include "ByteBuffer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// An ordered list of lines of bytes with the operations of the class library's string list.
// Lines are kept in one byte buffer addressed by offsets, eight bytes a line, so a list of a
// million entries costs little more than its file. Nothing is converted: a line holds any bytes
// but CR, LF and NUL.
class StringList {
public:
    std::size_t count() const { return m_spans.size(); }
    bool isEmpty() const { return m_spans.empty(); }
    std::string_view operator[](std::size_t index) const {
        const Span s = m_spans[index];
        return {m_storage.data() + offsetOf(s), lengthOf(s)};
    }

    void append(std::string_view line);
    // Takes the line out at `from` and inserts it at `to` of the shortened list.
    void move(std::size_t from, std::size_t to);
    void removeAt(std::size_t index);
    // Keeps the lines whose flag is false, in order (`remove` has count() flags).
    void removeFlagged(const std::vector<bool>& remove);
    void clear();

    // The line list text: every line followed by CR LF, the last one too.
    std::string text() const;
    // The same bytes in pieces, for writing without building the whole text: each call gives
    // the next piece, an empty one at the end. Valid while the list is unchanged.
    std::function<std::string_view()> textPieces() const;
    // Replaces every line with the lines of `bytes`, split as line list text is read (the text
    // ends at its first NUL).
    void setText(std::string bytes);

    // Replaces every line with the lines of the file. Throws FileOpenError, or NulBytesError for
    // a file that holds a NUL byte; the list is then unchanged.
    void loadFromFile(const std::string& fileName);
    // Writes text() to the file; its previous content survives any failure. Throws
    // FileCreateError or StreamWriteError.
    void saveToFile(const std::string& fileName) const;

    std::vector<std::string> toVector() const;
    static StringList fromVector(const std::vector<std::string>& lines);

private:
    // A line's place in the storage: its offset in the high 40 bits, its length in the low 24.
    // A line of 16 MiB or more has its length in m_longLengths, by its offset.
    using Span = std::uint64_t;
    using LongLengths = std::unordered_map<std::uint64_t, std::uint64_t>;
    static constexpr unsigned kLengthBits = 24;
    static constexpr std::uint64_t kLongLength = (std::uint64_t{1} << kLengthBits) - 1;
    static std::uint64_t offsetOf(Span s) { return s >> kLengthBits; }
    std::size_t lengthOf(Span s) const {
        const std::uint64_t length = s & kLongLength;
        return length != kLongLength ? length : m_longLengths.at(offsetOf(s));
    }
    static Span makeSpan(std::uint64_t offset, std::uint64_t length, LongLengths& longLengths);

    void compactIfWasteful();
    // Splits `bytes` into the list; false, with the list unchanged, when `refuseNul` and the
    // bytes hold a NUL.
    bool takeText(ByteBuffer& bytes, bool refuseNul);

    ByteBuffer m_storage;
    std::vector<Span> m_spans;
    LongLengths m_longLengths;
    std::size_t m_liveBytes = 0;
};

// Splits line list text: lines end at CR LF, a lone CR or a lone LF; the text ends at its first
// NUL byte; a final line break adds no line. Calls `emit(offset, length)` for each line. False
// when a NUL ended the text before its end.
template <typename Emit> bool splitLineListText(std::string_view bytes, Emit&& emit);

// Writes `text` (already line list text) to `fileName` (the safe writer keeps the old content on
// failure). Throws FileCreateError or StreamWriteError.
void saveLinesToFile(const std::string& fileName, std::string_view text);
// The same with the text handed out piece by piece until `pieces` returns an empty one (each
// piece valid until the next call); `size` is what the pieces add up to.
void saveLinesToFile(const std::string& fileName, const std::function<std::string_view()>& pieces,
                     std::uint64_t size);

} // namespace platform

#include "StringListSplit.inl"
