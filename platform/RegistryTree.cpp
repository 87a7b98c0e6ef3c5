#include "RegistryTree.h"

#include "SameName.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <utility>

namespace platform {

namespace {

constexpr const char* kRootNames[3] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER",
                                       "HKEY_CLASSES_ROOT"};

// Eight bytes with their ASCII capitals made small, others as they are.
std::uint64_t foldedWord(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    const std::uint64_t low7 = word & (0x7f * kOnes);
    const std::uint64_t fromA = low7 + (0x80 - 'A') * kOnes;
    const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * kOnes;
    const std::uint64_t capitals = (fromA ^ pastZ) & ~word & (0x80 * kOnes);
    return word | capitals >> 2;
}

std::uint64_t wordAt(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

bool sameWords(std::uint64_t a, std::uint64_t b) {
    return a == b || foldedWord(a) == foldedWord(b);
}

// The same for names that match without regard to case, below the same parent.
std::uint32_t subkeyHash(RegistryTree::Key parent, std::string_view name) {
    constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15;
    std::uint64_t hash = (parent + 1) * 0xff51afd7ed558ccd ^ name.size();
    const auto mix = [&](std::uint64_t word) {
        hash = (hash ^ foldedWord(word)) * kMultiplier;
        hash ^= hash >> 29;
    };
    const std::size_t size = name.size();
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 <= size; at += 8)
            mix(wordAt(name.data() + at));
        if (size % 8 != 0)
            mix(wordAt(name.data() + size - 8)); // the last eight again, with the rest
    } else {
        std::uint64_t word = 0;
        for (std::size_t at = 0; at < size; ++at)
            word |= std::uint64_t{static_cast<unsigned char>(name[at])} << (8 * at);
        mix(word);
    }
    hash ^= hash >> 32;
    hash *= 0xc4ceb9fe1a85ec53;
    return static_cast<std::uint32_t>(hash >> 32);
}

constexpr std::size_t kFirstRoom = 4096;
constexpr std::size_t kLargestRoom = std::size_t{4} << 20;

} // namespace

const char* rootKeyName(RootKey root) {
    return kRootNames[static_cast<int>(root)];
}

bool sameRegistryName(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    if (size < 8)
        return sameName(a, b);
    for (std::size_t at = 0; at + 8 <= size; at += 8)
        if (!sameWords(wordAt(a.data() + at), wordAt(b.data() + at)))
            return false;
    // The last eight again, with the rest.
    return size % 8 == 0 || sameWords(wordAt(a.data() + size - 8), wordAt(b.data() + size - 8));
}

void prepareRoom(void* room, std::size_t size) {
    // Only advice: where the system refuses it, the pages come one by one as before.
    const auto pages = [&](std::uintptr_t unit, int advice) {
        const auto start = reinterpret_cast<std::uintptr_t>(room);
        const std::uintptr_t begin = (start + unit - 1) & ~(unit - 1);
        const std::uintptr_t end = (start + size) & ~(unit - 1);
        if (end > begin)
            ::madvise(reinterpret_cast<void*>(begin), end - begin, advice);
    };
#ifdef MADV_HUGEPAGE
    pages(std::uintptr_t{2} << 20, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    pages(4096, MADV_POPULATE_WRITE);
#endif
}

RegistryTree::RegistryTree() {
    m_keys.resize(3);
    for (int i = 0; i < 3; ++i)
        m_keys[i].name = kRootNames[i];
}

void RegistryTree::reserve(std::size_t keys) {
    if (m_keys.capacity() < m_keys.size() + keys) {
        m_keys.reserve(m_keys.size() + keys);
        prepareRoom(m_keys.data() + m_keys.size(),
                    (m_keys.capacity() - m_keys.size()) * sizeof(KeyNode));
    }
    growIndex(m_indexed + keys);
}

void RegistryTree::growIndex(std::size_t keys) {
    std::size_t size = m_index.empty() ? 64 : m_index.size();
    while (2 * size < 3 * keys)
        size *= 2;
    if (size == m_index.size())
        return;
    std::vector<Slot> old;
    old.reserve(size);
    prepareRoom(old.data(), size * sizeof(Slot));
    old.resize(size);
    old.swap(m_index);
    m_indexed = 0;
    for (const Slot& slot : old)
        if (slot.key != kNoKey)
            index(slot.key, slot.hash);
}

void RegistryTree::keepBytes(std::shared_ptr<const void> owner) {
    m_bytes.push_back(std::move(owner));
}

char* RegistryTree::newBytes(std::size_t size) {
    if (size > m_room.left) {
        // Each new buffer is larger than the one before, up to a bound: a parse takes few.
        const std::size_t last = m_room.size;
        std::size_t room = last == 0 ? kFirstRoom : std::min(2 * last, kLargestRoom);
        room = std::max(room, size);
        std::shared_ptr<char[]> buffer(new char[room]);
        m_room.free = buffer.get();
        m_room.left = room;
        m_room.size = room;
        m_bytes.push_back(std::move(buffer));
    }
    char* bytes = m_room.free;
    m_room.free += size;
    m_room.left -= size;
    return bytes;
}

std::string_view RegistryTree::copied(std::string_view bytes) {
    if (bytes.empty())
        return {};
    char* copy = newBytes(bytes.size());
    std::memcpy(copy, bytes.data(), bytes.size());
    return {copy, bytes.size()};
}

void RegistryTree::index(Key key, std::uint32_t hash) {
    const std::size_t mask = m_index.size() - 1;
    std::size_t at = hash & mask;
    while (m_index[at].key != kNoKey)
        at = (at + 1) & mask;
    m_index[at] = {key, hash};
    ++m_indexed;
}

std::size_t RegistryTree::slotOf(Key parent, std::string_view subkeyName,
                                 std::uint32_t hash) const {
    const std::size_t mask = m_index.size() - 1;
    std::size_t at = hash & mask;
    for (; m_index[at].key != kNoKey; at = (at + 1) & mask) {
        if (m_index[at].hash != hash)
            continue;
        const KeyNode& node = m_keys[m_index[at].key];
        if (node.parent == parent && sameRegistryName(node.name, subkeyName))
            break;
    }
    return at;
}

RegistryTree::Key RegistryTree::findSubKey(Key parent, std::string_view subkeyName) const {
    if (m_index.empty())
        return kNoKey;
    return m_index[slotOf(parent, subkeyName, subkeyHash(parent, subkeyName))].key;
}

// The subkey of that name, added last when there is none.
RegistryTree::Key RegistryTree::added(Key parent, std::string_view subkeyName) {
    if (3 * (m_indexed + 1) > 2 * m_index.size())
        growIndex(m_indexed + 1);
    const std::uint32_t hash = subkeyHash(parent, subkeyName);
    const std::size_t at = slotOf(parent, subkeyName, hash);
    if (m_index[at].key != kNoKey)
        return m_index[at].key;
    const Key key = appended(parent, subkeyName);
    m_index[at] = {key, hash};
    ++m_indexed;
    return key;
}

// A new last subkey, not indexed.
RegistryTree::Key RegistryTree::appended(Key parent, std::string_view subkeyName) {
    const Key key = static_cast<Key>(m_keys.size());
    KeyNode& node = m_keys.emplace_back();
    node.name = subkeyName;
    node.parent = parent;
    KeyNode& up = m_keys[parent];
    node.previous = up.lastChild;
    (up.lastChild == kNoKey ? up.firstChild : m_keys[up.lastChild].next) = key;
    up.lastChild = key;
    ++up.subkeyCount;
    return key;
}

RegistryTree::Key RegistryTree::appendSubKeyInPlace(Key parent, std::string_view subkeyName) {
    return appended(parent, subkeyName);
}

bool RegistryTree::indexSubkeys() {
    growIndex(m_indexed + m_keys.size());
    const std::size_t mask = m_index.size() - 1;
    // The hashes first, from the names in the order they lie in; then the slots, each fetched a
    // few keys ahead, as they lie anywhere in the index.
    std::vector<std::uint32_t> hashes(m_keys.size());
    for (Key key = 3; key < m_keys.size(); ++key)
        hashes[key] = subkeyHash(m_keys[key].parent, m_keys[key].name);
    constexpr Key kAhead = 16;
    for (Key key = 3; key < m_keys.size(); ++key) {
        if (key + kAhead < m_keys.size())
            __builtin_prefetch(&m_index[hashes[key + kAhead] & mask]);
        const std::size_t at = slotOf(m_keys[key].parent, m_keys[key].name, hashes[key]);
        if (m_index[at].key != kNoKey)
            return false;
        m_index[at] = {key, hashes[key]};
        ++m_indexed;
    }
    return true;
}

RegistryTree::Key RegistryTree::addSubKeyInPlace(Key parent, std::string_view subkeyName) {
    return added(parent, subkeyName);
}

RegistryTree::Key RegistryTree::addSubKey(Key parent, std::string_view subkeyName) {
    const Key found = findSubKey(parent, subkeyName);
    return found != kNoKey ? found : added(parent, copied(subkeyName));
}

void RegistryTree::unindex(Key key) {
    const KeyNode& node = m_keys[key];
    const std::size_t mask = m_index.size() - 1;
    std::size_t at = subkeyHash(node.parent, node.name) & mask;
    while (m_index[at].key != key)
        at = (at + 1) & mask;
    // The slots after it that would be found through it move back, as linear probing needs.
    for (std::size_t next = (at + 1) & mask; m_index[next].key != kNoKey;
         next = (next + 1) & mask) {
        const std::size_t home = m_index[next].hash & mask;
        if (((next - home) & mask) >= ((next - at) & mask)) {
            m_index[at] = m_index[next];
            at = next;
        }
    }
    m_index[at] = Slot{};
    --m_indexed;
}

bool RegistryTree::removeSubKey(Key parent, std::string_view subkeyName) {
    const Key key = findSubKey(parent, subkeyName);
    if (key == kNoKey)
        return false;
    KeyNode& up = m_keys[parent];
    const KeyNode& node = m_keys[key];
    (node.previous == kNoKey ? up.firstChild : m_keys[node.previous].next) = node.next;
    (node.next == kNoKey ? up.lastChild : m_keys[node.next].previous) = node.previous;
    --up.subkeyCount;
    // The nodes stay where they are, unreachable: a removed tree is not found again.
    std::vector<Key> left{key};
    while (!left.empty()) {
        const Key gone = left.back();
        left.pop_back();
        unindex(gone);
        for (Key child = m_keys[gone].firstChild; child != kNoKey; child = m_keys[child].next)
            left.push_back(child);
    }
    return true;
}

bool RegistryTree::sameKeys(Key key, const RegistryTree& other, Key otherKey) const {
    // Without recursion: a key may lie as deep as a line of the file is long.
    std::vector<std::pair<Key, Key>> left{{key, otherKey}};
    while (!left.empty()) {
        const auto [a, b] = left.back();
        left.pop_back();
        if (name(a) != other.name(b) || subkeyCount(a) != other.subkeyCount(b) ||
            !sameValues(a, other, b))
            return false;
        for (Key ca = firstSubKey(a), cb = other.firstSubKey(b); ca != kNoKey;
             ca = nextSubKey(ca), cb = other.nextSubKey(cb))
            left.emplace_back(ca, cb);
    }
    return true;
}

bool RegistryTree::operator==(const RegistryTree& other) const {
    for (Key r = 0; r < 3; ++r)
        if (!sameKeys(r, other, r))
            return false;
    return true;
}

} // namespace platform
