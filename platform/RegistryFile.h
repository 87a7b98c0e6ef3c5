#pragma once

#include "Exceptions.h"
#include "SameName.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

enum class RootKey { LocalMachine, CurrentUser, ClassesRoot };

// Value types, numbered as the registry numbers them; a value may hold any other number too.
enum class RegValueType : std::uint32_t {
    None = 0,
    String = 1,
    ExpandString = 2,
    Binary = 3,
    Dword = 4,
    MultiString = 7,
};

// One value: its name ("" is the default value), its type and its data as stored (a string's
// data ends in its NUL, a number is four bytes, least significant first).
struct RegValue {
    std::string name;
    RegValueType type = RegValueType::None;
    std::string data;
    bool operator==(const RegValue&) const = default;
};

// Names of keys and values match without regard to ASCII letter case and keep the case they
// were created with. Subkeys and values keep their creation order. A key with many subkeys finds
// them by an index of their folded names, which addSubKey and removeSubKey keep: change
// `subkeys` through them only.
struct RegKey {
    std::string name;
    std::vector<RegValue> values;
    std::vector<RegKey> subkeys;
    bool operator==(const RegKey& other) const {
        return name == other.name && values == other.values && subkeys == other.subkeys;
    }

    RegKey* findSubKey(std::string_view subkeyName);
    const RegKey* findSubKey(std::string_view subkeyName) const;
    RegKey& addSubKey(std::string_view subkeyName); // the existing one when there is one
    bool removeSubKey(std::string_view subkeyName);

    const RegValue* findValue(std::string_view valueName) const;
    void setValue(RegValue value); // replaces a value of the same name in its place
    bool removeValue(std::string_view valueName);

private:
    void indexSubkeys();
    // Positions in `subkeys` by folded name, for the first `indexed` of them (none while a key
    // has few subkeys; a scan is quicker then).
    std::unordered_map<std::string, std::size_t> m_subkeyIndex;
    std::size_t m_indexed = 0;
};

struct RegistryTree {
    RegKey roots[3];
    RegistryTree();
    RegKey& root(RootKey which) { return roots[static_cast<int>(which)]; }
    const RegKey& root(RootKey which) const { return roots[static_cast<int>(which)]; }
    bool operator==(const RegistryTree&) const = default;
};

const char* rootKeyName(RootKey root);

// The store file cannot be used: unreadable, or a line breaks the REGEDIT4 rules (`line` from
// 1, or 0 when the file could not be read at all).
class RegistryFileError : public Exception {
public:
    RegistryFileError(const std::string& path, int line, const std::string& reason);
    int line() const { return m_line; }

private:
    int m_line;
};

// Reads the REGEDIT4 text. `path` only names the file in the error. Throws RegistryFileError.
RegistryTree parseRegistryFile(std::string_view text, const std::string& path);
// The REGEDIT4 text of the tree; parsing it gives the same tree and the same text again.
// `expectedSize` is room reserved for it (a store's text is written again after each change).
std::string formatRegistryFile(const RegistryTree& tree, std::size_t expectedSize = 0);

} // namespace platform
