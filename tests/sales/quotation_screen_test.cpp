// The quotation window offscreen: a window per menu click, the tax columns
// switched by the date, a new quotation typed from the keyboard and saved,
// shown again and printed with the net it shows, and deleted.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "grid_typing.h"
#include "masters/product_from_entry.h"
#include "masters/product_lookup.h"
#include "program_fixture.h"
#include "sales/quotation_screen.h"
#include "screen_test_main.h"

using namespace hal;

namespace {

// A party by code "P01", a supplier by code "S01", and a nut sold at 50
// without a dated tax entry.
void prepare(Session& s) {
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpName, "
                                 "ActGrpType) values (60, 0, 0, 'Parties', 'PRTY'), (61, 0, 0, "
                                 "'Suppliers', 'SUPL')"));
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                 "ActUsrCode1) values (100, ?, 0, 'MEHTA TRADERS', 60, 'P01'), "
                                 "(101, ?, 0, 'IRON SUPPLY CO', 61, 'S01')"),
                  {s.intSelNewId, s.intSelNewId});
    test::execRow(s.cnMst, QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName, "
                                          "UnitSName) values (3, 'NUMBERS', 'NOS', 'NOS')"));
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                                 "values (2, ?, 'HEX NUT', 'HN1', 3)"),
                  {s.intSelNewId});
    test::execRow(s.cnMst,
                  QStringLiteral("Insert into PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, "
                                 "RateDate, ActId, SalRate) values (1, ?, 2, '1', '2017-04-01', "
                                 "0, 50)"),
                  {s.intSelNewId});
}

// New, Yes, and the party by its code "P01".
void startNewQuotation(ScriptedPrompter& prompter, frmQuatation* w) {
    prompter.answer(MsgAnswer::Yes);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdNew")), Qt::LeftButton);
    QCOMPARE(w->frame()->mode(), DocMode::New);
    w->TxtParty->setText(QStringLiteral("p01"));
    Q_EMIT w->TxtParty->editingFinished();
    test::settle();
    QCOMPARE(w->CmbParty->currentText(), QStringLiteral("MEHTA TRADERS"));
    prompter.clear();
}

QString header(const frmQuatation* w, int column) {
    return w->grid()->model()->headerData(column, Qt::Horizontal).toString().trimmed();
}

}  // namespace

class QuotationScreenTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A party name refused with No empties the code and the party chosen,
    // whether the name is no account or one of another group; one added
    // through the account master is found by its name afterwards, and the
    // list stays as it was filled.
    void aPartyNameRefusedOrAddedLeavesTheListAsFilled() {
        test::Program p;
        Session& s = *p.session;
        prepare(s);
        auto* w = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        startNewQuotation(prompter, w);
        auto leaveName = [&](const QString& name) {
            w->CmbParty->setCurrentText(name);
            // Left: its dropped list closes first.
            w->CmbParty->hidePopup();
            Q_EMIT w->CmbParty->lineEdit()->editingFinished();
        };
        for (const char* name : {"NOBODY", "IRON SUPPLY CO"}) {
            w->TxtParty->setText(QStringLiteral("p01"));
            Q_EMIT w->TxtParty->editingFinished();
            test::settle();
            QCOMPARE(w->TxtParty->property("tag").toString(), QStringLiteral("100"));
            prompter.clear();
            prompter.answer(MsgAnswer::No);
            leaveName(QString::fromLatin1(name));
            QCOMPARE(prompter.texts(),
                     QStringList{QStringLiteral(
                         "There is no party with this name.\n Do you want to add new one?")});
            QVERIFY(w->TxtParty->text().isEmpty());
            QVERIFY(w->TxtParty->property("tag").toString().isEmpty());
        }
        const int listed = w->CmbParty->count();
        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        leaveName(QStringLiteral("NEW PARTY"));
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
                                     "ActUsrCode1) values (102, ?, 0, 'NEW PARTY', 60, 'P02')"),
                      {s.intSelNewId});
        prompter.clear();
        leaveName(QStringLiteral("new party "));
        QCOMPARE(w->TxtParty->text(), QStringLiteral("P02"));
        QCOMPARE(w->TxtParty->property("tag").toString(), QStringLiteral("102"));
        QCOMPARE(w->CmbParty->count(), listed);
    }

    // Terms chosen by name, one row each: a term chosen in the last row adds
    // the next, one chosen in an earlier row adds none; a term emptied or
    // deleted takes its row out and the rows below move up under the same
    // serials; the empty last row is asked about and never removed.
    void termsAreChosenEmptiedAndDeletedByRow() {
        test::Program p;
        prepare(*p.session);
        test::execRow(p.session->cnMst,
                      QStringLiteral("Insert into TermMst (TermId, TermName) values (1, "
                                     "'DELIVERY'), (2, 'PAYMENT'), (3, 'FREIGHT')"));
        auto* w = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        startNewQuotation(prompter, w);
        EntryGrid* t = w->fgTerm;
        auto terms = [t] {
            QStringList out;
            for (int r = 0; r < t->rows(); ++r)
                out << t->text(r, 0) + u':' + t->text(r, 1) + u'=' + t->text(r, 2) + u'#' +
                           t->text(r, 3);
            return out;
        };
        // The grid and its editors write in Verdana.
        auto editorFont = [t](int row, int column) {
            t->setFocus();
            t->placeCursor(row, column);
            QTest::keyClick(t, Qt::Key_Space);
            const QString family = t->editor() ? t->editor()->font().family() : QString();
            t->closeEditor();
            return family;
        };
        QCOMPARE(t->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(editorFont(0, 1), QStringLiteral("Verdana"));
        const QList<std::pair<const char*, const char*>> typed = {
            {"delivery", "Ex works"}, {"payment", "30 days"}, {"freight", "Paid"}};
        for (int r = 0; r < typed.size(); ++r) {
            test::typeInCell(t, r, 1, QString::fromLatin1(typed[r].first));
            QCOMPARE(t->rows(), r + 2);
            test::typeInCell(t, r, 2, QString::fromLatin1(typed[r].second));
        }
        QCOMPARE(editorFont(0, 2), QStringLiteral("Verdana"));
        test::typeInCell(t, 0, 1, QStringLiteral("PAYMENT"));
        QCOMPARE(terms(), (QStringList{"1:PAYMENT=Ex works#2", "2:payment=30 days#2",
                                       "3:freight=Paid#3", "4:=#"}));
        QVERIFY(prompter.texts().isEmpty());

        // The middle term emptied.
        t->setFocus();
        t->placeCursor(1, 1);
        QTest::keyClick(t, Qt::Key_Space);
        auto* list = qobject_cast<QComboBox*>(t->editor());
        QVERIFY(list);
        list->setEditText(QString());
        QTest::keyClick(list, Qt::Key_Return);
        test::settle();
        QCOMPARE(terms(), (QStringList{"1:PAYMENT=Ex works#2", "2:freight=Paid#3", "3:=#"}));

        // Delete: the question, No under Enter; No keeps the row, Yes takes it
        // out; the last row is asked about and stays.
        const QString question = QStringLiteral("Are you sure to delete this entry?");
        for (const auto& [row, answer] : {std::pair{2, MsgAnswer::Yes}, {0, MsgAnswer::No}}) {
            prompter.clear();
            prompter.answer(answer);
            t->setFocus();
            t->placeCursor(row, 1);
            QTest::keyClick(t, Qt::Key_Delete);
            test::settle();
            QCOMPARE(prompter.texts(), QStringList{question});
            QCOMPARE(prompter.shown()[0].buttons, MsgButtons::YesNoDefaultNo);
            QCOMPARE(prompter.shown()[0].icon, MsgIcon::Question);
            QCOMPARE(t->rows(), 3);
        }
        prompter.answer(MsgAnswer::Yes);
        t->placeCursor(0, 1);
        QTest::keyClick(t, Qt::Key_Delete);
        test::settle();
        QCOMPARE(terms(), (QStringList{"1:freight=Paid#3", "2:=#"}));
        QVERIFY(t->hasFocus());

        // A term without its value keeps the grid when it is left.
        test::typeInCell(t, 1, 1, QStringLiteral("delivery"));
        prompter.clear();
        t->placeCursor(1, 1);
        QTest::keyClick(t, Qt::Key_Tab);
        test::settle();
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Value should not be blank.")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Validation message")});
        QVERIFY(t->hasFocus());
        QCOMPARE(t->currentIndex().row(), 1);
    }

    void taxColumnsFollowTheDate() {
        test::Program p(QDate(2017, 4, 1), QDate(2018, 3, 31));
        p.session->dtWorkDate = QDate(2017, 6, 15);
        auto* w = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        QVERIFY(w);
        w->DTPDate->setDate(QDate(2017, 6, 30));
        QCOMPARE(header(w, sales::qcol::Tax1Rate), QStringLiteral("TAX %"));
        QCOMPARE(header(w, sales::qcol::Tax1Val), QStringLiteral("TAX Val"));
        QVERIFY(!w->grid()->isColumnHidden(sales::qcol::TaxType));
        w->DTPDate->setDate(QDate(2017, 7, 1));
        QCOMPARE(header(w, sales::qcol::Tax1Rate), QStringLiteral("CGST %"));
        QCOMPARE(header(w, sales::qcol::Tax1Val), QStringLiteral("CGST Val"));
        QVERIFY(w->grid()->isColumnHidden(sales::qcol::TaxType));
        w->DTPDate->setDate(QDate(2017, 6, 30));
        QCOMPARE(header(w, sales::qcol::Tax1Rate), QStringLiteral("TAX %"));
        QVERIFY(w->grid()->isColumnHidden(sales::qcol::TaxType));
    }

    void taxKindListOpensOnTheRowsOwnKind() {
        test::Program p(QDate(2017, 4, 1), QDate(2018, 3, 31));
        p.session->dtWorkDate = QDate(2017, 6, 15);
        prepare(*p.session);
        auto* w = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        QVERIFY(w);
        startNewQuotation(p.data.prompter(), w);
        w->DTPDate->setDate(QDate(2017, 6, 15));
        EntryGrid* g = w->grid();
        test::typeInCell(g, 0, sales::qcol::Name, QStringLiteral("hex nut"));
        QCOMPARE(g->text(0, sales::qcol::TaxType), QStringLiteral("GST"));
        // Whatever the key, the list opens on the row's kind; another kind
        // typed over it is taken.
        auto open = [g](char key) {
            g->setFocus();
            g->placeCursor(0, sales::qcol::TaxType);
            QTest::keyClick(g, key);
            return qobject_cast<QComboBox*>(g->editor());
        };
        QComboBox* list = open('x');
        QVERIFY(list);
        QCOMPARE(list->currentText(), QStringLiteral("GST"));
        QTest::keyClicks(list, QStringLiteral("VAT"));
        QTest::keyClick(list, Qt::Key_Return);
        test::settle();
        QCOMPARE(g->text(0, sales::qcol::TaxType), QStringLiteral("VAT"));
        list = open('c');
        QVERIFY(list);
        QCOMPARE(list->currentText(), QStringLiteral("VAT"));
        g->closeEditor();
    }

    void newQuotationTypedSavedShownPrintedAndDeleted() {
        test::Program p;
        Session& s = *p.session;
        prepare(s);
        auto* first = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        auto* w = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        QVERIFY(first && w && first != w);
        QCOMPARE(p.window->mdiArea()->subWindowList().size(), 2);
        QCOMPARE(w->windowTitle(), QStringLiteral("Quotation"));
        QVERIFY(w->width() <= 1024 && w->height() <= 650);
        auto button = [w](const char* name) {
            return w->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        QCOMPARE(button("CmdsavePrint")->text(), QStringLiteral("S&ave&&Print"));
        QCOMPARE(button("CmdClose")->text(), QStringLiteral("X  C&lose"));
        ScriptedPrompter& prompter = p.data.prompter();

        // No answers New's question: the number stays, nothing is entered.
        prompter.clear();
        prompter.answer(MsgAnswer::No);
        QTest::mouseClick(button("CmdNew"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{sales::kAddQuotationQuestion});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Question")});
        QCOMPARE(w->frame()->mode(), DocMode::Idle);

        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("CmdNew"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::New);
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));

        // A supplier's code is no party's.
        prompter.clear();
        w->TxtParty->setFocus();
        w->TxtParty->setText(QStringLiteral("s01"));
        QTest::keyClick(w->TxtParty, Qt::Key_Tab);
        test::settle();
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("There is no party with this code.")});
        w->TxtParty->setText(QStringLiteral(" p01 "));
        w->TxtParty->setFocus();
        QTest::keyClick(w->TxtParty, Qt::Key_Tab);
        test::settle();
        QCOMPARE(w->CmbParty->currentText(), QStringLiteral("MEHTA TRADERS"));

        // Typing into Qty before a product is refused.
        EntryGrid* g = w->grid();
        prompter.clear();
        g->setFocus();
        g->placeCursor(0, sales::qcol::Qty);
        QTest::keyClicks(g, QStringLiteral("2"));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Please select the product first.")});
        QVERIFY(!g->editor());

        prompter.clear();
        test::typeInCell(g, 0, sales::qcol::Name, QStringLiteral("hex nut"));
        QCOMPARE(g->text(0, sales::qcol::Rate), QStringLiteral("50.00"));
        QCOMPARE(g->text(0, sales::qcol::TaxType), QStringLiteral("GST"));
        QCOMPARE(g->rows(), 2);
        test::typeInCell(g, 0, sales::qcol::Qty, QStringLiteral("2"));
        QCOMPARE(w->LblNet->text(), QStringLiteral("100.00"));
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));

        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlNumber(
                                   s.cnDat,
                                   QStringLiteral("Select Count(*) from SP where DocId = 77"), {},
                                   told);
                           }),
                 1.0);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(g->rows(), 1);

        // Shown again by its number; Print hands over the net it shows.
        w->TxtDocNo->setFocus();
        w->TxtDocNo->setText(QStringLiteral("1"));
        QTest::keyClick(w->TxtDocNo, Qt::Key_Tab);
        test::settle();
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(w->LblNet->text(), QStringLiteral("100.00"));
        QList<QuotationRequest> printed;
        w->printRequested = [&](const QuotationRequest& r) { printed << r; };
        QTest::mouseClick(button("CmdPrint"), Qt::LeftButton);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed[0].dblQtnNet, 100.0);
        QCOMPARE(printed[0].spId, w->lngTrnId);
        // Save and Print is offered for a quotation the series walk shows,
        // not for one shown by its number; it prints it without a save.
        QVERIFY(!button("CmdsavePrint")->isEnabled());
        QTest::mouseClick(button("cmdUp"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
        QVERIFY(button("CmdsavePrint")->isEnabled());
        QTest::mouseClick(button("CmdsavePrint"), Qt::LeftButton);
        QCOMPARE(printed.size(), 2);
        QCOMPARE(w->frame()->mode(), DocMode::Showing);

        // With its number emptied, Print still prints the quotation shown
        // and puts its prefix and number back in their boxes.
        test::execRow(s.cnDat, QStringLiteral("Update SP set DocPref = 'Q' where SPId = ?"),
                      {w->lngTrnId});
        auto typeAndLeave = [](QLineEdit* box, const QString& text) {
            box->setFocus();
            box->setText(text);
            QTest::keyClick(box, Qt::Key_Tab);
            test::settle();
        };
        auto showQ1 = [&] {
            typeAndLeave(w->TxtDocPrefix, QStringLiteral("Q"));
            typeAndLeave(w->TxtDocNo, QStringLiteral("1"));
            QCOMPARE(w->frame()->mode(), DocMode::Showing);
        };
        showQ1();
        typeAndLeave(w->TxtDocNo, QString());
        QCOMPARE(w->TxtDocNo->text(), QString());
        w->TxtDocPrefix->clear();
        QTest::mouseClick(button("CmdPrint"), Qt::LeftButton);
        QCOMPARE(printed.size(), 3);
        QCOMPARE(printed[2].spId, printed[0].spId);
        QCOMPARE(w->TxtDocPrefix->text(), QStringLiteral("Q"));
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
        // Edit does the same.
        typeAndLeave(w->TxtDocNo, QString());
        QTest::mouseClick(button("CmdEdit"), Qt::LeftButton);
        QCOMPARE(w->frame()->mode(), DocMode::Edit);
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));
        QTest::mouseClick(button("CmdCancel"), Qt::LeftButton);
        showQ1();
        // So does Delete before it asks; No deletes nothing.
        typeAndLeave(w->TxtDocNo, QString());
        prompter.clear();
        prompter.answerText(QString());  // the edit and delete password
        prompter.answer(MsgAnswer::No);
        QTest::mouseClick(button("CmdDelete"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Are you sure to delete the bill?")});
        QCOMPARE(w->lngTrnId, printed[0].spId);
        QCOMPARE(w->TxtDocPrefix->text(), QStringLiteral("Q"));
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("1"));

        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        QTest::mouseClick(button("CmdDelete"), Qt::LeftButton);
        QVERIFY(prompter.texts().contains(QStringLiteral("Are you sure to delete the bill?")));
        // The quotation gone, the cursor waits on the next arrow.
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(button("cmdUp")));
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlNumber(
                                   s.cnDat, QStringLiteral("Select Count(*) from SP"), {}, told);
                           }),
                 0.0);
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlNumber(
                                   s.cnDat, QStringLiteral("Select Count(*) from SPDet"), {}, told);
                           }),
                 0.0);
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
    }

    // The prefix, the number, the party's code and the narration select
    // their text whenever they take the focus, so that typing replaces it:
    // the prefix after Cancel and after a save, which keeps no number.
    void theBoxesSelectTheirTextOnArrival() {
        test::Program p;
        Session& s = *p.session;
        prepare(s);
        test::execRow(s.cnDat,
                      QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, "
                                     "DocDate) values (9, 77, ?, ?, 'Q', 1, ?)"),
                      {s.intSelNewId, s.intSelOldId, s.dtFinYrFr.toString(Qt::ISODate)});
        auto* w = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        QVERIFY(w);
        auto button = [w](const char* name) {
            return w->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        const auto selected = [](QLineEdit* box) {
            return box->hasFocus() && !box->text().isEmpty() && box->selectedText() == box->text();
        };
        const auto clickInto = [&](QLineEdit* box) {
            QTest::mouseClick(box, Qt::LeftButton);
            test::settle();
            return selected(box);
        };
        QTest::mouseClick(button("CmdCancel"), Qt::LeftButton);
        test::settle();
        QVERIFY(selected(w->TxtDocPrefix));
        QVERIFY(clickInto(w->TxtDocNo));
        QCOMPARE(w->TxtDocNo->text(), QStringLiteral("2"));

        startNewQuotation(p.data.prompter(), w);
        test::typeInCell(w->grid(), 0, sales::qcol::Name, QStringLiteral("hex nut"));
        w->txtRmk->setText(QStringLiteral("by road"));
        for (QLineEdit* box : {w->txtRmk, w->TxtParty, w->txtRmk})
            QVERIFY2(clickInto(box), qPrintable(box->objectName()));
        QTest::mouseClick(button("CmdSave"), Qt::LeftButton);
        test::settle();
        QCOMPARE(w->frame()->mode(), DocMode::Idle);
        QCOMPARE(w->TxtDocNo->text(), QString());
        QVERIFY(selected(w->TxtDocPrefix));
    }

    // Enter on a cell emptied in its editor runs the column's rule all the
    // same and closes the editor where it stands: the cursor does not move
    // on, whether the rule took the empty text (a discount becomes 0.00, the
    // unit and a line's product go) or not (the quantity stays).
    void enterOnAnEmptiedCellClosesItWhereItStands() {
        test::Program p;
        prepare(*p.session);
        auto* w = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        startNewQuotation(prompter, w);
        EntryGrid* g = w->grid();
        test::typeInCell(g, 0, sales::qcol::Name, QStringLiteral("hex nut"));
        test::typeInCell(g, 1, sales::qcol::Name, QStringLiteral("hex nut"));
        test::typeInCell(g, 0, sales::qcol::Disc1Rate, QStringLiteral("10"));
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->text(0, sales::qcol::Disc1Val), QStringLiteral("5.00"));
        struct Case {
            int column;
            QString after;  // the cell's text after Enter
        };
        const Case cases[] = {
            {sales::qcol::Qty, QStringLiteral("1")},
            {sales::qcol::Disc1Rate, QStringLiteral("0.00")},
            {sales::qcol::Unit, QString()},
            // The first line goes; the second moves up with its number.
            {sales::qcol::Name, QStringLiteral("HEX NUT")},
        };
        for (const Case& c : cases) {
            prompter.clear();
            g->setFocus();
            g->placeCursor(0, c.column);
            QTest::keyClick(g, Qt::Key_Space);
            QWidget* e = g->editor();
            QVERIFY2(e, qPrintable(QString::number(c.column)));
            QLineEdit* box = qobject_cast<QLineEdit*>(e);
            if (auto* list = qobject_cast<QComboBox*>(e)) {
                list->hidePopup();
                box = list->lineEdit();
            }
            box->clear();
            QTest::keyClick(box, Qt::Key_Return);
            test::settle();
            QVERIFY2(!g->editor(), qPrintable(QString::number(c.column)));
            QCOMPARE(g->currentIndex().row(), 0);
            QCOMPARE(g->currentIndex().column(), c.column);
            QCOMPARE(g->text(0, c.column), c.after);
            QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        }
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->text(0, sales::qcol::Sr), QStringLiteral("1"));
        QCOMPARE(w->LblNet->text(), QStringLiteral("50.00"));
    }

    // A command's letter presses its button while a line's cell is being
    // typed, from a text cell and from a list cell alike: the editor opened
    // after the window was set up is no way round the window's letters.
    void aCommandsLetterPressesItsButtonFromAnOpenCell() {
        test::Program p;
        prepare(*p.session);
        auto* w = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        QVERIFY(w);
        startNewQuotation(p.data.prompter(), w);
        EntryGrid* g = w->grid();
        auto* cancel = w->findChild<QPushButton*>(QStringLiteral("CmdCancel"));
        QVERIFY(cancel);
        int pressed = 0;
        connect(cancel, &QAbstractButton::clicked, this, [&pressed] { ++pressed; });
        for (int column : {sales::qcol::Qty, sales::qcol::Name}) {
            if (w->frame()->mode() != DocMode::New) startNewQuotation(p.data.prompter(), w);
            if (column == sales::qcol::Qty)
                test::typeInCell(g, 0, sales::qcol::Name, QStringLiteral("hex nut"));
            pressed = 0;
            g->setFocus();
            g->placeCursor(0, column);
            QTest::keyClick(g, Qt::Key_Space);
            QWidget* e = g->editor();
            QVERIFY2(e, qPrintable(QString::number(column)));
            if (auto* list = qobject_cast<QComboBox*>(e)) list->hidePopup();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
            test::settle();
            QVERIFY2(pressed == 1, qPrintable(QString::number(column)));
        }
    }

    // A line whose product has no rate keeps the grid: leaving it for the
    // next control says why and the focus stays; its own editors stay usable.
    void aLineWithoutAmountKeepsTheGridWhenLeft() {
        test::Program p;
        Session& s = *p.session;
        prepare(s);
        test::execRow(s.cnMst,
                      QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, "
                                     "PrdUnit1Id) values (4, ?, 'BARE BOLT', 'BB1', 3)"),
                      {s.intSelNewId});
        auto* w = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        startNewQuotation(prompter, w);
        EntryGrid* g = w->grid();
        test::typeInCell(g, 0, sales::qcol::Name, QStringLiteral("bare bolt"));
        QCOMPARE(g->text(0, sales::qcol::Amount), QStringLiteral("0.00"));
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        test::typeInCell(g, 0, sales::qcol::Qty, QStringLiteral("2"));
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        g->setFocus();
        g->placeCursor(0, sales::qcol::Qty);
        QTest::keyClick(g, Qt::Key_Tab);
        test::settle();
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Amount should not be zero.")});
        QCOMPARE(prompter.titles(), QStringList{QStringLiteral("Validation message")});
        QCOMPARE(QApplication::focusWidget(), g);
        QCOMPARE(g->currentIndex().row(), 0);
        // With a rate the line is whole and the grid is left.
        prompter.clear();
        test::typeInCell(g, 0, sales::qcol::Rate, QStringLiteral("10"));
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Tab);
        test::settle();
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        QVERIFY(QApplication::focusWidget() != g);
    }

    // Unknown entries are told and keep the editor open with nothing
    // changed; a shown quotation's grids take no keys.
    void unknownEntriesAreToldAndAShownQuotationTakesNoKeys() {
        test::Program p;
        Session& s = *p.session;
        prepare(s);
        auto* w = p.fromMenu<frmQuatation>(QStringLiteral("mnuQuot2"));
        QVERIFY(w);
        ScriptedPrompter& prompter = p.data.prompter();
        startNewQuotation(prompter, w);
        EntryGrid* g = w->grid();

        struct Case {
            int column;
            const char* typed;
            QString told;
            QString title;
        };
        const Case cases[] = {
            {sales::qcol::Name, "brass screw", AddProductQuestion(QStringLiteral("brass screw")),
             QStringLiteral("Confirmation question")},
            {sales::qcol::Code, "zz9", kNoProductWithCode, QStringLiteral("Validation message")},
        };
        for (const Case& c : cases) {
            prompter.clear();
            prompter.answer(MsgAnswer::No);
            test::typeInCell(g, 0, c.column, QString::fromLatin1(c.typed));
            QCOMPARE(prompter.texts(), QStringList{c.told});
            QCOMPARE(prompter.titles(), QStringList{c.title});
            QVERIFY(g->editor());  // still open on the typed text
            g->closeEditor();
            QVERIFY(g->isRowEmpty(0));
            QCOMPARE(g->rows(), 1);
        }
        QCOMPARE(shownRead(prompter,
                           [&](WriteResult& told) {
                               return GetSqlNumber(s.cnMst,
                                                   QStringLiteral("Select Count(*) from PrdMst"),
                                                   {}, told);
                           }),
                 1.0);

        // By its code (any case) the product fills the row; a unit not in
        // the master is told.
        prompter.clear();
        test::typeInCell(g, 0, sales::qcol::Code, QStringLiteral("hn1"));
        QCOMPARE(g->text(0, sales::qcol::Name), QStringLiteral("HEX NUT"));
        QCOMPARE(g->text(0, sales::qcol::Unit), QStringLiteral("NOS"));
        test::typeInCell(g, 0, sales::qcol::Unit, QStringLiteral("box"));
        QCOMPARE(prompter.texts(),
                 QStringList{unitNotFoundMessage(QStringLiteral("box"), TypedBreak::Lf)});
        g->closeEditor();
        QCOMPARE(g->text(0, sales::qcol::Unit), QStringLiteral("NOS"));
        prompter.clear();
        test::typeInCell(g, 0, sales::qcol::Qty, QStringLiteral("3"));
        QCOMPARE(w->LblNet->text(), QStringLiteral("150.00"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));

        w->TxtDocNo->setFocus();
        w->TxtDocNo->setText(QStringLiteral("1"));
        QTest::keyClick(w->TxtDocNo, Qt::Key_Tab);
        test::settle();
        QCOMPARE(w->frame()->mode(), DocMode::Showing);
        QCOMPARE(g->text(0, sales::qcol::Qty), QStringLiteral("3"));
        const int shownRows = g->rows();
        prompter.clear();
        for (EntryGrid* grid : {g, w->fgTerm}) {
            grid->setFocus();
            grid->placeCursor(0, 1);
            for (int key : {int(Qt::Key_5), int(Qt::Key_Space), int(Qt::Key_Backspace)}) {
                QTest::keyClick(grid, Qt::Key(key));
                QVERIFY(!grid->editor());
            }
            QTest::keyClick(grid, Qt::Key_Delete);
        }
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'|')));
        QCOMPARE(g->text(0, sales::qcol::Name), QStringLiteral("HEX NUT"));
        QCOMPARE(g->rows(), shownRows);
        QCOMPARE(w->LblNet->text(), QStringLiteral("150.00"));
    }
};

HALCYRA_SCREEN_TEST(QuotationScreenTest)
#include "quotation_screen_test.moc"
