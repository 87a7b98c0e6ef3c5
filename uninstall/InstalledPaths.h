#pragma once

#include <string>
#include <string_view>

namespace platform {
class Registry;
}

namespace uninstall {

// Where the uninstaller looks for what an installation left: the full paths of the main
// program file, the installer's log and the two shortcuts. Each path is used whole.
struct InstalledPaths {
    std::string programFile;
    std::string setupLog;
    std::string desktopShortcut;
    std::string startMenuShortcut;
};

// The folder part of `path` up to and including its last "/", or "Error" when it has none.
std::string installationFolder(std::string_view path);

// Fills `paths` in the order above: the first two from the folder of `programPath` (the
// uninstaller's own path), the shortcuts from the user's folders; a shortcut whose folder is
// not named has an empty path. A folder lookup that fails throws and leaves the paths not yet
// filled as they were.
void locateInstallation(std::string_view programPath, platform::Registry& registry,
                        InstalledPaths& paths);

} // namespace uninstall
