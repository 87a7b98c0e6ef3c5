#include "AboutPlacement.h"

namespace editor {

ScreenPoint aboutPlacement(const ScreenRect& mainWindow, int aboutWidth, int aboutHeight) {
    // Integer division truncates toward zero, also for a window wider than the main window.
    return {mainWindow.left + (mainWindow.width - aboutWidth) / 2,
            mainWindow.top + (mainWindow.height - aboutHeight) / 2 + 10};
}

} // namespace editor
