#pragma once

#include "Colors.h"
#include "ScriptedAnswers.h"

#include <optional>

class QColor;
class QWidget;

namespace platform {

// A colour dialog object in its basic form. It holds one colour (black at first), opens on it,
// and takes the colour confirmed with OK.
class ColorDialog {
public:
    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }

    bool execute(QWidget* parent = nullptr); // true on OK

private:
    Color m_color = kBlack;
};

// Test seam of the colour dialog: a request is the colour it opens on; an answer is a colour for
// OK or nullopt for Cancel, and Cancel when none is queued.
using ColorDialogSeam = ScriptedAnswers<Color, std::optional<Color>>;
ColorDialogSeam& colorDialogSeam();

// Resolves a system colour (kWindowTextColor) to its red, green and blue from the current
// palette.
Color colorToRgb(Color color);
// The same colour as Qt holds it, a system colour resolved first.
QColor toQColor(Color color);

} // namespace platform
