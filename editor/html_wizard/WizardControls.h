#pragma once

#include <QLabel>
#include <QTextEdit>
#include <string>

class QFrame;
class QKeyEvent;
class QMouseEvent;
class QRect;
class QToolButton;
class QWidget;

// The controls the wizard's pages are built of, and its message boxes.
namespace html_wizard {

// A label at `left`, `top` that sizes itself to its caption.
QLabel* label(QWidget* parent, const char* caption, int left, int top);
// A new caption for a label, which sizes itself to it again.
void setCaption(QLabel* label, const std::string& caption);
// A flat, mouse-only button showing a square picture.
QToolButton* speedButton(QWidget* parent, const QRect& place, const char* picture, int size);
// A panel without caption; `bevelled`: a raised outer and a lowered inner bevel.
QFrame* panel(QWidget* parent, const QRect& place, bool bevelled);

// A label that the user clicks like a link: a release of the left button over it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const char* caption, QWidget* parent);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A small memo of one setting (Border, Cell Padding, Cell Spacing): centred plain text whose
// value is its lines joined by CR LF. Shift+Enter makes a line break as Enter does: the editor
// would put a line separator inside the line, which is no line break in the value.
class ValueMemo : public QTextEdit {
    Q_OBJECT
public:
    ValueMemo(QWidget* parent, const QRect& place);
    std::string value() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The wizard's own boxes, captioned "Morvane 1.6".
void showMessage(QWidget* parent, std::string_view text);
bool askYesNo(QWidget* parent, std::string_view text); // true for Yes

} // namespace html_wizard
