/*
 * Carries out the removal on the registry and the disk, and hands back an exception as a value
 * instead of letting it escape. The registry steps come first, so an exception there leaves the
 * four files in place. The registry object belongs to the caller, and its root key is switched
 * several times along the way.
 */
#include "UninstallRun.h"

#include "FileRules.h"
#include "platform/Registry.h"

namespace uninstall {

namespace {

const char* const kUninstallEntry =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvane 1.5";

void removeInstallation(const InstalledPaths& paths, platform::Registry& registry) {
    registry.setRootKey(platform::RootKey::LocalMachine);
    for (const char* value : {"DisplayName", "UninstallString"}) {
        if (registry.openKey(kUninstallEntry, false))
            registry.deleteValue(value);
        registry.closeKey();
    }

    registry.setRootKey(platform::RootKey::ClassesRoot);
    std::string playlistClass;
    if (registry.openKey(".m3u", false))
        playlistClass = registry.readString(""); // a value of another type ends the run here

    registry.setRootKey(platform::RootKey::LocalMachine);
    registry.deleteKey(kUninstallEntry);
    registry.setRootKey(platform::RootKey::ClassesRoot);
    // With an empty class name the path would begin at "\shell", outside any class, so the
    // deletion is skipped.
    if (!playlistClass.empty())
        registry.deleteKey(playlistClass + "\\shell\\edit\\");

    deleteFile(paths.programFile);
    deleteFile(paths.setupLog);
    deleteFile(paths.desktopShortcut);
    deleteFile(paths.startMenuShortcut);
}

} // namespace

UninstallOutcome runUninstall(const InstalledPaths& paths, platform::Registry& registry) {
    UninstallOutcome outcome;
    try {
        removeInstallation(paths, registry);
    } catch (...) {
        // Kept for the caller, which can settle its own state before rethrowing it.
        outcome.failure = std::current_exception();
    }
    return outcome;
}

} // namespace uninstall
