#include "admin/company_edit_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/company_edit.h"
#include "admin/company_remove_screen.h"
#include "core/main_window_screen.h"
#include "core/menu_screen.h"
#include "core/session.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

frmCompEditADM::frmCompEditADM(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmCompEditADM"));
    setWindowTitle(QStringLiteral("Company Information"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    auto place = [&](QWidget* edit, const QString& caption, int column) {
        if (column == 0) {
            auto* label = new QLabel(caption, this);
            label->setBuddy(edit);
            grid->addWidget(label, row, 0);
            grid->addWidget(edit, row, 1);
        } else {
            if (!caption.isEmpty()) grid->addWidget(new QLabel(caption, this), row, 2);
            grid->addWidget(edit, row, 3);
        }
    };
    auto box = [&](QLineEdit*& edit, const char* name, const QString& caption, int column = 0) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        place(edit, caption, column);
    };
    // Tab visits the boxes in the order they are made.
    box(txtname, "txtname", QStringLiteral("Name"));
    box(txtsname, "txtsname", QStringLiteral("Short Name"), 1);
    ++row;
    box(txtaddr, "txtaddr", QStringLiteral("Address"));
    box(txtAddr2, "txtAddr2", QString(), 1);
    ++row;
    box(txtcity, "txtcity", QStringLiteral("City"));
    box(txtpin, "txtpin", QStringLiteral("Pin Code"), 1);
    ++row;
    cmbState = new QComboBox(this);
    cmbState->setObjectName(QStringLiteral("cmbState"));
    place(cmbState, QStringLiteral("State"), 0);
    txtstate = new QLineEdit(this);
    txtstate->setObjectName(QStringLiteral("txtstate"));
    txtstate->hide();
    box(txtphone, "txtphone", QStringLiteral("Phone"), 1);
    ++row;
    box(txtfax, "txtfax", QStringLiteral("Fax"));
    box(txtemail, "txtemail", QStringLiteral("Email"), 1);
    ++row;
    box(txturl, "txturl", QStringLiteral("URL"));
    ++row;
    box(txtregadd, "txtregadd", QStringLiteral("Registered Office Address"));
    box(txtRegAdd2, "txtRegAdd2", QString(), 1);
    ++row;
    box(txtregcity, "txtregcity", QStringLiteral("City"));
    box(txtregpin, "txtregpin", QStringLiteral("Pin Code"), 1);
    ++row;
    box(txtcstno, "txtcstno", QStringLiteral("CST No."));
    box(txtmstno, "txtmstno", QStringLiteral("LST No."), 1);
    ++row;
    box(txtexrgno, "txtexrgno", QStringLiteral("Excise Reg No"));
    box(txteccno, "txteccno", QStringLiteral("ECC No."), 1);
    ++row;
    box(txtexrange, "txtexrange", QStringLiteral("Excise Range"));
    box(txtexdiv, "txtexdiv", QStringLiteral("Excise Division"), 1);
    ++row;
    box(txtexcomm, "txtexcomm", QStringLiteral("Excise Commisionarate"));
    box(txtLBTNo, "txtLBTNo", QStringLiteral("LBT Number"), 1);
    ++row;

    cmdsave = new QPushButton(QStringLiteral(">>  &Save"), this);
    cmdsave->setObjectName(QStringLiteral("cmdsave"));
    cmdclose = new QPushButton(QStringLiteral("X  C&lose"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    grid->addWidget(cmdsave, row, 2);
    grid->addWidget(cmdclose, row, 3);

    dropDownOnFocus(cmbState);
    buttonLettersBeforeMenus(this);
    connect(txtname, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdsave->setEnabled(!t.isEmpty()); });
    cmdsave->setEnabled(false);
    connect(cmdsave, &QPushButton::clicked, this, &frmCompEditADM::cmdsave_Click);
    connect(cmdclose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frmCompEditADM::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loaded_) Form_Load();
}

void frmCompEditADM::Form_Load() {
    loaded_ = true;
    if (!session_.cnSys.isOpen()) session_.OpenSystemConnections();
    PopCombo();
    search();
}

void frmCompEditADM::PopCombo() {
    cmbState->clear();
    const QList<GstState> states = ReadGstStates(session_.cnDatSet);
    if (states.isEmpty() && !session_.cnDatSet.isOpen())
        appPrompter().message(QStringLiteral("(PopCombo) ") + session_.cnDatSet.lastError().text(),
                              kTitleInformation);
    for (const GstState& s : states) cmbState->addItem(s.name, s.code);
    cmbState->setCurrentIndex(-1);
}

void frmCompEditADM::search() {
    CompanyInfo c;
    if (!ReadCompanyDetails(session_.cnSys, session_.intSelNewId, &c)) {
        appPrompter().message(QStringLiteral("(Displaying) No company is selected."),
                              QStringLiteral("Information message"));
        return;
    }
    const std::pair<QLineEdit*, const QString*> fields[] = {
        {txtname, &c.NewName},      {txtsname, &c.NewSName},    {txtaddr, &c.NewAdd1},
        {txtAddr2, &c.NewAdd2},     {txtcity, &c.NewCity},      {txtpin, &c.NewZip},
        {txtstate, &c.NewState},    {txtphone, &c.NewPhone},    {txtfax, &c.NewFax},
        {txtemail, &c.NewEmail},    {txturl, &c.NewURL},        {txtregadd, &c.NewROAdd1},
        {txtRegAdd2, &c.NewROAdd2}, {txtregcity, &c.NewROCity}, {txtregpin, &c.NewROZip},
        {txtcstno, &c.CSTNo},       {txtmstno, &c.SSTNo},       {txtexrgno, &c.ExRegNo},
        {txteccno, &c.EccNo},       {txtexrange, &c.ExRange},   {txtexdiv, &c.ExDiv},
        {txtexcomm, &c.ExComm},     {txtLBTNo, &c.LBTNo}};
    for (const auto& [edit, value] : fields) edit->setText(*value);
    QList<GstState> states;
    for (int i = 0; i < cmbState->count(); ++i)
        states.append({cmbState->itemText(i), cmbState->itemData(i).toString()});
    cmbState->setCurrentIndex(GstStateIndex(states, c.NewState));
}

CompanyInfo frmCompEditADM::info() const {
    CompanyInfo i;
    i.NewName = txtname->text();
    i.NewSName = txtsname->text();
    i.NewAdd1 = txtaddr->text();
    i.NewAdd2 = txtAddr2->text();
    i.NewCity = txtcity->text();
    i.NewZip = txtpin->text();
    // A state that is on no entry of the list (typed freely at creation) is
    // kept rather than wiped by a save of the other details.
    i.NewState = cmbState->currentIndex() < 0 ? txtstate->text() : cmbState->currentText();
    i.NewPhone = txtphone->text();
    i.NewFax = txtfax->text();
    i.NewEmail = txtemail->text();
    i.NewURL = txturl->text();
    i.NewROAdd1 = txtregadd->text();
    i.NewROAdd2 = txtRegAdd2->text();
    i.NewROCity = txtregcity->text();
    i.NewROZip = txtregpin->text();
    i.CSTNo = txtcstno->text();
    i.SSTNo = txtmstno->text();
    i.ExRegNo = txtexrgno->text();
    i.EccNo = txteccno->text();
    i.ExRange = txtexrange->text();
    i.ExDiv = txtexdiv->text();
    i.ExComm = txtexcomm->text();
    i.LBTNo = txtLBTNo->text();
    return i;
}

void frmCompEditADM::cmdsave_Click() {
    const QString code =
        cmbState->currentIndex() < 0 ? QString() : cmbState->currentData().toString();
    const EditOutcome outcome =
        SaveCompanyDetails(session_, session_.cnSys, info(), code, appPrompter());
    if (outcome == EditOutcome::EmptyName) {
        txtname->setFocus();
        return;
    }
    if (outcome == EditOutcome::Saved) {
        if (auto* main = qobject_cast<MDIHalc*>(window()))
            main->setPanelText(1, session_.strCompName);
        Q_EMIT companySaved(session_.strCompName);
    }
    closeScreen(this);
}

void registerCompanyAdminScreens(MenuDispatcher& dispatcher) {
    dispatcher.registerScreen(
        QStringLiteral("frmCompEditADM"),
        [](Session& s, const ScreenArgs&) -> QWidget* { return new frmCompEditADM(s); });
    dispatcher.registerScreen(
        QStringLiteral("frmDelCmpHalc"),
        [](Session& s, const ScreenArgs&) -> QWidget* { return new frmDelCmpHalc(s); });
}

}  // namespace hal
