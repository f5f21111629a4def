// The camera the photo window takes pictures from: the computer's first
// camera (camera_qt.h, on Qt Multimedia) or, in tests, a scripted source.
#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <functional>

namespace hal {

class FrameSource {
  public:
    virtual ~FrameSource() = default;

    // Connects the first camera and starts its live picture; false when
    // there is no camera to connect.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isOn() const = 0;
    // The picture of this moment; a null image when there is none.
    virtual QImage grabFrame() = 0;
    // The picture sizes the camera offers, and the one it should use.
    virtual QList<QSize> resolutions() const = 0;
    virtual void setResolution(const QSize& size) = 0;

    // Called with each new picture while the live picture runs.
    void onFrame(std::function<void(const QImage&)> handler) { frameHandler_ = std::move(handler); }

  protected:
    void deliver(const QImage& frame) {
        if (frameHandler_) frameHandler_(frame);
    }

  private:
    std::function<void(const QImage&)> frameHandler_;
};

// A camera for tests: present or absent, handing out the frames it was given
// in turn (the last one again when they run out).
class FakeFrameSource : public FrameSource {
  public:
    explicit FakeFrameSource(bool present = true) : present_(present) {}

    void addFrame(const QImage& frame) { frames_.append(frame); }
    // Shows the next frame as the live picture would.
    void showNext();

    bool start() override;
    void stop() override { on_ = false; }
    bool isOn() const override { return on_; }
    QImage grabFrame() override;
    QList<QSize> resolutions() const override { return sizes_; }
    void setResolution(const QSize& size) override { chosen_ = size; }

    void setResolutions(const QList<QSize>& sizes) { sizes_ = sizes; }
    QSize chosenResolution() const { return chosen_; }
    int starts() const { return starts_; }

  private:
    bool present_;
    bool on_ = false;
    int starts_ = 0;
    int next_ = 0;
    QList<QImage> frames_;
    QList<QSize> sizes_;
    QSize chosen_;
};

}  // namespace hal
