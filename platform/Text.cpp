#include "Text.h"

#include <QFile>

namespace platform {

QString displayText(std::string_view line) {
    if (displayEncodingOf(line) == DisplayEncoding::Utf8) {
        // Qt's decoder drops a byte-order mark at the start; the line keeps it.
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        QString text;
        for (; line.starts_with(kByteOrderMark); line.remove_prefix(kByteOrderMark.size()))
            text += QChar(0xFEFF);
        return text + QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    }
    QString text(static_cast<qsizetype>(line.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : line)
        *out++ = QChar(windows1252ToUnicode(static_cast<unsigned char>(byte)));
    return text;
}

std::string bytesFromDisplay(const QString& line, DisplayEncoding encoding) {
    if (encoding == DisplayEncoding::Utf8) {
        const QByteArray bytes = line.toUtf8();
        return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(line.size()));
    for (const QChar character : line)
        bytes += static_cast<char>(unicodeToWindows1252(character.unicode()).value_or('?'));
    return bytes;
}

QString fileNameToQt(std::string_view bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string fileNameFromQt(const QString& name) {
    const QByteArray bytes = QFile::encodeName(name);
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace platform
