/*
 * Looks up per-user folders in the registry and returns them ready for a file name to be appended.
 * Each call opens the key afresh, so nothing is cached between calls.
 */
#include "ShellFolders.h"

#include "platform/Registry.h"

namespace uninstall {

namespace {

std::string Folder(const char* valueName) {
    platform::TRegistry registry;
    registry.SetRootKey(platform::RootKey::CurrentUser);
    std::string folder;
    if (registry.OpenKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                         true))
        folder = registry.ReadString(valueName);
    return folder + "/";
}

} // namespace

TShellFolders::TShellFolders(QWidget* parent) : QWidget(parent) {
    // The widget still occupies its rectangle in the parent; this lets clicks there pass through.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

std::string TShellFolders::GetDesktopFolder() const {
    return Folder("Desktop");
}

std::string TShellFolders::GetProgramsFolder() const {
    return Folder("Programs");
}

} // namespace uninstall
