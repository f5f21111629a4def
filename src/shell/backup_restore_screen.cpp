/*
 * Two MDI screens let the user pick a folder and then back up or restore the data, alongside a
 * wait box and an about screen. DataCopyScreen builds the drive list and folder tree the two
 * share, and turns their state into one path through chosenFolder; frmBackUp and frmRestore differ
 * in captions and in what the button does with that path. Both run the copy synchronously while a
 * frmMsg is up, then show one message built from the report. The copying itself, and its checks on
 * the folder, lie in BackUpDataTo and RestoreDataFrom.
 */
#include "shell/backup_restore_screen.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "shell/backup_restore.h"
#include "shell/menu_screen.h"

namespace hal {

namespace {

// Places the screen's frame (or the screen itself) at `place`, once.
void placeOnce(QWidget* screen, bool& placed, QPoint place) {
    // The flag belongs to the screen, so a later show event leaves a window the user has dragged
    // where it is.
    if (placed) return;
    placed = true;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    (frame ? frame : screen)->move(place);
}

// The other windows of the main window, which a restore would pull the files
// from under.
bool otherWindowsOpen(QWidget* screen) {
    // Without an MDI frame around the screen there are no sibling windows to count, so the answer
    // is false.
    auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    if (!frame || !frame->mdiArea()) return false;
    for (QMdiSubWindow* w : frame->mdiArea()->subWindowList())
        if (w != frame) return true;
    return false;
}

}  // namespace

DataCopyScreen::DataCopyScreen(Session& session, const QString& name, const QString& caption,
                               const QString& label, const QString& button, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(name);
    setWindowTitle(caption);
    kit::place(this, 2000, 1000, 5595, 5295);

    Drive1 = kit::combo(this, QStringLiteral("Drive1"));
    for (const QFileInfo& drive : QDir::drives()) Drive1->addItem(drive.absoluteFilePath());

    model_ = new QFileSystemModel(this);
    // Directories only, and no hidden ones: the dot-named staging folders of a restore are not
    // offered, while the AutoBack folders are.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QString());
    Dir1 = kit::named<QTreeView>(this, QStringLiteral("Dir1"));
    Dir1->setModel(model_);
    // Column 0 is the name; size, type and date are hidden, so the tree reads as a plain folder
    // list.
    for (int column = 1; column < model_->columnCount(); ++column) Dir1->hideColumn(column);
    Dir1->setHeaderHidden(true);

    lblFolder = kit::label(this, QStringLiteral("lblFolder"), label);
    cmdBackUp = kit::button(this, QStringLiteral("cmdBackUp"), button);
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblFolder, 0, 0, 1, 2);
    grid->addWidget(Drive1, 1, 0, 1, 2);
    grid->addWidget(Dir1, 2, 0, 1, 2);
    grid->addWidget(cmdBackUp, 3, 0);
    grid->addWidget(cmdCancel, 3, 1);

    // Connected after the drives were added, since the first addItem already changes the current
    // index: until the user picks another drive, the tree has no root index of its own.
    connect(Drive1, &QComboBox::currentIndexChanged, this, &DataCopyScreen::Drive1_Change);
    // The button reaches the derived class's cmdBackUp_Click, so in frmRestore the control named
    // cmdBackUp starts the restore.
    connect(cmdBackUp, &QPushButton::clicked, this, &DataCopyScreen::cmdBackUp_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // The data folder is only a starting point: backup and restore both refuse it as their other
    // folder, so the user has to move to another.
    setFolder(session_.dataFolder());
}

void DataCopyScreen::Drive1_Change() {
    const QString drive = Drive1->currentText();
    // A drive that cannot be read is left alone.
    if (!QFileInfo(drive).isReadable()) return;
    Dir1->setRootIndex(model_->index(drive));
    // Clearing the selection makes chosenFolder fall back to the new root. With /home/a selected,
    // switching to drive / gives "/", not the folder selected before.
    Dir1->setCurrentIndex(QModelIndex());
}

void DataCopyScreen::setFolder(const QString& folder) {
    // A folder the model cannot find leaves the selection as it was.
    const QModelIndex index = model_->index(folder);
    if (!index.isValid()) return;
    Dir1->setCurrentIndex(index);
    Dir1->scrollTo(index);
}

QString DataCopyScreen::chosenFolder() const {
    // The selected folder wins, then the root of the tree, and the drive's text serves while no
    // root has been set.
    const QModelIndex current = Dir1->currentIndex();
    if (current.isValid()) return model_->filePath(current);
    const QModelIndex root = Dir1->rootIndex();
    return root.isValid() ? model_->filePath(root) : Drive1->currentText();
}

void DataCopyScreen::showEvent(QShowEvent* event) {
    // Done on showing and not in the constructor, because the MDI frame that has to move becomes
    // the parent only after the screen is built.
    placeOnce(this, placed_, kit::twipsPoint(2000, 1000));
    QWidget::showEvent(event);
}

frmBackUp::frmBackUp(Session& session, QWidget* parent)
    : DataCopyScreen(session, QStringLiteral("frmBackUp"), QStringLiteral("BackUp Data"),
                     QStringLiteral("BackUp Data To :"), QStringLiteral("&BackUp"), parent) {}

void frmBackUp::cmdBackUp_Click() {
    const QString folder = chosenFolder();
    BackupReport report;
    {
        // The copy blocks this thread's event loop, so processEvents gives the box its chance to
        // paint first. The inner scope destroys the box before the result message opens.
        frmMsg wait(kBackupWaitText, this);
        wait.show();
        QCoreApplication::processEvents();
        report = BackUpDataTo(session_.dataFolder(), folder);
    }
    // One failed file is enough for the failure message, though the others were copied: of three
    // files with one failing, two are in the target folder and the message lists the third.
    if (report.ok())
        appPrompter().message(kBackupDoneText, kTitleInformative, MsgIcon::Information);
    else
        appPrompter().message(BackupDataFailureMessage(report), kTitleCritical, MsgIcon::Critical);
}

frmRestore::frmRestore(Session& session, QWidget* parent)
    : DataCopyScreen(session, QStringLiteral("frmRestore"), QStringLiteral("Restore Data"),
                     QStringLiteral("Restore Data In :"), QStringLiteral("&Restore"), parent) {}

void frmRestore::cmdBackUp_Click() {
    // Asked before anything is copied. RestoreDataFrom also stops on a file that another
    // connection has open, but only after staging and checking every copy.
    if (otherWindowsOpen(this)) {
        appPrompter().message(
            QStringLiteral("Please close every other window before restoring the data."),
            kTitleValidation, MsgIcon::Exclamation);
        return;
    }
    // Read once, so that the folder named in the question is the one restored from.
    const QString folder = chosenFolder();
    if (!appPrompter().confirm(RestoreQuestion(session_.dataFolder(), folder), kTitleConfirmation,
                               true))
        return;
    RestoreReport report;
    {
        frmMsg wait(kBackupWaitText, this);
        wait.show();
        QCoreApplication::processEvents();
        report = RestoreDataFrom(session_, folder);
    }
    // The session has let go of the company: the main window's menus and
    // panels follow.
    if (session_.intSelNewId == 0)
        QMetaObject::invokeMethod(window(), "noCompanySelected", Qt::DirectConnection);
    // Both fields count: failures means nothing was replaced, while reopenFailure alone means the
    // new data is in place but its connections did not open.
    if (report.ok() && report.reopenFailure.isEmpty())
        appPrompter().message(kBackupDoneText, kTitleInformative, MsgIcon::Information);
    else
        appPrompter().message(RestoreFailureMessage(report), kTitleCritical, MsgIcon::Critical);
}

// It has no buttons and is shown with show(), not exec(), so the caller carries on working and the
// box goes when its variable leaves scope.
frmMsg::frmMsg(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMsg"));
    setWindowTitle(QStringLiteral("Please wait..."));
    Label1 = kit::label(this, QStringLiteral("Label1"), text);
    auto* box = new QVBoxLayout(this);
    box->addWidget(Label1);
    move(kit::twipsPoint(3225, 3465));
}

frmAbout::frmAbout(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    kit::place(this, 1200, 1000, 9060, 7095);
    lblInfo = kit::named<QLabel>(this, QStringLiteral("lblInfo"));
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setWordWrap(true);
    lblInfo->setText(kMainCaption + QStringLiteral("\n\nVersion ") + kVersionText +
                     QStringLiteral("\n\nAccounts, inventory and production for small "
                                    "manufacturing and trading firms.\n\nKorvane"));
    Command1 = kit::button(this, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    auto* box = new QVBoxLayout(this);
    // The stretch of 1 gives the text all spare height and keeps the button at its own size.
    box->addWidget(lblInfo, 1);
    box->addWidget(Command1, 0, Qt::AlignHCenter);
    connect(Command1, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frmAbout::showEvent(QShowEvent* event) {
    placeOnce(this, placed_, kit::twipsPoint(1200, 1000));
    QWidget::showEvent(event);
}

// Each name equals the object name its screen sets. Nothing is built here: the lambdas make a new
// screen, without a parent, whenever they are called.
void registerBackupScreens(MenuDispatcher& dispatcher) {
    dispatcher.registerScreen(QStringLiteral("frmBackUp"),
                              [](Session& s, const ScreenArgs&) { return new frmBackUp(s); });
    dispatcher.registerScreen(QStringLiteral("frmRestore"),
                              [](Session& s, const ScreenArgs&) { return new frmRestore(s); });
    dispatcher.registerScreen(QStringLiteral("frmAbout"),
                              [](Session&, const ScreenArgs&) { return new frmAbout(); });
}

}  // namespace hal

#include "moc_backup_restore_screen.cpp"
