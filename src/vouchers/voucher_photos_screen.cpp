/*
 * Puts two images with a camera button each into a grid and fills them from photograph files found
 * by key. The left side takes its key from the account the payee callback answers, the right side
 * from the voucher key callback. Both are asked again at each showing and each capture, so a moved
 * cursor or changed number is picked up without being stored here. A click goes through take,
 * which works out the key, runs the camera window and then redraws the same side.
 */
#include "vouchers/voucher_photos_screen.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/session.h"
#include "photos/camera_screen.h"
#include "photos/person_images.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "vouchers/voucher_model.h"

namespace hal {

namespace {

const QString kPhotoPlaceholderKey = QStringLiteral("TP");

// A photograph, or the placeholder; where neither file is there (no
// photograph was ever taken in this data folder) the image stays empty
// without a message, as a screen that opens must not report a missing file.
void showVoucherImage(Session& session, const QString& key, QLabel* image, Prompter& prompter) {
    if (!QFileInfo(photos::imageToShow(session, key)).isFile()) {
        image->clear();
        return;
    }
    ShowImage(session, key, image, prompter);
}

}  // namespace

VoucherPhotos::VoucherPhotos(Session& session, Prompter& prompter, QWidget* screen, QWidget* area,
                             QGridLayout* layout, int row, std::function<long long()> payee,
                             std::function<QString()> voucherKey)
    : session_(session),
      prompter_(prompter),
      screen_(screen),
      payee_(std::move(payee)),
      voucherKey_(std::move(voucherKey)) {
    img1 = kit::label(area, QStringLiteral("img1"));
    img2 = kit::label(area, QStringLiteral("img2"));
    btnStart = kit::button(area, QStringLiteral("btnStart"), QStringLiteral("Start Camera"));
    btnStart2 = kit::button(area, QStringLiteral("btnStart2"), QStringLiteral("Start Camera"));
    layout->addWidget(img1, row, 0);
    layout->addWidget(btnStart, row + 1, 0);
    layout->addWidget(img2, row, 1);
    layout->addWidget(btnStart2, row + 1, 1);
    // The screen is the context of both connections, so they end when it is destroyed. The lambdas
    // hold this object's address, so it has to live as long as the buttons can be clicked.
    QObject::connect(btnStart, &QPushButton::clicked, screen, [this] { take(false); });
    QObject::connect(btnStart2, &QPushButton::clicked, screen, [this] { take(true); });
}

void VoucherPhotos::showPlaceholders() {
    showVoucherImage(session_, kPhotoPlaceholderKey, img1, prompter_);
    showVoucherImage(session_, kPhotoPlaceholderKey, img2, prompter_);
}

void VoucherPhotos::showPayee() {
    const long long act = payee_();
    showVoucherImage(
        session_,
        act > 0 ? vouchers::payeePhotoKey(session_.intSelNewId, act) : kPhotoPlaceholderKey, img1,
        prompter_);
}

void VoucherPhotos::showVoucher() {
    showVoucherImage(session_, voucherKey_(), img2, prompter_);
}

void VoucherPhotos::setEntering(bool entering) {
    btnStart->setEnabled(entering);
    btnStart2->setEnabled(entering);
}

void VoucherPhotos::take(bool voucher) {
    QString key;
    if (voucher) {
        key = voucherKey_();
    } else {
        const long long act = payee_();
        // Refused before the camera opens, because the picture's key is made from the account and
        // there would be nothing to file it under.
        if (act <= 0) {
            prompter_.message(QStringLiteral("Please select Paid Account Name."),
                              QStringLiteral("Inforamtion Messsage"), MsgIcon::Information);
            return;
        }
        key = vouchers::payeePhotoKey(session_.intSelNewId, act);
    }
    FrmCamera camera(session_, {}, screen_);
    camera.strimgName = key;
    camera.exec();
    // Redrawn whatever way the camera window closed; after a cancelled capture this shows the file
    // as it stands.
    if (voucher)
        showVoucher();
    else
        showPayee();
}

}  // namespace hal
