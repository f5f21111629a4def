// The photo window with a scripted camera, and the photographs shown in an
// image control.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "photos/camera_screen.h"
#include "photos/person_images.h"
#include "platform/camera_qt.h"
#include "platform/qt_prompter.h"
#include "screen_test_main.h"
#include "test_support.h"

using namespace hal;

namespace {

// The image has no alpha channel, so a pixel reads back as the plain colour until a lossy format
// changes it.
QImage filled(QColor colour, QSize size = QSize(64, 48)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A colour read back from a lossy file: near enough to the one written.
bool near(QRgb a, QColor b) {
    // Pure red, green and blue differ from each other by 255 in two channels, so a margin of 24
    // absorbs compression loss without taking one for another.
    return qAbs(qRed(a) - b.red()) < 24 && qAbs(qGreen(a) - b.green()) < 24 &&
           qAbs(qBlue(a) - b.blue()) < 24;
}

QRgb centreOf(const QPixmap& p) {
    const QImage i = p.toImage();
    return i.pixel(i.width() / 2, i.height() / 2);
}

}  // namespace

// Drives the photo window through its real buttons, while a fake source supplies the frames. Most
// tests build a Rig, open a window with a key, click, and then look at the dialog result, the
// prompter's messages and the files in the images folder. The last test leaves the window out and
// calls ShowImage on files it wrote itself.
class CameraScreenTest : public QObject {
    Q_OBJECT
  private:
    // The order of the members matters: the session is made from the data and the folder from the
    // session, and they are destroyed in reverse.
    struct Rig {
        test::TempData data;
        std::unique_ptr<Session> session = data.newSession();
        QString folder = photos::imagesFolder(*session);

        QString photo(const QString& name) const { return QDir(folder).filePath(name); }
        QStringList files() const { return QDir(folder).entryList(QDir::Files); }
        // A camera window on a scripted camera, shown and so started.
        std::unique_ptr<FrmCamera> window(FakeFrameSource*& camera, const QString& key) {
            auto source = std::make_unique<FakeFrameSource>();
            // The pointer is taken before ownership moves into the window. It is valid only while
            // that window lives, so a test must not use the camera after letting the window go.
            camera = source.get();
            auto w = std::make_unique<FrmCamera>(*session, std::move(source));
            // The key is set before the window is shown; it becomes the name of the saved file.
            w->strimgName = key;
            w->show();
            return w;
        }
        static void click(FrmCamera& w, const char* button) {
            // Buttons are found by object name, so renaming one in the window breaks the tests
            // that click it.
            w.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        }
    };

  private Q_SLOTS:
    void captureTwiceKeepsOneFileWithTheSecondFrame() {
        Rig r;
        // Both rounds use key 112, each with a new window. The second capture must replace the
        // first file, leaving one file that holds blue.
        for (const QColor colour : {QColor(Qt::red), QColor(Qt::blue)}) {
            FakeFrameSource* camera = nullptr;
            auto w = r.window(camera, QStringLiteral("112"));
            QVERIFY(w->blnCameraOn);
            camera->addFrame(filled(colour));
            Rig::click(*w, "btnCap");
            QCOMPARE(w->result(), int(QDialog::Accepted));
            QVERIFY(!w->isVisible());
            QVERIFY(!camera->isOn());
        }
        QCOMPARE(r.files(), QStringList{QStringLiteral("112.jpg")});
        QImageReader reader(r.photo(QStringLiteral("112.jpg")));
        // Checks that the content really is JPEG and not merely named so.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage saved = reader.read();
        QVERIFY(near(saved.pixel(10, 10), Qt::blue));
        QVERIFY(r.data.prompter().texts().isEmpty());
    }

    void withoutACameraNothingIsWritten() {
        // Built without a source, the window looks for the computer's own camera, so this test
        // only makes sense where there is none.
        if (hasSystemCamera()) QSKIP("this computer has a camera");
        Rig r;
        FrmCamera w(*r.session);
        w.strimgName = QStringLiteral("112");
        w.show();
        QVERIFY(!w.blnCameraOn);
        const auto& shown = r.data.prompter().shown();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first().text, QStringLiteral("No Webcam found"));
        QCOMPARE(shown.first().buttons, MsgButtons::Ok);
        // Capturing without a camera still closes the window but must leave no file behind.
        Rig::click(w, "btnCap");
        QVERIFY(r.files().isEmpty());
        QVERIFY(!w.isVisible());
    }

    // Opened over the voucher, the window is wide enough for the live
    // picture and its three buttons, with a camera or without one.
    void theWindowShowsThePictureAndItsButtonsWhole() {
        showWholeTitles(qApp);
        Rig r;
        QWidget voucher;
        // The window is built on a present and on an absent camera, since its layout must hold in
        // both states.
        for (const bool present : {true, false}) {
            FrmCamera w(*r.session, std::make_unique<FakeFrameSource>(present), &voucher);
            w.show();
            // Lets pending layout and show events run, so the geometry read below is the final
            // one.
            QCoreApplication::processEvents();
            const auto* picture = w.findChild<QLabel*>(QStringLiteral("Picture1"));
            QVERIFY(picture->width() >= 500 && picture->height() >= 400);
            QVERIFY(w.rect().contains(picture->geometry()));
            for (auto* b : w.findChildren<QPushButton*>()) {
                QVERIFY2(w.rect().contains(b->geometry()), qPrintable(b->objectName()));
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
            }
        }
    }

    void aKeyThatIsNoPlainNameIsRefused() {
        Rig r;
        FakeFrameSource* camera = nullptr;
        // The key climbs out of the images folder. Followed as a path it would write 112.jpg one
        // level up, which is why that place is checked at the end as well.
        auto w = r.window(camera, QStringLiteral("../112"));
        camera->addFrame(filled(Qt::red));
        Rig::click(*w, "btnCap");
        QCOMPARE(r.data.prompter().texts(),
                 QStringList{QStringLiteral("btnCapture2 clickPath/File access error75")});
        QCOMPARE(r.data.prompter().titles(), QStringList{QStringLiteral("Information Message")});
        QVERIFY(r.files().isEmpty());
        QVERIFY(!QFile::exists(r.data.file(QStringLiteral("112.jpg"))));
    }

    void imageSizeOffersTheCameraSizesAndCloseWritesNothing() {
        Rig r;
        FakeFrameSource* camera = nullptr;
        auto w = r.window(camera, QStringLiteral("7"));
        // The sizes are given before the button is clicked, because the menu must list exactly
        // these two in this order.
        camera->setResolutions({QSize(640, 480), QSize(1280, 720)});
        Rig::click(*w, "btnSize");
        auto* menu = w->findChild<QMenu*>(QStringLiteral("mnuImageSize"));
        QVERIFY(menu && menu->isVisible());
        QStringList offered;
        for (QAction* a : menu->actions()) offered << a->text();
        QCOMPARE(offered, (QStringList{QStringLiteral("640 x 480"), QStringLiteral("1280 x 720")}));
        menu->actions().at(1)->trigger();
        QCOMPARE(camera->chosenResolution(), QSize(1280, 720));

        camera->addFrame(filled(Qt::green));
        // Passes the queued frame to the live picture without a capture, so the label can be
        // checked while nothing is saved.
        camera->showNext();
        QVERIFY(
            near(centreOf(w->findChild<QLabel*>(QStringLiteral("Picture1"))->pixmap()), Qt::green));
        // Closing after a frame was shown must reject the dialog, stop the camera and write
        // nothing.
        Rig::click(*w, "btnclose");
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QVERIFY(!camera->isOn());
        QVERIFY(r.files().isEmpty());
    }

    void showImageFallsBackToThePlaceholder() {
        Rig r;
        // The rig only works out the folder's path, so the folder is created before images are
        // saved into it.
        QVERIFY(QDir().mkpath(r.folder));
        // Stored in other formats than their names say: read by content.
        QVERIFY(filled(Qt::red).save(r.photo(QStringLiteral("TP.jpg")), "PNG"));
        QVERIFY(filled(Qt::blue).save(r.photo(QStringLiteral("112.jpg")), "BMP"));
        // This green picture lies one level above the images folder. If the key "../113" were
        // followed, the control would turn green instead of showing the red placeholder.
        QVERIFY(filled(Qt::green).save(r.data.file(QStringLiteral("113.jpg")), "PNG"));
        QLabel control;
        control.resize(30, 30);
        Prompter& p = r.data.prompter();

        // The key has spaces around it and must still find 112.jpg.
        QVERIFY(ShowImage(*r.session, QStringLiteral(" 112 "), &control, p));
        QVERIFY(control.hasScaledContents());
        QVERIFY(near(centreOf(control.pixmap()), Qt::blue));
        for (const char* key : {"114", "../113"}) {
            QVERIFY(ShowImage(*r.session, QString::fromLatin1(key), &control, p));
            QVERIFY2(near(centreOf(control.pixmap()), Qt::red), key);
        }
        QVERIFY(r.data.prompter().texts().isEmpty());

        // Puts the blue picture back, so the failed call that follows can be seen to leave the
        // control as it was.
        QVERIFY(ShowImage(*r.session, QStringLiteral("112"), &control, p));
        QFile::remove(r.photo(QStringLiteral("TP.jpg")));
        // With the placeholder gone too there is nothing to fall back on: the call returns false
        // and tells the user once.
        QVERIFY(!ShowImage(*r.session, QStringLiteral("114"), &control, p));
        QCOMPARE(r.data.prompter().texts(),
                 QStringList{QStringLiteral("(ShowImage)File not found53")});
        QCOMPARE(r.data.prompter().titles(), QStringList{QStringLiteral("Information Message")});
        QCOMPARE(r.data.prompter().shown().first().icon, MsgIcon::Information);
        QVERIFY(near(centreOf(control.pixmap()), Qt::blue));
    }
};

// The moc file is included after this because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same file.
HALCYRA_SCREEN_TEST(CameraScreenTest)
#include "camera_screen_test.moc"
