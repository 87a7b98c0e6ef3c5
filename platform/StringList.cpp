#include "StringList.h"

#include "Exceptions.h"
#include "FileBytes.h"
#include "LineEnd.h"
#include "SafeFileWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace platform {

StringList::Span StringList::makeSpan(std::uint64_t offset, std::uint64_t length,
                                      LongLengths& longLengths) {
    // 1 TiB of lines: more than any memory holds.
    if (offset >> (64 - kLengthBits))
        throw std::bad_alloc();
    if (length >= kLongLength) {
        longLengths[offset] = length;
        length = kLongLength;
    }
    return offset << kLengthBits | length;
}

void StringList::append(std::string_view line) {
    const std::uint64_t offset = m_storage.size();
    const Span span = makeSpan(offset, line.size(), m_longLengths);
    m_storage.append(line);
    m_storage.append(kCrLf);
    m_spans.push_back(span);
    m_liveBytes += line.size();
}

void StringList::move(std::size_t from, std::size_t to) {
    if (from == to)
        return;
    if (from >= m_spans.size() || to >= m_spans.size())
        throw std::out_of_range("StringList move out of range");
    const Span moved = m_spans[from];
    if (from < to)
        std::move(m_spans.begin() + from + 1, m_spans.begin() + to + 1, m_spans.begin() + from);
    else
        std::move_backward(m_spans.begin() + to, m_spans.begin() + from,
                           m_spans.begin() + from + 1);
    m_spans[to] = moved;
}

void StringList::removeAt(std::size_t index) {
    if (index >= m_spans.size())
        throw std::out_of_range("StringList delete out of range");
    m_liveBytes -= lengthOf(m_spans[index]);
    m_spans.erase(m_spans.begin() + index);
    compactIfWasteful();
}

void StringList::removeFlagged(const std::vector<bool>& remove) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_spans.size(); ++i) {
        if (i < remove.size() && remove[i])
            m_liveBytes -= lengthOf(m_spans[i]);
        else
            m_spans[kept++] = m_spans[i];
    }
    m_spans.resize(kept);
    compactIfWasteful();
}

void StringList::clear() {
    m_storage.clear();
    m_spans.clear();
    m_spans.shrink_to_fit();
    m_longLengths.clear();
    m_liveBytes = 0;
}

// Deleted lines leave their bytes behind; once they outweigh the live ones, copy the live ones.
void StringList::compactIfWasteful() {
    if (m_spans.empty()) {
        clear();
        return;
    }
    if (m_storage.size() < 4096 || m_storage.size() / 2 < m_liveBytes + 2 * m_spans.size())
        return;
    ByteBuffer packed;
    packed.reserveMore(m_liveBytes + 2 * m_spans.size());
    std::vector<Span> spans;
    spans.reserve(m_spans.size());
    LongLengths longLengths;
    for (const Span s : m_spans) {
        const std::size_t length = lengthOf(s);
        spans.push_back(makeSpan(packed.size(), length, longLengths));
        packed.append(m_storage.view().substr(offsetOf(s), length));
        packed.append(kCrLf);
    }
    m_storage = std::move(packed);
    m_spans = std::move(spans);
    m_longLengths = std::move(longLengths);
}

std::string StringList::text() const {
    std::string text;
    text.resize(m_liveBytes + 2 * m_spans.size());
    char* out = text.data();
    for (const Span s : m_spans) {
        const std::size_t length = lengthOf(s);
        std::memcpy(out, m_storage.data() + offsetOf(s), length);
        out += length;
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

bool StringList::takeText(ByteBuffer& bytes, bool refuseNul) {
    std::vector<Span> spans;
    // Room for lines of 48 bytes on average; what a list of longer lines leaves unused is never
    // touched, so it takes no memory.
    spans.reserve(bytes.size() / 48 + 16);
    LongLengths longLengths;
    std::size_t live = 0;
    const bool whole = splitLineListText(bytes.view(), [&](std::size_t offset, std::size_t length) {
        spans.push_back(makeSpan(offset, length, longLengths));
        live += length;
    });
    if (!whole && refuseNul)
        return false;
    // The file's bytes become the storage: the line ends between the lines are the only waste.
    m_storage = std::move(bytes);
    m_spans = std::move(spans);
    m_longLengths = std::move(longLengths);
    m_liveBytes = live;
    if (m_spans.empty())
        clear();
    return true;
}

void StringList::setText(std::string bytes) {
    ByteBuffer copy;
    copy.append(bytes);
    takeText(copy, false);
}

void StringList::loadFromFile(const std::string& fileName) {
    ByteBuffer bytes;
    const auto got =
        readFileInto(fileName, [&](std::size_t size) { return bytes.reserveMore(size); });
    if (!got)
        throw FileOpenError(fileName);
    bytes.commit(*got);
    if (!takeText(bytes, true))
        throw NulBytesError(fileName);
}

namespace {
[[noreturn]] void throwSaveError(const WriteFailure& failure, const std::string& fileName) {
    if (failure.stage() == WriteStage::Create)
        throw FileCreateError(fileName);
    throw StreamWriteError();
}
} // namespace

void saveLinesToFile(const std::string& fileName, std::string_view text) {
    try {
        writeFileSafely(fileName, text);
    } catch (const WriteFailure& failure) {
        throwSaveError(failure, fileName);
    }
}

void saveLinesToFile(const std::string& fileName, const std::function<std::string_view()>& pieces,
                     std::uint64_t size) {
    try {
        writeFileSafely(fileName, pieces, size);
    } catch (const WriteFailure& failure) {
        throwSaveError(failure, fileName);
    }
}

std::function<std::string_view()> StringList::textPieces() const {
    // Where lines lie in the storage already followed by CR LF and one after the other (a list
    // loaded from line list text, or built by append), those bytes are handed out as they stand;
    // only the other lines are copied, through a buffer of kChunk bytes made once for the save.
    constexpr std::size_t kChunk = 1 << 20;
    constexpr std::size_t kDirect = 64 * 1024;
    return [this, next = std::size_t{0}, pending = std::string_view(),
            chunk = std::shared_ptr<char[]>()]() mutable -> std::string_view {
        const std::string_view storage = m_storage.view();
        const auto followedByCrLf = [&](std::size_t end) {
            return end + 1 < storage.size() && storage[end] == '\r' && storage[end + 1] == '\n';
        };
        if (!pending.empty())
            return std::exchange(pending, {});
        if (!chunk)
            chunk = std::make_shared_for_overwrite<char[]>(kChunk);
        char* const begin = chunk.get();
        char* out = begin;
        const auto room = [&] { return static_cast<std::size_t>(begin + kChunk - out); };
        while (next < m_spans.size()) {
            const Span first = m_spans[next];
            const std::size_t firstOffset = offsetOf(first);
            const std::size_t firstLength = lengthOf(first);
            std::size_t runEnd = firstOffset + firstLength;
            if (!followedByCrLf(runEnd)) {
                if (firstLength + 2 <= room()) {
                    std::memcpy(out, storage.data() + firstOffset, firstLength);
                    out += firstLength;
                    *out++ = '\r';
                    *out++ = '\n';
                    ++next;
                    continue;
                }
                if (out != begin)
                    break;
                // A line longer than the buffer goes as it stands, its line end after it.
                ++next;
                pending = kCrLf;
                return storage.substr(firstOffset, firstLength);
            }
            const std::size_t runNext = next;
            runEnd += 2;
            ++next;
            while (next < m_spans.size() && offsetOf(m_spans[next]) == runEnd &&
                   followedByCrLf(runEnd + lengthOf(m_spans[next]))) {
                runEnd += lengthOf(m_spans[next]) + 2;
                ++next;
            }
            const std::string_view run = storage.substr(firstOffset, runEnd - firstOffset);
            if (run.size() < kDirect && run.size() <= room()) {
                std::memcpy(out, run.data(), run.size());
                out += run.size();
                continue;
            }
            if (run.size() < kDirect) {
                next = runNext; // copied at the start of the next piece
                break;
            }
            if (out == begin)
                return run;
            pending = run;
            break;
        }
        return {begin, static_cast<std::size_t>(out - begin)};
    };
}

void StringList::saveToFile(const std::string& fileName) const {
    try {
        writeFileSafely(fileName, textPieces(), m_liveBytes + 2 * m_spans.size());
    } catch (const WriteFailure& failure) {
        throwSaveError(failure, fileName);
    }
}

std::vector<std::string> StringList::toVector() const {
    std::vector<std::string> lines;
    lines.reserve(m_spans.size());
    for (std::size_t i = 0; i < m_spans.size(); ++i)
        lines.emplace_back((*this)[i]);
    return lines;
}

StringList StringList::fromVector(const std::vector<std::string>& lines) {
    StringList list;
    for (const auto& line : lines)
        list.append(line);
    return list;
}

} // namespace platform
