#include "RegistryTree.h"

#include <vector>

namespace platform {

// The values of a key: kept as the lines they were read from until a change needs them apart.

RegValue RegistryTree::takeValueLine(std::string_view& lines, std::string& room) {
    const std::size_t lf = lines.find('\n');
    const std::string_view line = lines.substr(0, lf - 1); // without its CR
    lines.remove_prefix(lf + 1);
    RegValue value;
    std::size_t pos = 1;
    if (line[0] == '"') {
        const std::size_t close = line.find('"', 1);
        value.name = line.substr(1, close - 1);
        pos = close + 1;
    }
    std::string_view data = line.substr(pos + 1); // after the =
    room.clear();
    if (data[0] == '"') {
        value.type = RegValueType::String;
        data = data.substr(1, data.size() - 2);
        for (std::size_t escape; (escape = data.find('\\')) != std::string_view::npos;) {
            room.append(data.substr(0, escape));
            room += data[escape + 1];
            data.remove_prefix(escape + 2);
        }
        room.append(data);
        room += '\0';
    } else {
        value.type = RegValueType::Dword;
        std::uint32_t number = 0;
        for (char c : data.substr(6))
            number = number << 4 | static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        for (int i = 0; i < 4; ++i)
            room += static_cast<char>(number >> (8 * i) & 0xff);
    }
    value.data = room;
    return value;
}

void RegistryTree::takeOutValueLines(Key key) {
    KeyNode& node = m_keys[key];
    if (!node.lines)
        return;
    std::string_view lines(node.lines, node.linesSize);
    node.lines = nullptr;
    node.linesSize = 0;
    // The names stay in the text; no name comes twice.
    std::string room;
    while (!lines.empty()) {
        const RegValue value = takeValueLine(lines, room);
        const auto fresh = static_cast<Value>(m_values.size());
        m_values.push_back({value.name, value.type, copied(value.data)});
        m_nextValue.push_back(kNoValue);
        (node.lastValue == kNoValue ? node.firstValue : m_nextValue[node.lastValue]) = fresh;
        node.lastValue = fresh;
    }
}

void RegistryTree::addValueLines(Key key, std::string_view lines) {
    KeyNode& node = m_keys[key];
    if (lines.empty())
        return;
    if (!node.lines && node.firstValue == kNoValue) {
        node.lines = lines.data();
        node.linesSize = lines.size();
        return;
    }
    std::string room;
    while (!lines.empty()) {
        const RegValue value = takeValueLine(lines, room);
        setValueInPlace(key, {value.name, value.type, copied(value.data)});
    }
}

std::string_view RegistryTree::valueLines(Key key) const {
    const KeyNode& node = m_keys[key];
    return node.lines ? std::string_view(node.lines, node.linesSize) : std::string_view();
}

bool RegistryTree::hasValues(Key key) const {
    return m_keys[key].lines || m_keys[key].firstValue != kNoValue;
}

std::optional<RegValueData> RegistryTree::findValue(Key key, std::string_view valueName) const {
    std::optional<RegValueData> found;
    forEachValue(key, [&](const RegValue& value) {
        if (!found && sameRegistryName(value.name, valueName))
            found = RegValueData{value.type, std::string(value.data)};
    });
    return found;
}

void RegistryTree::setValueInPlace(Key key, const RegValue& value) {
    takeOutValueLines(key);
    KeyNode& node = m_keys[key];
    for (Value v = node.firstValue; v != kNoValue; v = m_nextValue[v]) {
        if (sameRegistryName(m_values[v].name, value.name)) {
            m_values[v].type = value.type;
            m_values[v].data = value.data;
            return;
        }
    }
    const auto fresh = static_cast<Value>(m_values.size());
    m_values.push_back(value);
    m_nextValue.push_back(kNoValue);
    (node.lastValue == kNoValue ? node.firstValue : m_nextValue[node.lastValue]) = fresh;
    node.lastValue = fresh;
}

void RegistryTree::setValue(Key key, const RegValue& value) {
    takeOutValueLines(key);
    std::string_view name;
    for (Value v = m_keys[key].firstValue; v != kNoValue && name.empty(); v = m_nextValue[v])
        if (sameRegistryName(m_values[v].name, value.name))
            name = m_values[v].name;
    setValueInPlace(key,
                    {name.empty() ? copied(value.name) : name, value.type, copied(value.data)});
}

bool RegistryTree::removeValue(Key key, std::string_view valueName) {
    takeOutValueLines(key);
    KeyNode& node = m_keys[key];
    Value previous = kNoValue;
    for (Value v = node.firstValue; v != kNoValue; previous = v, v = m_nextValue[v]) {
        if (!sameRegistryName(m_values[v].name, valueName))
            continue;
        (previous == kNoValue ? node.firstValue : m_nextValue[previous]) = m_nextValue[v];
        if (node.lastValue == v)
            node.lastValue = previous;
        return true;
    }
    return false;
}

bool RegistryTree::sameValues(Key key, const RegistryTree& other, Key otherKey) const {
    // Lines in the written form are the same values exactly when they are the same bytes.
    const std::string_view lines = valueLines(key), otherLines = other.valueLines(otherKey);
    if (!lines.empty() && !otherLines.empty())
        return lines == otherLines;
    struct Copy {
        std::string name;
        RegValueType type;
        std::string data;
        bool operator==(const Copy&) const = default;
    };
    const auto copies = [](const RegistryTree& tree, Key of) {
        std::vector<Copy> values;
        tree.forEachValue(of, [&](const RegValue& value) {
            values.push_back({std::string(value.name), value.type, std::string(value.data)});
        });
        return values;
    };
    return copies(*this, key) == copies(other, otherKey);
}

} // namespace platform
