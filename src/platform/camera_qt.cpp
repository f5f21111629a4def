/*
 * Feeds the photo window from the system's default video input. Qt hands each frame to the sink,
 * whose handler stores it as an image and passes it to the frame handler; a grab then just returns
 * the stored image. The camera object exists only between start and stop, and that existence is
 * what counts as being on.
 */
#include "platform/camera_qt.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCameraFormat>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace hal {

namespace {

// Keeps the newest frame of the live picture, so that a capture takes what
// the user sees at that moment without waiting for the camera.
class QtFrameSource : public FrameSource {
  public:
    QtFrameSource() {
        capture_.setVideoSink(&sink_);
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &sink_,
                         [this](const QVideoFrame& frame) {
                             latest_ = frame.toImage();
                             if (!latest_.isNull()) deliver(latest_);
                         });
    }
    ~QtFrameSource() override { stop(); }

    bool start() override {
        // Starting twice replaces the camera, so a changed default device is picked up here.
        stop();
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull()) return false;
        camera_ = std::make_unique<QCamera>(device);
        if (chosen_.isValid())
            for (const QCameraFormat& f : device.videoFormats())
                if (f.resolution() == chosen_) {
                    // Several formats can share a size; the first one listed wins. With no match
                    // the camera keeps its default format.
                    camera_->setCameraFormat(f);
                    break;
                }
        capture_.setCamera(camera_.get());
        camera_->start();
        return true;
    }

    void stop() override {
        if (!camera_) return;
        camera_->stop();
        // The session is detached before the camera it points to is destroyed.
        capture_.setCamera(nullptr);
        camera_.reset();
        // Cleared so that a grab after the next start gives a null image, not an old picture,
        // until a frame arrives.
        latest_ = QImage();
    }

    bool isOn() const override { return camera_ != nullptr; }
    QImage grabFrame() override { return camera_ ? latest_ : QImage(); }

    QList<QSize> resolutions() const override {
        QList<QSize> sizes;
        if (!camera_) return sizes;
        for (const QCameraFormat& f : camera_->cameraDevice().videoFormats())
            if (!sizes.contains(f.resolution())) sizes << f.resolution();
        std::sort(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) {
            // Ordered by area: 640x480 (307200) comes before 1280x720 (921600).
            return a.width() * a.height() < b.width() * b.height();
        });
        return sizes;
    }

    void setResolution(const QSize& size) override {
        // Remembered also while the camera is off; the next start applies it.
        chosen_ = size;
        if (!camera_) return;
        for (const QCameraFormat& f : camera_->cameraDevice().videoFormats())
            if (f.resolution() == size) {
                camera_->setCameraFormat(f);
                return;
            }
    }

  private:
    QMediaCaptureSession capture_;
    QVideoSink sink_;
    std::unique_ptr<QCamera> camera_;
    QImage latest_;
    QSize chosen_;
};

}  // namespace

std::unique_ptr<FrameSource> makeSystemCamera() {
    return std::make_unique<QtFrameSource>();
}

}  // namespace hal

namespace hal {

bool hasSystemCamera() {
    return !QMediaDevices::videoInputs().isEmpty();
}

}  // namespace hal
