/*
 * Implements a picture and a label that can be clicked: both pass mouse events to their own
 * ClickTracker and emit clicked() when it reports a complete click. Press sets the flag that
 * Release tests and clears.
 */
#include "Controls.h"

#include <QMouseEvent>
#include <QPainter>

namespace editor {

void ClickTracker::Press(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    // Accepted for every button, so that a right press does not reach the parent either.
    event->accept();
}

bool ClickTracker::Release(QMouseEvent* event, const QWidget* control) {
    event->accept();
    if (event->button() != Qt::LeftButton || !pressed_)
        return false;
    // Cleared before the position test, so a press released outside the control is forgotten.
    pressed_ = false;
    return control->rect().contains(event->position().toPoint());
}

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    click_.Press(event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (click_.Release(event, this))
        Q_EMIT clicked();
}

TLabel::TLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    click_.Press(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (click_.Release(event, this))
        Q_EMIT clicked();
}

} // namespace editor
