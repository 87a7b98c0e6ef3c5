#include "InstalledPaths.h"

#include "UserFolders.h"
#include "platform/PathName.h"

namespace uninstall {

std::string installationFolder(std::string_view path) {
    std::string folder = platform::folderOf(path);
    return folder.empty() ? "Error" : folder;
}

void locateInstallation(std::string_view programPath, platform::Registry& registry,
                        InstalledPaths& paths) {
    const std::string folder = installationFolder(programPath);
    paths.programFile = folder + "Morvane.exe";
    paths.setupLog = folder + "setup.log";
    paths.desktopShortcut = desktopFolder(registry) + "Morvane.lnk";
    paths.startMenuShortcut = programsFolder(registry) + "Wendrel/Morvane.lnk";
}

} // namespace uninstall
