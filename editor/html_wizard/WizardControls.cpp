#include "WizardControls.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

namespace html_wizard {

namespace {
const char* const kCaption = "Morvane 1.6";
}

QLabel* label(QWidget* parent, const char* caption, int left, int top) {
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    l->move(left, top);
    l->adjustSize();
    return l;
}

void setCaption(QLabel* label, const std::string& caption) {
    label->setText(platform::toQt(caption));
    label->adjustSize();
}

QToolButton* speedButton(QWidget* parent, const QRect& place, const char* picture, int size) {
    auto* b = new QToolButton(parent);
    b->setGeometry(place);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus); // mouse only, as the class library's speed buttons
    b->setIcon(QIcon(QString::fromLatin1(picture)));
    b->setIconSize(QSize(size, size));
    return b;
}

QFrame* panel(QWidget* parent, const QRect& place, bool bevelled) {
    auto* p = new QFrame(parent);
    p->setGeometry(place);
    if (bevelled) {
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setLineWidth(1);
        auto* inner = new QFrame(p);
        inner->setGeometry(1, 1, place.width() - 2, place.height() - 2);
        inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        inner->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return p;
}

LinkLabel::LinkLabel(const char* caption, QWidget* parent)
    : QLabel(QString::fromLatin1(caption), parent) {}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

ValueMemo::ValueMemo(QWidget* parent, const QRect& place) : QTextEdit(parent) {
    setGeometry(place);
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    document()->setDefaultTextOption(option);
}

std::string ValueMemo::value() const {
    std::string value;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b != document()->begin())
            value += "\r\n";
        value += platform::fromQt(b.text());
    }
    return value;
}

void ValueMemo::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void showMessage(QWidget* parent, std::string_view text) {
    platform::MessageBox::show(parent, std::string(text), kCaption, platform::MsgIcon::Exclamation,
                               platform::MsgButtons::Ok);
}

bool askYesNo(QWidget* parent, std::string_view text) {
    return platform::MessageBox::show(parent, std::string(text), kCaption,
                                      platform::MsgIcon::Question, platform::MsgButtons::YesNo,
                                      platform::MsgAnswer::Yes) == platform::MsgAnswer::Yes;
}

} // namespace html_wizard
