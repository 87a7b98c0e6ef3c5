#pragma once

#include <QImage>
#include <stdexcept>
#include <string>

class QByteArray;

namespace platform {

struct JpegInfo {
    int width = 0;
    int height = 0;
    int components = 0;
    bool progressive = false;
};

class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes a baseline or progressive JPEG through libjpeg into an RGB image. Throws JpegError.
QImage decodeJpeg(const QByteArray& bytes, JpegInfo* info = nullptr);
// Reads a JPEG resource (":/...") or file and decodes it.
QImage loadJpeg(const QString& fileName, JpegInfo* info = nullptr);

} // namespace platform
