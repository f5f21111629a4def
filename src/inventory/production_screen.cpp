#include "inventory/production_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "inventory/goods_note_save.h"
#include "inventory/goods_note_screen.h"
#include "links/link_guards.h"
#include "masters/label_screen.h"
#include "platform/control_kit.h"
#include "platform/placed_fields.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/document_print_screen.h"
#include "production/production_save.h"
#include "sales/invoice_lookups.h"
#include "security/passwords.h"
#include "store/docstore.h"
#include "trade/document_controller_screen.h"
#include "trade/party_fields_screen.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_kind.h"

namespace hal::production {
namespace {

const QStringList kPartyGroupTypes = {QStringLiteral("ASST"), QStringLiteral("LIAB"),
                                      QStringLiteral("EMPLY"), QStringLiteral("PRTY")};

QStringList listOf(const Session& s, const QString& sql) {
    QStringList out;
    QSqlQuery q = runQuery(s.cnMst, sql, {s.intSelNewId});
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace

// --- the reel picker

frmselReelNo::frmselReelNo(Session& session, long long prdId, QWidget* parent)
    : QDialog(parent), reels_(reelsOf(session, prdId)) {
    setObjectName(QStringLiteral("frmselReelNo"));
    setWindowTitle(QStringLiteral("Reel No Selection"));
    setStartingSize(this, 10380, 7515);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Product Name"), this));
    txtPrdSel = new QLineEdit(this);
    txtPrdSel->setObjectName(QStringLiteral("txtPrdSel"));
    txtPrdSel->setEnabled(false);
    Prompter& prompter = appPrompter();
    txtPrdSel->setText(GetSqlText(prompter, session.cnMst,
                                  QStringLiteral("Select PrdName from PrdMst where PrdId = ?"),
                                  {prdId}));
    top->addWidget(txtPrdSel);
    layout->addLayout(top);
    lvwRNSel = new QTreeWidget(this);
    lvwRNSel->setObjectName(QStringLiteral("lvwRNSel"));
    lvwRNSel->setRootIsDecorated(false);
    lvwRNSel->setHeaderLabels({QStringLiteral("Sr.No"), QStringLiteral("BF"), QStringLiteral("GSM"),
                               QStringLiteral("SIZE"), QStringLiteral("REEL NO"),
                               QStringLiteral("REEL STOCK"), QStringLiteral("PrdentID"),
                               QStringLiteral("PrdID")});
    for (int c : {0, 6, 7}) lvwRNSel->setColumnHidden(c, true);
    int n = 0;
    for (const PdnReel& r : reels_)
        new QTreeWidgetItem(lvwRNSel, {QString::number(++n), r.bf, r.gsm, r.size, r.reelNo, r.stock,
                                       QString::number(r.prdEntId), QString::number(r.prdId)});
    layout->addWidget(lvwRNSel);
    if (!reels_.isEmpty()) {
        current_ = reels_.first();
        lvwRNSel->setCurrentItem(lvwRNSel->topLevelItem(0));
    }
    connect(lvwRNSel, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { takeRow(lvwRNSel->indexOfTopLevelItem(item)); });
    lvwRNSel->installEventFilter(this);
    lvwRNSel->setFocus();
}

void frmselReelNo::takeRow(int row) {
    if (row >= 0 && row < reels_.size()) current_ = reels_[row];
}

bool frmselReelNo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvwRNSel && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key >= Qt::Key_Home && key <= Qt::Key_PageDown)
            takeRow(lvwRNSel->indexOfTopLevelItem(lvwRNSel->currentItem()));
    }
    if (watched == lvwRNSel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chosen_ = current_;
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            chosen_.reset();
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- what the production windows share

EntryGrid* addPdnExtraGrid(DocumentFrame* frame, Prompter& prompter) {
    auto* grid = new EntryGrid(frame->footerArea());
    grid->setObjectName(QStringLiteral("fgExtra"));
    grid->setFormatString(
        QStringLiteral("Sr.|Field Name                             |Field Value                    "
                       "                "
                       "|Field Id|Valid"));
    grid->setColumnHidden(3, true);
    grid->setColumnHidden(4, true);
    grid->setKeepsEmptyLastRow(false);
    setUpExtraGrid(grid, prompter);
    frame->footerLayout()->addWidget(grid, 0, 0, 2, 1);
    return grid;
}

QLabel* addPdnNet(DocumentFrame* frame) {
    auto* caption = new QLabel(QStringLiteral("Net"), frame->footerArea());
    caption->setObjectName(QStringLiteral("lblNetCaption"));
    frame->footerLayout()->addWidget(caption, 0, 1);
    auto* net = new QLabel(frame->footerArea());
    net->setObjectName(QStringLiteral("LblNet"));
    net->setProperty("tag", QStringLiteral("val"));
    net->setMinimumWidth(100);
    net->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    frame->footerLayout()->addWidget(net, 0, 2);
    return net;
}

void fillPdnExtraGrid(EntryGrid* grid, const QList<PdnExtraField>& extras) {
    grid->setRows(int(extras.size()));
    for (int r = 0; r < extras.size(); ++r) {
        grid->setText(r, 1, extras[r].name);
        grid->setText(r, 2, extras[r].value);
        grid->setText(r, 3, QString::number(extras[r].fldId));
        grid->setText(r, 4, extras[r].valid);
    }
}

QList<PdnExtraField> pdnExtraGridValues(const EntryGrid* grid) {
    QList<PdnExtraField> out;
    for (int r = 0; r < grid->rows(); ++r)
        out << PdnExtraField{grid->text(r, 3).toLongLong(), grid->text(r, 1), grid->text(r, 2),
                             grid->text(r, 4)};
    return out;
}

bool mayChangePdnDocument(Session& session, long long spId, int docId, bool deleting,
                          Prompter& prompter) {
    if (isAutoEntry(session, spId, docId)) {
        prompter.message(kAutoEntryRefusal, QStringLiteral("Help message"), MsgIcon::Information);
        return false;
    }
    if (!CheckEditDeletePassword(session, prompter)) return false;
    if (!deleting) return true;
    const WriteResult st =
        linksAllowChange(session, spId, docId, kStatusNormal, BaseChange::Delete);
    st.show(prompter);
    return st.ok;
}

DocumentKind pdnDocumentKind(Session& session, Prompter& prompter, int docId,
                             const QString& formName, const QString& caption) {
    DocumentKind k = tradeDocumentKind(session, prompter, [docId] { return docId; });
    k.formName = formName;
    k.caption = caption;
    k.addQuestion = QStringLiteral("Do you want to add new Document?");
    k.noRecordsTitle = QStringLiteral("Search DC");
    k.lastOfSeries = QStringLiteral("Last DC of the series");
    k.firstOfSeries = QStringLiteral("First DC of the series");
    k.password = {};
    k.consumed = {};
    Session* s = &session;
    Prompter* p = &prompter;
    k.mayEdit = [s, p, docId](long long id, WriteResult&) {
        return mayChangePdnDocument(*s, id, docId, false, *p);
    };
    k.mayDelete = [s, p, docId](long long id, WriteResult&) {
        return mayChangePdnDocument(*s, id, docId, true, *p);
    };
    k.deleteQuestion = QStringLiteral("Are you sure to delete this Document?");
    k.closeDefaultsToNo = true;
    return k;
}

std::unique_ptr<DocumentController> makePdnController(Session& session, Prompter& prompter,
                                                      DocumentKind kind,
                                                      const PdnWindowParts& parts) {
    DocumentWindowParts w = stockNoteParts(session, prompter, kind.docId, parts.window, parts.frame,
                                           parts.prefix, parts.number, parts.date, parts.shown);
    w.show = parts.show;
    w.clear = [parts] {
        ClearControls(parts.window);
        parts.reset();
    };
    w.cancel = parts.cancel;
    w.modeShown = [parts](DocMode mode) {
        parts.modeShown(mode);
        if (mode == DocMode::Idle) {
            parts.frame->button(DocCommand::Edit)->setEnabled(false);
            parts.frame->button(DocCommand::Delete)->setEnabled(false);
        }
    };
    w.markNew = parts.setNewDoc;
    w.newNumber = [](const QString& typed) {
        return QString::number(qRound64(postext::valueOf(typed)));
    };
    w.numberLeftForNew = true;
    Session* s = &session;
    Prompter* p = &prompter;
    const int docId = kind.docId;
    return bindDocumentController(
        std::move(kind), w, prompter, [parts, s, p, docId](DocumentScreen& screen) {
            screen.numberEmptied = [parts] {
                parts.prefix->clear();
                ClearControls(parts.window);
                parts.reset();
            };
            // A search keeps the empty boxes of no document.
            screen.pick = [parts, s, p, docId] {
                if (parts.shown() > 0)
                    showStoredDocNumber(*s, *p, parts.shown(), parts.prefix, parts.number);
                parts.setNewDoc(false);
                return pickSavedDocument(*s, docId, *p, parts.window);
            };
        });
}

bool answerPdnCommand(DocCommand command, DocumentController& controller,
                      const std::function<void()>& edit, const std::function<void()>& print,
                      const std::function<void()>& showNumber) {
    switch (command) {
        case DocCommand::Edit:
            edit();
            return true;
        case DocCommand::Print:
            print();
            return true;
        case DocCommand::Delete:
            showNumber();
            controller.remove();
            return true;
        default:
            return false;
    }
}

void printPdnDocument(Session& session, Prompter& prompter, int docId, long long spId,
                      QWidget* parent) {
    RptVOKBill dialog(session, EntryDocumentRequest{docId, spId, {}}, prompter, parent);
    dialog.exec();
}

// The keys of the header: no quote, only digits in the number.
std::optional<bool> pdnHeaderKey(QObject* watched, QEvent* event, QLineEdit* number) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (event->type() != QEvent::KeyPress || !box) return std::nullopt;
    const TypedKey key(static_cast<QKeyEvent*>(event));
    if (box == number && !key.control && !key.enter && !key.text.isEmpty() &&
        !key.text.at(0).isDigit())
        return true;
    return headerKey(key, box, number, nullptr);
}

// --- the window

frmIsuRecPdn::frmIsuRecPdn(Session& session, int prdnDocId, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()), kind_(pdnKind(prdnDocId)) {
    setObjectName(QStringLiteral("frmIsuRecPdn"));
    setWindowTitle(kind_.caption);
    setStartingSize(this, 14610, 9180);
    auto* layout = new QVBoxLayout(this);
    QList<DocCommandButton> commands = DocumentFrame::defaultCommands();
    commands.insert(8, {DocCommand::Print, QStringLiteral("cmdPrint"), QStringLiteral("&Print")});
    frame_ = new DocumentFrame(this, commands);
    layout->addWidget(frame_);
    CmdPrintBarCode =
        kit::button(this, QStringLiteral("CmdPrintBarCode"), QStringLiteral("Print Bar Code"));
    CmdPrintBarCode->setAutoDefault(false);
    frame_->extraButtons()->addWidget(CmdPrintBarCode);
    connect(CmdPrintBarCode, &QPushButton::clicked, this, [this] { printBarCode(); });

    settings_ = shownRead(
        prompter_, [&](WriteResult& told) { return readPdnSettings(session_, kind_.docId, told); });
    if (settings_.intRateDisplay <= 0)
        prompter_.message(kRateDisplayMissing, kTitleInformative, MsgIcon::Information);
    entry_ = std::make_unique<PdnLineEntry>(session_, lines_, kind_, settings_, prompter_);
    pickReel = [this](long long prdId) {
        frmselReelNo picker(session_, prdId, this);
        picker.exec();
        return picker.chosen();
    };
    buildHeader();
    buildGrid();
    setTabOrder(txtRmk, Fg());
    setTabOrder(Fg(), fgExtra);
    buildController();
    answerCommands(
        this, frame_, *doc_, [this](bool print) { save(print); },
        [this](DocCommand c) { return onCommand(c); });
    installScreenKeys(this);
    askOnClose(this, *doc_);
    cancel();
}

frmIsuRecPdn::~frmIsuRecPdn() {
    detachControls(this);
}

void frmIsuRecPdn::buildHeader() {
    using kit::FieldKind;
    const QList<kit::FieldPlace> fields = {
        {FieldKind::Text, "TxtDocPrefix", &TxtDocPrefix, 0, 1, "Prefix", "lblPrefix"},
        {FieldKind::Text, "TxtDocNo", &TxtDocNo, 0, 3, "No", "lblNo"},
        {FieldKind::Date, "DTPDate", &DTPDate, 0, 5, "Date", "lblDate"},
        {FieldKind::Text, "TxtParty", &TxtParty, 1, 1, "Party", "lblParty"},
        {FieldKind::EditList, "CboParty", &CboParty, 1, 2, {}, {}, 4},
        {FieldKind::Text, "txtRmk", &txtRmk, 2, 1, "Narration", "lblRmk", 5},
    };
    kit::placeFields(frame_->headerArea(), frame_->headerLayout(), fields);
    TxtDocPrefix->setMaxLength(20);
    for (QLineEdit* box : {TxtDocPrefix, TxtDocNo, TxtParty, txtRmk}) {
        selectAllOnFocus(box);
        box->installEventFilter(this);
    }
    fillAccountLists(session_, kPartyGroupTypes, {CboParty});
    partyFields_ = std::make_unique<PartyFields>(this, session_, prompter_);
    partyFields_->addAccount(TxtParty, CboParty, sales::AccountRole::Party);
    connectDocumentDates(this, session_, prompter_, DTPDate, nullptr, nullptr);

    fgExtra = addPdnExtraGrid(frame_, prompter_);
    LblNet = addPdnNet(frame_);
}

void frmIsuRecPdn::buildGrid() {
    EntryGrid* g = Fg();
    g->setObjectName(QStringLiteral("Fg"));
    g->setFormatString(pdnGridFormat(kind_));
    g->setKeepsEmptyLastRow(false);
    for (int c = 1; c < pcol::Count; ++c) {
        const int k = pdnColumnKind(c);
        g->setColumnKind(c, k == 1   ? CellKind::Numeric
                            : k == 2 ? CellKind::List
                            : k == 3 ? CellKind::Locked
                                     : CellKind::Text);
        g->setEditorName(c, QStringLiteral("txtGrid"));
    }
    g->setEditorName(pcol::Name, QStringLiteral("CboPrd"));
    g->setEditorName(pcol::ForProduct, QStringLiteral("CboPrd"));
    g->setEditorName(pcol::Method, QStringLiteral("CboPack"));
    g->setEditorName(pcol::Units, QStringLiteral("CboUnit"));
    QList<int> hidden = {pcol::ReelStock, pcol::PrdId,    pcol::UnitId,
                         pcol::ShownQty,  pcol::ForPrdId, pcol::PackCodeNo,
                         pcol::PackId,    pcol::ByCode,   pcol::PrdEntId};
    if (settings_.intRateDisplay == 2) hidden << pcol::Rate << pcol::Amount;
    if (!kind_.receipt) hidden << pcol::QtyRej << pcol::QtyOk;
    for (int c : hidden) g->setColumnHidden(c, true);
    const QStringList products = listOf(
        session_, QStringLiteral("Select PrdName from PrdMst where NewId = ? Order By PrdName"));
    g->setListItems(pcol::Name, products);
    g->setListItems(pcol::ForProduct, products);
    QStringList packs;
    QSqlQuery q =
        runQuery(session_.cnMst, QStringLiteral("Select PackType from PackMst Order By PackType"));
    while (q.next()) packs << q.value(0).toString();
    g->setListItems(pcol::Method, packs);
    QStringList units;
    QSqlQuery u = runQuery(session_.cnMst,
                           QStringLiteral("Select UnitSName from UnitMst Order By UnitSName"));
    while (u.next()) units << u.value(0).toString();
    g->setListItems(pcol::Units, units);
    g->keyCheck = [this](int row, int column, const QKeyEvent& key) {
        return cellKey(row, column, key);
    };
    g->commitCheck = [this](int row, int column, QString& text) {
        return commitCell(row, column, text);
    };
    connect(g, &EntryGrid::deletePressed, this, [this](int row) { deleteLine(row); });
}

void frmIsuRecPdn::buildController() {
    DocumentKind k = pdnDocumentKind(session_, prompter_, kind_.docId,
                                     QStringLiteral("frmIsuRecPdn"), kind_.caption);
    k.erase = [this](long long id, WriteResult&) {
        const WriteResult st = DeletePdnDocument(session_, kind_, id);
        ShowSaveFailure(st, prompter_);
        return st.ok;
    };
    PdnWindowParts parts;
    parts.window = this;
    parts.frame = frame_;
    parts.prefix = TxtDocPrefix;
    parts.number = TxtDocNo;
    parts.date = DTPDate;
    parts.shown = [this] { return lngTrnId_; };
    parts.show = [this](long long id) { showDocument(id); };
    parts.reset = [this] { resetScreen(); };
    parts.setNewDoc = [this](bool isNew) { blnNewDoc_ = isNew; };
    parts.cancel = [this] { cancel(); };
    parts.modeShown = [this](DocMode mode) {
        const bool showing = mode == DocMode::Showing;
        frame_->button(DocCommand::Print)->setEnabled(showing);
        CmdPrintBarCode->setEnabled(showing);
        fgExtra->setEnabled(mode == DocMode::New || mode == DocMode::Edit);
    };
    doc_ = makePdnController(session_, prompter_, std::move(k), parts);
}

// ResetPdnScreen with the lines and extra fields emptied: the window ready
// for the next entry, its prefix proposed.
void frmIsuRecPdn::resetScreen() {
    Fg()->closeEditor();
    fgExtra->closeEditor();
    lngTrnId_ = 0;
    blnNewDoc_ = false;
    entry_->editedSpId = 0;
    entry_->blnStayInCode = false;
    lines_.reset();
    showLines();
    fillPdnExtraGrid(fgExtra, pdnExtraFields(session_, kind_.docId));
    TxtDocPrefix->setText(shownRead(prompter_, [&](WriteResult& st) {
        return docStoreOf(session_).proposedPrefix(session_.intSelNewId, session_.intSelOldId,
                                                   kind_.docId, st);
    }));
    for (QWidget* w : {static_cast<QWidget*>(TxtDocNo), static_cast<QWidget*>(TxtDocPrefix)})
        w->setEnabled(true);
}

void frmIsuRecPdn::cancel() {
    ClearControls(this);
    ClearAndLockControls(this);
    resetScreen();
    doc_->setMode(DocMode::Idle);
}

void frmIsuRecPdn::showStoredNumber() {
    showStoredDocNumber(session_, prompter_, lngTrnId_, TxtDocPrefix, TxtDocNo);
}

bool frmIsuRecPdn::onCommand(DocCommand command) {
    return answerPdnCommand(
        command, *doc_, [this] { edit(); }, [this] { print(); }, [this] { showStoredNumber(); });
}

void frmIsuRecPdn::edit() {
    if (!editDocument(*doc_, {})) return;
    blnNewDoc_ = false;
    entry_->editedSpId = lngTrnId_;
    showStoredNumber();
    DTPDate->setFocus();
}

void frmIsuRecPdn::print() {
    showStoredNumber();
    printPdnDocument(session_, prompter_, kind_.docId, lngTrnId_, this);
}

void frmIsuRecPdn::printBarCode() {
    showStoredNumber();
    PrintProductLabels(session_, labelRequestOf(session_, lngTrnId_, true), prompter_, this);
}

void frmIsuRecPdn::save(bool print) {
    Fg()->closeEditor();
    fgExtra->closeEditor();
    blnSaved_ = false;
    const QDate fitted =
        FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, DTPDate->date(), prompter_);
    if (fitted.isValid() && fitted != DTPDate->date()) DTPDate->setDate(fitted);
    const QList<PdnExtraField> extras = pdnExtraGridValues(fgExtra);
    if (const auto refusal =
            ValidatePdnDocument(kind_, settings_, TxtDocNo->text(), lines_, extras)) {
        showStockRefusal(this, prompter_, *refusal);
        return;
    }
    const PdnTyped typed{TxtDocPrefix->text(), TxtDocNo->text(), DTPDate->date(),
                         TxtParty->property("tag").toLongLong(), txtRmk->text()};
    const long long spId = blnNewDoc_ ? 0 : lngTrnId_;
    const PdnSaved saved =
        kind_.receipt ? SaveProductionReceipt(session_, settings_, lines_, typed, extras, spId)
                      : SaveProductionIssue(session_, lines_, typed, extras, spId);
    saved.told.show(prompter_);
    if (!saved.saved) {
        showLines();
        return;
    }
    blnSaved_ = true;
    doc_->saved(saved.docPref, saved.docNo);
    cancel();
    TxtDocPrefix->setFocus();
    if (print) printPdnDocument(session_, prompter_, kind_.docId, saved.spId, this);
}

// --- showing

void frmIsuRecPdn::showDocument(long long spId) {
    WriteResult notes;
    std::optional<PdnShown> shown = ShowPdnDocument(session_, kind_, spId, notes);
    notes.show(prompter_);
    if (!shown) return;
    ClearControls(this);
    lngTrnId_ = spId;
    blnNewDoc_ = false;
    const DocumentHeader& h = shown->header;
    TxtDocPrefix->setText(h.docPref);
    TxtDocNo->setText(QString::number(h.docNo));
    DTPDate->setDate(h.docDate);
    TxtParty->setText(shown->partyCode);
    TxtParty->setProperty("tag", h.act1Id > 0 ? QString::number(h.act1Id) : QString());
    const int at = CboParty->findData(h.act1Id);
    CboParty->setCurrentIndex(at);
    if (at < 0) CboParty->setEditText(QString());
    txtRmk->setText(shown->remark);
    lines_ = shown->lines;
    showLines();
    fillPdnExtraGrid(fgExtra, shown->extras);
    doc_->setMode(DocMode::Showing);
}

// Every line as the model holds it, the grid grown or cut to its rows;
// the net under it.
void frmIsuRecPdn::showLines() {
    EntryGrid* g = Fg();
    while (g->rows() < lines_.rows()) g->appendRow();
    while (g->rows() > lines_.rows()) g->removeGridRow(g->rows() - 1);
    for (int r = 1; r <= lines_.rows(); ++r)
        for (int c = 0; c < pcol::Count; ++c) g->setText(r - 1, c, lines_.cell(r, c));
    const double net = lines_.net();
    LblNet->setText(net == 0 && lines_.lineCount() == 0 ? QString() : FormatAmount(net, 2));
}

// The keys of the header: no quote, the series on PageUp and PageDown in the
// prefix, only digits in the number.
bool frmIsuRecPdn::eventFilter(QObject* watched, QEvent* event) {
    if (auto done = pdnHeaderKey(watched, event, TxtDocNo)) return *done;
    return QWidget::eventFilter(watched, event);
}

// --- the line grid

bool tellPdnRefusal(const WriteResult& told, const std::optional<Refusal>& refusal,
                    Prompter& prompter) {
    told.show(prompter);
    if (refusal) showRefusal(nullptr, prompter, *refusal);
    return !refusal;
}

bool frmIsuRecPdn::tell(const WriteResult& told, const std::optional<Refusal>& refusal) {
    return tellPdnRefusal(told, refusal, prompter_);
}

bool frmIsuRecPdn::cellKey(int row, int column, const QKeyEvent&) {
    if (!frame_->isEditing() || pdnColumnKind(column) == 3) return false;
    const int r = row + 1;
    if (column >= pcol::BalStk && lines_.id(r, pcol::PrdId) <= 0) {
        prompter_.message(QStringLiteral("Please select the product first."), kPdnValidationTitle,
                          MsgIcon::Information);
        return false;
    }
    if (column >= pcol::BF && lines_.number(r, pcol::Qty) <= 0) {
        prompter_.message(QStringLiteral("Quantity can not be zero."), kPdnValidationTitle,
                          MsgIcon::Information);
        return false;
    }
    if (column == pcol::BF) {
        // No reel chosen empties the reel's cells.
        const PdnReel reel = pickReel(lines_.id(r, pcol::PrdId)).value_or(PdnReel{});
        entry_->setReel(r, reel.bf, reel.gsm, reel.size, reel.reelNo, reel.stock, reel.prdEntId);
        showLines();
        return false;
    }
    return true;
}

CommitAnswer frmIsuRecPdn::commitCell(int row, int column, QString& text) {
    const int r = row + 1;
    entry_->docDate = DTPDate->date();
    auto done = [this](CommitAnswer a) {
        showLines();
        return a;
    };
    const bool empty = text.trimmed().isEmpty();
    switch (column) {
        case pcol::Code: {
            WriteResult told;
            const PdnCodeEntry e = entry_->productByCode(r, text, told);
            told.show(prompter_);
            if (e == PdnCodeEntry::Refused) return CommitAnswer::Refuse;
            if (e == PdnCodeEntry::Filled && !entry_->blnStayInCode)
                return done(CommitAnswer::Done);
            return done(CommitAnswer::Stay);
        }
        case pcol::Name: {
            WriteResult told;
            const std::optional<Refusal> refusal = entry_->productByName(r, text, told);
            if (!tell(told, refusal)) return CommitAnswer::Refuse;
            return done(empty ? CommitAnswer::Stay : CommitAnswer::Done);
        }
        case pcol::ForProduct: {
            WriteResult told;
            entry_->forProduct(r, text, true, told);
            told.show(prompter_);
            return done(CommitAnswer::Stay);
        }
        case pcol::Remark:
            lines_.setCell(r, pcol::Remark, text);
            return done(CommitAnswer::Done);
        default:
            break;
    }
    WriteResult told;
    std::optional<Refusal> answer;
    switch (column) {
        case pcol::Pack:
            answer = entry_->commitPacks(r, text, told);
            if (!answer && !empty)
                lines_.setCell(r, pcol::Pack, FormatAmount(postext::valueOf(text), 2));
            break;
        case pcol::Method:
            answer = entry_->commitMethod(r, text, told);
            break;
        case pcol::Units:
            answer = entry_->commitUnit(r, text, told);
            break;
        case pcol::Qty:
            if (empty) return done(CommitAnswer::Stay);
            answer = entry_->commitQty(r, text, told);
            break;
        case pcol::QtyRej:
            if (empty) return done(CommitAnswer::Stay);
            answer = entry_->commitQtyRej(r, text);
            break;
        case pcol::QtyOk:
            if (empty) return done(CommitAnswer::Stay);
            answer = entry_->commitQtyOk(r, text);
            break;
        case pcol::Rate:
            if (empty) return done(CommitAnswer::Stay);
            answer = entry_->commitRate(r, text);
            break;
        case pcol::Amount:
            if (empty) return done(CommitAnswer::Stay);
            answer = entry_->commitAmount(r, text);
            break;
        case pcol::MfgDate:
        case pcol::ExpDate:
            answer = entry_->commitDate(r, column, text);
            if (empty) {
                tell(told, answer);
                return done(CommitAnswer::Stay);
            }
            break;
        case pcol::Batch:
        case pcol::PackCode:
            lines_.setCell(r, column, text.toUpper());
            break;
        case pcol::ForQty:
            lines_.setCell(r, column, FormatAmount(postext::valueOf(text), 2));
            break;
        default:
            lines_.setCell(r, column, text);
            break;
    }
    if (!tell(told, answer)) return CommitAnswer::Refuse;
    return done(empty ? CommitAnswer::Stay : CommitAnswer::Done);
}

void frmIsuRecPdn::deleteLine(int row) {
    if (!frame_->isEditing()) return;
    const int r = row + 1, column = Fg()->currentIndex().column();
    if ((column != pcol::Code && column != pcol::Name) || lines_.id(r, pcol::PrdId) <= 0) return;
    if (prompter_.message(QStringLiteral("Are you sure to delete the product?"), kAppTitle,
                          MsgIcon::Question, MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
        return;
    lines_.removeRow(r);
    showLines();
    Fg()->setFocus();
}

}  // namespace hal::production

#include "moc_production_screen.cpp"
