#pragma once

#include <string_view>

namespace editor {

// The letter that Alt presses with a caption: the one after its "&" ("&&" is a plain "&"), in
// upper case; 0 when the caption has none.
char mnemonicOf(std::string_view caption);

} // namespace editor
