#include "IniFile.h"

#include "FileBytes.h"
#include "LineEnd.h"
#include "SafeFileWriter.h"
#include "SameName.h"

#include <cerrno>
#include <string_view>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kMaxValue = 2047;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// One line of the file: its text runs from `begin` to `textEnd`, its line end (if any) from
// there to `end`.
struct Line {
    std::size_t begin;
    std::size_t textEnd;
    std::size_t end;
};

std::vector<Line> splitLines(std::string_view bytes) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t stop = bytes.find_first_of(kCrLf, pos);
        if (stop == std::string_view::npos) {
            lines.push_back({pos, bytes.size(), bytes.size()});
            break;
        }
        std::size_t next = stop + 1;
        if (bytes[stop] == '\r' && next < bytes.size() && bytes[next] == '\n')
            ++next;
        lines.push_back({pos, stop, next});
        pos = next;
    }
    return lines;
}

enum class Kind { Other, Section, Key };

// What one line is, with the trimmed section or key name and the raw value after "=".
struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;
    std::string_view value;
};

Parsed parseLine(std::string_view text) {
    const std::string_view t = trim(text);
    if (t.empty() || t.front() == ';')
        return {};
    if (t.front() == '[') {
        const auto close = t.find(']');
        if (close != std::string_view::npos)
            return {Kind::Section, trim(t.substr(1, close - 1)), {}};
    }
    const auto eq = t.find('=');
    if (eq == std::string_view::npos)
        return {};
    return {Kind::Key, trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

// The parsed file: every line with what it is. The byte-order mark is kept in the bytes but
// not seen by the parser.
class Profile {
public:
    explicit Profile(std::string_view bytes) : m_bytes(bytes), m_lines(splitLines(bytes)) {
        m_parsed.reserve(m_lines.size());
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            std::size_t begin = m_lines[i].begin;
            if (i == 0 && m_bytes.starts_with(kBom))
                begin = std::min(kBom.size(), m_lines[i].textEnd);
            m_parsed.push_back(parseLine(m_bytes.substr(begin, m_lines[i].textEnd - begin)));
        }
    }

    std::size_t lineCount() const { return m_lines.size(); }
    const Line& lineAt(std::size_t i) const { return m_lines[i]; }
    const Parsed& parsedAt(std::size_t i) const { return m_parsed[i]; }

    // Index of the first header of `section`, or kNotFound.
    std::size_t findSection(std::string_view section) const {
        for (std::size_t i = 0; i < m_parsed.size(); ++i)
            if (m_parsed[i].kind == Kind::Section && sameName(m_parsed[i].name, section))
                return i;
        return kNotFound;
    }

    // Index of the first line of `key` in the section whose header is at `header`, or kNotFound;
    // `lastKey` gets the section's last key line (the header when it has none).
    std::size_t findKey(std::size_t header, std::string_view key, std::size_t& lastKey) const {
        lastKey = header;
        for (std::size_t i = header + 1; i < m_parsed.size(); ++i) {
            if (m_parsed[i].kind == Kind::Section)
                break;
            if (m_parsed[i].kind != Kind::Key)
                continue;
            if (sameName(m_parsed[i].name, key))
                return i;
            lastKey = i;
        }
        return kNotFound;
    }

    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

private:
    std::string_view m_bytes;
    std::vector<Line> m_lines;
    std::vector<Parsed> m_parsed;
};

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool holdsLineBreak(std::string_view s) {
    return s.find_first_of(kCrLf) != std::string_view::npos;
}

bool endsWithLineBreak(std::string_view s) {
    return !s.empty() && (s.back() == '\n' || s.back() == '\r');
}

// The whole new file with `key` of `section` set to `value`.
std::string withValue(std::string_view bytes, std::string_view section, std::string_view key,
                      std::string_view value) {
    const Profile profile(bytes);
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    std::string out;
    out.reserve(bytes.size() + section.size() + keyLine.size() + 8);

    const std::size_t header = profile.findSection(section);
    if (header == Profile::kNotFound) {
        out.append(bytes);
        if (!out.empty() && !endsWithLineBreak(out))
            out.append(kCrLf);
        out.append("[").append(section).append("]").append(kCrLf);
        out.append(keyLine).append(kCrLf);
        return out;
    }

    std::size_t lastKey = header;
    const std::size_t found = profile.findKey(header, key, lastKey);
    if (found != Profile::kNotFound) {
        // The key keeps its own spelling; the rest of the line becomes the new value.
        const Line& line = profile.lineAt(found);
        out.append(bytes.substr(0, line.begin));
        out.append(profile.parsedAt(found).name).append("=").append(value);
        out.append(bytes.substr(line.textEnd));
        return out;
    }

    const Line& after = profile.lineAt(lastKey);
    out.append(bytes.substr(0, after.end));
    if (after.end == after.textEnd)
        out.append(kCrLf); // the section's last line ended the file without a line end
    out.append(keyLine).append(kCrLf);
    out.append(bytes.substr(after.end));
    return out;
}

} // namespace

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    std::string result = defaultValue;
    if (const auto bytes = readFileBytes(m_fileName)) {
        const Profile profile(*bytes);
        const std::size_t header = profile.findSection(section);
        std::size_t lastKey = 0;
        const std::size_t found = header == Profile::kNotFound
                                      ? Profile::kNotFound
                                      : profile.findKey(header, key, lastKey);
        if (found != Profile::kNotFound)
            result = std::string(unquote(profile.parsedAt(found).value));
    }
    // Read through a buffer of 2048 bytes with its terminating zero, as the caller's default.
    if (result.size() > kMaxValue)
        result.resize(kMaxValue);
    return result;
}

void IniFile::writeString(const std::string& section, const std::string& key,
                          const std::string& value) {
    // A line break would split the line and plant lines the next reader takes as keys or
    // sections of their own; such a value cannot be written.
    if (holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(value))
        throw SettingsWriteError(m_fileName);
    std::string current;
    if (auto bytes = readFileBytes(m_fileName))
        current = std::move(*bytes);
    else if (errno != ENOENT)
        throw SettingsWriteError(m_fileName); // its other lines could not be kept
    try {
        writeFileSafely(m_fileName, withValue(current, section, key, value));
    } catch (const WriteFailure&) {
        throw SettingsWriteError(m_fileName);
    }
}

} // namespace platform
