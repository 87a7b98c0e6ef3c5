#include "ConfigFile.h"

#include "platform/PathName.h"

namespace editor {

std::string configFileFor(std::string_view programFile) {
    return platform::folderOf(programFile) + "config.ini";
}

} // namespace editor
