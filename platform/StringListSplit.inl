#pragma once

#include <cstring>

namespace platform {

template <typename Emit> void SplitLineListText(std::string_view bytes, Emit&& emit) {
    const char* const begin = bytes.data();
    std::size_t end = bytes.size();
    if (const void* nul = std::memchr(begin, '\0', end))
        end = static_cast<std::size_t>(static_cast<const char*>(nul) - begin);

    std::size_t pos = 0;
    std::size_t nextLf = 0; // cached, so lone-CR files stay linear
    bool lfKnown = false;
    while (pos < end) {
        if (!lfKnown || nextLf < pos) {
            const void* lf = std::memchr(begin + pos, '\n', end - pos);
            nextLf = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : end;
            lfKnown = true;
        }
        const void* cr = std::memchr(begin + pos, '\r', nextLf - pos);
        const std::size_t stop =
            cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - begin) : nextLf;
        emit(pos, stop - pos);
        pos = stop;
        if (pos < end && begin[pos] == '\r')
            ++pos;
        if (pos < end && begin[pos] == '\n')
            ++pos;
    }
}

} // namespace platform
