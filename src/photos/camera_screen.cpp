/*
 * Shows a camera's live picture in a dialog, saves one frame as a key's photograph, and shows or
 * deletes stored photographs for other screens. The first show starts the frame source, whose
 * frames go to showFrame until the camera is turned off. blnCameraOn records whether the source
 * runs and guards stopping, capturing and the size menu. File paths and the rules for deleting
 * come from the photos routines.
 */
#include "photos/camera_screen.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include "core/session.h"
#include "photos/person_images.h"
#include "platform/camera_qt.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"

namespace hal {

namespace {

// The live picture's size, as the capture window of the original had it.
constexpr QSize kPreviewSize(500, 400);

// A size of 640 by 480 gives "640 x 480", used as both the menu text and the action's object name.
QString sizeText(const QSize& s) {
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

}  // namespace

FrmCamera::FrmCamera(Session& session, std::unique_ptr<FrameSource> source, QWidget* parent)
    : QDialog(parent), session_(session), source_(source ? std::move(source) : makeSystemCamera()) {
    setObjectName(QStringLiteral("FrmCamera"));
    setWindowTitle(QStringLiteral("Photo"));

    picture_ = kit::label(this, QStringLiteral("Picture1"));
    picture_->setMinimumSize(kPreviewSize);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::Box);
    capture_ = kit::button(this, QStringLiteral("btnCap"), QStringLiteral("Capture"));
    size_ = kit::button(this, QStringLiteral("btnSize"), QStringLiteral("Image Size"));
    close_ = kit::button(this, QStringLiteral("btnclose"), QStringLiteral("Camera Close"));
    sizes_ = kit::named<QMenu>(this, QStringLiteral("mnuImageSize"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(capture_);
    buttons->addWidget(size_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_, 1);
    layout->addLayout(buttons);

    connect(capture_, &QPushButton::clicked, this, &FrmCamera::capture);
    connect(size_, &QPushButton::clicked, this, &FrmCamera::offerSizes);
    // reject() reaches done(), which calls cameraOff() again; its guard makes the second call do
    // nothing.
    connect(close_, &QPushButton::clicked, this, [this] {
        cameraOff();
        reject();
    });
    // The callback holds this window's pointer, so the destructor has to take it back.
    source_->onFrame([this](const QImage& frame) { showFrame(frame); });
}

FrmCamera::~FrmCamera() {
    // Cleared before the stop, so that no late frame reaches a window being torn down.
    source_->onFrame({});
    cameraOff();
}

void FrmCamera::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the window appears; only the first one starts the camera,
    // and later starts go through startcamera().
    if (loaded_) return;
    loaded_ = true;
    cameraOff();
    startcamera();
}

void FrmCamera::startcamera() {
    // Stops a running source first, so this can be called while the camera is on. If the start
    // then fails, blnCameraOn stays false.
    cameraOff();
    if (source_->start()) {
        blnCameraOn = true;
        return;
    }
    appPrompter().message(QStringLiteral("No Webcam found"), kAppTitle, MsgIcon::None,
                          MsgButtons::Ok);
}

void FrmCamera::cameraOff() {
    if (!blnCameraOn) return;
    source_->stop();
    blnCameraOn = false;
}

// accept(), reject() and the window's close button all end here, so the camera stops however the
// dialog is closed.
void FrmCamera::done(int result) {
    cameraOff();
    QDialog::done(result);
}

void FrmCamera::showFrame(const QImage& frame) {
    // Scaled to the label's size at this moment, so the picture follows a resized window; its
    // proportions give way to the label's.
    picture_->setPixmap(QPixmap::fromImage(
        frame.scaled(picture_->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void FrmCamera::report(const QString& label, const QString& description, int number) {
    photos::failure(label, description, number).showOn(appPrompter());
}

// Saves the picture of this moment under the key, replacing an earlier
// photograph of the key only once the new one is whole on disk, then closes.
void FrmCamera::capture() {
    const QString label = QStringLiteral("btnCapture2 click");
    // With the camera off the frame is null, which is reported below as an invalid picture.
    const QImage frame = blnCameraOn ? source_->grabFrame() : QImage();
    const QString path = photos::photoPath(session_, strimgName);
    if (frame.isNull()) {
        report(label, QStringLiteral("Invalid picture"), 481);
    } else {
        showFrame(frame);
        // An empty path means photoPath refused the key. mkpath also succeeds when the folder is
        // already there.
        if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path())) {
            report(label, QStringLiteral("Path/File access error"), 75);
        } else {
            // QSaveFile writes to a temporary file and puts it in place at commit(). The chain
            // reports the first step that fails and skips the rest, leaving an earlier photograph
            // untouched.
            QSaveFile file(path);
            QImageWriter writer(&file, "jpg");
            if (!file.open(QIODevice::WriteOnly))
                report(label, file.errorString(), 75);
            else if (!writer.write(frame))
                report(label, writer.errorString(), 75);
            else if (!file.commit())
                report(label, file.errorString(), 75);
        }
    }
    // Reached after a failure too: the dialog then also closes as accepted, so its result does not
    // tell whether a file was written.
    cameraOff();
    accept();
}

// The camera's picture sizes as a drop-down under the button; the chosen one
// restarts the live picture at that size.
void FrmCamera::offerSizes() {
    if (!blnCameraOn) return;
    // Clearing deletes the menu's old actions with their connections, so repeated clicks do not
    // pile up entries.
    sizes_->clear();
    for (const QSize& s : source_->resolutions()) {
        QAction* a = sizes_->addAction(sizeText(s));
        a->setObjectName(sizeText(s));
        // The size is captured by value because popup() returns at once and the action fires after
        // the loop is gone.
        connect(a, &QAction::triggered, this, [this, s] { source_->setResolution(s); });
    }
    if (sizes_->isEmpty()) return;
    sizes_->popup(size_->mapToGlobal(QPoint(0, size_->height())));
}

bool ShowImage(Session& session, const QString& key, QLabel* control, Prompter& prompter) {
    control->setScaledContents(true);
    const QString path = photos::imageToShow(session, key);
    QImageReader reader(path);
    // The content decides the format, so a PNG stored under a .jpg name can still be read.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        // Looked up only after the read failed, to choose between the wording for a missing file
        // and the reader's own error.
        const bool missing = !QFileInfo(path).isFile();
        photos::failure(QStringLiteral("(ShowImage)"),
                        missing ? QStringLiteral("File not found") : reader.errorString(),
                        missing ? 53 : 481)
            .showOn(prompter);
        return false;
    }
    control->setPixmap(QPixmap::fromImage(image));
    return true;
}

void DeleteImage(Session& session, const QString& path, Prompter& prompter) {
    photos::DeleteImage(session, path).show(prompter);
}

}  // namespace hal

#include "moc_camera_screen.cpp"
