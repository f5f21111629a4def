/*
 * Lets the user pick a bank account and a country, edit the details of both and store them with a
 * print setting. The constructor builds the controls, connects them and then fills them, from the
 * stored row when it was given one. Choosing a bank or a country clears the boxes concerned and
 * reloads them through the functions of bank_info.h. Two members keep these reloads in check:
 * filling_ silences the bank list while code changes it, and checkedCountry_ holds the country
 * text last looked up, so that leaving the box unchanged does not overwrite edited details.
 */
#include "sales/bank_info_screen.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "schema/column_limits_screen.h"

namespace hal {

using namespace sales;

namespace {

// `box` is the address of the dialog's own pointer member, which fieldFrame sets to the box it
// creates; before that the member holds no usable value.
struct Field {
    QLineEdit** box;
    const char* name;
    const char* caption;
    const char* table;  // the masters' table and column the box is saved to
    const char* column;
};

// Caption and box pairs, two pairs to a row.
QGroupBox* fieldFrame(QWidget* parent, const char* name, const QString& title,
                      std::initializer_list<Field> fields) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(frame);
    int i = 0;
    for (const Field& f : fields) {
        *f.box = kit::textBox(frame, QString::fromLatin1(f.name));
        limitToColumn(*f.box, schema::Role::Masters, QString::fromLatin1(f.table),
                      QString::fromLatin1(f.column));
        // Four grid columns, caption and box twice. For i = 3 the row is 3 / 2 = 1, the caption
        // goes to column 2 and the box to column 3.
        grid->addWidget(kit::label(frame, QString(), QString::fromLatin1(f.caption)), i / 2,
                        (i % 2) * 2);
        grid->addWidget(*f.box, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    return frame;
}

}  // namespace

frmBankInfo::frmBankInfo(Session& session, long long lngBociId, Prompter& prompter, QWidget* parent)
    : QDialog(parent), session_(session), prompter_(prompter), lngBociId_(lngBociId) {
    setObjectName(QStringLiteral("frmBankInfo"));
    setWindowTitle(QStringLiteral("Bank Information for Payment"));
    resize(kit::twipsSize(11505, 5250));
    move(kit::twipsPoint(200, 2500));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cmbOurBank = kit::combo(this, QStringLiteral("cmbOurBank"));
    CmbCntry = kit::combo(this, QStringLiteral("CmbCntry"));
    CmbCntry->setEditable(true);
    // A country typed in another case than a stored one is kept as typed:
    // the bank's row takes the new spelling.
    CmbCntry->completer()->setCaseSensitivity(Qt::CaseSensitive);
    limitToColumn(CmbCntry, schema::Role::Masters, QStringLiteral("BOCI"),
                  QStringLiteral("CountryName"));
    cmbPrnt = kit::combo(this, QStringLiteral("cmbPrnt"));
    top->addWidget(kit::label(this, QString(), QStringLiteral("Our Bank")));
    top->addWidget(cmbOurBank, 2);
    top->addWidget(kit::label(this, QString(), QStringLiteral("Country Name")));
    top->addWidget(CmbCntry, 2);
    top->addWidget(kit::label(this, QString(), QStringLiteral("Print")));
    top->addWidget(cmbPrnt, 1);
    layout->addLayout(top);
    auto* frames = new QHBoxLayout;
    frames->addWidget(
        fieldFrame(this, "Frame1", QString(),
                   {{&TxtOurAccNo, "TxtOurAccNo", "A/c No.", "ActMst", "ActUsrCode1"},
                    {&txtOurSwfCode, "txtOurSwfCode", "Swift Code", "ActDet", "CSTNo"},
                    {&TxtAdd1, "TxtAdd1", "Address1", "ActDet", "MAdd1"},
                    {&TxtAdd2, "TxtAdd2", "Address2", "ActDet", "MAdd2"},
                    {&TxtAdd3, "TxtAdd3", "Address3", "ActDet", "MAdd3"},
                    {&txtOurCity, "txtOurCity", "City", "ActDet", "MCity"},
                    {&txtOurState, "txtOurState", "State", "ActDet", "MState"},
                    {&txtOurCntry, "txtOurCntry", "Country", "ActDet", "MCountry"}}));
    frames->addWidget(
        fieldFrame(this, "FrameActMst", QString(),
                   {{&TxtBnkName, "TxtBnkName", "Bank name", "BOCI", "BankName"},
                    {&TxtState, "TxtState", "State name", "BOCI", "StateName"},
                    {&TxtCity, "TxtCity", "City name", "BOCI", "CityName"},
                    {&TxtSwfCode, "TxtSwfCode", "Swift Code", "BOCI", "SWIFTCode"},
                    {&TxtAccNo, "TxtAccNo", "Account  No.", "BOCI", "ACNo"},
                    {&TxtIBANNo, "TxtIBANNo", "IBAN No.", "BOCI", "IBANNo"},
                    {&TxtActName, "TxtActName", "Account Name", "BOCI", "ACName"},
                    {&txtChipsAba, "txtChipsAba", "Chips ABA No.", "BOCI", "ChipsABANo"},
                    {&txtFedwire, "txtFedwire", "Fedwire ABA No.", "BOCI", "FedwireABANo"},
                    {&txtChipsUio, "txtChipsUio", "Chips UIO No.", "BOCI", "ChipsUIDNo"}}));
    layout->addLayout(frames);
    auto* buttons = new QHBoxLayout;
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // Enter moves on from every control here, from an open list too: it
    // takes the entry and goes to the next box.
    for (QComboBox* c : {cmbOurBank, CmbCntry, cmbPrnt}) {
        dropDownOnFocus(c);
        enterInOpenListMovesOn(c);
    }
    // filling_ is tested here because currentIndexChanged also fires when code sets the index, and
    // ourBankChosen would then clear boxes that are being filled.
    connect(cmbOurBank, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) ourBankChosen();
    });
    // Qt sends activated only for a choice by the user, even when the same entry is picked again,
    // so no flag is needed; picking the entry again reloads its details.
    connect(CmbCntry, &QComboBox::activated, this, [this] { countryChosen(); });
    // Catches a country that was typed rather than picked. The comparison matters: countryChosen
    // clears the detail boxes, so running it on every leave would lose what was edited in them.
    // The check never holds the user in the box.
    setLeaveCheck(CmbCntry, [this] {
        if (CmbCntry->currentText() != checkedCountry_) countryChosen();
        return true;
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmBankInfo::SaveBankInfo);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Escape and the close box over details not stored ask first; Cancel
    // drops them unasked.
    markSaveCommand(cmdOk);
    guardUnsavedWork(this);

    // The lists are filled after the connections are made, which is why the fill methods block
    // signals or set filling_ themselves.
    ClearAllFields();
    FillBankCombos();
    if (lngBociId_ >= 1) ShowBankInfo();
}

// 0 stands for no bank chosen; the callers test for it before they load or save an account.
long long frmBankInfo::bankId() const {
    return cmbOurBank->currentIndex() >= 0 ? cmbOurBank->currentData().toLongLong() : 0;
}

void frmBankInfo::ClearAllFields() {
    ClearOurBankFields();
    ClearCountryFields();
    // Emptying the bank list can change its current index, which would run ourBankChosen in the
    // middle of the clearing, as filling_ is not set here.
    const QSignalBlocker b1(cmbOurBank), b2(CmbCntry);
    cmbOurBank->clear();
    CmbCntry->clear();
    CmbCntry->setEditText(QString());
    checkedCountry_.clear();
}

void frmBankInfo::FillBankCombos() {
    filling_ = true;
    cmbOurBank->clear();
    for (const BankAccount& a : bankAccounts(session_)) cmbOurBank->addItem(a.name, a.actId);
    // Qt makes the first item added to an empty list current. Taking that back leaves the choice
    // of a bank to the user.
    cmbOurBank->setCurrentIndex(-1);
    filling_ = false;
    cmbPrnt->clear();
    cmbPrnt->addItem(QStringLiteral("Both"), kPrintBoth);
    cmbPrnt->addItem(QStringLiteral("Country Only"), kPrintCountryOnly);
    cmbPrnt->addItem(QStringLiteral("Bank Only"), kPrintBankOnly);
    cmbPrnt->setCurrentIndex(cmbPrnt->findData(kPrintCountryOnly));
}

// Each item carries its BOCIId, by which ShowBankInfo finds the stored row. Filling leaves the
// first country shown, so both callers set the selection or the text afterwards and bring
// checkedCountry_ in line.
void frmBankInfo::FillCountryCombo() {
    const QSignalBlocker block(CmbCntry);
    CmbCntry->clear();
    for (const BociRow& r : countriesOf(session_, bankId()))
        CmbCntry->addItem(r.countryName, r.bociId);
}

void frmBankInfo::ShowBankInfo() {
    FillBankCombos();
    const std::optional<BociRow> row = bociRow(session_, lngBociId_);
    // The row may have been deleted since it was chosen; the dialog then opens with the lists
    // filled and no bank selected.
    if (!row) return;
    filling_ = true;
    // The bank has to be set before FillCountryCombo, which asks bankId() whose countries to list.
    cmbOurBank->setCurrentIndex(cmbOurBank->findData(row->actId));
    filling_ = false;
    FillCountryCombo();
    {
        const QSignalBlocker block(CmbCntry);
        CmbCntry->setCurrentIndex(CmbCntry->findData(row->bociId));
    }
    countryTag_ = row->bociId;
    // Marks the stored country as looked up, so that leaving its box does not reload the details
    // shown below.
    checkedCountry_ = CmbCntry->currentText();
    showOwnDetails(row->actId);
    showCountryDetails(row->details);
    const int setting = bankPrintSetting(session_, row->actId, row->bociId);
    // A pair without a row gives 0, which no item carries: findData returns -1 and the preset
    // "Country Only" stays.
    const int at = cmbPrnt->findData(setting);
    if (at >= 0) cmbPrnt->setCurrentIndex(at);
}

// An account without details leaves the boxes as they are, so ourBankChosen clears them before it
// calls this.
void frmBankInfo::showOwnDetails(long long actId) {
    const std::optional<OwnBankDetails> d = ownBankDetails(session_, actId);
    if (!d) return;
    TxtOurAccNo->setText(d->accNo);
    txtOurSwfCode->setText(d->swiftCode);
    TxtAdd1->setText(d->add1);
    TxtAdd2->setText(d->add2);
    TxtAdd3->setText(d->add3);
    txtOurCity->setText(d->city);
    txtOurState->setText(d->state);
    txtOurCntry->setText(d->country);
}

void frmBankInfo::showCountryDetails(const CountryBankDetails& d) {
    TxtBnkName->setText(d.bankName);
    TxtState->setText(d.state);
    TxtCity->setText(d.city);
    TxtSwfCode->setText(d.swiftCode);
    TxtAccNo->setText(d.accNo);
    TxtIBANNo->setText(d.iban);
    TxtActName->setText(d.accName);
    txtChipsAba->setText(d.chipsAba);
    txtFedwire->setText(d.fedwireAba);
    txtChipsUio->setText(d.chipsUid);
}

void frmBankInfo::ClearOurBankFields() {
    for (QLineEdit* b : {TxtOurAccNo, txtOurSwfCode, TxtAdd1, TxtAdd2, TxtAdd3, txtOurCity,
                         txtOurState, txtOurCntry})
        b->clear();
}

void frmBankInfo::ClearCountryFields() {
    for (QLineEdit* b : {TxtBnkName, TxtState, TxtCity, TxtSwfCode, TxtAccNo, TxtIBANNo, TxtActName,
                         txtChipsAba, txtFedwire, txtChipsUio})
        b->clear();
    countryTag_ = 0;
}

void frmBankInfo::ourBankChosen() {
    const long long actId = bankId();
    ClearOurBankFields();
    if (actId <= 0) return;
    showOwnDetails(actId);
    // A dialog opened on a stored choice keeps the stored bank's countries.
    if (lngBociId_ == 0) {
        // The country and its details were looked up for the bank chosen before, so they go. The
        // text is emptied because the refill shows the new bank's first country.
        FillCountryCombo();
        CmbCntry->setEditText(QString());
        checkedCountry_.clear();
        ClearCountryFields();
    }
}

void frmBankInfo::countryChosen() {
    const QString text = CmbCntry->currentText();
    // Noted before the lookup, so a country that is not found counts as checked too, and details
    // typed for it afterwards survive leaving the box.
    checkedCountry_ = text;
    ClearCountryFields();
    if (text.trimmed().isEmpty()) return;
    // The bank's own row of the country, else one known for another bank
    // to start from.
    if (const std::optional<BociRow> row = bociByCountry(session_, text, bankId())) {
        // Details taken from another bank's row are only a proposal: the save looks for the
        // country under the chosen account and adds a row there if it has none.
        showCountryDetails(row->details);
        countryTag_ = row->bociId;
    }
}

void frmBankInfo::SaveBankInfo() {
    // A country not yet looked up is resolved before the boxes are read; otherwise the former
    // country's details would be stored under the new name.
    if (CmbCntry->currentText() != checkedCountry_) countryChosen();
    // A blank country means the invoice names no bank. The dialog closes as accepted and stores
    // nothing, edits to the bank's own details included.
    if (CmbCntry->currentText().trimmed().isEmpty()) {
        chosenBociId_ = 0;
        chosenBankActId_ = 0;
        accept();
        return;
    }
    const long long actId = bankId();
    if (actId <= 0) return;
    BankInfoEntry e;
    e.actId = actId;
    e.country = CmbCntry->currentText();
    // Both lists follow the field order of their structs in bank_info.h, so a box moved here would
    // be saved to another column.
    e.own = {TxtOurAccNo->text(), txtOurSwfCode->text(), TxtAdd1->text(),     TxtAdd2->text(),
             TxtAdd3->text(),     txtOurCity->text(),    txtOurState->text(), txtOurCntry->text()};
    e.details = {TxtBnkName->text(), TxtState->text(),   TxtCity->text(),    TxtSwfCode->text(),
                 TxtAccNo->text(),   TxtIBANNo->text(),  TxtActName->text(), txtChipsAba->text(),
                 txtFedwire->text(), txtChipsUio->text()};
    // The item's data is saved, not its position: "Both" stands at index 0 but is stored as 1.
    e.printSetting = cmbPrnt->currentData().toInt();
    // The qualification is needed: inside the class the plain name finds this method, which takes
    // no arguments.
    const BankInfoSaved saved = sales::SaveBankInfo(session_, e);
    if (!saved.result) {
        // The dialog stays open with the entries, so the user can try again.
        saved.result.show(prompter_, QStringLiteral("Information Message"));
        return;
    }
    // Set only after a successful save. A cancelled dialog leaves 0 and 0, just like a blank
    // country, so a caller needs the dialog's result to tell the two apart.
    chosenBociId_ = saved.bociId;
    chosenBankActId_ = actId;
    accept();
}

}  // namespace hal

#include "moc_bank_info_screen.cpp"
