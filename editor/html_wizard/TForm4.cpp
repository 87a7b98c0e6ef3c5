#include "TForm4.h"

namespace html_wizard {

TForm4::TForm4(const platform::StringList& playlist, QWidget* parent)
    : QWidget(parent), Playlist(playlist) {
    setWindowTitle(QStringLiteral("HTML Wizard"));
}

} // namespace html_wizard
