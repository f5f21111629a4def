/*
 * Shows the selected company's details in a form and saves them. The first showing loads the state
 * list and then the company's row; the save button hands the fields to SaveCompanyDetails, and the
 * outcome decides whether the window stays open. After a save the new name goes to the main
 * window's panel and out through companySaved. The state is edited in cmbState, which takes the
 * place of the txtstate box.
 */
#include "admin/company_edit_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/company_edit.h"
#include "admin/company_remove_screen.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "shell/main_window_screen.h"

namespace hal {

namespace {
// The title of a failed load or state list, as this screen writes it.
const QString kTitleLoadFailure = QStringLiteral("information message");
}  // namespace

frmCompEditADM::frmCompEditADM(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmCompEditADM"));
    setWindowTitle(QStringLiteral("Company Information"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Has to exist before addBoxes, which places it in the state row.
    cmbState = makeStateList(this);
    dropDownOnFocus(cmbState);
    addBoxes(this, grid, &row, cmbState);

    cmdsave = kit::button(this, QStringLiteral("cmdsave"), QStringLiteral(">>  &Save"));
    cmdclose = kit::button(this, QStringLiteral("cmdclose"), QStringLiteral("X  C&lose"));
    grid->addWidget(cmdsave, row, 2);
    grid->addWidget(cmdclose, row, 3);

    connect(txtname, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdsave->setEnabled(!t.isEmpty()); });
    // An empty name box has sent no textChanged yet, so the starting state is set by hand; filling
    // in the name during the load enables the button.
    cmdsave->setEnabled(false);
    connect(cmdsave, &QPushButton::clicked, this, &frmCompEditADM::cmdsave_Click);
    connect(cmdclose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frmCompEditADM::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can receive several show events; loading again would overwrite what the user has
    // typed.
    if (!loaded_) Form_Load();
}

void frmCompEditADM::Form_Load() {
    // Set before anything else, so that a show event arriving while a message is open does not
    // start a second load.
    loaded_ = true;
    // A connection that cannot be opened is told; the load carries on.
    if (!session_.cnSys.isOpen() || !session_.cnDatSet.isOpen()) {
        const WriteResult st = session_.OpenSystemConnections();
        if (!st)
            appPrompter().message(QStringLiteral("(Loading) ") + st.message(), kTitleLoadFailure);
    }
    // The list must be filled before search, which looks for the company's state among its
    // entries.
    PopCombo();
    search();
}

void frmCompEditADM::PopCombo() {
    fillStateList(cmbState, session_, kTitleLoadFailure);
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
    // Copied from the list in its own order, so the index found is also the index in cmbState.
    QList<GstState> states;
    for (int i = 0; i < cmbState->count(); ++i)
        states.append({cmbState->itemText(i), cmbState->itemData(i).toString()});
    const int chosen = GstStateIndex(states, c.NewState);
    cmbState->setCurrentIndex(chosen);
    // With no matching entry the index is negative and the list shows no choice, so the stored
    // text is put in the edit field instead.
    if (chosen < 0) cmbState->setEditText(c.NewState);
}

CompanyInfo frmCompEditADM::info() const {
    // boxesInfo takes the state from txtstate, which does not follow changes made in the list, so
    // it is replaced below.
    CompanyInfo i = boxesInfo();
    // A state that is on no entry of the list (typed freely at creation)
    // shows in the box and is kept by a save of the other details.
    i.NewState = cmbState->currentText();
    return i;
}

void frmCompEditADM::cmdsave_Click() {
    const EditOutcome outcome = shownRead(appPrompter(), [&](WriteResult& told) {
        return SaveCompanyDetails(session_, session_.cnSys, info(), chosenStateCode(cmbState),
                                  told);
    });
    // The one outcome that keeps the window open, with the typed details intact. After a failed
    // save the window closes just as after a good one.
    if (outcome == EditOutcome::EmptyName) {
        txtname->setFocus();
        return;
    }
    if (outcome == EditOutcome::Saved) {
        // The cast gives null when the form is not inside the main window, and the panel is then
        // skipped. The name is taken from the session, which the save has just reloaded.
        if (auto* main = qobject_cast<MDIHalc*>(window()))
            main->setPanelText(1, session_.strCompName);
        Q_EMIT companySaved(session_.strCompName);
    }
    closeScreen(this);
}

}  // namespace hal

#include "moc_company_edit_screen.cpp"
