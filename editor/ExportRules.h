#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace editor {

// The file that the text export writes for a chosen name: the name itself when the extension of
// its last path part (from the last "." after the last "/", dot included) is exactly ".txt",
// otherwise the name with ".txt" appended.
std::string textExportTarget(const std::string& chosen);

// The print system takes at most this many characters of a job's name.
constexpr std::size_t kMaxPrintJobTitle = 31;

// The name of a print job whose text is `text` (line list text): its first 31 bytes, line
// breaks included. A line that is shown as UTF-8 keeps its characters whole: a multi-byte
// character that does not fit is left out. In any other line each byte is a character.
std::string printJobTitle(std::string_view text);

} // namespace editor
