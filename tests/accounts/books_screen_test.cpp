// The cash and bank books and the registers as a user meets them offscreen:
// the menu item, the account, Ok to the list window; the register windows'
// messages.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include "accounts/cash_book_screen.h"
#include "accounts/day_book_screen.h"
#include "accounts/ledger_screen.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "platform/database.h"
#include "program_fixture.h"
#include "screen_test_main.h"
#include "store/docstore.h"
#include "store/postings.h"

using namespace hal;

namespace {

using test::Program;
using test::settle;

// A running program with small books of its own: a cash account, a bank account and a party, with
// two payments from cash and one from the bank. The tests open windows through its menu and read
// messages from its prompter. Most cases build a new one, so no window, message or posting carries
// over.
struct BooksProgram : Program {
    // Ids of the three accounts, set by the constructor. voucher reads cash and party, so both
    // have to be set before the first payment.
    long long cash = 0, bank = 0, party = 0;

    BooksProgram() {
        Session& s = *session;
        // Groups first, as the accounts below refer to them by these ids. The group's type is what
        // later makes an account a cash or a bank account for the books.
        for (const auto& [id, name, type] :
             {std::tuple{901, "Cash in Hand", "CASH"}, std::tuple{902, "Banks", "BANK"},
              std::tuple{903, "Current Assets", "ASST"}})
            execSql(s.cnMst,
                    QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                   "ActGrpType) VALUES (?, ?, ?, ?, ?)"),
                    {id, s.intSelNewId, s.intSelOldId, QString::fromUtf8(name),
                     QString::fromUtf8(type)});
        cash = addAccount(9001, QStringLiteral("Cash"), QStringLiteral("CSH"), 901);
        bank = addAccount(9002, QStringLiteral("State Bank"), QStringLiteral("SB"), 902);
        party = addAccount(9003, QStringLiteral("Patil Traders"), QStringLiteral("PT"), 903);
        // The two cash payments fall in different months, so that the monthly cash book has a
        // balance to carry from April to May. Cash pays 350 in all, the bank 700.
        pay(cash, QDate(2023, 4, 20), 250);
        pay(cash, QDate(2023, 5, 2), 100);
        pay(bank, QDate(2023, 5, 3), 700);
    }
    long long addAccount(long long id, const QString& name, const QString& code, int group) {
        execSql(session->cnMst,
                QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                               "ActUsrCode1) VALUES (?, ?, ?, ?, ?, ?)"),
                {id, session->intSelNewId, session->intSelOldId, name, group, code});
        // The id passed in is given back, so that the constructor can create and remember an
        // account in one line.
        return id;
    }
    void pay(long long from, const QDate& date, double amount) {
        voucher(QStringLiteral("68"), QStringLiteral("CP"), from, date, amount);
    }
    // Writes one balanced voucher: the header credits the paying account and a single line debits
    // the party with the same amount. The kind decides which register will find it.
    void voucher(const QString& docId, const QString& pref, long long from, const QDate& date,
                 double amount) {
        AccountHeader h;
        h.docId = docId;
        h.docPref = pref;
        // One counter serves all kinds of vouchers, so no two of a program share a number even
        // when their prefixes are the same.
        h.docNo = ++docNo;
        h.newId = session->intSelNewId;
        h.oldId = session->intSelOldId;
        h.docDate = date;
        // There are just two groups to choose from here, so the paying account has to be the cash
        // or the bank one; any account other than cash is taken to be in group 902.
        h.grpId = from == cash ? 901 : 902;
        h.actId = from;
        h.actEffect = kCredit;
        h.docAmt = Money::fromDouble(amount);
        AccountLine l;
        l.grpId = 903;
        l.actId = party;
        l.actEffect = kDebit;
        // Taken from the header and not converted again, so the two sides cannot differ by a
        // rounding.
        l.amt = h.docAmt;
        // The header and its line are saved together at the commit.
        Transaction t(session->cnDat);
        WriteResult st;
        writeVoucher(docStoreOf(*session), h, {l}, st);
        t.commit();
    }
    // Finds an open window by the type of the widget inside it and gives the first match, or null
    // when there is none. The tests use it for list windows that Ok opens, for which they hold no
    // pointer.
    template <typename T>
    T* child() {
        for (QMdiSubWindow* w : window->mdiArea()->subWindowList())
            if (auto* l = qobject_cast<T*>(w->widget())) return l;
        return nullptr;
    }
    // Members are initialised before the constructor's body runs, so the three payments made there
    // take the numbers 1 to 3.
    long long docNo = 0;
};

}  // namespace

// Each private slot is run by the Qt test framework as a test of its own. The class holds no
// state: a test builds its BooksProgram, works the window by its controls, and checks the
// controls, the shown messages and the stored rows.
class BooksScreenTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void theCashBookOfAnAccountListsItsMonthsInTheCashLedger() {
        BooksProgram p;
        // fromMenu opens the window by its menu item and gives it back as the named type, or null
        // if another one came up, which the next line catches.
        auto* screen = p.fromMenu<rptLedgerCash>(QStringLiteral("mnuCashBk2"));
        QVERIFY(screen);
        p.data.prompter().clear();  // the to-date moved into the year
        QVERIFY(screen->optMonthly->isChecked());
        // Only the cash accounts are offered.
        QVERIFY(screen->cmbActName->findText(QStringLiteral("Cash")) >= 0);
        QCOMPARE(screen->cmbActName->findText(QStringLiteral("State Bank")), -1);
        // A code that does exist, but for the bank account. The cash book must refuse it with the
        // same message as an unknown code.
        screen->txtActCode->setText(QStringLiteral("sb"));
        QVERIFY(!screen->txtActCode_Validate());
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{QStringLiteral("There is no Account with this code!")});
        p.data.prompter().clear();
        // Typed in small letters while the account has CSH: the code is found whatever the case,
        // and the account's name is then set in the list.
        screen->txtActCode->setText(QStringLiteral("csh"));
        QVERIFY(screen->txtActCode_Validate());
        QCOMPARE(screen->cmbActName->currentText(), QStringLiteral("Cash"));
        // The period has to reach 2 May for both payments to be listed, so it is set to the end of
        // the year.
        screen->DTPToDt->setDate(p.session->dtFinYrTo);
        // A real click and not a call of the handler, so the button's connection is tested too.
        QTest::mouseClick(screen->cmdOk, Qt::LeftButton);
        settle();
        QVERIFY(p.data.prompter().texts().isEmpty());
        // Ok stays disabled once the list has opened.
        QVERIFY(!screen->cmdOk->isEnabled());
        auto* list = p.child<frmLedgerCash>();
        QVERIFY(list);
        QTreeWidget* lines = list->lvwLedger;
        // Opening, 20 April, C/F, empty, B/F, 2 May, C/F, total.
        QCOMPARE(lines->topLevelItemCount(), 8);
        // The payment's line names the account on the other side of the voucher.
        QCOMPARE(lines->topLevelItem(1)->text(3), QStringLiteral("Patil Traders"));
        // April has 250 on the credit side alone, so the balance carried forward is written on the
        // debit side to make the columns even, and it is brought down to May as a credit.
        QCOMPARE(lines->topLevelItem(2)->text(5), QStringLiteral("250 Dr"));
        QCOMPARE(lines->topLevelItem(4)->text(6), QStringLiteral("250 Cr"));
        QCOMPARE(lines->topLevelItem(4)->foreground(6).color(), QColor(Qt::red));
        QCOMPARE(lines->topLevelItem(7)->text(4), QStringLiteral("Period Total"));
        // The payments of 250 and 100. The carried balances are not part of the period's total.
        QCOMPARE(lines->topLevelItem(7)->text(6), QStringLiteral("350"));
        QVERIFY(list->lblHdng->text().contains(QStringLiteral("Ledger of Cash")));

        // Closing the book deletes its run.
        screen->cmdClose->click();
        settle();
        // A closed window may be deleted only when control returns to the event loop. Sending the
        // waiting deletions here makes sure that the window has gone before the rows are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The whole table is counted, not one run, so rows left by any run would show. The number
        // comes back as a double, hence 0.0.
        QCOMPARE(shownRead(p.data.prompter(),
                           [&](WriteResult& st) {
                               return GetSqlNumber(p.session->cnWork,
                                                   QStringLiteral("SELECT COUNT(*) FROM ActLedg"),
                                                   {}, st);
                           }),
                 0.0);
    }

    // Alt+W on the ledger and on the cash book, with the printer chosen,
    // picks the output frame's "&Window Mode".
    void altWPicksTheWindowModeOfTheOutputFrame() {
        BooksProgram p;
        // Keyboard focus belongs to the active window. Offscreen nothing makes the window active
        // by itself, and focusWidget could then give null.
        QApplication::setActiveWindow(p.window.get());
        // Both windows are opened in the same program; the one opened last is the current one,
        // which the next lines fetch.
        for (const char* item : {"mnuActLedg2", "mnuCashBk2"}) {
            p.window->dispatcher()->trigger(QString::fromLatin1(item));
            settle();
            QWidget* screen = p.window->mdiArea()->currentSubWindow()->widget();
            auto* printer = screen->findChild<QRadioButton*>(QStringLiteral("optPrinter"));
            auto* window = screen->findChild<QRadioButton*>(QStringLiteral("optWinMode"));
            QVERIFY2(printer && window, item);
            // An access key is sent to the widget that has the focus, so the printer option gets
            // it before the key is pressed.
            printer->setFocus();
            // The ledger's "Printer" has no access key of its own.
            if (printer->text().startsWith(u'&'))
                QTest::keyClick(printer, Qt::Key_P, Qt::AltModifier);
            else
                printer->click();
            QVERIFY2(printer->isChecked(), item);
            // Checked before the key is sent, as the test would prove nothing if the window mode
            // were already chosen.
            QVERIFY2(!window->isChecked(), item);
            // Sent to whatever has the focus by now, since choosing the printer may have moved it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
            QVERIFY2(window->isChecked(), item);
            QCOMPARE(QApplication::focusWidget(), window);
        }
    }

    // Tab goes through every control in its place and from Close comes round
    // to the first: the cash book opens on the account, above the period;
    // the ledger's pages follow the printer's modes (Tab enters a set of
    // options on its first one and leaves it from the chosen one).
    void theBooksAndTheLedgerTabRoundTheirControls() {
        // The first name in each order is where the window opens and the last is the same again,
        // which proves that Tab comes round. A set of options takes one stop, so its other options
        // are not listed.
        struct Case {
            const char* menu;
            // The destination chosen before the walk. It decides which controls are enabled and so
            // which ones Tab can reach.
            const char* destination;
            QStringList order;  // from the control that has the focus on opening
        };
        const QList<Case> cases{
            {"mnuCashBk2", "optScreen",
             QStringList{"txtActCode", "cmbActName", "DTPFrDt", "DTPToDt", "optMonthly",
                         "optScreen", "cmdOk", "cmdClose", "txtActCode"}},
            {"mnuActLedg2", "optPrinter",
             QStringList{"DTPFrDt", "DTPToDt", "txtActCode", "cmbActName", "chkInt", "txtIntRate",
                         "chkActFilt", "cmbActFilt", "optScreen", "optTextMode", "chSelPg", "cmdOk",
                         "cmdClose", "DTPFrDt"}},
        };
        for (const Case& c : cases) {
            BooksProgram p;
            QApplication::setActiveWindow(p.window.get());
            p.window->dispatcher()->trigger(QString::fromLatin1(c.menu));
            settle();
            QWidget* screen = p.window->mdiArea()->currentSubWindow()->widget();
            // Checking an option from code does not move the focus, so the window still has it
            // where it was on opening.
            screen->findChild<QRadioButton*>(QString::fromLatin1(c.destination))->setChecked(true);
            auto named = [&](const QString& name) { return screen->findChild<QWidget*>(name); };
            // A control built of several widgets may give the focus to an inner one, such as its
            // editor, so a direct child counts as the control itself.
            auto focusIs = [&](const QString& name) {
                QWidget* focus = QApplication::focusWidget();
                return focus == named(name) || (focus && focus->parentWidget() == named(name));
            };
            QVERIFY2(focusIs(c.order.first()), c.menu);
            for (const QString& next : c.order.mid(1)) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                // If the list dropped down when the box got the focus, it is closed again, because
                // an open list would take the next Tab for itself.
                if (auto* combo = qobject_cast<QComboBox*>(named(next))) combo->hidePopup();
                // The failure text names both the menu item and the expected control, as the loop
                // alone would not tell where the walk went wrong.
                QVERIFY2(focusIs(next), qPrintable(QString::fromLatin1(c.menu) + u' ' + next));
            }
        }
    }

    // Each window's destinations carry their own captions and access keys.
    void eachWindowNamesItsDestinationsAsItsOwn() {
        // One row for a window: its menu item, the title of the frame, and the captions of its
        // three destinations. The & stands before the letter used with Alt, so a caption without
        // it has no access key.
        struct Case {
            const char* menu;
            const char* frame;
            const char *screen, *printer, *file;
        };
        for (const Case& c : {Case{"mnuActLedg2", "Destination", "&Screen", "Printer", "&File"},
                              Case{"mnuCashBk2", "Destination", "&Screen", "&Printer", "&File"},
                              Case{"mnuDayBk2", "Destination", "Screen", "Printer", "File"},
                              Case{"mnuDayBkInd2", "Out Put", "&Screen", "&Printer", "&File"},
                              Case{"mnuJVReg2", "Destination", "Screen", "Printer", "File"},
                              Case{"mnuRctReg2", "Destination", "Screen", "Printer", "File Name"},
                              Case{"mnuPmtReg2", "Destination", "Screen", "Printer", "File"},
                              Case{"mnuOPReg2", "Out Put", "&Screen", "&Printer", "&File"}}) {
            BooksProgram p;
            p.window->dispatcher()->trigger(QString::fromLatin1(c.menu));
            settle();
            QWidget* screen = p.window->mdiArea()->currentSubWindow()->widget();
            // A missing option gives an empty text, so the comparison fails with a readable
            // message instead of the test stopping on a null pointer.
            auto text = [&](const char* name) {
                auto* o = screen->findChild<QRadioButton*>(QString::fromLatin1(name));
                return o ? o->text() : QString();
            };
            QCOMPARE(text("optScreen"), QString::fromLatin1(c.screen));
            QCOMPARE(text("optPrinter"), QString::fromLatin1(c.printer));
            QCOMPARE(text("optFile"), QString::fromLatin1(c.file));
            // The frame keeps the same object name in these windows even where its title reads Out
            // Put.
            QCOMPARE(screen->findChild<QGroupBox*>(QStringLiteral("fraDestination"))->title(),
                     QString::fromLatin1(c.frame));
        }
    }

    // The day book empties the file name at each change of destination and
    // puts the cursor there for "File"; the traditional day book keeps its
    // box open whatever is chosen.
    void theDayBooksKeepTheirFileNameAsTheirOwn() {
        BooksProgram p;
        QApplication::setActiveWindow(p.window.get());
        // Taken as the common base of the report windows; the file name box is then found by its
        // object name.
        auto* book = p.fromMenu<ReportSelectorFrame>(QStringLiteral("mnuDayBk2"));
        QVERIFY(book);
        auto* name = book->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
        // The day book opens with another destination than File, so its box is closed at first.
        QVERIFY(!name->isEnabled());
        test::destinationOption(book, "optFile")->setChecked(true);
        QVERIFY(name->isEnabled());
        // Choosing File must put the cursor in the box without a click by the user.
        QCOMPARE(QApplication::focusWidget(), name);
        name->setText(QStringLiteral("daybook.txt"));
        // Going back to the printer closes the box and also empties it, so the name typed above
        // must be gone.
        test::destinationOption(book, "optPrinter")->setChecked(true);
        QVERIFY(!name->isEnabled());
        QVERIFY(name->text().isEmpty());

        auto* day = p.fromMenu<ReportSelectorFrame>(QStringLiteral("mnuDayBkInd2"));
        QVERIFY(day);
        auto* dayName = day->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
        // Here Screen is the chosen destination and the box can be typed in all the same.
        QVERIFY(test::destinationOption(day, "optScreen")->isChecked());
        QVERIFY(dayName->isEnabled());
        dayName->setText(QStringLiteral("day.txt"));
        test::destinationOption(day, "optFile")->setChecked(true);
        // The change to File must leave the typed name alone, which is just what the other day
        // book does not do.
        QCOMPARE(dayName->text(), QStringLiteral("day.txt"));
    }

    // The code, rate and file name boxes select their text however they get
    // the focus, a click included.
    void theBoxesSelectTheirTextOnFocus() {
        struct Case {
            // The third name is an option to choose first, for a box that is closed until then; it
            // is null where the box is open from the start.
            const char *menu, *box, *choose;
        };
        for (const Case& c :
             {Case{"mnuActLedg2", "txtActCode", nullptr},
              Case{"mnuActLedg2", "txtIntRate", nullptr}, Case{"mnuCashBk2", "txtActCode", nullptr},
              Case{"mnuRctReg2", "txtaccount", "optselected"},
              Case{"mnuRctReg2", "txtdraccount", "optdrselected"},
              Case{"mnuDayBk2", "txtFileName", "optFile"}}) {
            BooksProgram p;
            QApplication::setActiveWindow(p.window.get());
            p.window->dispatcher()->trigger(QString::fromLatin1(c.menu));
            settle();
            QWidget* screen = p.window->mdiArea()->currentSubWindow()->widget();
            if (c.choose)
                screen->findChild<QRadioButton*>(QString::fromLatin1(c.choose))->setChecked(true);
            auto* box = screen->findChild<QLineEdit*>(QString::fromLatin1(c.box));
            QVERIFY2(box, c.box);
            // The focus is put on Ok first, so that the box really receives it afterwards. A box
            // that already had it would get no focus event.
            screen->findChild<QWidget*>(QStringLiteral("cmdOk"))->setFocus();
            // Setting the text selects nothing by itself, so the selection found below must come
            // from the focus.
            box->setText(QStringLiteral("12"));
            // A line edit of Qt selects its text when it is reached by Tab but not when it is
            // clicked, so the mouse reason is the case that needs the window's own doing.
            box->setFocus(Qt::MouseFocusReason);
            // Lets waiting events run before the selection is read, in case the window selects the
            // text a moment after the focus arrives.
            settle();
            QVERIFY2(box->hasFocus(), c.box);
            QCOMPARE(box->selectedText(), QStringLiteral("12"));
        }
    }

    // The options that the ledger and the books add to the print mode make
    // their window wider from the start: no caption starts cut.
    void theBooksAndTheLedgerShowEveryCaptionWhole() {
        for (const char* item : {"mnuActLedg2", "mnuCashBk2", "mnuBnkBk2"}) {
            BooksProgram p;
            p.window->dispatcher()->trigger(QString::fromLatin1(item));
            settle();
            QWidget* screen = p.window->mdiArea()->currentSubWindow()->widget();
            // QAbstractButton covers command buttons, options and tick boxes, so their captions
            // are checked by one loop.
            for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
                // A hidden button takes no room in the layout, so its width says nothing about its
                // caption.
                if (!b->isVisible()) continue;
                // A command button may narrow to its caption, not below it.
                int least = b->minimumSizeHint().width();
                if (qobject_cast<QPushButton*>(b)) {
                    QString shown = b->text();
                    // The & is not drawn, so it must not count towards the width of the caption.
                    shown.remove(QLatin1Char('&'));
                    // The width of the drawn text plus the style's button margin on both sides.
                    least = b->fontMetrics().horizontalAdvance(shown) +
                            2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
                }
                QVERIFY2(b->width() >= least,
                         qPrintable(QString::fromLatin1(item) + u' ' + b->objectName()));
            }
        }
    }

    // A text print whose file cannot be made is told as Ok tells its
    // failures, in the ledger and in the books alike.
    void aTextPrintWhoseFileCannotBeMadeIsToldAsOkTellsItsFailures() {
        // Each window writes its text print to a file name of its own, which the message must
        // mention.
        for (const auto& [item, file] :
             {std::pair{"mnuActLedg2", "Ledger.txt"}, std::pair{"mnuCashBk2", "CashLedger.txt"}}) {
            BooksProgram p;
            // A folder of the print file's name: the file cannot be made.
            QVERIFY(QDir(p.session->dataFolder()).mkdir(QString::fromLatin1(file)));
            // The window is opened after the folder has been made, so the name is already taken
            // when the print starts.
            p.window->dispatcher()->trigger(QString::fromLatin1(item));
            settle();
            auto* screen = qobject_cast<ReportSelectorFrame*>(
                p.window->mdiArea()->currentSubWindow()->widget());
            QVERIFY2(screen, item);
            screen->dtpEndDate->setDate(p.session->dtFinYrTo);
            // The print mode is left as it stands, which is the text mode; the next test chooses
            // the window mode instead.
            test::destinationOption(screen, "optPrinter")->setChecked(true);
            // Emptied just before Ok, so that the single message counted below belongs to the
            // print.
            p.data.prompter().clear();
            screen->cmdOk_Click();
            settle();
            const auto& shown = p.data.prompter().shown();
            QVERIFY2(shown.size() == 1, item);
            // The message has to name the file and must not open with a label in brackets, which
            // is how the window-mode print begins its own.
            QVERIFY2(shown[0].text.contains(QString::fromLatin1(file)) &&
                         !shown[0].text.startsWith(u'('),
                     qPrintable(shown[0].text));
            QCOMPARE(shown[0].title, kTitleInformative);
            QCOMPARE(shown[0].icon, MsgIcon::Exclamation);
        }
    }

    // A page print that cannot start is told in each window's own form.
    void aFailedWindowPrintIsToldInTheWindowsOwnForm() {
        // What differs between the windows for the same failure: the label before the message, the
        // title of the box and its icon.
        struct Case {
            const char *menu, *prefix;
            QString title;
            MsgIcon icon;
        };
        for (const Case& c :
             {Case{"mnuActLedg2", "(Printnig ) ", kTitleInformation, MsgIcon::Information},
              Case{"mnuCashBk2", "(Print window mode) ", kTitleInformative,
                   MsgIcon::Exclamation}}) {
            BooksProgram p;
            p.window->dispatcher()->trigger(QString::fromLatin1(c.menu));
            settle();
            auto* screen = qobject_cast<ReportSelectorFrame*>(
                p.window->mdiArea()->currentSubWindow()->widget());
            QVERIFY2(screen, c.menu);
            // Without a period inside the year the run could stop before it came to printing.
            screen->dtpEndDate->setDate(p.session->dtFinYrTo);
            test::destinationOption(screen, "optPrinter")->setChecked(true);
            // The mode is chosen after the destination, as the modes belong to the printer.
            test::destinationOption(screen, "optWinMode")->setChecked(true);
            p.data.prompter().clear();  // the to-date moved into the year
            screen->cmdOk_Click();
            settle();
            const auto& shown = p.data.prompter().shown();
            QCOMPARE(shown.size(), 1);
            // The label is followed by the same words in both windows: the program under test has
            // no printer that is ready.
            QCOMPARE(shown[0].text, QString::fromLatin1(c.prefix) +
                                        QStringLiteral("The printer is not ready. -1 Printer"));
            QCOMPARE(shown[0].title, c.title);
            QCOMPARE(shown[0].icon, c.icon);
        }
    }

    void theBankBookShowsItsRunInTheLedgerList() {
        BooksProgram p;
        auto* screen = p.fromMenu<rptLedgerBank>(QStringLiteral("mnuBnkBk2"));
        QVERIFY(screen);
        p.data.prompter().clear();  // the to-date moved into the year
        // Typed in small letters into the editable list. The check finds the account all the same
        // and fills in its code, the reverse of what the cash book test does with the code.
        screen->cmbActName->lineEdit()->setText(QStringLiteral("state bank"));
        QVERIFY(screen->cmbActName_Validate());
        QCOMPARE(screen->txtActCode->text(), QStringLiteral("SB"));
        screen->DTPToDt->setDate(p.session->dtFinYrTo);
        screen->cmdOk_Click();
        settle();
        // The bank book opens the ordinary ledger's list window, not the one that the cash book
        // uses.
        auto* list = p.child<frmLedger>();
        QVERIFY(list);
        // The line after the opening one is the payment of 700. This list writes two decimals and
        // sets the side close to the figure, where the cash ledger has a blank between them.
        QCOMPARE(list->lvwLedger->topLevelItem(1)->text(7), QStringLiteral("700.00Cr"));
    }

    // Each day book and register writes its file; the day books and the
    // payment register allow one run per opening, the opening register more.
    void theDayBooksAndRegistersWriteTheirFiles() {
        struct Case {
            const char* menu;
            const char* file;
            // Whether Ok can be pressed again after a run that succeeded.
            bool okAfter;
        };
        for (const Case& c :
             {Case{"mnuDayBk2", "daybook.txt", false},
              Case{"mnuDayBkInd2", "traditional.txt", false},
              Case{"mnuPmtReg2", "payments.txt", false}, Case{"mnuOPReg2", "opening.txt", true}}) {
            BooksProgram p;
            auto* screen = p.fromMenu<ReportSelectorFrame>(QString::fromLatin1(c.menu));
            QVERIFY2(screen, c.menu);
            // From the start of the year to 2 May: both cash payments are inside the period and
            // the bank payment of 3 May is not.
            screen->dtpStartDate->setDate(p.session->dtFinYrFr);
            screen->dtpEndDate->setDate(QDate(2023, 5, 2));
            // File is chosen before the name is typed, because the day book empties the box
            // whenever the destination changes.
            test::destinationOption(screen, "optFile")->setChecked(true);
            screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"))
                ->setText(QString::fromLatin1(c.file));
            p.data.prompter().clear();
            screen->cmdOk_Click();
            // A bare file name is looked for in the place that pathOf gives, as the user typed no
            // folder.
            QVERIFY2(QFile::exists(p.session->pathOf(QString::fromLatin1(c.file))), c.menu);
            QCOMPARE(screen->cmdOk->isEnabled(), c.okAfter);
        }
    }

    // A day book whose rows cannot be written says so as its prints do; the
    // journal and note registers give the database's own words, with no
    // label of a save.
    void theDayBookTellsAFailedFillAsItsPrintsDo() {
        // The kind of voucher that the window lists, the label expected before the database's
        // words, which is empty for the registers, and the title of the message.
        struct Case {
            const char* menu;
            const char* docId;
            const char* label;
            QString title;
        };
        for (const Case& c : {Case{"mnuDayBk2", "68", "(Printing) ", kTitleInformation},
                              Case{"mnuJVReg2", "69", "", kTitleInformative},
                              Case{"mnuDBReg2", "70", "", kTitleInformative},
                              Case{"mnuCRReg2", "71", "", kTitleInformative}}) {
            BooksProgram p;
            // There must be something to write: a period without vouchers ends with another
            // message and never reaches the insert that is to fail.
            p.voucher(QString::fromLatin1(c.docId), QStringLiteral("V"), p.cash, QDate(2023, 5, 4),
                      500);
            // Makes the work database refuse the rows of a register with a known word. The day
            // book and the three registers write to the same table, so one trigger serves the four
            // cases.
            execSql(p.session->cnWork,
                    QStringLiteral("CREATE TRIGGER RefuseRows BEFORE INSERT ON JVTempReg "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            auto* book = p.fromMenu<RegisterScreen>(QString::fromLatin1(c.menu));
            QVERIFY2(book, c.menu);
            book->dtpStartDate->setDate(p.session->dtFinYrFr);
            book->dtpEndDate->setDate(p.session->dtFinYrTo);
            p.data.prompter().clear();
            book->cmdOk_Click();
            const auto& shown = p.data.prompter().shown();
            QCOMPARE(shown.size(), 1);
            // The label, then the trigger's own word. With an empty label this proves that nothing
            // stands before the database's text; what follows it is left open.
            QVERIFY2(
                shown[0].text.startsWith(QString::fromLatin1(c.label) + QStringLiteral("refused ")),
                qPrintable(shown[0].text));
            QCOMPARE(shown[0].title, c.title);
            // A failed fill does not use up the window: Ok stays enabled, so the user can try
            // again.
            QVERIFY(book->cmdOk->isEnabled());
        }
    }

    // The journal and note registers fill before they look at the file name:
    // a period without vouchers says only that; a run whose file name is
    // refused keeps its rows, the note registers' Ok spent with the run.
    void theRegistersFillBeforeTheFileName() {
        struct Case {
            const char* menu;
            const char* docId;
            // Whether Ok is still enabled after the file name was refused. The journal register
            // leaves it so, the day book and the note registers do not.
            bool okAfter;
        };
        for (const Case& c : {Case{"mnuDayBk2", "69", false}, Case{"mnuJVReg2", "69", true},
                              Case{"mnuDBReg2", "70", false}, Case{"mnuCRReg2", "71", false}}) {
            BooksProgram p;
            auto* screen = p.fromMenu<RegisterScreen>(QString::fromLatin1(c.menu));
            QVERIFY2(screen, c.menu);
            // June holds no document of the fixture, so the day book finds
            // none either.
            screen->dtpStartDate->setDate(QDate(2023, 6, 1));
            screen->dtpEndDate->setDate(QDate(2023, 6, 30));
            // File is chosen and the name left empty, so two things are wrong at the first Ok: no
            // vouchers and no name. The message shows which is looked at first.
            test::destinationOption(screen, "optFile")->setChecked(true);
            auto* fileName = screen->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
            QVERIFY(fileName->text().isEmpty());
            p.data.prompter().clear();
            screen->cmdOk_Click();
            settle();
            QCOMPARE(p.data.prompter().texts(), QStringList{QStringLiteral("No record found")});
            // A period without vouchers leaves Ok enabled in all four windows, which the second
            // press below depends on.
            QVERIFY2(screen->cmdOk->isEnabled(), c.menu);

            // Recorded while the window is open, so the second Ok must read the books again. Its
            // date lies in the June period chosen above.
            p.voucher(QString::fromLatin1(c.docId), QStringLiteral("JV"), p.cash, QDate(2023, 6, 4),
                      500);
            p.data.prompter().clear();
            screen->cmdOk_Click();
            settle();
            QCOMPARE(p.data.prompter().texts(),
                     QStringList{QStringLiteral("Please enter correct file name.")});
            // The cast gives both sides the same pointer type, which QCOMPARE requires.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fileName));
            // The run number outlives the refusal, and the query below uses it to show that the
            // rows are still in the work table.
            QVERIFY2(screen->runId() != 0, c.menu);
            QSqlQuery rows = runQuery(p.session->cnWork,
                                      QStringLiteral("SELECT COUNT(*) FROM JVTempReg WHERE "
                                                     "TempId = ?"),
                                      {screen->runId()});
            QVERIFY(rows.next());
            QCOMPARE(rows.value(0).toInt(), 2);  // the header and its line
            QCOMPARE(screen->cmdOk->isEnabled(), c.okAfter);
        }
    }

    void theRegistersSayWhatStopsThem() {
        BooksProgram p;
        // The books hold payments alone, so the journal register has nothing to list.
        auto* jv = p.fromMenu<RegisterScreen>(QStringLiteral("mnuJVReg2"));
        QVERIFY(jv);
        p.data.prompter().clear();  // the to-date moved into the year
        jv->cmdOk_Click();
        // The registers say it without a full stop, unlike the link pickers.
        QCOMPARE(p.data.prompter().texts(), QStringList{QStringLiteral("No record found")});
        QVERIFY(jv->cmdOk->isEnabled());

        p.data.prompter().clear();
        auto* receipts = p.fromMenu<VoucherRegisterScreen>(QStringLiteral("mnuRctReg2"));
        QVERIFY(receipts);
        p.data.prompter().clear();  // the to-date moved into the year
        QCOMPARE(receipts->cboAccount->currentText(), QStringLiteral("All"));
        // Choosing a single account fills the list beside it with the cash and bank accounts; the
        // party belongs to neither and is not offered.
        receipts->optselected->setChecked(true);
        const int offered = receipts->cboAccount->count();
        QVERIFY(receipts->cboAccount->findText(QStringLiteral("State Bank")) >= 0);
        QCOMPARE(receipts->cboAccount->findText(QStringLiteral("Patil Traders")), -1);
        // Going to All and back fills the list a second time. The count must stay the same, or
        // each account would stand in it twice.
        receipts->optall->setChecked(true);
        receipts->optselected->setChecked(true);
        QCOMPARE(receipts->cboAccount->count(), offered);
        // The option for one account is set but none has been picked, so Ok stops with a message
        // and can be pressed again.
        receipts->cmdOk_Click();
        QCOMPARE(p.data.prompter().texts(), QStringList{kInvalidSelection});
        QVERIFY(receipts->cmdOk->isEnabled());
        p.data.prompter().clear();
        receipts->txtaccount->setText(QStringLiteral("9x"));
        // Calls what happens when the cursor leaves the code box, with the box and its list passed
        // in. The code 9x is not a number and is refused as such.
        receipts->codeLeft({receipts->txtaccount, receipts->cboAccount, {}});
        QCOMPARE(p.data.prompter().texts(),
                 QStringList{QStringLiteral("Please enter the numeric code.")});
    }
};

// The include after this line brings in the code that Qt's moc generates from the class. A
// Q_OBJECT class defined in a source file has no header from which that code could be built, and
// without it the program would not link.
HALCYRA_SCREEN_TEST(BooksScreenTest)
#include "books_screen_test.moc"
