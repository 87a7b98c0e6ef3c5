#pragma once

namespace editor {

// Starts the editor: application title, the four windows, the start-up argument, the message
// loop. Returns the program's exit code.
int MorvaneMain(int argc, char** argv);

} // namespace editor
