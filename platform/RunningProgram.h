#pragma once

#include <string>

namespace platform {

// The running program's own full path, as the system reports it (empty when it cannot).
std::string runningProgramPath();

namespace testing {
// Lets tests name another program file (to keep its settings in a folder of their own); an
// empty path gives the real one back.
void setRunningProgramPath(std::string path);
} // namespace testing

} // namespace platform
