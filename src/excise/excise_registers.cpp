/*
 * Prepares the data and the settings for three excise prints. For each print one group of
 * functions reads the figures and stores them as a numbered run, another returns report settings
 * that name this run, and a last one deletes it. The CENVAT and PLA runs go through the work run
 * helpers into the work file, while the E.R.-1 rows are written to the year file inside a
 * WriteUnit. Readers report failure through a WriteResult and still return what they have so far,
 * so a caller must test it before using the value.
 */
#include "excise/excise_registers.h"

#include <QHash>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "core/work_run.h"
#include "excise/excise_reports.h"
#include "platform/write_unit.h"
#include "printing/report_formula.h"

namespace hal::excise {

namespace {

const WorkTable kCenvatTable{QStringLiteral("tempEx"), QStringLiteral("RunId")};
const WorkTable kPlaTable{QStringLiteral("TPLA"), QStringLiteral("RunId")};
// The order must match the values BuildPlaRegister appends: fifteen columns, fifteen values for
// each row.
const QStringList kPlaColumns{
    QStringLiteral("RunId"),    QStringLiteral("PLAId"),    QStringLiteral("SrNo"),
    QStringLiteral("DocDate"),  QStringLiteral("DocName"),  QStringLiteral("DocNo"),
    QStringLiteral("BasCrExd"), QStringLiteral("BasDbExd"), QStringLiteral("BasBalExd"),
    QStringLiteral("EduCr"),    QStringLiteral("EduDb"),    QStringLiteral("EduBal"),
    QStringLiteral("SHeCr"),    QStringLiteral("SHeDb"),    QStringLiteral("SHeBal")};

// Gives 2018-10-05 for 5 October 2018. In this form text order is date order, which the range
// conditions of the queries depend on.
QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

QString dmy(const QDate& d) {
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

// The destination of a register window's "&Screen", "&Printer" or "&File".
void registerDestination(const PrintOutput& output, ReportRunSettings& r) {
    setReportDestination(output, r, false);
}

// An amount cell of an opening row prints empty.
QVariant amountOrEmpty(const Money& m, bool empty) {
    // A null QVariant is stored as Null, while a zero credit or debit on an ordinary row is still
    // written as zero.
    return empty ? QVariant() : m.toVariant();
}

}  // namespace

// --- CENVAT register

QString ListCenvatPaidSales(const Session& s, const QDate& from, const QDate& to, WriteResult& st,
                            int* rows) {
    // The dates are used as given, not widened to whole months as in ListEr1Sales.
    return salesDocumentList(s, from, to, QStringLiteral("1"), st, rows);
}

WriteResult WriteCenvatSalesList(const Session& s, const QString& list, long long& runId) {
    return ReplaceWorkRun(
        s.cnWork, kCenvatTable, runId, [&](RowWriter& work, long long run, WriteResult& st) {
            RowValues r;
            // The apostrophes and the bracket are part of the stored text: a list of 12,14 is kept
            // as '12,14)' and an empty list as ')'.
            r.set(QStringLiteral("RunId"), run)
                .set(QStringLiteral("tblid"), s.intSelNewId)
                .set(QStringLiteral("DocNo"), u'\'' + list + QStringLiteral(")'"));
            work.insertRow(kCenvatTable.table, r, st);
        });
}

WriteResult DeleteCenvatRun(const Session& s, long long runId) {
    return DeleteWorkRun(s.cnWork, kCenvatTable, runId);
}

QString formulaDate(const QDate& d) {
    return QStringLiteral("date(%1,%2,%3)")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

ReportRunSettings CenvatRunSettings(const Session& s, const CenvatChoice& c,
                                    const PrintOutput& output, long long runId,
                                    WriteResult& notes) {
    ReportRunSettings r;
    r.windowState = 2;  // the viewer options: a maximised preview
    registerDestination(output, r);
    // The template joins the run's tempEx row through the formula CenvatRun.
    r.formulas.insert(11, QStringLiteral("CenvatRun = ") + QString::number(runId));
    if (c.standard) {
        r.reportFileName = templatePath(s, QStringLiteral("rptCENVATEX.rpt"));
        // Takes rows of kind 170, and rows of kind 165 only when IsPay is '1'. The outer brackets
        // around the "or" keep the company, date and amount conditions in force for both kinds.
        r.selectionFormula =
            QStringLiteral("{EX1.EXDocDate} >= ") + formulaDate(c.from) +
            QStringLiteral(" and {EX1.EXDocdate} <= ") + formulaDate(c.to) +
            QStringLiteral(" and {EX1.NewId} = ") + QString::number(s.intSelNewId) +
            QStringLiteral(" and {EX1.OldId} = ") + QString::number(s.intSelOldId) +
            QStringLiteral(
                " And {Ex1.Examt} > 0 And ({Ex1.ExDocId} = 170 or ({Ex1.ExDocId} = "
                "165 And {Ex1.IsPay} = '1'))");
        // ActMst, PrdMst, UnitMst from the masters, EX1 from the year, tempEx from the work file.
        addDataFiles(r.dataFiles, s, DataFile::Masters, 0, 2);
        // The numbers are positions of tables in this template, so they have to change together
        // with its table order.
        addDataFiles(r.dataFiles, s, DataFile::Year, 3, 3);
        addDataFiles(r.dataFiles, s, DataFile::Work, 4, 4);
    } else {
        r.reportFileName = templatePath(s, QStringLiteral("rptCENVATEXCUST.rpt"));
        r.formulas.insert(12, QStringLiteral("RptTitle = 'CENVAT register from ") + dmy(c.from) +
                                  QStringLiteral(" to ") + dmy(c.to) + u'\'');
        // The last condition ties each detail line to its own bill; without it the lines of one
        // bill could be paired with another. Unlike the standard report, this one sets no
        // condition on the amount or on IsPay.
        r.selectionFormula =
            QStringLiteral("{Sp.docdate} >= ") + formulaDate(c.from) +
            QStringLiteral(" and {Sp.docdate} <= ") + formulaDate(c.to) +
            QStringLiteral(" and {SP.NewId} = ") + QString::number(s.intSelNewId) +
            QStringLiteral(" and {SP.OldId} = ") + QString::number(s.intSelOldId) +
            QStringLiteral(" and {SP.DocId} in [170] and {SP.SPId} = {SPDet.SPId}");
        // SP and SPDet from the year, ActMst and PrdMst from the masters, tempEx from the work
        // file.
        addDataFiles(r.dataFiles, s, DataFile::Year, 0, 1);
        // The customised template has another table order than the standard one: the year file
        // takes positions 0 and 1, the masters 2 and 3. Only the work table keeps position 4 in
        // both.
        addDataFiles(r.dataFiles, s, DataFile::Masters, 2, 3);
        addDataFiles(r.dataFiles, s, DataFile::Work, 4, 4);
    }
    exciseCompanyFormulas(s, r.formulas, notes);
    // The first day of the period itself is passed here, whereas plaBalance in ReadPlaRegister is
    // given the day before.
    cenvatOpeningFormulas(cenvatOpenings(s, c.from, notes), r.formulas);
    // The apostrophes make the value a text literal within the formula, as in Daterange = 'From
    // 01-10-2018  To 31-10-2018'.
    r.formulas.insert(10, QStringLiteral("Daterange = 'From ") + dmy(c.from) +
                              QStringLiteral("  To ") + dmy(c.to) + u'\'');
    return r;
}

// --- PLA register

PlaRegister ReadPlaRegister(const Session& s, const QDate& from, const QDate& to, WriteResult& st) {
    PlaRegister reg;
    // Entries dated on the first day are listed as rows, so the opening must stop a day earlier or
    // they would count twice. A register from 2018-10-01 opens with the balance of 2018-09-30.
    const QDate before = from.addDays(-1);
    reg.opening = {plaBalance(s, DutyHead::Excise, before, st),
                   plaBalance(s, DutyHead::EduCess, before, st),
                   plaBalance(s, DutyHead::SHCess, before, st)};
    // The date is left invalid on purpose: BuildPlaRegister recognises the opening row by it and
    // leaves the date, credits and debits empty.
    PlaRow opening;
    opening.srNo = 1;
    opening.docName = QStringLiteral("Opening Balance");
    opening.balance = reg.opening;
    reg.rows << opening;

    // The left join keeps PLA entries that have no voucher in File1; their last three columns come
    // back null. Ordering by PLAId within a day fixes the sequence in which the running balance is
    // formed. The code below reads columns by position, so a change to the select list must be
    // carried through to every index.
    QSqlQuery q = runQuery(
        s.cnDat2,
        QStringLiteral(
            "Select p.PLADate, p.DocType, p.FrDocPref, p.FrDocNo, p.ToDocPref, p.ToDocNo, "
            "p.FrDate, p.ToDate, p.CrAmtEX, p.DrAmtEX, p.CrAmtET, p.DrAmtET, p.CrAmtHe, "
            "p.DrAmtHe, f.DocPref, f.DocNo, f.File1Id from PLA p left join File1 f on "
            "f.File1Id = p.File1Id and p.File1Id > 0 where p.NewId = ? and p.OldId = ? and "
            "p.PLADate >= ? and p.PLADate <= ? order by p.PLADate, p.PLAId"),
        {s.intSelNewId, s.intSelOldId, iso(from), iso(to)});
    if (!q.isActive()) {
        // The register returned with this failure holds the opening row alone.
        st.fail(DbError::from(q.lastError(), s.cnDat2));
        return reg;
    }
    DutyAmounts bal = reg.opening;
    while (q.next()) {
        PlaRow r;
        // The opening row already has number 1, so the first entry of the period gets 2.
        r.srNo = reg.rows.size() + 1;
        // The first ten characters are the date part, so a stored time after it does no harm. The
        // date has to parse, since an invalid one marks the opening row.
        r.date = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
        const QString docType = q.value(1).toString();
        if (docType == kSaleDocType) {
            auto day = [&](int i) {
                return dmy(QDate::fromString(q.value(i).toString().left(10), Qt::ISODate));
            };
            // A sales debit covers a range of documents and is described by it. Prefix A with
            // numbers 1 to 9 in October 2018 gives "Debited against from A1 to A9 from date
            // 01-10-2018 to 31-10-2018".
            r.docName = QStringLiteral("Debited against from ") + q.value(2).toString() +
                        q.value(3).toString() + QStringLiteral(" to ") + q.value(4).toString() +
                        q.value(5).toString() + QStringLiteral(" from date ") + day(6) +
                        QStringLiteral(" to ") + day(7);
        } else {
            r.docName = docType;
        }
        // A null File1Id means the join found no voucher; docNo then stays null and is stored as
        // empty text.
        if (!q.value(16).isNull()) r.docNo = q.value(14).toString() + q.value(15).toString();
        // Credits lie in columns 8, 10 and 12 and debits in 9, 11 and 13, in the order ex, et, he
        // of DutyAmounts.
        r.credit = {Money::fromVariant(q.value(8)), Money::fromVariant(q.value(10)),
                    Money::fromVariant(q.value(12))};
        r.debit = {Money::fromVariant(q.value(9)), Money::fromVariant(q.value(11)),
                   Money::fromVariant(q.value(13))};
        // Each head is carried on separately from the row before. An excise balance of 1000 with a
        // credit of 500 and a debit of 300 becomes 1200, and the next row starts from there.
        bal = {bal.ex + r.credit.ex - r.debit.ex, bal.et + r.credit.et - r.debit.et,
               bal.he + r.credit.he - r.debit.he};
        r.balance = bal;
        reg.rows << r;
    }
    return reg;
}

WriteResult BuildPlaRegister(const Session& s, const PlaRegister& reg, long long& runId) {
    return ReplaceWorkRun(
        s.cnWork, kPlaTable, runId, [&](RowWriter& work, long long run, WriteResult& st) {
            // The key is asked for once and then counted up in memory, so the rows get consecutive
            // PLAId values in register order.
            long long id = work.nextKey(kPlaTable.table, QStringLiteral("PLAId"), st);
            if (!st) return;
            // A row without a name or a voucher (the opening row, a debit
            // entry) keeps an empty text there, never Null.
            auto text = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
            QVariantList values;
            for (const PlaRow& r : reg.rows) {
                const bool opening = !r.date.isValid();
                // All rows go into one flat list in the order of kPlaColumns. Balances are written
                // on the opening row too; only its date, credits and debits are left Null.
                values << run << id++ << r.srNo << (opening ? QVariant() : QVariant(iso(r.date)))
                       << text(r.docName) << text(r.docNo) << amountOrEmpty(r.credit.ex, opening)
                       << amountOrEmpty(r.debit.ex, opening) << r.balance.ex.toVariant()
                       << amountOrEmpty(r.credit.et, opening) << amountOrEmpty(r.debit.et, opening)
                       << r.balance.et.toVariant() << amountOrEmpty(r.credit.he, opening)
                       << amountOrEmpty(r.debit.he, opening) << r.balance.he.toVariant();
            }
            work.insertRows(kPlaTable.table, kPlaColumns, values, st);
        });
}

WriteResult DeletePlaRun(const Session& s, long long runId) {
    return DeleteWorkRun(s.cnWork, kPlaTable, runId);
}

ReportRunSettings PlaRunSettings(const Session& s, const QDate& from, const PlaRegister& reg,
                                 const PrintOutput& output, long long runId, WriteResult& notes) {
    ReportRunSettings r;
    r.windowState = 2;  // the viewer options: a maximised preview
    registerDestination(output, r);
    r.reportFileName = templatePath(s, QStringLiteral("rptPLA.rpt"));
    // TPLA can hold the runs of several windows, and this condition limits the print to one of
    // them.
    r.selectionFormula = QStringLiteral("{TPLA.RunId} = ") + QString::number(runId);
    exciseCompanyFormulas(s, r.formulas, notes);
    r.formulas.insert(7, QStringLiteral("CompDiv = '") + s.strCompExDiv + u'\'');
    r.formulas.insert(8, QStringLiteral("CompRng = '") + s.strCompExRange + u'\'');
    r.formulas.insert(9, formulaSlot(QStringLiteral("CompExComm"), s.strCompExComm));
    // The caption is made from the start date alone, so any start day in October 2018 names that
    // month whatever the end date is.
    r.formulas.insert(10, QStringLiteral("Daterange = 'For the month of ") +
                              from.toString(QStringLiteral("MMM")) + QStringLiteral(" - ") +
                              from.toString(QStringLiteral("yyyy")) + QStringLiteral(" .'"));
    // The three openings are inserted without apostrophes, as numbers. They come from the register
    // in memory, so reg must be the one that was written under runId, or the formulas would
    // disagree with the first printed row.
    r.formulas.insert(11, QStringLiteral("OpExcise = ") + reg.opening.ex.toString());
    r.formulas.insert(12, QStringLiteral("OpECess = ") + reg.opening.et.toString());
    r.formulas.insert(13, QStringLiteral("OpHe= ") + reg.opening.he.toString());
    addDataFiles(r.dataFiles, s, DataFile::Work, 0, 0);
    return r;
}

// --- E.R.-1 return

QList<Er1Row> ComputeEr1Rows(const Session& s, const QDate& from, const QDate& to,
                             WriteResult& st) {
    // Works in two passes: the products give one row per chapter heading, then the sales are added
    // to these rows. A heading without sales therefore stays in the result with zero amounts.
    QList<Er1Row> rows;
    // Returns true and records the error in st when a query did not run; the caller then gets the
    // rows collected so far.
    auto failed = [&](const QSqlQuery& q, const QSqlDatabase& db) {
        if (q.isActive()) return false;
        st.fail(DbError::from(q.lastError(), db));
        return true;
    };
    // The headings in their order, and each product's heading and unit.
    QSqlQuery products = runQuery(
        s.cnMst,
        QStringLiteral("Select p.PrdId, upper(trim(coalesce(p.PrdChaptHead,''))), u.UnitSName "
                       "from PrdMst p left join UnitMst u on u.UnitId = p.PrdUnit1Id "
                       "where p.NewId = ? order by 2, p.PrdId"),
        {s.intSelNewId});
    if (failed(products, s.cnMst)) return rows;
    // Both maps hold positions in rows rather than pointers, which stay valid while the list
    // grows.
    QHash<QString, int> headingRow;
    QHash<long long, int> productRow;
    while (products.next()) {
        const QString heading = products.value(1).toString();
        // Headings are compared trimmed and in upper case, so products entered as "ab1" and " AB1
        // " share one row. A blank or missing heading forms a row of its own.
        int i = headingRow.value(heading, -1);
        if (i < 0) {
            i = int(rows.size());
            headingRow.insert(heading, i);
            Er1Row r;
            r.heading = heading;
            rows << r;
        }
        // The unit of the heading's last product.
        rows[i].unit = products.value(2).toString();
        productRow.insert(products.value(0).toLongLong(), i);
    }

    // One grouped scan of the months' sales by product; the rates are those
    // of each product's first row (min() picks the row of the bare columns).
    QSqlQuery sales = runQuery(
        s.cnDat,
        QStringLiteral("Select ExPrdId, total(ExAmt), total(ETAmt), total(ExQty), total(AssVal), "
                       "min(ExDocDate || ' ' || printf('%015d', Ex1Id)), ExRate, ETRate "
                       "from EX1 where NewId = ? And OldId = ? And ExDocId = 165 And "
                       "ExDocDate >= ? And ExDocDate <= ? group by ExPrdId"),
        {s.intSelNewId, s.intSelOldId, iso(monthStart(from)), iso(monthEnd(to))});
    if (failed(sales, s.cnDat)) return rows;
    QHash<int, QString> firstOfHeading;
    while (sales.next()) {
        const int i = productRow.value(sales.value(0).toLongLong(), -1);
        // Sales of a product that is not among the company's products are left out of the return.
        if (i < 0) continue;
        Er1Row& r = rows[i];
        // Several products can share a heading, so the totals are added to the row and not
        // assigned.
        r.exVal += Money::fromVariant(sales.value(1));
        r.etVal += Money::fromVariant(sales.value(2));
        r.qty += sales.value(3).toDouble();
        r.assVal += Money::fromVariant(sales.value(4));
        // The text is the date followed by the row number padded to fifteen digits, so comparing
        // text orders by date and then by Ex1Id. Without the padding row 10 would sort before row
        // 9. The groups need not arrive in date order, so each is compared, and the heading ends
        // with the rates of its earliest sale over all its products.
        const QString first = sales.value(5).toString();
        if (!firstOfHeading.contains(i) || first < firstOfHeading.value(i)) {
            firstOfHeading.insert(i, first);
            r.exRate = sales.value(6).toDouble();
            r.etRate = sales.value(7).toDouble();
        }
    }
    return rows;
}

WriteResult BuildEr1Rows(const Session& s, const QDate& from, const QDate& to, long long& runId) {
    WriteResult st;
    // The figures are computed before the write unit is opened, so a failed read leaves the stored
    // run untouched.
    const QList<Er1Row> rows = ComputeEr1Rows(s, from, to, st);
    if (!st) return st;
    WriteUnit unit(s.cnDat, QStringLiteral("er1_build"));
    if (!unit.active()) {
        st.fail(unit.error());
        return st;
    }
    RowWriter w(s.cnDat);
    // A runId of zero or less means there is no earlier run to remove.
    if (runId > 0 && !w.exec(QStringLiteral("Delete from ER1 where ER1Id = ?"), {runId}, st))
        return st;
    // One number serves the whole run: every heading's row carries the same ER1Id, which the
    // report selects on.
    const long long run = w.nextKey(QStringLiteral("ER1"), QStringLiteral("ER1Id"), st);
    if (!st) return st;
    // Thirteen columns, to be matched in order by the values appended for each row below.
    const QStringList columns{
        QStringLiteral("ER1Id"),     QStringLiteral("FrDate"), QStringLiteral("ToDate"),
        QStringLiteral("ChptHdNo"),  QStringLiteral("Unit"),   QStringLiteral("TotQty"),
        QStringLiteral("TotAssVal"), QStringLiteral("ExRate"), QStringLiteral("ExVal"),
        QStringLiteral("ETRate"),    QStringLiteral("ETVal"),  QStringLiteral("HERate"),
        QStringLiteral("HEAmt")};
    QVariantList values;
    // FrDate and ToDate keep the dates as chosen, although the sales were summed over whole
    // months. The heading is cut to 20 characters and the unit to 10, and HERate and HEAmt are
    // written as zero.
    for (const Er1Row& r : rows)
        values << run << iso(from) << iso(to) << r.heading.left(20) << r.unit.left(10) << r.qty
               << r.assVal.toVariant() << r.exRate << r.exVal.toVariant() << r.etRate
               << r.etVal.toVariant() << 0.0 << 0.0;
    // With no headings there is nothing to insert, yet the unit is still committed and the caller
    // gets a run number without rows.
    if (!values.isEmpty() && !w.insertRows(QStringLiteral("ER1"), columns, values, st)) return st;
    if (!unit.commit()) {
        st.fail(unit.error());
        return st;
    }
    // Assigned only after the commit, so on every failure the caller keeps the number of its
    // earlier run.
    runId = run;
    return st;
}

WriteResult DeleteEr1Run(const Session& s, long long runId) {
    WriteResult st;
    // Nothing has been built yet, which counts as success.
    if (runId <= 0) return st;
    WriteUnit unit(s.cnDat, QStringLiteral("er1_delete"));
    if (!unit.active()) {
        st.fail(unit.error());
        return st;
    }
    RowWriter w(s.cnDat);
    // The commit is tried only when the delete worked; a failed delete has already been recorded
    // in st by exec.
    if (w.exec(QStringLiteral("Delete from ER1 where ER1Id = ?"), {runId}, st) && !unit.commit())
        st.fail(unit.error());
    return st;
}

QString ListEr1Sales(const Session& s, const QDate& from, const QDate& to, WriteResult& st) {
    // The period is widened to whole months: 2018-10-05 to 2018-11-10 is read as 2018-10-01 to
    // 2018-11-30. ComputeEr1Rows and the subreport use the same bounds, and all three must stay
    // alike for the list to fit the figures.
    return salesDocumentList(s, monthStart(from), monthEnd(to), QStringLiteral("2"), st);
}

ReportRunSettings Er1RunSettings(const Session& s, const QDate& from, const QDate& to,
                                 const PrintOutput& output, long long runId,
                                 const QString& salesList, WriteResult& notes) {
    ReportRunSettings r;
    r.windowState = 2;  // the viewer options: a maximised preview
    registerDestination(output, r);
    r.reportFileName = templatePath(s, QStringLiteral("rptER1.rpt"));
    // The main report reads the stored run only, so the dates passed here shape its caption and
    // not its rows.
    r.selectionFormula = QStringLiteral("{ER1.ER1Id} = ") + QString::number(runId);
    exciseCompanyFormulas(s, r.formulas, notes);
    r.formulas.insert(7, QStringLiteral("DateRange = 'From ") +
                             from.toString(QStringLiteral("MMM-yyyy")) + QStringLiteral("  To ") +
                             to.toString(QStringLiteral("MMM-yyyy")) + u'\'');
    r.formulas.insert(8, formulaSlot(QStringLiteral("SalNo "), salesList));
    // ER1 and the register rows lie in the year file.
    addDataFiles(r.dataFiles, s, DataFile::Year, 0, 0);
    r.subreportName = QStringLiteral("RptCENVATDet.rpt");
    // The subreport does not use the run: it reads EX1 directly by company, year and whole months,
    // so it shows the register as it stands when printed.
    r.subreportSelection = QStringLiteral("{EX1.NewId} = ") + QString::number(s.intSelNewId) +
                           QStringLiteral(" and {EX1.OldId} = ") + QString::number(s.intSelOldId) +
                           QStringLiteral(" and {EX1.EXDocDate} >= ") +
                           formulaDate(monthStart(from)) +
                           QStringLiteral(" and {EX1.EXDocDate} <= ") + formulaDate(monthEnd(to));
    // Uses the start date as chosen, not the first of its month.
    const DutyAmounts open = cenvatOpenings(s, from, notes);
    r.subreportFormulas.insert(
        0, formulaSlot(QStringLiteral("OpBalEX"), FormatAmount(open.ex.toDouble(), 0)));
    r.subreportFormulas.insert(
        1, formulaSlot(QStringLiteral("OpBalET"), FormatAmount(open.et.toDouble(), 0)));
    // The subreport has its own list of data files, with positions counted from 0 again.
    addDataFiles(r.subreportDataFiles, s, DataFile::Year, 0, 0);
    addDataFiles(r.subreportDataFiles, s, DataFile::Masters, 1, 1);
    return r;
}

}  // namespace hal::excise
