/*
 * Puts each of the five platform seams into scripted mode and clears it through one template, so a
 * further seam needs setScripted(), reset() and one more line here.
 */
#include "Seams.h"

#include "platform/ColorDialog.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialog.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"

namespace testsupport {

namespace {
template <typename Seam> void script(Seam& seam) {
    seam.setScripted(true);
    seam.reset();
}
} // namespace

void scriptEverySeam() {
    script(platform::messageBoxSeam());
    script(platform::fileDialogSeam());
    script(platform::colorDialogSeam());
    script(platform::fontDialogSeam());
    script(platform::printerSeam());
}

} // namespace testsupport
