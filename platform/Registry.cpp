/*
 * Keeps a tree of registry keys and values in one file and gives access to it by key path.
 * TRegistry works from a root, an optional open path and a store; it parses the file anew for each
 * read, so changes by other programs are seen. Edits go through RegistryStore::Change, which
 * locks, reads, lets a callback alter the tree and writes the file if the callback returns true.
 */
#include "Registry.h"

#include "FileBytes.h"
#include "PathName.h"
#include "SafeFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace platform {

namespace {

bool mayWrite(const std::string& path) {
    // AT_EACCESS tests the effective user, whose rights decide later opens; the default would test
    // the real one.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool mayWriteFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Creates the missing folders above the store, private to the user as data folders are.
void makeFolders(const std::string& folder) {
    struct stat st {};
    if (folder.empty() || ::stat(folder.c_str(), &st) == 0)
        return;
    // mkdir makes one level only, so parents come first. The climb ends at an existing folder or
    // where DirName returns its own argument, as for "/".
    const std::string parent = DirName(folder);
    if (parent != folder)
        makeFolders(parent);
    ::mkdir(folder.c_str(), 0700);
}

// Closes its descriptor at scope end. Copying is barred, as a second owner would close the same
// number again.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Splits a key path at "\". Nothing for a path with an empty name in it, or a name that the
// store file could not hold.
std::optional<std::vector<std::string>> splitKeyPath(std::string_view key) {
    // One backslash is dropped at each end: "\A\B\" gives A and B, and "\" gives the empty path,
    // which stands for the root key.
    if (key.starts_with('\\'))
        key.remove_prefix(1);
    if (key.ends_with('\\'))
        key.remove_suffix(1);
    std::vector<std::string> path;
    if (key.empty())
        return path;
    while (true) {
        const std::size_t slash = key.find('\\');
        const std::string_view name = key.substr(0, slash);
        // The explicit length 3 keeps the zero byte in the set; without it the string would end
        // there.
        if (name.empty() || name.find_first_of(std::string_view("\0\r\n", 3)) != name.npos)
            return std::nullopt;
        path.emplace_back(name);
        if (slash == std::string_view::npos)
            return path;
        key.remove_prefix(slash + 1);
    }
}

// Walks down from the root key and returns null at the first missing name. A depth stops it early:
// 2 on the path A, B, C ends at B. The result is const when the tree is.
template <typename Tree,
          typename Key = std::conditional_t<std::is_const_v<Tree>, const RegKey, RegKey>>
Key* findKey(Tree& tree, RootKey root, const std::vector<std::string>& path,
             std::size_t depth = std::string::npos) {
    Key* key = &tree.Root(root);
    const std::size_t n = std::min(depth, path.size());
    for (std::size_t i = 0; i < n && key; ++i)
        key = key->FindSubKey(path[i]);
    return key;
}

} // namespace

// The first variable names the file itself, the others a folder that gets a fixed tail. An empty
// variable counts as unset.
std::string RegistryStorePath() {
    if (const char* path = std::getenv("MORVANE_REGISTRY"); path && *path)
        return path;
    // Relative values are to be ignored, as the base directory rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return std::string(data) + "/morvane/registry.reg";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h)
        home = h;
    else if (const passwd* user = ::getpwuid(::getuid()))
        home = user->pw_dir;
    return home + "/.local/share/morvane/registry.reg";
}

RegistryTree RegistryStore::Read() const {
    const std::optional<std::string> text = ReadFileBytes(path_);
    if (!text) {
        // Only a missing file reads as an empty registry. If other failures did too, the next
        // Change would overwrite keys it could not read.
        if (errno == ENOENT)
            return {};
        throw ERegistryFileError(path_, 0, std::strerror(errno));
    }
    return ParseRegistryFile(*text, path_);
}

bool RegistryStore::Writable() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0)
        return S_ISREG(st.st_mode) && mayWrite(path_) && mayWriteFolder(DirName(path_));
    if (errno != ENOENT)
        return false;
    // With no file yet, the nearest existing folder decides, since makeFolders would build the
    // missing ones inside it.
    std::string folder = DirName(path_);
    while (::stat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return false;
        const std::string parent = DirName(folder);
        if (parent == folder)
            return false;
        folder = parent;
    }
    return mayWriteFolder(folder);
}

// False means either that the callback declined or that something failed. The callback must not
// call Change on the same store: its second open of the lock file would wait forever for the lock
// held here.
bool RegistryStore::Change(const std::function<bool(RegistryTree&)>& change) const {
    makeFolders(DirName(path_));
    // The lock has its own file because writing replaces the store, and a lock on the replaced
    // file would not hold back a program opening the new one.
    const std::string lockPath = path_ + ".lock";
    FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (lock.get() < 0)
        return false;
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    // Closing the lock file releases the lock, also when Read() throws.
    if (!Writable())
        return false;
    RegistryTree tree = Read();
    if (!change(tree))
        return false;
    try {
        WriteFileSafely(path_, FormatRegistryFile(tree));
    } catch (const WriteFailure&) {
        return false;
    }
    return true;
}

TRegistry::TRegistry() : TRegistry(RegistryStorePath()) {}

TRegistry::TRegistry(std::string storePath) : store_(std::move(storePath)) {}

void TRegistry::SetRootKey(RootKey root) {
    // The open path was found under the old root, so it is dropped.
    CloseKey();
    root_ = root;
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    const auto path = splitKeyPath(key);
    if (!path || !store_.Writable())
        return false;
    // A first look without the lock; the callback looks again under it before adding keys.
    const RegistryTree tree = store_.Read();
    bool opened = findKey(tree, root_, *path) != nullptr;
    if (!opened && canCreate) {
        // Change also returns false when the key turned up meanwhile, so the flag set in the
        // callback is read after it.
        opened = store_.Change([&](RegistryTree& locked) {
            if (findKey(locked, root_, *path)) {
                opened = true; // made meanwhile by another program
                return false;
            }
            RegKey* k = &locked.Root(root_);
            for (const std::string& name : *path)
                k = &k->AddSubKey(name);
            return true;
        }) || opened;
    }
    // On failure the key opened earlier stays current.
    if (opened)
        current_ = *path;
    return opened;
}

void TRegistry::CloseKey() {
    current_.reset();
}

std::string TRegistry::ReadString(std::string_view name) const {
    const RegistryTree tree = store_.Read();
    const RegKey* key = findKey(tree, root_, current_.value_or(Path{}));
    const RegValue* value = key ? key->FindValue(name) : nullptr;
    // Tested before the type, so an empty value of another type gives an empty string instead of
    // throwing.
    if (!value || value->data.empty())
        return {};
    if (value->type == REG_SZ || value->type == REG_EXPAND_SZ)
        return value->data.substr(0, value->data.find('\0'));
    throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
}

bool TRegistry::DeleteValue(std::string_view name) {
    const Path path = current_.value_or(Path{});
    return store_.Change([&](RegistryTree& tree) {
        RegKey* key = findKey(tree, root_, path);
        return key && key->RemoveValue(name);
    });
}

std::vector<std::string> TRegistry::subkeyNames(const Path& path) const {
    const RegistryTree tree = store_.Read();
    std::vector<std::string> names;
    if (const RegKey* key = findKey(tree, root_, path))
        for (const RegKey& subkey : key->subkeys)
            names.push_back(subkey.name);
    return names;
}

bool TRegistry::DeleteKey(std::string_view key) {
    const auto path = splitKeyPath(key);
    // The empty path is refused: it is the root key, and deleteTree needs a last name to remove.
    return path && !path->empty() && deleteTree(*path);
}

bool TRegistry::deleteTree(const Path& path) {
    if (store_.Writable()) {
        // The key's subkeys from the last to the first, each read from the store as it is now.
        std::size_t index = subkeyNames(path).size();
        // Counting down keeps the remaining indexes valid: removing 2 leaves 0 and 1 in place. The
        // size check covers subkeys that vanished in the meantime.
        while (index-- > 0) {
            const std::vector<std::string> names = subkeyNames(path);
            if (index < names.size()) {
                Path subkey = path;
                subkey.push_back(names[index]);
                deleteTree(subkey);
            }
        }
    }
    // The key itself goes only once it has no subkeys left.
    return store_.Change([&](RegistryTree& tree) {
        // One level short of the path gives the parent. A subkey that could not be deleted keeps
        // this key too, and the result is false.
        RegKey* parent = findKey(tree, root_, path, path.size() - 1);
        const RegKey* key = parent ? parent->FindSubKey(path.back()) : nullptr;
        return key && key->subkeys.empty() && parent->RemoveSubKey(path.back());
    });
}

} // namespace platform
