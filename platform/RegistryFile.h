#pragma once

#include "Exceptions.h"
#include "SameName.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class RootKey { LocalMachine, CurrentUser, ClassesRoot };

// Value types, numbered as the registry numbers them.
enum RegValueType : std::uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
};

// One value: its name ("" is the default value), its type and its data as stored (a string's
// data ends in its NUL, a number is four bytes, least significant first).
struct RegValue {
    std::string name;
    std::uint32_t type = REG_NONE;
    std::string data;
    bool operator==(const RegValue&) const = default;
};

// Names of keys and values match without regard to ASCII letter case and keep the case they
// were created with. Subkeys and values keep their creation order.
struct RegKey {
    std::string name;
    std::vector<RegValue> values;
    std::vector<RegKey> subkeys;
    bool operator==(const RegKey&) const = default;

    RegKey* FindSubKey(std::string_view subkeyName);
    const RegKey* FindSubKey(std::string_view subkeyName) const;
    RegKey& AddSubKey(std::string_view subkeyName); // the existing one when there is one
    bool RemoveSubKey(std::string_view subkeyName);

    const RegValue* FindValue(std::string_view valueName) const;
    void SetValue(RegValue value); // replaces a value of the same name in its place
    bool RemoveValue(std::string_view valueName);
};

struct RegistryTree {
    RegKey roots[3];
    RegistryTree();
    RegKey& Root(RootKey root) { return roots[static_cast<int>(root)]; }
    const RegKey& Root(RootKey root) const { return roots[static_cast<int>(root)]; }
    bool operator==(const RegistryTree&) const = default;
};

const char* RootKeyName(RootKey root);

// The store file cannot be used: unreadable, or a line breaks the REGEDIT4 rules (`line` from
// 1, or 0 when the file could not be read at all).
class ERegistryFileError : public Exception {
public:
    ERegistryFileError(const std::string& path, int line, const std::string& reason);
    int Line() const { return line_; }

private:
    int line_;
};

// Reads the REGEDIT4 text. `path` only names the file in the error. Throws ERegistryFileError.
RegistryTree ParseRegistryFile(std::string_view text, const std::string& path);
// The REGEDIT4 text of the tree; parsing it gives the same tree and the same text again.
std::string FormatRegistryFile(const RegistryTree& tree);

} // namespace platform
