// Writing one key into any settings file, then reading it, gives the written value; every other
// key reads as before, and the bytes outside the written line stay as they were.
#include "platform/Exceptions.h"
#include "platform/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

std::string& WorkFolder() {
    static std::string folder;
    return folder;
}

void RemoveWorkFolder() {
    unlink((WorkFolder() + "/config.ini").c_str());
    rmdir(WorkFolder().c_str());
}

std::string WorkFile() {
    // Memory-backed when possible: every write flushes to the disk.
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    pattern += "/morvane-ini-fuzz-XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr);
    WorkFolder() = pattern;
    std::atexit(RemoveWorkFolder);
    return pattern + "/config.ini";
}

std::string ReadAll(const std::string& path) {
    std::string bytes;
    const int fd = open(path.c_str(), O_RDONLY);
    Check(fd >= 0);
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return bytes;
}

void WriteAll(const std::string& path, std::string_view bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Check(fd >= 0);
    Check(write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    close(fd);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool HasBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// Rough names of the sections and keys in the file, as candidates to write and to probe; a
// wrong guess only means a name that is not there.
void Names(std::string_view file, std::vector<std::string>& sections,
           std::vector<std::pair<std::string, std::string>>& keys) {
    std::string section;
    std::size_t pos = 0;
    while (pos <= file.size()) {
        std::size_t end = file.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = file.size();
        const std::string_view line = Trim(file.substr(pos, end - pos));
        if (line.starts_with('[') && line.find(']') != std::string_view::npos) {
            section = std::string(Trim(line.substr(1, line.find(']') - 1)));
            sections.push_back(section);
        } else if (const auto eq = line.find('='); eq != std::string_view::npos) {
            keys.emplace_back(section, std::string(Trim(line.substr(0, eq))));
        }
        pos = end + 1;
    }
}

// A name that reads back as itself once written as a section or a key.
bool Writable(std::string_view name, bool isKey) {
    if (HasBreak(name) || Trim(name) != name)
        return false;
    if (isKey)
        return name.find('=') == std::string_view::npos && !name.starts_with(';') &&
               !name.starts_with('[');
    return name.find(']') == std::string_view::npos;
}

// A value that reads back as itself: trimmed, not enclosed in quotes, not cut.
bool ReadsBack(std::string_view value) {
    if (Trim(value) != value || value.size() > 2047)
        return false;
    return !(value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
             value.back() == value.front());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = WorkFile();
    FuzzedDataProvider input(data, size);
    const auto sectionPick = input.ConsumeIntegral<std::uint8_t>();
    const auto keyPick = input.ConsumeIntegral<std::uint8_t>();
    const std::string value = input.ConsumeRandomLengthString(3000);
    const std::string before = input.ConsumeRemainingBytesAsString();

    std::vector<std::string> sections{"Dialogs"};
    std::vector<std::pair<std::string, std::string>> keys{{"Dialogs", "Open"}};
    Names(before, sections, keys);
    std::string section = sections[sectionPick % sections.size()];
    std::string key = keys[keyPick % keys.size()].second;
    if (!Writable(section, false))
        section = "Dialogs";
    if (!Writable(key, true))
        key = "Open";

    WriteAll(path, before);
    platform::IniFile ini(path);
    std::vector<std::string> probed;
    for (const auto& [s, k] : keys)
        probed.push_back(ini.readString(s, k, "\x01"));

    try {
        ini.writeString(section, key, value);
        Check(!HasBreak(value));
    } catch (const platform::SettingsWriteError& e) {
        Check(HasBreak(value) && e.message() == "Unable to write to " + path);
        Check(ReadAll(path) == before);
        return 0;
    }

    const std::string after = ReadAll(path);
    if (ReadsBack(value))
        Check(ini.readString(section, key, "\x01") == value);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!(Same(keys[i].first, section) && Same(keys[i].second, key)))
            Check(ini.readString(keys[i].first, keys[i].second, "\x01") == probed[i]);

    // Outside one stretch the bytes are the old ones; the old bytes in that stretch held no line
    // break (at most the text of the written line), the new ones the written line.
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string_view removed =
        std::string_view(before).substr(prefix, before.size() - prefix - suffix);
    Check(!HasBreak(removed));
    Check(after.size() <= before.size() + section.size() + key.size() + value.size() + 9);
    Check(after.find(key + "=" + value) != std::string::npos ||
          after.find("=" + value) != std::string::npos);
    return 0;
}
