/*
 * Builds the window in which the user names a source folder, picks a company and year in it and
 * ticks what to merge, then runs the merge. Choosing a company fills source_ and the ids copied
 * from it, and a run refuses to start before that. A run keeps a fixed order: log opened, masters
 * if ticked, transactions, log closed, screen closed. Both stages write to the same log and
 * progress display, and a failure in either leaves through one shared exit. The import screens are
 * registered here too, beside this one.
 */
#include "transfer/merge_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "core/result_notes.h"
#include "core/screen_opener.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "transfer/import_screens.h"
#include "transfer/master_merge.h"
#include "transfer/merge_log.h"
#include "transfer/merge_source.h"
#include "transfer/source_picker_screen.h"
#include "transfer/transaction_merge.h"

namespace hal {

frmMergeVOK::frmMergeVOK(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), source_(session, QStringLiteral("merge")) {
    setObjectName(QStringLiteral("frmMergeVOK"));
    setWindowTitle(QStringLiteral("Merge"));
    kit::place(this, 1000, 500, 10410, 6015);

    auto* pathLabel =
        kit::label(this, QStringLiteral("Label1"), QStringLiteral("Seelct &Path of Source Data :"));
    txtPath = kit::textBox(this, QStringLiteral("txtPath"));
    // The buddy link makes the label's Alt+P mnemonic put the focus in the text box.
    pathLabel->setBuddy(txtPath);
    cmdBrowse = kit::button(this, QStringLiteral("cmdBrowse"), QStringLiteral("..."));
    auto* compLabel =
        kit::label(this, QStringLiteral("lblComp"), QStringLiteral("Import From Company :"));
    lblCompName = kit::label(this, QStringLiteral("lblCompName"));
    CmdSelComp =
        kit::button(this, QStringLiteral("CmdSelComp"), QStringLiteral("Selec&t Company ..."));

    auto* frame = kit::named<QGroupBox>(this, QStringLiteral("Frame1"), QString());
    auto* boxes = new QGridLayout(frame);
    ChMaster = kit::check(frame, QStringLiteral("ChMaster"), QStringLiteral("Masters"));
    ChTrans = kit::check(frame, QStringLiteral("ChTrans"), QStringLiteral("Transactions"));
    // The kinds' boxes, in the order a run takes them.
    static const char* const kKindBoxes[transfer::kTransactionKinds] = {
        "ChDC",     "ChGRN",     "ChSale",    "ChPur",   "ChSalRet", "ChPurRet", "ChOpBal",
        "ChOpStk",  "ChQuot",    "ChExStk",   "ChShStk", "ChSO",     "ChPO",     "ChCashDep",
        "ChCashWi", "ChReceipt", "ChPayment", "ChJV",    "ChDr",     "ChCr"};
    boxes->addWidget(ChMaster, 0, 0);
    boxes->addWidget(ChTrans, 0, 1);
    // The box at index k stands for TransactionKind(k). CmdOk_Click turns the index back into the
    // kind, so the names above and the enum must keep the same order.
    for (int k = 0; k < transfer::kTransactionKinds; ++k) {
        QCheckBox* box =
            kit::check(frame, QString::fromLatin1(kKindBoxes[k]),
                       QString::fromLatin1(
                           transfer::transactionKindInfo(transfer::TransactionKind(k)).caption));
        kindBoxes << box;
        // Masters and Transactions take the first two cells of a four-column grid. Kind 0
        // therefore lands in row 0, column 2, and kind 2 (at = 4) starts row 1.
        const int at = k + 2;
        boxes->addWidget(box, at / 4, at % 4);
    }

    Picture1 = kit::label(this, QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    PrgBar1 = kit::named<QProgressBar>(this, QStringLiteral("PrgBar1"));
    PrgBar2 = kit::named<QProgressBar>(this, QStringLiteral("PrgBar2"));
    // The casts give the braced list a single element type; without them the loop would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(PrgBar1),
                       static_cast<QWidget*>(PrgBar2)})
        kit::keepPlaceWhenHidden(w);
    CmdOk = kit::button(this, QStringLiteral("CmdOk"), QStringLiteral("&Ok"));
    CmdCancel = kit::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(pathLabel, 0, 0);
    layout->addWidget(txtPath, 0, 1, 1, 2);
    layout->addWidget(cmdBrowse, 0, 3);
    layout->addWidget(compLabel, 1, 0);
    layout->addWidget(lblCompName, 1, 1, 1, 2);
    layout->addWidget(CmdSelComp, 1, 3);
    layout->addWidget(frame, 2, 0, 1, 4);
    layout->addWidget(Picture1, 3, 0, 1, 4);
    layout->addWidget(PrgBar1, 4, 0, 1, 4);
    layout->addWidget(PrgBar2, 5, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOk);
    buttons->addWidget(CmdCancel);
    layout->addLayout(buttons, 6, 0, 1, 4);
    QList<QWidget*> order{txtPath, cmdBrowse, CmdSelComp, ChMaster, ChTrans};
    for (QCheckBox* box : kindBoxes) order << box;
    order << CmdOk << CmdCancel;
    // Each call places the second widget right after the first, so the pairs are linked from front
    // to back.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        const QString folder = appPrompter().folderName(
            QStringLiteral("Seelct Path of Source Data :"), txtPath->text().trimmed());
        // An empty answer leaves the typed path alone. The native separators put in here are
        // turned back when the company is chosen.
        if (!folder.isEmpty()) txtPath->setText(QDir::toNativeSeparators(folder));
    });
    connect(CmdSelComp, &QPushButton::clicked, this, &frmMergeVOK::CmdSelComp_Click);
    // "Transactions" ticks every kind and "Masters"; cleared, it clears the kinds.
    connect(ChTrans, &QCheckBox::clicked, this, [this](bool on) {
        // The clicked signal comes from the user's action and not from setChecked, so ticks set by
        // code do not pass through here. Clearing leaves Masters as it was.
        if (on) ChMaster->setChecked(true);
        for (QCheckBox* box : kindBoxes) box->setChecked(on);
    });
    connect(CmdOk, &QPushButton::clicked, this, &frmMergeVOK::CmdOk_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this] { closeScreen(this); });
    installScreenKeys(this);
    showRun(false);
}

frmMergeVOK::~frmMergeVOK() = default;

// Switches the screen between idle and running. The second bar starts hidden in both states, and
// the text is cleared on going idle so that an old message does not reappear with the next run.
void frmMergeVOK::showRun(bool running) {
    Picture1->setVisible(running);
    PrgBar1->setVisible(running);
    PrgBar2->setVisible(false);
    if (!running) Picture1->clear();
}

void frmMergeVOK::CmdSelComp_Click() {
    // When no choice is made the ids and the label keep their earlier values, so folder, company
    // and year change together or not at all.
    if (!source_.choose(QDir::fromNativeSeparators(txtPath->text().trimmed()), this)) return;
    strAppPath = source_.folder;
    intSrcCompId = source_.companyId;
    intSrcYearId = source_.yearId;
    lblCompName->setText(shownRead(appPrompter(), [&](WriteResult& st) {
        return transfer::sourceLabel(source_.system, intSrcCompId, intSrcYearId, st);
    }));
}

void frmMergeVOK::CmdOk_Click() {
    // The id starts at 0 and is set by CmdSelComp_Click, so this stops a run with no source
    // chosen.
    if (intSrcCompId <= 0) {
        appPrompter().message(QStringLiteral("No Company to import data."),
                              QStringLiteral("validation Message"), MsgIcon::Information);
        return;
    }
    // With no kind ticked the set stays empty, and the transaction stage is still run with it.
    QSet<transfer::TransactionKind> ticked;
    for (int k = 0; k < kindBoxes.size(); ++k)
        if (kindBoxes[k]->isChecked()) ticked.insert(transfer::TransactionKind(k));
    transfer::MergeLog log;
    // The log is opened before any stage starts, so a failure here returns with nothing merged and
    // the screen still idle.
    if (!log.open(QDir(session_.dataFolder()).filePath(transfer::kMergeLogName))) {
        appPrompter().message(QStringLiteral("(Merging) ") + log.errorString(), kTitleInformation,
                              MsgIcon::Information);
        return;
    }
    log.writeHeader(QDateTime::currentDateTime(), lblCompName->text(), session_.strCompName,
                    session_.dtFinYrFr, session_.dtFinYrTo);
    showRun(true);
    // Masters may have been unticked after Transactions was ticked; this ticks it again. Single
    // kinds ticked without Transactions leave Masters as the user set it.
    if (ChTrans->isChecked()) ChMaster->setChecked(true);
    ScreenProgress progress(Picture1, PrgBar1, PrgBar2);
    // A failed stage is written to the log and told; what it committed before stays.
    auto failed = [&](const QString& failure) {
        // The wait cursor goes and the log is closed before the message waits for the user. The
        // screen stays open afterwards.
        QApplication::restoreOverrideCursor();
        log.writeLine(failure);
        log.close();
        showRun(false);
        appPrompter().message(failure, kTitleInformation, MsgIcon::Information);
    };
    // Override cursors stack, so each way out from here restores exactly once: failed() on an
    // error, the call after both stages otherwise.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (ChMaster->isChecked()) {
        // Masters go first because the documents merged next point at accounts, products and units
        // of the selected company.
        transfer::MasterMerge merge(session_, source_.masters, intSrcCompId, log, progress);
        if (!merge.run()) return failed(merge.failure());
        log.writeLine();
    }
    transfer::TransactionMerge transactions(session_, source_.system, source_.masters, strAppPath,
                                            intSrcCompId, intSrcYearId, log, progress);
    const bool merged = transactions.run(ticked);
    // Shown before the result is tested, so what the stage has to tell also reaches the user when
    // it failed, ahead of the failure itself.
    transactions.told().show(appPrompter());
    if (!merged) return failed(transactions.failure());
    QApplication::restoreOverrideCursor();
    showRun(false);
    // The data is already merged at this point. A log that fails to close still replaces the
    // success message, and the screen stays open.
    if (!log.close()) {
        appPrompter().message(QStringLiteral("(Merging) ") + log.errorString(), kTitleInformation,
                              MsgIcon::Information);
        return;
    }
    appPrompter().message(QStringLiteral("Data merged successfully."), kTitleInformation,
                          MsgIcon::Information);
    closeScreen(this);
}

// Each factory passes on the session alone and ignores the screen arguments.
void registerTransferScreens(ScreenRegistry& dispatcher) {
    dispatcher.registerScreen(QStringLiteral("frmMergeVOK"),
                              [](Session& s, const ScreenArgs&) { return new frmMergeVOK(s); });
    dispatcher.registerScreen(QStringLiteral("frmImport"),
                              [](Session& s, const ScreenArgs&) { return new frmImport(s); });
    dispatcher.registerScreen(QStringLiteral("FrmImpPrd"),
                              [](Session& s, const ScreenArgs&) { return new FrmImpPrd(s); });
}

}  // namespace hal

#include "moc_merge_screen.cpp"
