#pragma once

#include "TempDir.h"

#include <functional>
#include <string>
#include <vector>

namespace uninstall_test {

// One key of the store as its file holds it.
struct Section {
    std::string key;
    std::string values;
};

std::string storeText(const std::vector<Section>& sections);
std::vector<Section> without(std::vector<Section> sections,
                             const std::function<bool(const std::string&)>& gone);

extern const std::string kEntry;
extern const std::string kShellFolders;

bool inEntry(const std::string& key);
bool inEditVerb(const std::string& key);
// The keys that a whole run removes: the uninstall entry and the edit verb.
bool removedByARun(const std::string& key);

// An installation in a temporary folder: the program folder, the user's desktop and
// Start-menu folders with the shortcuts and a neighbour each, and a registry store (not yet
// written) with the uninstall entry, the user folders and the playlist file type.
class Installation {
public:
    Installation();

    std::string installed(const char* name) const { return dir.file("Morvane/") + name; }
    std::string store() const { return dir.file("registry.reg"); }
    std::string file(const char* name) const { return dir.file(name); }

    std::vector<Section> sections(const std::string& m3uDefault = "@=\"m3ufile\"\r\n",
                                  bool withM3u = true, bool withShellFolders = true) const;
    // The four installed items are all gone (or all there), and their neighbours all stay.
    void expectFiles(bool installedGone) const;

    testsupport::TempDir dir;
};

} // namespace uninstall_test
