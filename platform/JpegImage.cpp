#include "JpegImage.h"

#include <QByteArray>
#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

namespace platform {

namespace {
struct ErrorManager {
    // Must stay the first member: libjpeg holds a pointer to it, which onError casts back to the
    // whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo) {
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

void onMessage(j_common_ptr, int) {} // warnings are not shown

// Everything that libjpeg may jump out of lives here, with no object of its own that needs a
// destructor: the image and the message belong to the caller, so the jump skips nothing.
bool decodeInto(const QByteArray& bytes, JpegInfo* info, QImage& image, char* message) {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    // Set before the first libjpeg call that can fail. It returns 0 here and 1 after a jump; cinfo
    // started zeroed, so it can be destroyed even if its creation failed.
    if (setjmp(errors.jump)) {
        std::memcpy(message, errors.message, sizeof errors.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (info) {
        info->width = static_cast<int>(cinfo.image_width);
        info->height = static_cast<int>(cinfo.image_height);
        info->components = cinfo.num_components;
        info->progressive = cinfo.progressive_mode != 0;
    }
    // Goes between reading the header, which sets a default, and starting the decoder, which uses
    // it.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                   QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Rows are fetched through scanLine because QImage pads them to four bytes: 5 pixels take
        // 15 bytes in a row of 16.
        JSAMPROW row = image.scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}
} // namespace

QImage decodeJpeg(const QByteArray& bytes, JpegInfo* info) {
    QImage image;
    char message[JMSG_LENGTH_MAX] = {};
    if (!decodeInto(bytes, info, image, message))
        throw JpegError(message);
    return image;
}

QImage loadJpeg(const QString& fileName, JpegInfo* info) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw JpegError("cannot read " + fileName.toStdString());
    return decodeJpeg(file.readAll(), info);
}

} // namespace platform
