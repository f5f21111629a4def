/*
 * Builds a three-tab window for the options of a document kind and moves them between the stored
 * texts and its controls. The constructor creates the controls, the first show fills the list of
 * kinds, and after that the buttons drive the work. Show reads the stored texts, lays them over a
 * DocSettings taken from the controls and puts the result back; Save gathers the controls again
 * and hands them to saveDocSettings. No copy of the settings is kept in between, so the controls
 * are the state, hidden ones included.
 */
#include "settings/settings_document_screen.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "settings/settings_controls_screen.h"

namespace hal::settings {

namespace {

// The cess frames are keyed by characters while DocSettings holds their method as a number: 0, 1
// and 2 become '0', '1' and '2'. Other numbers, such as -1 or 3, give a null QChar, which methodOf
// reads back as -1.
QChar methodCode(int m) {
    return m >= 0 && m <= 2 ? QChar(u'0' + m) : QChar();
}
// The way back from methodCode: '2' gives 2 and a null character gives -1. digitValue also returns
// -1 for a character that is not a digit.
int methodOf(QChar c) {
    return c.isNull() ? -1 : c.digitValue();
}

// The cast is unchecked, so it holds only for frames whose layout really is a QVBoxLayout.
// buildColumnsTab needs it to put controls of its own among a frame's radio buttons.
QVBoxLayout* frameLayout(QGroupBox* frame) {
    return static_cast<QVBoxLayout*>(frame->layout());
}

}  // namespace

// The control pointers have no initial values and are set while the tabs are built, so nothing may
// call currentSettings or showSettings before the three build methods have run. The list of kinds
// stays empty until showEvent.
frmVOKDocSet::frmVOKDocSet(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmVOKDocSet"));
    setWindowTitle(QStringLiteral("Document Settings"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    cmbDocs_ = addCombo(this, top, QStringLiteral("cmbDocs"), QString());
    dropDownOnFocus(cmbDocs_);
    enterInOpenListMovesOn(cmbDocs_);
    QPushButton* show = addButton(this, top, QStringLiteral("cmdShow"), QStringLiteral("S&how"));
    top->addStretch();

    SSTab1_ = kit::named<QTabWidget>(this, QStringLiteral("SSTab1"));
    layout->addWidget(SSTab1_, 1);
    // The pages are created without a parent; addTab hands them to the tab widget, which owns them
    // from then on.
    auto* columns = new QWidget;
    auto* header = new QWidget;
    auto* tax = new QWidget;
    SSTab1_->addTab(columns, QStringLiteral("&Columns Setting"));
    SSTab1_->addTab(header, QStringLiteral("&Header / Footer fields"));
    SSTab1_->addTab(tax, QStringLiteral("Tax"));
    buildColumnsTab(columns);
    buildHeaderTab(header);
    buildTaxTab(tax);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    QPushButton* save =
        addButton(this, buttons, QStringLiteral("cmdSave"), QStringLiteral(">>  &Save"));
    QPushButton* close =
        addButton(this, buttons, QStringLiteral("cmdClose"), QStringLiteral("X  C&lose"));

    connect(show, &QPushButton::clicked, this, &frmVOKDocSet::ShowClicked);
    // The kind is looked up at the click, so Save works on the entry chosen at that moment. The
    // returned bool can be dropped because SaveDocSettings shows the outcome itself.
    connect(save, &QPushButton::clicked, this, [this] { SaveDocSettings(chosenKind()); });
    // Closes whatever the window holds, without a question.
    connect(close, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(close);
    kit::place(this, 1000, 500, 10230, 7290);
}

// The character given with each option is the code that currentSettings takes from the frame and
// showSettings sets on it. Changing one changes what a DocSettings value means, so the codes have
// to stay in step with the code that reads and writes the stored texts.
void frmVOKDocSet::buildColumnsTab(QWidget* tab) {
    // Two columns: the added column's frame beside the rest, which in one
    // column would not fit the window's height; the BOM options across both
    // below them, their longest on a row of its own, so that the page fits
    // the window's 10230 twips.
    auto* page = new QVBoxLayout(tab);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(4);
    auto* columns = new QHBoxLayout;
    page->addLayout(columns);
    auto* layout = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(layout, 1);
    columns->addLayout(right, 1);
    // addLine hands back the caption's label through its last argument. It is kept because hiding
    // the box alone would leave the caption standing; setKindVisibility and HideDocSetOptions
    // treat the two as a pair.
    txtSteps_ = addLine(tab, layout, QStringLiteral("txtSteps"),
                        QStringLiteral("Pick up information from link steps"), &lblSteps_);
    lblSteps_->setObjectName(QStringLiteral("lblSteps"));
    chkRateAmt_ = addCheck(tab, layout, QStringLiteral("chkRateAmt"),
                           QStringLiteral("Rate and Amount column required"));
    fraQty_ = kit::named<OptionFrame>(tab, QStringLiteral("fraQty"),
                                      QStringLiteral("Quantity consideration in pending reports"));
    fraQty_->add(QStringLiteral("optQty1"),
                 QStringLiteral("Consider first quantity for pending reports"), '0');
    fraQty_->add(QStringLiteral("optQty2"),
                 QStringLiteral("Consider second quantity for pending reports"), '1');
    layout->addWidget(fraQty_);
    chkTaxMsg_ = addCheck(tab, layout, QStringLiteral("chkTaxMsg"),
                          QStringLiteral("Confirmation message of tax required in sales."));
    chkCustNot_ = addCheck(tab, layout, QStringLiteral("chkCustNot"),
                           QStringLiteral("Consignee and customer not required in sales invoice"));

    fraAddCol_ = kit::named<OptionFrame>(tab, QStringLiteral("fraAddCol"),
                                         QStringLiteral("Add column before taxes"));
    QVBoxLayout* add = frameLayout(fraAddCol_);
    {
        // Only the side margins are narrowed. setContentsMargins replaces all four, so the frame's
        // own top and bottom are read first and passed back unchanged.
        const QMargins m = add->contentsMargins();
        add->setContentsMargins(4, m.top(), 4, m.bottom());
    }
    chkAddCol_ = addCheck(fraAddCol_, add, QStringLiteral("chkAddCol"),
                          QStringLiteral("Add column before taxes in sales."));
    txtColHead_ = addLine(fraAddCol_, add, QStringLiteral("txtColHead"),
                          QStringLiteral("Col Heading"), &lblAddCol_);
    lblAddCol_->setObjectName(QStringLiteral("lblAddCol"));
    // QLineEdit applies this limit to setText as well as to typing: a stored heading of 20
    // characters would be shown, and saved again, as its first 15.
    txtColHead_->setMaxLength(15);
    fraAddCol_->add(QStringLiteral("optQtyPer"),
                    QStringLiteral("Calculate as percentage of quantity"), '1');
    fraAddCol_->add(QStringLiteral("optGrPer"),
                    QStringLiteral("Calculate as percentage of quantity X Rate"), '2');
    fraAddCol_->add(QStringLiteral("optQtyMul"), QStringLiteral("Calculate as quantity X Rate"),
                    '3');
    fraAddCol_->add(QStringLiteral("optBNEx"),
                    QStringLiteral("Calculate as percentage of Basic + Excise"), '4');
    fraAddCol_->add(QStringLiteral("optPBNEx"),
                    QStringLiteral("Calculate as percentage of Basic + Excise"), '5');
    chkColForEx_ = addCheck(fraAddCol_, add, QStringLiteral("chkColForEx"),
                            QStringLiteral("Consider in Excise calculations"));
    chkColInTax_ = addCheck(fraAddCol_, add, QStringLiteral("chkColInTax"),
                            QStringLiteral("Consider in tax calculations"));
    right->addWidget(fraAddCol_);
    right->addStretch();
    // toggled is emitted only when the state changes, so a new, unchecked box does not run this.
    // That is why showSettings sets the enabled state of the label and of option '1' itself. The
    // options '2' to '5' are not touched here.
    connect(chkAddCol_, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(lblAddCol_), static_cast<QWidget*>(txtColHead_),
                           static_cast<QWidget*>(fraAddCol_->button('1'))})
            w->setEnabled(on);
    });

    fraBOM_ = kit::named<OptionFrame>(tab, QStringLiteral("fraBOM"), QStringLiteral("BOM options"));
    QRadioButton* bomYes =
        fraBOM_->add(QStringLiteral("optBOMYes"), QStringLiteral("BOM selection required"), '1');
    QRadioButton* bomNot = fraBOM_->add(QStringLiteral("optBOMNot"),
                                        QStringLiteral("BOM Selection not required"), '0');
    fraBOM_->add(QStringLiteral("optBOMauto"),
                 QStringLiteral("Auto pick up product to return back in GRN For process from BOM"),
                 '2');
    // Moves the first two options into a row of their own at the top of the frame, with the long
    // third one left below. A widget sits in one layout at a time, hence removeWidget before
    // addWidget. Their parent and codes stay the same, so only the position changes.
    QVBoxLayout* bom = frameLayout(fraBOM_);
    auto* firstTwo = new QHBoxLayout;
    for (QRadioButton* b : {bomYes, bomNot}) {
        bom->removeWidget(b);
        firstTwo->addWidget(b);
    }
    firstTwo->addStretch();
    bom->insertLayout(0, firstTwo);
    page->addWidget(fraBOM_);
    page->addStretch();
    layout->addStretch();
}

void frmVOKDocSet::buildHeaderTab(QWidget* tab) {
    auto* layout = new QVBoxLayout(tab);
    chkDocNo_ = addCheck(tab, layout, QStringLiteral("chkDocNo"),
                         QStringLiteral("Document number not required"));
    txtJobName_ = addLine(tab, layout, QStringLiteral("txtJobName"), QStringLiteral("Job name"));
    txtColor_ = addLine(tab, layout, QStringLiteral("txtColor"), QStringLiteral("Colour"));
    // As with the column heading, the limit of 10 also cuts longer texts that showSettings puts
    // in.
    txtJobName_->setMaxLength(10);
    txtColor_->setMaxLength(10);
    // Qt shows a doubled ampersand as one; a single one would vanish and turn the next character
    // into a shortcut key.
    chkGRN_ = addCheck(tab, layout, QStringLiteral("chkGRN"), QStringLiteral("GRN Number && date"));
    chkLR_ = addCheck(tab, layout, QStringLiteral("chkLR"), QStringLiteral("LR Number && date"));
    chkOrder_ =
        addCheck(tab, layout, QStringLiteral("chkOrder"), QStringLiteral("Order Number && date"));
    chkJOB_ = addCheck(tab, layout, QStringLiteral("chkJOB"), QStringLiteral("Job name && colour"));
    chkDest_ = addCheck(tab, layout, QStringLiteral("chkDest"), QStringLiteral("Destination"));
    chkVeh_ = addCheck(tab, layout, QStringLiteral("chkVeh"), QStringLiteral("Vehicle number"));
    chkTRPT_ = addCheck(tab, layout, QStringLiteral("chkTRPT"), QStringLiteral("Transport"));
    layout->addStretch();
}

// The two cess frames use the codes '0' to '2', the range methodCode covers. A fourth option would
// need that range widened, or its number would come back from showSettings as a null character.
void frmVOKDocSet::buildTaxTab(QWidget* tab) {
    // The cess frames stand beside the excise settings, to fit the height.
    auto* columns = new QHBoxLayout(tab);
    auto* layout = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(layout, 1);
    columns->addLayout(right, 1);
    txtDecTax_ =
        addLine(tab, layout, QStringLiteral("txtDecTax"), QStringLiteral("Decimal places in tax"));
    txtTaxOn_ =
        addLine(tab, layout, QStringLiteral("txtTaxOn"), QStringLiteral("Tax on how much amount"));
    chkEx_ = addCheck(tab, layout, QStringLiteral("chkEx"),
                      QStringLiteral("&Excise calculation is manual"));
    chkExCompl_ = addCheck(tab, layout, QStringLiteral("chkExCompl"),
                           QStringLiteral("&Excise duty is compulsory"));
    chkExReq_ = addCheck(tab, layout, QStringLiteral("chkExReq"),
                         QStringLiteral("&Excise duty is  required"));
    chkExRound_ = addCheck(tab, layout, QStringLiteral("chkExRound"),
                           QStringLiteral("&Rround The Excise Duty calculation"));
    chkExMRP_ =
        addCheck(tab, layout, QStringLiteral("chkExMRP"), QStringLiteral("Excise on MRP at %"));
    txtExMRP_ = addLine(tab, layout, QStringLiteral("txtExMRP"), QString());
    QPushButton* partyWise = addButton(tab, layout, QStringLiteral("cmdExMRPDef"),
                                       QStringLiteral("Party wise MRP % for excise"));
    chkExOnPack_ = addCheck(tab, layout, QStringLiteral("chkExOnPack"),
                            QStringLiteral("Calculate Excise on Packing && forwarding"));
    txtExExempt_ = addLine(tab, layout, QStringLiteral("txtExExempt"),
                           QStringLiteral("Excise duty exempted upto "));
    fraCess1_ = kit::named<OptionFrame>(tab, QStringLiteral("fraCess1"),
                                        QStringLiteral("Cess-1 calculation method"));
    fraCess1_->add(QStringLiteral("opt1"), QStringLiteral("1. Cess-1 on Excise"), '0');
    fraCess1_->add(QStringLiteral("opt2"), QStringLiteral("2. Cess-1 on Basic Amount"), '1');
    // Object names do not follow the order of the options: opt5 is the third one here, while opt3
    // and opt4 belong to the second frame. The code in the last argument decides the value.
    fraCess1_->add(QStringLiteral("opt5"), QStringLiteral("3. Cess-1 on Basic Amount + Escise"),
                   '2');
    layout->addStretch();
    right->addWidget(fraCess1_);
    fraCess2_ = kit::named<OptionFrame>(tab, QStringLiteral("fraCess2"),
                                        QStringLiteral("Cess-2 calculation method"));
    fraCess2_->add(QStringLiteral("opt3"), QStringLiteral("1. Cess-2 on Excise"), '0');
    fraCess2_->add(QStringLiteral("opt4"), QStringLiteral("2. Cess-2 on Basic Amount"), '1');
    fraCess2_->add(QStringLiteral("opt6"), QStringLiteral("3. Cess-1 on Basic Amount + Excise"),
                   '2');
    right->addWidget(fraCess2_);
    right->addStretch();
    // Switching the option off drops its percentage, so a later save does not carry a figure left
    // over from before. Switching it on again starts with an empty box.
    connect(chkExMRP_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) txtExMRP_->clear();
    });
    // The callback is looked up at the click, so it may be set after this window is built. While
    // it is empty the button does nothing.
    connect(partyWise, &QPushButton::clicked, this, [this] {
        if (openPartyWiseExcise) openPartyWiseExcise();
    });
}

// Qt sends a show event each time the window appears again, for example after being hidden.
// loaded_ lets the kinds be added on the first one only; without it the list would grow by a full
// set each time.
void frmVOKDocSet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    for (const DocSettingKind& k : docSettingKinds()) cmbDocs_->addItem(k.name, k.docId);
    // A combo box selects its first entry when items go into an empty list. Clearing that
    // selection makes the user choose a kind, and until then chosenKind returns 0.
    cmbDocs_->setCurrentIndex(-1);
}

// Each list entry carries its document id as item data, so the result does not depend on the order
// of the list. 0 means nothing is chosen, which is why no kind can use 0 as its id.
int frmVOKDocSet::chosenKind() const {
    return cmbDocs_->currentIndex() < 0 ? 0 : cmbDocs_->currentData().toInt();
}

// Shows or hides controls by document kind and leaves their values alone. An id outside the listed
// ones changes nothing, so the window keeps the look the previous kind gave it.
void frmVOKDocSet::setKindVisibility(int docId) {
    // The enumerators index the show array below, so their order must match the order of its four
    // numbers. None comes last because it has no column and is turned away before the table is
    // used.
    enum Col { PO, Process, Sales, Purchase, None };
    const Col col = docId == 2                       ? PO
                    : (docId == 126 || docId == 130) ? Process
                    : (docId == 161 || docId == 165) ? Sales
                    : docId == 170                   ? Purchase
                                                     : None;
    if (col == None) return;
    // Per control, by column: 1 shown, 0 hidden, -1 as the previous Show left it.
    struct Row {
        QList<QWidget*> controls;
        int show[4];
    };
    const Row rows[] = {
        {{lblSteps_, txtSteps_}, {0, 0, 1, 1}},
        {{chkRateAmt_}, {0, -1, 0, 0}},
        {{fraQty_}, {0, 1, 0, 0}},
        {{chkEx_}, {1, 0, 0, 0}},
        {{chkExCompl_}, {0, 0, 0, 1}},
        {{chkExReq_}, {0, 0, 1, 1}},
        {{fraAddCol_}, {-1, 0, 1, 0}},
        {{chkTaxMsg_, chkCustNot_}, {-1, -1, 1, -1}},
        {{chkGRN_}, {-1, -1, 0, 1}},
        {{chkOrder_, chkJOB_, chkDest_, chkVeh_, chkTRPT_, chkLR_}, {-1, -1, 1, 1}},
    };
    // For id 126 the column is Process, index 1: fraQty_ has 1 there and is shown, chkEx_ has 0
    // and is hidden, and chkRateAmt_ has -1 and is passed over. After a Show for 165, which hides
    // chkRateAmt_, it therefore stays hidden.
    for (const Row& r : rows)
        if (r.show[col] >= 0)
            for (QWidget* w : r.controls) w->setHidden(r.show[col] == 0);
}

// Takes each value straight from its control, whether or not the control is visible or enabled.
// Texts are passed on as typed, with no trimming or number check here. The link steps are not part
// of the result; SaveDocSettings hands them over separately.
DocSettings frmVOKDocSet::currentSettings() const {
    DocSettings s;
    s.rateAmount = chkRateAmt_->isChecked();
    s.bomOption = fraBOM_->value();
    s.pendingQty = fraQty_->value();
    s.exciseManual = chkEx_->isChecked();
    s.exciseCompulsory = chkExCompl_->isChecked();
    s.exciseRequired = chkExReq_->isChecked();
    s.grn = chkGRN_->isChecked();
    s.lr = chkLR_->isChecked();
    s.order = chkOrder_->isChecked();
    s.job = chkJOB_->isChecked();
    s.destination = chkDest_->isChecked();
    s.vehicle = chkVeh_->isChecked();
    s.transport = chkTRPT_->isChecked();
    s.taxMessage = chkTaxMsg_->isChecked();
    s.noConsignee = chkCustNot_->isChecked();
    s.addColumn = chkAddCol_->isChecked();
    s.addColumnMethod = fraAddCol_->value();
    s.columnHeading = txtColHead_->text();
    s.roundExcise = chkExRound_->isChecked();
    s.taxDecimals = txtDecTax_->text();
    s.noDocNumber = chkDocNo_->isChecked();
    s.columnInExcise = chkColForEx_->isChecked();
    s.columnInTax = chkColInTax_->isChecked();
    s.exciseOnMRP = chkExMRP_->isChecked();
    s.mrpPercent = txtExMRP_->text();
    s.exciseOnPacking = chkExOnPack_->isChecked();
    // A frame that reports a null character is stored as method -1, which is distinct from the
    // first option's 0.
    s.cess1Method = methodOf(fraCess1_->value());
    s.cess2Method = methodOf(fraCess2_->value());
    s.taxOnAmount = txtTaxOn_->text();
    s.exciseExemptUpto = txtExExempt_->text();
    s.jobName = txtJobName_->text();
    s.colour = txtColor_->text();
    return s;
}

// The reverse of currentSettings: a field added to one has to be added to the other, or a Show
// followed by a Save would not carry it through. Setting the check boxes can run the toggled
// handlers, which makes the order matter for the MRP percentage.
void frmVOKDocSet::showSettings(const DocSettings& s) {
    chkRateAmt_->setChecked(s.rateAmount);
    fraBOM_->setValue(s.bomOption);
    fraQty_->setValue(s.pendingQty);
    chkEx_->setChecked(s.exciseManual);
    chkExCompl_->setChecked(s.exciseCompulsory);
    chkExReq_->setChecked(s.exciseRequired);
    chkGRN_->setChecked(s.grn);
    chkLR_->setChecked(s.lr);
    chkOrder_->setChecked(s.order);
    chkJOB_->setChecked(s.job);
    chkDest_->setChecked(s.destination);
    chkVeh_->setChecked(s.vehicle);
    chkTRPT_->setChecked(s.transport);
    chkTaxMsg_->setChecked(s.taxMessage);
    chkCustNot_->setChecked(s.noConsignee);
    chkAddCol_->setChecked(s.addColumn);
    fraAddCol_->setValue(s.addColumnMethod);
    txtColHead_->setText(s.columnHeading);
    chkExRound_->setChecked(s.roundExcise);
    txtDecTax_->setText(s.taxDecimals);
    chkDocNo_->setChecked(s.noDocNumber);
    chkColForEx_->setChecked(s.columnInExcise);
    chkColInTax_->setChecked(s.columnInTax);
    // The box goes before its percentage. Going from checked to unchecked runs the handler that
    // clears txtExMRP_, so the other order would lose a percentage stored with the option off.
    chkExMRP_->setChecked(s.exciseOnMRP);
    txtExMRP_->setText(s.mrpPercent);
    chkExOnPack_->setChecked(s.exciseOnPacking);
    fraCess1_->setValue(methodCode(s.cess1Method));
    fraCess2_->setValue(methodCode(s.cess2Method));
    txtTaxOn_->setText(s.taxOnAmount);
    txtExExempt_->setText(s.exciseExemptUpto);
    txtJobName_->setText(s.jobName);
    txtColor_->setText(s.colour);
    // Needed when addColumn equals the box's present state: setChecked then emits nothing and the
    // handler does not run.
    for (QWidget* w :
         {static_cast<QWidget*>(lblAddCol_), static_cast<QWidget*>(fraAddCol_->button('1'))})
        w->setEnabled(s.addColumn);
}

// Without a chosen kind it tells the user and leaves the window as it is. Otherwise the visibility
// is set first, and the values are filled in even if a read reports a failure, since its messages
// are shown without ending the method.
void frmVOKDocSet::ShowClicked() {
    const int docId = chosenKind();
    if (docId == 0) {
        appPrompter().message(kNoDocumentChosenMessage, kTitleValidation, MsgIcon::Exclamation);
        return;
    }
    setKindVisibility(docId);
    WriteResult read;
    const DocSetTexts texts = readDocSetTexts(session_.cnSet, session_.intSelNewId, docId, read);
    read.show(appPrompter());
    // Starts from the controls instead of an empty DocSettings, so a field that none of the three
    // stored texts sets keeps what is on screen. The texts are applied in turn to the same object,
    // and only the finished result goes back to the controls.
    DocSettings s = currentSettings();
    applyStoredSet1(texts.set1, docId, s);
    applyStoredSet2(texts.set2, s);
    applyStoredSet8(texts.set8, s);
    showSettings(s);
    // The box shows what is stored; only the sales invoice kinds keep it.
    WriteResult stepsRead;
    // Read under the sales invoice kind whichever document is chosen, and with a result of its
    // own, so messages already shown for the texts are not shown again.
    const int steps =
        readLinkSteps(session_.cnSet, session_.intSelNewId, kSalesInvoiceSettingsKind, stepsRead);
    stepsRead.show(appPrompter());
    txtSteps_->setText(QString::number(steps));
    txtSteps_->setEnabled(keepsLinkSteps(docId));
}

// Saves what the controls hold under the id passed in, which need not be the one chosen in the
// list. The messages are shown on success and failure alike; the result tells a caller whether the
// save went through.
bool frmVOKDocSet::SaveDocSettings(int docId) {
    const WriteResult saved =
        saveDocSettings(session_, docId, currentSettings(), txtSteps_->text());
    saved.show(appPrompter());
    return saved.ok;
}

// This lasts only until the next Show: setKindVisibility brings back whatever the chosen kind
// uses. Controls inside fraAddCol_ disappear with their frame, and the hidden ones still count in
// currentSettings.
void frmVOKDocSet::HideDocSetOptions() {
    for (QWidget* w : std::initializer_list<QWidget*>{
             fraQty_, lblSteps_, txtSteps_, chkEx_, chkExCompl_, chkExReq_, chkGRN_, chkLR_,
             chkOrder_, chkJOB_, chkDest_, chkVeh_, chkTRPT_, chkCustNot_, chkTaxMsg_, fraAddCol_,
             chkRateAmt_})
        w->hide();
}

}  // namespace hal::settings

#include "moc_settings_document_screen.cpp"
