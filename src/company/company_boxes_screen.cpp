/*
 * Builds the entry boxes for a company's details and reads them back as a CompanyInfo. A screen
 * can let addBoxes make a plain text box for the state, or pass an editor of its own, such as the
 * list from makeStateList filled by fillStateList. With a list, chosenStateCode turns its text
 * into the state code. boxesInfo covers only the text boxes; the state code and the period are
 * left for the screen to fill in.
 */
#include "company/company_boxes_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "schema/column_limits_screen.h"

namespace hal {

// The list is editable, so a state that is not in it can be typed. NoInsert keeps such a text from
// becoming an entry, which would have no code behind it.
QComboBox* makeStateList(QWidget* owner) {
    QComboBox* list = kit::combo(owner, QStringLiteral("cmbState"));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

void fillStateList(QComboBox* list, Session& session, const QString& failureTitle) {
    list->clear();
    if (!session.cnDatSet.isOpen()) session.OpenSystemConnections();
    const QList<GstState> states = ReadGstStates(session.cnDatSet);
    // An empty list is told to the user only if the connection is not open; with an open
    // connection the list just stays empty.
    if (states.isEmpty() && !session.cnDatSet.isOpen())
        appPrompter().message(QStringLiteral("(PopCombo) ") + session.cnDatSet.lastError().text(),
                              failureTitle);
    // The code travels as the entry's user data, where chosenStateCode picks it up.
    for (const GstState& st : states) list->addItem(st.name, st.code);
    // A combo box selects the first entry it is given by itself; this takes that back, so that no
    // state looks chosen.
    list->setCurrentIndex(-1);
}

// Goes by the text and not by the current index, which may not follow what is typed into an
// editable list. MatchFixedString ignores case, so "goa" finds "Goa". A text that matches no entry
// gives an empty code, which StateCodeToWrite turns into a single blank.
QString chosenStateCode(const QComboBox* list) {
    const int entry = list->findText(list->currentText(), Qt::MatchFixedString);
    return entry < 0 ? QString() : list->itemData(entry).toString();
}

// Column 0 means the left pair of label and box, any other value the right pair on the same row.
// The caller's row is moved on as lines are filled and ends on the first free one, where the
// screen can go on adding.
void CompanyBoxes::addBoxes(QWidget* owner, QGridLayout* grid, int* row, QWidget* stateEditor) {
    auto place = [&](QWidget* edit, const QString& caption, int column) {
        if (column == 0) {
            auto* label = new QLabel(caption, owner);
            label->setBuddy(edit);
            grid->addWidget(label, *row, 0);
            grid->addWidget(edit, *row, 1);
        } else {
            if (!caption.isEmpty()) grid->addWidget(new QLabel(caption, owner), *row, 2);
            grid->addWidget(edit, *row, 3);
        }
    };
    // Takes the member pointer by reference, so the call both makes the box and stores it.
    auto box = [&](QLineEdit*& edit, const char* name, const QString& caption, int column = 0) {
        edit = kit::textBox(owner, QString::fromLatin1(name));
        place(edit, caption, column);
    };
    // Tab visits the boxes in the order they are made.
    box(txtname, "txtname", QStringLiteral("Name"));
    box(txtsname, "txtsname", QStringLiteral("Short Name"), 1);
    ++*row;
    box(txtaddr, "txtaddr", QStringLiteral("Address"));
    box(txtAddr2, "txtAddr2", QString(), 1);
    ++*row;
    box(txtcity, "txtcity", QStringLiteral("City"));
    box(txtpin, "txtpin", QStringLiteral("Pin Code"), 1);
    ++*row;
    if (stateEditor) {
        place(stateEditor, QStringLiteral("State"), 0);
        // Made even when another editor shows the state, because the column limits below and
        // boxesInfo both use it. boxesInfo then returns the text of this hidden box and not the
        // editor's, so the screen has to carry the state over itself.
        txtstate = kit::textBox(owner, QStringLiteral("txtstate"));
        txtstate->hide();
    } else {
        box(txtstate, "txtstate", QStringLiteral("State"));
    }
    box(txtphone, "txtphone", QStringLiteral("Phone"), 1);
    ++*row;
    box(txtfax, "txtfax", QStringLiteral("Fax"));
    box(txtemail, "txtemail", QStringLiteral("Email"), 1);
    ++*row;
    box(txturl, "txturl", QStringLiteral("URL"));
    ++*row;
    box(txtregadd, "txtregadd", QStringLiteral("Registered Office Address"));
    box(txtRegAdd2, "txtRegAdd2", QString(), 1);
    ++*row;
    box(txtregcity, "txtregcity", QStringLiteral("City"));
    box(txtregpin, "txtregpin", QStringLiteral("Pin Code"), 1);
    ++*row;
    box(txtcstno, "txtcstno", QStringLiteral("CST No."));
    box(txtmstno, "txtmstno", QStringLiteral("LST No."), 1);
    ++*row;
    box(txtexrgno, "txtexrgno", QStringLiteral("Excise Reg No"));
    box(txteccno, "txteccno", QStringLiteral("ECC No."), 1);
    ++*row;
    box(txtexrange, "txtexrange", QStringLiteral("Excise Range"));
    box(txtexdiv, "txtexdiv", QStringLiteral("Excise Division"), 1);
    ++*row;
    box(txtexcomm, "txtexcomm", QStringLiteral("Excise Commisionarate"));
    box(txtLBTNo, "txtLBTNo", QStringLiteral("LBT Number"), 1);
    ++*row;
    // No box takes more than its column of NewMst holds.
    const std::pair<QLineEdit*, const char*> columns[] = {
        {txtname, "NewName"},      {txtsname, "NewSName"},    {txtaddr, "NewAdd1"},
        {txtAddr2, "NewAdd2"},     {txtcity, "NewCity"},      {txtpin, "NewZip"},
        {txtstate, "NewState"},    {txtphone, "NewPhone"},    {txtfax, "NewFax"},
        {txtemail, "NewEmail"},    {txturl, "NewURL"},        {txtregadd, "NewROAdd1"},
        {txtRegAdd2, "NewROAdd2"}, {txtregcity, "NewROCity"}, {txtregpin, "NewROZip"},
        {txtcstno, "CSTNo"},       {txtmstno, "SSTNo"},       {txtexrgno, "ExRegNo"},
        {txteccno, "EccNo"},       {txtexrange, "ExRange"},   {txtexdiv, "ExDiv"},
        {txtexcomm, "ExComm"},     {txtLBTNo, "LBTNo"}};
    // The pairs hold copies of the pointers, so the table can only be set up after the boxes have
    // been made.
    for (const auto& [edit, column] : columns)
        limitToColumn(edit, schema::Role::System, QStringLiteral("NewMst"),
                      QString::fromLatin1(column));
    // Only a combo box gets this limit; with no editor or one of another kind the cast gives null.
    if (auto* list = qobject_cast<QComboBox*>(stateEditor))
        limitToColumn(list, schema::Role::System, QStringLiteral("NewMst"),
                      QStringLiteral("NewState"));
    if (stateEditor) {
        // The state's editor is made by the screen: put it back in its place in the tab order.
        QWidget::setTabOrder(txtpin, stateEditor);
        // Each call places its second widget right after its first, so it takes both to get pin
        // code, state, phone.
        QWidget::setTabOrder(stateEditor, txtphone);
    }
}

// The texts are passed on as typed, without trimming. StateCode, from and to keep their defaults,
// and CreateCompany refuses a period whose dates are not set.
CompanyInfo CompanyBoxes::boxesInfo() const {
    CompanyInfo i;
    i.NewName = txtname->text();
    i.NewSName = txtsname->text();
    i.NewAdd1 = txtaddr->text();
    i.NewAdd2 = txtAddr2->text();
    i.NewCity = txtcity->text();
    i.NewZip = txtpin->text();
    i.NewState = txtstate->text();
    i.NewPhone = txtphone->text();
    i.NewFax = txtfax->text();
    i.NewEmail = txtemail->text();
    i.NewURL = txturl->text();
    i.NewROAdd1 = txtregadd->text();
    i.NewROAdd2 = txtRegAdd2->text();
    i.NewROCity = txtregcity->text();
    i.NewROZip = txtregpin->text();
    i.CSTNo = txtcstno->text();
    // The box captioned "LST No." belongs to the SSTNo column, the same pairing as in the limits
    // table of addBoxes.
    i.SSTNo = txtmstno->text();
    i.ExRegNo = txtexrgno->text();
    i.EccNo = txteccno->text();
    i.ExRange = txtexrange->text();
    i.ExDiv = txtexdiv->text();
    i.ExComm = txtexcomm->text();
    i.LBTNo = txtLBTNo->text();
    return i;
}

}  // namespace hal
