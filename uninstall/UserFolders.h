#pragma once

#include <string>

namespace platform {
class Registry;
}

namespace uninstall {

// The current user's desktop and Start-menu Programs folders: the value "Desktop" (or
// "Programs") of the user's Shell Folders key followed by "/"; empty when the value is absent
// or empty, which names no folder. Each call opens the key anew and creates it, empty, when it
// is missing.
std::string desktopFolder(platform::Registry& registry);
std::string programsFolder(platform::Registry& registry);

} // namespace uninstall
