#include "ShellOpen.h"

#include "Text.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

void shellOpen(QWidget* /*owner*/, const std::string& address) {
    // The desktop shows its own errors; like the shell's, the result is not examined.
    QDesktopServices::openUrl(QUrl(toQt(address)));
}

} // namespace platform
