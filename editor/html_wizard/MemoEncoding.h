#pragma once

#include "platform/DisplayEncoding.h"

#include <optional>
#include <string_view>

// How the memo of the target page shows the existing file's lines and writes them back.
namespace html_wizard {

// The encoding of a line of the file, as the memo shows it and writes it back: the display rule's
// (UTF-8 when it is well-formed UTF-8, else Windows-1252), but byte by byte as Windows-1252 when
// it holds a character that the text editor takes as a paragraph or frame break, so that it stays
// one line. Nothing for a line of ASCII, which reads the same either way.
std::optional<platform::DisplayEncoding> memoLineEncoding(std::string_view line);

// The encoding of the file as a whole, for what the user types into a line that does not tell
// its own: UTF-8 when every line shows as UTF-8, else Windows-1252.
platform::DisplayEncoding memoTextEncoding(std::string_view bytes);

} // namespace html_wizard
