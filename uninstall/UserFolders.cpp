#include "UserFolders.h"

#include "platform/Registry.h"

namespace uninstall {

namespace {

std::string userFolder(platform::Registry& registry, const char* valueName) {
    registry.setRootKey(platform::RootKey::CurrentUser);
    std::string folder;
    if (registry.openKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                         true))
        folder = registry.readString(valueName);
    registry.closeKey();
    // An empty value names no folder; "/" alone would be the root of the file system.
    return folder.empty() ? folder : folder + "/";
}

} // namespace

std::string desktopFolder(platform::Registry& registry) {
    return userFolder(registry, "Desktop");
}

std::string programsFolder(platform::Registry& registry) {
    return userFolder(registry, "Programs");
}

} // namespace uninstall
