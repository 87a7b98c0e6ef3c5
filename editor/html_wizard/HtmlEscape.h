#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text that goes into the page as text, so that the browser shows it as it is: "&" is written
// as "&amp;", "<" as "&lt;", ">" as "&gt;" and a double quote as "&quot;"; every other byte
// stays as it is.
namespace html_wizard {

// How many bytes at the start of `text` stay as they are: all of them when it holds none of the
// four.
std::size_t plainPrefixSize(std::string_view text);

// The size of `text` once escaped.
std::size_t escapedSize(std::string_view text);

// Appends `text` escaped to `out`: runs without those four bytes are copied whole.
void appendEscaped(std::string& out, std::string_view text);

// Writes `text` escaped from `out` on, where escapedSize(text) bytes must have room, and returns
// the end of what it wrote.
char* escapeInto(std::string_view text, char* out);

} // namespace html_wizard
