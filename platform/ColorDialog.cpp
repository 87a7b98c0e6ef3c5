#include "ColorDialog.h"

#include "Modal.h"

#include <QApplication>
#include <QColorDialog>
#include <QPalette>

namespace platform {

namespace {
Color fromQColor(const QColor& color) {
    return rgb(std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()));
}

std::optional<Color> showQtDialog(QWidget* parent, Color start) {
    QColorDialog dialog(toQColor(start), parent);
    dialog.setWindowTitle(QStringLiteral("Color"));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (execModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return fromQColor(dialog.currentColor());
}
} // namespace

ColorDialogSeam& colorDialogSeam() {
    static ColorDialogSeam seam;
    return seam;
}

bool ColorDialog::execute(QWidget* parent) {
    ColorDialogSeam& seam = colorDialogSeam();
    const std::optional<Color> answer =
        seam.isScripted() ? seam.answer(m_color, std::nullopt) : showQtDialog(parent, m_color);
    if (!answer)
        return false;
    m_color = colorToRgb(*answer);
    return true;
}

Color colorToRgb(Color color) {
    if (color == kWindowTextColor)
        return fromQColor(QApplication::palette().color(QPalette::Active, QPalette::WindowText));
    return color & 0xFFFFFF;
}

QColor toQColor(Color color) {
    const Color resolved = colorToRgb(color);
    return QColor(redOf(resolved), greenOf(resolved), blueOf(resolved));
}

} // namespace platform
