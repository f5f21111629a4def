#include "links/link_reports_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "masters/product_entry.h"
#include "masters/quick_stock.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/window_helpers.h"
#include "printing/print_output_frame_screen.h"

namespace hal {
namespace {

const QString kValidation = QStringLiteral("Validation Message");

void info(const QString& text, const QString& title = kValidation) {
    appPrompter().message(text, title, MsgIcon::Information);
}

PrintOutputFrame* outputFrame(QWidget* parent) {
    auto* frame = new PrintOutputFrame(false, parent);
    if (auto* mode = frame->findChild<QGroupBox*>(QStringLiteral("fraPrintMode"))) mode->hide();
    return frame;
}

// The kind name shown beside a link, a failed read told at once.
QString baseNameOf(const Session& s, const LinkListEntry& l) {
    return shownRead(appPrompter(),
                     [&](WriteResult& st) { return LinkBaseName(s, l.docId1, l.docType1, st); });
}

QComboBox* linkList(QWidget* parent, const QList<LinkListEntry>& links, bool docNames,
                    const Session& s) {
    auto* combo = kit::combo(parent, QStringLiteral("CboLink"));
    combo->setEditable(!docNames);
    for (const LinkListEntry& l : links)
        combo->addItem(
            docNames ? baseNameOf(s, l) + QStringLiteral(" - ( ") + l.text + QStringLiteral(" )")
                     : l.text,
            l.agQDefId);
    combo->setCurrentIndex(-1);
    return combo;
}

// The link list's check (the run and single-document screens).
std::optional<ChosenLink> checkLink(const Session& s, const QString& typed) {
    if (typed.trimmed().isEmpty()) {
        info(QStringLiteral("Select Link Name."));
        return std::nullopt;
    }
    for (const LinkListEntry& l : LinkReportLinks(s))
        if (l.text.trimmed().compare(typed.trimmed(), Qt::CaseInsensitive) == 0)
            return ChosenLink{l.agQDefId, l.docId1, l.docType1, baseNameOf(s, l)};
    info(QStringLiteral("Link Name not found."));
    return std::nullopt;
}

QDate defaultTo(const Session& s) {
    const QDate today = QDate::currentDate();
    return IsDateInYear(s, today) ? today : s.dtFinYrTo;
}

void produce(ReportRunner& runner, const ReportRunSettings& settings) {
    runner.Reset();
    settings.applyTo(runner);
    const ReportError e = runner.run();
    if (e.failed()) {
        info(MissingFileOrPrintingFailure(e, settings), QStringLiteral("Information message"));
        return;
    }
    if (!runner.writtenFile().isEmpty())
        info(reportFileWrittenMessage(runner.writtenFile()), kTitleInformative);
}

void showRunFailure(const LinkRun& run) {
    if (!run.st) run.st.show(appPrompter());
}

QGridLayout* buttonsRow(QWidget* parent, QPushButton* ok, QPushButton* close) {
    auto* row = new QGridLayout;
    row->setColumnStretch(0, 1);
    row->addWidget(ok, 0, 1);
    row->addWidget(close, 0, 2);
    Q_UNUSED(parent);
    return row;
}

template <class Screen>
Screen* openShared(QWidget* from, const QString& name, const std::function<Screen*()>& make) {
    if (auto* area = from ? from->window()->findChild<QMdiArea*>() : nullptr)
        for (QMdiSubWindow* w : area->subWindowList())
            if (w->widget() && w->widget()->objectName() == name) {
                area->setActiveSubWindow(w);
                return qobject_cast<Screen*>(w->widget());
            }
    Screen* screen = make();
    kit::showChild(from, screen);
    return screen;
}

}  // namespace

// --- the menu

frmPenRpts::frmPenRpts(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmPenRpts"));
    setWindowTitle(QStringLiteral("Pending and executed reports"));
    auto* box = new QVBoxLayout(this);
    const QStringList captions = {QStringLiteral("Pending Reports"),
                                  QStringLiteral("Pending Document"),
                                  QStringLiteral("Executed / Adjusted reports"),
                                  QStringLiteral("Executed / Adjiusted Document"),
                                  QStringLiteral("Document adjustment report")};
    for (int i = 0; i < captions.size(); ++i) {
        options << kit::option(this, QStringLiteral("Option1_%1").arg(i), captions[i]);
        box->addWidget(options.last());
    }
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral(">>  &Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("X  C&lose"));
    box->addLayout(buttonsRow(this, cmdOk, cmdClose));
    connect(cmdOk, &QPushButton::clicked, this, &frmPenRpts::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    closeOnEscape(this);
}

void frmPenRpts::cmdOk_Click() {
    Session& s = session_;
    if (options[0]->isChecked())
        openShared<RptPendLink>(this, QStringLiteral("RptPendLink"),
                                [&] { return new RptPendLink(s, LinkReportKind::Pending); });
    else if (options[1]->isChecked())
        openShared<RptPendLinkDoc>(this, QStringLiteral("RptPendLinkDoc"),
                                   [&] { return new RptPendLinkDoc(s, LinkReportKind::Pending); });
    else if (options[2]->isChecked())
        openShared<RptPendLink>(this, QStringLiteral("RptNonPendLink"),
                                [&] { return new RptPendLink(s, LinkReportKind::Executed); });
    else if (options[3]->isChecked())
        openShared<RptPendLinkDoc>(this, QStringLiteral("RptNonPendLinkDoc"),
                                   [&] { return new RptPendLinkDoc(s, LinkReportKind::Executed); });
    else if (options[4]->isChecked())
        openShared<RptDocAdj23>(this, QStringLiteral("RptDocAdj23"),
                                [&] { return new RptDocAdj23(s); });
}

// --- party and product

LinkFilterFrames::LinkFilterFrames(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* party = new QGroupBox(QStringLiteral("Party / Account"), this);
    auto* pg = new QGridLayout(party);
    OptAll = kit::option(party, QStringLiteral("OptAll"), QStringLiteral("All"));
    OptSelect = kit::option(party, QStringLiteral("OptSelect"), QStringLiteral("Select"));
    TxtParty = kit::textBox(party, QStringLiteral("TxtParty"));
    CboParty = kit::combo(party, QStringLiteral("CboParty"));
    CboParty->setEditable(true);
    for (const SupplierAccount& a : ReadSupplierAccounts(session_)) CboParty->addItem(a.name);
    CboParty->setCurrentIndex(-1);
    pg->addWidget(OptAll, 0, 0);
    pg->addWidget(OptSelect, 0, 1);
    pg->addWidget(TxtParty, 1, 0);
    pg->addWidget(CboParty, 1, 1);
    auto* product = new QGroupBox(QStringLiteral("Product"), this);
    auto* pr = new QGridLayout(product);
    OptAllPrd = kit::option(product, QStringLiteral("OptAllPrd"), QStringLiteral("All"));
    OptSelPrd = kit::option(product, QStringLiteral("OptSelPrd"), QStringLiteral("Select"));
    TxtPrdCode = kit::textBox(product, QStringLiteral("TxtPrdCode"));
    CboProduct = kit::combo(product, QStringLiteral("CboProduct"));
    CboProduct->setEditable(true);
    QSqlQuery q = runQuery(session_.cnMst,
                           QStringLiteral("Select PrdName from PrdMst where NewId = ? Order By "
                                          "PrdName"),
                           {session_.intSelNewId});
    while (q.next()) CboProduct->addItem(ZTISNullStr(q.value(0)));
    CboProduct->setCurrentIndex(-1);
    pr->addWidget(OptAllPrd, 0, 0);
    pr->addWidget(OptSelPrd, 0, 1);
    pr->addWidget(TxtPrdCode, 1, 0);
    pr->addWidget(CboProduct, 1, 1);
    layout->addWidget(party);
    layout->addWidget(product);
    OptAll->setChecked(true);
    OptAllPrd->setChecked(true);
    modeChanged();
    for (QRadioButton* o : {OptAll, OptSelect, OptAllPrd, OptSelPrd})
        connect(o, &QRadioButton::toggled, this, [this] { modeChanged(); });
    setLeaveCheck(TxtParty, [this] { return partyCodeLeft(); });
    setLeaveCheck(CboParty, [this] { return partyNameLeft(); });
    setLeaveCheck(TxtPrdCode, [this] { return productCodeLeft(); });
    setLeaveCheck(CboProduct, [this] { return productNameLeft(); });
}

void LinkFilterFrames::modeChanged() {
    const bool party = OptSelect->isChecked();
    TxtParty->setEnabled(party);
    CboParty->setEnabled(party);
    if (!party) {
        TxtParty->clear();
        CboParty->setCurrentIndex(-1);
        CboParty->setEditText(QString());
        actId = 0;
    }
    const bool product = OptSelPrd->isChecked();
    TxtPrdCode->setEnabled(product);
    CboProduct->setEnabled(product);
    if (!product) {
        TxtPrdCode->clear();
        CboProduct->setCurrentIndex(-1);
        CboProduct->setEditText(QString());
        prdId = 0;
    }
}

bool LinkFilterFrames::partyCodeLeft() {
    if (TxtParty->text().trimmed().isEmpty()) return true;
    const auto a = FindSupplierByCode(session_, TxtParty->text());
    if (!a) {
        appPrompter().message(QStringLiteral("There is no party with this code."), QString(),
                              MsgIcon::None);
        actId = 0;
        CboParty->setEditText(QString());
        return false;
    }
    actId = a->actId;
    CboParty->setEditText(a->name);
    return true;
}

bool LinkFilterFrames::partyNameLeft() {
    if (CboParty->currentText().trimmed().isEmpty()) {
        TxtParty->clear();
        actId = 0;
        return true;
    }
    const auto a = FindSupplierByName(session_, CboParty->currentText());
    if (!a) {
        info(QStringLiteral("There is no party with this name."));
        TxtParty->clear();
        actId = 0;
        return false;
    }
    actId = a->actId;
    TxtParty->setText(a->code);
    return true;
}

bool LinkFilterFrames::productCodeLeft() {
    if (TxtPrdCode->text().trimmed().isEmpty()) return true;
    const auto p = FindStockProductByCode(session_, TxtPrdCode->text());
    if (!p) {
        info(QStringLiteral("There is no product with this code."));
        prdId = 0;
        return false;
    }
    prdId = p->prdId;
    CboProduct->setEditText(p->name);
    return true;
}

bool LinkFilterFrames::productNameLeft() {
    if (CboProduct->currentText().trimmed().isEmpty()) {
        TxtPrdCode->clear();
        prdId = 0;
        return true;
    }
    const auto p = FindStockProductByName(session_, CboProduct->currentText());
    if (!p) {
        info(QStringLiteral("There is no product with this name."));
        prdId = 0;
        return false;
    }
    prdId = p->prdId;
    TxtPrdCode->setText(p->code);
    return true;
}

void LinkFilterFrames::readInto(LinkReportChoice& c) const {
    c.allParties = OptAll->isChecked();
    c.actId = actId;
    c.allProducts = OptAllPrd->isChecked();
    c.prdId = prdId;
}

// --- run reports

RptPendLink::RptPendLink(Session& session, LinkReportKind kind, QWidget* parent)
    : QWidget(parent), session_(session), kind_(kind) {
    const bool pending = kind == LinkReportKind::Pending;
    setObjectName(pending ? QStringLiteral("RptPendLink") : QStringLiteral("RptNonPendLink"));
    setWindowTitle(pending ? QStringLiteral("Pending Report")
                           : QStringLiteral("Non Pending Report"));
    auto* grid = new QGridLayout(this);
    CboLink = linkList(this, LinkReportLinks(session_), false, session_);
    lblBaseMdl = kit::label(this, QStringLiteral("lblBaseMdl"));
    grid->addWidget(new QLabel(QStringLiteral("Link Name"), this), 0, 0);
    grid->addWidget(CboLink, 0, 1);
    grid->addWidget(lblBaseMdl, 0, 2);
    grid->addWidget(
        new QLabel(pending ? QStringLiteral("Pending") : QStringLiteral("Executed"), this), 0, 3);
    int row = 1;
    if (pending) {
        chkSingle = kit::check(this, QStringLiteral("chkSingle"),
                               QStringLiteral("Show report for single ducument number"));
        txtDocNo = kit::textBox(this, QStringLiteral("txtDocNo"));
        txtDocNo->setEnabled(false);
        grid->addWidget(chkSingle, row, 0, 1, 2);
        grid->addWidget(txtDocNo, row++, 2, 1, 2);
    }
    DTPFrDt = kit::dateBox(this, QStringLiteral("DTPFrDt"));
    DTPToDt = kit::dateBox(this, QStringLiteral("DTPToDt"));
    DTPFrDt->setDate(session_.dtFinYrFr);
    DTPToDt->setDate(defaultTo(session_));
    grid->addWidget(new QLabel(QStringLiteral("From Date"), this), row, 0);
    grid->addWidget(DTPFrDt, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("To Date"), this), row, 2);
    grid->addWidget(DTPToDt, row++, 3);
    TxtJW = kit::textBox(this, QStringLiteral("TxtJW"));
    TxtColor = kit::textBox(this, QStringLiteral("TxtColor"));
    grid->addWidget(new QLabel(QStringLiteral("JobWork"), this), row, 0);
    grid->addWidget(TxtJW, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Color"), this), row, 2);
    grid->addWidget(TxtColor, row++, 3);
    filters = new LinkFilterFrames(session_, this);
    grid->addWidget(filters, row++, 0, 1, 4);
    output = outputFrame(this);
    grid->addWidget(output, row++, 0, 1, 4);
    PrgBar1 = kit::named<QProgressBar>(this, QStringLiteral("PrgBar1"));
    PrgBar1->hide();
    grid->addWidget(PrgBar1, row++, 0, 1, 4);
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    grid->addLayout(buttonsRow(this, cmdOk, cmdClose), row, 0, 1, 4);

    setLeaveCheck(CboLink, [this] { return linkLeft(); });
    skipLeaveChecks(cmdClose);
    if (chkSingle)
        connect(chkSingle, &QCheckBox::toggled, this, [this](bool on) {
            txtDocNo->setEnabled(on);
            if (!on) txtDocNo->clear();
            for (QWidget* w :
                 std::initializer_list<QWidget*>{DTPFrDt, DTPToDt, TxtJW, TxtColor, filters})
                w->setEnabled(!on);
        });
    connect(cmdOk, &QPushButton::clicked, this, &RptPendLink::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    closeOnEscape(this);
}

RptPendLink::~RptPendLink() {
    DeleteLinkRun(session_.cnWork, run_);
}

bool RptPendLink::linkLeft() {
    const auto l = checkLink(session_, CboLink->currentText());
    if (!l) return false;
    link_ = *l;
    lblBaseMdl->setText(link_.baseName);
    return true;
}

void RptPendLink::cmdOk_Click() {
    if (link_.agQDefId == 0 && !linkLeft()) return;
    LinkReportChoice c;
    c.agQDefId = link_.agQDefId;
    c.baseFamily = link_.docType1;
    c.baseDocId = link_.docId1;
    c.baseName = link_.baseName;
    c.single = chkSingle && chkSingle->isChecked();
    c.docNo = txtDocNo ? txtDocNo->text() : QString();
    c.from = DTPFrDt->date();
    c.to = DTPToDt->date();
    c.jobWork = TxtJW->text();
    c.color = TxtColor->text();
    filters->readInto(c);
    const bool pending = kind_ == LinkReportKind::Pending;
    if (const auto r = CheckLinkSelection(session_, c, pending, !pending)) {
        showRefusal(this, appPrompter(), *r);
        return;
    }
    PrgBar1->show();
    const LinkRun run =
        pending ? FillPendingRun(session_, c, run_) : FillExecutedRun(session_, c, run_);
    PrgBar1->hide();
    if (run.runNumber > 0) run_ = run.runNumber;
    if (!run.st) {
        showRunFailure(run);
        return;
    }
    if (run.nothingPending) info(kNothingPendingText, kNothingPendingTitle);
    if (!output->check(appPrompter())) return;
    produce(runner_, LinkReportSettings(session_, kind_, link_.baseName, run.from, run.to, run_,
                                        output->output()));
}

// --- single documents

RptPendLinkDoc::RptPendLinkDoc(Session& session, LinkReportKind kind, QWidget* parent)
    : QWidget(parent), session_(session), kind_(kind) {
    const bool pending = kind == LinkReportKind::Pending;
    setObjectName(pending ? QStringLiteral("RptPendLinkDoc") : QStringLiteral("RptNonPendLinkDoc"));
    setWindowTitle(pending ? QStringLiteral("Pending Report of Single Document")
                           : QStringLiteral("Non Pending Report of Single Document"));
    auto* grid = new QGridLayout(this);
    CboLink = linkList(this, LinkReportLinks(session_), false, session_);
    lblBaseMdl = kit::label(this, QStringLiteral("lblBaseMdl"));
    TxtDocNo = kit::textBox(this, QStringLiteral("TxtDocNo"));
    grid->addWidget(new QLabel(QStringLiteral("Link Name"), this), 0, 0);
    grid->addWidget(CboLink, 0, 1);
    grid->addWidget(lblBaseMdl, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Pending"), this), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Document Number"), this), 1, 0);
    grid->addWidget(TxtDocNo, 1, 1);
    output = outputFrame(this);
    grid->addWidget(output, 2, 0, 1, 4);
    CmdOk = kit::button(this, QStringLiteral("CmdOk"), QStringLiteral("&Ok"));
    CmdClose = kit::button(this, QStringLiteral("CmdClose"), QStringLiteral("&Close"));
    grid->addLayout(buttonsRow(this, CmdOk, CmdClose), 3, 0, 1, 4);
    setLeaveCheck(CboLink, [this] { return linkLeft(); });
    setLeaveCheck(TxtDocNo, [this] { return docNoLeft(); });
    skipLeaveChecks(CmdClose);
    connect(CmdOk, &QPushButton::clicked, this, &RptPendLinkDoc::cmdOk_Click);
    connect(CmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    closeOnEscape(this);
}

RptPendLinkDoc::~RptPendLinkDoc() {
    DeleteLinkRun(session_.cnWork, run_);
}

bool RptPendLinkDoc::linkLeft() {
    const auto l = checkLink(session_, CboLink->currentText());
    if (!l) return false;
    link_ = *l;
    lblBaseMdl->setText(link_.baseName);
    return true;
}

bool RptPendLinkDoc::docNoLeft() {
    if (kind_ == LinkReportKind::Pending && TxtDocNo->text().isEmpty()) {
        doc_ = {};
        return true;
    }
    const QString f = link_.docType1.trimmed();
    if (f == QLatin1String("1") || f == QLatin1String("2"))
        doc_ = FindLinkDocument(session_, f, link_.docId1, TxtDocNo->text());
    if (doc_.id == 0) {
        info(QStringLiteral("Document not found with this number."));
        return false;
    }
    return true;
}

void RptPendLinkDoc::cmdOk_Click() {
    if (doc_.id == 0) {
        info(QStringLiteral("Enter document number."));
        TxtDocNo->setFocus();
        return;
    }
    LinkReportChoice c;
    c.agQDefId = link_.agQDefId;
    c.baseFamily = link_.docType1;
    c.baseDocId = link_.docId1;
    const LinkRun run = FillDocRun(session_, kind_, c, doc_, run_);
    if (run.runNumber > 0) run_ = run.runNumber;
    if (!run.st) {
        showRunFailure(run);
        return;
    }
    if (!output->check(appPrompter())) return;
    produce(runner_,
            LinkDocReportSettings(session_, kind_, link_.baseName, run_, output->output()));
}

// --- adjustment

RptDocAdj23::RptDocAdj23(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("RptDocAdj23"));
    setWindowTitle(QStringLiteral("Non Pending Report"));
    auto* grid = new QGridLayout(this);
    CboLink = kit::combo(this, QStringLiteral("CboLink"));
    grid->addWidget(new QLabel(QStringLiteral("Document"), this), 0, 0);
    grid->addWidget(CboLink, 0, 1, 1, 3);
    chkSingle = kit::check(this, QStringLiteral("chkSingle"),
                           QStringLiteral("Show report for single ducument number"));
    txtDocNo = kit::textBox(this, QStringLiteral("txtDocNo"));
    txtDocNo->setEnabled(false);
    grid->addWidget(chkSingle, 1, 0, 1, 2);
    grid->addWidget(txtDocNo, 1, 2, 1, 2);
    DTPFrDt = kit::dateBox(this, QStringLiteral("DTPFrDt"));
    DTPToDt = kit::dateBox(this, QStringLiteral("DTPToDt"));
    DTPFrDt->setDate(session_.dtFinYrFr);
    DTPToDt->setDate(defaultTo(session_));
    grid->addWidget(new QLabel(QStringLiteral("From Date"), this), 2, 0);
    grid->addWidget(DTPFrDt, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("To Date"), this), 2, 2);
    grid->addWidget(DTPToDt, 2, 3);
    chkCust = kit::check(this, QStringLiteral("chkCust"), QStringLiteral("Customised"));
    grid->addWidget(chkCust, 3, 0);
    filters = new LinkFilterFrames(session_, this);
    grid->addWidget(filters, 4, 0, 1, 4);
    output = outputFrame(this);
    grid->addWidget(output, 5, 0, 1, 4);
    PrgBar1 = kit::named<QProgressBar>(this, QStringLiteral("PrgBar1"));
    PrgBar1->hide();
    grid->addWidget(PrgBar1, 6, 0, 1, 4);
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    grid->addLayout(buttonsRow(this, cmdOk, cmdClose), 7, 0, 1, 4);
    connect(chkSingle, &QCheckBox::toggled, this, [this](bool on) {
        txtDocNo->setEnabled(on);
        if (!on) txtDocNo->clear();
        for (QWidget* w : std::initializer_list<QWidget*>{DTPFrDt, DTPToDt, filters})
            w->setEnabled(!on);
    });
    setLeaveCheck(CboLink, [this] { return linkLeft(); });
    skipLeaveChecks(cmdClose);
    connect(cmdOk, &QPushButton::clicked, this, &RptDocAdj23::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    closeOnEscape(this);
    LoadAdjLists();
}

RptDocAdj23::~RptDocAdj23() {
    DeleteAdjustmentRun(session_.cnWork, run_);
}

void RptDocAdj23::LoadAdjLists() {
    const bool caller = intDecide == 2;
    CboLink->clear();
    for (const LinkListEntry& l : LinkReportLinks(session_, caller ? intLocDocId : 0))
        CboLink->addItem(
            baseNameOf(session_, l) + QStringLiteral(" - ( ") + l.text + QStringLiteral(" )"),
            l.agQDefId);
    CboLink->setCurrentIndex(caller && CboLink->count() > 0 ? 0 : -1);
    if (!caller) return;
    chkSingle->setChecked(true);
    txtDocNo->setText(strDocNo);
    output->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{chkSingle, txtDocNo, DTPFrDt, DTPToDt,
                                                      chkCust, filters, output})
        w->hide();
}

bool RptDocAdj23::linkLeft() {
    if (CboLink->currentIndex() < 0) {
        info(QStringLiteral("Select Link Name."));
        return false;
    }
    if (CboLink->currentData().toLongLong() == 0) {
        info(QStringLiteral("Document Name not found."));
        return false;
    }
    return true;
}

void RptDocAdj23::cmdOk_Click() {
    if (!linkLeft()) {
        CboLink->setFocus();
        return;
    }
    LinkReportChoice c;
    c.agQDefId = CboLink->currentData().toLongLong();
    c.single = chkSingle->isChecked();
    c.docNo = txtDocNo->text();
    c.from = DTPFrDt->date();
    c.to = DTPToDt->date();
    filters->readInto(c);
    if (const auto r = CheckLinkSelection(session_, c, true, true)) {
        r->message.showOn(appPrompter());
        return;
    }
    PrgBar1->show();
    const LinkRun run = FillAdjustmentRun(session_, c, run_);
    PrgBar1->hide();
    if (run.runNumber > 0) run_ = run.runNumber;
    if (!run.st) {
        showRunFailure(run);
        return;
    }
    if (!output->check(appPrompter())) return;
    produce(runner_, AdjustmentReportSettings(session_, chkCust->isChecked(), run.from, run.to,
                                              run_, output->output()));
}

RptDocAdj23* RptDocAdj23::OpenForDocument(QWidget* from, Session& session, int kind,
                                          const QString& docNo) {
    auto* screen = new RptDocAdj23(session);
    screen->intDecide = 2;
    screen->intLocDocId = kind;
    screen->strDocNo = docNo.trimmed();
    screen->LoadAdjLists();
    kit::showChild(from, screen);
    if (screen->CboLink->count() == 1) screen->cmdOk_Click();
    return screen;
}

}  // namespace hal

#include "moc_link_reports_screen.cpp"
