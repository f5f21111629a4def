/*
 * Builds the data management windows and connects their buttons to the datamgmt functions, which
 * do the database work and return results for the screens to show. The launcher opens other
 * screens by name through a function it is given when it is created. On the replacement screen,
 * leaving a code or name box looks the entry up and stores the id as a property of the code box;
 * Replace works from those ids and not from the text. BarProgress carries the progress of a
 * running check to a bar and an optional label. The registration at the end ties screen names to
 * the code that creates the windows.
 */
#include "datamgmt/data_management_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/screen_opener.h"
#include "core/session.h"
#include "datamgmt/code_replace.h"
#include "datamgmt/delete_data.h"
#include "datamgmt/posting_checks.h"
#include "datamgmt/recalc_screen.h"
#include "datamgmt/value_update.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "security/passwords.h"

namespace hal {

namespace {

const QString kValidationMessageTitle = QStringLiteral("Validation Message");

// A screen's progress bar and label as a check's progress.
class BarProgress : public datamgmt::CheckProgress {
  public:
    // The label may be null, as it is for frmChkEnt, and captions are then dropped. The bar is
    // used without a test, so it must exist. Neither is owned here.
    BarProgress(QProgressBar* bar, QLabel* label) : bar_(bar), label_(label) {}
    void caption(const QString& text) override {
        if (!label_) return;
        label_->setText(text);
        // Painted at once, because the check runs on without returning to the event loop and a
        // plain update would wait for it.
        label_->repaint();
    }
    // A maximum of 0 gives the range 0 to 0, which Qt draws as a busy bar without a percentage.
    void range(int maximum) override {
        bar_->setRange(0, maximum);
        bar_->setValue(0);
    }
    void advance(int by) override {
        // Qt ignores a value beyond the maximum, so an overshooting step is cut to fit: at 98 of
        // 100, a step of 5 gives 100, where an uncut 103 would leave the bar at 98.
        bar_->setValue(std::min(bar_->maximum(), bar_->value() + by));
        // Lets the window repaint during the loop. Clicks and keys stay queued, so a user can't
        // press Start again or close the window in the middle of a check.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

  private:
    QProgressBar* bar_;
    QLabel* label_;
};

void enterMovesOn(QWidget* screen) {
    installScreenKeys(screen);
}

}  // namespace

// --- frmData

FrmData::FrmData(Session& session, Opener openScreen, QWidget* parent)
    : QWidget(parent), session_(session), open_(std::move(openScreen)) {
    setObjectName(QStringLiteral("frmData"));
    setWindowTitle(QStringLiteral("Data management"));
    kit::place(this, 2500, 0, 8925, 6120);
    // The object name of the button, its text, and the screen name handed to the opener.
    struct Entry {
        const char* name;
        const char* caption;
        const char* screen;
    };
    // In these captions a single & marks the shortcut key and && shows as one plain ampersand.
    static const Entry entries[] = {
        {"cmd1", "&1. Import products from other companies", "frmImport"},
        {"cmd2", "&2. Import masters", "FrmImpPrd"},
        {"cmd3", "&3. Merge data", "frmMergeVOK"},
        {"cmd4", "&4. Recalculate weighted rate", "frmRecalWTR"},
        {"w", "&5. Update rates in GRN from PO", "FrmUpdateRateGRN"},
        {"cmd6", "&6. Update rates in issue documents", "FrmRateUpdatVOK"},
        {"cmd7", "&7. Update database", "frmUpDatabase"},
        {"cmd8", "&8. Delete data", "frmDelDat"},
        {"cmd9", "&9. Data management", "frmDataMng"},
        {"cmdDiag", "1&0. Accounts Diagnosis", "FrmTallyActAmt"},
        {"cmdRecal", "&11. Recalculate Transactions", "FrmRecalc"},
        {"cmdAutoEntRep", "&12. Auto Entry Reprocess", "frmAutoEntRep"},
        {"cmdCNCorEnt", "&13. Check && correct entries", "frmChkEnt"},
    };
    auto* layout = new QVBoxLayout(this);
    for (const Entry& e : entries) {
        QPushButton* b = kit::button(this, QLatin1String(e.name), QString::fromUtf8(e.caption));
        layout->addWidget(b);
        // Each button's handler captures its own copy of the name, as it runs long after this loop
        // has ended.
        const QString screen = QLatin1String(e.screen);
        connect(b, &QPushButton::clicked, this, [this, screen] {
            // Deleting data asks for the edit/delete password first.
            if (screen == QLatin1String("frmDelDat") &&
                !CheckEditDeletePassword(session_, appPrompter()))
                return;
            // An empty opener is allowed; the button then does nothing.
            if (open_) open_(screen);
        });
    }
    QPushButton* close = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, [this] { closeScreen(this); });
    enterMovesOn(this);
}

// --- frmDataMng

FrmDataMng::FrmDataMng(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmDataMng"));
    setWindowTitle(QStringLiteral("Data Management"));
    kit::place(this, 2000, 0, 8760, 6345);

    chPrd = kit::check(this, QStringLiteral("chPrd"), QStringLiteral("Replace Product"));
    chAct = kit::check(this, QStringLiteral("chAct"), QStringLiteral("Replace Account"));
    txtPrdCode1 = kit::textBox(this, QStringLiteral("txtPrdCode1"));
    txtPrdCode2 = kit::textBox(this, QStringLiteral("txtPrdCode2"));
    txtActCode1 = kit::textBox(this, QStringLiteral("txtActCode1"));
    txtActCode2 = kit::textBox(this, QStringLiteral("txtActCode2"));
    cmbPrd1 = kit::combo(this, QStringLiteral("cmbPrd1"));
    cmbPrd2 = kit::combo(this, QStringLiteral("cmbPrd2"));
    cmbAct1 = kit::combo(this, QStringLiteral("cmbAct1"));
    cmbAct2 = kit::combo(this, QStringLiteral("cmbAct2"));
    cmbTrn = kit::combo(this, QStringLiteral("cmbTrn"));
    cmdReplace = kit::button(this, QStringLiteral("cmdReplace"), QStringLiteral("&Replace"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    auto* text = new QLabel(
        QStringLiteral("This utility will replace one product with another one in all "
                       "transactions like; DC, Sales invoice, Sales Return, Sales Invoice, GRN, "
                       "Purchase, Purchase Return, Opening stock, Stock, Shortage of stock, Exces "
                       "of stock."),
        this);
    text->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    // A code box and its name list share a grid row, so row moves on only with the second of them:
    // the text takes row 0, chPrd row 1, txtPrdCode1 and cmbPrd1 both row 2, and "by Product" row
    // 3.
    int row = 0;
    grid->addWidget(text, row++, 0, 1, 3);
    grid->addWidget(chPrd, row++, 0, 1, 3);
    grid->addWidget(txtPrdCode1, row, 0);
    grid->addWidget(cmbPrd1, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("by Product"), this), row++, 0);
    grid->addWidget(txtPrdCode2, row, 0);
    grid->addWidget(cmbPrd2, row++, 1, 1, 2);
    grid->addWidget(chAct, row++, 0, 1, 3);
    grid->addWidget(txtActCode1, row, 0);
    grid->addWidget(cmbAct1, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("by Account"), this), row++, 0);
    grid->addWidget(txtActCode2, row, 0);
    grid->addWidget(cmbAct2, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Transactions"), this), row, 0);
    grid->addWidget(cmbTrn, row++, 1, 1, 2);
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(cmdReplace);
    commands->addWidget(cmdClose);
    grid->addLayout(commands, row, 0, 1, 3);
    // A code is short; the names beside the codes take the width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    // Without an explicit chain, Tab would follow the order of creation and visit the code boxes
    // before the lists. This order walks code, name, code, name, as the pairs are laid out.
    kit::tabChain({chPrd, txtPrdCode1, cmbPrd1, txtPrdCode2, cmbPrd2, chAct, txtActCode1, cmbAct1,
                   txtActCode2, cmbAct2, cmbTrn, cmdReplace, cmdClose});

    // Each list is read once and fills two boxes. It isn't read again while the window is open, so
    // a master added meanwhile is missing from the list, though the lookup on leaving a box does
    // query the database.
    const QStringList products = datamgmt::masterNames(session_, datamgmt::Master::Product);
    const QStringList accounts = datamgmt::masterNames(session_, datamgmt::Master::Account);
    for (QComboBox* c : {cmbPrd1, cmbPrd2, cmbAct1, cmbAct2}) {
        // This has to come before lineEdit() below, which is null for a box that isn't editable.
        c->setEditable(true);
        c->addItems(c == cmbPrd1 || c == cmbPrd2 ? products : accounts);
        // Filling the box selects its first entry; -1 empties it again, so no name is shown that
        // nobody picked.
        c->setCurrentIndex(-1);
        dropDownOnFocus(c);
        kit::refuseApostrophe(c->lineEdit());
    }
    for (QLineEdit* code : {txtPrdCode1, txtPrdCode2, txtActCode1, txtActCode2}) {
        selectAllOnFocus(code);
        kit::refuseApostrophe(code);
    }
    // The order must match ReplaceScope, because cmdReplace_Click casts the index straight to it:
    // 0 is AllTransactions and 1 is SalesInvoices. A new entry needs its enum value at the same
    // position.
    cmbTrn->addItems({QStringLiteral("All transacations"), QStringLiteral("Sales Invoices")});
    cmbTrn->setCurrentIndex(0);

    // The handlers below capture this by value, since they run after the constructor and its
    // locals are gone.
    const auto enable = [](std::initializer_list<QWidget*> boxes, bool on) {
        for (QWidget* w : boxes) w->setEnabled(on);
    };
    // The tick boxes start unticked and toggled fires only on a change, so the starting state has
    // to be set by hand.
    enable({txtPrdCode1, txtPrdCode2, cmbPrd1, cmbPrd2, txtActCode1, txtActCode2, cmbAct1, cmbAct2},
           false);
    // Unticking only disables the four boxes. Their text and ids stay, and ticking again brings
    // the pair back as it was.
    connect(chPrd, &QCheckBox::toggled, this, [this, enable](bool on) {
        enable({txtPrdCode1, txtPrdCode2, cmbPrd1, cmbPrd2}, on);
    });
    connect(chAct, &QCheckBox::toggled, this, [this, enable](bool on) {
        enable({txtActCode1, txtActCode2, cmbAct1, cmbAct2}, on);
    });
    wirePick(txtPrdCode1, cmbPrd1, true);
    wirePick(txtPrdCode2, cmbPrd2, true);
    wirePick(txtActCode1, cmbAct1, false);
    wirePick(txtActCode2, cmbAct2, false);
    connect(cmdReplace, &QPushButton::clicked, this, &FrmDataMng::cmdReplace_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // Leaves Close out of the leave checks, so that an unknown code in a box doesn't keep the user
    // from closing the window.
    skipLeaveChecks(cmdClose);
    enterMovesOn(this);
}

namespace {
// Name of the property on a code box that holds the id chosen for that code and name pair.
const char* const kChosenId = "chosenId";
// Gives 0 when nothing is chosen. Ids from the finders are above 0, so the two can't be confused.
long long chosenId(const QLineEdit* code) {
    return code->property(kChosenId).toLongLong();
}
}  // namespace

// One code box and one name list form a pair with a single id, kept on the code box even when the
// name was what the user typed. The flag product decides which master both lookups search.
void FrmDataMng::wirePick(QLineEdit* code, QComboBox* names, bool product) {
    code->setProperty(kChosenId, 0);
    // Looked up each time the box is left for another control, typed in or
    // not: a code or name of no product or account keeps the focus until it
    // is mended or emptied, so that Replace never runs past it.
    setLeaveCheck(code, [this, code, names, product] { return leaveCode(code, names, product); });
    // Both checks write the same property, so the box that was looked up last decides the id.
    setLeaveCheck(names, [this, code, names, product] { return leaveName(code, names, product); });
}

// Returning true lets the focus go and false holds it. A match stores the id and overwrites the
// name beside it, so that the pair shows one record.
bool FrmDataMng::leaveCode(QLineEdit* code, QComboBox* names, bool product) {
    if (code->text().isEmpty()) return true;
    const auto found = datamgmt::findByCode(
        session_, product ? datamgmt::Master::Product : datamgmt::Master::Account, code->text());
    if (!found) {
        if (product)
            appPrompter().message(QStringLiteral("There is no Product with this Code."),
                                  kValidationMessageTitle);
        else
            appPrompter().message(QStringLiteral("There is no Account with this code."), kAppTitle);
        return false;
    }
    code->setProperty(kChosenId, found->id);
    names->setCurrentText(found->name);
    return true;
}

// The counterpart of leaveCode: a name that is found stores the id and fills in the code.
bool FrmDataMng::leaveName(QLineEdit* code, QComboBox* names, bool product) {
    // Emptying the name gives up the choice, so the code and the id go with it and Replace will
    // ask for the entry again.
    if (names->currentText().isEmpty()) {
        code->clear();
        code->setProperty(kChosenId, 0);
        return true;
    }
    const auto found = datamgmt::findByName(
        session_, product ? datamgmt::Master::Product : datamgmt::Master::Account,
        names->currentText());
    if (!found) {
        if (product)
            appPrompter().message(QStringLiteral("There is no Product with this name."),
                                  kValidationMessageTitle);
        else
            appPrompter().message(QStringLiteral("There is no Account with this name!"),
                                  QStringLiteral("Search message"), MsgIcon::Exclamation);
        return false;
    }
    code->setProperty(kChosenId, found->id);
    code->setText(found->code);
    return true;
}

// Checks the entries of both ticked parts before it changes anything, so a missing account also
// holds back the product replacement. After that the product goes first and the account second,
// each showing its own result.
void FrmDataMng::cmdReplace_Click() {
    struct Need {
        QCheckBox* tick;
        QLineEdit* code;
        const char* message;
    };
    // The order of the rows decides which gap is reported first.
    const Need needs[] = {{chPrd, txtPrdCode1, "Enter Product 1."},
                          {chPrd, txtPrdCode2, "Enter Product 2."},
                          {chAct, txtActCode1, "Enter Account 1."},
                          {chAct, txtActCode2, "Enter Account 2."}};
    for (const Need& n : needs) {
        // The id is tested and not the text, since the id is what gets replaced. With only chPrd
        // ticked, ids 12 and 0 pass the first row, stop at the second with "Enter Product 2." and
        // put the focus in that box; the account rows are skipped.
        if (n.tick->isChecked() && chosenId(n.code) == 0) {
            appPrompter().message(QString::fromLatin1(n.message), kValidationMessageTitle);
            n.code->setFocus();
            return;
        }
    }
    // With neither box ticked the button does nothing and shows no message.
    if (!chPrd->isChecked() && !chAct->isChecked()) return;
    if (chPrd->isChecked()) {
        // The choice in cmbTrn reaches only the product replacement; ReplaceAccount takes no
        // scope.
        const WriteResult done =
            datamgmt::ReplaceProduct(session_, chosenId(txtPrdCode1), chosenId(txtPrdCode2),
                                     static_cast<datamgmt::ReplaceScope>(cmbTrn->currentIndex()));
        done.show(appPrompter());
        // A failed product replacement ends the run, so the account part isn't started after it.
        if (!done) return;
    }
    if (chAct->isChecked())
        datamgmt::ReplaceAccount(session_, chosenId(txtActCode1), chosenId(txtActCode2))
            .show(appPrompter());
}

// --- frmDelDat

FrmDelDat::FrmDelDat(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmDelDat"));
    setWindowTitle(QStringLiteral("Delete Data"));
    kit::place(this, 1000, 1000, 6885, 5085);
    // The option buttons are children of this frame, and Qt lets only one button of the same
    // parent be on at a time.
    auto* frame = new QGroupBox(QStringLiteral("Deletion Options"), this);
    optDelOpStk = kit::option(frame, QStringLiteral("optDelOpStk"),
                              QStringLiteral("Delete only opening stock"));
    optTrn = kit::option(frame, QStringLiteral("optTrn"), QStringLiteral("Transactions"));
    optPrdTrn =
        kit::option(frame, QStringLiteral("optPrdTrn"), QStringLiteral("Products && Transactions"));
    optActTrn =
        kit::option(frame, QStringLiteral("optActTrn"), QStringLiteral("Accounts && Transactions"));
    auto* options = new QVBoxLayout(frame);
    // None is switched on here, so cmdYes_Click has to handle the case that no option was chosen.
    for (QRadioButton* o : {optDelOpStk, optTrn, optPrdTrn, optActTrn}) options->addWidget(o);
    Label1 = kit::label(this, QStringLiteral("Label1"),
                        QStringLiteral("This will delete complete data of the selected year.\r\n"
                                       "\r\nAre you sure you want to delete complete data?"));
    Label1->setWordWrap(true);
    cmdYes = kit::button(this, QStringLiteral("cmdYes"), QStringLiteral("&Yes"));
    cmdNo = kit::button(this, QStringLiteral("cmdNo"), QStringLiteral("&No"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(frame, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0, 1, 2);
    grid->addWidget(cmdYes, 2, 0);
    grid->addWidget(cmdNo, 2, 1);
    connect(cmdYes, &QPushButton::clicked, this, &FrmDelDat::cmdYes_Click);
    connect(cmdNo, &QPushButton::clicked, this, [this] { closeScreen(this); });
    enterMovesOn(this);
}

void FrmDelDat::cmdYes_Click() {
    using datamgmt::DeleteOption;
    // At most one option can be on, so the order of these tests doesn't affect the outcome.
    const DeleteOption option = optDelOpStk->isChecked() ? DeleteOption::OpeningStock
                                : optTrn->isChecked()    ? DeleteOption::Transactions
                                : optPrdTrn->isChecked() ? DeleteOption::ProductsAndTransactions
                                : optActTrn->isChecked() ? DeleteOption::AccountsAndTransactions
                                                         : DeleteOption::None;
    Prompter& prompter = appPrompter();
    // Handled before the question, so that nobody is asked to confirm a deletion without a choice
    // of what to delete.
    if (option == DeleteOption::None) {
        datamgmt::DeleteData(session_, option).show(prompter);  // says an option is wanted
        return;
    }
    // Asked bare: its title and No under Enter, no icon.
    if (prompter.message(QStringLiteral("Are you sure you want to delete data?"),
                         QStringLiteral("Question"), MsgIcon::None,
                         MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
        return;
    const WriteResult done = datamgmt::DeleteData(session_, option);
    done.show(prompter);
    // After a failure the window stays open with the option still set; only a completed deletion
    // goes on to the closing message and shuts it.
    if (!done) return;
    prompter.message(datamgmt::kDeletedMessage, datamgmt::kDeletedTitle);
    closeScreen(this);
}

// --- frmChkEnt

FrmChkEnt::FrmChkEnt(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmChkEnt"));
    setWindowTitle(QStringLiteral("Form1"));
    kit::place(this, 2500, 0, 6285, 4590);
    lblHead = kit::label(this, QStringLiteral("lblHead"),
                         QStringLiteral("This will check and correct entries"));
    cmdStart = kit::button(this, QStringLiteral("cmdStart"), QStringLiteral("&Start"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    pg = kit::named<QProgressBar>(this, QStringLiteral("pg"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHead);
    layout->addWidget(pg);
    layout->addStretch();
    layout->addWidget(cmdStart);
    layout->addWidget(cmdClose);
    connect(cmdStart, &QPushButton::clicked, this, &FrmChkEnt::cmdStart_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    enterMovesOn(this);
}

void FrmChkEnt::cmdStart_Click() {
    // This screen has a bar but no information label, hence the null. The object lives on the
    // stack, which is enough because the check finishes before this handler returns.
    BarProgress progress(pg, nullptr);
    datamgmt::CheckAndCorrectEntries(session_, progress).show(appPrompter());
    appPrompter().message(datamgmt::kEntriesCheckedMessage, kTitleInformation,
                          MsgIcon::Information);
}

// --- registration

void UpdateDatabaseValuesOn(QWidget* screen, Session& session, Prompter& prompter) {
    // The widgets are found by object name, so the caller's screen needs a progress bar named
    // "pg"; without a label named "lblInfo" the captions are dropped.
    BarProgress progress(screen->findChild<QProgressBar*>(QStringLiteral("pg")),
                         screen->findChild<QLabel*>(QStringLiteral("lblInfo")));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WriteResult done = datamgmt::UpdateDatabaseValues(session, progress);
    // Restored before the result is shown, or the message would appear under the wait cursor. Qt
    // stacks override cursors, so each set needs exactly one restore.
    QApplication::restoreOverrideCursor();
    done.show(prompter);
}

void registerDataManagementScreens(ScreenRegistry& dispatcher) {
    // The opener inside each FrmData keeps this pointer, so the registry has to outlive those
    // windows.
    ScreenRegistry* d = &dispatcher;
    dispatcher.registerScreen(QStringLiteral("frmData"), [d](Session& s, const ScreenArgs&) {
        // The launcher sees only a function that takes a name; the request built here sets the
        // screen and leaves its other fields at their defaults.
        return new FrmData(s, [d](const QString& screen) {
            ScreenRequest request;
            request.screen = screen;
            d->showScreen(request);
        });
    });
    dispatcher.registerScreen(QStringLiteral("frmDataMng"),
                              [](Session& s, const ScreenArgs&) { return new FrmDataMng(s); });
    // The names registered here must match the screen column in FrmData's entries to the letter,
    // since its buttons ask for a screen by that string. The window is made without a parent, so
    // it belongs to whoever called the factory.
    dispatcher.registerScreen(QStringLiteral("frmDelDat"),
                              [](Session& s, const ScreenArgs&) { return new FrmDelDat(s); });
    dispatcher.registerScreen(QStringLiteral("frmChkEnt"),
                              [](Session& s, const ScreenArgs&) { return new FrmChkEnt(s); });
    registerSessionScreen<FrmRecalc>(dispatcher, "FrmRecalc");
    registerSessionScreen<FrmRecalVOK>(dispatcher, "FrmRecalVOK");
}

}  // namespace hal

#include "moc_data_management_screen.cpp"
