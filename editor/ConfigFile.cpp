#include "ConfigFile.h"

#include "platform/PathName.h"

namespace editor {

std::string ConfigFileFor(std::string_view programFile) {
    return platform::folderOf(programFile) + "config.ini";
}

} // namespace editor
