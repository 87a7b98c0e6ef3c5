#pragma once

#include "Exceptions.h"
#include "RegistryFile.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A value was read as a string but holds another type: "Invalid data type for '%s'".
class RegistryDataTypeError : public Exception {
public:
    using Exception::Exception;
};

// Another program holds the store's lock for longer than a change waits for it.
class RegistryInUseError : public Exception {
public:
    explicit RegistryInUseError(const std::string& path)
        : Exception("The registry file " + path + " is in use by another program") {}
};

// How a change waits for the store's lock while another program holds it: it tries again every
// few milliseconds, running `betweenTries` before each pause (a window processes its events
// there, so that it keeps painting), and gives up with RegistryInUseError after `limit`.
struct RegistryLockWait {
    std::chrono::milliseconds limit{5000};
    std::function<void()> betweenTries;
};

// The store file: $MORVANE_REGISTRY, else $XDG_DATA_HOME/morvane/registry.reg, else
// ~/.local/share/morvane/registry.reg.
std::string registryStorePath();

// The registry kept in one REGEDIT4 file. Every read takes the file as it is now, and every
// change is made under an exclusive lock on the file "<store>.lock", on the store as it is read
// under that lock, and written atomically, so that programs changing the store at the same time
// keep each other's changes. The tree last read or written is kept with its text, and the file
// is parsed again only when its bytes differ from that text. A file that cannot be parsed
// raises RegistryFileError and is never written; a lock held too long raises
// RegistryInUseError.
class RegistryStore {
public:
    explicit RegistryStore(std::string path) : m_path(std::move(path)) {}
    const std::string& path() const { return m_path; }

    // A missing file is an empty store.
    RegistryTree read() const;
    // The same without a copy of the tree.
    std::shared_ptr<const RegistryTree> snapshot() const;
    // Whether a change could be written: the file, or the folder it would be created in, may
    // be written.
    bool isWritable() const;
    // Runs `edit` on the store read under the lock and writes the result when it says it
    // changed something. False when nothing changed or the store could not be written.
    bool change(const std::function<bool(RegistryTree&)>& edit) const;

    void setLockWait(RegistryLockWait wait) { m_lockWait = std::move(wait); }

private:
    struct Parsed {
        std::shared_ptr<const void> bytes; // what holds `text`; none for a missing file
        std::string_view text;
        RegistryTree tree;
    };
    // The store as the file holds it now: the kept tree while the file's bytes are its text.
    std::shared_ptr<Parsed> load() const;

    std::string m_path;
    RegistryLockWait m_lockWait;
    mutable std::shared_ptr<Parsed> m_parsed;
    // The text the last change wrote; the next change writes its text in the same room once
    // nobody holds it any more.
    mutable std::shared_ptr<std::string> m_written;
    mutable std::string m_readRoom; // for the pieces of a file compared with m_parsed's text
};

// The registry accessor. Keys are opened for full access only, which the store refuses when it
// cannot be written. Key paths are taken from the root key; a leading or trailing "\" is
// allowed.
class Registry {
public:
    Registry();
    explicit Registry(std::string storePath);
    virtual ~Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Choosing another root closes the open key.
    void setRootKey(RootKey root);

    // Opens `key` for full access; a missing key is created, empty, when `canCreate`. False
    // when the key is missing (and not created) or the store cannot be written.
    bool openKey(std::string_view key, bool canCreate);
    void closeKey();

    // A value of the open key (of the root when none is open). Absent or empty: "". A string
    // or expandable string: its text up to the first NUL, references left as they are. Any
    // other type throws RegistryDataTypeError "Invalid data type for '<name>'".
    std::string readString(std::string_view name) const;
    bool deleteValue(std::string_view name);

    // Deletes `key` with all its subkeys, in one change: all of it or, when the store cannot be
    // written, nothing.
    bool deleteKey(std::string_view key);

    const RegistryStore& store() const { return m_store; }
    void setLockWait(RegistryLockWait wait) { m_store.setLockWait(std::move(wait)); }

private:
    using KeyPath = std::vector<std::string>;

    RegistryStore m_store;
    RootKey m_root = RootKey::CurrentUser;
    std::optional<KeyPath> m_current;
};

} // namespace platform
