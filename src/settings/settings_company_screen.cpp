/*
 * Builds the five-tab window for a company's preferences, fills it from the stored settings and
 * writes everything back in one save. The constructor only creates and connects the controls; the
 * first show opens the window's own connection to the system database, fills the lists and then
 * loads the stored values, in that order, because the loads choose list entries that must already
 * exist. Saving collects all pages into one PreferencesInput, checks it and hands it to
 * saveCompanyPreferences, and the window closes only when that succeeds. Option frames work with
 * the stored characters themselves, while lists carry the stored numbers as item data.
 */
#include "settings/settings_company_screen.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "schema/column_limits_screen.h"
#include "settings/settings_controls_screen.h"

namespace hal::settings {

namespace {

// These are positions in the tab widget, so they must follow the order of the titles in the
// constructor. focusFirstOfTab also counts on the first three being 0 to 2.
enum Tab { General = 0, Printer = 1, Heading = 2, Systems1 = 3, Systems2 = 4 };

// findData gives -1 for a value no item carries, and index -1 leaves the list without a choice.
// Callers therefore pass -1 to clear a list, and an unknown stored number shows as blank rather
// than as a wrong entry.
void selectData(QComboBox* combo, int value) {
    combo->setCurrentIndex(combo->findData(value));
}
// Gives 0 when nothing is chosen, which is the "none" value of the rounding, consumption document
// and heading document fields. The fixed lists number their items from 1, so a real choice there
// cannot be mistaken for it.
int dataOf(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

}  // namespace

frmPrdSet::frmPrdSet(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmPrdSet"));
    setWindowTitle(QStringLiteral("Company Preferences Setting"));
    auto* layout = new QVBoxLayout(this);
    SSTab1_ = kit::named<QTabWidget>(this, QStringLiteral("SSTab1"));
    layout->addWidget(SSTab1_, 1);
    const char* titles[] = {"&General", "&Printer", "&Fixed Heading", "S&ystems-1", "Systems-2"};
    QList<QWidget*> tabs;
    // The pages are created without a parent; addTab hands each one to the tab widget, which owns
    // it from then on.
    for (const char* title : titles) {
        tabs << new QWidget;
        SSTab1_->addTab(tabs.last(), QString::fromLatin1(title));
    }
    buildGeneralTab(tabs[General]);
    buildPrinterTab(tabs[Printer]);
    buildHeadingTab(tabs[Heading]);
    buildSystemsTab(tabs[Systems1]);
    auto* sys2 = new QVBoxLayout(tabs[Systems2]);
    fraPrdSel_ = new OptionFrame(QStringLiteral("Product selection"), tabs[Systems2]);
    // The character given with a button is what the company row stores for that choice, not a
    // position in the frame. Changing one changes the meaning of settings already saved.
    fraPrdSel_->add(QStringLiteral("optPrdSelCode"), QStringLiteral("Product selection by code"),
                    '1');
    fraPrdSel_->add(QStringLiteral("optPrdSelName"), QStringLiteral("Product selection by name"),
                    '0');
    sys2->addWidget(fraPrdSel_);
    sys2->addStretch();

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    QPushButton* save =
        addButton(this, buttons, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    QPushButton* cancel =
        addButton(this, buttons, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    connect(save, &QPushButton::clicked, this, [this] { SaveClicked(); });
    // Closes whatever the window holds, without a question.
    connect(cancel, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(cancel);
    // Connected after the pages are built: adding the first page already changes the current tab,
    // and focusFirstOfTab needs ChPrdCode_, ChkPrn_ and CboDoc_ to exist.
    connect(SSTab1_, &QTabWidget::currentChanged, this, [this] { focusFirstOfTab(); });
    // The tab strip is no stop of its own: reached by Tab or as the window
    // opens, it hands the focus on to its page. Reached by Shift+Tab it
    // keeps it, so that the clerk can go on backwards past it.
    SSTab1_->tabBar()->installEventFilter(this);
    // buildSystemsTab arranges its page to fit this size, so a smaller window means rearranging
    // that page as well.
    kit::place(this, 200, 200, 11535, 6555);
}

// The member lets go of its handle before the connection is closed by name, because Qt complains
// of a connection still in use when it is removed while a QSqlDatabase copy refers to it. The name
// is still empty if the window was never shown, and then there is nothing to close.
frmPrdSet::~frmPrdSet() {
    sysDb_ = QSqlDatabase();
    if (!sysConnection_.isEmpty()) closeDatabase(sysConnection_);
}

void frmPrdSet::buildGeneralTab(QWidget* tab) {
    auto* layout = new QVBoxLayout(tab);
    ChPrdCode_ =
        addCheck(tab, layout, QStringLiteral("ChPrdCode"), QStringLiteral("Product Code Editable"));
    ChEnbNoCtrl_ = addCheck(tab, layout, QStringLiteral("ChEnbNoCtrl"),
                            QStringLiteral("By Default Enable Product Number Control"));
    // Qt shows a doubled ampersand as one character; a single one would be taken as the mark of a
    // shortcut key.
    ChkPurRate_ = addCheck(
        tab, layout, QStringLiteral("ChkPurRate"),
        QStringLiteral("Automatic update Purchase Rate && Product Source from Purchase Voucher."));
    auto* rounding = new QHBoxLayout;
    layout->addLayout(rounding);
    ChRound_ = addCheck(tab, rounding, QStringLiteral("ChRound"),
                        QStringLiteral("Round Sales Invoice Net Amount by"));
    CboRound_ = addCombo(tab, rounding, QStringLiteral("CboRound"), QString());
    CboRndStyle_ =
        addCombo(tab, rounding, QStringLiteral("CboRndStyle"), QStringLiteral("Rounding Style"));
    ChDupPrd_ = addCheck(tab, layout, QStringLiteral("ChDupPrd"),
                         QStringLiteral("Allow Duplicate Products in Opening Stock"));
    fraStock_ = new OptionFrame(QStringLiteral("Stock control options"), tab);
    fraStock_->add(QStringLiteral("optStkNeg"), QStringLiteral("Allow negative stock."), '0');
    fraStock_->add(QStringLiteral("optStkNo"), QStringLiteral("Do not allow negative stock"), '1');
    fraStock_->add(QStringLiteral("optStkAsk"),
                   QStringLiteral("Ask me whenever stock is going negative."), '2');
    // The two frames side by side: one above the other they would not fit
    // the window's height.
    auto* frames = new QHBoxLayout;
    layout->addLayout(frames);
    frames->addWidget(fraStock_);
    fraITP_ = new OptionFrame(QStringLiteral("Qty control in Issue to production"), tab);
    fraITP_->add(QStringLiteral("optITPAsk"),
                 QStringLiteral("Ask me for more than min qty in issue to production"), '1');
    fraITP_->add(QStringLiteral("optITPAllow"),
                 QStringLiteral("Allow more than min qty in issue to production"), '2');
    fraITP_->add(QStringLiteral("optITPNot"),
                 QStringLiteral("Do not allow more than min qty in issue to production."), '3');
    frames->addWidget(fraITP_);
    layout->addStretch();
    // Ticking the box proposes the entries with data 1, "5 Paise" and "Full Rounding"; clearing it
    // empties and disables both lists. Loading stored values must not run this handler, or it
    // would replace them with the proposal; setRounding blocks the signal for that reason.
    connect(ChRound_, &QCheckBox::toggled, this, [this](bool on) {
        CboRound_->setEnabled(on);
        CboRndStyle_->setEnabled(on);
        selectData(CboRound_, on ? 1 : -1);
        selectData(CboRndStyle_, on ? 1 : -1);
    });
}

void frmPrdSet::buildPrinterTab(QWidget* tab) {
    auto* layout = new QVBoxLayout(tab);
    CboPrinter_ = addCombo(tab, layout, QStringLiteral("CboPrinter"), QStringLiteral("Printer"));
    dropDownOnFocus(CboPrinter_);
    ChkPrn_ = addCheck(tab, layout, QStringLiteral("ChkPrn"), QStringLiteral("Default Printer"));
    TxtFldr_ = addLine(tab, layout, QStringLiteral("TxtFldr"), QStringLiteral("Local folder"));
    limitToColumn(TxtFldr_, schema::Role::CompanySettings, QStringLiteral("PrintSet"),
                  QStringLiteral("LocFldr"));
    Drive1_ = addCombo(tab, layout, QStringLiteral("Drive1"), QString());
    for (const QFileInfo& drive : QDir::drives()) Drive1_->addItem(drive.absolutePath());
    folders_ = new QFileSystemModel(this);
    // Lists folders only. Without NoDotAndDotDot the tree would also offer the "." and ".."
    // entries.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    Dir1_ = kit::named<QTreeView>(tab, QStringLiteral("Dir1"));
    Dir1_->setModel(folders_);
    // Column 0 is the folder's name; the model's further columns, such as size and date, are
    // hidden.
    for (int c = 1; c < folders_->columnCount(); ++c) Dir1_->hideColumn(c);
    Dir1_->header()->hide();
    layout->addWidget(Dir1_, 1);
    QPushButton* envelope = addButton(tab, layout, QStringLiteral("cmdEnvelop"),
                                      QStringLiteral("&Envelop Printing Setting"));
    // The window does not know the envelope screen itself: whoever opens this window may set
    // openEnvelopeSettings, and while it is empty the button does nothing.
    connect(envelope, &QPushButton::clicked, this, [this] {
        if (openEnvelopeSettings) openEnvelopeSettings();
    });
    // Uses clicked, not toggled, so that only the clerk's own click chooses the default printer.
    // The setChecked call in the next handler then does not come back here. Clearing the box
    // leaves the chosen printer as it is.
    connect(ChkPrn_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) CboPrinter_->setCurrentIndex(CboPrinter_->findText(defaultPrinter_));
    });
    // Keeps the box in step with the list, however the choice was made. The test for an empty text
    // matters on a machine without a default printer: defaultPrinter_ is empty there, and a blank
    // list would otherwise count as a match.
    connect(CboPrinter_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        ChkPrn_->setChecked(!text.isEmpty() && text == defaultPrinter_);
    });
    // setRootPath returns the model index of the drive, and making it the root of the tree limits
    // the view to the folders of that drive.
    connect(Drive1_, &QComboBox::currentTextChanged, this, [this](const QString& drive) {
        if (!QDir(drive).exists()) return;  // a drive that is not ready
        Dir1_->setRootIndex(folders_->setRootPath(drive));
    });
    // A click only copies the path into the text box. The box is what currentInput reads, so a
    // folder typed by hand counts just as much as one picked here.
    connect(Dir1_, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { TxtFldr_->setText(folders_->filePath(index)); });
}

void frmPrdSet::buildHeadingTab(QWidget* tab) {
    auto* layout = new QVBoxLayout(tab);
    CboDoc_ = addCombo(tab, layout, QStringLiteral("CboDoc"), QStringLiteral("Document :"));
    // The order in TxtLine_ is the order of the printed heading lines; LoadFixedHeading and
    // currentInput both go by position.
    for (int i = 1; i <= 5; ++i) {
        QLineEdit* line = addLine(tab, layout, QStringLiteral("TxtLine%1").arg(i), QString());
        line->setMaxLength(100);
        // Reached by a click too, a line offers its whole text to be typed over.
        selectAllOnFocus(line);
        TxtLine_ << line;
    }
    layout->addStretch();
    // The five boxes hold the lines of one document at a time. Choosing another replaces their
    // content with its stored lines, and a save passes on only the document then shown.
    connect(CboDoc_, &QComboBox::currentIndexChanged, this, [this] { LoadFixedHeading(); });
}

void frmPrdSet::buildSystemsTab(QWidget* tab) {
    // Two columns of frames (in one they would not fit the window's height),
    // the longest check box across both below them, and rows a little closer
    // than the style's: so the page fits the window's 11535 by 6555 twips.
    auto* page = new QVBoxLayout(tab);
    page->setContentsMargins(6, 4, 6, 4);
    page->setSpacing(4);
    auto* columns = new QHBoxLayout;
    page->addLayout(columns);
    auto* layout = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    for (QVBoxLayout* column : {layout, right}) column->setSpacing(4);
    columns->addLayout(layout, 1);
    columns->addLayout(right, 1);
    fraRM_ = new OptionFrame(QStringLiteral("Auto consume RM system"), tab);
    // The characters '1' to '3' are the digits of consumeMode: LoadSystemSettings turns the number
    // into the character and currentInput turns it back.
    fraRM_->add(QStringLiteral("optRM1"), QStringLiteral("&1. Manual system"), '1');
    QRadioButton* rm2 = fraRM_->add(QStringLiteral("optRM2"),
                                    QStringLiteral("&2. Auto consume RM by document"), '2');
    QRadioButton* rm3 =
        fraRM_->add(QStringLiteral("optRM3"),
                    QStringLiteral("&3. Auto consume RM && auto receive FG by document"), '3');
    auto* docs = new QHBoxLayout;
    // Puts the two document lists inside the frame, below its buttons. The cast holds only while
    // OptionFrame arranges its content in a QVBoxLayout.
    static_cast<QVBoxLayout*>(fraRM_->layout())->addLayout(docs);
    cmbDoc2_ = addCombo(fraRM_, docs, QStringLiteral("cmbDoc2"), QString());
    cmbDoc3_ = addCombo(fraRM_, docs, QStringLiteral("cmbDoc3"), QString());
    layout->addWidget(fraRM_);
    // Going from one mode to the other toggles both buttons. Only the one switched on acts, so the
    // order in which the two signals arrive does not matter.
    connect(rm2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) showConsumeDocument(2);
    });
    connect(rm3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) showConsumeDocument(3);
    });

    fraTaxCalc_ = new OptionFrame(QStringLiteral("Tax calculation system"), tab);
    fraTaxCalc_->add(QStringLiteral("optOnTot"),
                     QStringLiteral("Calculate on total amount as usual."), '0');
    fraTaxCalc_->add(QStringLiteral("optOnPer"),
                     QStringLiteral("Calculate tax on gien percentage."), '1');
    layout->addWidget(fraTaxCalc_);
    // These codes are neither consecutive nor all digits ('B'), so the value has to travel as a
    // character and must not be converted to a number.
    fraRate_ = new OptionFrame(QStringLiteral("Sales rates pick up system"), tab);
    fraRate_->add(QStringLiteral("optRateMst"),
                  QStringLiteral("Pick up rates from product master definition"), '5');
    fraRate_->add(QStringLiteral("optSO"), QStringLiteral("Pick up rates from sales order"), '7');
    fraRate_->add(QStringLiteral("optLink"), QStringLiteral("Pick up rates from links."), '8');
    fraRate_->add(QStringLiteral("optPrtyRate"),
                  QStringLiteral("Pick up from latest rate of party"), 'B');
    right->addWidget(fraRate_);
    fraProtect_ = new OptionFrame(QStringLiteral("Sales rate protection"), tab);
    fraProtect_->add(QStringLiteral("optRateProtect"),
                     QStringLiteral("Protect sales rate by password"), '1');
    fraProtect_->add(QStringLiteral("optRateNoProtect"),
                     QStringLiteral("Do no protect sales rate by password"), '0');
    layout->addWidget(fraProtect_);
    fraSO_ = new OptionFrame(QStringLiteral("Products other than SO in Sales"), tab);
    fraSO_->add(QStringLiteral("optAllowPrd"),
                QStringLiteral("Allow products other than SO in sales"), '0');
    fraSO_->add(QStringLiteral("optAllowNotPrd"),
                QStringLiteral("Do not allow products other than SO in sales"), '1');
    right->addWidget(fraSO_);
    layout->addStretch();
    chkQCGRN_ = addCheck(tab, right, QStringLiteral("chkQCGRN"),
                         QStringLiteral("QC System required in material recieved"));
    chkQCPrdn_ = addCheck(tab, right, QStringLiteral("chkQCPrdn"),
                          QStringLiteral("QC System required in Production"));
    chkTaxMst_ = addCheck(tab, right, QStringLiteral("chkTaxMst"),
                          QStringLiteral("Pick up taxes from master definition."));
    chkAutoBiPrd_ =
        addCheck(tab, page, QStringLiteral("chkAutoBiPrd"),
                 QStringLiteral("Automatic produce \"Bi-Product\" on \"Receive from production\""));
    right->addStretch();
}

// The first three pages start at their own control; the other two are
// left to the focus chain.
void frmPrdSet::focusFirstOfTab() {
    QWidget* first[] = {ChPrdCode_, ChkPrn_, CboDoc_};
    const int tab = SSTab1_->currentIndex();
    // The limit is the length of the array above, and currentIndex is -1 for a tab widget without
    // pages.
    if (tab >= 0 && tab < 3) first[tab]->setFocus();
}

bool frmPrdSet::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, since only a focus event may be read as a QFocusEvent.
    if (watched == SSTab1_->tabBar() && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::BacktabFocusReason) {
        // After the focus change under way, which must not be overtaken.
        QTimer::singleShot(0, this, [this] {
            // The focus may have moved on by the time the timer fires, for instance to a control
            // the clerk clicked; it is passed to the page only if the tab strip still has it.
            if (SSTab1_->tabBar()->hasFocus()) focusFirstOfTab();
        });
    }
    // The event is not swallowed, so the tab strip still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

// At most one of the two lists is visible, and any mode other than 2 or 3 hides both.
void frmPrdSet::showConsumeDocument(int mode) {
    cmbDoc2_->setVisible(mode == 2);
    cmbDoc3_->setVisible(mode == 3);
}

// Loads once, at the first show. A window can be shown again after being hidden, and a second run
// would add every list entry twice and overwrite what the clerk has changed since.
void frmPrdSet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    SSTab1_->setCurrentIndex(General);
    sysConnection_ = session_.connectionName(QStringLiteral("frmPrdSet"));
    sysDb_ = openDatabase(sysConnection_, session_.strSysDbPath);
    // The lists come first: the loads below look up their entries by number or name, and in an
    // empty list each stored choice would come out blank.
    FillPreferenceLists();
    LoadCompanyPreferences();
    LoadPrintSettings();
    LoadSystemSettings();
}

void frmPrdSet::FillPreferenceLists() {
    const char* steps[] = {"5 Paise", "10 Paise", "20 Paise", "25 Paise", "50 Paise", "1 Rupee"};
    // The item data is the stored step, counted from 1: "5 Paise" is 1, "25 Paise" is 4 and "1
    // Rupee" is 6.
    for (int i = 0; i < 6; ++i) CboRound_->addItem(QString::fromLatin1(steps[i]), i + 1);
    CboRndStyle_->addItem(QStringLiteral("Full Rounding"), 1);
    CboRndStyle_->addItem(QStringLiteral("Half Rounding"), 2);
    // A combo box makes the first item added to it the current one. The index is set back to -1,
    // here and for the lists below, so that nothing looks chosen before the stored values are
    // loaded.
    CboRound_->setCurrentIndex(-1);
    CboRndStyle_->setCurrentIndex(-1);
    // Set before the printers are added, because the list's change handler compares each new text
    // with this name to tick or clear "Default Printer".
    defaultPrinter_ = QPrinterInfo::defaultPrinterName();
    CboPrinter_->addItems(QPrinterInfo::availablePrinterNames());
    // The port is offered whatever printers are installed, so a stored "LPT1" is found again when
    // the print settings are loaded.
    CboPrinter_->addItem(QStringLiteral("LPT1"));
    CboPrinter_->setCurrentIndex(-1);
    // Without an open connection the document list stays empty; dataOf then gives 0 and a save
    // carries no document for the fixed heading.
    if (session_.cnDatSet.isOpen()) {
        QSqlQuery q =
            runQuery(session_.cnDatSet,
                     QStringLiteral("Select DocName, DocId from DocIdDef order by DocName"));
        while (q.next()) CboDoc_->addItem(q.value(0).toString(), q.value(1).toInt());
    }
    // Adding the first document made it current and ran LoadFixedHeading for it. Going back to -1
    // runs it once more with document 0, which leaves the five lines blank.
    CboDoc_->setCurrentIndex(-1);
    const char* docs[] = {"Sales inoice", "GDN - Sales", "GDN - Chargeable",
                          "Receipt from production"};
    // Both lists number the documents alike, so "GDN - Chargeable" is 3 in either. "Receipt from
    // production", number 4, goes only into the list of mode 2, the one mode that accepts it.
    for (int i = 0; i < 4; ++i) {
        cmbDoc2_->addItem(QString::fromLatin1(docs[i]), i + 1);
        if (i < 3) cmbDoc3_->addItem(QString::fromLatin1(docs[i]), i + 1);
    }
    cmbDoc2_->setCurrentIndex(-1);
    cmbDoc3_->setCurrentIndex(-1);
}

// Shows a stored rounding without the proposal the check box makes when clicked. Step 4 with style
// 2 gives "25 Paise" and "Half Rounding"; step 0 clears the box and both lists, whatever the
// style. The blocker silences only the check box and ends with the function.
void frmPrdSet::setRounding(int step, int style) {
    const QSignalBlocker block(ChRound_);
    ChRound_->setChecked(step > 0);
    CboRound_->setEnabled(step > 0);
    selectData(CboRound_, step > 0 ? step : -1);
    CboRndStyle_->setEnabled(step > 0 && style > 0);
    selectData(CboRndStyle_, step > 0 && style > 0 ? style : -1);
}

void frmPrdSet::LoadCompanyPreferences() {
    // A company without a row in NewMst leaves the controls as they were built, instead of showing
    // defaults as if they had been stored.
    if (!shownRead(appPrompter(), [&](WriteResult& st) {
            return RecordExists(sysDb_, QStringLiteral("Select NewId from NewMst where NewId = ?"),
                                {session_.intSelNewId}, st);
        }))
        return;
    WriteResult read;
    const CompanyPreferences p = readCompanyPreferences(sysDb_, session_.intSelNewId, read);
    read.show(appPrompter());
    ChPrdCode_->setChecked(p.productCodeEditable);
    ChEnbNoCtrl_->setChecked(p.numberControl);
    ChkPurRate_->setChecked(p.purchaseRateUpdate);
    setRounding(p.roundingStep, p.roundingStyle);
    ChDupPrd_->setChecked(p.duplicatesInOpeningStock);
    fraStock_->setValue(p.stockControl);
    fraRate_->setValue(p.salesRateSource);
    fraITP_->setValue(p.issueQtyControl);
    fraTaxCalc_->setValue(p.taxCalculation);
    fraProtect_->setValue(p.rateProtection);
    fraSO_->setValue(p.productsOtherThanSO);
    chkTaxMst_->setChecked(p.taxesFromMaster);
    fraPrdSel_->setValue(p.productSelection);
}

void frmPrdSet::LoadPrintSettings() {
    WriteResult read;
    const PrintSettings print = readPrintSettings(session_.cnSet, session_.intSelNewId, read);
    read.show(appPrompter());
    // No stored row is an ordinary state and gives blank fields without a message, unlike a stored
    // printer that is missing from the list.
    if (!print.stored) {
        CboPrinter_->setCurrentIndex(-1);
        TxtFldr_->clear();
        return;
    }
    TxtFldr_->setText(print.localFolder);
    // findText compares the whole name and its case, so a printer renamed since the last save is
    // not found. The list is then left blank and the clerk is told which name was stored. Setting
    // the index also updates "Default Printer" through the list's handler.
    const int index = CboPrinter_->findText(print.printerName);
    CboPrinter_->setCurrentIndex(index);
    if (index < 0)
        appPrompter().message(QStringLiteral("Printer ") + print.printerName +
                                  QStringLiteral(" not found in the collection."),
                              QStringLiteral("Message"), MsgIcon::Critical);
}

void frmPrdSet::LoadSystemSettings() {
    WriteResult read;
    const SystemSettings s =
        decodeSysSet1(readSysSet1(session_.cnSet, session_.intSelNewId, session_.intLocId, read));
    read.show(appPrompter());
    // Mode 2 becomes the character '2'; mode 0 becomes a null QChar, meaning no choice, because
    // '0' belongs to no button of this frame.
    fraRM_->setValue(s.consumeMode > 0 ? QChar(u'0' + s.consumeMode) : QChar());
    if (s.consumeMode == 2 || s.consumeMode == 3) {
        // Mode 3 with document 2, for example, selects "GDN - Sales" in cmbDoc3_ and leaves
        // cmbDoc2_ without a choice. Document 0 matches no item and shows blank.
        selectData(s.consumeMode == 2 ? cmbDoc2_ : cmbDoc3_, s.consumeDocument);
        showConsumeDocument(s.consumeMode);
    }
    chkQCGRN_->setChecked(s.qcInReceipt);
    chkQCPrdn_->setChecked(s.qcInProduction);
    chkAutoBiPrd_->setChecked(s.autoByProduct);
}

// With no document chosen the lines come from a list of five empty texts, not from the database.
// value(i) gives an empty text past the end of a list, so a shorter one clears the remaining
// boxes.
void frmPrdSet::LoadFixedHeading() {
    const int docId = dataOf(CboDoc_);
    WriteResult read;
    const QStringList lines =
        docId > 0 ? readFixedHeading(session_.cnSet, session_.intSelNewId, docId, read)
                  : QStringList(5);
    read.show(appPrompter());
    for (int i = 0; i < TxtLine_.size(); ++i) TxtLine_[i]->setText(lines.value(i));
}

// The counterpart of the load methods: takes a snapshot of all pages, including those never
// opened, and changes nothing on the screen.
PreferencesInput frmPrdSet::currentInput() const {
    PreferencesInput in;
    CompanyPreferences& p = in.prefs;
    p.productCodeEditable = ChPrdCode_->isChecked();
    p.numberControl = ChEnbNoCtrl_->isChecked();
    p.purchaseRateUpdate = ChkPurRate_->isChecked();
    // With the box clear both values are 0. With it ticked, a list without a choice gives 0 as
    // well, which leaves a missing style for validatePreferences to notice.
    p.roundingStep = ChRound_->isChecked() ? dataOf(CboRound_) : 0;
    p.roundingStyle = ChRound_->isChecked() ? dataOf(CboRndStyle_) : 0;
    p.duplicatesInOpeningStock = ChDupPrd_->isChecked();
    p.stockControl = fraStock_->value();
    p.salesRateSource = fraRate_->value();
    p.issueQtyControl = fraITP_->value();
    p.taxesFromMaster = chkTaxMst_->isChecked();
    p.taxCalculation = fraTaxCalc_->value();
    p.rateProtection = fraProtect_->value();
    p.productsOtherThanSO = fraSO_->value();
    p.productSelection = fraPrdSel_->value();

    const QChar mode = fraRM_->value();
    // digitValue gives -1 for a null character, so the case of no choice is turned into 0 first.
    in.system.consumeMode = mode.isNull() ? 0 : mode.digitValue();
    // Each list is read only in its own mode. In the other modes consumeDocument stays 0, and a
    // choice left over in a list is not passed on.
    if (in.system.consumeMode == 2) in.system.consumeDocument = dataOf(cmbDoc2_);
    if (in.system.consumeMode == 3) in.system.consumeDocument = dataOf(cmbDoc3_);
    in.system.qcInReceipt = chkQCGRN_->isChecked();
    in.system.qcInProduction = chkQCPrdn_->isChecked();
    in.system.autoByProduct = chkAutoBiPrd_->isChecked();

    in.printerName = CboPrinter_->currentText();
    in.localFolder = TxtFldr_->text();
    in.headingDocId = dataOf(CboDoc_);
    for (QLineEdit* line : TxtLine_) in.headingLines << line->text();
    return in;
}

// Returns true only when everything is stored and the window is closing. On false the window stays
// open with the clerk's entries untouched.
bool frmPrdSet::SaveClicked() {
    const PreferencesInput in = currentInput();
    const PreferencesCheck check = validatePreferences(in);
    if (check != PreferencesCheck::Ok) {
        appPrompter().message(preferencesCheckMessage(check), kPreferencesCheckTitle,
                              MsgIcon::Critical);
        if (check == PreferencesCheck::NoConsumptionDocument) {
            // The tab is changed before the focus is set. A control on a hidden page cannot take
            // the focus at once, and the tab change may run focusFirstOfTab, which would take the
            // focus away again if it came second.
            SSTab1_->setCurrentIndex(Systems1);
            (in.system.consumeMode == 3 ? cmbDoc3_ : cmbDoc2_)->setFocus();
            return false;
        }
        // The remaining failures belong to two pages: a missing rounding style to General, and a
        // missing printer or a name with spaces to Printer. A new check on another page needs its
        // own branch, as it would otherwise lead to the printer list.
        const bool rounding = check == PreferencesCheck::NoRoundingStyle;
        SSTab1_->setCurrentIndex(rounding ? General : Printer);
        (rounding ? CboRndStyle_ : CboPrinter_)->setFocus();
        return false;
    }
    const WriteResult saved = saveCompanyPreferences(session_, sysDb_, in);
    // Shown for both outcomes, since the result carries either the failure or the "Settings Saved"
    // note. It has to come before the test below, which leaves on failure.
    saved.show(appPrompter());
    if (!saved) return false;
    closeScreen(this);
    return true;
}

}  // namespace hal::settings

#include "moc_settings_company_screen.cpp"
