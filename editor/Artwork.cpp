#include "Artwork.h"

#include "platform/JpegImage.h"

#include <QString>

// A resource file in a static library needs its initialiser called by name.
static void initAboutResources() {
    Q_INIT_RESOURCE(about);
}

namespace editor {

namespace {
QImage resource(const char* name) {
    initAboutResources();
    return QImage(QString::fromLatin1(name)).convertToFormat(QImage::Format_RGB888);
}
} // namespace

QImage aboutPicture() {
    initAboutResources();
    return platform::loadJpeg(QStringLiteral(":/about/About.jpg"));
}

QImage audioIcon() {
    return resource(":/about/AudioIcon.bmp");
}

QImage testArtwork() {
    return resource(":/about/Test.png");
}

} // namespace editor
