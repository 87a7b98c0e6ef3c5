/*
 * Reads the current user's folder paths from the registry. Both public lookups go through one
 * helper that makes a registry object of its own for each call, so no key stays open and nothing
 * is cached between them.
 */
#include "ShellFolders.h"

#include "platform/Registry.h"

namespace uninstall {

namespace {

std::string Folder(const char* valueName) {
    platform::Registry registry;
    registry.setRootKey(platform::RootKey::CurrentUser);
    std::string folder;
    if (registry.openKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                         true))
        folder = registry.readString(valueName);
    // The trailing slash lets a caller append a file name directly.
    return folder + "/";
}

} // namespace

TShellFolders::TShellFolders(QWidget* parent) : QWidget(parent) {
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
