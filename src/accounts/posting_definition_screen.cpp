/*
 * Lets the user say, for a kind of document and from a date, which account each posting list uses,
 * and repost invoices by a separate utility window. The main window fills its lists once, then
 * shows, searches or saves definitions. The lists share one convention that loading and saving
 * rely on: index -1 is nothing shown, index 0 is "None" with data 0, and later entries carry an
 * account id. The search window answers through the caller's hidden labels, an empty id label
 * meaning that nothing was chosen.
 */
#include "accounts/posting_definition_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounts/accounts_ui_common.h"
#include "accounts/invoice_repost.h"
#include "core/dockinds.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

using K = PostingKind;

// The lists that Show and Search clear: every kind but the service tax,
// excise and cess lists.
bool clearedBySearch(K k) {
    return k != K::ServiceTax && k != K::Excise && k != K::EduCess && k != K::HECess;
}

// The nine lists of which one must show something before a save.
bool validatedForSave(K k) {
    // Insurance is left out because showDefinition puts it at "None" or an account; counted here,
    // it would satisfy the test after any definition shown.
    return clearedBySearch(k) && k != K::Insurance;
}

// The lists' fill tells its failure under a title of its own, capitalised
// unlike the one of a failed show.
const QString kPopComboTitle = QStringLiteral("Information Message");

// Data that is not in the list leaves the combo as it was, as happens with an account id that is
// not among the company's accounts.
void selectData(QComboBox* combo, long long data) {
    const int i = combo->findData(QVariant(data));
    if (i >= 0) combo->setCurrentIndex(i);
}

}  // namespace

frmActSetHalc::frmActSetHalc(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmActSetHalc"));
    setWindowTitle(QStringLiteral("Account Posting Definition"));
    kit::place(this, 2500, 200, 7200, 7395);
    auto* form = new QGridLayout;
    cboDocId = kit::combo(this, QStringLiteral("cboDocId"));
    DTPDate = kit::dateBox(this, QStringLiteral("DTPDate"));
    DTPDate->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    // Starts at the first day of the financial year, or at today when the session has no valid
    // one.
    DTPDate->setDate(session.dtFinYrFr.isValid() ? session.dtFinYrFr : QDate::currentDate());
    form->addWidget(new QLabel(QStringLiteral("Documents"), this), 0, 0);
    form->addWidget(cboDocId, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Effective Date"), this), 0, 2);
    form->addWidget(DTPDate, 0, 3);
    int i = 0;
    for (const PostingKindInfo& k : postingKinds()) {
        QComboBox* c = kit::combo(this, QString::fromLatin1(k.listName));
        // Indexed by the kind's own number and not by its position in postingKinds(), the same way
        // def.rows is read in showDefinition.
        lists_[size_t(k.kind)] = c;
        // Two lists to a row, below the document row: for i = 3 the row is 1 + 3 / 2 = 2 and the
        // column (3 % 2) * 2 = 2, so the label stands in column 2 and its list in column 3.
        const int row = 1 + i / 2, col = (i % 2) * 2;
        form->addWidget(new QLabel(QString::fromLatin1(k.label), this), row, col);
        form->addWidget(c, row, col + 1);
        ++i;
    }
    // Never shown: they are the slots into which the search window writes the chosen definition's
    // id and document kind.
    lblId = kit::label(this, QStringLiteral("lblId"));
    lblDocId = kit::label(this, QStringLiteral("lblDocId"));
    lblId->hide();
    lblDocId->hide();
    cmdShow = kit::button(this, QStringLiteral("cmdShow"), QStringLiteral("S&how"));
    cmdSearch = kit::button(this, QStringLiteral("cmdSearch"), QStringLiteral("Sea&rch"));
    cmdSave = kit::button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdRepost = kit::button(this, QStringLiteral("cmdRepost"), QStringLiteral("&Repost Accounts"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdShow, cmdSearch, cmdSave, cmdRepost, cmdClose}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    connect(cmdShow, &QPushButton::clicked, this, &frmActSetHalc::cmdShow_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmActSetHalc::cmdSearch_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmActSetHalc::cmdSave_Click);
    connect(cmdRepost, &QPushButton::clicked, this, &frmActSetHalc::cmdRepost_Click);
    // Closes whatever the window holds, without a question.
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(cmdClose);
    // Escape and the close box ask over unsaved changes only once Save is
    // there to tell what is unsaved.
    closeOnEscape(this);
    // Long account names never widen the window past its 7200 twips.
    fitListsToLayout(this);
    // Comes last, as it fills cboDocId and the lists made above.
    PopCombo();
}

void frmActSetHalc::PopCombo() {
    // The company's own accounts, by name.
    QSqlQuery q = runQuery(
        session_.cnMst,
        QStringLiteral("SELECT ActId, ActName FROM ActMst WHERE NewId = ? ORDER BY ActName"),
        {session_.intSelNewId});
    // Read into memory once, since the same accounts go into each of the lists while the query is
    // walked a single time.
    QList<std::pair<QString, long long>> accounts;
    while (q.next()) accounts.append({q.value(1).toString(), q.value(0).toLongLong()});
    // A failed query is told but does not stop the window: the lists then offer "None" alone, and
    // the document kinds are still filled in.
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), session_.cnMst);
        appPrompter().message(QStringLiteral("PopCombo ") + QString::number(e.number) +
                                  QLatin1Char(' ') + e.description,
                              kPopComboTitle);
    }
    for (QComboBox* c : lists_) {
        // Must stay the first entry with data 0. cmdSave_Click takes an index above 0 as a real
        // account, and showDefinition uses index 0 for "None".
        c->addItem(QStringLiteral("None"), QVariant(0LL));
        for (const auto& [name, id] : accounts) c->addItem(name, QVariant(id));
        // Adding entries to an empty combo selects the first one. Without this reset the lists
        // would start at "None" and Save would count them as chosen.
        c->setCurrentIndex(-1);
    }
    cboDocId->addItem(QStringLiteral("Sales invoice "), kSalesInvoiceKind);
    cboDocId->addItem(QStringLiteral("Purchase "), kPurchaseInvoiceKind);
    // The excise-trading voucher and invoice post their taxes only through
    // definitions of their own kinds, which nothing else can make.
    cboDocId->addItem(QStringLiteral("Purchase voucher excise "), kExcisePurchaseVoucherKind);
    cboDocId->addItem(QStringLiteral("Sales Invoice Excise Trading "), kExciseSalesInvoiceKind);
    cboDocId->setCurrentIndex(-1);
}

// 0 stands for no document chosen. Show and Save both test for it before they go to the
// definitions.
int frmActSetHalc::chosenKind() const {
    return cboDocId->currentIndex() < 0 ? 0 : cboDocId->currentData().toInt();
}

// Sets the lists to nothing shown, not to "None". As the lists that validatedForSave counts are
// among these, Save refuses after this until at least one of them is set again.
void frmActSetHalc::clearTenLists() {
    for (const PostingKindInfo& k : postingKinds())
        if (clearedBySearch(k.kind)) list(k.kind)->setCurrentIndex(-1);
}

void frmActSetHalc::showDefinition(const PostingDefinition& def) {
    // Set before the loop, so that a stored insurance row can still replace the "None".
    list(K::Insurance)->setCurrentIndex(0);
    for (const PostingKindInfo& k : postingKinds())
        if (const auto& row = def.rows[size_t(k.kind)]) selectData(list(k.kind), *row);
    // A definition shown is no unsaved work: Escape asks only once it is changed.
    takeShownAsSaved(this);
}

void frmActSetHalc::cmdShow_Click() {
    const int kind = chosenKind();
    if (kind == 0) {
        appPrompter().message(kSelectDocumentMessage, kTitleValidation);
        return;
    }
    WriteResult read;
    const auto def = definitionOn(session_.cnSet, session_.intSelNewId, session_.intSelOldId, kind,
                                  DTPDate->date(), read);
    const DbError& error = read.error;
    // Telling the error does not end the method; whether a definition came back decides what
    // follows. A failed read without a definition therefore gives two messages, the error and then
    // "not found".
    if (!error.description.isEmpty())
        appPrompter().message(QStringLiteral("(Showing) ") + error.description + QLatin1Char(' ') +
                                  QString::number(error.number),
                              kTitleInformation);
    if (!def) {
        appPrompter().message(kDefinitionNotFoundMessage, kTitleInformative);
        clearTenLists();
        return;
    }
    showDefinition(*def);
}

void frmActSetHalc::cmdSearch_Click() {
    // Cleared before the search opens, so the lists stay empty even when the search is cancelled.
    clearTenLists();
    frmSrchActSet search(session_, lblId, lblDocId, this);
    search.exec();
    // The search window's reject() empties this label, so an empty text means nothing was chosen.
    // The document and the date on the screen are left alone then.
    if (lblId->text().isEmpty()) return;
    const long long id = lblId->text().toLongLong();
    const int newId = session_.intSelNewId, oldId = session_.intSelOldId;
    // The chosen definition's kind and day go on the screen whether or not
    // it holds a row: a definition saved with every list at "None" is told
    // as missing, the screen showing which one it is.
    const auto header = definitionHeaderById(session_.cnSet, newId, oldId, id);
    if (!header) return;
    // The document and the date are set before the rows are read, so they stay on the screen when
    // the rows turn out to be missing.
    selectData(cboDocId, header->docId);
    DTPDate->setDate(header->taxDt);
    const auto def = definitionById(session_.cnSet, newId, oldId, id);
    if (!def) {
        appPrompter().message(kDefinitionNotFoundMessage, kTitleInformative);
        clearTenLists();
        return;
    }
    showDefinition(*def);
}

void frmActSetHalc::cmdSave_Click() {
    bool anyShown = false;
    for (const PostingKindInfo& k : postingKinds())
        if (validatedForSave(k.kind) && list(k.kind)->currentIndex() >= 0) anyShown = true;
    if (!anyShown) {
        appPrompter().message(kSelectAccountsMessage, kTitleValidation);
        return;
    }
    const int kind = chosenKind();
    if (kind == 0) {
        appPrompter().message(kSelectDocumentMessage, kTitleValidation);
        return;
    }
    PostingAccounts accounts;
    for (const PostingKindInfo& k : postingKinds()) {
        QComboBox* c = list(k.kind);
        // Both "None" (index 0) and nothing shown (-1) are saved as 0. Testing the index first
        // matters for -1, where the combo has no current data; an entry at index 3 with id 57
        // saves 57.
        accounts[k.kind] = c->currentIndex() > 0 ? c->currentData().toLongLong() : 0;
    }
    const WriteResult r = saveDefinition(session_.cnSet, session_.intSelNewId, session_.intSelOldId,
                                         kind, DTPDate->date(), accounts);
    // On failure the window keeps its choices, so the save can be tried again.
    if (!r) {
        r.show(appPrompter(), kTitleInformative, MsgIcon::Exclamation);
        return;
    }
    appPrompter().message(kDefinitionSavedMessage, kTitleInformative);
}

void frmActSetHalc::cmdRepost_Click() {
    // The utility is one window: a second press brings it forward.
    if (auto* area = window()->findChild<QMdiArea*>())
        for (QMdiSubWindow* w : area->subWindowList())
            if (auto* open = qobject_cast<FrmSplitAmtUtil*>(w->widget())) {
                // The open utility is recognised by its type among the windows of the MDI area. If
                // there is no such area, the search is skipped and a new utility is opened.
                kit::bringForward(open);
                return;
            }
    kit::showChild(this, new FrmSplitAmtUtil(session_));
}

// --- search

frmSrchActSet::frmSrchActSet(Session& session, QLabel* callerId, QLabel* callerDocId,
                             QWidget* parent)
    : QDialog(parent), callerId_(callerId), callerDocId_(callerDocId) {
    setObjectName(QStringLiteral("frmSrchActSet"));
    setWindowTitle(QStringLiteral("Search Accounts Defnition"));
    move(kit::twipsPoint(2500, 1500));
    const accounts::SearchListParts parts =
        accounts::buildSearchList(this,
                                  {QStringLiteral("Definition Date "), QStringLiteral("Document "),
                                   QStringLiteral("TaxSet1Id")},
                                  3000, 4000);
    lvS = parts.list;
    cmdSelect = parts.select;
    cmdClose = parts.close;
    resize(kit::twips(7500), kit::twips(4500));

    // Kept for the life of the window, so that select() can find the document kind of a chosen id
    // without another read.
    rows_ = listDefinitions(session.cnSet, session.intSelNewId, session.intSelOldId);
    // The third column carries the id as text, and select() reads it from there; moving the
    // columns means changing select() as well.
    for (const PostingDefinition& d : rows_)
        new kit::ListItem(lvS, QStringList{d.taxDt.toString(QStringLiteral("dd-MMM-yyyy")),
                                           GetDocTypeCode(d.docId), QString::number(d.id)});
    // With no definitions there is nothing to pick, so Close is the one button left working.
    if (rows_.isEmpty()) {
        lvS->setEnabled(false);
        cmdSelect->setEnabled(false);
    } else {
        // The first row is made current, so Select has a row to work on without a click.
        lvS->setCurrentItem(lvS->topLevelItem(0));
        lvS->setFocus();
    }
    connect(cmdSelect, &QPushButton::clicked, this, &frmSrchActSet::select);
    // A double click on a row picks it, as Select does; Enter on the list
    // moves on to Select, as on any list.
    connect(lvS, &QTreeWidget::itemActivated, this, &frmSrchActSet::select);
    connect(cmdClose, &QPushButton::clicked, this, &frmSrchActSet::reject);
}

// Writes the caller's labels before accept(), because the caller reads the id as soon as exec()
// returns. Without a current row the window just stays open.
void frmSrchActSet::select() {
    const QTreeWidgetItem* item = lvS->currentItem();
    if (!item) return;
    const long long id = item->text(2).toLongLong();
    callerId_->setText(QString::number(id));
    // The list shows the kind as a document code, so its number is looked up in the rows kept from
    // the constructor.
    for (const PostingDefinition& d : rows_)
        if (d.id == id) callerDocId_->setText(QString::number(d.docId));
    accept();
}

// The label may still hold the id of an earlier search. Left there, a cancelled search would look
// to the caller like a choice and load that definition again.
void frmSrchActSet::reject() {
    callerId_->clear();
    QDialog::reject();
}

// --- reposting

FrmSplitAmtUtil::FrmSplitAmtUtil(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("FrmSplitAmtUtil"));
    setWindowTitle(QStringLiteral("Split Amount Utility"));
    kit::place(this, 1500, 1500, 4800, 3600);
    closeOnEscape(this);
    CmdUpdate = kit::button(this, QStringLiteral("CmdUpdate"), QStringLiteral("&Update Records"));
    CmdCancel = kit::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(CmdUpdate);
    layout->addWidget(CmdCancel);
    connect(CmdUpdate, &QPushButton::clicked, this, &FrmSplitAmtUtil::CmdUpdate_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void FrmSplitAmtUtil::CmdUpdate_Click() {
    // Runs the whole pass within the click. When it succeeds the window says nothing and stays
    // open.
    const WriteResult r = RepostInvoiceAccounts(session_);
    if (r) return;
    // A failed pass is told as a failed save of a master is, the advice
    // after two carriage returns.
    for (const UserMessage& note : r.notes) note.showOn(appPrompter());
    MasterSaveFailure(r, QStringLiteral("\r\r")).showOn(appPrompter());
}

}  // namespace hal

#include "moc_posting_definition_screen.cpp"
