// What the benchmarks work on: playlists of music library paths (60 to 90 bytes, one word in
// fifty not ASCII), registry stores shaped like a desktop's, and the least work that reads a
// playlist file (the limit that loads and opens are set beside).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bench {

// Entry `i` of a library: tracks of albums of artists, in library order. The same entries on
// every run.
std::string makeEntry(std::size_t i);

// `count` entries, each followed by `lineEnd`.
std::string playlistText(std::size_t count, std::string_view lineEnd = "\r\n");

// A registry store of about `keys` keys in REGEDIT4 text: 60 % file classes under the classes
// root (an extension key, then the class with its icon and open command), 10 % uninstall
// entries of four values, 30 % programs' settings, and the keys the uninstaller removes.
// `treeSubkeys` > 0 adds HKEY_CURRENT_USER\Software\Bench\Tree with that many subkeys of one
// value each. The user's shell folders (desktop, start menu) lie in `home`.
std::string registryText(std::size_t keys, std::size_t treeSubkeys = 0,
                         const std::string& home = "/home/user");
// The tree's key path under HKEY_CURRENT_USER.
inline constexpr std::string_view kTreeKey = "Software\\Bench\\Tree";
// Every store holds HKEY_CURRENT_USER\Software\Bench with the value "Round"="000000": this
// writes `round` there, so that each round's store differs from the one before by its bytes
// and no reading of it can be answered from an earlier one.
void markRound(std::string& storeText, unsigned round);

// The least work that gives a registry change's result: the store read, parsed, formatted and
// written the safe way once.
void readParseWriteStore(const std::string& store);

// An installation for the uninstaller under `folder`: the folder of the uninstaller at `program`
// and the user's folders under `home` (what registryText() is given).
struct Installation {
    std::string program;
    std::string home;
};
Installation makeInstallation(const std::string& folder);
// The files the run removes, in place (again).
void placeInstalledFiles(const Installation& installation);
// Whether the run removed the installation: its files, and its uninstall entry from `store`.
bool isUninstalled(const Installation& installation, const std::string& store);
// The store file as `text` again, flushed, so that no one pays for an earlier write.
void writeStore(const std::string& store, const std::string& text);

// Creates or replaces the file with `bytes`; aborts on failure, as no benchmark can go on.
void writeFile(const std::string& path, std::string_view bytes);
std::size_t fileSize(const std::string& path);
// Writes the playlist of `count` entries to `path`; `path` again.
std::string writePlaylistFile(const std::string& path, std::size_t count,
                              std::string_view lineEnd = "\r\n");

// Where a limit keeps the bytes it reads: ordinary heap pages, or a mapping advised to use huge
// pages (what a load can get at best).
enum class ReadBuffer { Heap, HugePages };
// The least work that gives a playlist's lines: the file read whole into a fresh buffer, split
// at LF into views (a CR before it dropped), then all of it freed. The number of lines.
std::size_t readAndSplit(const std::string& file, ReadBuffer buffer);

// Writes `bytes` the safe way by hand: a temporary file beside `target`, one write, fsync,
// rename over the target, fsync of the folder.
void writeSafelyByHand(const std::string& target, std::string_view bytes);

// A field of /proc/self/status in MiB ("VmRSS:", "VmHWM:", "RssAnon:").
double statusMiB(const char* field);
// Sets the process's peak resident size (VmHWM) back to its present size.
void resetPeakMemory();

} // namespace bench
