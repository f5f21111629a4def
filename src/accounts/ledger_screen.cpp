#include "accounts/ledger_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounts/ledger_list.h"
#include "accounts/ledger_outputs.h"
#include "core/dates.h"
#include "core/ledger_drill.h"
#include "core/query.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"
#include "printing/printer_canvas.h"
#include "printing/printer_port.h"
#include "printing/report_runner.h"

namespace hal {

namespace {

const QString kNoCode = QStringLiteral("There is no Account with this code!");
const QString kNoName = QStringLiteral("There is no Account with this name!");

// The account whose code (or name), trimmed and in capitals, is the text; 0
// when none.
long long accountBy(const Session& s, const char* column, const QString& text) {
    return qint64(GetSqlNumber(
        appPrompter(), s.cnMst,
        QStringLiteral("SELECT ActMst.ActId FROM ActMst JOIN ActGrpMst ON ActMst.ActGrpId = "
                       "ActGrpMst.ActGrpId WHERE ActMst.NewId = ? AND UPPER(TRIM(ActMst.%1)) = ?")
            .arg(QLatin1String(column)),
        {s.intSelNewId, text.trimmed().toUpper()}));
}

QString accountField(const Session& s, const char* column, long long actId) {
    return GetSqlText(appPrompter(), s.cnMst,
                      QStringLiteral("SELECT %1 FROM ActMst WHERE ActId = ?")
                          .arg(QLatin1String(column)),
                      {actId});
}

void refuseApostrophe(QLineEdit* box) {
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), box));
}

QString reportFailure(const ReportError& e, const ReportRunSettings&) {
    return e.description + u' ' + QString::number(e.number) + u' ' + e.source;
}

// "(Printnig ) " and the error, as the prints report a failed step.
void showPrintFailure(const WriteResult& st) {
    appPrompter().message(QStringLiteral("(Printnig ) ") + st.message(), kTitleInformation,
                          MsgIcon::Information);
}

}  // namespace

// --- the list window

LedgerListParts buildLedgerListWindow(QWidget* window, const QList<ListColumn>& columns,
                                      const std::function<void()>& openRow) {
    LedgerListParts p;
    kit::place(window, 10, 10, 11880, 7200);
    p.heading = kit::label(window, QStringLiteral("lblHdng"));
    QStringList titles;
    for (const ListColumn& c : columns) titles << c.caption;
    p.list = kit::list(window, QStringLiteral("lvwLedger"), titles);
    p.list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < columns.size(); ++i) {
        p.list->setColumnWidth(i, kit::twips(int(columns[i].width)));
        p.list->setColumnHidden(i, columns[i].width == 0);
        if (columns[i].alignment == kAlignRight)
            p.list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    p.close = kit::button(window, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(p.heading);
    layout->addWidget(p.list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(p.close);
    layout->addLayout(buttons);
    QObject::connect(p.close, &QPushButton::clicked, window, [window] { closeScreen(window); });
    QObject::connect(p.list, &QTreeWidget::itemClicked, window, [openRow] { openRow(); });
    return p;
}

frmLedger::frmLedger(Session& session, const LedgerListRequest& request, QWidget* parent)
    : QWidget(parent), session_(session), request_(request) {
    setObjectName(QStringLiteral("frmLedger"));
    setWindowTitle(QStringLiteral("Ledger"));
    const LedgerListParts parts =
        buildLedgerListWindow(this, LedgerListColumns(), [this] { openSelected(); });
    lblHdng = parts.heading;
    lvwLedger = parts.list;
    cmdClose = parts.close;
    setControlTag(lvwLedger, QStringLiteral("NOENTER"));
    lvwLedger->installEventFilter(this);
    FillLedgerList();
}

bool frmLedger::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvwLedger && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openSelected();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmLedger::FillLedgerList() {
    const QString name = GetSqlText(
        appPrompter(), session_.cnMst, QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"),
        {request_.actId});
    lblHdng->setText(LedgerListHeading(name, request_.from, request_.to));
    QList<LedgerRow> rows;
    WriteResult st;
    if (!ReadLedgerRun(session_.cnWork, request_.runId, rows, st)) {
        appPrompter().message(QStringLiteral("(Working) ") + st.message(), kTitleInformation,
                              MsgIcon::Information);
        return;
    }
    const QList<ListColumn> columns = LedgerListColumns();
    for (const LedgerListLine& line : LedgerListLines(rows, request_.interest, request_.to)) {
        auto* item = new QTreeWidgetItem(lvwLedger, line.cells);
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].alignment == kAlignRight)
                item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        for (int c : line.boldCells) {
            QFont f = item->font(c);
            f.setBold(true);
            item->setFont(c, f);
        }
        if (line.redBalance) item->setForeground(kLedgerBalanceColumn, Qt::red);
    }
}

void frmLedger::openSelected() {
    QTreeWidgetItem* item = lvwLedger->currentItem();
    if (!item || !item->isSelected()) return;
    const long long trnId = qint64(accessVal(item->text(kLedgerTrnIdColumn)));
    const int docId = int(accessVal(item->text(kLedgerDocIdColumn)));
    OpenLedgerSourceDoc(session_, trnId, docId, session_.cnDat2, appPrompter(), session_.cnMst2);
}

// --- the selection window

rptLedger::rptLedger(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("rptLedger"));
    setWindowTitle(QStringLiteral("Ledger"));
    kit::place(this, 2500, 1000, 6015, 6495);

    DTPFrDt = kit::dateBox(this, QStringLiteral("DTPFrDt"));
    DTPToDt = kit::dateBox(this, QStringLiteral("DTPToDt"));
    for (QDateEdit* d : {DTPFrDt, DTPToDt}) d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    DTPFrDt->setDate(session.dtFinYrFr);
    DTPToDt->setDate(QDate::currentDate());
    txtActCode = kit::textBox(this, QStringLiteral("txtActCode"));
    cmbActName = kit::combo(this, QStringLiteral("cmbActName"));
    cmbActName->setEditable(true);
    cmbActName->setInsertPolicy(QComboBox::NoInsert);
    refuseApostrophe(txtActCode);
    refuseApostrophe(cmbActName->lineEdit());
    chkInt = kit::check(this, QStringLiteral("chkInt"), QStringLiteral("Calculate interest by rate"));
    txtIntRate = kit::textBox(this, QStringLiteral("txtIntRate"));
    chkActFilt = kit::check(this, QStringLiteral("chkActFilt"), QStringLiteral("Filter on account"));
    cmbActFilt = kit::combo(this, QStringLiteral("cmbActFilt"));
    dropDownOnFocus(cmbActName);
    dropDownOnFocus(cmbActFilt);

    PrintOutputOptions options;
    options.textModes = {{QStringLiteral("optTextMode"), QStringLiteral("&Text Mode")}};
    options.firstTextModeChosen = true;
    options.withPreview = true;
    output = new PrintOutputFrame(options, this);
    // The stationery and the pages belong to the print mode: enabled with it.
    auto* mode = output->findChild<QGroupBox*>(QStringLiteral("fraPrintMode"));
    auto* paper = kit::named<QWidget>(mode, QStringLiteral("fraPaper"));
    OptA4 = kit::option(paper, QStringLiteral("OptA4"), QStringLiteral("A4 Size"));
    Opt12 = kit::option(paper, QStringLiteral("Opt12"), QStringLiteral("12 inch"));
    chSelPg = kit::check(paper, QStringLiteral("chSelPg"), QStringLiteral("Selected Pages"));
    txtPgNo = kit::textBox(paper, QStringLiteral("txtPgNo"));
    OptA4->setChecked(true);
    txtPgNo->setEnabled(false);
    auto* paperLayout = new QGridLayout(paper);
    paperLayout->setContentsMargins(0, 0, 0, 0);
    paperLayout->addWidget(OptA4, 0, 0);
    paperLayout->addWidget(Opt12, 0, 1);
    paperLayout->addWidget(chSelPg, 1, 0);
    auto* pageLabel = kit::label(paper, QStringLiteral("lblPgNo"), QStringLiteral("From Page No. "));
    pageLabel->setBuddy(txtPgNo);
    paperLayout->addWidget(pageLabel, 2, 0);
    paperLayout->addWidget(txtPgNo, 2, 1);
    if (mode) mode->layout()->addWidget(paper);

    pg = kit::named<QProgressBar>(this, QStringLiteral("pg"));
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(kit::label(this, QStringLiteral("lblFrDt"), QStringLiteral("From Date")), row, 0);
    grid->addWidget(DTPFrDt, row, 1);
    grid->addWidget(kit::label(this, QStringLiteral("lblToDt"), QStringLiteral("To Date")), row, 2);
    grid->addWidget(DTPToDt, row++, 3);
    grid->addWidget(kit::label(this, QStringLiteral("lblActCode"), QStringLiteral("Account")), row, 0);
    grid->addWidget(txtActCode, row, 1);
    grid->addWidget(cmbActName, row++, 2, 1, 2);
    grid->addWidget(chkInt, row, 0, 1, 2);
    grid->addWidget(txtIntRate, row, 2);
    grid->addWidget(kit::label(this, QStringLiteral("lblIntRate"), QStringLiteral("% per year")), row++, 3);
    grid->addWidget(chkActFilt, row, 0, 1, 2);
    grid->addWidget(cmbActFilt, row++, 2, 1, 2);
    grid->addWidget(output, row++, 0, 1, 4);
    grid->addWidget(pg, row++, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, row, 0, 1, 4);
    kit::tabChain({DTPFrDt, DTPToDt, txtActCode, cmbActName, chkInt, txtIntRate, chkActFilt,
                   cmbActFilt, output, cmdOk, cmdClose});

    connect(chkActFilt, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) cmbActFilt->setCurrentIndex(-1);
        cmbActFilt->setEnabled(on);
    });
    connect(chSelPg, &QCheckBox::toggled, txtPgNo, &QLineEdit::setEnabled);
    connect(txtActCode, &QLineEdit::editingFinished, this, [this] { txtActCode_Validate(); });
    connect(cmbActName->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { cmbActName_Validate(); });
    connect(cmbActName, &QComboBox::activated, this, [this] { cmbActName_Validate(); });
    connect(cmdOk, &QPushButton::clicked, this, &rptLedger::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    fillAccountLists();
    cmbActFilt->setEnabled(false);
}

rptLedger::~rptLedger() {
    if (state_.lngActLedgId && session_.cnWork.isOpen())
        DeleteLedgerRun(session_.cnWork, state_.lngActLedgId);
}

void rptLedger::fillAccountLists() {
    QSqlQuery q = runQuery(
        session_.cnMst,
        QStringLiteral("SELECT ActMst.ActId, ActMst.ActName FROM ActMst JOIN ActGrpMst ON "
                       "ActMst.ActGrpId = ActGrpMst.ActGrpId WHERE ActMst.NewId = ? "
                       "ORDER BY ActMst.ActName"),
        {session_.intSelNewId});
    while (q.next()) {
        cmbActName->addItem(q.value(1).toString());
        cmbActFilt->addItem(q.value(1).toString(), q.value(0).toLongLong());
    }
    cmbActName->setCurrentIndex(-1);
    cmbActFilt->setCurrentIndex(-1);
}

long long rptLedger::accountId() const {
    return qint64(accessVal(controlTag(txtActCode)));
}

bool rptLedger::txtActCode_Validate() {
    const QString code = txtActCode->text();
    if (code.trimmed().isEmpty()) return true;
    const long long id = accountBy(session_, "ActUsrCode1", code);
    if (id <= 0) {
        appPrompter().message(kNoCode, kTitleValidation, MsgIcon::Exclamation);
        txtActCode->selectAll();
        txtActCode->setFocus();
        return false;
    }
    setControlTag(txtActCode, QString::number(id));
    const QSignalBlocker quiet(cmbActName);
    cmbActName->setCurrentIndex(cmbActName->findText(accountField(session_, "ActName", id)));
    return true;
}

bool rptLedger::cmbActName_Validate() {
    const QString name = cmbActName->currentText();
    if (name.trimmed().isEmpty()) {
        txtActCode->clear();
        setControlTag(txtActCode, QString());
        return true;
    }
    const long long id = accountBy(session_, "ActName", name);
    if (id <= 0) {
        appPrompter().message(kNoName, kTitleValidation, MsgIcon::Exclamation);
        cmbActName->setFocus();
        return false;
    }
    setControlTag(txtActCode, QString::number(id));
    txtActCode->setText(accountField(session_, "ActUsrCode1", id));
    return true;
}

bool rptLedger::checkRequest() {
    Prompter& p = appPrompter();
    DTPFrDt->setDate(FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, DTPFrDt->date(), p));
    DTPToDt->setDate(FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, DTPToDt->date(), p));
    if (DTPFrDt->date() > DTPToDt->date()) {
        p.message(QStringLiteral("ToDate Should be Greater than From Date"), kAppTitle);
        return false;
    }
    if (chkInt->isChecked() && accessVal(txtIntRate->text()) <= 0) {
        p.message(QStringLiteral("Please enter rate of interest."), QStringLiteral("Help message"),
                  MsgIcon::Information);
        txtIntRate->setFocus();
        return false;
    }
    if (chkActFilt->isChecked()) {
        if (cmbActFilt->currentIndex() < 0) {
            p.message(QStringLiteral(
                          "You had selected account filter. Please select account to filter."),
                      kTitleValidation, MsgIcon::Exclamation);
            cmbActFilt->setFocus();
            return false;
        }
        if (cmbActFilt->currentText().isEmpty()) {
            cmbActFilt->setFocus();
            return false;
        }
    }
    return true;
}

void rptLedger::cmdOk_Click() {
    if (!checkRequest()) return;
    LedgerRequest rq;
    rq.from = DTPFrDt->date();
    rq.to = DTPToDt->date();
    rq.actId = accountId();
    rq.interest = chkInt->isChecked();
    rq.rateText = txtIntRate->text();
    rq.filter = chkActFilt->isChecked();
    rq.filterActId = cmbActFilt->currentData().toLongLong();
    const WriteResult st =
        BuildLedgerRun(session_, rq, state_, session_.cnDat, session_.cnMst, session_.cnWork,
                       [this](int value, int maximum) {
                           pg->setMaximum(maximum);
                           pg->setValue(value);
                       });
    if (!st) {
        LedgerFailureMessage(st).showOn(appPrompter());
        return;
    }
    const PrintOutput out = output->output();
    if (out.preview)
        toPreview();
    else if (out.destination == OutputDestination::Printer)
        toPrinter();
    else if (out.destination == OutputDestination::File)
        toFile();
    else
        showList();
}

LedgerPrintRequest rptLedger::printRequest() const {
    LedgerPrintRequest rq;
    rq.runId = state_.lngActLedgId;
    rq.accountName = cmbActName->currentText();
    rq.from = DTPFrDt->date();
    rq.to = DTPToDt->date();
    rq.twelveInch = Opt12->isChecked();
    rq.startPage = chSelPg->isChecked() ? qMax(1, int(accessVal(txtPgNo->text()))) : 1;
    return rq;
}

void rptLedger::showList() {
    session_.intDocId = 1;
    if (auto* area = window()->findChild<QMdiArea*>()) {
        for (QMdiSubWindow* w : area->subWindowList()) {
            if (qobject_cast<frmLedger*>(w->widget())) {
                area->setActiveSubWindow(w);
                return;
            }
        }
    }
    LedgerListRequest rq{state_.lngActLedgId, accountId(), DTPFrDt->date(), DTPToDt->date(),
                         chkInt->isChecked()};
    kit::showChild(this, new frmLedger(session_, rq));
}

void rptLedger::toPrinter() {
    if (chSelPg->isChecked() && txtPgNo->text().trimmed().isEmpty()) {
        appPrompter().message(QStringLiteral("Enter Page No."), QString(), MsgIcon::Information);
        txtPgNo->setFocus();
        return;
    }
    WriteResult st;
    if (output->output().mode == PrinterMode::Window) {
        QPrinter printer(QPrinter::HighResolution);
        PainterCanvas canvas(&printer);
        if (!canvas.isActive()) {
            st.fail(DbError{-1, QStringLiteral("The printer is not ready."), QStringLiteral("Printer")});
        } else {
            PrintLedgerWindow(session_, session_.cnWork, printRequest(), canvas, st);
        }
        if (!st) showPrintFailure(st);
        return;
    }
    if (!PrintLedgerText(session_, session_.cnWork, printRequest(), textPrinterPort(), st,
                         appPrompter()))
        showPrintFailure(st);
}

void rptLedger::toFile() {
    if (!output->check(appPrompter())) return;
    WriteResult st;
    if (!WriteLedgerFile(session_, session_.cnWork, printRequest(), output->output().fileName, st))
        st.show(appPrompter(), kTitleInformative, MsgIcon::Exclamation);
}

void rptLedger::toPreview() {
    ReportRunner runner;
    ProduceReport(runner, LedgerPreviewRun(session_, printRequest()), appPrompter(), reportFailure,
                  kTitleInformative, MsgIcon::Exclamation);
}

}  // namespace hal
