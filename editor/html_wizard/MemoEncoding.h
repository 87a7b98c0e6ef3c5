#pragma once

#include <string_view>

namespace html_wizard {

// How the memo's text stands for the existing file's bytes: UTF-8 when the bytes are UTF-8 that
// the editor shows as they are, else Latin-1 (one character per byte, every byte kept).
enum class MemoEncoding { Utf8, Latin1 };
MemoEncoding chooseMemoEncoding(std::string_view bytes);

} // namespace html_wizard
