/*
 * Builds the files and registry content that uninstall tests start from, and helps to state what
 * should be left. The constructor lays out the files, while sections() describes the registry as a
 * list that storeText() turns into the text of a store file. Filtering the same list through
 * without() and a key predicate gives the store expected after keys are removed. Writing the store
 * is left to the test.
 */
#include "Installation.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace uninstall_test {

using testsupport::exists;
using testsupport::writeBytes;

const std::string kEntry =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvane 1.5";
const std::string kShellFolders =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// `values` must bring its own line ends, since only the blank line that closes a section is added
// here. Key K with one value line becomes [K], that line and an empty line.
std::string storeText(const std::vector<Section>& sections) {
    std::string text = "REGEDIT4\r\n\r\n";
    for (const Section& s : sections)
        text += "[" + s.key + "]\r\n" + s.values + "\r\n";
    return text;
}

// Works on its own copy and keeps the order of what remains, which matters when store texts are
// compared byte for byte.
std::vector<Section> without(std::vector<Section> sections,
                             const std::function<bool(const std::string&)>& gone) {
    std::erase_if(sections, [&](const Section& s) { return gone(s.key); });
    return sections;
}

// A prefix test, so subkeys down to Deeper match as well, while the neighbouring key Other does
// not.
bool inEntry(const std::string& key) {
    return key.starts_with(kEntry);
}

// The text \shell\edit is also found in \shell\editor, a neighbour that must stay, hence the
// second test. Subkeys such as edit\command still match.
bool inEditVerb(const std::string& key) {
    return key.find("\\shell\\edit") != std::string::npos &&
           key.find("\\shell\\editor") == std::string::npos;
}

bool removedByARun(const std::string& key) {
    return inEntry(key) || inEditVerb(key);
}

// The folders come first because writeBytes() does not create them. Each program file holds its
// own name as content.
Installation::Installation() {
    std::filesystem::create_directories(dir.file("Morvane"));
    std::filesystem::create_directories(dir.file("Desktop"));
    std::filesystem::create_directories(dir.file("Programs/Wendrel"));
    for (const char* name : {"Morvane.exe", "setup.log", "config.ini", "Uninstall"})
        writeBytes(installed(name), name);
    for (const char* name : {"Desktop/Morvane.lnk", "Desktop/Other.lnk",
                             "Programs/Wendrel/Morvane.lnk", "Programs/Wendrel/Help.lnk"})
        writeBytes(dir.file(name), "shortcut");
}

// `m3uDefault` is a whole value line with its line end, or empty for no default value, and has no
// effect when `withM3u` is false. Parent keys are listed before their subkeys.
std::vector<Section> Installation::sections(const std::string& m3uDefault, bool withM3u,
                                            bool withShellFolders) const {
    const std::string lm = "HKEY_LOCAL_MACHINE\\SOFTWARE";
    const std::string cu = "HKEY_CURRENT_USER\\Software";
    const std::string shell = "HKEY_CLASSES_ROOT\\m3ufile\\shell";
    std::vector<Section> s = {
        {lm, ""},
        {lm + "\\Microsoft", ""},
        {lm + "\\Microsoft\\Windows", ""},
        {lm + "\\Microsoft\\Windows\\CurrentVersion", ""},
        {lm + "\\Microsoft\\Windows\\CurrentVersion\\Uninstall", ""},
        {kEntry, "\"DisplayName\"=\"Morvane 1.6\"\r\n\"UninstallString\"=\"" +
                     installed("Uninstall") + "\"\r\n\"Publisher\"=\"Wendrel\"\r\n"},
        {kEntry + "\\Support", "\"Url\"=\"http://example.org\"\r\n"},
        {kEntry + "\\Support\\Deep", "\"Level\"=dword:00000003\r\n"},
        {kEntry + "\\Support\\Deep\\Deeper", ""},
        {kEntry + "\\Files", "\"Count\"=hex:02,00\r\n"},
        {lm + "\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other",
         "\"DisplayName\"=\"Other\"\r\n"},
    };
    if (withShellFolders) {
        for (const char* k :
             {"", "\\Microsoft", "\\Microsoft\\Windows", "\\Microsoft\\Windows\\CurrentVersion",
              "\\Microsoft\\Windows\\CurrentVersion\\Explorer"})
            s.push_back({cu + k, ""});
        s.push_back({kShellFolders, "\"Desktop\"=\"" + dir.file("Desktop") +
                                        "\"\r\n\"Programs\"=\"" + dir.file("Programs") + "\"\r\n"});
    }
    if (withM3u)
        s.push_back({"HKEY_CLASSES_ROOT\\.m3u", m3uDefault + "\"Content Type\"=\"audio\"\r\n"});
    // The verbs open, editor and play are the neighbours of edit. The edit key has subkeys two
    // levels deep, so removing it means removing a tree.
    for (Section c : std::vector<Section>{{"HKEY_CLASSES_ROOT\\m3ufile", "@=\"Playlist\"\r\n"},
                                          {shell, ""},
                                          {shell + "\\open", ""},
                                          {shell + "\\open\\command", "@=\"player %1\"\r\n"},
                                          {shell + "\\edit", "@=\"&Edit\"\r\n"},
                                          {shell + "\\edit\\command", "@=\"Morvane.exe\"\r\n"},
                                          {shell + "\\edit\\ddeexec", ""},
                                          {shell + "\\edit\\ddeexec\\topic", ""},
                                          {shell + "\\editor", ""},
                                          {shell + "\\play", ""}})
        s.push_back(c);
    return s;
}

// The flag turns only the first group round: with false, the same four items must all still be
// there. config.ini and Uninstall count as neighbours and are expected in both cases.
void Installation::expectFiles(bool installedGone) const {
    for (const char* name : {"Morvane/Morvane.exe", "Morvane/setup.log", "Desktop/Morvane.lnk",
                             "Programs/Wendrel/Morvane.lnk"})
        EXPECT_EQ(exists(dir.file(name)), !installedGone) << name;
    for (const char* name : {"Morvane/config.ini", "Morvane/Uninstall", "Desktop/Other.lnk",
                             "Programs/Wendrel/Help.lnk"})
        EXPECT_TRUE(exists(dir.file(name))) << name;
}

} // namespace uninstall_test
