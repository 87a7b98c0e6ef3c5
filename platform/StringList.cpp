#include "StringList.h"

#include "Exceptions.h"
#include "FileBytes.h"
#include "LineEnd.h"
#include "SafeFileWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace platform {

void StringList::append(std::string_view line) {
    const std::uint64_t offset = m_storage.size();
    m_storage.append(line);
    m_storage.append(kCrLf);
    m_spans.push_back({offset, line.size()});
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
    m_liveBytes -= m_spans[index].length;
    m_spans.erase(m_spans.begin() + index);
    compactIfWasteful();
}

void StringList::removeFlagged(const std::vector<bool>& remove) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_spans.size(); ++i) {
        if (i < remove.size() && remove[i])
            m_liveBytes -= m_spans[i].length;
        else
            m_spans[kept++] = m_spans[i];
    }
    m_spans.resize(kept);
    compactIfWasteful();
}

void StringList::clear() {
    m_storage.clear();
    m_storage.shrink_to_fit();
    m_spans.clear();
    m_spans.shrink_to_fit();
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
    std::string packed;
    packed.reserve(m_liveBytes + 2 * m_spans.size());
    for (Span& s : m_spans) {
        const std::uint64_t offset = packed.size();
        packed.append(m_storage, s.offset, s.length);
        packed.append(kCrLf);
        s.offset = offset;
    }
    m_storage = std::move(packed);
}

std::string StringList::text() const {
    std::string text;
    text.resize(m_liveBytes + 2 * m_spans.size());
    char* out = text.data();
    for (const Span& s : m_spans) {
        std::memcpy(out, m_storage.data() + s.offset, s.length);
        out += s.length;
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

bool StringList::takeText(std::string& bytes, bool refuseNul) {
    std::vector<Span> spans;
    std::size_t live = 0;
    const bool whole = splitLineListText(bytes, [&](std::size_t offset, std::size_t length) {
        spans.push_back({offset, length});
        live += length;
    });
    if (!whole && refuseNul)
        return false;
    // The file's bytes become the storage: the line ends between the lines are the only waste.
    m_storage = std::move(bytes);
    m_spans = std::move(spans);
    m_liveBytes = live;
    if (m_spans.empty())
        clear();
    return true;
}

void StringList::setText(std::string bytes) {
    takeText(bytes, false);
}

void StringList::loadFromFile(const std::string& fileName) {
    auto bytes = readFileBytes(fileName);
    if (!bytes)
        throw FileOpenError(fileName);
    if (!takeText(*bytes, true))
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

std::function<std::string_view()> StringList::textPieces() const {
    // Where lines lie in the storage already followed by CR LF and one after the other (a list
    // loaded from line list text, or built by append), those bytes are handed out as they stand;
    // only the other lines are copied, through a small buffer.
    constexpr std::size_t kChunk = 256 * 1024;
    constexpr std::size_t kDirect = 64 * 1024;
    return [this, next = std::size_t{0}, pendingRun = std::string_view(),
            chunk = std::string()]() mutable -> std::string_view {
        const std::string_view storage = m_storage;
        const auto followedByCrLf = [&](std::size_t end) {
            return end + 1 < storage.size() && storage[end] == '\r' && storage[end + 1] == '\n';
        };
        if (!pendingRun.empty())
            return std::exchange(pendingRun, {});
        chunk.clear();
        while (next < m_spans.size() && chunk.size() < kChunk) {
            const Span& first = m_spans[next];
            std::size_t runEnd = first.offset + first.length;
            if (!followedByCrLf(runEnd)) {
                chunk.append(storage.substr(first.offset, first.length)).append(kCrLf);
                ++next;
                continue;
            }
            runEnd += 2;
            ++next;
            while (next < m_spans.size() && m_spans[next].offset == runEnd &&
                   followedByCrLf(runEnd + m_spans[next].length)) {
                runEnd += m_spans[next].length + 2;
                ++next;
            }
            const std::string_view run = storage.substr(first.offset, runEnd - first.offset);
            if (run.size() < kDirect) {
                chunk.append(run);
                continue;
            }
            if (chunk.empty())
                return run;
            pendingRun = run;
            break;
        }
        return chunk;
    };
}

void StringList::saveToFile(const std::string& fileName) const {
    try {
        writeFileSafely(fileName, textPieces());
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
