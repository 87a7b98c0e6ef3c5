#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

class QMouseEvent;

namespace editor {

// A left-button press and release over the same control, as a click on a picture or a label.
// The control takes the press itself, so a click never reaches a control beneath it.
class ClickTracker {
public:
    void press(QMouseEvent* event);
    bool release(QMouseEvent* event, const QWidget* control);

private:
    bool m_pressed = false;
};

// A picture drawn unscaled at the control's top-left corner; the rest of the control lets
// what lies beneath show through.
class ClickablePicture : public QWidget {
    Q_OBJECT
public:
    explicit ClickablePicture(QWidget* parent);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    ClickTracker m_click;
};

// A text that fits its size to the text and can be clicked.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    ClickableLabel(const QString& text, QWidget* parent);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ClickTracker m_click;
};

} // namespace editor
