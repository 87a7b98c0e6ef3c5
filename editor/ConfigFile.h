#pragma once

#include <string>
#include <string_view>

namespace editor {

// The settings file of a program file: its folder with "config.ini" appended.
std::string ConfigFileFor(std::string_view programFile);

// The running program's own full path, as the system reports it.
std::string RunningProgramFile();

// Lets widget tests keep config.ini in a folder of their own by naming another program file;
// an empty path gives the real one back.
void SetProgramFileForTesting(std::string programFile);

} // namespace editor
