/*
 * Runs the account window as a set of states. idle() empties it and leaves New and Search open,
 * New or a found account followed by Edit opens the boxes, and a successful Save or Delete, or
 * Cancel, leads back to idle(). One table of detail boxes builds, clears, fills and reads those
 * fields, so adding a row covers all four. Save reads the screen, checks it, asks for profit
 * shares where needed and only then writes. newMode_ and rememberedGroup_ carry over from New and
 * Edit to tell Save whether to add a row and which group the account had before.
 */
#include "accounts/account_screen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "accounts/account_delete.h"
#include "accounts/account_ids.h"
#include "accounts/account_search_screen.h"
#include "accounts/accounts_ui_common.h"
#include "accounts/group_types.h"
#include "accounts/profit_share_screen.h"
#include "core/gst_states.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "schema/column_limits_screen.h"
#include "security/passwords.h"

namespace hal {

namespace {

// A detail box: its name, caption, most characters, and its field.
struct DetailBox {
    const char* name;
    const char* caption;
    const char* column;  // of ActDet, whose width the box takes
    // A pointer to member, so that the same table row can fill the field in fromScreen() and read
    // it in load(), whichever Account is at hand.
    QString AccountDetails::*member;
    // Points at the window's own pointer (TxtAdd1 and so on), which has no value until the
    // constructor has created the box. Code that walks the table to use the boxes must run after
    // that.
    QLineEdit* frmActMst::*box;
    bool plain = false;  // takes every key and keeps its text on entry
};

// The order of the rows is the order on the screen, two boxes to a line. A field of AccountDetails
// without a row here would be neither shown nor read, and as fromScreen() starts from a fresh
// Account, it would reach SaveAccount empty.
const QList<DetailBox>& detailBoxList() {
    using D = AccountDetails;
    using F = frmActMst;
    static const QList<DetailBox> boxes = {
        {"TxtAdd1", "Address1", "MAdd1", &D::add1, &F::TxtAdd1},
        {"TxtAdd2", "Address2", "MAdd2", &D::add2, &F::TxtAdd2},
        {"TxtAdd3", "Address3", "MAdd3", &D::add3, &F::TxtAdd3},
        {"TxtCity", "City", "MCity", &D::city, &F::TxtCity},
        {"TxtPin", "Pin", "MPin", &D::pin, &F::TxtPin},
        {"TxtState", "State", "MState", &D::state, &F::TxtState},
        {"TxtCountry", "Country", "MCountry", &D::country, &F::TxtCountry},
        {"TxtPhoneR", "Phone-R", "MPhoneR", &D::phoneR, &F::TxtPhoneR},
        {"TxtPhoneO", "Phone-O", "MPhoneO", &D::phoneO, &F::TxtPhoneO},
        {"TxtMobile", "Mobile", "MMobile", &D::mobile, &F::TxtMobile},
        {"TxtEmail", "Email", "MEmail", &D::email, &F::TxtEmail},
        {"TxtMURL", "URL", "MURL", &D::url, &F::TxtMURL},
        {"TxtCSTNo", "CST No.", "CSTNo", &D::cstNo, &F::TxtCSTNo},
        {"TxtBSTNo", "SST No.", "BSTNo", &D::sstNo, &F::TxtBSTNo},
        {"TxtExRegNo", "Exsice Reg No.", "ExRegNo", &D::exRegNo, &F::TxtExRegNo},
        {"TxtEccNo", "ECC No", "EccNo", &D::eccNo, &F::TxtEccNo},
        {"TxtExRng", "Exsice Range", "ExRng", &D::exRange, &F::TxtExRng},
        {"TxtExDiv", "Exsice Div", "ExDiv", &D::exDiv, &F::TxtExDiv},
        {"TxtExCom", "Excise Comm", "ExCom", &D::exComm, &F::TxtExCom},
        {"txtLBTNo", "Vendor Code", "LBTNo", &D::vendorCode, &F::txtLBTNo, true},
        {"txtGSTIN", "GSTIN Number", "GSTIN", &D::gstin, &F::txtGSTIN, true},
        {"txtCityCode", "City Code", "CityCode", &D::cityCode, &F::txtCityCode, true},
    };
    return boxes;
}

}  // namespace

// Creates the controls first, then connects them, and runs idle() and fillLists() last, because
// both work on controls through their pointers.
frmActMst::frmActMst(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmActMst"));
    setWindowTitle(QStringLiteral("Account Master"));
    lblId = kit::label(this, QStringLiteral("lblId"));
    txtActCode = kit::textBox(this, QStringLiteral("txtActCode"));
    limitToColumn(txtActCode, schema::Role::Masters, QStringLiteral("ActMst"),
                  QStringLiteral("ActUsrCode1"));
    txtActName = kit::textBox(this, QStringLiteral("txtActName"));
    limitToColumn(txtActName, schema::Role::Masters, QStringLiteral("ActMst"),
                  QStringLiteral("ActName"));
    cmbGrp = kit::combo(this, QStringLiteral("cmbGrp"));
    txtCrAmt = kit::textBox(this, QStringLiteral("txtCrAmt"));
    txtCrDays = kit::textBox(this, QStringLiteral("txtCrDays"));
    OptMod = kit::option(this, QStringLiteral("OptMod"), QStringLiteral("Mod&vate"));
    OptNonMod = kit::option(this, QStringLiteral("OptNonMod"), QStringLiteral("Non-&Modvate"));
    // Neither may be chosen: the two exclude each other by hand.
    for (QRadioButton* o : {OptMod, OptNonMod}) o->setAutoExclusive(false);
    // The two handlers can't chase each other. Ticking OptNonMod unticks OptMod, whose handler
    // then gets on as false and does nothing. Without automatic exclusion a second click also
    // takes a tick off again, which is how neither comes to be chosen.
    connect(OptMod, &QRadioButton::toggled, this, [this](bool on) {
        if (on) OptNonMod->setChecked(false);
    });
    connect(OptNonMod, &QRadioButton::toggled, this, [this](bool on) {
        if (on) OptMod->setChecked(false);
    });

    FrameActMst = kit::named<QGroupBox>(this, QStringLiteral("FrameActMst"));
    auto* details = new QGridLayout(FrameActMst);
    // Rows a little closer than the style's, so that the fields fit the
    // window's 9450 twips.
    details->setVerticalSpacing(2);
    // Counts caption and box pairs, two to a grid row. Place 5 gives row 2, with the caption in
    // column 2 and the box in column 3. The 22 boxes of the table take places 0 to 21, so the PAN
    // at 22 starts row 11.
    int place = 0;
    auto addRow = [&](const QString& caption, QWidget* box) {
        const int row = place / 2, column = (place % 2) * 2;
        details->addWidget(new QLabel(caption, FrameActMst), row, column);
        details->addWidget(box, row, column + 1);
        ++place;
    };
    for (const DetailBox& b : detailBoxList()) {
        QLineEdit* box = kit::textBox(FrameActMst, QString::fromLatin1(b.name));
        limitToColumn(box, schema::Role::Masters, QStringLiteral("ActDet"),
                      QString::fromLatin1(b.column));
        this->*b.box = box;
        if (!b.plain) {
            kit::refuseApostrophe(box);
            selectAllOnFocus(box);
        }
        addRow(QString::fromLatin1(b.caption), box);
    }
    // The PAN stands outside the table because it is a column of ActMst and a field of Account
    // itself, not of its details. idle(), load() and fromScreen() therefore each name it
    // separately.
    txtPAN = kit::textBox(FrameActMst, QStringLiteral("txtPAN"));
    limitToColumn(txtPAN, schema::Role::Masters, QStringLiteral("ActMst"), QStringLiteral("PANNo"));
    selectAllOnFocus(txtPAN);
    addRow(QStringLiteral("PAN Number"), txtPAN);
    cmbState = kit::combo(FrameActMst, QStringLiteral("cmbState"));
    addRow(QStringLiteral("GST State"), cmbState);
    CboMType = kit::combo(FrameActMst, QStringLiteral("CboMType"));
    addRow(QStringLiteral("Type"), CboMType);

    cmdNew = kit::button(this, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdEdit = kit::button(this, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdSave = kit::button(this, QStringLiteral("cmdSave"), QStringLiteral(">>  &Save"));
    cmdDel = kit::button(this, QStringLiteral("cmdDel"), QStringLiteral("&Delete"));
    cmdSearch = kit::button(this, QStringLiteral("cmdSearch"), QStringLiteral("Sea&rch"));
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("X  C&lose"));

    auto* head = new QFormLayout;
    head->addRow(QStringLiteral("Id"), lblId);
    head->addRow(QStringLiteral("Account Code"), txtActCode);
    head->addRow(QStringLiteral("Account Name"), txtActName);
    head->addRow(QStringLiteral("Under Group"), cmbGrp);
    head->addRow(QStringLiteral("Credit amount"), txtCrAmt);
    head->addRow(QStringLiteral("Credit days"), txtCrDays);
    auto* options = new QHBoxLayout;
    options->addWidget(OptMod);
    options->addWidget(OptNonMod);
    options->addStretch();
    head->addRow(options);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdSave, cmdDel, cmdSearch, cmdCancel, cmdClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(FrameActMst, 1);
    layout->addLayout(buttons);
    kit::place(this, 1150, 0, 8490, 9450);
    // Long group and state names never widen the window past its 8490 twips.
    fitListsToLayout(this);

    for (QLineEdit* box : {txtActName, txtActCode}) {
        kit::refuseApostrophe(box);
        selectAllOnFocus(box);
    }
    for (QLineEdit* box : {txtCrAmt, txtCrDays}) {
        accounts::amountBox(box);
        selectAllOnFocus(box);
    }
    for (QComboBox* list : {cmbGrp, cmbState, CboMType}) dropDownOnFocus(list);
    kit::refuseTyping(CboMType);
    // The group decides whether the detail frame is open. The signal also fires when code selects
    // a group, as load() does through selectGroup(), so code that must not set it off blocks the
    // signals of cmbGrp.
    connect(cmbGrp, &QComboBox::currentIndexChanged, this, [this] { groupChosen(); });
    connect(cmdNew, &QPushButton::clicked, this, &frmActMst::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmActMst::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmActMst::cmdSave_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmActMst::cmdDel_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmActMst::cmdSearch_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmActMst::cmdCancel_Click);
    // Close unloads the screen whatever it holds; Escape and the close box
    // ask first over unsaved typing.
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(cmdCancel);
    skipLeaveChecks(cmdClose);

    // idle() leaves this flag alone. Once New or Edit has enabled the list it stays enabled in
    // itself, and it is the disabled frame around it that shuts it.
    CboMType->setEnabled(false);
    idle();
    fillLists();
    // The clerk starts on New, not on the first control that happens to be enabled.
    cmdNew->setFocus();
}

QList<QLineEdit*> frmActMst::detailBoxes() const {
    QList<QLineEdit*> out;
    for (const DetailBox& b : detailBoxList()) out << this->*b.box;
    return out;
}

void frmActMst::fillLists() {
    // Adding the first entry to an empty list makes it current and would fire groupChosen(),
    // reading a group's type that nobody chose.
    const QSignalBlocker block(cmbGrp);
    // Each entry carries the group id as its data, by which selectGroup() finds it and
    // fromScreen() reads it back. The list is filled once, from the constructor, so a group added
    // later appears when the window is opened anew.
    QSqlQuery q = runQuery(session_.cnMst2,
                           QStringLiteral("SELECT ActGrpName, ActGrpId FROM ActGrpMst "
                                          "WHERE NewId = ? ORDER BY ActGrpName"),
                           {session_.intSelNewId});
    while (q.next()) cmbGrp->addItem(ZTISNullStr(q.value(0)), q.value(1).toLongLong());
    // Takes off the selection that the first added entry received, so that an account doesn't land
    // in the first group by accident.
    cmbGrp->setCurrentIndex(-1);
    if (cmbGrp->count() == 0) {
        appPrompter().inform(
            QStringLiteral("There is no group defined. First add some group then proceed"));
        // Leaves the type and state lists empty as well.
        return;
    }
    CboMType->addItems(PartyTypeTexts());
    CboMType->setCurrentIndex(CboMType->findText(QStringLiteral("None")));
    for (const GstState& s : ReadGstStates(session_.cnDatSet)) cmbState->addItem(s.name, s.code);
    cmbState->setCurrentIndex(-1);
}

// Sets the buttons for one state of the window, the flags standing in the order New, Edit, Save,
// Delete, Search, Cancel. Close stays open in each state.
void frmActMst::commands(bool newOn, bool editOn, bool saveOn, bool delOn, bool searchOn,
                         bool cancelOn) {
    cmdNew->setEnabled(newOn);
    cmdEdit->setEnabled(editOn);
    cmdSave->setEnabled(saveOn);
    cmdDel->setEnabled(delOn);
    cmdSearch->setEnabled(searchOn);
    cmdCancel->setEnabled(cancelOn);
    cmdClose->setEnabled(true);
}

// The details, PAN, state and type are not listed here, because they sit in FrameActMst and open
// and shut with it.
void frmActMst::enableEntry(bool on) {
    // The list type is spelled out because line edits and a combo box have no common pointer type
    // the compiler would deduce.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtActName, txtActCode, txtCrAmt, txtCrDays, cmbGrp})
        w->setEnabled(on);
}

void frmActMst::idle() {
    // Without this, an account found by Search after an abandoned New would be saved as an added
    // row.
    newMode_ = false;
    for (QLineEdit* box : detailBoxes()) box->clear();
    for (QLineEdit* box : {txtActName, txtActCode, txtCrAmt, txtCrDays, txtPAN}) box->clear();
    lblId->clear();
    cmbState->setCurrentIndex(-1);
    {
        const QSignalBlocker block(cmbGrp);
        cmbGrp->setCurrentIndex(-1);
    }
    CboMType->setCurrentIndex(-1);
    enableEntry(false);
    FrameActMst->setEnabled(false);
    // Unticking works only because automatic exclusion is off: Qt ignores it for the chosen button
    // of an exclusive group.
    OptMod->setChecked(false);
    OptNonMod->setChecked(false);
    commands(true, false, false, false, true, false);
}

// A change of entry fires groupChosen(), which opens or shuts the detail frame; selecting the
// entry that is already current fires nothing. When the id is not in the list, the selection stays
// as it was.
bool frmActMst::selectGroup(long long groupId) {
    const int index = cmbGrp->findData(groupId);
    if (index < 0) return false;
    cmbGrp->setCurrentIndex(index);
    return true;
}

// Opens the detail frame for group types that have details and shuts it for the others. Shutting
// it doesn't clear the boxes, and fromScreen() reads them whether they are enabled or not. A
// failed read is shown and leaves the type empty, which is then judged like the rest.
void frmActMst::groupChosen() {
    if (cmbGrp->currentIndex() < 0) return;
    const long long groupId = cmbGrp->currentData().toLongLong();
    const QString type = shownRead(
        appPrompter(), [&](WriteResult& st) { return GroupTypeOf(session_, groupId, st); });
    FrameActMst->setEnabled(GroupTypeHasDetails(type));
}

// Clears neither the name nor the group, since a screen that adds a party places them before
// calling this. The detail frame is not opened here either: that happens in groupChosen(), when
// the clerk picks a group or the caller has selected one.
void frmActMst::cmdNew_Click() {
    newMode_ = true;
    enableEntry(true);
    commands(false, false, true, false, false, true);
    txtActName->setReadOnly(false);
    // Only a proposal. Another user may save under this id first, and SaveAccount then takes a
    // fresh one, so the id to rely on is the one it returns.
    lblId->setText(QString::number(ProposedAccountId(session_)));
    txtActName->setFocus();
    CboMType->setEnabled(true);
    OptMod->setChecked(false);
    OptNonMod->setChecked(false);
}

void frmActMst::cmdSearch_Click() {
    // The list answers through these three controls. A choice puts the id into lblId, while
    // closing the list empties it, which the test after exec() looks for.
    AccountSearchList list(session_, AccountSearchList::Kind::Accounts, lblId, txtActName,
                           txtActCode, this);
    list.exec();
    if (lblId->text().isEmpty()) return;
    load(lblId->text().toLongLong());
    // Must follow load(), because selecting the group there can open the frame through
    // groupChosen(). A found account is for viewing until Edit.
    FrameActMst->setEnabled(false);
    commands(false, true, false, true, true, true);
}

// Reads the account afresh by its id, since it may have been deleted after the search list was
// filled.
void frmActMst::load(long long id) {
    const std::optional<Account> a = ReadAccount(session_, id);
    if (!a) {
        appPrompter().inform(twoLines(kDeletedOnLoad, kDeletedOnLoad2));
        lblId->clear();
        return;
    }
    txtActName->setText(a->name);
    txtActCode->setText(a->code);
    selectGroup(a->groupId);
    txtCrAmt->setText(QString::number(a->creditAmount));
    txtCrDays->setText(QString::number(a->creditDays));
    txtPAN->setText(a->pan);
    // mstts holds a single value, so at most one of these two calls ticks a button and the toggled
    // handlers have nothing to undo. With kMsttsNeither both end up off.
    OptMod->setChecked(a->mstts == kMsttsModvate);
    OptNonMod->setChecked(a->mstts == kMsttsNonModvate);
    // States are matched by number, not by text, so a stored 7 finds the entry 07. The first match
    // wins, and without one no state is chosen.
    cmbState->setCurrentIndex(-1);
    for (int i = 0; i < cmbState->count(); ++i)
        if (cmbState->itemData(i).toString().toInt() == a->gstStateCode.toInt()) {
            cmbState->setCurrentIndex(i);
            break;
        }
    for (const DetailBox& b : detailBoxList()) (this->*b.box)->setText(a->details.*b.member);
    if (!a->partyType.isEmpty()) CboMType->setCurrentIndex(CboMType->findText(a->partyType));
}

void frmActMst::cmdEdit_Click() {
    if (!CheckEditDeletePassword(session_, appPrompter())) return;
    // Noted before the clerk can change it, because SaveAccount compares it with the group on the
    // screen. If it was 12 at Edit and is 15 at Save, the account's rows in the selected year are
    // re-stamped; if it is still 12, they are left alone. Taken at Save, the two would be equal
    // each time.
    rememberedGroup_ = cmbGrp->currentIndex() >= 0 ? cmbGrp->currentData().toLongLong() : 0;
    enableEntry(true);
    FrameActMst->setEnabled(true);
    commands(false, false, true, false, false, true);
    txtActName->setFocus();
    CboMType->setEnabled(true);
}

// Gathers the screen into a new Account without checking it; that is left to CheckAccount. A list
// with nothing chosen gives group 0 or empty state fields.
Account frmActMst::fromScreen() const {
    Account a;
    a.id = lblId->text().toLongLong();
    a.name = txtActName->text();
    a.code = txtActCode->text();
    a.groupId = cmbGrp->currentIndex() >= 0 ? cmbGrp->currentData().toLongLong() : 0;
    a.creditAmount = accessVal(txtCrAmt->text());
    // The conversion to int cuts off a fraction, so 30.7 days become 30.
    a.creditDays = int(accessVal(txtCrDays->text()));
    a.mstts = OptMod->isChecked()      ? kMsttsModvate
              : OptNonMod->isChecked() ? kMsttsNonModvate
                                       : kMsttsNeither;
    if (cmbState->currentIndex() >= 0) {
        a.gstStateCode = cmbState->currentData().toString();
        a.gstStateName = cmbState->currentText();
    }
    a.pan = txtPAN->text();
    for (const DetailBox& b : detailBoxList()) a.details.*b.member = (this->*b.box)->text();
    // With nothing chosen the text is empty, which leaves the stored party type as it was.
    a.partyType = CboMType->currentText();
    return a;
}

// The window starts from the shares CapitalSharesFor reads. Closing it without Save doesn't stop
// the account from being saved: cmdSave_Click goes on and passes no shares.
std::optional<QList<ProfitShare>> frmActMst::askProfitShares(const Account& a) {
    FrmProfitShrDist window(
        shownRead(appPrompter(),
                  [&](WriteResult& st) { return CapitalSharesFor(session_, a.id, a.name, st); }),
        this);
    window.exec();
    if (!window.saved()) return std::nullopt;
    return window.shares();
}

void frmActMst::cmdSave_Click() {
    const Account a = fromScreen();
    WriteResult checked;
    const std::optional<Refusal> r = CheckAccount(session_, a, checked);
    checked.show(appPrompter());
    // A check that could not be read is not the same as a refusal: r is empty then too, so this
    // test must come before the one on r, or the account would go on to be saved unchecked.
    if (!checked) return;
    if (r) {
        showRefusal(this, appPrompter(), *r);
        return;
    }
    // The shares are asked before anything is written: no window waits while
    // the files are locked.
    std::optional<QList<ProfitShare>> shares;
    if (AsksProfitShares(a)) shares = askProfitShares(a);
    const AccountSave saved =
        SaveAccount(session_, a, newMode_, newMode_ ? 0 : rememberedGroup_, shares);
    // The checks passed above, but SaveAccount repeats them when another user took the proposed id
    // meanwhile. If 58 was proposed and someone else saved 58 under the same name, the refusal
    // arrives here. The typing stays for the clerk to correct.
    if (saved.refusal) {
        showRefusal(this, appPrompter(), *saved.refusal);
        return;
    }
    if (!saved.result) {
        // Nothing was written; the typing stays, to be saved again.
        MasterSaveFailure(saved.result).showOn(appPrompter());
        return;
    }
    // The window clears: the id the account took stays in view below.
    tellInStatusBar(this, QStringLiteral("Account %1 saved as Id %2.")
                              .arg(a.name.trimmed(), QString::number(saved.id)));
    idle();
    cmdNew->setFocus();
}

// Asks for the password first, then turns away reserved accounts, then those AccountMayBeDeleted
// refuses, and asks for confirmation last. Each early return leaves the account on the screen, and
// the window is cleared only when confirmAndDelete returns true.
void frmActMst::cmdDel_Click() {
    if (!CheckEditDeletePassword(session_, appPrompter())) return;
    const long long id = lblId->text().toLongLong();
    if (const std::optional<Refusal> r = ReservedAccountRefusal(id)) {
        r->message.showOn(appPrompter());
        return;
    }
    const WriteResult may = AccountMayBeDeleted(session_, id);
    may.show(appPrompter());
    if (!may) return;
    if (accounts::confirmAndDelete([&] { return DeleteAccount(session_, id); })) {
        idle();
        cmdNew->setFocus();
    }
}

void frmActMst::cmdCancel_Click() {
    idle();
    cmdNew->setFocus();
}

}  // namespace hal

#include "moc_account_screen.cpp"
