/*
 * Steps through a clip's images on a timer. SetClip only stores the file names; Play loads them on
 * first use, sets the range and starts the timer, whose ticks move current_ and repaint. While
 * current_ is -1 nothing is painted.
 */
#include "Animate.h"

#include "Exceptions.h"

#include <QPainter>
#include <algorithm>

namespace platform {

TAnimate::TAnimate(QWidget* parent) : QWidget(parent) {
    connect(&timer_, &QTimer::timeout, this, &TAnimate::step);
}

void TAnimate::SetClip(QStringList frameFiles, int frameMs) {
    timer_.stop();
    files_ = std::move(frameFiles);
    frames_.clear();
    current_ = -1;
    timer_.setInterval(frameMs);
}

void TAnimate::open() {
    if (!frames_.empty())
        return;
    // Filled locally, so a failed frame leaves frames_ empty and the next Play loads again.
    std::vector<QImage> frames;
    for (const QString& file : files_) {
        QImage frame(file);
        if (frame.isNull())
            throw Exception("Cannot open AVI");
        frames.push_back(std::move(frame));
    }
    if (frames.empty())
        throw Exception("Cannot open AVI");
    frames_ = std::move(frames);
    current_ = 0;
}

void TAnimate::Play(int from, int to, int repetitions) {
    open();
    const int last = FrameCount() - 1;
    // Play(3, 2, 1) on five frames gives from_ 2 and to_ 2: a backward range shrinks to one frame.
    from_ = std::clamp(from - 1, 0, last);
    to_ = std::clamp(to - 1, from_, last);
    repetitionsLeft_ = std::max(repetitions, 1);
    current_ = from_;
    timer_.start();
    update();
}

void TAnimate::Stop() {
    timer_.stop();
    if (!frames_.empty())
        current_ = 0;
    update();
}

void TAnimate::step() {
    // With two repetitions, the first pass leaves 1 and restarts; the second leaves 0 and rests on
    // to_.
    if (current_ < to_) {
        ++current_;
    } else if (--repetitionsLeft_ > 0) {
        current_ = from_;
    } else {
        timer_.stop();
        return;
    }
    update();
}

void TAnimate::paintEvent(QPaintEvent*) {
    if (current_ < 0)
        return;
    const QImage& frame = frames_[static_cast<std::size_t>(current_)];
    QPainter painter(this);
    painter.drawImage((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame);
}

} // namespace platform
