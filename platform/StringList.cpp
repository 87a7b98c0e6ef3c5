/*
 * Keeps lines as spans into one byte buffer, and reads and writes them as CR LF text. Adding
 * appends bytes and a span, while moving and deleting work on the spans, so storage order and list
 * order can differ until the buffer is packed. liveBytes_ holds the summed line lengths, which
 * size the packed buffer and the full text. Loading turns the file's bytes into the buffer; saving
 * streams them out through the safe writer.
 */
#include "StringList.h"

#include "Exceptions.h"
#include "FileBytes.h"
#include "SafeFileWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace platform {

void StringList::Add(std::string_view line) {
    const std::uint64_t offset = storage_.size();
    storage_.append(line);
    storage_.append("\r\n", 2);
    spans_.push_back({offset, line.size()});
    liveBytes_ += line.size();
}

void StringList::Move(std::size_t from, std::size_t to) {
    if (from == to)
        return;
    if (from >= spans_.size() || to >= spans_.size())
        throw std::out_of_range("StringList move out of range");
    const Span moved = spans_[from];
    // The ranges overlap, so shifting down must start at the front and shifting up at the back, or
    // spans would be overwritten unread. With A B C D, Move(0, 2) gives B C A D and Move(2, 0)
    // gives C A B D.
    if (from < to)
        std::move(spans_.begin() + from + 1, spans_.begin() + to + 1, spans_.begin() + from);
    else
        std::move_backward(spans_.begin() + to, spans_.begin() + from, spans_.begin() + from + 1);
    spans_[to] = moved;
}

void StringList::Delete(std::size_t index) {
    if (index >= spans_.size())
        throw std::out_of_range("StringList delete out of range");
    liveBytes_ -= spans_[index].length;
    spans_.erase(spans_.begin() + index);
    compactIfWasteful();
}

// Lines past the end of `remove` count as unflagged and stay. `kept` never runs ahead of `i`, so
// writing in place overwrites only spans already handled.
void StringList::DeleteFlagged(const std::vector<bool>& remove) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        if (i < remove.size() && remove[i])
            liveBytes_ -= spans_[i].length;
        else
            spans_[kept++] = spans_[i];
    }
    spans_.resize(kept);
    compactIfWasteful();
}

void StringList::Clear() {
    storage_.clear();
    storage_.shrink_to_fit();
    spans_.clear();
    spans_.shrink_to_fit();
    liveBytes_ = 0;
}

// Deleted lines leave their bytes behind; once they outweigh the live ones, copy the live ones.
void StringList::compactIfWasteful() {
    if (spans_.empty()) {
        Clear();
        return;
    }
    // Packing waits until the buffer has 4096 bytes and is at least twice its packed size, so the
    // copying is spread over many deletions. For 100 lines totalling 4800 bytes the packed size is
    // 5000, so it starts at 10000.
    if (storage_.size() < 4096 || storage_.size() / 2 < liveBytes_ + 2 * spans_.size())
        return;
    std::string packed;
    packed.reserve(liveBytes_ + 2 * spans_.size());
    // Packing follows list order, so moved lines become neighbours in storage again. Views taken
    // from operator[] earlier do not survive it.
    for (Span& s : spans_) {
        const std::uint64_t offset = packed.size();
        packed.append(storage_, s.offset, s.length);
        packed.append("\r\n", 2);
        s.offset = offset;
    }
    storage_ = std::move(packed);
}

std::string StringList::Text() const {
    std::string text;
    // The loop fills exactly this many bytes without checking, so liveBytes_ must equal the sum of
    // the span lengths.
    text.resize(liveBytes_ + 2 * spans_.size());
    char* out = text.data();
    for (const Span& s : spans_) {
        std::memcpy(out, storage_.data() + s.offset, s.length);
        out += s.length;
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

void StringList::SetText(std::string bytes) {
    std::vector<Span> spans;
    std::size_t live = 0;
    // Offsets rather than pointers are collected, so they stay right when `bytes` moves into
    // storage_.
    SplitLineListText(bytes, [&](std::size_t offset, std::size_t length) {
        spans.push_back({offset, length});
        live += length;
    });
    // The file's bytes become the storage: the line ends between the lines are the only waste.
    storage_ = std::move(bytes);
    spans_ = std::move(spans);
    liveBytes_ = live;
    if (spans_.empty())
        Clear();
}

void StringList::LoadFromFile(const std::string& fileName) {
    auto bytes = ReadFileBytes(fileName);
    if (!bytes)
        throw EFOpenError(fileName);
    SetText(std::move(*bytes));
}

namespace {
[[noreturn]] void throwSaveError(const WriteFailure& failure, const std::string& fileName) {
    if (failure.stage() == WriteStage::Create)
        throw EFCreateError(fileName);
    throw EWriteError();
}
} // namespace

void SaveLinesToFile(const std::string& fileName, std::string_view text) {
    try {
        WriteFileSafely(fileName, text);
    } catch (const WriteFailure& failure) {
        throwSaveError(failure, fileName);
    }
}

std::function<std::string_view()> StringList::TextPieces() const {
    // Where lines lie in the storage already followed by CR LF and one after the other (a list
    // loaded from line list text, or built by Add), those bytes are handed out as they stand;
    // only the other lines are copied, through a small buffer.
    constexpr std::size_t kChunk = 256 * 1024;
    constexpr std::size_t kDirect = 64 * 1024;
    // A piece points into storage_ or into this closure's `chunk`, which a later call clears, so
    // it must be used before the next one is asked for. Each pass of the loop gathers at least a
    // CR LF, so an empty piece can only mean the end.
    return [this, next = std::size_t{0}, pendingRun = std::string_view(),
            chunk = std::string()]() mutable -> std::string_view {
        const std::string_view storage = storage_;
        const auto followedByCrLf = [&](std::size_t end) {
            return end + 1 < storage.size() && storage[end] == '\r' && storage[end + 1] == '\n';
        };
        if (!pendingRun.empty())
            return std::exchange(pendingRun, {});
        chunk.clear();
        while (next < spans_.size() && chunk.size() < kChunk) {
            const Span& first = spans_[next];
            std::size_t runEnd = first.offset + first.length;
            if (!followedByCrLf(runEnd)) {
                chunk.append(storage.substr(first.offset, first.length)).append("\r\n");
                ++next;
                continue;
            }
            runEnd += 2;
            ++next;
            // With "ab" and "c" stored as ab CR LF c CR LF, runEnd is 4 after the first line,
            // which is the second line's offset, and the run grows to 7 bytes.
            while (next < spans_.size() && spans_[next].offset == runEnd &&
                   followedByCrLf(runEnd + spans_[next].length)) {
                runEnd += spans_[next].length + 2;
                ++next;
            }
            const std::string_view run = storage.substr(first.offset, runEnd - first.offset);
            if (run.size() < kDirect) {
                chunk.append(run);
                continue;
            }
            if (chunk.empty())
                return run;
            // The bytes already gathered precede this run in the list, so they go out first and
            // the run waits for the next call.
            pendingRun = run;
            break;
        }
        return chunk;
    };
}

void StringList::SaveToFile(const std::string& fileName) const {
    try {
        WriteFileSafely(fileName, TextPieces());
    } catch (const WriteFailure& failure) {
        throwSaveError(failure, fileName);
    }
}

std::vector<std::string> StringList::ToVector() const {
    std::vector<std::string> lines;
    lines.reserve(spans_.size());
    for (std::size_t i = 0; i < spans_.size(); ++i)
        lines.emplace_back((*this)[i]);
    return lines;
}

StringList StringList::FromVector(const std::vector<std::string>& lines) {
    StringList list;
    for (const auto& line : lines)
        list.Add(line);
    return list;
}

} // namespace platform
