#pragma once

#include <QProgressBar>

namespace platform {

// The gauge: a flat horizontal bar from 0 to 100 with its percentage written in the middle,
// in the bar's colour over the background and in the background's colour over the bar.
class ProgressGauge : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressGauge(QWidget* parent = nullptr);

    void setForeColor(const QColor& color);
    void setBackColor(const QColor& color);
    QColor foreColor() const { return m_foreColor; }
    QColor backColor() const { return m_backColor; }

    // Adds to the value, kept within the range, and repaints at once.
    void addProgress(int amount);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_foreColor;
    QColor m_backColor;
};

} // namespace platform
