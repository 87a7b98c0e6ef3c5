#include "Text.h"

#include <QFile>

namespace platform {

QString fileNameToQt(std::string_view bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string fileNameFromQt(const QString& name) {
    const QByteArray bytes = QFile::encodeName(name);
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace platform
