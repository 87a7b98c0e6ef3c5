#pragma once

namespace editor {

// Runs the editor: the application title, the four windows, the start-up argument, the message
// loop. Returns the program's exit code.
int runMorvane(int argc, char** argv);

} // namespace editor
