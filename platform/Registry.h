#pragma once

#include "Exceptions.h"
#include "RegistryFile.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A value was read as a string but holds another type: "Invalid data type for '%s'".
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// The store file: $MORVANE_REGISTRY, else $XDG_DATA_HOME/morvane/registry.reg, else
// ~/.local/share/morvane/registry.reg.
std::string RegistryStorePath();

// The registry kept in one REGEDIT4 file. Nothing is cached: every read parses the file as it
// is now, and every change is made under an exclusive lock on the file "<store>.lock", on the
// store as it is read under that lock, and written atomically, so that programs changing the
// store at the same time keep each other's changes. A file that cannot be parsed raises
// ERegistryFileError and is never written.
class RegistryStore {
public:
    explicit RegistryStore(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

    // A missing file is an empty store.
    RegistryTree Read() const;
    // Whether a change could be written: the file, or the folder it would be created in, may
    // be written.
    bool Writable() const;
    // Runs `change` on the store read under the lock and writes the result when it says it
    // changed something. False when nothing changed or the store could not be written.
    bool Change(const std::function<bool(RegistryTree&)>& change) const;

private:
    std::string path_;
};

// The registry accessor. Keys are opened for full access only, which the store refuses when it
// cannot be written. Key paths are taken from the root key; a leading or trailing "\" is
// allowed.
class TRegistry {
public:
    TRegistry();
    explicit TRegistry(std::string storePath);
    virtual ~TRegistry() = default;
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // Choosing another root closes the open key.
    void SetRootKey(RootKey root);

    // Opens `key` for full access; a missing key is created, empty, when `canCreate`. False
    // when the key is missing (and not created) or the store cannot be written.
    bool OpenKey(std::string_view key, bool canCreate);
    void CloseKey();

    // A value of the open key (of the root when none is open). Absent or empty: "". A string
    // or expandable string: its text up to the first NUL, references left as they are. Any
    // other type throws ERegistryException "Invalid data type for '<name>'".
    std::string ReadString(std::string_view name) const;
    bool DeleteValue(std::string_view name);

    // Deletes `key` with all its subkeys, the deepest first; a key that cannot be deleted
    // stays, and so do its parents.
    bool DeleteKey(std::string_view key);

    const RegistryStore& Store() const { return store_; }

private:
    using Path = std::vector<std::string>;
    bool deleteTree(const Path& path);
    std::vector<std::string> subkeyNames(const Path& path) const;

    RegistryStore store_;
    RootKey root_ = RootKey::CurrentUser;
    std::optional<Path> current_;
};

// The accessor the uninstaller keeps for its value deletions and reads.
class TRegIniFile : public TRegistry {
public:
    using TRegistry::TRegistry;
};

} // namespace platform
