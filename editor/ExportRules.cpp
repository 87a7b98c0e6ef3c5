#include "ExportRules.h"

#include "platform/PathName.h"
#include "platform/Utf8.h"

namespace editor {

std::string textExportTarget(const std::string& chosen) {
    if (platform::extensionOf(chosen) == ".txt")
        return chosen;
    return chosen + ".txt";
}

std::string printJobTitle(std::string_view text) {
    return std::string(platform::utf8PrefixOfBytes(text, kMaxPrintJobTitle));
}

} // namespace editor
