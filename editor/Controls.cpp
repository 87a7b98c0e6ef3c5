/*
 * Turns raw mouse events into a clicked() signal: the picture and the label each pass presses and
 * releases to a ClickTracker of their own, and emit only when it reports a complete click.
 */
#include "Controls.h"

#include <QMouseEvent>
#include <QPainter>

namespace editor {

void ClickTracker::press(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    event->accept();
}

bool ClickTracker::release(QMouseEvent* event, const QWidget* control) {
    event->accept();
    if (event->button() != Qt::LeftButton || !m_pressed)
        return false;
    // The press is used up even when the release lands outside, so a later release cannot complete
    // it.
    m_pressed = false;
    return control->rect().contains(event->position().toPoint());
}

ClickablePicture::ClickablePicture(QWidget* parent) : QWidget(parent) {}

void ClickablePicture::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

void ClickablePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void ClickablePicture::mousePressEvent(QMouseEvent* event) {
    m_click.press(event);
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event) {
    if (m_click.release(event, this))
        Q_EMIT clicked();
}

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Plain text keeps a character such as < from being read as markup.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    m_click.press(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (m_click.release(event, this))
        Q_EMIT clicked();
}

} // namespace editor
