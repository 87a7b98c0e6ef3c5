#include "ShellOpen.h"

#include "Text.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

void ShellOpen(QWidget* /*owner*/, const std::string& address) {
    // The desktop shows its own errors; like the shell's, the result is not examined.
    QDesktopServices::openUrl(QUrl(ToQt(address)));
}

} // namespace platform
