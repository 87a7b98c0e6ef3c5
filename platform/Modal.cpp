#include "Modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace platform {

int execModal(QDialog& dialog) {
    const QPointer<QWidget> before = QApplication::activeWindow();
    const int result = dialog.exec();
    if (before && before->isVisible() && QApplication::activeWindow() != before) {
        before->raise();
        before->activateWindow();
    }
    return result;
}

} // namespace platform
