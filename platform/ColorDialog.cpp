/*
 * Lets the user pick a colour, from Qt's dialog or, in scripted mode, from a queue of prepared
 * answers. Execute() and the seam's methods share one static script. System colours are resolved
 * on the way into Qt and again before an answer is stored in Color.
 */
#include "ColorDialog.h"

#include "Modal.h"

#include <QApplication>
#include <QColorDialog>
#include <QPalette>
#include <deque>

namespace platform {

namespace {
struct Script {
    bool scripted = false;
    std::deque<std::optional<TColor>> answers;
    std::vector<TColor> requests;
};
Script& script() {
    static Script s;
    return s;
}

TColor fromQColor(const QColor& color) {
    return RGB(std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()));
}

std::optional<TColor> showQtDialog(QWidget* parent, TColor start) {
    QColorDialog dialog(ToQColor(start), parent);
    dialog.setWindowTitle(QStringLiteral("Color"));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (ExecModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return fromQColor(dialog.currentColor());
}
} // namespace

void ColorDialogSeam::SetScripted(bool scripted) {
    script().scripted = scripted;
}
void ColorDialogSeam::SetNextAnswer(std::optional<TColor> answer) {
    script().answers.push_back(answer);
}
const std::vector<TColor>& ColorDialogSeam::Requests() {
    return script().requests;
}
// Empties both lists but leaves the scripted mode as it was set.
void ColorDialogSeam::Clear() {
    script().answers.clear();
    script().requests.clear();
}

bool TColorDialog::Execute(QWidget* parent) {
    Script& s = script();
    std::optional<TColor> answer;
    if (s.scripted) {
        s.requests.push_back(Color);
        if (!s.answers.empty()) {
            answer = s.answers.front();
            s.answers.pop_front();
        }
    } else {
        answer = showQtDialog(parent, Color);
    }
    if (!answer)
        return false;
    // A queued answer may be a system colour, so it is resolved; after OK, Color holds plain red,
    // green and blue.
    Color = ColorToRGB(*answer);
    return true;
}

TColor ColorToRGB(TColor color) {
    // Tested before the mask below, which would turn 0x80000008 into 8, a nearly black red.
    if (color == clWindowText)
        return fromQColor(QApplication::palette().color(QPalette::Active, QPalette::WindowText));
    return color & 0xFFFFFF;
}

QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

} // namespace platform
