#include "ExportRules.h"

namespace editor {

std::string TextExportTarget(const std::string& chosen) {
    const auto slash = chosen.rfind('/');
    const auto nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = chosen.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    if (hasExtension && chosen.compare(dot, std::string::npos, ".txt") == 0)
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
