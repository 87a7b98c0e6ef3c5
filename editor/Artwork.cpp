#include "Artwork.h"

#include "platform/JpegImage.h"

#include <QString>

// A resource file in a static library needs its initialiser called by name.
static void InitAboutResources() {
    Q_INIT_RESOURCE(about);
}

namespace editor {

namespace {
QImage Resource(const char* name) {
    InitAboutResources();
    return QImage(QString::fromLatin1(name)).convertToFormat(QImage::Format_RGB888);
}
} // namespace

QImage AboutPicture() {
    InitAboutResources();
    return platform::loadJpeg(QStringLiteral(":/about/About.jpg"));
}

QImage AudioIcon() {
    return Resource(":/about/AudioIcon.bmp");
}

QImage TestArtwork() {
    return Resource(":/about/Test.png");
}

} // namespace editor
