#pragma once

#include <QProgressBar>

namespace platform {

// The gauge: a flat horizontal bar from 0 to 100 with its percentage written in the middle,
// in the bar's colour over the background and in the background's colour over the bar.
class TGauge : public QProgressBar {
    Q_OBJECT
public:
    explicit TGauge(QWidget* parent = nullptr);

    void SetForeColor(const QColor& color);
    void SetBackColor(const QColor& color);
    QColor ForeColor() const { return foreColor_; }
    QColor BackColor() const { return backColor_; }

    // Adds to the value, kept within the range, and repaints at once.
    void AddProgress(int amount);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor foreColor_;
    QColor backColor_;
};

} // namespace platform
