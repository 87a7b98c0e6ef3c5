#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
// data ends in its NUL, a number is four bytes, least significant first). The bytes belong to
// the tree that holds the value, or to whoever hands it over.
struct RegValue {
    std::string_view name;
    RegValueType type = RegValueType::None;
    std::string_view data;
    bool operator==(const RegValue&) const = default;
};

// A value's type and data, copied out of the tree.
struct RegValueData {
    RegValueType type = RegValueType::None;
    std::string data;
};

const char* rootKeyName(RootKey root);

// Whether two names of keys or values match, as sameName() says, compared a word at a time.
bool sameRegistryName(std::string_view a, std::string_view b);

// Fresh room of a store that is about to be filled whole, faulted in at once and in huge pages
// where it is large enough: its faults page by page would cost more than filling it.
void prepareRoom(void* room, std::size_t size);

// The keys and values below the three roots. Names of keys and values match without regard to
// ASCII letter case and keep the case they were created with; subkeys and values keep their
// creation order. A key is named by a number that stays valid while the key is in the tree.
//
// A store has many keys and is read whole on every change, so the tree takes no heap block per
// key or value: keys lie in one array, linked in their order, all subkeys are found through one
// hash index of (parent, folded name), and names and data are views into byte buffers that the
// tree keeps alive (a parsed file's text, and room of its own). Copies share those buffers; none
// is written twice. A key read from lines that hold its values as the store file writes them
// keeps those lines (valueLines()) and reads its values from them when asked; a change to its
// values takes them out first.
class RegistryTree {
public:
    using Key = std::uint32_t;
    static constexpr Key kNoKey = ~Key{0};

    RegistryTree();

    Key root(RootKey which) const { return static_cast<Key>(which); }
    std::string_view name(Key key) const { return m_keys[key].name; }

    Key findSubKey(Key parent, std::string_view subkeyName) const; // kNoKey when there is none
    Key addSubKey(Key parent, std::string_view subkeyName);        // the existing one if any
    bool removeSubKey(Key parent, std::string_view subkeyName);    // with all its subkeys
    std::size_t subkeyCount(Key key) const { return m_keys[key].subkeyCount; }
    // The subkeys in order: the first, then the next of each; kNoKey after the last.
    Key firstSubKey(Key key) const { return m_keys[key].firstChild; }
    Key nextSubKey(Key key) const { return m_keys[key].next; }

    std::optional<RegValueData> findValue(Key key, std::string_view valueName) const;
    void setValue(Key key, const RegValue& value); // replaces a value of the same name in place
    bool removeValue(Key key, std::string_view valueName);
    bool hasValues(Key key) const;
    // Calls `use` with each value in order; the value is valid during the call only.
    template <typename Use> void forEachValue(Key key, Use&& use) const;
    // The lines "name"=... with CR LF that the key's values are kept as, or "" when they are
    // kept one by one.
    std::string_view valueLines(Key key) const;

    bool operator==(const RegistryTree& other) const;

    // For a reader that builds the tree from bytes it has handed over with keepBytes(): names
    // and data given to the ...InPlace calls lie there or in room from newBytes().
    void keepBytes(std::shared_ptr<const void> owner);
    char* newBytes(std::size_t size);
    Key addSubKeyInPlace(Key parent, std::string_view subkeyName);
    void setValueInPlace(Key key, const RegValue& value);
    // Values read from `lines`, in the handed-over text, each of the form "name"="text" or
    // "name"=dword:0000002a (small hex digits), @ for the default name, a name without escapes,
    // a text without NUL or CR, CR LF after each line, no name twice. The key keeps the lines
    // while it has no other values; else each value is set in turn.
    void addValueLines(Key key, std::string_view lines);
    // Room for about this many keys more.
    void reserve(std::size_t keys);
    // A reader that expects every subkey it names to be new may add them without the index,
    // which is then built once for all: appendSubKeyInPlace(), then indexSubkeys(). False when
    // a key has two subkeys of the same name after all: that tree is to be built again.
    Key appendSubKeyInPlace(Key parent, std::string_view subkeyName);
    bool indexSubkeys();

private:
    using Value = std::uint32_t;
    static constexpr Value kNoValue = ~Value{0};

    struct KeyNode {
        std::string_view name;
        Key parent = kNoKey;
        Key firstChild = kNoKey, lastChild = kNoKey, next = kNoKey, previous = kNoKey;
        Value firstValue = kNoValue, lastValue = kNoValue;
        std::uint32_t subkeyCount = 0;
        const char* lines = nullptr; // valueLines(), when there are some
        std::size_t linesSize = 0;
    };
    // A slot of the subkey index: kNoKey when free, else the key and its hash.
    struct Slot {
        Key key = kNoKey;
        std::uint32_t hash = 0;
    };
    // Where new bytes go; a copy of the tree starts a buffer of its own.
    struct Room {
        Room() = default;
        Room(const Room&) {}
        Room(Room&& other) noexcept { *this = std::move(other); }
        Room& operator=(const Room&) { return *this = Room(); }
        Room& operator=(Room&& other) noexcept {
            free = std::exchange(other.free, nullptr);
            left = std::exchange(other.left, 0);
            size = std::exchange(other.size, 0);
            return *this;
        }
        char* free = nullptr;
        std::size_t left = 0;
        std::size_t size = 0; // of the buffer `free` lies in
    };

    // The first value of `lines` with its data decoded into `room`; `lines` moves past it.
    static RegValue takeValueLine(std::string_view& lines, std::string& room);
    // The key's lines taken out into values of their own.
    void takeOutValueLines(Key key);
    std::string_view copied(std::string_view bytes);
    // The slot of the subkey, or the free slot where it would go.
    std::size_t slotOf(Key parent, std::string_view subkeyName, std::uint32_t hash) const;
    Key added(Key parent, std::string_view subkeyName);
    Key appended(Key parent, std::string_view subkeyName);
    void index(Key key, std::uint32_t hash);
    void unindex(Key key);
    void growIndex(std::size_t keys);
    bool sameKeys(Key key, const RegistryTree& other, Key otherKey) const;
    bool sameValues(Key key, const RegistryTree& other, Key otherKey) const;

    std::vector<KeyNode> m_keys;
    std::vector<RegValue> m_values;
    std::vector<Value> m_nextValue;
    std::vector<Slot> m_index; // open addressing, a power of two in size, at most two thirds full
    std::size_t m_indexed = 0;
    std::vector<std::shared_ptr<const void>> m_bytes;
    Room m_room;
};

template <typename Use> void RegistryTree::forEachValue(Key key, Use&& use) const {
    std::string_view lines = valueLines(key);
    if (!lines.empty()) {
        std::string room;
        while (!lines.empty())
            use(takeValueLine(lines, room));
        return;
    }
    for (Value v = m_keys[key].firstValue; v != kNoValue; v = m_nextValue[v])
        use(m_values[v]);
}

} // namespace platform
