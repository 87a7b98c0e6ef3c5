#pragma once

#include "DisplayEncoding.h"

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
// An entry as the user reads it, in the list, on paper or in a memo: a line of well-formed UTF-8
// as UTF-8, any other line byte by byte as Windows-1252.
QString displayText(std::string_view line);
// The bytes of a line shown with `encoding`, so that for every line of bytes
// bytesFromDisplay(displayText(line), displayEncodingOf(line)) == line. A character typed into a
// Windows-1252 line that the code page cannot hold becomes "?".
std::string bytesFromDisplay(const QString& line, DisplayEncoding encoding);

// File names use Qt's file name encoding, which round-trips every byte on this system.
QString fileNameToQt(std::string_view bytes);
std::string fileNameFromQt(const QString& name);

} // namespace platform
