/*
 * Paints a two-colour progress bar by hand instead of leaving it to the widget style. The colour
 * setters store a colour and queue a repaint; paintEvent works out the rest anew from the
 * inherited range, value and text.
 */
#include "Gauge.h"

#include <QPainter>
#include <algorithm>

namespace platform {

TGauge::TGauge(QWidget* parent)
    : QProgressBar(parent), foreColor_(Qt::black), backColor_(Qt::white) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
}

void TGauge::SetForeColor(const QColor& color) {
    foreColor_ = color;
    update();
}

void TGauge::SetBackColor(const QColor& color) {
    backColor_ = color;
    update();
}

void TGauge::AddProgress(int amount) {
    // setValue ignores a number outside the range, so 95 plus 10 is clamped to 100 rather than
    // dropped.
    setValue(std::clamp(value() + amount, minimum(), maximum()));
    repaint();
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect();
    painter.setPen(Qt::black);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    const QRect inside = frame.adjusted(1, 1, -1, -1);
    const int span = maximum() - minimum();
    // Integer division rounds down: 150 pixels at value 33 fill 49. An empty range fills nothing
    // instead of dividing by zero.
    const int filled = span > 0 ? inside.width() * (value() - minimum()) / span : 0;
    const QRect bar(inside.left(), inside.top(), filled, inside.height());
    const QRect rest(inside.left() + filled, inside.top(), inside.width() - filled,
                     inside.height());
    painter.fillRect(bar, foreColor_);
    painter.fillRect(rest, backColor_);
    const QString label = text();
    painter.setFont(font());
    // Both passes draw the label at the same place, so a digit across the bar's edge changes
    // colour partway.
    painter.setClipRect(bar);
    painter.setPen(backColor_);
    painter.drawText(inside, Qt::AlignCenter, label);
    painter.setClipRect(rest);
    painter.setPen(foreColor_);
    painter.drawText(inside, Qt::AlignCenter, label);
}

} // namespace platform
