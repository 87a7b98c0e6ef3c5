#pragma once

#include <QImage>

namespace editor {

// The pictures built into the program.
QImage AboutPicture(); // decoded by our JPEG decoder
QImage AudioIcon();
QImage TestArtwork();

} // namespace editor
