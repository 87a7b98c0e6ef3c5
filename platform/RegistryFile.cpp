#include "RegistryFile.h"

#include <algorithm>

namespace platform {

namespace {

constexpr const char* kRootNames[3] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER",
                                       "HKEY_CLASSES_ROOT"};
constexpr std::size_t kMaxLine = 80;

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One physical line of the file with its number.
struct Line {
    std::string_view text;
    int number;
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back({line, ++number});
        start = next;
    }
    return lines;
}

class Parser {
public:
    Parser(std::string_view text, const std::string& path)
        : m_lines(splitLines(text)), m_path(path) {}

    RegistryTree parse() {
        if (m_lines.empty() || m_lines[0].text != "REGEDIT4")
            fail(1, "the first line is not REGEDIT4");
        RegKey* key = nullptr;
        for (m_index = 1; m_index < m_lines.size(); ++m_index) {
            const Line& line = m_lines[m_index];
            if (isBlank(line.text) || line.text.front() == ';')
                continue;
            if (line.text.front() == '[') {
                key = &openKey(line);
                continue;
            }
            if (line.text.front() != '"' && line.text.front() != '@')
                fail(line.number, "neither a key nor a value");
            if (!key)
                fail(line.number, "a value before the first key");
            key->setValue(parseValue());
        }
        return std::move(m_tree);
    }

private:
    [[noreturn]] void fail(int line, const std::string& reason) const {
        throw RegistryFileError(m_path, line, reason);
    }

    static bool isBlank(std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
    }

    RegKey& openKey(const Line& line) {
        if (line.text.size() < 2 || line.text.back() != ']')
            fail(line.number, "a key line does not end in ]");
        std::string_view path = line.text.substr(1, line.text.size() - 2);
        const std::size_t slash = path.find('\\');
        const std::string_view rootName = path.substr(0, slash);
        RegKey* key = nullptr;
        for (int i = 0; i < 3; ++i)
            if (sameName(rootName, kRootNames[i]))
                key = &m_tree.roots[i];
        if (!key)
            fail(line.number, "unknown root key");
        // The keys that the previous key line named: where this line starts with the same
        // names below the same root, it names the same keys (parents come before children).
        bool samePath = m_openRoot == key;
        m_openRoot = key;
        std::size_t depth = 0;
        if (slash == std::string_view::npos) {
            m_openPath.clear();
            return *key;
        }
        path.remove_prefix(slash + 1);
        while (true) {
            const std::size_t next = path.find('\\');
            const std::string_view name = path.substr(0, next);
            if (name.empty())
                fail(line.number, "an empty key name");
            if (samePath && depth < m_openPath.size() && sameName(m_openPath[depth].name, name)) {
                key = m_openPath[depth].key;
            } else {
                samePath = false;
                m_openPath.resize(depth);
                key = &key->addSubKey(name);
                m_openPath.push_back({name, key});
            }
            ++depth;
            if (next == std::string_view::npos) {
                m_openPath.resize(depth);
                return *key;
            }
            path.remove_prefix(next + 1);
        }
    }

    // A quoted text at `pos` with the escapes \\ and \"; `pos` ends after the closing quote.
    std::string quoted(std::string_view text, std::size_t& pos, int number) const {
        std::string out;
        ++pos; // opening quote
        while (true) {
            std::size_t end = pos;
            while (end < text.size() && text[end] != '"' && text[end] != '\\')
                ++end;
            out.append(text.substr(pos, end - pos));
            pos = end;
            if (pos >= text.size())
                fail(number, "a text without its closing quote");
            if (text[pos++] == '"')
                return out;
            if (pos >= text.size() || (text[pos] != '\\' && text[pos] != '"'))
                fail(number, "an unknown escape in a text");
            out += text[pos++];
        }
    }

    RegValue parseValue() {
        const Line& line = m_lines[m_index];
        const std::string_view text = line.text;
        RegValue value;
        std::size_t pos = 0;
        if (text[0] == '@')
            pos = 1;
        else
            value.name = quoted(text, pos, line.number);
        if (pos >= text.size() || text[pos] != '=')
            fail(line.number, "a value name without =");
        ++pos;
        const std::string_view data = text.substr(pos);
        if (data.starts_with('"')) {
            std::size_t end = 0;
            value.type = RegValueType::String;
            value.data = quoted(data, end, line.number);
            if (end != data.size())
                fail(line.number, "text after a string's closing quote");
            value.data += '\0';
        } else if (data.starts_with("dword:")) {
            const std::string_view digits = data.substr(6);
            if (digits.size() != 8)
                fail(line.number, "a dword without 8 hex digits");
            std::uint32_t number = 0;
            for (char c : digits) {
                const int d = hexDigit(c);
                if (d < 0)
                    fail(line.number, "a dword without 8 hex digits");
                number = number << 4 | static_cast<std::uint32_t>(d);
            }
            value.type = RegValueType::Dword;
            for (int i = 0; i < 4; ++i)
                value.data += static_cast<char>(number >> (8 * i) & 0xff);
        } else if (data.starts_with("hex")) {
            std::size_t at = 3;
            value.type = RegValueType::Binary;
            if (at < data.size() && data[at] == '(') {
                const std::size_t close = data.find(')', at);
                if (close == std::string_view::npos || close == at + 1 || close - at - 1 > 8)
                    fail(line.number, "a bad hex type");
                std::uint32_t type = 0;
                for (std::size_t i = at + 1; i < close; ++i) {
                    const int d = hexDigit(data[i]);
                    if (d < 0)
                        fail(line.number, "a bad hex type");
                    type = type << 4 | static_cast<std::uint32_t>(d);
                }
                value.type = static_cast<RegValueType>(type);
                at = close + 1;
            }
            if (at >= data.size() || data[at] != ':')
                fail(line.number, "hex data without :");
            value.data = hexBytes(data.substr(at + 1));
        } else {
            fail(line.number, "unknown value data");
        }
        return value;
    }

    // The bytes "xx,xx,...", continued on the next lines after ",\".
    std::string hexBytes(std::string_view rest) {
        std::string out;
        int number = m_lines[m_index].number;
        while (true) {
            bool continued = false;
            if (rest.ends_with(",\\")) {
                rest.remove_suffix(1);
                continued = true;
            }
            std::size_t pos = 0;
            while (pos < rest.size()) {
                if (pos + 2 > rest.size())
                    fail(number, "a bad hex byte");
                const int high = hexDigit(rest[pos]);
                const int low = hexDigit(rest[pos + 1]);
                if (high < 0 || low < 0)
                    fail(number, "a bad hex byte");
                out += static_cast<char>(high << 4 | low);
                pos += 2;
                if (pos == rest.size())
                    break;
                if (rest[pos] != ',')
                    fail(number, "hex bytes not separated by ,");
                ++pos;
                if (pos == rest.size() && !continued)
                    fail(number, "hex data ends in ,");
            }
            if (!continued)
                return out;
            if (++m_index >= m_lines.size())
                fail(number, "hex data continued past the end of the file");
            number = m_lines[m_index].number;
            rest = m_lines[m_index].text;
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
                rest.remove_prefix(1);
            if (rest.empty())
                fail(number, "an empty continuation line");
        }
    }

    std::vector<Line> m_lines;
    const std::string& m_path;
    std::size_t m_index = 0;
    RegistryTree m_tree;
    struct OpenKey {
        std::string_view name;
        RegKey* key;
    };
    RegKey* m_openRoot = nullptr;
    std::vector<OpenKey> m_openPath;
};

// The formatter writes straight into the text: a store of many keys is written on every change.
void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' || text[i] == '"') {
            out.append(text.substr(start, i - start));
            out += '\\';
            start = i;
        }
    }
    out.append(text.substr(start));
    out += '"';
}

bool plainString(const RegValue& value) {
    const std::string& d = value.data;
    if (d.empty() || d.back() != '\0')
        return false;
    return std::none_of(d.begin(), d.end() - 1,
                        [](char c) { return c == '\0' || c == '\r' || c == '\n'; });
}

constexpr char kHexDigits[] = "0123456789abcdef";

void appendHexByte(std::string& out, unsigned char byte) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xf];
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
        appendQuoted(out, value.name);
    out += '=';
    if (value.type == RegValueType::String && plainString(value)) {
        appendQuoted(out, std::string_view(value.data).substr(0, value.data.size() - 1));
        out += "\r\n";
        return;
    }
    if (value.type == RegValueType::Dword && value.data.size() == 4) {
        out += "dword:";
        for (int i = 3; i >= 0; --i)
            appendHexByte(out, static_cast<unsigned char>(value.data[static_cast<size_t>(i)]));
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
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        const bool more = i + 1 < value.data.size();
        const std::size_t piece = more ? 3 : 2;
        // Room is kept for the backslash that continues a line; the last byte needs none.
        if (bytesOnLine && out.size() - lineStart + piece + (more ? 1 : 0) > kMaxLine) {
            out += "\\\r\n";
            lineStart = out.size();
            out += "  ";
        }
        appendHexByte(out, static_cast<unsigned char>(value.data[i]));
        if (more)
            out += ',';
        bytesOnLine = true;
    }
    out += "\r\n";
}

// `path` is the key's full name; it is lengthened for each subkey and given back as it was.
void appendKey(std::string& out, const RegKey& key, std::string& path, bool root) {
    // Every key below a root is written, so that empty keys survive; a root only when it has
    // values of its own.
    if (!root || !key.values.empty()) {
        out += '[';
        out += path;
        out += "]\r\n";
        for (const RegValue& value : key.values)
            appendValue(out, value);
        out += "\r\n";
    }
    for (const RegKey& subkey : key.subkeys) {
        const std::size_t length = path.size();
        path += '\\';
        path += subkey.name;
        appendKey(out, subkey, path, false);
        path.resize(length);
    }
}

} // namespace

const char* rootKeyName(RootKey root) {
    return kRootNames[static_cast<int>(root)];
}

namespace {

constexpr std::size_t kIndexFrom = 16;

std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

void RegKey::indexSubkeys() {
    m_subkeyIndex.clear();
    m_indexed = 0;
    if (subkeys.size() < kIndexFrom)
        return;
    m_subkeyIndex.reserve(subkeys.size());
    for (; m_indexed < subkeys.size(); ++m_indexed)
        m_subkeyIndex.emplace(folded(subkeys[m_indexed].name), m_indexed);
}

RegKey* RegKey::findSubKey(std::string_view subkeyName) {
    if (m_indexed > 0 && m_indexed == subkeys.size()) {
        const auto it = m_subkeyIndex.find(folded(subkeyName));
        return it == m_subkeyIndex.end() ? nullptr : &subkeys[it->second];
    }
    for (RegKey& key : subkeys)
        if (sameName(key.name, subkeyName))
            return &key;
    return nullptr;
}

const RegKey* RegKey::findSubKey(std::string_view subkeyName) const {
    return const_cast<RegKey*>(this)->findSubKey(subkeyName);
}

RegKey& RegKey::addSubKey(std::string_view subkeyName) {
    if (RegKey* key = findSubKey(subkeyName))
        return *key;
    RegKey& key = subkeys.emplace_back();
    key.name = subkeyName;
    if (m_indexed > 0 && m_indexed + 1 == subkeys.size())
        m_subkeyIndex.emplace(folded(subkeyName), m_indexed++);
    else if (subkeys.size() >= kIndexFrom)
        indexSubkeys();
    return key;
}

bool RegKey::removeSubKey(std::string_view subkeyName) {
    RegKey* key = findSubKey(subkeyName);
    if (!key)
        return false;
    subkeys.erase(subkeys.begin() + (key - subkeys.data()));
    // The keys after it have moved up one place.
    indexSubkeys();
    return true;
}

const RegValue* RegKey::findValue(std::string_view valueName) const {
    for (const RegValue& value : values)
        if (sameName(value.name, valueName))
            return &value;
    return nullptr;
}

void RegKey::setValue(RegValue value) {
    for (RegValue& existing : values)
        if (sameName(existing.name, value.name)) {
            existing.type = value.type;
            existing.data = std::move(value.data);
            return;
        }
    values.push_back(std::move(value));
}

bool RegKey::removeValue(std::string_view valueName) {
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const RegValue& v) { return sameName(v.name, valueName); });
    if (it == values.end())
        return false;
    values.erase(it);
    return true;
}

RegistryTree::RegistryTree() {
    for (int i = 0; i < 3; ++i)
        roots[i].name = kRootNames[i];
}

RegistryFileError::RegistryFileError(const std::string& path, int line, const std::string& reason)
    : Exception(line > 0
                    ? "Registry file " + path + ", line " + std::to_string(line) + ": " + reason
                    : "Registry file " + path + ": " + reason),
      m_line(line) {}

RegistryTree parseRegistryFile(std::string_view text, const std::string& path) {
    return Parser(text, path).parse();
}

std::string formatRegistryFile(const RegistryTree& tree, std::size_t expectedSize) {
    std::string out;
    out.reserve(expectedSize);
    out += "REGEDIT4\r\n\r\n";
    for (const RegKey& root : tree.roots) {
        std::string path = root.name;
        appendKey(out, root, path, true);
    }
    return out;
}

} // namespace platform
