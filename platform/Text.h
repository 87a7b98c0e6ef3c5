#pragma once

#include <QString>
#include <string>
#include <string_view>

// The logic holds bytes in the locale's 8-bit code page; Qt holds Unicode. These convert at
// the screen and dialog boundary only.
namespace platform {

inline QString toQt(std::string_view bytes) {
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline std::string fromQt(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}
// File names use Qt's file name encoding, which round-trips every byte on this system.
QString fileNameToQt(std::string_view bytes);
std::string fileNameFromQt(const QString& name);

} // namespace platform
