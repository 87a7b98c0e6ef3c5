#pragma once

#include "Colors.h"

#include <optional>
#include <vector>

class QColor;
class QWidget;

namespace platform {

// A colour dialog object in its basic form. It holds one colour (black at first), opens on it,
// and takes the colour confirmed with OK.
class TColorDialog {
public:
    TColor Color = clBlack;
    bool Execute(QWidget* parent = nullptr); // true on OK
};

// Test seam: in scripted mode the dialog is not shown; the next queued answer (a colour for OK,
// nullopt for Cancel) is taken, Cancel when none is queued. Requests record the starting colour.
class ColorDialogSeam {
public:
    static void SetScripted(bool scripted);
    static void SetNextAnswer(std::optional<TColor> answer);
    static const std::vector<TColor>& Requests();
    static void Clear();
};

// Resolves a system colour (clWindowText) to its red, green and blue from the current palette.
TColor ColorToRGB(TColor color);
// The same colour as Qt holds it, a system colour resolved first.
QColor ToQColor(TColor color);

} // namespace platform
