/*
 * Checks the JPEG decoder on two resource pictures, comparing size, number of colour components
 * and progressive flag, and then on input that is no picture, empty or cut in half.
 */
#include "platform/JpegImage.h"
#include "TableRow.h"

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The folder comes from a macro that holds a string literal, joined to the slash at compile time.
// A file that does not open is reported here by name.
QByteArray resource(const char* name) {
    QFile file(QStringLiteral(MORVANE_RESOURCES "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

struct PictureCase : testsupport::TableRow {
    const char* file;
    int width;
    int height;
    bool progressive;
};

class JpegPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(JpegPictureTest, DecodesThePictureWhole) {
    platform::JpegInfo info;
    const QImage image = platform::decodeJpeg(resource(GetParam().file), &info);
    EXPECT_EQ(image.size(), QSize(GetParam().width, GetParam().height));
    EXPECT_EQ(info.components, 3);
    EXPECT_EQ(info.progressive, GetParam().progressive);
}

INSTANTIATE_TEST_SUITE_P(
    Resources, JpegPictureTest,
    ::testing::Values(PictureCase{"AboutProgressive", "about/About.jpg", 302, 227, true},
                      PictureCase{"UninstallSideBaseline", "uninstall/Side.jpg", 174, 254, false}),
    testsupport::RowName());

TEST(JpegDamageTest, DamagedDataIsAnErrorNotACrash) {
    const QByteArray whole = resource("about/About.jpg");
    // Data without a JPEG header must raise the decoder's own error, and so must an empty array,
    // which has no first byte to look at.
    EXPECT_THROW(platform::decodeJpeg(QByteArray("not a picture")), platform::JpegError);
    EXPECT_THROW(platform::decodeJpeg(QByteArray()), platform::JpegError);
    // A picture cut short decodes with libjpeg's grey fill rather than failing; it must keep
    // its size and not read past the data.
    const QImage cut = platform::decodeJpeg(whole.left(whole.size() / 2));
    EXPECT_EQ(cut.size(), QSize(302, 227));
}

} // namespace
