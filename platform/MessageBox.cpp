#include "MessageBox.h"

#include "Modal.h"
#include "Text.h"

#include <QMessageBox>

namespace platform {

namespace {
QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Stop:
        return QMessageBox::Critical;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

MsgAnswer MessageBox::show(QWidget* parent, const std::string& text, const std::string& caption,
                           MsgIcon icon, MsgButtons buttons) {
    return show(parent, text, caption, icon, buttons,
                buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes);
}

MsgAnswer MessageBox::show(QWidget* parent, const std::string& text, const std::string& caption,
                           MsgIcon icon, MsgButtons buttons, MsgAnswer defaultAnswer) {
    if (MessageBoxSeam& seam = messageBoxSeam(); seam.isScripted())
        return seam.answer({text, caption, icon, buttons, defaultAnswer}, defaultAnswer);
    QMessageBox box(qtIcon(icon), toQt(caption), toQt(text), QMessageBox::NoButton, parent);
    box.setWindowModality(Qt::ApplicationModal);
    if (buttons == MsgButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(defaultAnswer == MsgAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    }
    switch (execModal(box)) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
}

MessageBoxSeam& messageBoxSeam() {
    static MessageBoxSeam seam;
    return seam;
}

} // namespace platform
