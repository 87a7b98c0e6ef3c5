#pragma once

namespace editor {

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ScreenPoint {
    int left = 0;
    int top = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Where the About window goes over the main window: centred, 10 pixels lower, both measured by
// their outer rectangles. Not limited to the screen.
ScreenPoint aboutPlacement(const ScreenRect& mainWindow, int aboutWidth, int aboutHeight);

} // namespace editor
