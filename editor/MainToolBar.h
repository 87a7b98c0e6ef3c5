#pragma once

#include <QToolBar>
#include <string>
#include <vector>

class QToolButton;

namespace editor {

// The main window's toolbar: flat buttons 53 x 52 with their caption under a 32 x 32 picture,
// and empty gaps, edge to edge. Moving the pointer over a button shows its status text; over
// a gap or the toolbar's own strip, an empty one.
class MainToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit MainToolBar(QWidget* parent);

    QWidget* addGap();
    // `hint` is the tooltip; none when null.
    QToolButton* addButton(const char* caption, const QIcon& picture, const char* hint,
                           const char* statusText);
    const std::vector<QWidget*>& gaps() const { return m_gaps; }
    // The first button, left to right, whose caption has the letter of `key` underlined.
    QToolButton* buttonForAlt(int key) const;

Q_SIGNALS:
    void statusTextChanged(const QString& text);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Button {
        QToolButton* button;
        std::string caption;
        QString statusText;
    };
    std::vector<Button> m_buttons;
    std::vector<QWidget*> m_gaps;
};

} // namespace editor
