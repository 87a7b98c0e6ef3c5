#include "ExportRules.h"

#include "platform/PathName.h"

namespace editor {

std::string TextExportTarget(const std::string& chosen) {
    if (platform::extensionOf(chosen) == ".txt")
        return chosen;
    return chosen + ".txt";
}

std::string PrintJobTitle(std::string_view text) {
    if (text.size() <= MaxPrintJobTitle)
        return std::string(text);
    std::size_t end = MaxPrintJobTitle;
    // Back off over the continuation bytes of a UTF-8 character cut by the limit, then over the
    // lead byte that starts it.
    const auto continuation = [&](std::size_t i) {
        return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    if (continuation(end)) {
        while (end > 0 && continuation(end - 1))
            --end;
        if (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0xC0)
            --end;
    }
    return std::string(text.substr(0, end));
}

} // namespace editor
