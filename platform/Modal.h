#pragma once

class QDialog;

namespace platform {

// Shows a dialog modally. When it closes, the window that was active before it is active
// again, also when the dialog belongs to another window: Qt would activate the dialog's
// parent, so a shortcut of the main window pressed in a modeless window would send that
// window behind the main one.
int execModal(QDialog& dialog);

} // namespace platform
