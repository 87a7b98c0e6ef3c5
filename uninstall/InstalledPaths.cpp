#include "InstalledPaths.h"

#include "UserFolders.h"
#include "platform/PathName.h"

namespace uninstall {

std::string installationFolder(std::string_view path) {
    std::string folder = platform::folderOf(path);
    return folder.empty() ? "Error" : folder;
}

namespace {

// The path of `name` in `folder`; none when there is no folder, so that nothing is deleted.
std::string inFolder(const std::string& folder, const char* name) {
    return folder.empty() ? folder : folder + name;
}

} // namespace

void locateInstallation(std::string_view programPath, platform::Registry& registry,
                        InstalledPaths& paths) {
    const std::string folder = installationFolder(programPath);
    paths.programFile = folder + "Morvane.exe";
    paths.setupLog = folder + "setup.log";
    paths.desktopShortcut = inFolder(desktopFolder(registry), "Morvane.lnk");
    paths.startMenuShortcut = inFolder(programsFolder(registry), "Wendrel/Morvane.lnk");
}

} // namespace uninstall
