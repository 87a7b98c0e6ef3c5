#include "Registry.h"

#include "ByteBuffer.h"
#include "FileBytes.h"
#include "PathName.h"
#include "SafeFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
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
    const std::string parent = dirName(folder);
    if (parent != folder)
        makeFolders(parent);
    ::mkdir(folder.c_str(), 0700);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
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

// Takes the exclusive lock on `fd`, trying again while another program holds it, for at most
// `wait.limit`. A blocking flock would freeze the caller for as long as the other one likes.
bool lockWithin(int fd, const RegistryLockWait& wait, const std::string& storePath) {
    constexpr std::chrono::milliseconds kPause{20};
    const auto deadline = std::chrono::steady_clock::now() + wait.limit;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            throw RegistryInUseError(storePath);
        if (wait.betweenTries)
            wait.betweenTries();
        std::this_thread::sleep_for(kPause);
    }
    return true;
}

// Whether the file's bytes are `text`, read piece by piece into `room`: a store that has not
// changed is read again on every look, and a copy of it in fresh memory would cost more than the
// reading. False also when the file cannot be read.
bool fileHolds(const std::string& path, std::string_view text, std::string& room) {
    constexpr std::size_t kPiece = 256 << 10;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) != text.size())
        return false;
    room.resize(kPiece);
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t n = ::read(fd.get(), room.data(), std::min(kPiece, text.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || std::memcmp(room.data(), text.data() + at, static_cast<std::size_t>(n)) != 0)
            return false;
        at += static_cast<std::size_t>(n);
    }
    return true;
}

RegistryTree::Key findKey(const RegistryTree& tree, RootKey root,
                          const std::vector<std::string>& path,
                          std::size_t depth = std::string::npos) {
    RegistryTree::Key key = tree.root(root);
    const std::size_t n = std::min(depth, path.size());
    for (std::size_t i = 0; i < n && key != RegistryTree::kNoKey; ++i)
        key = tree.findSubKey(key, path[i]);
    return key;
}

} // namespace

std::string registryStorePath() {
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

std::shared_ptr<RegistryStore::Parsed> RegistryStore::load() const {
    if (m_parsed && fileHolds(m_path, m_parsed->text, m_readRoom))
        return m_parsed;
    // Read into room that is not filled with zeros first: the store is read whole on every
    // look and every change.
    auto bytes = std::make_shared<ByteBuffer>();
    const auto got = readFileInto(m_path, [&](std::size_t size) {
        char* room = bytes->reserveMore(size);
        prepareRoom(room, size);
        return room;
    });
    if (!got) {
        if (errno != ENOENT)
            throw RegistryFileError(m_path, 0, std::strerror(errno));
        m_parsed.reset();
        return std::make_shared<Parsed>(); // a missing file: an empty store
    }
    bytes->commit(*got);
    if (!m_parsed || m_parsed->text != bytes->view()) {
        m_parsed.reset();
        auto parsed = std::make_shared<Parsed>();
        parsed->text = bytes->view();
        parsed->tree = parseRegistryFile(parsed->text, bytes, m_path);
        parsed->bytes = std::move(bytes);
        m_parsed = std::move(parsed);
    }
    return m_parsed;
}

RegistryTree RegistryStore::read() const {
    return load()->tree;
}

std::shared_ptr<const RegistryTree> RegistryStore::snapshot() const {
    std::shared_ptr<Parsed> parsed = load();
    return {parsed, &parsed->tree};
}

bool RegistryStore::isWritable() const {
    struct stat st {};
    if (::stat(m_path.c_str(), &st) == 0)
        return S_ISREG(st.st_mode) && mayWrite(m_path) && mayWriteFolder(dirName(m_path));
    if (errno != ENOENT)
        return false;
    std::string folder = dirName(m_path);
    while (::stat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return false;
        const std::string parent = dirName(folder);
        if (parent == folder)
            return false;
        folder = parent;
    }
    return mayWriteFolder(folder);
}

bool RegistryStore::change(const std::function<bool(RegistryTree&)>& edit) const {
    makeFolders(dirName(m_path));
    const std::string lockPath = m_path + ".lock";
    FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (lock.get() < 0 || !lockWithin(lock.get(), m_lockWait, m_path))
        return false;
    // Closing the lock file releases the lock, also when the store cannot be read.
    if (!isWritable())
        return false;
    // The kept tree is edited in place where nobody else holds it; it is the file's again only
    // once written.
    std::shared_ptr<Parsed> current = load();
    const std::size_t previousSize = current->text.size();
    if (current == m_parsed)
        m_parsed.reset();
    RegistryTree tree = current.use_count() == 1 ? std::move(current->tree) : current->tree;
    current.reset();
    if (!edit(tree))
        return false;
    // Room for the old text and a little more: a change seldom adds much. The room of the text
    // written before serves while it holds the old text.
    if (!m_written || m_written.use_count() > 1)
        m_written = std::make_shared<std::string>();
    const bool roomy = m_written->capacity() >= previousSize + 4096;
    formatRegistryFile(tree, *m_written, roomy ? 0 : previousSize + previousSize / 64 + 4096);
    try {
        writeFileSafely(m_path, *m_written);
    } catch (const WriteFailure&) {
        return false;
    }
    m_parsed = std::make_shared<Parsed>(Parsed{m_written, *m_written, std::move(tree)});
    return true;
}

Registry::Registry() : Registry(registryStorePath()) {}

Registry::Registry(std::string storePath) : m_store(std::move(storePath)) {}

void Registry::setRootKey(RootKey root) {
    closeKey();
    m_root = root;
}

bool Registry::openKey(std::string_view key, bool canCreate) {
    const auto path = splitKeyPath(key);
    if (!path || !m_store.isWritable())
        return false;
    bool opened = findKey(*m_store.snapshot(), m_root, *path) != RegistryTree::kNoKey;
    if (!opened && canCreate) {
        opened = m_store.change([&](RegistryTree& locked) {
            if (findKey(locked, m_root, *path) != RegistryTree::kNoKey) {
                opened = true; // made meanwhile by another program
                return false;
            }
            RegistryTree::Key made = locked.root(m_root);
            for (const std::string& name : *path)
                made = locked.addSubKey(made, name);
            return true;
        }) || opened;
    }
    if (opened)
        m_current = *path;
    return opened;
}

void Registry::closeKey() {
    m_current.reset();
}

std::string Registry::readString(std::string_view name) const {
    const auto tree = m_store.snapshot();
    const RegistryTree::Key key = findKey(*tree, m_root, m_current.value_or(KeyPath{}));
    const auto value = key != RegistryTree::kNoKey ? tree->findValue(key, name) : std::nullopt;
    if (!value || value->data.empty())
        return {};
    if (value->type == RegValueType::String || value->type == RegValueType::ExpandString)
        return value->data.substr(0, value->data.find('\0'));
    throw RegistryDataTypeError("Invalid data type for '" + std::string(name) + "'");
}

bool Registry::deleteValue(std::string_view name) {
    const KeyPath path = m_current.value_or(KeyPath{});
    return m_store.change([&](RegistryTree& tree) {
        const RegistryTree::Key key = findKey(tree, m_root, path);
        return key != RegistryTree::kNoKey && tree.removeValue(key, name);
    });
}

bool Registry::deleteKey(std::string_view key) {
    const auto path = splitKeyPath(key);
    return path && !path->empty() && m_store.change([&](RegistryTree& tree) {
        const RegistryTree::Key parent = findKey(tree, m_root, *path, path->size() - 1);
        return parent != RegistryTree::kNoKey && tree.removeSubKey(parent, path->back());
    });
}

} // namespace platform
