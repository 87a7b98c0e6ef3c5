/*
 * Derives the file name of a text export and the title of a print job, which is the start of the
 * playlist's text, cut to a limit in bytes without splitting a UTF-8 character.
 */
#include "ExportRules.h"

#include <algorithm>

#include "platform/DisplayEncoding.h"
#include "platform/PathName.h"
#include "platform/Utf8.h"

namespace editor {

std::string textExportTarget(const std::string& chosen) {
    // The case counts: "list.TXT" becomes "list.TXT.txt".
    if (platform::extensionOf(chosen) == ".txt")
        return chosen;
    return chosen + ".txt";
}

std::string printJobTitle(std::string_view text) {
    if (text.size() <= kMaxPrintJobTitle)
        return std::string(text);
    // The line that the limit cuts decides, as a whole, how it is shown.
    const std::size_t lineStart = [&] {
        const auto lf = text.substr(0, kMaxPrintJobTitle).rfind('\n');
        return lf == std::string_view::npos ? 0 : lf + 1;
    }();
    const std::size_t lineEnd = std::min(text.find_first_of("\r\n", lineStart), text.size());
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    const std::size_t room = kMaxPrintJobTitle - lineStart;
    // With more room than line, the cut falls at or after the line's break, so a plain cut splits
    // no character.
    if (room > line.size() || platform::displayEncodingOf(line) != platform::DisplayEncoding::Utf8)
        return std::string(text.substr(0, kMaxPrintJobTitle));
    return std::string(text.substr(0, lineStart)) +
           std::string(platform::utf8PrefixOfBytes(line, room));
}

} // namespace editor
