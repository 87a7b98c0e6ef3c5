/*
 * Cuts a path after its last slash, keeping the slash so a file name can be appended directly.
 */
#include "ExtractFolder.h"

namespace uninstall {

std::string ExtractFolder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return "Error";
    return path.substr(0, slash + 1);
}

} // namespace uninstall
