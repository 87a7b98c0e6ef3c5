#pragma once

#include <optional>
#include <string>
#include <string_view>

// The rules of the wizard's target page and its font settings, without widgets.
namespace html_wizard {

// The target of a chosen name: the name itself when its extension is exactly ".htm" or ".html"
// (case counts), else the name followed by ".htm". A dot in a folder's name is no extension.
std::string HtmlTargetName(std::string_view chosen);

// The whole file, bytes as they are. Throws FileOpenError.
std::string ReadFileBytes(const std::string& fileName);

// How the memo's text stands for the file's bytes: UTF-8 when the bytes are UTF-8 that the
// editor shows as they are, else Latin-1 (one character per byte, every byte kept).
enum class MemoEncoding { Utf8, Latin1 };
MemoEncoding ChooseMemoEncoding(std::string_view bytes);

// The caption of the face label: the face whole up to 15 characters, else its first 12 and "...".
std::string FaceLabel(std::string_view face);

// The HTML font size of a size in points, for the five sizes that have one.
std::optional<std::string> HtmlFontSizeFor(int points);

} // namespace html_wizard
