#pragma once

#include <string>
#include <string_view>

namespace editor {

// The settings file of a program file: its folder with "config.ini" appended.
std::string configFileFor(std::string_view programFile);

} // namespace editor
