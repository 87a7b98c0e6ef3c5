#include "MainToolBar.h"

#include "Mnemonic.h"

#include <QMouseEvent>
#include <QProxyStyle>
#include <QToolButton>

namespace editor {

namespace {
constexpr int kHeight = 54;
constexpr int kButtonWidth = 53;
constexpr int kButtonHeight = 52;
constexpr int kGapWidth = 8;

// The toolbar lays its buttons and gaps edge to edge: no frame, margin or spacing of its own.
class FlushToolBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_ToolBarFrameWidth:
        case PM_ToolBarItemMargin:
        case PM_ToolBarItemSpacing:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};
} // namespace

MainToolBar::MainToolBar(QWidget* parent) : QToolBar(QStringLiteral("ToolBar"), parent) {
    setObjectName(QStringLiteral("mainToolBar"));
    auto* style = new FlushToolBarStyle;
    style->setParent(this);
    setStyle(style);
    setMovable(false);
    setFloatable(false);
    toggleViewAction()->setVisible(false);
    setFixedHeight(kHeight);
    setIconSize(QSize(32, 32));
    setMouseTracking(true);
}

QWidget* MainToolBar::addGap() {
    auto* gap = new QWidget(this);
    gap->setFixedSize(kGapWidth, kHeight);
    // The pointer over a gap is over the toolbar: the move goes on to it.
    gap->setMouseTracking(true);
    addWidget(gap);
    m_gaps.push_back(gap);
    return gap;
}

QToolButton* MainToolBar::addButton(const char* caption, const QIcon& picture, const char* hint,
                                    const char* statusText) {
    auto* button = new QToolButton(this);
    button->setText(QString::fromLatin1(caption));
    // Alt + the letter is the toolbar's own rule (buttonForAlt), asked before the menu bar;
    // the button's automatic mnemonic would be ambiguous with "&Edit".
    button->setShortcut(QKeySequence());
    button->setIcon(picture);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    if (hint)
        button->setToolTip(QString::fromLatin1(hint));
    button->setMouseTracking(true);
    addWidget(button);
    m_buttons.push_back({button, caption, QString::fromLatin1(statusText)});
    return button;
}

QToolButton* MainToolBar::buttonForAlt(int key) const {
    if (key < Qt::Key_A || key > Qt::Key_Z)
        return nullptr;
    const char letter = static_cast<char>('A' + (key - Qt::Key_A));
    for (const Button& b : m_buttons)
        if (mnemonicOf(b.caption) == letter)
            return b.button;
    return nullptr;
}

// A move over a button or a gap, which they do not take themselves, arrives here too.
void MainToolBar::mouseMoveEvent(QMouseEvent* event) {
    QToolBar::mouseMoveEvent(event);
    const QWidget* under = childAt(event->position().toPoint());
    QString text;
    for (const Button& b : m_buttons)
        if (under == b.button)
            text = b.statusText;
    Q_EMIT statusTextChanged(text);
}

} // namespace editor
