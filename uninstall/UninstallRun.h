#pragma once

#include "InstalledPaths.h"

#include <exception>

namespace platform {
class Registry;
}

namespace uninstall {

// What became of an uninstall run.
struct UninstallOutcome {
    // The failure that ended the run early, or null when every step ran.
    std::exception_ptr failure;
    bool completed() const { return !failure; }
};

// Removes what the installation left: the two values of the uninstall entry, then the entry's
// key with its subkeys, the edit verb of the playlist file class, and the four files of
// `paths`, in this order. No step's result is examined; a missing or protected item stays. A
// failure (the store cannot be read or stays locked by another program, the class is not a
// string) ends the run where it happens.
UninstallOutcome runUninstall(const InstalledPaths& paths, platform::Registry& registry);

} // namespace uninstall
