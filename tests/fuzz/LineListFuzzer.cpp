// Reading any bytes as line list text, writing the list and reading that again gives the same
// list; and the fast split agrees with a byte-by-byte reading of the rules.
#include "platform/StringList.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The reader's rules one byte at a time: a line ends at CR LF, CR or LF; the first NUL ends
// the text; a final line break adds no line.
std::vector<std::string> SlowSplit(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < bytes.size() && bytes[i] != '\0') {
        std::string line;
        while (i < bytes.size() && bytes[i] != '\0' && bytes[i] != '\r' && bytes[i] != '\n')
            line += bytes[i++];
        lines.push_back(line);
        if (i < bytes.size() && bytes[i] == '\r')
            ++i;
        if (i < bytes.size() && bytes[i] == '\n')
            ++i;
    }
    return lines;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// What the writer receives: the text in pieces.
std::string Joined(const platform::StringList& list) {
    std::string joined;
    auto pieces = list.textPieces();
    for (std::string_view piece = pieces(); !piece.empty(); piece = pieces())
        joined.append(piece);
    return joined;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    platform::StringList first;
    first.setText(bytes);
    const std::vector<std::string> lines = first.toVector();
    Check(lines == SlowSplit(bytes));

    const std::string text = first.text();
    std::size_t expectedSize = 0;
    for (const auto& line : lines) {
        Check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        expectedSize += line.size() + 2;
    }
    Check(text.size() == expectedSize);
    Check(Joined(first) == text);

    platform::StringList second;
    second.setText(text);
    Check(second.toVector() == lines);
    Check(second.text() == text);

    // The editing operations keep the other lines in order.
    if (second.count() >= 2) {
        const std::size_t from = static_cast<std::size_t>(data[0]) % second.count();
        const std::size_t to = static_cast<std::size_t>(data[size - 1]) % second.count();
        second.move(from, to);
        std::vector<std::string> moved = lines;
        const std::string line = moved[from];
        moved.erase(moved.begin() + static_cast<std::ptrdiff_t>(from));
        moved.insert(moved.begin() + static_cast<std::ptrdiff_t>(to), line);
        Check(second.toVector() == moved);
        second.removeAt(to);
        moved.erase(moved.begin() + static_cast<std::ptrdiff_t>(to));
        Check(second.toVector() == moved);
        second.append(lines[from]);
        moved.push_back(lines[from]);
        Check(second.toVector() == moved);
        std::string expected;
        for (const auto& entry : moved)
            expected.append(entry).append("\r\n");
        Check(Joined(second) == expected && second.text() == expected);
    }
    return 0;
}
