/*
 * Builds the data the benchmarks run on and gives them baselines to compare with; it times nothing
 * itself. Generated text depends only on arguments and loop counters, so two runs get equal bytes:
 * words make paths, paths make playlists, counters make registry stores. Plain file writes share
 * one loop that aborts on failure. An uninstall round needs its folders first, then the files and
 * the store, and after the run the check.
 */
#include "BenchData.h"

#include "platform/FileBytes.h"
#include "platform/RegistryFile.h"
#include "platform/SafeFileWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

const char* const kWords[] = {
    "Black",  "River",     "Summer", "Night",  "Electric", "Silver",  "Echo",    "Garden",
    "Broken", "Golden",    "Paper",  "Ocean",  "Velvet",   "Crystal", "Wild",    "Neon",
    "Sunday", "Machine",   "Ghost",  "Winter", "Fire",     "Stone",   "Blue",    "Honey",
    "Motel",  "Satellite", "Dream",  "Arcade", "Lonely",   "Heart",   "Thunder", "Glass"};
// One word in fifty is not ASCII, as in a library with some names from other languages.
const char* const kOtherWords[] = {"Beyoncé", "Motörhead", "Sigur Rós", "Café",
                                   "Zoë",     "Mañana",    "Öresund",   "Été"};

// Multiples of 50 pick from the second table, the rest from the first: 33 gives kWords[1],
// "River", and 100 gives kOtherWords[2], "Sigur Rós". The moduli 32 and 8 are the table lengths
// and must change with them.
std::string word(std::uint64_t n) {
    return n % 50 == 0 ? kOtherWords[n / 50 % 8] : kWords[n % 32];
}

void writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than asked, so the loop goes on from `done`. Zero counts as
        // failure too, or the loop could spin without progress.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            std::abort();
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

std::string makeEntry(std::size_t i) {
    // The seed comes from `i` alone, so an entry can be made without those before it.
    std::uint64_t state = i * 0x9E3779B97F4A7C15ull + 17;
    const auto random = [&state] { // splitmix64: cheap, and the same entries on every run
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    // 12 tracks an album, 4 albums an artist.
    const std::size_t album = i / 12, artist = album / 4;
    // Entry 13 is track 2 of album 1 by artist 0: "River Silver", then "Wild Silver (1961)/02 - ".
    const std::string artistName = word(artist * 7 + 1) + " " + word(artist * 13 + 5);
    const std::string albumName = word(album * 11 + 3) + " " + word(album * 3 + 2);
    char head[64];
    std::snprintf(head, sizeof head, " (%zu)/%02zu - ", 1960 + album % 60, i % 12 + 1);
    std::string entry = "/home/user/Music/" + artistName + "/" + albumName + head;
    // The whole entry takes 60 to 90 bytes, but at least 6 more than its prefix: 2 of title and 4
    // of ".mp3". Entry 0 has a prefix of 55 bytes, so a draw of 60 becomes 61.
    const std::size_t length = std::max<std::size_t>(60 + random() % 31, entry.size() + 6);
    std::string title;
    // Runs until the title fills or passes its share, so the resize after it can only cut.
    while (entry.size() + title.size() + 4 < length) {
        if (!title.empty())
            title += ' ';
        title += word(random());
    }
    title.resize(length - entry.size() - 4);
    // Never leave half a UTF-8 sequence at the cut.
    while (!title.empty() && (static_cast<unsigned char>(title.back()) & 0x80))
        title.pop_back();
    // Fills the dropped bytes with "x" to keep the length: "Café" cut inside its "é" ends as
    // "Cafx". A whole "é" at the cut is dropped too and becomes "xx".
    title.resize(length - entry.size() - 4, 'x');
    return entry + title + ".mp3";
}

std::string playlistText(std::size_t count, std::string_view lineEnd) {
    std::string text;
    // The lengths centre on 75 bytes, so 78 an entry usually spares the string from growing.
    text.reserve(count * (78 + lineEnd.size()));
    for (std::size_t i = 0; i < count; ++i)
        text.append(makeEntry(i)).append(lineEnd);
    return text;
}

// Three lambdas append a key line, a value line and the blank line that closes a key. Shares are
// integer divisions: 1,000 keys give 100 classes of 6 keys, 100 uninstall entries and 300
// settings, and below 10 there are no classes. The fixed keys come on top.
std::string registryText(std::size_t keys, std::size_t treeSubkeys, const std::string& home) {
    std::string out = "REGEDIT4\r\n\r\n";
    const auto key = [&](const std::string& path) { out += "[" + path + "]\r\n"; };
    // An empty name writes the key's default value, "@". Only the value is escaped (C:\app.exe
    // becomes C:\\app.exe), so a name must hold no quote or backslash.
    const auto str = [&](const std::string& name, const std::string& value) {
        std::string escaped;
        for (char c : value) {
            if (c == '\\' || c == '"')
                escaped += '\\';
            escaped += c;
        }
        out += (name.empty() ? std::string("@") : "\"" + name + "\"") + "=\"" + escaped + "\"\r\n";
    };
    const auto end = [&] { out += "\r\n"; };
    const std::size_t classes = keys / 10;      // 6 keys each
    const std::size_t uninstall = keys / 10;    // 1 key each
    const std::size_t settings = keys * 3 / 10; // 30 settings keys a vendor
    for (std::size_t i = 0; i < classes; ++i) {
        // Vendors repeat after 97, so class 100 shares the folder of Vendor 3 with class 3.
        const std::string n = std::to_string(i), vendor = std::to_string(i % 97);
        const std::string ext = ".x" + n, cls = "File.Class" + n;
        key("HKEY_CLASSES_ROOT\\" + ext);
        str("", cls);
        str("Content Type", "application/x-" + n);
        end();
        key("HKEY_CLASSES_ROOT\\" + cls);
        str("", "Document " + n);
        end();
        key("HKEY_CLASSES_ROOT\\" + cls + "\\DefaultIcon");
        str("", "C:\\Program Files\\Vendor " + vendor + "\\app.exe,1");
        end();
        key("HKEY_CLASSES_ROOT\\" + cls + "\\shell");
        end();
        key("HKEY_CLASSES_ROOT\\" + cls + "\\shell\\open");
        end();
        key("HKEY_CLASSES_ROOT\\" + cls + "\\shell\\open\\command");
        str("", "\"C:\\Program Files\\Vendor " + vendor + "\\app.exe\" \"%1\"");
        end();
    }
    key("HKEY_CLASSES_ROOT\\.m3u");
    str("", "m3ufile");
    end();
    for (const char* k :
         {"m3ufile", "m3ufile\\shell", "m3ufile\\shell\\edit", "m3ufile\\shell\\edit\\command"}) {
        // Parents are written before their children; only the last key has a value.
        key(std::string("HKEY_CLASSES_ROOT\\") + k);
        if (std::string_view(k).ends_with("command"))
            str("", "/opt/morvane/Morvane \"%1\"");
        end();
    }
    const std::string u =
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    for (std::size_t i = 0; i < uninstall; ++i) {
        const std::string n = std::to_string(i);
        key(u + "\\Program " + n);
        str("DisplayName", "Program " + n + " for Windows");
        str("UninstallString", "C:\\Program Files\\Program " + n + "\\unins000.exe");
        str("DisplayVersion", std::to_string(i % 9) + "." + std::to_string(i % 17));
        str("Publisher", "Vendor " + std::to_string(i % 97));
        end();
    }
    // isUninstalled() searches for the end of this key's path, so the two must agree.
    key(u + "\\Morvane 1.5");
    str("DisplayName", "Morvane 1.6");
    str("UninstallString", "/opt/morvane/Uninstall");
    end();
    for (std::size_t i = 0; i < settings; ++i) {
        key("HKEY_CURRENT_USER\\Software\\Vendor " + std::to_string(i / 30) + "\\Settings " +
            std::to_string(i % 30));
        str("Window", std::to_string(i % 640) + "," + std::to_string(i % 480));
        // Written directly, since `str` can only write quoted strings.
        out += "\"Flags\"=dword:0000002a\r\n";
        end();
    }
    key("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
    str("Desktop", home + "/Desktop");
    str("Programs", home + "/.local/share/applications");
    end();
    key("HKEY_CURRENT_USER\\Software\\Bench");
    // Must stay six digits wide, as markRound() overwrites exactly six characters.
    str("Round", "000000");
    end();
    for (std::size_t i = 0; i < treeSubkeys; ++i) {
        key("HKEY_CURRENT_USER\\" + std::string(kTreeKey) + "\\Item " + std::to_string(i));
        str("Value", "data " + std::to_string(i));
        end();
    }
    return out;
}

// Overwrites the digits in place, so the text keeps its length. Round 42 gives "000042", and
// 1,000,000 wraps to "000000". A text without the mark aborts.
void markRound(std::string& storeText, unsigned round) {
    constexpr std::string_view kMark = "\"Round\"=\"";
    const std::size_t at = storeText.find(kMark);
    if (at == std::string::npos)
        std::abort();
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06u", round % 1'000'000);
    storeText.replace(at + kMark.size(), 6, digits, 6);
}

void readParseWriteStore(const std::string& store) {
    // The store must already exist, as writeStore() leaves it.
    const std::string bytes = *platform::readFileBytes(store);
    platform::writeFileSafely(
        store, platform::formatRegistryFile(platform::parseRegistryFile(bytes, store)));
}

// Makes folders only and accepts those that exist. With `home` given to registryText(), the
// store's Desktop value names the folder made here.
Installation makeInstallation(const std::string& folder) {
    Installation installation{folder + "/install/Uninstall", folder + "/home"};
    std::filesystem::create_directories(folder + "/install");
    std::filesystem::create_directories(installation.home + "/Desktop");
    return installation;
}

namespace {
std::string installFolder(const Installation& installation) {
    return std::filesystem::path(installation.program).parent_path();
}
} // namespace

// Needs the folders from makeInstallation(): writeFile() creates none and aborts without them.
void placeInstalledFiles(const Installation& installation) {
    writeFile(installFolder(installation) + "/Morvane.exe", "program");
    writeFile(installFolder(installation) + "/setup.log", "Morvane.exe\r\nUninstall\r\n");
}

// A store that cannot be read counts as not uninstalled. The "]" makes the search match the key's
// own line, not that of a subkey.
bool isUninstalled(const Installation& installation, const std::string& store) {
    const auto left = platform::readFileBytes(store);
    return left && left->find("Uninstall\\Morvane 1.5]") == std::string::npos &&
           !std::filesystem::exists(installFolder(installation) + "/Morvane.exe") &&
           !std::filesystem::exists(installFolder(installation) + "/setup.log");
}

void writeStore(const std::string& store, const std::string& text) {
    writeFile(store, text);
    ::sync();
}

// Truncates and rewrites in place, without flushing. Mode 0644, less the umask, applies only when
// the file is created.
void writeFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        std::abort();
    writeAll(fd, bytes);
    ::close(fd);
}

std::string writePlaylistFile(const std::string& path, std::size_t count,
                              std::string_view lineEnd) {
    writeFile(path, playlistText(count, lineEnd));
    return path;
}

// Throws if the size cannot be had, for example when the file is missing.
std::size_t fileSize(const std::string& path) {
    return static_cast<std::size_t>(std::filesystem::file_size(path));
}

// The views point into the buffer, which is freed at the end, so only their number leaves the
// function.
std::size_t readAndSplit(const std::string& file, ReadBuffer buffer) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    struct stat st {};
    ::fstat(fd, &st);
    const auto size = static_cast<std::size_t>(st.st_size);
    const bool huge = buffer == ReadBuffer::HugePages;
    constexpr std::size_t kHugePage = 2u << 20;
    // Rounded up to whole 2 MiB pages: 3 MiB maps 4, and 2 MiB stays 2.
    const std::size_t mapped = huge ? (size + kHugePage - 1) / kHugePage * kHugePage : 0;
    char* bytes = nullptr;
    if (huge) {
        // An empty file still maps one huge page, as mmap() refuses a length of 0; munmap() must
        // repeat that choice. The advice comes before the read because pages are assigned at first
        // touch.
        void* map = ::mmap(nullptr, mapped ? mapped : kHugePage, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED)
            std::abort();
        ::madvise(map, mapped, MADV_HUGEPAGE);
        bytes = static_cast<char*>(map);
    } else {
        bytes = static_cast<char*>(std::malloc(size ? size : 1));
    }
    std::size_t got = 0;
    // A read may be short. At end of file or on an error the loop stops, and only `got` bytes are
    // split.
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Room for lines of 48 bytes, as a load reserves: no growth at these lengths.
    std::vector<std::string_view> lines;
    lines.reserve(size / 48 + 16);
    const char* p = bytes;
    const char* const end = bytes + got;
    while (p < end) {
        // A last line without LF ends at `end`, and a final LF starts no further line: "a\nb" and
        // "a\nb\n" both give 2.
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        const char* stop = lf ? static_cast<const char*>(lf) : end;
        // Testing `stop > p` first keeps an empty first line from reading before the buffer.
        const char* last = stop > p && stop[-1] == '\r' ? stop - 1 : stop;
        lines.emplace_back(p, static_cast<std::size_t>(last - p));
        p = stop + 1;
    }
    const std::size_t count = lines.size();
    if (huge)
        ::munmap(bytes, mapped ? mapped : kHugePage);
    else
        std::free(bytes);
    return count;
}

void writeSafelyByHand(const std::string& target, std::string_view bytes) {
    // Beside the target, so the rename stays within one file system. A leftover of this name
    // aborts the run through O_EXCL; a completed call leaves none.
    const std::string temp = target + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        std::abort();
    writeAll(fd, bytes);
    ::fsync(fd);
    ::close(fd);
    // Comes after the fsync of the data, so that the target's name does not reach the disk ahead
    // of its bytes.
    if (::rename(temp.c_str(), target.c_str()) != 0)
        std::abort();
    const std::string folder = std::filesystem::path(target).parent_path();
    // The rename changes the folder's entries, which need an fsync of their own to last.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
}

// "VmRSS:   20480 kB" gives 20. `field` must include the colon, since strtol() skips blanks but
// stops at a colon. The result is -1 when no line matches.
double statusMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return double(std::strtol(line.c_str() + std::strlen(field), nullptr, 10)) / 1024.0;
    return -1;
}

void resetPeakMemory() {
    // The temporary stream closes at the end of the statement, so the reset is written before the
    // return.
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace bench
