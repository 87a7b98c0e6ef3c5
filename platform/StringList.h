#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An ordered list of lines of bytes with the operations of the class library's string list.
// Lines are kept in one byte buffer addressed by offsets, so a list of a million entries costs
// little more than its file. Nothing is converted: a line holds any bytes but CR, LF and NUL.
class StringList {
public:
    std::size_t Count() const { return spans_.size(); }
    bool Empty() const { return spans_.empty(); }
    std::string_view operator[](std::size_t index) const {
        const Span& s = spans_[index];
        return {storage_.data() + s.offset, s.length};
    }

    void Add(std::string_view line);
    // Takes the line out at `from` and inserts it at `to` of the shortened list.
    void Move(std::size_t from, std::size_t to);
    void Delete(std::size_t index);
    // Keeps the lines whose flag is false, in order (`remove` has Count() flags).
    void DeleteFlagged(const std::vector<bool>& remove);
    void Clear();

    // The line list text: every line followed by CR LF, the last one too.
    std::string Text() const;
    // The same bytes in pieces, for writing without building the whole text: each call gives
    // the next piece, an empty one at the end. Valid while the list is unchanged.
    std::function<std::string_view()> TextPieces() const;
    // Replaces every line with the lines of `bytes`, split as line list text is read.
    void SetText(std::string bytes);

    // Replaces every line with the lines of the file. Throws EFOpenError; the list is then
    // unchanged.
    void LoadFromFile(const std::string& fileName);
    // Writes Text() to the file; its previous content survives any failure. Throws
    // EFCreateError or EWriteError.
    void SaveToFile(const std::string& fileName) const;

    std::vector<std::string> ToVector() const;
    static StringList FromVector(const std::vector<std::string>& lines);

private:
    struct Span {
        std::uint64_t offset;
        std::uint64_t length;
    };
    void compactIfWasteful();

    std::string storage_;
    std::vector<Span> spans_;
    std::size_t liveBytes_ = 0;
};

// Splits line list text: lines end at CR LF, a lone CR or a lone LF; the text ends at its first
// NUL byte; a final line break adds no line. Calls `emit(offset, length)` for each line.
template <typename Emit> void SplitLineListText(std::string_view bytes, Emit&& emit);

// Writes `text` (already line list text) to `fileName` (the safe writer keeps the old content on
// failure). Throws EFCreateError or EWriteError.
void SaveLinesToFile(const std::string& fileName, std::string_view text);

} // namespace platform

#include "StringListSplit.inl"
