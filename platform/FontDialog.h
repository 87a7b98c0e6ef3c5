#pragma once

#include "Colors.h"
#include "ScriptedAnswers.h"

#include <array>
#include <optional>
#include <string>

class QWidget;

namespace platform {

// A font as the font dialog holds it.
struct FontChoice {
    std::string name = "MS Sans Serif";
    int size = 8;     // points
    int weight = 400; // 400 regular, above that counts as bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Color color = kWindowTextColor;
};

// The dialog's colour list: the 16 standard colours in their order.
struct NamedColor {
    const char* name;
    Color color;
};
const std::array<NamedColor, 16>& standardColors();

// What the user confirmed in one use of the font dialog.
struct FontDialogAnswer {
    std::string face;
    int size = 8;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::optional<Color> pickedColor; // set only when a colour was picked in the colour list
};

// A font dialog object over the screen's fonts, with the effects (underline, strike-out) and a
// list of the 16 standard colours. It holds a font; OK takes face, size and styles, and the
// colour only when one was picked during that use.
class FontDialog {
public:
    const FontChoice& font() const { return m_font; }
    void setFont(const FontChoice& font) { m_font = font; }

    bool execute(QWidget* parent = nullptr); // true on OK

private:
    FontChoice m_font;
};

// Test seam of the font dialog, as for the colour dialog: a request is the font it opens on; an
// answer is what OK takes or nullopt for Cancel, and Cancel when none is queued.
using FontDialogSeam = ScriptedAnswers<FontChoice, std::optional<FontDialogAnswer>>;
FontDialogSeam& fontDialogSeam();

} // namespace platform
