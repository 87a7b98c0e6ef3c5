#include "RegistryFile.h"

#include "RegistryFileBytes.h"

#include <cstring>
#include <vector>

namespace platform {

namespace {

using registry_file::kHexDigits;
using Key = RegistryTree::Key;
constexpr Key kNoKey = RegistryTree::kNoKey;
constexpr std::size_t kMaxLine = 80;

// The formatter writes straight into the text: a store of many keys is written on every change.
// What writing a text needs, found eight bytes at a time: 1 escapes, 2 hex instead of a string.
unsigned textKinds(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
    const auto hasZeroByte = [](std::uint64_t word) { return (word - kOnes) & ~word & kHigh; };
    const auto hasByte = [&](std::uint64_t word, char c) {
        return hasZeroByte(word ^ (kOnes * static_cast<unsigned char>(c)));
    };
    std::uint64_t escapes = 0, breaks = 0;
    const auto look = [&](const char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        escapes |= hasByte(word, '\\') | hasByte(word, '"');
        breaks |= hasZeroByte(word) | hasByte(word, '\r') | hasByte(word, '\n');
    };
    const std::size_t size = text.size();
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 <= size; at += 8)
            look(text.data() + at);
        if (size % 8 != 0)
            look(text.data() + size - 8); // the last eight again, with the rest
    } else {
        for (char c : text) {
            escapes |= c == '\\' || c == '"';
            breaks |= c == '\0' || c == '\r' || c == '\n';
        }
    }
    return (escapes ? 1u : 0u) | (breaks ? 2u : 0u);
}

void appendQuoted(std::string& out, std::string_view text, unsigned kinds) {
    out += '"';
    if (kinds & 1) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' || text[i] == '"') {
                out.append(text.substr(start, i - start));
                out += '\\';
                start = i;
            }
        }
        text.remove_prefix(start);
    }
    out.append(text);
    out += '"';
}

void appendHexByte(std::string& out, unsigned char byte) {
    const char digits[2] = {kHexDigits[byte >> 4], kHexDigits[byte & 0xf]};
    out.append(digits, 2);
}

// As printf's "%x" writes it: no leading zeros.
void appendHexNumber(std::string& out, std::uint32_t number) {
    char digits[8];
    int count = 0;
    do {
        digits[count++] = kHexDigits[number & 0xf];
        number >>= 4;
    } while (number != 0);
    while (count > 0)
        out += digits[--count];
}

void appendValue(std::string& out, const RegValue& value) {
    std::size_t lineStart = out.size();
    if (value.name.empty())
        out += '@';
    else
        appendQuoted(out, value.name, textKinds(value.name));
    out += '=';
    const std::string_view data = value.data;
    if (value.type == RegValueType::String && !data.empty() && data.back() == '\0') {
        const std::string_view text = data.substr(0, data.size() - 1);
        const unsigned kinds = textKinds(text);
        if (!(kinds & 2)) {
            appendQuoted(out, text, kinds);
            out += "\r\n";
            return;
        }
    }
    if (value.type == RegValueType::Dword && data.size() == 4) {
        out += "dword:";
        for (int i = 3; i >= 0; --i)
            appendHexByte(out, static_cast<unsigned char>(data[static_cast<size_t>(i)]));
        out += "\r\n";
        return;
    }
    if (value.type == RegValueType::Binary) {
        out += "hex:";
    } else {
        out += "hex(";
        appendHexNumber(out, static_cast<std::uint32_t>(value.type));
        out += "):";
    }
    bool bytesOnLine = false;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const bool more = i + 1 < data.size();
        const std::size_t piece = more ? 3 : 2;
        // Room is kept for the backslash that continues a line; the last byte needs none.
        if (bytesOnLine && out.size() - lineStart + piece + (more ? 1 : 0) > kMaxLine) {
            out += "\\\r\n";
            lineStart = out.size();
            out += "  ";
        }
        appendHexByte(out, static_cast<unsigned char>(data[i]));
        if (more)
            out += ',';
        bytesOnLine = true;
    }
    out += "\r\n";
}

void appendSection(std::string& out, const RegistryTree& tree, Key key, std::string_view path) {
    out += '[';
    out += path;
    out += "]\r\n";
    // Lines the tree keeps as read are in the written form already.
    if (const std::string_view lines = tree.valueLines(key); !lines.empty())
        out += lines;
    else
        tree.forEachValue(key, [&](const RegValue& value) { appendValue(out, value); });
    out += "\r\n";
}

// Every key below a root is written, so that empty keys survive; a root only when it has values
// of its own. Parents come before their children, without recursion: a key may lie as deep as a
// line of the file is long.
void appendRoot(std::string& out, const RegistryTree& tree, RootKey root) {
    const Key rootKey = tree.root(root);
    std::string path(tree.name(rootKey));
    if (tree.hasValues(rootKey))
        appendSection(out, tree, rootKey, path);
    struct Level {
        Key next; // the subkey to write next at this depth
        std::size_t pathLength;
    };
    std::vector<Level> levels{{tree.firstSubKey(rootKey), path.size()}};
    while (!levels.empty()) {
        const Key key = levels.back().next;
        if (key == kNoKey) {
            levels.pop_back();
            continue;
        }
        levels.back().next = tree.nextSubKey(key);
        path.resize(levels.back().pathLength);
        path += '\\';
        path += tree.name(key);
        appendSection(out, tree, key, path);
        levels.push_back({tree.firstSubKey(key), path.size()});
    }
}

} // namespace

void formatRegistryFile(const RegistryTree& tree, std::string& out, std::size_t expectedSize) {
    out.clear();
    if (out.capacity() < expectedSize) {
        out.reserve(expectedSize);
        prepareRoom(out.data(), out.capacity());
    }
    out += "REGEDIT4\r\n\r\n";
    for (RootKey root : {RootKey::LocalMachine, RootKey::CurrentUser, RootKey::ClassesRoot})
        appendRoot(out, tree, root);
}

std::string formatRegistryFile(const RegistryTree& tree, std::size_t expectedSize) {
    std::string out;
    formatRegistryFile(tree, out, expectedSize);
    return out;
}

} // namespace platform
