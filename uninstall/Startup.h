#pragma once

namespace uninstall {

// The program's start-up: the application titled "Uninstall", its one window, the message loop.
int runUninstaller(int argc, char** argv);

} // namespace uninstall
