/*
 * Four report selector forms: a product ledger, a ledger by product groups, a party ledger and a
 * date-wise report on ticked products. In each, computeRun turns the controls into a request, has
 * the rows built and leaves the run's id in runId_; present then hands that id to the report
 * runner, so it depends on a successful computeRun before it. The chosen product and party are
 * kept as ids in the tags of their code boxes, which the leave checks set from what is typed. The
 * party form extends the product form and reuses its product controls.
 */
#include "reports/stock_ledger_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/session.h"
#include "masters/product_search_screen.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/print_run_shown.h"
#include "printing/report_frame.h"
#include "printing/report_runner.h"
#include "reports/stock_ledger.h"
#include "reports/stock_movement_print.h"

namespace hal {

namespace {

// The group types the party list offers, and those whose accounts the
// ledger accepts by code or name: they differ in the employees' code, so an
// account of an 'EMPY' group is taken when typed though the list leaves it
// out.
const QString kLedgerPartyListTypes = QStringLiteral("'ASST', 'LIAB', 'EMPLY', 'PRTY', 'CASH'");
const QString kLedgerPartyGroupTypes = QStringLiteral("'ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH'");

// The company's account of that code (ActUsrCode1) or name, of any group;
// 0 when none.
long long ledgerPartyBy(const Session& s, bool byCode, const QString& text) {
    // Matching ignores case and outer blanks, so " ab1 " finds AB1. If several accounts match, the
    // lowest ActId wins; the account's group is tested separately, in ledgerPartyAccepted.
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("SELECT ActId FROM ActMst WHERE NewId = ? AND ") +
                               (byCode ? QStringLiteral("upper(trim(ActUsrCode1)) = ?")
                                       : QStringLiteral("upper(trim(ActName)) = ?")) +
                               QStringLiteral(" ORDER BY ActId LIMIT 1"),
                           {s.intSelNewId, text.trimmed().toUpper()});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The account belongs to a group of an accepted type.
bool ledgerPartyAccepted(const Session& s, long long actId) {
    // The type list is spliced in as SQL text because one bound parameter cannot stand for a list;
    // it is a constant, never typed input. The inner join also refuses an account whose group row
    // is absent.
    QSqlQuery q =
        runQuery(s.cnMst,
                 QStringLiteral("SELECT ActGrpMst.ActGrpId FROM ActMst JOIN ActGrpMst ON "
                                "ActMst.ActGrpId = ActGrpMst.ActGrpId WHERE ActMst.ActId = ? AND "
                                "ActGrpMst.ActGrpType IN (") +
                     kLedgerPartyGroupTypes + u')',
                 {actId});
    return q.next();
}

// The run to the screen's preview, the printer or "StkLdgr.odt".
void presentStockLedger(const Session& s, long long runId, const QDate& from, const QDate& to,
                        const PrintOutput& output, StockLedgerStyle style) {
    presentLedgerRun(StockLedgerReportRun(s, runId, from, to,
                                          output.destination == OutputDestination::File, style),
                     output);
}

}  // namespace

void presentLedgerRun(ReportRunSettings run, const PrintOutput& output) {
    // Only the printer overrides the destination; otherwise the run keeps what its settings came
    // with. run is a copy, so the caller's settings stay as they were.
    if (output.destination == OutputDestination::Printer)
        run.destination = ReportDestination::Printer;
    ReportRunner runner;
    if (ProduceReport(runner, run, appPrompter(), StockMovementPrintFailure, kTitleInformation) &&
        !runner.writtenFile().isEmpty())
        appPrompter().message(reportFileWrittenMessage(runner.writtenFile()), kTitleInformative,
                              MsgIcon::Information);
}

RptStockLedger::RptStockLedger(Session& session, QWidget* parent)
    : RptStockLedger(session, QStringLiteral("RptStockLedger"), parent) {}

RptStockLedger::RptStockLedger(Session& session, const QString& formName, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(formName), parent) {
    cboProduct = reportProductCombo(this, session);
    dropDownOnFocus(cboProduct);
    // Enter moves on from every control, the open list too.
    enterInOpenListMovesOn(cboProduct);
    txtPrdId = kit::textBox(this, QStringLiteral("txtPrdId"));
    kit::refuseApostrophe(txtPrdId);
    selectAllOnFocus(txtPrdId);
    cmdAdvSrchPrd =
        kit::button(this, QStringLiteral("cmdAdvSrchPrd"), QStringLiteral("&Advance Search"));
    auto* name = kit::label(this, QStringLiteral("lblProduct"), QStringLiteral("Product Name:"));
    name->setBuddy(cboProduct);
    auto* code = kit::label(this, QStringLiteral("lblPrdId"), QStringLiteral("Product Code:"));
    code->setBuddy(txtPrdId);
    // Rows 0 and 1 stay free here: RptStkLdgParty puts its party and its product choice there.
    options_->addWidget(name, 2, 0);
    options_->addWidget(cboProduct, 2, 1, 1, 2);
    options_->addWidget(code, 3, 0);
    options_->addWidget(txtPrdId, 3, 1);
    options_->addWidget(cmdAdvSrchPrd, 3, 2);
    // From the period at the top through the product to Ok, as they stand.
    kit::tabChain(
        {dtpStartDate, dtpEndDate, cboProduct, txtPrdId, cmdAdvSrchPrd, FrDest, cmdOk, cmdClose});
    // Each check returns false to refuse what was typed. Typing alone does not choose a product:
    // the tag that productId reads is written by these checks and by showProduct.
    setLeaveCheck(cboProduct, [this] { return CboProduct_Validate(); });
    setLeaveCheck(txtPrdId, [this] { return txtPrdId_Validate(); });
    connect(cmdAdvSrchPrd, &QPushButton::clicked, this, &RptStockLedger::cmdAdvSrchPrd_Click);
}

long long RptStockLedger::productId() const {
    return controlTag(txtPrdId).toLongLong();
}

// Sets code, name and tag together from the masters. An id of 0, or one PrdMst does not hold,
// empties all three, so no earlier product stays behind.
void RptStockLedger::showProduct(long long prdId) {
    QString code, name;
    QSqlQuery q =
        runQuery(session_.cnMst,
                 QStringLiteral("SELECT PrdCode, PrdName FROM PrdMst WHERE PrdId = ?"), {prdId});
    if (prdId != 0 && q.next()) {
        code = q.value(0).toString();
        name = q.value(1).toString();
    } else {
        prdId = 0;
    }
    txtPrdId->setText(code);
    setControlTag(txtPrdId, prdId ? QString::number(prdId) : QString());
    cboProduct->setEditText(name);
}

// Takes the name box as the source and fills code and tag from it. A blank name means no product
// and is accepted, which leaves checkSelection to insist on one. An unknown name stays in the box
// to be corrected, while code and tag are emptied.
bool RptStockLedger::CboProduct_Validate() {
    const QString text = cboProduct->currentText();
    if (text.trimmed().isEmpty()) {
        txtPrdId->clear();
        setControlTag(txtPrdId, QString());
        return true;
    }
    const long long id = FindReportProduct(session_, false, text);
    if (id == 0) {
        appPrompter().message(QStringLiteral("Product not found."), kReportValidationTitle,
                              MsgIcon::Information);
        txtPrdId->clear();
        setControlTag(txtPrdId, QString());
        return false;
    }
    QSqlQuery q = runQuery(session_.cnMst,
                           QStringLiteral("SELECT PrdCode FROM PrdMst WHERE PrdId = ?"), {id});
    txtPrdId->setText(q.next() ? q.value(0).toString() : QString());
    setControlTag(txtPrdId, QString::number(id));
    return true;
}

// The mirror of CboProduct_Validate, with the code as the source. A blank code passes and changes
// nothing, so a product chosen by name remains chosen.
bool RptStockLedger::txtPrdId_Validate() {
    const QString text = txtPrdId->text();
    if (text.trimmed().isEmpty()) return true;
    const long long id = FindReportProduct(session_, true, text);
    if (id == 0) {
        appPrompter().message(QStringLiteral("Product Not found"), kReportValidationTitle,
                              MsgIcon::Information);
        cboProduct->setEditText(QString());
        setControlTag(txtPrdId, QString());
        return false;
    }
    QSqlQuery q = runQuery(session_.cnMst,
                           QStringLiteral("SELECT PrdName FROM PrdMst WHERE PrdId = ?"), {id});
    cboProduct->setEditText(q.next() ? q.value(0).toString() : QString());
    setControlTag(txtPrdId, QString::number(id));
    return true;
}

void RptStockLedger::cmdAdvSrchPrd_Click() {
    ProductSearchWindow search(session_, ProductSearchKind::Single, this);
    search.exec();
    showProduct(search.chosen().productId);
}

bool RptStockLedger::checkSelection() {
    // Both are needed: a name whose check failed has no tag, and a tag left behind by an emptied
    // name box does not count.
    if (cboProduct->currentText().trimmed().isEmpty() || productId() == 0) {
        appPrompter().message(kSelectProductForLedgerText, kBillingTitle, MsgIcon::Information);
        return false;
    }
    return true;
}

// No style is set, so the request's default applies; present names Product for the same run. The
// run's id comes back in runId_, and a failure is shown here, so the caller gets only true or
// false.
bool RptStockLedger::computeRun(const RunProgress& progress) {
    StockLedgerRequest rq;
    rq.from = dtpStartDate->date();
    rq.to = dtpEndDate->date();
    rq.prdId = productId();
    const WriteResult st = BuildStockLedgerRun(session_, rq, runId_, progress);
    if (!st) ProductLedgerFailure(st).showOn(appPrompter());
    return bool(st);
}

// The dates are read from the controls again, so they must still be those computeRun used, or the
// report's period would not fit its rows.
void RptStockLedger::present(const PrintOutput& output) {
    presentStockLedger(session_, runId_, dtpStartDate->date(), dtpEndDate->date(), output,
                       StockLedgerStyle::Product);
}

RptStkLdgrTree::RptStkLdgrTree(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("RptStkLdgrTree")), parent) {
    finishLayout({});
}

bool RptStkLdgrTree::computeRun(const RunProgress& progress) {
    StockLedgerRequest rq;
    rq.from = dtpStartDate->date();
    rq.to = dtpEndDate->date();
    rq.groupIds = checkedGroupIds();
    rq.style = StockLedgerStyle::Tree;
    const WriteResult st = BuildStockLedgerRun(session_, rq, runId_, progress);
    if (!st) StockLedgerFailure(st).showOn(appPrompter());
    return bool(st);
}

void RptStkLdgrTree::present(const PrintOutput& output) {
    presentStockLedger(session_, runId_, dtpStartDate->date(), dtpEndDate->date(), output,
                       StockLedgerStyle::Tree);
}

// The base constructor has already made the product controls, their leave checks and a tab chain;
// this one adds the party above them and sets a new chain running through both.
RptStkLdgParty::RptStkLdgParty(Session& session, QWidget* parent)
    : RptStockLedger(session, QStringLiteral("RptStkLdgParty"), parent) {
    cmdAdvSrchPrd->setText(QStringLiteral("&Advance Search ..."));
    TxtParty = kit::textBox(this, QStringLiteral("TxtParty"));
    kit::refuseApostrophe(TxtParty);
    selectAllOnFocus(TxtParty);
    CmbParty = kit::combo(this, QStringLiteral("CmbParty"));
    CmbParty->setEditable(true);
    // lineEdit is null until the combo is editable, so setEditable has to come first.
    kit::refuseApostrophe(CmbParty->lineEdit());
    QSqlQuery q = runQuery(
        session.cnMst,
        QStringLiteral("SELECT ActMst.ActName FROM ActMst JOIN ActGrpMst ON ActGrpMst.ActGrpId = "
                       "ActMst.ActGrpId WHERE ActMst.NewId = ? AND ActGrpMst.ActGrpType IN (") +
            kLedgerPartyListTypes + QStringLiteral(") ORDER BY ActMst.ActName"),
        {session.intSelNewId});
    while (q.next()) CmbParty->addItem(q.value(0).toString());
    // Adding the first item to an empty combo makes it current; -1 undoes that, so the form opens
    // with no party chosen.
    CmbParty->setCurrentIndex(-1);
    dropDownOnFocus(CmbParty);
    enterInOpenListMovesOn(CmbParty);
    auto* fraPrd = kit::named<QGroupBox>(this, QStringLiteral("fraPrd"), QStringLiteral("Product"));
    auto* prdLine = new QHBoxLayout(fraPrd);
    OptPrd[0] = kit::option(fraPrd, QStringLiteral("OptPrd0"), QStringLiteral("All"));
    OptPrd[1] = kit::option(fraPrd, QStringLiteral("OptPrd1"), QStringLiteral("Selected"));
    prdLine->addWidget(OptPrd[0]);
    prdLine->addWidget(OptPrd[1]);
    OptPrd[0]->setChecked(true);
    auto* label = kit::label(this, QStringLiteral("lblParty"), QStringLiteral("Party"));
    label->setBuddy(TxtParty);
    options_->addWidget(label, 0, 0);
    options_->addWidget(TxtParty, 0, 1);
    options_->addWidget(CmbParty, 0, 2);
    options_->addWidget(fraPrd, 1, 1, 1, 2);
    // From the period at the top through the party and the product to Ok.
    kit::tabChain({dtpStartDate, dtpEndDate, TxtParty, CmbParty, OptPrd[0], OptPrd[1], cboProduct,
                   txtPrdId, cmdAdvSrchPrd, FrDest, cmdOk, cmdClose});
    setLeaveCheck(TxtParty, [this] { return TxtParty_Validate(); });
    setLeaveCheck(CmbParty, [this] { return CmbParty_Validate(); });
}

long long RptStkLdgParty::partyId() const {
    return controlTag(TxtParty).toLongLong();
}

// Finds the account by code, then tests its group, and only then writes name and tag. A blank code
// passes and leaves a party chosen by name as it was. Both refusals show the same text but differ
// in what they leave behind.
bool RptStkLdgParty::TxtParty_Validate() {
    if (TxtParty->text().trimmed().isEmpty()) return true;
    const QString refused = QStringLiteral("There is no party with this code.");
    const long long id = ledgerPartyBy(session_, true, TxtParty->text());
    if (id == 0) {
        // No account of that code: the party chosen before stays.
        appPrompter().message(refused, QString(), MsgIcon::None);
        return false;
    }
    if (!ledgerPartyAccepted(session_, id)) {
        // An account outside the accepted groups: none stays chosen.
        appPrompter().message(refused, QString(), MsgIcon::None);
        setControlTag(TxtParty, QString());
        CmbParty->setCurrentIndex(-1);
        CmbParty->setEditText(QString());
        return false;
    }
    QSqlQuery q = runQuery(session_.cnMst,
                           QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"), {id});
    CmbParty->setEditText(q.next() ? q.value(0).toString() : QString());
    setControlTag(TxtParty, QString::number(id));
    return true;
}

// The name is the source here and the code box follows. A blank name clears the party and is
// accepted, so checkSelection is what finally demands one. An unknown name and an account outside
// the accepted groups get the same message.
bool RptStkLdgParty::CmbParty_Validate() {
    if (CmbParty->currentText().trimmed().isEmpty()) {
        TxtParty->clear();
        setControlTag(TxtParty, QString());
        return true;
    }
    const long long id = ledgerPartyBy(session_, false, CmbParty->currentText());
    if (id == 0 || !ledgerPartyAccepted(session_, id)) {
        appPrompter().message(QStringLiteral("There is no party with this name."),
                              kReportValidationTitle, MsgIcon::Information);
        return false;
    }
    QSqlQuery q = runQuery(session_.cnMst,
                           QStringLiteral("SELECT ActUsrCode1 FROM ActMst WHERE ActId = ?"), {id});
    TxtParty->setText(q.next() ? q.value(0).toString() : QString());
    setControlTag(TxtParty, QString::number(id));
    return true;
}

// Replaces the product form's check, since a product is needed only when Selected is on; the party
// is needed either way.
bool RptStkLdgParty::checkSelection() {
    if (partyId() == 0) {
        appPrompter().message(QStringLiteral("Select the party."), kReportValidationTitle,
                              MsgIcon::Information);
        focusDroppingList(CmbParty);
        return false;
    }
    if (OptPrd[1]->isChecked() && productId() == 0) {
        appPrompter().message(kSelectProductForLedgerText, kBillingTitle, MsgIcon::Information);
        focusDroppingList(cboProduct);
        return false;
    }
    return true;
}

bool RptStkLdgParty::computeRun(const RunProgress& progress) {
    StockLedgerRequest rq;
    rq.from = dtpStartDate->date();
    rq.to = dtpEndDate->date();
    rq.style = StockLedgerStyle::Party;
    rq.partyId = partyId();
    // The combo's text, not the stored account name, is what the row writer puts on the party
    // ledger's rows, opening rows included.
    rq.partyName = CmbParty->currentText();
    // With All chosen, prdId keeps its default even if a product still stands in the boxes.
    if (OptPrd[1]->isChecked()) rq.prdId = productId();
    const WriteResult st = BuildStockLedgerRun(session_, rq, runId_, progress);
    if (!st) PartyLedgerFailure(st).showOn(appPrompter());
    return bool(st);
}

void RptStkLdgParty::present(const PrintOutput& output) {
    presentStockLedger(session_, runId_, dtpStartDate->date(), dtpEndDate->date(), output,
                       StockLedgerStyle::Party);
}

rptStkMntDtPrd::rptStkMntDtPrd(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("rptStkMntDtPrd")), parent) {
    auto* frame = kit::named<QGroupBox>(this, QStringLiteral("fraProducts"));
    frame->setTitle(QStringLiteral("    Select Products   "));
    lvwProducts = kit::list(this, QStringLiteral("lvwProducts"),
                            {QStringLiteral("Prod. Code"), QStringLiteral("Product Name"),
                             QStringLiteral("Product Id")});
    lvwProducts->setColumnWidth(0, kit::twips(1000));
    lvwProducts->setColumnWidth(1, kit::twips(2650));
    // The hidden column carries the PrdId that checkedProducts reads back, so its position must
    // stay 2.
    lvwProducts->setColumnHidden(2, true);
    QSqlQuery q =
        runQuery(session.cnMst,
                 QStringLiteral(
                     "SELECT PrdCode, PrdName, PrdId FROM PrdMst WHERE NewId = ? ORDER BY PrdName"),
                 {session.intSelNewId});
    while (q.next()) {
        auto* item = new QTreeWidgetItem(
            lvwProducts, {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
        item->setCheckState(0, Qt::Unchecked);
    }
    // Sorts by name as Qt compares texts, which may differ from the query's order; the places
    // counted in computeRun follow this list order.
    lvwProducts->sortItems(1, Qt::AscendingOrder);
    chkSelAll = kit::check(this, QStringLiteral("chkSelAll"), QStringLiteral("Select All"));
    auto* box = new QVBoxLayout(frame);
    box->addWidget(lvwProducts);
    box->addWidget(chkSelAll);
    options_->addWidget(frame, 0, 0);
    // Works one way: toggling Select All sets every item, but unticking one product leaves
    // chkSelAll as it is. checkedProducts reads only the items.
    connect(chkSelAll, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < lvwProducts->topLevelItemCount(); ++i)
            lvwProducts->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
    finishLayout({lvwProducts, chkSelAll});
}

// Goes through the list from top to bottom, the same order in which computeRun fills placeOf; the
// progress count relies on the two matching.
QList<DateWiseProduct> rptStkMntDtPrd::checkedProducts() const {
    QList<DateWiseProduct> products;
    for (int i = 0; i < lvwProducts->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvwProducts->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            products.append({item->text(2).toLongLong(), item->text(1)});
    }
    return products;
}

bool rptStkMntDtPrd::computeRun(const RunProgress& progress) {
    // The bar counts every listed product, ticked or not: after each ticked
    // product it stands at that product's place in the list, and it is full
    // once the last one is done.
    const int items = lvwProducts->topLevelItemCount();
    // Holds the one-based list place of each ticked product. With five products and the second and
    // fourth ticked it is 2 and 4, so finishing the first reports 2 of 5 and finishing the second
    // reports 5 of 5, because the last one fills the bar.
    QList<int> placeOf;
    for (int i = 0; i < items; ++i)
        if (lvwProducts->topLevelItem(i)->checkState(0) == Qt::Checked) placeOf.append(i + 1);
    // The lambda captures locals by reference and so must not be called after computeRun returns.
    // It leaves its second argument unused and reports against items instead.
    const RunProgress perItem = [&](int done, int) {
        // The bounds keep done - 1 a valid index, so a report with done at 0 is dropped; an empty
        // progress callback is allowed too.
        if (!progress || done < 1 || done > placeOf.size()) return;
        progress(done == placeOf.size() ? items : placeOf[done - 1], items);
    };
    const WriteResult st = BuildStockDateWiseRun(session_, dtpStartDate->date(), dtpEndDate->date(),
                                                 checkedProducts(), runId_, perItem);
    // With nothing ticked perItem drops every report, so a successful run fills the bar here.
    if (st && placeOf.isEmpty() && progress) progress(items, items);
    if (!st) StockLedgerFailure(st).showOn(appPrompter());
    return bool(st);
}

void rptStkMntDtPrd::present(const PrintOutput& output) {
    presentLedgerRun(
        StockDateWiseReportRun(session_, runId_, dtpStartDate->date(), dtpEndDate->date(),
                               output.destination == OutputDestination::File),
        output);
}

}  // namespace hal

#include "moc_stock_ledger_screen.cpp"
