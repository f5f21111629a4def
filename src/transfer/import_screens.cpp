/*
 * Builds the two data import screens by hand and turns their controls into one blocking import run
 * each. In frmImport a folder leads to a chosen company held in source_, and Ok hands that choice
 * to CompanyImport; without a chosen company Ok stops with a message. FrmImpPrd goes straight from
 * a folder and one of three options to MasterImport. Both run the import inside the click handler,
 * behind a wait cursor, and report the outcome once the cursor is restored. The first screen then
 * closes, while the second stays open for another import.
 */
#include "transfer/import_screens.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "transfer/company_import.h"
#include "transfer/master_import.h"
#include "transfer/merge_source.h"

namespace hal {

namespace {

// The folder box and its chooser button.
void chooseFolderInto(QLineEdit* box, const QString& title) {
    // The present text of the box goes along with the request, and an empty answer leaves the box
    // as it was, so backing out does not wipe a typed folder.
    const QString folder = appPrompter().folderName(title, box->text().trimmed());
    if (!folder.isEmpty()) box->setText(QDir::toNativeSeparators(folder));
}

}  // namespace

// --- frmImport

frmImport::frmImport(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), source_(session, QStringLiteral("import")) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import Product"));
    kit::place(this, 3000, 700, 5790, 5960);

    ChCurrent = kit::check(this, QStringLiteral("ChCurrent"),
                           QStringLiteral("Select from Current Location"));
    Dir1 = kit::textBox(this, QStringLiteral("Dir1"));
    cmdBrowse = kit::button(this, QStringLiteral("cmdBrowse"), QStringLiteral("..."));
    CmdSelComp =
        kit::button(this, QStringLiteral("CmdSelComp"), QStringLiteral("Selec&t Company ..."));
    auto* compLabel =
        kit::label(this, QStringLiteral("lblComp"), QStringLiteral("Import From Company :"));
    lblCompName = kit::label(this, QStringLiteral("lblCompName"));
    lblCompName->setWordWrap(true);
    ChMaster = kit::check(this, QStringLiteral("ChMaster"), QStringLiteral("Masters"));
    chTrans = kit::check(this, QStringLiteral("chTrans"), QStringLiteral("Transactions"));
    PrgBar1 = kit::named<QProgressBar>(this, QStringLiteral("PrgBar1"));
    PrgBar2 = kit::named<QProgressBar>(this, QStringLiteral("PrgBar2"));
    kit::keepPlaceWhenHidden(PrgBar1);
    kit::keepPlaceWhenHidden(PrgBar2);
    CmdOk = kit::button(this, QStringLiteral("CmdOk"), QStringLiteral("&Ok"));
    CmdCancel = kit::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(ChCurrent, 0, 0, 1, 3);
    layout->addWidget(Dir1, 1, 0, 1, 2);
    layout->addWidget(cmdBrowse, 1, 2);
    layout->addWidget(CmdSelComp, 2, 2);
    layout->addWidget(compLabel, 2, 0, 1, 2);
    layout->addWidget(lblCompName, 3, 0, 1, 3);
    layout->addWidget(ChMaster, 4, 0);
    layout->addWidget(chTrans, 4, 1);
    layout->addWidget(PrgBar1, 5, 0, 1, 3);
    layout->addWidget(PrgBar2, 6, 0, 1, 3);
    // The empty row 7 takes the spare height, which keeps the button row below it at the bottom
    // edge.
    layout->setRowStretch(7, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOk);
    buttons->addWidget(CmdCancel);
    layout->addLayout(buttons, 8, 0, 1, 3);
    kit::tabChain({ChCurrent, Dir1, cmdBrowse, CmdSelComp, ChMaster, chTrans, CmdOk, CmdCancel});
    PrgBar1->setVisible(false);
    PrgBar2->setVisible(false);

    // This hangs on toggled, not clicked, so the folder controls follow the box however its state
    // is changed. The typed folder stays in Dir1 while disabled; sourceFolder just passes over it.
    connect(ChCurrent, &QCheckBox::toggled, this, [this](bool on) {
        Dir1->setEnabled(!on);
        cmdBrowse->setEnabled(!on);
    });
    connect(cmdBrowse, &QPushButton::clicked, this,
            [this] { chooseFolderInto(Dir1, QStringLiteral("Select the source folder")); });
    connect(CmdSelComp, &QPushButton::clicked, this, &frmImport::CmdSelComp_Click);
    // Ticking transactions brings masters along, but unticking them leaves masters alone. The user
    // can still untick masters afterwards, which is why CmdOk_Click repeats the rule.
    connect(chTrans, &QCheckBox::clicked, this, [this](bool on) {
        if (on) ChMaster->setChecked(true);
    });
    connect(CmdOk, &QPushButton::clicked, this, &frmImport::CmdOk_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this] { closeScreen(this); });
    installScreenKeys(this);
}

frmImport::~frmImport() = default;

// A ticked ChCurrent wins over whatever is typed. The typed path is turned back to Qt's forward
// slashes, the reverse of what chooseFolderInto does, and can come back empty.
QString frmImport::sourceFolder() const {
    if (ChCurrent->isChecked()) return session_.dataFolder();
    return QDir::fromNativeSeparators(Dir1->text().trimmed());
}

void frmImport::CmdSelComp_Click() {
    // Without a choice the label and the folder controls keep their state, so the user can still
    // change the folder and try again.
    if (!source_.choose(sourceFolder(), this)) return;
    // This text is more than display: CmdOk_Click reads it back from the label as the last member
    // of ImportSource.
    lblCompName->setText(shownRead(appPrompter(), [&](WriteResult& st) {
        return transfer::sourceLabel(source_.system, source_.companyId, source_.yearId, st);
    }));
    // Every later choice reads the same folder.
    Dir1->setEnabled(false);
    cmdBrowse->setEnabled(false);
    // The check box has to be locked too, since toggling it would run the handler that enables
    // Dir1 and cmdBrowse again. CmdSelComp stays enabled, so another company of the same folder
    // can still be picked.
    ChCurrent->setEnabled(false);
}

void frmImport::CmdOk_Click() {
    // The company id stays at 0 until one is chosen. Leaving here comes before the bar is shown or
    // anything is built, and the screen stays open.
    if (source_.companyId <= 0) {
        appPrompter().message(QStringLiteral("No Company to import data."),
                              QStringLiteral("validation Message"), MsgIcon::Information);
        return;
    }
    PrgBar1->setVisible(true);
    // This must come before the run reads ChMaster: transactions go in together with masters even
    // if masters was unticked after transactions was ticked.
    if (chTrans->isChecked()) ChMaster->setChecked(true);
    ScreenProgress progress(nullptr, PrgBar1, PrgBar2);
    transfer::ImportSource from{source_.folder,    source_.system, source_.masters,
                                source_.companyId, source_.yearId, lblCompName->text()};
    transfer::CompanyImport run(session_, from, progress);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = run.run(ChMaster->isChecked(), chTrans->isChecked());
    // Qt keeps override cursors on a stack, so the one set above needs exactly this one restore.
    // It comes before the messages, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    PrgBar1->setVisible(false);
    PrgBar2->setVisible(false);
    // What the run has to tell is shown on success and on failure alike, ahead of the failure
    // text. The screen closes in both cases, so a retry starts from a new screen.
    run.told().show(appPrompter());
    if (!ok) appPrompter().message(run.failure(), kTitleInformation, MsgIcon::Information);
    closeScreen(this);
}

// --- FrmImpPrd

FrmImpPrd::FrmImpPrd(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("FrmImpPrd"));
    setWindowTitle(QStringLiteral("Import Products"));
    kit::place(this, 2500, 500, 5580, 6750);

    auto* frame =
        kit::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Import options"));
    auto* options = new QVBoxLayout(frame);
    optPrd =
        kit::option(frame, QStringLiteral("optPrd"), QStringLiteral("Import products with groups"));
    optCust = kit::option(frame, QStringLiteral("optCust"), QStringLiteral("Import customers"));
    optSupp = kit::option(frame, QStringLiteral("optSupp"), QStringLiteral("Import suppliers"));
    // Adding the buttons to the frame's layout makes them children of one parent, and Qt then lets
    // just one of them be checked at a time. With optPrd checked below, there is a selection from
    // the start.
    for (QRadioButton* o : {optPrd, optCust, optSupp}) options->addWidget(o);
    optPrd->setChecked(true);
    Dir1 = kit::textBox(this, QStringLiteral("Dir1"));
    Dir1->setText(QDir::toNativeSeparators(session_.dataFolder()));
    cmdBrowse = kit::button(this, QStringLiteral("cmdBrowse"), QStringLiteral("..."));
    PgBar1 = kit::named<QProgressBar>(this, QStringLiteral("PgBar1"));
    kit::keepPlaceWhenHidden(PgBar1);
    PgBar1->setVisible(false);
    Label1 = kit::label(
        this, QStringLiteral("Label1"),
        QStringLiteral("Before importing data you have to insert data into MS Access database "
                       "name \"Import.mdb\". Please insert data into this database and then start "
                       "importing. \"Marindel\" will search for \"Import.mdb\" in the location you "
                       "selected above."));
    Label1->setWordWrap(true);
    CmdOk = kit::button(this, QStringLiteral("CmdOk"), QStringLiteral("&Ok"));
    CmdCancel = kit::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(frame, 0, 0, 1, 2);
    layout->addWidget(Dir1, 1, 0);
    layout->addWidget(cmdBrowse, 1, 1);
    layout->addWidget(PgBar1, 2, 0, 1, 2);
    layout->addWidget(Label1, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOk);
    buttons->addWidget(CmdCancel);
    layout->addLayout(buttons, 5, 0, 1, 2);
    kit::tabChain({optPrd, optCust, optSupp, Dir1, cmdBrowse, CmdOk, CmdCancel});

    connect(cmdBrowse, &QPushButton::clicked, this,
            [this] { chooseFolderInto(Dir1, QStringLiteral("Select the folder of Import.mdb")); });
    connect(CmdOk, &QPushButton::clicked, this, &FrmImpPrd::CmdOk_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this] { closeScreen(this); });
    installScreenKeys(this);
}

FrmImpPrd::~FrmImpPrd() = default;

void FrmImpPrd::CmdOk_Click() {
    const QString folder = QDir::fromNativeSeparators(Dir1->text().trimmed());
    // An empty box is refused here as well as a folder without the database file, before any
    // import object exists.
    if (!transfer::holdsImportDatabase(folder)) {
        appPrompter().message(transfer::kImportDatabaseMissing,
                              QStringLiteral("Validation Message"), MsgIcon::Critical);
        return;
    }
    // Products is the fallback: it is taken when neither of the other two options is checked.
    const transfer::ImportKind kind = optCust->isChecked()   ? transfer::ImportKind::Customers
                                      : optSupp->isChecked() ? transfer::ImportKind::Suppliers
                                                             : transfer::ImportKind::Products;
    PgBar1->setVisible(true);
    ScreenProgress progress(nullptr, PgBar1, nullptr);
    // Each click builds a new MasterImport, so no names or keys are carried from one import to the
    // next.
    transfer::MasterImport run(session_, progress);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = run.run(folder, kind);
    QApplication::restoreOverrideCursor();
    // The bar goes away after a products import, whether or not it worked; after customers or
    // suppliers it stays in view.
    if (kind == transfer::ImportKind::Products) PgBar1->setVisible(false);
    // A failure leaves the screen open with folder and option as set, so the user can put the
    // database right and press Ok again.
    if (!ok) {
        appPrompter().message(run.failure(), run.failureTitle(), MsgIcon::Information);
        return;
    }
    appPrompter().message(transfer::kImportDone, QStringLiteral("Message"), MsgIcon::Information);
}

}  // namespace hal

#include "moc_import_screens.cpp"
