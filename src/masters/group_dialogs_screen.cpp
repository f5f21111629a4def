#include "masters/group_dialogs_screen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/session.h"
#include "masters/product_codes.h"
#include "masters/product_groups.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "schema/column_limits_screen.h"

namespace hal {

namespace {

QHBoxLayout* buttonRow(QPushButton* save, QPushButton* cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(save);
    row->addWidget(cancel);
    return row;
}

}  // namespace

FrmMGroupAddMaster::FrmMGroupAddMaster(Session& session, long long id, QWidget* parent)
    : QDialog(parent), session_(session), id_(id) {
    setObjectName(QStringLiteral("FrmMGroupAddMaster"));
    setWindowTitle(QStringLiteral("Add/Edit Main Group Master"));
    move(kit::twipsPoint(2100, 2000));
    TxtName = kit::textBox(this, QStringLiteral("TxtName"));
    TxtName->setMaxLength(100);
    txtCode = kit::textBox(this, QStringLiteral("txtCode"));
    txtCode->setReadOnly(true);
    TxtRemark = kit::textBox(this, QStringLiteral("TxtRemark"));
    CmdSave = kit::button(this, QStringLiteral("CmdSave"), QStringLiteral("&Save"));
    CmdCancel = kit::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Code"), txtCode);
    form->addRow(QStringLiteral("Name"), TxtName);
    form->addRow(QStringLiteral("Remark"), TxtRemark);
    form->addRow(buttonRow(CmdSave, CmdCancel));
    connect(CmdSave, &QPushButton::clicked, this, &FrmMGroupAddMaster::CmdSave_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    guardUnsavedWork(this);
    // Enter runs down the form as it reads; a new group starts at its name.
    kit::tabChain({txtCode, TxtName, TxtRemark, CmdSave, CmdCancel});
    for (QLineEdit* box : {txtCode, TxtName, TxtRemark}) selectAllOnFocus(box);
    TxtName->setFocus();
    if (id_ == 0)
        txtCode->setText(GetNextMainGroupCode(session_).code);
    else
        TxtNameChange();
}

void FrmMGroupAddMaster::TxtNameChange() {
    if (const std::optional<MainGroupData> g = ReadMainGroup(session_, id_)) {
        TxtName->setText(g->name);
        txtCode->setText(g->code);
        TxtRemark->setText(g->remark);
    }
}

void FrmMGroupAddMaster::CmdSave_Click() {
    const MainGroupData g{id_, TxtName->text(), txtCode->text(), TxtRemark->text()};
    WriteResult checked;
    const std::optional<Refusal> refusal = ValidateMainGroup(session_, g, checked);
    checked.show(appPrompter());
    if (refusal) return showRefusal(this, appPrompter(), *refusal);
    WriteResult st;
    const long long id = SaveMainGroup(session_, g, st);
    st.show(appPrompter());
    if (id > 0) accept();
}

frmAddPrdGrp::frmAddPrdGrp(Session& session, long long id, long long mainId, QWidget* parent)
    : QDialog(parent), session_(session), id_(id) {
    setObjectName(QStringLiteral("frmAddPrdGrp"));
    setWindowTitle(QStringLiteral("Add/Edit Product Group Master"));
    setStartingSize(this, 5670, 3285);
    move(kit::twipsPoint(3000, 3000));
    CboGroup = kit::combo(this, QStringLiteral("CboGroup"));
    CboGroup->setEnabled(false);
    dropDownOnFocus(CboGroup);
    TxtName = kit::textBox(this, QStringLiteral("TxtName"));
    txtCode = kit::textBox(this, QStringLiteral("txtCode"));
    txtCode->setReadOnly(true);
    TxtRemark = kit::textBox(this, QStringLiteral("TxtRemark"));
    limitToColumn(TxtName, schema::Role::Masters, QStringLiteral("PrdGrpMst"),
                  QStringLiteral("PrdGrpName"));
    limitToColumn(TxtRemark, schema::Role::Masters, QStringLiteral("PrdGrpMst"),
                  QStringLiteral("PrdGrpRmk"));
    CmdSave = kit::button(this, QStringLiteral("CmdSave"), QStringLiteral("&Save"));
    CmdCancel = kit::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Group"), CboGroup);
    form->addRow(QStringLiteral("Code"), txtCode);
    form->addRow(QStringLiteral("Name"), TxtName);
    form->addRow(QStringLiteral("Remark"), TxtRemark);
    form->addRow(buttonRow(CmdSave, CmdCancel));
    connect(CmdSave, &QPushButton::clicked, this, &frmAddPrdGrp::CmdSave_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    guardUnsavedWork(this);
    kit::tabChain({CboGroup, txtCode, TxtName, TxtRemark, CmdSave, CmdCancel});
    for (QLineEdit* box : {txtCode, TxtName}) selectAllOnFocus(box);
    TxtName->setFocus();

    for (const MainGroupRef& m : ReadMainGroups(session_)) CboGroup->addItem(m.name, m.id);
    CboGroup->setCurrentIndex(-1);
    if (id_ != 0) {
        TxtDisplay();
        return;
    }
    if (const std::optional<MainGroupRef> m = ReadMainGroupRef(session_, mainId)) {
        CboGroup->setCurrentIndex(CboGroup->findData(m->id));
        txtCode->setText(GetNextGroupCode(session_, m->code).code);
    }
}

void frmAddPrdGrp::TxtDisplay() {
    const std::optional<SubGroupData> g = ReadSubGroup(session_, id_);
    if (!g) return;
    CboGroup->setCurrentIndex(CboGroup->findData(g->mainId));
    TxtName->setText(g->name);
    txtCode->setText(g->code);
    TxtRemark->setText(g->remark);
}

void frmAddPrdGrp::CmdSave_Click() {
    SubGroupData g;
    g.id = id_;
    g.mainId = CboGroup->currentIndex() >= 0 ? CboGroup->currentData().toLongLong() : 0;
    g.name = TxtName->text();
    g.code = txtCode->text();
    g.remark = TxtRemark->text();
    WriteResult checked;
    const std::optional<Refusal> refusal = ValidateProductGroup(session_, g, checked);
    checked.show(appPrompter());
    if (refusal) return showRefusal(this, appPrompter(), *refusal);
    WriteResult st;
    const long long id = SaveProductGroup(session_, g, st);
    st.show(appPrompter());
    if (id > 0) accept();
}

}  // namespace hal

#include "moc_group_dialogs_screen.cpp"
