#pragma once

#include <QImage>

namespace editor {

// The pictures built into the program.
QImage aboutPicture(); // decoded by our JPEG decoder
QImage audioIcon();
QImage testArtwork();

} // namespace editor
