// The photo window FrmCamera ("Photo"): the camera's live picture, Capture
// saving one frame as the caller's key, the camera's picture sizes, and
// Camera Close; and the two routines that show and delete a photograph in
// the screens that keep them.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/camera.h"

class QLabel;
class QMenu;
class QPushButton;

namespace hal {

class Prompter;
class Session;

class FrmCamera : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strimgName MEMBER strimgName)
  public:
    // Without a source the window takes the computer's first camera.
    explicit FrmCamera(Session& session, std::unique_ptr<FrameSource> source = {},
                       QWidget* parent = nullptr);
    ~FrmCamera() override;

    // The key Capture saves under, without ".jpg"; set before the window shows.
    QString strimgName;
    bool blnCameraOn = false;

    // Connects the camera and starts its live picture, or says there is none.
    Q_INVOKABLE void startcamera();

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void capture();
    void offerSizes();
    void cameraOff();
    void showFrame(const QImage& frame);
    void report(const QString& label, const QString& description, int number);

    Session& session_;
    std::unique_ptr<FrameSource> source_;
    bool loaded_ = false;
    QLabel* picture_ = nullptr;
    QPushButton* capture_ = nullptr;
    QPushButton* size_ = nullptr;
    QPushButton* close_ = nullptr;
    QMenu* sizes_ = nullptr;
};

// Shows the key's photograph stretched to the control, or the placeholder
// when it has none. When that cannot be read either, says so and leaves the
// control's picture as it was; false then.
bool ShowImage(Session& session, const QString& key, QLabel* control, Prompter& prompter);
// Deletes the photograph at path (only a photograph: see photos::DeleteImage)
// and says so when a deletion that was due failed.
void DeleteImage(Session& session, const QString& path, Prompter& prompter);

}  // namespace hal
