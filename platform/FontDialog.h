#pragma once

#include "Colors.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform {

struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;     // points
    int Weight = 400; // 400 regular, above that counts as bold
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clWindowText;
};

// The dialog's colour list: the 16 standard colours in their order.
struct NamedColor {
    const char* name;
    TColor color;
};
const std::array<NamedColor, 16>& StandardColors();

// What the user confirmed in one use of the font dialog.
struct FontDialogAnswer {
    std::string face;
    int size = 8;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::optional<TColor> pickedColor; // set only when a colour was picked in the colour list
};

// A font dialog object over the screen's fonts, with the effects (underline, strike-out) and a
// list of the 16 standard colours. It holds a font; OK takes face, size and styles, and the
// colour only when one was picked during that use.
class TFontDialog {
public:
    TFont Font;
    bool Execute(QWidget* parent = nullptr); // true on OK
};

// Test seam, as for the colour dialog: queued answers (nullopt cancels); Requests record the
// font that each opening started from.
class FontDialogSeam {
public:
    static void SetScripted(bool scripted);
    static void SetNextAnswer(std::optional<FontDialogAnswer> answer);
    static const std::vector<TFont>& Requests();
    static void Clear();
};

} // namespace platform
