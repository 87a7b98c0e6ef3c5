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
    void Press(QMouseEvent* event);
    bool Release(QMouseEvent* event, const QWidget* control);

private:
    bool pressed_ = false;
};

// A picture drawn unscaled at the control's top-left corner; the rest of the control lets
// what lies beneath show through.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    ClickTracker click_;
};

// A text that fits its size to the text and can be clicked.
class TLabel : public QLabel {
    Q_OBJECT
public:
    TLabel(const QString& text, QWidget* parent);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ClickTracker click_;
};

} // namespace editor
