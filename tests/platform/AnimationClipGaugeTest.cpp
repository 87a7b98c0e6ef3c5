/*
 * Checks two widgets by what they paint as well as by what they report. The clip tests write small
 * one-colour images, play them in real time and sample the current frame until playing ends; the
 * gauge test adds progress and grabs the widget. Pixels are read at chosen points, so the sizes
 * set in the tests and the coordinates belong together.
 */
#include "platform/AnimationClip.h"
#include "platform/Exceptions.h"
#include "platform/ProgressGauge.h"

#include "TempDir.h"

#include <QColor>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Frames of one colour each, so the shown frame can be told from a grab.
QStringList MakeClip(const testsupport::TempDir& dir, int count) {
    QStringList files;
    for (int i = 0; i < count; ++i) {
        QImage frame(20, 10, QImage::Format_RGB32);
        // Frame 0 is pure blue (0, 0, 255) and frame 3 is (30, 0, 225). The components stay within
        // 0 to 255 up to i = 25.
        frame.fill(QColor(10 * i, 0, 255 - 10 * i));
        const QString file = QString::fromStdString(dir.file(std::to_string(i) + ".png"));
        frame.save(file);
        files << file;
    }
    return files;
}

TEST(AnimationClipTest, PlaysTheFramesTheGivenNumberOfTimesAndStopsOnTheFirst) {
    testsupport::TempDir dir;
    platform::AnimationClip animate;
    animate.resize(40, 20);
    animate.setClip(MakeClip(dir, 4), 30);
    // Frames count from 1 once the clip plays; 0 stands for none yet.
    EXPECT_EQ(animate.currentFrame(), 0);
    animate.play(2, 3, 2);
    EXPECT_EQ(animate.frameCount(), 4);
    std::vector<int> seen{animate.currentFrame()};
    while (animate.isPlaying() && seen.size() < 10) {
        QTest::qWait(1);
        // The end of playing adds a sample even if the frame did not change, so the last 3 can be
        // there twice. Folding equal neighbours afterwards keeps the repeat of 2 and 3.
        if (animate.currentFrame() != seen.back() || !animate.isPlaying())
            seen.push_back(animate.currentFrame());
    }
    // 2, 3, 2, 3 and then it rests on 3.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_FALSE(animate.isPlaying());
    animate.stop();
    EXPECT_EQ(animate.currentFrame(), 1);
    // Centred: the frame's colour in the middle, nothing drawn at the corner.
    const QImage shown = animate.grab().toImage();
    // A frame of 20 by 10 centred in 40 by 20 covers x from 10 to 29 and y from 5 to 14: (20, 10)
    // lies inside, (1, 1) outside. Frame number 1 is the file 0.png, hence pure blue.
    EXPECT_EQ(QColor(shown.pixel(20, 10)), QColor(0, 0, 255));
    EXPECT_NE(QColor(shown.pixel(1, 1)), QColor(0, 0, 255));
}

TEST(AnimationClipTest, AClipThatCannotBeLoadedCannotBeOpened) {
    testsupport::TempDir dir;
    platform::AnimationClip animate;
    QStringList clip = MakeClip(dir, 3);
    clip << QString::fromStdString(dir.file("missing.png"));
    animate.setClip(clip, 5);
    try {
        // Three of the four frames exist. setClip took the list without complaint; the missing
        // file shows only when the clip is played.
        animate.play(1, 4, 1);
        FAIL() << "played";
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Cannot open AVI");
    }
    EXPECT_FALSE(animate.isPlaying());
}

TEST(ProgressGaugeTest, KeepsItsValueInRangeAndWritesThePercentageInBothColours) {
    platform::ProgressGauge gauge;
    gauge.resize(101, 25);
    gauge.setForeColor(QColor(0, 0, 128));
    gauge.setBackColor(Qt::white);
    // The value stops at 0 instead of going to -5, so the 50 added next gives 50 and not 45.
    gauge.addProgress(-5);
    EXPECT_EQ(gauge.value(), 0);
    gauge.addProgress(50);
    EXPECT_EQ(gauge.text().toStdString(), "50%");
    const QImage half = gauge.grab().toImage();
    // Row 3 lies above the text, so these two points show the plain bar and the plain ground.
    EXPECT_EQ(QColor(half.pixel(10, 3)), QColor(0, 0, 128));
    EXPECT_EQ(QColor(half.pixel(90, 3)), QColor(Qt::white));
    // The text in the middle has pixels of either colour on the other's ground.
    bool whiteOnBar = false;
    bool navyOnWhite = false;
    for (int x = 30; x < 70; ++x)
        for (int y = 5; y < 20; ++y) {
            // The bar ends near x = 50, and columns 50 and 51 are left out. Navy has no red and
            // white has 255, so much red left of the edge, or little right of it, can only come
            // from the text.
            const QColor c(half.pixel(x, y));
            whiteOnBar |= x < 50 && c.red() > 128;
            navyOnWhite |= x > 51 && c.red() < 128;
        }
    EXPECT_TRUE(whiteOnBar);
    EXPECT_TRUE(navyOnWhite);
    gauge.addProgress(70);
    // 50 and 70 make 120, which is held at 100.
    EXPECT_EQ(gauge.value(), 100);
}

} // namespace
