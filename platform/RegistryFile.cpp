#include "RegistryFile.h"

#include "ByteBuffer.h"
#include "RegistryFileBytes.h"

#include <cstring>
#include <vector>

namespace platform {

namespace {

using registry_file::hexDigit;
using registry_file::kQuotedStops;
using Key = RegistryTree::Key;
constexpr Key kNoKey = RegistryTree::kNoKey;

// Reads the text line by line in one pass. Names without escapes stay views into the text, and
// so do the value lines of a key where they stand as this program writes them (the tree reads
// them when asked); other values are decoded into room of the tree.
//
// A file that names its keys parents before children, as this program writes it, never names a
// key again once it has left it for another: each key line names what the line before it named,
// or new keys. Read `expectingNewKeys`, the parser takes every key that is not on the previous
// line's path as new, and the tree is indexed once at the end.
class Parser {
public:
    Parser(std::string_view text, const std::string& path, RegistryTree& tree,
           bool expectingNewKeys)
        : m_text(text), m_path(path), m_tree(tree), m_expectingNewKeys(expectingNewKeys) {}

    void parse() {
        // A guess of how many keys there are, from the shape of real stores: fewer growths of
        // the keys and of the index.
        m_tree.reserve(m_text.size() / 80);
        if (!nextLine() || m_line != "REGEDIT4")
            fail(1, "the first line is not REGEDIT4");
        while (nextLine()) {
            if (m_line.empty())
                continue;
            const char first = m_line.front();
            if (first == '[') {
                keepValueLines();
                m_key = openKey();
                m_oneByOne = false;
                continue;
            }
            if (first == ';')
                continue;
            if (first != '"' && first != '@') {
                if (isBlank(m_line))
                    continue;
                fail(m_number, "neither a key nor a value");
            }
            if (m_key == kNoKey)
                fail(m_number, "a value before the first key");
            parseValue();
        }
        keepValueLines();
    }

private:
    [[noreturn]] void fail(int line, const std::string& reason) const {
        throw RegistryFileError(m_path, line, reason);
    }

    static bool isBlank(std::string_view text) {
        for (char c : text)
            if (c != ' ' && c != '\t')
                return false;
        return true;
    }

    // The next physical line, without its LF and a CR before it; false at the end of the text.
    bool nextLine() {
        if (m_at >= m_text.size())
            return false;
        m_lineStart = m_at;
        const char* begin = m_text.data() + m_at;
        const std::size_t left = m_text.size() - m_at;
        const void* lf = std::memchr(begin, '\n', left);
        std::size_t length =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : left;
        m_at += lf ? length + 1 : length;
        const bool cr = length > 0 && begin[length - 1] == '\r';
        if (cr)
            --length;
        m_crLf = cr && lf;
        m_line = {begin, length};
        ++m_number;
        return true;
    }

    Key openKey() {
        const std::string_view line = m_line;
        if (line.size() < 2 || line.back() != ']')
            fail(m_number, "a key line does not end in ]");
        std::string_view path = line.substr(1, line.size() - 2);
        const std::size_t slash = path.find('\\');
        const std::string_view rootName = path.substr(0, slash);
        Key key = kNoKey;
        for (RootKey root : {RootKey::LocalMachine, RootKey::CurrentUser, RootKey::ClassesRoot})
            if (sameRegistryName(rootName, m_tree.name(m_tree.root(root))))
                key = m_tree.root(root);
        if (key == kNoKey)
            fail(m_number, "unknown root key");
        // The keys that the previous key line named: where this line starts with the same
        // names below the same root, it names the same keys (parents come before children).
        bool samePath = m_openRoot == key;
        m_openRoot = key;
        std::size_t depth = 0;
        if (slash == std::string_view::npos) {
            m_openPath.clear();
            return key;
        }
        path.remove_prefix(slash + 1);
        while (true) {
            const std::size_t next = path.find('\\');
            const std::string_view name = path.substr(0, next);
            if (name.empty())
                fail(m_number, "an empty key name");
            if (samePath && depth < m_openPath.size() &&
                sameRegistryName(m_openPath[depth].name, name)) {
                key = m_openPath[depth].key;
            } else {
                samePath = false;
                m_openPath.resize(depth);
                key = m_expectingNewKeys ? m_tree.appendSubKeyInPlace(key, name)
                                         : m_tree.addSubKeyInPlace(key, name);
                m_openPath.push_back({name, key});
            }
            ++depth;
            if (next == std::string_view::npos) {
                m_openPath.resize(depth);
                return key;
            }
            path.remove_prefix(next + 1);
        }
    }

    // The quoted text at `pos` (its opening quote) as it stands, checked; `pos` ends after the
    // closing quote. `escaped`: it holds escapes; `notText`: it holds a byte that a string is
    // not written with.
    std::string_view quoted(std::string_view text, std::size_t& pos, bool& escaped,
                            bool& notText) const {
        const std::size_t start = ++pos;
        while (true) {
            unsigned stop = 0;
            while (pos < text.size() &&
                   !(stop = kQuotedStops[static_cast<unsigned char>(text[pos])]))
                ++pos;
            if (pos >= text.size())
                fail(m_number, "a text without its closing quote");
            if (stop == 1)
                return text.substr(start, pos++ - start);
            if (stop == 3) {
                notText = true;
                ++pos;
                continue;
            }
            escaped = true;
            if (++pos >= text.size() || (text[pos] != '\\' && text[pos] != '"'))
                fail(m_number, "an unknown escape in a text");
            ++pos;
        }
    }

    // A checked quoted text with its escapes undone, in room of the tree, a NUL after it when
    // asked.
    std::string_view unescaped(std::string_view text, bool escaped, bool withNul) {
        if (!escaped)
            return withNul ? stored(text, true) : text;
        m_scratch.clear();
        for (std::size_t escape; (escape = text.find('\\')) != std::string_view::npos;) {
            m_scratch.append(text.substr(0, escape));
            m_scratch += text[escape + 1];
            text.remove_prefix(escape + 2);
        }
        m_scratch.append(text);
        return stored(m_scratch, withNul);
    }

    // The bytes in room of the tree, a NUL after them when asked.
    std::string_view stored(std::string_view bytes, bool withNul) {
        const std::size_t size = bytes.size() + (withNul ? 1 : 0);
        if (size == 0)
            return {};
        char* room = m_tree.newBytes(size);
        std::memcpy(room, bytes.data(), bytes.size());
        if (withNul)
            room[bytes.size()] = '\0';
        return {room, size};
    }

    void parseValue() {
        const std::string_view text = m_line;
        // Whether the line stands as this program writes it: CR LF after it, the default
        // value's name written @, a string without bytes that make it hex, small hex digits.
        bool written = m_crLf;
        std::string_view name;
        bool nameEscaped = false, nameNotText = false;
        std::size_t pos = 0;
        if (text[0] == '@') {
            pos = 1;
        } else {
            name = quoted(text, pos, nameEscaped, nameNotText);
            written = written && !nameEscaped && !name.empty();
        }
        if (pos >= text.size() || text[pos] != '=')
            fail(m_number, "a value name without =");
        ++pos;
        const std::string_view data = text.substr(pos);
        RegValue value;
        std::string_view string;
        bool escaped = false;
        std::uint32_t number = 0;
        bool hex = false;
        if (data.starts_with('"')) {
            std::size_t end = 0;
            bool notText = false;
            value.type = RegValueType::String;
            string = quoted(data, end, escaped, notText);
            if (end != data.size())
                fail(m_number, "text after a string's closing quote");
            written = written && !notText;
        } else if (data.starts_with("dword:")) {
            const std::string_view digits = data.substr(6);
            if (digits.size() != 8)
                fail(m_number, "a dword without 8 hex digits");
            for (char c : digits) {
                const int d = hexDigit(c);
                if (d < 0)
                    fail(m_number, "a dword without 8 hex digits");
                written = written && !(c >= 'A' && c <= 'F');
                number = number << 4 | static_cast<std::uint32_t>(d);
            }
            value.type = RegValueType::Dword;
        } else if (data.starts_with("hex")) {
            std::size_t at = 3;
            value.type = RegValueType::Binary;
            if (at < data.size() && data[at] == '(') {
                const std::size_t close = data.find(')', at);
                if (close == std::string_view::npos || close == at + 1 || close - at - 1 > 8)
                    fail(m_number, "a bad hex type");
                std::uint32_t type = 0;
                for (std::size_t i = at + 1; i < close; ++i) {
                    const int d = hexDigit(data[i]);
                    if (d < 0)
                        fail(m_number, "a bad hex type");
                    type = type << 4 | static_cast<std::uint32_t>(d);
                }
                value.type = static_cast<RegValueType>(type);
                at = close + 1;
            }
            if (at >= data.size() || data[at] != ':')
                fail(m_number, "hex data without :");
            hexBytes(data.substr(at + 1));
            hex = true;
            written = false;
        } else {
            fail(m_number, "unknown value data");
        }
        if (written && !m_oneByOne && (m_linesEnd == m_lineStart || m_linesNames.empty()) &&
            !namedBefore(name)) {
            if (m_linesNames.empty())
                m_linesStart = m_lineStart;
            m_linesEnd = m_at;
            m_linesNames.push_back(name);
            return;
        }
        keepValueLines();
        m_oneByOne = true;
        // The data first: hex bytes lie in the scratch buffer that a name's escapes need.
        if (hex) {
            value.data = stored(m_scratch, false);
        } else if (value.type == RegValueType::String) {
            value.data = unescaped(string, escaped, true);
        } else {
            char bytes[4];
            for (int i = 0; i < 4; ++i)
                bytes[i] = static_cast<char>(number >> (8 * i) & 0xff);
            value.data = stored({bytes, 4}, false);
        }
        value.name = unescaped(name, nameEscaped, false);
        m_tree.setValueInPlace(m_key, value);
    }

    bool namedBefore(std::string_view name) const {
        for (std::string_view before : m_linesNames)
            if (sameRegistryName(before, name))
                return true;
        return false;
    }

    // The value lines read since the key line, as the tree keeps them.
    void keepValueLines() {
        if (m_linesNames.empty())
            return;
        m_tree.addValueLines(m_key, m_text.substr(m_linesStart, m_linesEnd - m_linesStart));
        m_linesNames.clear();
    }

    // The bytes "xx,xx,...", continued on the next lines after ",\", into the scratch buffer.
    void hexBytes(std::string_view rest) {
        m_scratch.clear();
        while (true) {
            bool continued = false;
            if (rest.ends_with(",\\")) {
                rest.remove_suffix(1);
                continued = true;
            }
            std::size_t pos = 0;
            while (pos < rest.size()) {
                if (pos + 2 > rest.size())
                    fail(m_number, "a bad hex byte");
                const int high = hexDigit(rest[pos]);
                const int low = hexDigit(rest[pos + 1]);
                if (high < 0 || low < 0)
                    fail(m_number, "a bad hex byte");
                m_scratch += static_cast<char>(high << 4 | low);
                pos += 2;
                if (pos == rest.size())
                    break;
                if (rest[pos] != ',')
                    fail(m_number, "hex bytes not separated by ,");
                ++pos;
                if (pos == rest.size() && !continued)
                    fail(m_number, "hex data ends in ,");
            }
            if (!continued)
                return;
            if (!nextLine())
                fail(m_number, "hex data continued past the end of the file");
            rest = m_line;
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
                rest.remove_prefix(1);
            if (rest.empty())
                fail(m_number, "an empty continuation line");
        }
    }

    std::string_view m_text;
    const std::string& m_path;
    RegistryTree& m_tree;
    const bool m_expectingNewKeys;
    std::size_t m_at = 0;        // where the next line starts
    std::size_t m_lineStart = 0; // where m_line starts
    std::string_view m_line;
    bool m_crLf = false; // m_line ended in CR LF
    int m_number = 0;
    std::string m_scratch;
    Key m_key = kNoKey; // of the last key line
    // The value lines since the key line that the tree may keep as they stand: from
    // m_linesStart to m_linesEnd, with these names. Once one is not, the key's values are set
    // one by one until the next key line.
    std::size_t m_linesStart = 0, m_linesEnd = 0;
    std::vector<std::string_view> m_linesNames;
    bool m_oneByOne = false;
    struct OpenKey {
        std::string_view name;
        Key key;
    };
    Key m_openRoot = kNoKey;
    std::vector<OpenKey> m_openPath;
};

} // namespace

RegistryFileError::RegistryFileError(const std::string& path, int line, const std::string& reason)
    : Exception(line > 0
                    ? "Registry file " + path + ", line " + std::to_string(line) + ": " + reason
                    : "Registry file " + path + ": " + reason),
      m_line(line) {}

RegistryTree parseRegistryFile(std::string_view text, std::shared_ptr<const void> owner,
                               const std::string& path) {
    RegistryTree tree;
    Parser(text, path, tree, true).parse();
    if (!tree.indexSubkeys()) {
        // A key named again after others: each key is looked up as it comes.
        tree = RegistryTree();
        Parser(text, path, tree, false).parse();
    }
    tree.keepBytes(std::move(owner));
    return tree;
}

RegistryTree parseRegistryFile(std::string_view text, const std::string& path) {
    auto copy = std::make_shared<ByteBuffer>();
    copy->append(text);
    const std::string_view bytes = copy->view();
    return parseRegistryFile(bytes, std::move(copy), path);
}

} // namespace platform
