// Counts the paints a widget receives, so that a benchmark can stop its clock at the first paint
// after a command, or tell whether a window was painted while a long command ran.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace bench {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override { m_widget->removeEventFilter(this); }

    int paints() const { return m_paints; }
    // Handles events until the widget has been painted since `paints()` was `before`.
    void waitForPaintAfter(int before) const {
        while (m_paints == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    QWidget* m_widget;
    int m_paints = 0;
};

} // namespace bench
