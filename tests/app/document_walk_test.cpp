// Every document window on the document controller, as a clerk walks it
// from the keyboard: three documents T 1 to T 3 of the window's kind are on
// file; Page Up and Page Down in the prefix box show them and ask nothing,
// the focus staying in the box; the arrow buttons, clicked from the number
// box, do the same; a delete goes on with the walk from where the series
// stands; Search and Cancel from the number box ask nothing; and the delete
// and close questions preselect the button their window gives them.
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "core/query.h"
#include "document_screen_steps.h"
#include "grid_typing.h"
#include "platform/document_frame.h"
#include "platform/prompter.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;

namespace document_walk_test {

// Where a kind keeps its documents.
enum class Store { Document, Order, Voucher, Stock, Bill };

// One row drives a whole window through the tests. The rows are filled by position, so a new field
// belongs at the end. The name is more than a label: later tests pick their windows by comparing
// it with lists of their own, and a renamed row would drop out of those tests without any failure.
struct Kind {
    const char* name;  // the window as the failures name it
    std::function<void(test::Program&)> open;
    Store store;
    int docId;
    const char* prefixBox = "TxtDocPrefix";
    const char* numberBox = "TxtDocNo";
    // The buttons of the delete question and of Close's question (Ok: the
    // window asks none).
    MsgButtons deleteButtons = MsgButtons::YesNo;
    // Ok stands here for no question at all. The walk then demands that Close shows nothing,
    // instead of comparing buttons.
    MsgButtons closeButtons = MsgButtons::YesNo;
};

// The returned opener keeps only the pointer to the name, so the name must outlive it; the string
// literals in kinds() do.
std::function<void(test::Program&)> item(const char* name) {
    return [name](test::Program& p) { p.window->dispatcher()->trigger(QString::fromLatin1(name)); };
}

// Opens a window by its class name through the dispatcher, without a menu item. The members map is
// copied into the opener and handed on with the request; the rows in kinds() leave it empty.
std::function<void(test::Program&)> screen(const char* className, QVariantMap members = {}) {
    return [className, members](test::Program& p) {
        ScreenRequest r;
        r.screen = QString::fromLatin1(className);
        r.newInstance = true;
        r.members = members;
        p.window->dispatcher()->showScreen(r);
    };
}

// T 1 to T 3 of the kind, in the order of their ids; each has one line.
void seed(const Session& s, Store store, int docId) {
    // The rows are filed under the company and year the session has selected, so they belong to
    // the same books the window is opened on.
    const int company = s.intSelNewId, year = s.intSelOldId;
    for (int n = 1; n <= 3; ++n) {
        // Ids run 901, 902, 903 while the numbers run 1, 2, 3 and the dates 2023-05-01 to
        // 2023-05-03, so sorting by id, number or date gives the same series. The date pattern
        // puts a fixed 0 before n and therefore holds only up to 9.
        const int id = 900 + n;
        const QString date = QStringLiteral("2023-05-0%1").arg(n);
        switch (store) {
            case Store::Document:
                // Several kinds share the SP table, and docId alone tells their documents apart; a
                // wrong docId in a row of kinds() leaves that window with an empty series.
                test::execRow(s.cnDat,
                              QStringLiteral("Insert into SP (SPId, NewId, OldId, DocId, DocPref, "
                                             "DocNo, DocDate, SttsId, Act1Id) values (?, ?, ?, ?, "
                                             "'T', ?, ?, '1', 0)"),
                              {id, company, year, docId, n, date});
                // With one line to a document, the header's id can serve as the line's id too.
                test::execRow(s.cnDat,
                              QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, "
                                             "UnitId, Rate) values (?, ?, 1, 0, 1, 0, 1)"),
                              {id, id});
                break;
            case Store::Order:
                // The number is bound before the company here, unlike the SP insert above; the
                // value list has to follow the column list of each table.
                test::execRow(s.cnDat,
                              QStringLiteral("Insert into SPOrd (SPOrdId, DocPref, DocNo, NewId, "
                                             "OldId, DocId, DocDate, SttsId, OrdIsOpen, ActId) "
                                             "values (?, 'T', ?, ?, ?, ?, ?, '1', '2', 0)"),
                              {id, n, company, year, docId, date});
                test::execRow(s.cnDat,
                              QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, "
                                             "PrdId, Qty, UnitId, Rate) values (?, ?, 1, 0, 1, 0, "
                                             "1)"),
                              {id, id});
                break;
            case Store::Voucher:
                // DocId is bound as text for this table, while the other stores bind it as a
                // number. The header carries effect '2' and its single line effect '1', both for
                // the amount 10.
                test::execRow(s.cnDat,
                              QStringLiteral("Insert into File1 (File1Id, DocId, DocPref, DocNo, "
                                             "NewId, OldId, SttsId, DocDate, GrpId, ActId, "
                                             "ActEffect, DocAmt) values (?, ?, 'T', ?, ?, ?, '1', "
                                             "?, 0, 0, '2', 10)"),
                              {id, QString::number(docId), n, company, year, date});
                test::execRow(s.cnDat,
                              QStringLiteral("Insert into File2 (File2Id, File1Id, GrpId, ActId, "
                                             "ActEffect, Amt) values (?, ?, 0, 0, '1', 10)"),
                              {id, id});
                break;
            case Store::Stock:
                // The prefix column is DocPrefix in this table, not DocPref as in the others.
                test::execRow(s.cnDat,
                              QStringLiteral("Insert into SF1 (SF1Id, DocPrefix, DocNo, NewId, "
                                             "OldId, DocId, DocDate) values (?, 'T', ?, ?, ?, ?, "
                                             "?)"),
                              {id, n, company, year, docId, date});
                test::execRow(s.cnDat,
                              QStringLiteral("Insert into SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, "
                                             "UnitId, Rate) values (?, ?, 1, 0, 1, 0, 1)"),
                              {id, id});
                break;
            case Store::Bill:
                // Bills go to the cnMst connection, not cnDat, and their rows hold neither a year
                // nor a docId. That is why the bill's row in kinds() can give 0 as its docId.
                test::execRow(s.cnMst,
                              QStringLiteral("Insert into BOM1 (BOM1Id, NewId, LocId, DocPref, "
                                             "DocNo, DocDate, OPPrdId, OpQty) values (?, ?, 0, "
                                             "'T', ?, ?, 0, 1)"),
                              {id, company, n, date});
                test::execRow(s.cnMst,
                              QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, "
                                             "IPQty, IPUnitId) values (?, ?, 1, 0, 1, 0)"),
                              {id, id});
                break;
        }
    }
}

// The three short names keep the rows readable: yes is a plain Yes/No question, no is one that
// preselects No, and none marks a Close that asks nothing. The voucher windows name their prefix
// and number boxes differently from the rest, so each row spells out both boxes to reach the
// buttons after them.
QList<Kind> kinds() {
    const MsgButtons no = MsgButtons::YesNoDefaultNo, yes = MsgButtons::YesNo,
                     none = MsgButtons::Ok;
    return {
        {"GRN - Non Returnable", item("mnuGRN1NonRet2"), Store::Document, 125, "TxtDocPrefix",
         "TxtDocNo", yes, yes},
        {"GRN - For Process", item("mnuGRNProc2"), Store::Document, 172, "TxtDocPrefix", "TxtDocNo",
         yes, no},
        {"GRN - Process Return", item("mnuGRNRet2"), Store::Document, 126, "TxtDocPrefix",
         "TxtDocNo", yes, no},
        {"ReSale GRN", screen("frmGRNReSale"), Store::Document, 127, "TxtDocPrefix", "TxtDocNo",
         yes, no},
        {"GDN - Rejection", item("mnuGDNRej2"), Store::Document, 156, "TxtDocPrefix", "TxtDocNo",
         yes, no},
        {"GDN - Non returnable", item("mnuGDNSal2"), Store::Document, 128, "TxtDocPrefix",
         "TxtDocNo", yes, no},
        {"GDN - For Process", item("mnuGDNProc2"), Store::Document, 130, "TxtDocPrefix", "TxtDocNo",
         yes, no},
        {"Issue To Production", item("mnuIsuProd1"), Store::Document, 179, "TxtDocPrefix",
         "TxtDocNo", yes, no},
        {"Issue To Production - BOM", item("mnuIsuProdBOM1"), Store::Document, 181, "TxtDocPrefix",
         "TxtDocNo", yes, no},
        {"Shortage of stock", item("mnuShrtStk1"), Store::Stock, 82, "TxtDocPrefix", "TxtDocNo",
         yes, no},
        {"Bill Of Material", item("mnuBOM2"), Store::Bill, 0, "TxtDocPrefix", "TxtDocNo", yes,
         none},
        {"Sales Order", item("mnuSO2"), Store::Order, 1, "TxtDocPrefix", "TxtDocNo", yes, yes},
        {"Purchase Order", screen("frmPO"), Store::Order, 2, "TxtDocPrefix", "TxtDocNo", yes, yes},
        {"Sales Invoice Labour charges", item("mnuSalLabour2"), Store::Document, 228,
         "TxtDocPrefix", "TxtDocNo", yes, yes},
        {"Purchase Bill", screen("frmPur170EX"), Store::Document, 170, "TxtDocPrefix", "TxtDocNo",
         yes, yes},
        {"Quotation", item("mnuQuot2"), Store::Document, 77, "TxtDocPrefix", "TxtDocNo", yes, none},
        {"Sales Invoice Excise Trading", item("mnuSalExTrd2"), Store::Document, 2, "TxtDocPrefix",
         "TxtDocNo", no, none},
        {"Purchase voucher excise", item("mnuPurExTrd2"), Store::Document, 1, "TxtDocPrefix",
         "TxtDocNo", no, none},
        {"Payment Voucher", item("mnuPmtVchr2"), Store::Voucher, 68, "txtDocNo0", "txtDocNo1", no,
         yes},
        {"Receipt Voucher", item("mnuRctVchr2"), Store::Voucher, 67, "txtDocNo0", "txtDocNo1", no,
         no},
        {"Journal Voucher", item("mnuJV2"), Store::Voucher, 69, "txtDocNo0", "txtDocNo1", no, yes},
        {"Cash Deposit", item("mnuCsDepEnt2"), Store::Voucher, 62, "txtDocNo0", "txtDocNo1", no,
         no},
    };
}

// Searches all levels below the window and gives null when there is no frame.
DocumentFrame* frameOf(QWidget* w) {
    return w->findChild<DocumentFrame*>();
}

// The rows of a window's picker, whichever list it shows them in.
int pickerRows(QDialog* d) {
    // Both kinds of list are added up, so the count equals the number of documents only while a
    // picker shows them in a single list. Tree rows are counted at the top level; children would
    // not be.
    int rows = 0;
    for (QTreeWidget* t : d->findChildren<QTreeWidget*>()) rows += t->topLevelItemCount();
    for (QTableWidget* t : d->findChildren<QTableWidget*>()) rows += t->rowCount();
    return rows;
}

// A picker that Enter on its list left open takes its Ok button; one that
// has none is cancelled.
void closePicker(QDialog* d) {
    // Enter may already have accepted the choice and closed the picker; pressing Ok then would act
    // a second time.
    if (!d->isVisible()) return;
    for (QPushButton* b : d->findChildren<QPushButton*>()) {
        // The ampersand that marks the access letter is taken out and case is ignored, so "&Ok"
        // and "OK" both match. A disabled Ok is passed over and the picker is cancelled below.
        if (b->isEnabled() &&
            b->text().remove(QLatin1Char('&')).compare(QStringLiteral("Ok"), Qt::CaseInsensitive) ==
                0) {
            b->click();
            return;
        }
    }
    // Dismissed, so that the picker is not left open over the window for the steps that follow.
    d->reject();
}

// The picker's row with a cell that ends with the number, chosen as the
// clerk does: the row made current, then Enter on the list.
void chooseInPicker(QDialog* d, const QString& number) {
    // The number must stand at the end of the cell with no digit before it. For 3, the cells "3",
    // "T3" and "T/3" match, while "13" does not, nor do the dates "2023-05-03" and "03/05/2023",
    // whose last 3 follows a digit. The number goes into the pattern as it is, so it must be plain
    // digits.
    const QRegularExpression ends(QStringLiteral("(^|\\D)") + number + QStringLiteral("$"));
    for (QTreeWidget* t : d->findChildren<QTreeWidget*>()) {
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = t->topLevelItem(i);
            for (int c = 0; c < t->columnCount(); ++c) {
                // Trimmed first, because a trailing space would keep the number from being at the
                // end of the text.
                if (!ends.match(item->text(c).trimmed()).hasMatch()) continue;
                // Chosen as a clerk does, by a click on its row: a list
                // whose Enter answers as Ok does takes no row merely made
                // current.
                t->setFocus();
                // The click below is aimed at the row's place in the viewport; a row scrolled out
                // of sight would have a centre outside it and the click would miss.
                t->scrollToItem(item);
                QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                                  t->visualItemRect(item).center());
                t->setCurrentItem(item);
                QTest::keyClick(t, Qt::Key_Return);
                // The first match ends the search. Neither the list nor the dialog is touched
                // after this, since the choice may have closed them.
                closePicker(d);
                return;
            }
        }
    }
    for (QTableWidget* t : d->findChildren<QTableWidget*>()) {
        for (int r = 0; r < t->rowCount(); ++r) {
            for (int c = 0; c < t->columnCount(); ++c) {
                const QTableWidgetItem* cell = t->item(r, c);
                // A table gives null for a cell that was never filled, so this is tested before
                // the text is read.
                if (!cell || !ends.match(cell->text().trimmed()).hasMatch()) continue;
                t->setCurrentCell(r, c);
                t->setFocus();
                QTest::keyClick(t, Qt::Key_Return);
                closePicker(d);
                return;
            }
        }
    }
    // No row carries the number. The picker is cancelled, and the caller learns of it from the
    // number box, which does not change to the number it expects.
    d->reject();
}

// The box gets the focus before the key, so a later check that the focus is still there tells
// whether the key moved it. Settling lets the window finish its work before anything is read.
void press(QWidget* box, Qt::Key key) {
    box->setFocus();
    QTest::keyClick(box, key);
    test::settle();
}

}  // namespace document_walk_test

using namespace document_walk_test;

// Each test goes through kinds(), gives every window it covers a Program of its own, and collects
// what went wrong as text instead of stopping at the first failure. One run therefore reports on
// all the windows, and a window that cannot be tested does not hide the ones after it.
class DocumentWalkTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The steps form one chain, each starting from the number the last one left: empty, 1, 2, 3, 2
    // by the keys, 1 from an empty box, then 2, 3, 2 by the arrows, 3 by Search and 2 again. T 2
    // is then deleted. A step added or taken out shifts what the later ones must expect.
    void everyWindowWalksItsSeriesAskingNothing() {
        QStringList faults;
        for (const Kind& k : kinds()) {
            // Not shared between windows: seed() uses the ids 901 to 903 every time, and many
            // kinds would insert them into the same table.
            test::Program p;
            ScriptedPrompter& said = p.data.prompter();
            seed(*p.session, k.store, k.docId);
            // Qt gives the keyboard focus only inside the active window, and the focus checks
            // below depend on it.
            QApplication::setActiveWindow(p.window.get());
            k.open(p);
            test::settle();
            QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
            if (!sub) {
                faults << QStringLiteral("%1: does not open").arg(k.name);
                // Leaves this window only; the fault noted above still fails the test at the end.
                continue;
            }
            QWidget* w = sub->widget();
            auto* prefix = w->findChild<QLineEdit*>(QString::fromLatin1(k.prefixBox));
            auto* number = w->findChild<QLineEdit*>(QString::fromLatin1(k.numberBox));
            DocumentFrame* frame = frameOf(w);
            if (!prefix || !number || !frame) {
                faults << QStringLiteral("%1: no number boxes or frame").arg(k.name);
                continue;
            }
            auto fault = [&](const QString& step, const QString& what) {
                faults << QStringLiteral("%1, %2: %3").arg(k.name, step, what);
            };
            // What each step showed: the number in the box, the focus, and
            // the messages said meanwhile.
            auto expect = [&](const QString& step, const QString& shown, QWidget* focus) {
                // The three checks are independent, so one step can add up to three faults.
                if (number->text() != shown)
                    fault(step,
                          QStringLiteral("shows \"%1\", not \"%2\"").arg(number->text(), shown));
                // A null focus means that the step does not care where the focus went, as after a
                // click on a button.
                if (focus && QApplication::focusWidget() != focus)
                    fault(step, QStringLiteral("the focus left %1").arg(focus->objectName()));
                if (!said.texts().isEmpty())
                    fault(step, QStringLiteral("said ") + said.texts().join(" / "));
                // Cleared after each step, so that a message is charged to the step that caused it
                // and not to the next one as well.
                said.clear();
            };
            said.clear();
            // The window may propose a number when it opens; the walk has to start from an empty
            // box to show where it enters the series.
            number->clear();
            prefix->setText(QStringLiteral("T"));

            // Page Up and Page Down in the prefix box, from an empty number.
            press(prefix, Qt::Key_PageUp);
            expect("PageUp from an empty number", QStringLiteral("1"), prefix);
            press(prefix, Qt::Key_PageUp);
            expect("PageUp", QStringLiteral("2"), prefix);
            press(prefix, Qt::Key_PageUp);
            expect("PageUp", QStringLiteral("3"), prefix);
            press(prefix, Qt::Key_PageDown);
            expect("PageDown", QStringLiteral("2"), prefix);
            // From an empty number Page Down is expected to enter the series at 1 as Page Up does,
            // not at its last document.
            number->clear();
            press(prefix, Qt::Key_PageDown);
            expect("PageDown from an empty number", QStringLiteral("1"), prefix);

            // The arrow buttons clicked while the number box has the focus.
            QPushButton* up = frame->button(DocCommand::Next);
            // In the steps below Next is written > and moves to the higher number, Previous is
            // written < and moves to the lower one.
            QPushButton* down = frame->button(DocCommand::Previous);
            if (!up || !down || !frame->button(DocCommand::Delete) ||
                !frame->button(DocCommand::Close)) {
                fault("the command bar", QStringLiteral("has no arrows, Delete or Close"));
                continue;
            }
            // The clerk goes to the number box (leaving the prefix proposes
            // the next number there) and types the number shown.
            number->setFocus();
            // The proposal made on leaving the prefix must arrive before the number is typed; set
            // earlier, the 1 would be overwritten. Whatever was said on the way is dropped too,
            // since it does not belong to the arrow's step.
            test::settle();
            said.clear();
            number->setText(QStringLiteral("1"));
            QTest::mouseClick(up, Qt::LeftButton);
            test::settle();
            expect("> from the number box", QStringLiteral("2"), nullptr);
            // The click may have taken the focus, so it is put back; each arrow is then pressed
            // while the number box is the one being left.
            number->setFocus();
            QTest::mouseClick(up, Qt::LeftButton);
            test::settle();
            expect("> from the number box", QStringLiteral("3"), nullptr);
            number->setFocus();
            QTest::mouseClick(down, Qt::LeftButton);
            test::settle();
            expect("< from the number box", QStringLiteral("2"), nullptr);

            // Search from the number box: its picker lists the three and
            // opens with no question; the one chosen is shown, asking
            // nothing, and the walk goes on from it.
            int listed = -1;
            // Set up before the click, because a modal picker would hold the click until it
            // closes. The count starts at -1, so a fault reading "listed -1" means that no picker
            // came up at all, and 0 that it came up empty.
            test::whenShown<QDialog>([&listed](QDialog* d) {
                listed = pickerRows(d);
                chooseInPicker(d, QStringLiteral("3"));
            });
            number->setFocus();
            QTest::mouseClick(frame->button(DocCommand::Search), Qt::LeftButton);
            test::settle();
            // The picker gone, the main window is the active one again.
            QApplication::setActiveWindow(p.window.get());
            if (listed != 3) fault("Search", QStringLiteral("the picker listed %1").arg(listed));
            expect("Search", QStringLiteral("3"), nullptr);
            number->setFocus();
            QTest::mouseClick(down, Qt::LeftButton);
            test::settle();
            // This step also puts T 2 on the window, which is the document the delete below acts
            // on.
            expect("< after Search", QStringLiteral("2"), nullptr);

            // T 2 deleted: the walk goes on to T 3.
            said.answer(MsgAnswer::Yes);
            // The answer is queued ahead of the click, since the question is put while the click
            // is being handled.
            QTest::mouseClick(frame->button(DocCommand::Delete), Qt::LeftButton);
            test::settle();
            // The first message with the question icon decides; notices before it are skipped and
            // questions after it are not looked at. With no question the answer is false. It reads
            // what the prompter has kept, so it must be called before the next clear.
            const auto asked = [&](MsgButtons buttons) {
                for (const ScriptedPrompter::Shown& s : said.shown())
                    if (s.kind == QLatin1String("message") && s.icon == MsgIcon::Question)
                        return s.buttons == buttons;
                return false;
            };
            if (!asked(k.deleteButtons))
                fault("Delete",
                      QStringLiteral("the question's buttons differ: ") + said.texts().join(" / "));
            said.clear();
            press(prefix, Qt::Key_PageUp);
            // Only T 1 and T 3 are left. Showing 3 proves that the walk went on from the place of
            // T 2; a walk begun afresh would show 1.
            expect("PageUp after the delete", QStringLiteral("3"), prefix);

            // Cancel, clicked from a number box that holds a number not on
            // file, asks nothing: the window goes back to no document.
            number->setFocus();
            test::settle();
            said.clear();
            // Set only after the focus has settled in the box, so that nothing done on entering it
            // replaces the 7.
            number->setText(QStringLiteral("7"));
            QTest::mouseClick(frame->button(DocCommand::Cancel), Qt::LeftButton);
            test::settle();
            // An empty box is expected; QString() compares equal to any empty text.
            expect("Cancel from a number not on file", QString(), nullptr);

            // Close asks with the window's default button.
            said.answer(MsgAnswer::No);
            // Answered No, so a window that asks does not go on to close.
            QTest::mouseClick(frame->button(DocCommand::Close), Qt::LeftButton);
            test::settle();
            // A Quotation, whose entry is Ok, must stay silent altogether, so even a plain notice
            // is a fault. A Receipt Voucher must put a question whose buttons preselect No.
            if (k.closeButtons == MsgButtons::Ok ? !said.shown().isEmpty() : !asked(k.closeButtons))
                fault("Close", QStringLiteral("asked ") + said.texts().join(" / "));
            said.clear();
        }
        // All faults are written out before the single check, which by itself would only say that
        // there were some.
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY(faults.isEmpty());
    }

    // On the windows where "No" to a new document keeps the number typed,
    // the focus stays in the number box, and every leaving after it asks
    // again, until the number is changed or the window cancelled.
    void aNumberRefusedAsNewHoldsTheFocusEachTimeItIsLeft() {
        // These must match the names in kinds() letter for letter; a name that matches none is
        // never tested.
        const QStringList keepingTheNumber = {"Quotation", "Sales Order",
                                              "Sales Invoice Labour charges"};
        QStringList faults;
        for (const Kind& k : kinds()) {
            if (!keepingTheNumber.contains(QString::fromLatin1(k.name))) continue;
            test::Program p;
            ScriptedPrompter& said = p.data.prompter();
            QApplication::setActiveWindow(p.window.get());
            k.open(p);
            test::settle();
            QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
            QWidget* w = sub ? sub->widget() : nullptr;
            auto* number = w ? w->findChild<QLineEdit*>(QString::fromLatin1(k.numberBox)) : nullptr;
            if (!number) {
                faults << QStringLiteral("%1: no number box").arg(k.name);
                continue;
            }
            number->setFocus();
            test::settle();
            // Nothing is seeded in this test, so the window has no document 9 from it and treats
            // the number as a new one.
            number->setText(QStringLiteral("9"));
            said.clear();
            // Twice, because the first refusal must not silence the question: the second Tab from
            // the same 9 has to ask again. One No is queued for each leaving.
            for (int leaving = 1; leaving <= 2; ++leaving) {
                said.answer(MsgAnswer::No);
                QTest::keyClick(number, Qt::Key_Tab);
                test::settle();
                // Exactly one message, and a question. A second message, such as a notice after
                // the refusal, counts as a fault.
                const bool asked =
                    said.shown().size() == 1 && said.shown()[0].icon == MsgIcon::Question;
                if (!asked || QApplication::focusWidget() != number ||
                    number->text() != QLatin1String("9"))
                    faults << QStringLiteral("%1, leaving %2: asked \"%3\", the focus on %4")
                                  .arg(k.name)
                                  .arg(leaving)
                                  .arg(said.texts().join(" / "),
                                       QApplication::focusWidget()
                                           ? QApplication::focusWidget()->objectName()
                                           : QStringLiteral("none"));
                // Without this the second leaving would find two messages and fail the count.
                said.clear();
            }
            // New clicked from the refused number asks its own question
            // once.
            said.answer(MsgAnswer::No);
            QTest::mouseClick(frameOf(w)->button(DocCommand::New), Qt::LeftButton);
            test::settle();
            // Leaving the number box and pressing New could each ask; together they must show one
            // message. Only the count is checked here, not the icon or the text.
            if (said.shown().size() != 1)
                faults << QStringLiteral("%1, New: asked \"%2\"")
                              .arg(k.name, said.texts().join(" / "));
        }
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY(faults.isEmpty());
    }

    // The next arrow on a kind with no documents says "No records" under
    // the window's own title, with the information icon on every window but
    // the sales invoice and the bill of material.
    void anEmptySeriesSaysNoRecordsUnderItsTitle() {
        // What the "No records" message must carry on one window.
        struct Told {
            const char* title;
            MsgIcon icon;
        };
        const MsgIcon info = MsgIcon::Information, none = MsgIcon::None;
        // Looked up by the window's name in kinds(). The four voucher windows have no entry and
        // are passed over below. Purchase Order is expected under the same title as Sales Order.
        const QHash<QString, Told> told = {
            {"GRN - Non Returnable", {"Search GRN", info}},
            {"GRN - For Process", {"Search GRN", info}},
            {"GRN - Process Return", {"Search GRN", info}},
            {"ReSale GRN", {"Search GRN", info}},
            {"GDN - Rejection", {"Search DC", info}},
            {"GDN - Non returnable", {"Search DC", info}},
            {"GDN - For Process", {"Search DC", info}},
            {"Issue To Production", {"Search DC", info}},
            {"Issue To Production - BOM", {"Search DC", info}},
            {"Shortage of stock", {"Search Record", info}},
            {"Bill Of Material", {"Search BOM Entry", none}},
            {"Sales Order", {"Search Sales Order", info}},
            {"Purchase Order", {"Search Sales Order", info}},
            {"Sales Invoice Labour charges", {"Search Bill", none}},
            {"Purchase Bill", {"Search Bill", info}},
            {"Quotation", {"Search Bill", info}},
            {"Sales Invoice Excise Trading", {"Search Bill", info}},
            {"Purchase voucher excise", {"Search Bill", info}},
        };
        QStringList faults;
        for (const Kind& k : kinds()) {
            const auto expected = told.constFind(QString::fromLatin1(k.name));
            if (expected == told.constEnd()) continue;
            test::Program p;
            ScriptedPrompter& said = p.data.prompter();
            QApplication::setActiveWindow(p.window.get());
            k.open(p);
            test::settle();
            QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
            DocumentFrame* frame = sub ? frameOf(sub->widget()) : nullptr;
            if (!frame) {
                faults << QStringLiteral("%1: does not open").arg(k.name);
                continue;
            }
            // Messages from the opening are dropped, so the search below sees only what the arrow
            // caused.
            said.clear();
            QTest::mouseClick(frame->button(DocCommand::Next), Qt::LeftButton);
            test::settle();
            // Looks for the text among all that was said, so another message before or after it
            // does no harm; the first one found is judged by its title and icon.
            const auto shown = std::find_if(said.shown().cbegin(), said.shown().cend(),
                                            [](const ScriptedPrompter::Shown& s) {
                                                return s.text == QLatin1String("No records");
                                            });
            if (shown == said.shown().cend())
                faults << QStringLiteral("%1: said %2").arg(k.name, said.texts().join(" / "));
            else if (shown->title != QLatin1String(expected->title) ||
                     shown->icon != expected->icon)
                faults << QStringLiteral("%1: under \"%2\" with icon %3")
                              .arg(k.name, shown->title)
                              .arg(static_cast<int>(shown->icon));
        }
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY(faults.isEmpty());
    }

    // A prefix with no documents, walked: the next arrow leaves the prefix
    // blank; the previous arrow also puts the window back to its first
    // state, proposing the prefix of the latest document again.
    void anEmptySeriesWalkedBackProposesTheLatestPrefix() {
        const QStringList windows = {"Sales Invoice Excise Trading", "Purchase voucher excise"};
        QStringList faults;
        for (const Kind& k : kinds()) {
            if (!windows.contains(QString::fromLatin1(k.name))) continue;
            test::Program p;
            // Only the prefix T is put on file. It is therefore the latest prefix to be proposed,
            // and Z has no documents.
            seed(*p.session, k.store, k.docId);
            QApplication::setActiveWindow(p.window.get());
            k.open(p);
            test::settle();
            QWidget* w = p.window->mdiArea()->currentSubWindow()->widget();
            auto* prefix = w->findChild<QLineEdit*>(QString::fromLatin1(k.prefixBox));
            // Both arrows are tried on the same open window, each starting again from Z in the
            // prefix box.
            for (const DocCommand arrow : {DocCommand::Next, DocCommand::Previous}) {
                prefix->setFocus();
                prefix->setText(QStringLiteral("Z"));
                QTest::mouseClick(frameOf(w)->button(arrow), Qt::LeftButton);
                test::settle();
                // After Next the box must be empty; after Previous it must hold T, the prefix of
                // the seeded documents.
                const QString expected =
                    arrow == DocCommand::Next ? QString() : QStringLiteral("T");
                if (!p.data.prompter().texts().contains(QStringLiteral("No records")) ||
                    prefix->text() != expected)
                    faults << QStringLiteral("%1, %2: said %3, prefix \"%4\"")
                                  .arg(k.name, arrow == DocCommand::Next ? "next" : "previous",
                                       p.data.prompter().texts().join(" / "), prefix->text());
                // Otherwise the "No records" of the Next round would still be there and satisfy
                // the check for Previous.
                p.data.prompter().clear();
            }
        }
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY(faults.isEmpty());
    }

    // Every window with a narration box: a document shown is locked, Edit
    // opens its narration with the other fields.
    void editOpensTheNarration() {
        QStringList faults, edited;
        for (const Kind& k : kinds()) {
            test::Program p;
            seed(*p.session, k.store, k.docId);
            QApplication::setActiveWindow(p.window.get());
            k.open(p);
            test::settle();
            QMdiSubWindow* sub = p.window->mdiArea()->currentSubWindow();
            // Not a fault here: the walk over the series already reports a window that does not
            // open.
            if (!sub) continue;
            QWidget* w = sub->widget();
            auto* narration = w->findChild<QPlainTextEdit*>(QStringLiteral("txtRmk"));
            DocumentFrame* frame = frameOf(w);
            // A window without a narration box has nothing to show in this test and is left out
            // without a fault.
            if (!narration || !frame) continue;
            auto* prefix = w->findChild<QLineEdit*>(QString::fromLatin1(k.prefixBox));
            prefix->setText(QStringLiteral("T"));
            press(prefix, Qt::Key_PageUp);
            if (narration->isEnabled())
                faults << QStringLiteral("%1: open while shown").arg(k.name);
            // Cleared so that a refusal of Edit is reported with its own messages only.
            p.data.prompter().clear();
            QTest::mouseClick(frame->button(DocCommand::Edit), Qt::LeftButton);
            test::settle();
            // A document that never reached Edit would keep its narration locked for another
            // reason, so the refusal is reported in place of the lock.
            if (frame->mode() != DocMode::Edit) {
                faults << QStringLiteral("%1: Edit refused (%2)")
                              .arg(k.name, p.data.prompter().texts().join(" / "));
                continue;
            }
            // Keeps the windows that did reach Edit, for the line printed at the end and the check
            // after it.
            edited << QString::fromLatin1(k.name);
            if (!narration->isEnabled()) faults << QStringLiteral("%1: locked in Edit").arg(k.name);
        }
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY(faults.isEmpty());
        qInfo("%s", qPrintable(edited.join(QStringLiteral(", "))));
        // Guards against an empty pass: if no window had a narration box, there would be no faults
        // either.
        QVERIFY(!edited.isEmpty());
    }
};

// The class is declared in a source file, so the code that moc generates for it is included at the
// very end, where the whole class is known.
HALCYRA_SCREEN_TEST(DocumentWalkTest)
#include "document_walk_test.moc"
