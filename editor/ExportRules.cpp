#include "ExportRules.h"

#include "platform/PathName.h"
#include "platform/Utf8.h"

namespace editor {

std::string TextExportTarget(const std::string& chosen) {
    if (platform::extensionOf(chosen) == ".txt")
        return chosen;
    return chosen + ".txt";
}

std::string PrintJobTitle(std::string_view text) {
    return std::string(platform::utf8PrefixOfBytes(text, MaxPrintJobTitle));
}

} // namespace editor
