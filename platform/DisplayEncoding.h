#pragma once

#include <optional>
#include <string_view>

// How an entry's bytes become characters on screen and paper. Files keep their bytes; only the
// showing chooses: a line that is well-formed UTF-8 is read as UTF-8, any other line byte by
// byte as Windows-1252, the code page that playlists written by Windows programs use.
namespace platform {

enum class DisplayEncoding { Utf8, Windows1252 };

DisplayEncoding displayEncodingOf(std::string_view line);

// The character Windows-1252 gives `byte`. The five bytes it leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) give the control character of the same number, so every byte has one.
char16_t windows1252ToUnicode(unsigned char byte);

// The byte that stands for `character` in Windows-1252 (as windows1252ToUnicode reads it), or
// nothing when it has none.
std::optional<unsigned char> unicodeToWindows1252(char16_t character);

} // namespace platform
