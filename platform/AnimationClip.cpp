#include "AnimationClip.h"

#include "Exceptions.h"

#include <QPainter>
#include <algorithm>

namespace platform {

AnimationClip::AnimationClip(QWidget* parent) : QWidget(parent) {
    connect(&m_timer, &QTimer::timeout, this, &AnimationClip::step);
}

void AnimationClip::setClip(QStringList frameFiles, int frameMs) {
    m_timer.stop();
    m_files = std::move(frameFiles);
    m_frames.clear();
    m_current = -1;
    m_timer.setInterval(frameMs);
}

void AnimationClip::open() {
    if (!m_frames.empty())
        return;
    std::vector<QImage> frames;
    for (const QString& file : m_files) {
        QImage frame(file);
        if (frame.isNull())
            throw Exception("Cannot open AVI");
        frames.push_back(std::move(frame));
    }
    if (frames.empty())
        throw Exception("Cannot open AVI");
    m_frames = std::move(frames);
    m_current = 0;
}

void AnimationClip::play(int from, int to, int repetitions) {
    open();
    const int last = frameCount() - 1;
    m_from = std::clamp(from - 1, 0, last);
    m_to = std::clamp(to - 1, m_from, last);
    m_repetitionsLeft = std::max(repetitions, 1);
    m_current = m_from;
    m_timer.start();
    update();
}

void AnimationClip::stop() {
    m_timer.stop();
    if (!m_frames.empty())
        m_current = 0;
    update();
}

void AnimationClip::step() {
    if (m_current < m_to) {
        ++m_current;
    } else if (--m_repetitionsLeft > 0) {
        m_current = m_from;
    } else {
        m_timer.stop();
        return;
    }
    update();
}

void AnimationClip::paintEvent(QPaintEvent*) {
    if (m_current < 0)
        return;
    const QImage& frame = m_frames[static_cast<std::size_t>(m_current)];
    QPainter painter(this);
    painter.drawImage((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame);
}

} // namespace platform
