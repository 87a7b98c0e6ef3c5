#pragma once

#include <string>

class QWidget;

namespace platform {

// Asks the desktop to open an address (a web page, a "mailto:" link) in the user's default
// program, as the shell's "open" verb does. The result is not reported.
void shellOpen(QWidget* owner, const std::string& address);

} // namespace platform
