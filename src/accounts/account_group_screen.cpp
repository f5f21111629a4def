#include "accounts/account_group_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/account_groups.h"
#include "accounts/account_ids.h"
#include "accounts/account_search_screen.h"
#include "accounts/accounts_ui_common.h"
#include "accounts/group_types.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"

namespace hal {

frmActGrpMst::frmActGrpMst(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmActGrpMst"));
    setWindowTitle(QStringLiteral("Account Group Master"));
    lblId = kit::label(this, QStringLiteral("lblId"));
    txtGrpCode = kit::textBox(this, QStringLiteral("txtGrpCode"));
    txtGrpName = kit::textBox(this, QStringLiteral("txtGrpName"));
    cmbGrpType = kit::combo(this, QStringLiteral("cmbGrpType"));
    for (const GroupType& t : GroupTypes()) cmbGrpType->addItem(t.text, t.number);
    chkPNL =
        kit::check(this, QStringLiteral("chkPNL"), QStringLiteral("This is trading account Group"));
    cmdNew = kit::button(this, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdEdit = kit::button(this, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdSave = kit::button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdDel = kit::button(this, QStringLiteral("cmdDel"), QStringLiteral("&Delete"));
    cmdSearch = kit::button(this, QStringLiteral("cmdSearch"), QStringLiteral("Sea&rch"));
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Id"), lblId);
    form->addRow(QStringLiteral("Group Code"), txtGrpCode);
    form->addRow(QStringLiteral("Group Name"), txtGrpName);
    form->addRow(QStringLiteral("Group Type"), cmbGrpType);
    form->addRow(chkPNL);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdSave, cmdDel, cmdSearch, cmdCancel, cmdClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    kit::place(this, 2000, 500, 6240, 3945);

    for (QLineEdit* box : {txtGrpCode, txtGrpName}) selectAllOnFocus(box);
    dropDownOnFocus(cmbGrpType);
    // Enter moves on from every control, the dropped type list included.
    enterInOpenListMovesOn(cmbGrpType);
    connect(cmdNew, &QPushButton::clicked, this, &frmActGrpMst::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmActGrpMst::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmActGrpMst::cmdSave_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmActGrpMst::cmdDel_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmActGrpMst::cmdSearch_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmActGrpMst::cmdCancel_Click);
    // Close unloads the screen whatever it holds; Escape and the close box
    // ask first over unsaved typing.
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(cmdCancel);
    skipLeaveChecks(cmdClose);
    idle();
}

void frmActGrpMst::commands(bool newOn, bool editOn, bool saveOn, bool delOn, bool searchOn,
                            bool cancelOn) {
    cmdNew->setEnabled(newOn);
    cmdEdit->setEnabled(editOn);
    cmdSave->setEnabled(saveOn);
    cmdDel->setEnabled(delOn);
    cmdSearch->setEnabled(searchOn);
    cmdCancel->setEnabled(cancelOn);
    cmdClose->setEnabled(true);
}

void frmActGrpMst::enableInputs(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtGrpCode, txtGrpName, cmbGrpType, chkPNL})
        w->setEnabled(on);
}

void frmActGrpMst::idle() {
    newMode_ = false;
    lblId->clear();
    txtGrpCode->clear();
    txtGrpName->clear();
    cmbGrpType->setCurrentIndex(-1);
    chkPNL->setChecked(false);
    enableInputs(false);
    commands(true, false, false, false, true, false);
}

void frmActGrpMst::cmdNew_Click() {
    newMode_ = true;
    enableInputs(true);
    commands(false, false, true, false, false, true);
    WriteResult st;
    const long long id = ProposedGroupId(session_, &st);
    if (!st) st.show(appPrompter());
    lblId->setText(id ? QString::number(id) : QString());
    txtGrpName->setFocus();
}

void frmActGrpMst::cmdSearch_Click() {
    AccountSearchList list(session_, AccountSearchList::Kind::Groups, lblId, txtGrpName, txtGrpCode,
                           this);
    list.exec();
    if (lblId->text().isEmpty()) return;
    load(lblId->text().toLongLong());
}

void frmActGrpMst::load(long long id) {
    const std::optional<AccountGroup> g = ReadAccountGroup(session_, id);
    if (!g) {
        appPrompter().inform(twoLines(kDeletedOnLoad, kDeletedOnLoad2));
        lblId->clear();
        return;
    }
    txtGrpName->setText(g->name);
    txtGrpCode->setText(g->code);
    const int number = GroupTypeNumber(g->type);
    if (number >= 0) cmbGrpType->setCurrentIndex(cmbGrpType->findData(number));
    chkPNL->setChecked(g->trading);
    commands(false, true, false, true, true, true);
}

void frmActGrpMst::cmdEdit_Click() {
    if (isReservedId(lblId->text().toLongLong()))
        appPrompter().message(
            QStringLiteral("This is reserved group name, be carefull to modify this."),
            kTitleInformative, MsgIcon::Information);
    enableInputs(true);
    commands(false, false, true, false, false, true);
    txtGrpName->setFocus();
}

void frmActGrpMst::cmdSave_Click() {
    AccountGroup g;
    g.id = lblId->text().toLongLong();
    g.code = txtGrpCode->text();
    g.name = txtGrpName->text();
    if (cmbGrpType->currentIndex() >= 0) g.type = GroupTypeCode(cmbGrpType->currentData().toInt());
    g.trading = chkPNL->isChecked();
    WriteResult checked;
    const std::optional<Refusal> r = CheckAccountGroup(session_, g, checked);
    checked.show(appPrompter());
    if (!checked) return;
    if (r) {
        showRefusal(this, appPrompter(), *r);
        return;
    }
    const GroupSave saved = SaveAccountGroup(session_, g, newMode_);
    if (saved.refusal) {
        showRefusal(this, appPrompter(), *saved.refusal);
        return;
    }
    if (!saved.result) {
        // The typing stays on the screen, to be saved again.
        saved.result.show(appPrompter());
        return;
    }
    idle();
}

void frmActGrpMst::cmdDel_Click() {
    const long long id = lblId->text().toLongLong();
    WriteResult checked;
    const std::optional<Refusal> r = GroupDeleteRefusal(session_, id, checked);
    checked.show(appPrompter());
    if (!checked) return;
    if (r) {
        r->message.showOn(appPrompter());
        return;
    }
    if (accounts::confirmAndDelete([&] { return DeleteAccountGroup(session_, id); })) idle();
}

void frmActGrpMst::cmdCancel_Click() {
    idle();
    cmdNew->setFocus();
}

}  // namespace hal

#include "moc_account_group_screen.cpp"
