#include "ProgressGauge.h"

#include <QPainter>
#include <algorithm>

namespace platform {

ProgressGauge::ProgressGauge(QWidget* parent)
    : QProgressBar(parent), m_foreColor(Qt::black), m_backColor(Qt::white) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
}

void ProgressGauge::setForeColor(const QColor& color) {
    m_foreColor = color;
    update();
}

void ProgressGauge::setBackColor(const QColor& color) {
    m_backColor = color;
    update();
}

void ProgressGauge::addProgress(int amount) {
    setValue(std::clamp(value() + amount, minimum(), maximum()));
    repaint();
}

void ProgressGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect();
    painter.setPen(Qt::black);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    const QRect inside = frame.adjusted(1, 1, -1, -1);
    const int span = maximum() - minimum();
    const int filled = span > 0 ? inside.width() * (value() - minimum()) / span : 0;
    const QRect bar(inside.left(), inside.top(), filled, inside.height());
    const QRect rest(inside.left() + filled, inside.top(), inside.width() - filled,
                     inside.height());
    painter.fillRect(bar, m_foreColor);
    painter.fillRect(rest, m_backColor);
    const QString label = text();
    painter.setFont(font());
    painter.setClipRect(bar);
    painter.setPen(m_backColor);
    painter.drawText(inside, Qt::AlignCenter, label);
    painter.setClipRect(rest);
    painter.setPen(m_foreColor);
    painter.drawText(inside, Qt::AlignCenter, label);
}

} // namespace platform
