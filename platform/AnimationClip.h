#pragma once

#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace platform {

// The animation control: plays a clip of pictures, one a frame, centred in the control and
// drawn on its parent's background. The clip is loaded when it is first played.
class AnimationClip : public QWidget {
    Q_OBJECT
public:
    explicit AnimationClip(QWidget* parent = nullptr);

    // One picture file (or resource) a frame, shown `frameMs` milliseconds each.
    void setClip(QStringList frameFiles, int frameMs);
    // Plays frames `from` to `to` (counted from 1) `repetitions` times, then rests on the last.
    // Throws Exception "Cannot open AVI" when a frame cannot be loaded.
    void play(int from, int to, int repetitions);
    // Stops and shows the first frame again.
    void stop();

    bool isPlaying() const { return m_timer.isActive(); }
    // From 1; 0 before the clip is loaded.
    int currentFrame() const { return m_current + 1; }
    int frameCount() const { return static_cast<int>(m_frames.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void open();
    void step();

    QStringList m_files;
    std::vector<QImage> m_frames;
    QTimer m_timer;
    int m_current = -1;
    int m_from = 0;
    int m_to = 0;
    int m_repetitionsLeft = 0;
};

} // namespace platform
