#pragma once

#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace platform {

// The animation control: plays a clip of pictures, one a frame, centred in the control and
// drawn on its parent's background. The clip is loaded when it is first played.
class TAnimate : public QWidget {
    Q_OBJECT
public:
    explicit TAnimate(QWidget* parent = nullptr);

    // One picture file (or resource) a frame, shown `frameMs` milliseconds each.
    void SetClip(QStringList frameFiles, int frameMs);
    // Plays frames `from` to `to` (counted from 1) `repetitions` times, then rests on the last.
    // Throws Exception "Cannot open AVI" when a frame cannot be loaded.
    void Play(int from, int to, int repetitions);
    // Stops and shows the first frame again.
    void Stop();

    bool Playing() const { return timer_.isActive(); }
    // From 1; 0 before the clip is loaded.
    int CurrentFrame() const { return current_ + 1; }
    int FrameCount() const { return static_cast<int>(frames_.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void open();
    void step();

    QStringList files_;
    std::vector<QImage> frames_;
    QTimer timer_;
    int current_ = -1;
    int from_ = 0;
    int to_ = 0;
    int repetitionsLeft_ = 0;
};

} // namespace platform
