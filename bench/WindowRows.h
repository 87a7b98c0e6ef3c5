// The start of a benchmark program whose rows drive windows: the application object, every
// dialog, message box and printer scripted, the settings file in a temporary folder.
#pragma once

#include <functional>

namespace bench {

// Runs `body` once that is set up; its result is the program's exit status.
int runWindowProgram(int argc, char** argv, const std::function<int()>& body);

// Registers the rows (`addRows`) once the application object exists, then runs them as
// runRows() does.
int runWindowRows(int argc, char** argv, void (*addRows)());

} // namespace bench
