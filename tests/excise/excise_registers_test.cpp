// The excise registers without a screen: the ledger's balances and its
// Consider choice, the CENVAT register's list and selections, the PLA
// register's run, the E.R.-1 return's rows and the party-wise MRP
// percentages.
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

#include "accounts_fixture.h"
#include "core/result_notes.h"
#include "core/shown.h"
#include "core/work_run.h"
#include "excise/excise_ledger.h"
#include "excise/excise_registers.h"
#include "excise/excise_reports.h"
#include "excise/party_excise.h"
#include "platform/database.h"
#include "printing/report_runner.h"
#include "shown_after.h"
#include "stock/excise_quantities.h"
#include "store/excise_register.h"

using namespace hal;
using namespace hal::excise;

namespace {

Money rs(double v) {
    return Money::fromDouble(v);
}

class ExciseRegistersTest : public test::AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        partyGrp = addGroup(QStringLiteral("Debtors"), QStringLiteral("PRTY"));
        party = addAccount(QStringLiteral("Ajay Traders"), partyGrp, QStringLiteral("AT"));
        prompter().clear();
    }

    QDate day(int month, int d) const {
        return QDate(month >= 4 ? yearStart().year() : yearStart().year() + 1, month, d);
    }

    struct Ex1Row {
        int docId = kExciseSaleKind;
        QString pref = QStringLiteral("INV");
        long long no = 1;
        QDate date;
        double ex = 0, et = 0, he = 0;
        QString isPay = QStringLiteral("2");
        long long prdId = 0;
        double qty = 0, assVal = 0, exRate = 0, etRate = 0;
    };

    long long addEx1(const Ex1Row& r) {
        const long long id = ++lastEx1;
        exec(session->cnDat,
             QStringLiteral("Insert into EX1 (Ex1Id, NewId, OldId, LocId, DocType, ExDocId, "
                            "ExDocPref, ExDocNo, ExDocDate, ExActId, ExPrdId, ExQty, AssVal, "
                            "ExRate, ExAmt, ETRate, ETAmt, HEAmt, IsPay) values (?, ?, ?, 0, ?, "
                            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, companyId, yearId,
              r.docId == kExcisePurchaseKind ? QStringLiteral("PURC") : QStringLiteral("SALE"),
              r.docId, r.pref, r.no, r.date.toString(Qt::ISODate), party, r.prdId, r.qty, r.assVal,
              r.exRate, r.ex, r.etRate, r.et, r.he, r.isPay});
        return id;
    }

    void addOpening(double ex, double et = 0, double he = 0) {
        exec(session->cnDat,
             QStringLiteral("Insert into EXOpBal (ExOpBalId, NewId, OldId, LocId, CostId, OpDate, "
                            "ExAmt, ETAmt, HECessAmt) values (1, ?, ?, 0, 0, ?, ?, ?, ?)"),
             {companyId, yearId, yearStart().toString(Qt::ISODate), ex, et, he});
    }

    QString isPayOf(long long ex1Id) {
        QSqlQuery q = runQuery(session->cnDat,
                               QStringLiteral("Select IsPay from EX1 where Ex1Id = ?"), {ex1Id});
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }

    // The lines of a report run, rendered without a destination.
    QStringList render(const ReportRunSettings& settings, ReportError* error = nullptr) {
        ReportRunner runner;
        settings.applyTo(runner);
        RenderedReport out;
        const ReportError e = runner.render(&out);
        if (error) *error = e;
        EXPECT_FALSE(e.failed()) << e.description.toStdString();
        return out.lines();
    }

    long long partyGrp = 0, party = 0;
    long long lastEx1 = 0;
};

// --- excise ledger

TEST_F(ExciseRegistersTest, LedgerBalancesFollowTheConsiderChoiceAndSave) {
    addOpening(5000);
    const long long purchase =
        addEx1({kExcisePurchaseKind, QStringLiteral("PB"), 4, day(4, 10), 2000});
    const long long sale = addEx1({kExciseSaleKind, QStringLiteral("INV"), 9, day(4, 20), 1500});
    // A debit entry is listed in the debit columns but moves no balance.
    const long long debit = addEx1({kDebitEntryKind, QStringLiteral("DE"), 1, day(4, 22), 400});
    addEx1({kExcisePurchaseKind, QStringLiteral("PB"), 5, day(4, 25), 100});

    WriteResult st;
    ExciseLedger l = FillExciseLedger(*session, day(4, 1), day(4, 30), {}, st);
    ASSERT_TRUE(st) << st.message().toStdString();
    ASSERT_EQ(l.rows.size(), 4);
    EXPECT_EQ(l.opening.ex, rs(5000));
    EXPECT_EQ(l.rows[0].credit.ex, rs(2000));
    EXPECT_EQ(l.rows[0].consider, QString());
    EXPECT_EQ(l.rows[0].party, QStringLiteral("Ajay Traders"));
    EXPECT_EQ(l.rows[1].debit.ex, rs(1500));
    EXPECT_TRUE(l.rows[1].credit.ex.isZero());
    EXPECT_EQ(l.rows[1].consider, kConsiderNo);
    EXPECT_EQ(l.rows[1].balance.ex, rs(7000));
    EXPECT_EQ(l.rows[2].debit.ex, rs(400));
    EXPECT_EQ(l.rows[2].balance.ex, rs(7000));
    EXPECT_EQ(l.rows[3].balance.ex, rs(7100));

    EXPECT_FALSE(typeConsider(l, 0, u'y'));  // a purchase takes no choice
    EXPECT_FALSE(typeConsider(l, 2, u'y'));  // nor does a debit entry
    EXPECT_TRUE(typeConsider(l, 1, u'Y'));
    EXPECT_EQ(l.rows[1].consider, kConsiderYes);
    EXPECT_EQ(l.rows[1].balance.ex, rs(5500));
    EXPECT_EQ(l.rows[2].balance.ex, rs(5500));
    EXPECT_EQ(l.rows[3].balance.ex, rs(5600));
    EXPECT_EQ(l.creditTotal.ex, rs(2100));
    EXPECT_EQ(l.debitTotal.ex, rs(1900));

    ASSERT_TRUE(SaveLedgerConsider(*session, l));
    EXPECT_EQ(isPayOf(sale), QStringLiteral("1"));
    EXPECT_EQ(isPayOf(purchase), QStringLiteral("2"));
    EXPECT_EQ(isPayOf(debit), QStringLiteral("2"));
    // One balance rule: the closing is the CENVAT balance of the day after To.
    EXPECT_EQ(l.closing.ex, GetExOpBal(*session, session->cnDat, day(5, 1), QStringLiteral("EX"),
                                       test::ShownAfter(prompter()).told()));
    const ExciseLedger again = FillExciseLedger(*session, day(4, 1), day(4, 30), {}, st);
    EXPECT_EQ(again.closing.ex, rs(5600));
}

TEST_F(ExciseRegistersTest, LedgerOfAnEmptyPeriodAndTheDocumentFilter) {
    addOpening(-300, 20.5);
    addEx1({kExciseSaleKind, QStringLiteral("INV"), 3, day(6, 2), 50});
    WriteResult st;
    ExciseLedger l = FillExciseLedger(*session, day(5, 1), day(5, 31), {}, st);
    ASSERT_TRUE(st);
    EXPECT_TRUE(l.rows.isEmpty());
    EXPECT_EQ(l.closing, l.opening);
    EXPECT_EQ(l.opening.ex, rs(-300));
    EXPECT_EQ(l.opening.et, rs(20.5));
    EXPECT_EQ(l.debitTotal, DutyAmounts{});

    l = FillExciseLedger(*session, day(6, 1), day(6, 30), {QStringLiteral(" INV "), 4}, st);
    EXPECT_TRUE(l.rows.isEmpty());
    l = FillExciseLedger(*session, day(6, 1), day(6, 30), {QStringLiteral(" INV "), 3}, st);
    EXPECT_EQ(l.rows.size(), 1);
}

TEST_F(ExciseRegistersTest, LedgerPrintsItsOwnRun) {
    addOpening(5000);
    addEx1({kExcisePurchaseKind, QStringLiteral("PB"), 4, day(4, 10), 2000});
    WriteResult st;
    const ExciseLedger l = FillExciseLedger(*session, day(4, 1), day(4, 30), {}, st);
    long long first = 0, second = 0;
    ASSERT_TRUE(WriteLedgerRun(*session, l, first));
    ASSERT_TRUE(WriteLedgerRun(*session, l, second));
    EXPECT_NE(first, second);
    const ReportRunSettings run = shownRead(prompter(), [&](WriteResult& notes) {
        return LedgerPrintSettings(*session, l, second, true, notes);
    });
    EXPECT_EQ(run.formulas.value(7), QStringLiteral("OpBal= '5000.00'"));
    EXPECT_EQ(run.formulas.value(10).left(37),
              QStringLiteral("Daterange = 'Report For the Month Apr"));
    const QString text = render(run).join(u'\n');
    EXPECT_EQ(text.count(QStringLiteral("PB4")), 1);
    ASSERT_TRUE(DeleteLedgerRun(*session, second));
    EXPECT_EQ(count(session->cnWork, QStringLiteral("TempExLedger")), 1);  // the other run stays
}

// --- CENVAT register

TEST_F(ExciseRegistersTest, CenvatListAndSelections) {
    long long run = 0;
    WriteResult st;
    ASSERT_TRUE(WriteCenvatSalesList(
        *session, ListCenvatPaidSales(*session, day(4, 1), day(4, 30), st), run));
    QSqlQuery q = runQuery(session->cnWork,
                           QStringLiteral("Select DocNo from tempEx where RunId = ?"), {run});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("')'"));
    EXPECT_EQ(formulaDate(QDate(2018, 10, 5)), QStringLiteral("date(2018,10,05)"));

    // An invoice with three excise lines marked YES is listed once per line,
    // and a long list is kept whole.
    for (int i = 0; i < 3; ++i)
        addEx1(
            {kExciseSaleKind, QStringLiteral("INV"), 7, day(4, 5), 100, 0, 0, QStringLiteral("1")});
    for (int i = 0; i < 60; ++i)
        addEx1({kExciseSaleKind, QStringLiteral("LONGPREFIX"), 100 + i, day(4, 6), 10, 0, 0,
                QStringLiteral("1")});
    addEx1({kExcisePurchaseKind, QStringLiteral("PB"), 1, day(4, 7), 0, 30, 10});
    addEx1({kExcisePurchaseKind, QStringLiteral("PB"), 2, day(4, 8), 250});
    const QString list = ListCenvatPaidSales(*session, day(4, 1), day(4, 30), st);
    EXPECT_TRUE(list.startsWith(QStringLiteral("INV7, INV7, INV7, LONGPREFIX100")));
    EXPECT_TRUE(list.endsWith(QStringLiteral("LONGPREFIX159")));
    ASSERT_TRUE(WriteCenvatSalesList(*session, list, run));

    CenvatChoice c{day(4, 1), day(4, 30), true};
    const ReportRunSettings standard = shownRead(prompter(), [&](WriteResult& notes) {
        return CenvatRunSettings(*session, c, {}, run, notes);
    });
    EXPECT_TRUE(standard.selectionFormula.startsWith(
        QStringLiteral("{EX1.EXDocDate} >= date(%1,04,01)").arg(yearStart().year())));
    const QString text = render(standard).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("PB2")));
    EXPECT_FALSE(text.contains(QStringLiteral("PB1")));           // no excise: not in the register
    EXPECT_TRUE(text.contains(QStringLiteral("LONGPREFIX159")));  // the whole list printed

    c.standard = false;
    const ReportRunSettings custom = shownRead(prompter(), [&](WriteResult& notes) {
        return CenvatRunSettings(*session, c, {}, run, notes);
    });
    EXPECT_EQ(custom.formulas.value(12),
              QStringLiteral("RptTitle = 'CENVAT register from 01-04-%1 to 30-04-%1'")
                  .arg(yearStart().year()));
    render(custom);
}

// --- PLA register

TEST_F(ExciseRegistersTest, PlaRegisterRunsFromItsOpening) {
    auto addPla = [&](long long id, const QDate& d, const QString& type, double cr, double dr,
                      long long file1Id, bool nullHe = false) {
        exec(session->cnDat,
             QStringLiteral("Insert into PLA (PLAId, NewId, OldId, PLADate, DocType, CrAmtEX, "
                            "DrAmtEX, CrAmtET, DrAmtET, CrAmtHe, DrAmtHe, File1Id, FrDocPref, "
                            "FrDocNo, ToDocPref, ToDocNo, FrDate, ToDate) values (?, ?, ?, ?, ?, "
                            "?, ?, 0, 0, ?, ?, ?, 'INV', 1, 'INV', 9, ?, ?)"),
             {id, companyId, yearId, d.toString(Qt::ISODate), type, cr, dr,
              nullHe ? QVariant() : QVariant(1.0), nullHe ? QVariant() : QVariant(0.0), file1Id,
              day(4, 1).toString(Qt::ISODate), day(4, 30).toString(Qt::ISODate)});
    };
    const long long file1 = addVoucher(day(5, 3), {party, partyGrp, QStringLiteral("1"), 500}, {},
                                       176, QStringLiteral("TR"), 12);
    addPla(1, day(4, 2), QString(), 1000, 0, 0);
    addPla(2, day(4, 20), QStringLiteral("SALE"), 0, 300, 0);
    addPla(3, day(5, 3), QString(), 500, 0, file1, true);
    addPla(4, day(5, 9), QStringLiteral("SALE"), 0, 100, 0);

    WriteResult st;
    const PlaRegister reg = ReadPlaRegister(*session, day(5, 1), day(5, 31), st);
    ASSERT_TRUE(st) << st.message().toStdString();
    ASSERT_EQ(reg.rows.size(), 3);
    EXPECT_EQ(reg.opening.ex, rs(700));
    EXPECT_EQ(reg.opening.he, rs(2));
    EXPECT_EQ(reg.rows[0].docName, QStringLiteral("Opening Balance"));
    EXPECT_EQ(reg.rows[1].docNo, QStringLiteral("TR12"));
    EXPECT_EQ(reg.rows[1].docName, QString());
    EXPECT_EQ(reg.rows[1].balance.ex, rs(1200));
    EXPECT_EQ(reg.rows[1].balance.he, rs(2));  // Null S and H cess counts 0
    EXPECT_EQ(reg.rows[2].docNo, QString());
    EXPECT_EQ(reg.rows[2].docName,
              QStringLiteral("Debited against from INV1 to INV9 from date 01-04-%1 to 30-04-%1")
                  .arg(yearStart().year()));
    EXPECT_EQ(reg.rows[2].balance.ex, rs(1100));
    EXPECT_EQ(reg.rows[2].srNo, 3);

    long long run = 0;
    ASSERT_TRUE(BuildPlaRegister(*session, reg, run));
    // The opening row and a debit entry have no voucher: an empty text.
    QSqlQuery stored(session->cnWork);
    ASSERT_TRUE(stored.exec(QStringLiteral("Select DocNo, DocName from TPLA order by PLAId")));
    const QList<QStringList> expected{{QString(), QStringLiteral("Opening Balance")},
                                      {QStringLiteral("TR12"), QString()},
                                      {QString(), reg.rows[2].docName}};
    for (const QStringList& want : expected) {
        ASSERT_TRUE(stored.next());
        for (int c = 0; c < 2; ++c) {
            EXPECT_FALSE(stored.value(c).isNull()) << c;
            EXPECT_EQ(stored.value(c).toString(), want[c]);
        }
    }
    const ReportRunSettings r = shownRead(prompter(), [&](WriteResult& notes) {
        return PlaRunSettings(*session, day(5, 20), reg, {}, run, notes);
    });
    EXPECT_EQ(r.formulas.value(10),
              QStringLiteral("Daterange = 'For the month of May - %1 .'").arg(yearStart().year()));
    EXPECT_EQ(r.formulas.value(11), QStringLiteral("OpExcise = 700.00"));
    const QString text = render(r).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Debited against from INV1")));
    EXPECT_TRUE(text.contains(QStringLiteral("1200.00")));
    ASSERT_TRUE(DeletePlaRun(*session, run));
    EXPECT_EQ(count(session->cnWork, QStringLiteral("TPLA")), 0);
}

// --- E.R.-1 return

TEST_F(ExciseRegistersTest, Er1SumsWholeMonthsPerHeading) {
    exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName) values (55, "
                               "'Kilogram', 'KGS')"));
    const long long grp = addSubGroup(addMainGroup(QStringLiteral("Main"), QStringLiteral("M")),
                                      QStringLiteral("Sub"), QStringLiteral("S"));
    const long long a = addProduct(grp, QStringLiteral("Bolt"), QStringLiteral("B1"), 0, 55);
    const long long b = addProduct(grp, QStringLiteral("Nut"), QStringLiteral("N1"), 0, 55);
    const long long c = addProduct(grp, QStringLiteral("Wire"), QStringLiteral("W1"), 0, 55);
    exec(mst(),
         QStringLiteral("Update PrdMst set PrdChaptHead = ' 7318.15 ' where PrdId in (?, ?)"),
         {a, b});
    exec(mst(), QStringLiteral("Update PrdMst set PrdChaptHead = '7217' where PrdId = ?"), {c});

    auto sale = [&](long long no, long long prd, const QDate& d, double qty, double ass,
                    double rate, const QString& isPay) {
        addEx1({kExciseSaleKind, QStringLiteral("INV"), no, d, ass * rate / 100, ass * 0.02, 0,
                isPay, prd, qty, ass, rate, 2});
    };
    sale(101, b, day(4, 3), 10, 1000, 12, QStringLiteral("1"));  // first row of the heading
    sale(105, a, day(6, 30), 5, 500, 10, QStringLiteral("2"));
    sale(106, a, day(7, 1), 7, 700, 10, QStringLiteral("2"));  // after the To month

    long long run = 0;
    ASSERT_TRUE(BuildEr1Rows(*session, day(4, 15), day(6, 10), run));
    WriteResult st;
    const QList<Er1Row> rows = ComputeEr1Rows(*session, day(4, 15), day(6, 10), st);
    ASSERT_EQ(rows.size(), 2);
    const Er1Row& bolts = rows[1].heading == QLatin1String("7318.15") ? rows[1] : rows[0];
    const Er1Row& wire = rows[1].heading == QLatin1String("7217") ? rows[1] : rows[0];
    EXPECT_EQ(bolts.qty, 15);
    EXPECT_EQ(bolts.assVal, rs(1500));
    EXPECT_EQ(bolts.exVal, rs(170));
    EXPECT_EQ(bolts.etVal, rs(30));
    EXPECT_EQ(bolts.exRate, 12);
    EXPECT_EQ(bolts.unit, QStringLiteral("KGS"));
    EXPECT_TRUE(wire.exVal.isZero());
    EXPECT_EQ(wire.exRate, 0);
    EXPECT_EQ(count(session->cnDat, QStringLiteral("ER1"), QStringLiteral("ER1Id = ?"), {run}), 2);

    EXPECT_EQ(ListEr1Sales(*session, day(4, 15), day(6, 10), st), QStringLiteral("INV105"));
    const ReportRunSettings r = shownRead(prompter(), [&](WriteResult& notes) {
        return Er1RunSettings(*session, day(4, 15), day(6, 10), {}, run, QStringLiteral("INV105"),
                              notes);
    });
    EXPECT_EQ(r.formulas.value(7),
              QStringLiteral("DateRange = 'From Apr-%1  To Jun-%1'").arg(yearStart().year()));
    EXPECT_EQ(r.formulas.value(8), QStringLiteral("SalNo = 'INV105'"));
    const QString text = render(r).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("7217")));
    EXPECT_TRUE(text.contains(QStringLiteral("Details of CENVAT credit")));
    EXPECT_FALSE(text.contains(QStringLiteral("INV106")));  // July stays out of the subreport

    long long second = run;
    ASSERT_TRUE(BuildEr1Rows(*session, day(4, 15), day(6, 10), second));
    EXPECT_EQ(count(session->cnDat, QStringLiteral("ER1")), 2);  // the first build's rows went
    ASSERT_TRUE(DeleteEr1Run(*session, second));
    EXPECT_EQ(count(session->cnDat, QStringLiteral("ER1")), 0);
}

// --- party-wise MRP percentages

TEST_F(ExciseRegistersTest, PartyPercentagesAreSavedAsDatedDefinitions) {
    const long long other =
        addAccount(QStringLiteral("Bharat Stores"), partyGrp, QStringLiteral("BS"));
    WriteResult st;
    QList<PartyExcise> parties = ShowPartyDefinitions(*session, partyGrp, day(4, 1), st);
    ASSERT_EQ(parties.size(), 2);
    parties[0].percent = rs(10);
    int added = 0;
    ASSERT_TRUE(SavePartyDefinitions(*session, day(4, 1), parties, &added));
    EXPECT_EQ(added, 2);  // the untouched party gets its 0.00
    EXPECT_EQ(PartyMrpPercent(*session, other, day(4, 1), test::ShownAfter(prompter()).told()),
              std::optional<double>(0.0));

    parties[0].percent = rs(12);
    ASSERT_TRUE(SavePartyDefinitions(*session, day(5, 1), parties, &added));
    EXPECT_EQ(added, 1);
    parties[0].percent = rs(10);
    ASSERT_TRUE(SavePartyDefinitions(*session, day(6, 1), parties, &added));
    EXPECT_EQ(added, 1);  // back to an earlier percentage: a new row all the same
    EXPECT_EQ(PartyMrpPercent(*session, party, day(5, 31), test::ShownAfter(prompter()).told()),
              std::optional<double>(12.0));
    EXPECT_EQ(PartyMrpPercent(*session, party, day(6, 1), test::ShownAfter(prompter()).told()),
              std::optional<double>(10.0));
    EXPECT_EQ(PartyMrpPercent(*session, party, day(4, 1).addDays(-1),
                              test::ShownAfter(prompter()).told()),
              std::nullopt);

    parties = ShowPartyDefinitions(*session, partyGrp, day(5, 15), st);
    EXPECT_EQ(parties[0].percent, rs(12));
    QList<QDate> dates = ListDefinitionDates(*session, st);
    EXPECT_EQ(dates, (QList<QDate>{day(4, 1), day(5, 1), day(6, 1)}));
}

// The ledger and the three registers all open their preview maximised.
TEST_F(ExciseRegistersTest, EveryRegisterPreviewOpensMaximised) {
    const QDate from = day(4, 1), to = day(4, 30);
    const ExciseLedger ledger{from, to, {}, {}, {}, {}, {}};
    const struct {
        const char* name;
        std::function<ReportRunSettings(WriteResult&)> build;
    } runs[] = {
        {"ledger",
         [&](WriteResult& n) { return LedgerPrintSettings(*session, ledger, 1, true, n); }},
        {"CENVAT",
         [&](WriteResult& n) {
             return CenvatRunSettings(*session, {from, to, true}, {}, 1, n);
         }},
        {"PLA", [&](WriteResult& n) { return PlaRunSettings(*session, from, {}, {}, 1, n); }},
        {"E.R.-1",
         [&](WriteResult& n) { return Er1RunSettings(*session, from, to, {}, 1, QString(), n); }},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        WriteResult notes;
        EXPECT_EQ(run.build(notes).windowState, 2);
    }
}

}  // namespace
