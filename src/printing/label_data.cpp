/*
 * Turns the lines of a stock or sales document into rows of TblPrintLbl, one row per label, and
 * sets up the report that prints them. labelRequestOf reads the document head, PopLabelLines lists
 * its lines with suggested quantities, and buildLabelRows writes the ticked ones to the work
 * database under a run number. prepareLabelReport then limits the report to that run, and
 * deleteLabelRun clears it away. The document kind from kindOf steers both the listing and the
 * filling, so a change to one usually concerns the other. The label layout of a company is kept
 * separately in LabelSet.
 */
#include "printing/label_data.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "core/query.h"
#include "core/session.h"
#include "printing/print_settings.h"
#include "printing/product_rates.h"
#include "printing/report_runner.h"

namespace hal {

namespace {

// How a kind of document lists its lines and fills its labels.
enum class LabelKind {
    ReceiptNote,  // 125
    Production,   // 179 issue, 180 receipt, 165 sales invoice
    Other         // 199, 221, 228, 259
};

LabelKind kindOf(int docId) {
    if (docId == 125) return LabelKind::ReceiptNote;
    if (docId == 179 || docId == 180 || docId == 165) return LabelKind::Production;
    // Any number not named above lands here, including the 0 of a document that was not found.
    return LabelKind::Other;
}

// The text form of a count, which labelCount later reads back: 12 becomes "12" and 2.5 becomes
// "2.5".
QString numberText(double value) {
    return QString::number(value, 'g', 15);
}

// A row of a query by column name; a column the file lacks reads as Null, so
// that an older file does not stop the labels.
class RowReader {
  public:
    // The record is a copy of the current row, so the query must stand on a row here and may move
    // on afterwards.
    explicit RowReader(const QSqlQuery& q) : record_(q.record()) {}
    // A reader without a row stands for a document line that no longer exists: its columns read as
    // Null, and isEmpty() tells the two cases apart.
    RowReader() = default;
    QVariant value(const QString& column) const {
        const int i = record_.indexOf(column);
        return i < 0 ? QVariant() : record_.value(i);
    }
    double number(const QString& column) const { return ZTISNullNum(value(column)); }
    QString text(const QString& column) const { return ZTISNullStr(value(column)); }
    bool isEmpty() const { return record_.isEmpty(); }

  private:
    QSqlRecord record_;
};

// The empty text of a column the labels give as empty: a null QString
// would bind as Null.
QString emptyIfNone(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

QString productText(const Session& s, const QString& column, long long prdId, WriteResult& st) {
    return GetSqlTextNoted(
        s.cnMst, QStringLiteral("Select %1 from PrdMst where PrdId = ?").arg(column), {prdId}, st);
}

// "RetlCode equal to 0": a stored number 0, not an empty text.
bool isZeroCode(const QVariant& v) {
    // "0" and "0.00" count as zero; Null, an empty text and "A1" do not, because none of them
    // converts to a number.
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    return ok && n == 0;
}

// Builds the text as label, description, number and source: "(Printing label) ", "No file", 7 and
// "Report" give "(Printing label) No file 7 Report".
UserMessage failureOf(const QString& label, const QString& title, MsgIcon icon, const DbError& e) {
    return {label + e.description + u' ' + QString::number(e.number) + u' ' + e.source, title,
            icon};
}

// The MRP of the product's newest rate entry whose MRP is above 0, of any
// rate type and date; 0 when there is none.
double newestMrp(const Session& s, long long prdId, WriteResult& st) {
    return GetSqlNumberNoted(
        s.cnMst,
        QStringLiteral(
            "Select MRP from PrtyWRate where PrdId = ? and MRP > 0 order by RateDate DESC"),
        {prdId}, st);
}

// The tax text as the labels have always carried it: the tax kind (1 VAT) and
// the rate as of the document date.
QString taxText(const Session& s, const QDate& date, long long prdId) {
    constexpr int kRateTaxKind = 5;
    constexpr int kRateTaxRate = 6;
    const double kind = GetProductRate(s, date, prdId, 0, kRateTaxKind);
    const double rate = GetProductRate(s, date, prdId, 0, kRateTaxRate);
    // With kind 1 and a rate of 5 this gives "VAT  5%" with two spaces, otherwise " 5%" with a
    // leading one. The text is cut to 15 characters.
    return ((kind == 1 ? QStringLiteral("VAT ") : QString()) + u' ' + numberText(rate) + u'%')
        .left(15);
}

// The product's name parts: PrdNameN of the PrdMstN row its PrdIdN names.
void setNameParts(const Session& s, long long prdId, RowValues& row, WriteResult& st) {
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral("Select PrdId1, PrdId2, PrdId3, PrdId4, PrdId5 from PrdMst where PrdId = ?"),
        {prdId});
    const bool found = q.next();
    // The number k picks table, column and key together: k = 3 reads PrdName3 from PrdMst3 by
    // PrdId3. A product that is not found looks up id 0, and the five columns are set in either
    // case, empty where there is no name.
    for (int k = 1; k <= 5; ++k) {
        const long long partId = found ? q.value(k - 1).toLongLong() : 0;
        row.set(
            QStringLiteral("PrdName%1").arg(k),
            emptyIfNone(GetSqlTextNoted(
                s.cnMst, QStringLiteral("Select PrdName%1 from PrdMst%1 where PrdId%1 = ?").arg(k),
                {partId}, st)));
    }
}

void setExtraFields(const Session& s, const LabelRequest& r, const RowReader& line,
                    RowValues& row) {
    // A request may name another document to take the extra fields from; 0 means the printed
    // document itself.
    const long long spId = r.extSpId ? r.extSpId : r.spId;
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("Select SPDetFldName, SPDetFldVal from SPDetExt where "
                                          "SPId = ? and SPDetId = ?"),
                           {spId, line.value(QStringLiteral("SrNo"))});
    // The first five rows fill the pairs PrdExt1/PrdExt1Val to PrdExt5/PrdExt5Val; pairs without a
    // row become empty texts and further rows are not read.
    for (int k = 1; k <= 5; ++k) {
        const bool has = q.next();
        row.set(QStringLiteral("PrdExt%1").arg(k),
                emptyIfNone(has ? ZTISNullStr(q.value(0)) : QString()));
        row.set(QStringLiteral("PrdExt%1Val").arg(k),
                emptyIfNone(has ? ZTISNullStr(q.value(1)) : QString()));
    }
}

void setParty(const Session& s, const LabelRequest& r, RowValues& row, WriteResult& st) {
    const QVariant actId = GetSqlValueNoted(
        s.cnDat, QStringLiteral("Select Act1Id from SP where SPId = ?"), {r.spId}, st);
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("Select ActName, MAdd1, MAdd2, MCity, MPhoneO, MPin "
                                          "from ActMst, ActDet where ActMst.ActId = ActDet.ActId "
                                          "and ActMst.ActId = ?"),
                           {actId.toLongLong()});
    // Without a matching account the party columns are left out of the row, not set to empty.
    if (!q.next()) return;
    // The order must match the column list of the query above, as the values are assigned by
    // position.
    const char* columns[] = {"PartyName", "PartyAdd1",  "PartyAdd2",
                             "PartyCity", "PartyPhone", "PartyPin"};
    for (int i = 0; i < 6; ++i) row.set(QString::fromLatin1(columns[i]), ZTISNullStr(q.value(i)));
}

void setDate(RowValues& row, const QString& column, const QVariant& value) {
    // A missing date leaves its column out of the row altogether, so no empty text is written to a
    // date column.
    if (value.isNull() || value.toString().isEmpty()) return;
    row.set(column, value);
}

// The row of a label of one list line; `line` is the document line, empty
// when it is gone.
RowValues labelRow(const Session& s, const LabelRequest& r, const LabelLine& l,
                   const RowReader& line, WriteResult& st) {
    const LabelKind kind = kindOf(r.docId);
    // The product comes from the list line, not from the document line: for document 179 the list
    // holds PrdId2, the product the labels are for.
    const long long prdId = l.prdId.toLongLong();
    RowValues row;
    row.set(QStringLiteral("PrdId"), prdId);
    row.set(QStringLiteral("RetlCode"), l.retailCode.left(20));
    // Production documents take the MRP from the product's rate entries; the others take it from
    // the document line.
    row.set(QStringLiteral("MrpRate"), kind == LabelKind::Production
                                           ? newestMrp(s, prdId, st)
                                           : line.number(QStringLiteral("MrpRate")));
    row.set(QStringLiteral("DiscRate"),
            kind == LabelKind::Other ? line.number(QStringLiteral("ExRate")) : 0.0);
    row.set(QStringLiteral("WSQty"), l.wsQty);
    row.set(QStringLiteral("WSRate"), l.wsRate);
    // A receipt note sets neither packing nor expiry date. Production labels take the packing date
    // from MfgDate, the other kinds from PackDate.
    if (kind == LabelKind::Production)
        setDate(row, QStringLiteral("DatePack"), line.value(QStringLiteral("MfgDate")));
    else if (kind == LabelKind::Other)
        setDate(row, QStringLiteral("DatePack"), line.value(QStringLiteral("PackDate")));
    if (kind != LabelKind::ReceiptNote)
        setDate(row, QStringLiteral("DateExp"), line.value(QStringLiteral("ExpDate")));
    if (kind == LabelKind::Production)
        row.set(QStringLiteral("BatchNo"), line.text(QStringLiteral("RgEntNo")));
    row.set(QStringLiteral("Remarks"), line.text(QStringLiteral("DRemark")).left(50));
    row.set(QStringLiteral("CompName"), s.strCompName.left(100));
    row.set(QStringLiteral("CompAdd"),
            (s.strCompAdd1 + u' ' + s.strCompAdd2 + u' ' + s.strCompCity).left(100));
    row.set(QStringLiteral("CompPhone"), (s.strCompPhone + u' ' + s.strCompPhone2).left(50));
    if (kind == LabelKind::Other) row.set(QStringLiteral("CompPin"), s.strCompPin.left(10) + u' ');
    setNameParts(s, prdId, row, st);
    row.set(QStringLiteral("Tax"), taxText(s, r.date, prdId));
    if (kind == LabelKind::Other) {
        // The extra fields are set even when the document line is gone, and are then empty,
        // whereas the party is only read while the line exists.
        setExtraFields(s, r, line, row);
        if (!line.isEmpty()) setParty(s, r, row, st);
    }
    row.set(QStringLiteral("SrNo"), line.isEmpty() ? 0 : int(line.number(QStringLiteral("SrNo"))));
    row.set(QStringLiteral("RgEntNo"), emptyIfNone(line.text(QStringLiteral("RgEntNo"))));
    row.set(QStringLiteral("BillNo"), r.billNo);
    return row;
}

}  // namespace

LabelRequest labelRequestOf(const Session& s, long long spId, bool packCode) {
    LabelRequest r;
    r.spId = spId;
    r.packCode = packCode;
    QSqlQuery q = runQuery(
        s.cnDat, QStringLiteral("Select DocId, DocPref, DocNo, DocDate from SP where SPId = ?"),
        {spId});
    // When the document is missing or cannot be read, the request carries only spId and packCode;
    // the rest keeps its defaults.
    if (!q.next()) return r;
    r.docId = q.value(0).toInt();
    r.billNo = (ZTISNullStr(q.value(1)) + ZTISNullStr(q.value(2))).trimmed();
    // Only the date part is parsed, so a stored time after the first ten characters does no harm.
    // The date later decides which tax rate applies.
    r.date = QDate::fromString(q.value(3).toString().left(10), Qt::ISODate);
    return r;
}

QList<LabelLine> PopLabelLines(const Session& s, const LabelRequest& r, WriteResult& st) {
    QList<LabelLine> out;
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("Select SPDet.* from SP, SPDet where SP.SPId = "
                                          "SPDet.SPId and SP.SPId = ? order by SrNo"),
                           {r.spId});
    // A failed read and a document without lines both return an empty list; only the failure marks
    // st.
    if (!q.isActive()) {
        st.fail(failureOf(QStringLiteral("(Populating) "), kTitleInformation, MsgIcon::Information,
                          DbError::from(q.lastError(), s.cnDat)));
        return out;
    }
    const LabelKind kind = kindOf(r.docId);
    // Narrower than LabelKind::Production: true for 179 alone. Documents 180 and 165 share that
    // kind but are listed by PrdId and Qty without the test on RetlCode.
    const bool production = r.docId == 179;
    while (q.next()) {
        const RowReader line(q);
        const double qty = line.number(QStringLiteral("Qty"));
        double count = qty;
        if (kind == LabelKind::Other) {
            // Nothing writes Qtylbl: without one the line's quantity is its count.
            count = line.number(QStringLiteral("Qtylbl"));
            if (count == 0) count = qty;
        } else if (production) {
            // For 179 only lines whose RetlCode is a stored zero are listed, and the count comes
            // from QtyPrd2 instead of Qty.
            if (!isZeroCode(line.value(QStringLiteral("RetlCode")))) continue;
            count = line.number(QStringLiteral("QtyPrd2"));
        }
        // Other kinds are tested on the label count, the rest on Qty. A line of 179 with Qty 10
        // and QtyPrd2 0 is therefore listed, with the quantity "0", and produces no labels.
        if ((kind == LabelKind::Other ? count : qty) <= 0) continue;

        const long long prdId =
            line.value(production ? QStringLiteral("PrdId2") : QStringLiteral("PrdId"))
                .toLongLong();
        LabelLine l;
        l.quantity = numberText(count);
        l.productName = productText(s, QStringLiteral("PrdName"), prdId, st);
        l.prdId = QString::number(prdId);
        l.detId = line.text(QStringLiteral("SPDetId"));
        const QString packCode = line.text(QStringLiteral("PackCode"));
        if (kind == LabelKind::Other) {
            l.retailCode = line.text(QStringLiteral("RetlCode"));
            l.wsQty = line.text(QStringLiteral("Qty4"));
            l.wsRate = line.text(QStringLiteral("WSRate"));
            l.productCode = line.text(QStringLiteral("RgEntNo"));
        } else {
            // With packCode set, the label shows the line's own PackCode and ArtNo; without it,
            // the product's PrdCode and the line's quantity.
            l.retailCode =
                r.packCode ? packCode : productText(s, QStringLiteral("PrdCode"), prdId, st);
            l.wsQty = r.packCode ? line.text(QStringLiteral("ArtNo")) : numberText(qty);
            l.wsRate = line.text(QStringLiteral("Rate"));
            // 125 and 179 show the pack code here whatever the request says; 180 and 165 read the
            // product's code.
            l.productCode = kind == LabelKind::ReceiptNote || production
                                ? packCode
                                : productText(s, QStringLiteral("PrdCode"), prdId, st);
        }
        out.append(l);
    }
    return out;
}

int labelCount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Text that is no number, infinite values and anything beyond a million count as no labels,
    // which also keeps the conversion to int in range. A negative number passes through, and the
    // callers treat it as none.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e6) return 0;
    // So 2.5 gives 2 labels and 3.5 gives 4.
    return int(std::nearbyint(value));  // the default rounding: halves to the even number
}

LabelRun buildLabelRows(const Session& s, const LabelRequest& r, const QList<LabelLine>& lines,
                        const QString& blankLabels, long long previousRunNo,
                        const std::function<void(int, int)>& progress) {
    LabelRun run;
    // Removing the previous run, taking the new number and inserting the rows happen in one
    // transaction. The early returns rely on st already holding the failure.
    run.result = writeInTransaction(s.cnWork, [&](RowWriter& w, WriteResult& st) {
        if (previousRunNo > 0 &&
            !w.exec(QStringLiteral("Delete from TblPrintLbl where RunNo = ?"), {previousRunNo}, st))
            return;
        // This table is emptied completely, not just for the previous run.
        if (!w.exec(QStringLiteral("Delete from TblPrintLblExt"), {}, st)) return;
        // The number is taken after the deletion above, so the removed run no longer counts
        // towards the maximum.
        run.runNo = w.nextId(QStringLiteral("Select Max(RunNo) from TblPrintLbl"), {}, st);
        if (!st.ok) return;
        int printId = 0;
        // The row is taken by value because PrintId differs for each label while the caller's row
        // is used again. Numbering runs through blanks and lines alike: 2 blanks and 3 labels get
        // PrintId 1 to 5.
        auto write = [&](RowValues row) {
            row.set(QStringLiteral("PrintId"), ++printId);
            row.set(QStringLiteral("RunNo"), run.runNo);
            return w.insertRow(QStringLiteral("TblPrintLbl"), row, st);
        };
        const int blanks = labelCount(blankLabels);
        // Blank labels are written first and so carry the lowest PrintIds of the run.
        for (int i = 0; i < blanks; ++i) {
            RowValues blank;
            blank.set(QStringLiteral("PrdId"), 0)
                .set(QStringLiteral("RetlCode"), QStringLiteral("0"))
                .set(QStringLiteral("MrpRate"), 0)
                .set(QStringLiteral("DiscRate"), 0);
            if (!write(blank)) return;
        }
        for (int i = 0; i < lines.size(); ++i) {
            const LabelLine& l = lines[i];
            const int count = l.ticked ? labelCount(l.quantity) : 0;
            if (count > 0) {
                // The document line is read again by its id, since the list holds only some of its
                // columns. If it has been deleted meanwhile, the labels are still written from the
                // list; a failed read ends the run.
                QSqlQuery q =
                    runQuery(s.cnDat, QStringLiteral("Select * from SPDet where SPDetId = ?"),
                             {l.detId.toLongLong()});
                if (!q.isActive()) {
                    st.fail(DbError::from(q.lastError(), s.cnDat));
                    return;
                }
                const RowReader line = q.next() ? RowReader(q) : RowReader();
                // The lookups are made once per line and the finished row is then inserted count
                // times.
                const RowValues row = labelRow(s, r, l, line, st);
                for (int c = 0; c < count; ++c)
                    if (!write(row)) return;
            }
            // Progress counts list lines, not labels, and unticked lines are reported too, so it
            // reaches the total.
            if (progress) progress(i + 1, int(lines.size()));
        }
        run.rows = printId;
    });
    // After a failure the run number is cleared, so that a caller does not print or delete a run
    // that was never completed.
    if (!run.result.ok) {
        run.runNo = 0;
        run.rows = 0;
    }
    return run;
}

WriteResult deleteLabelRun(const QSqlDatabase& cnWork, long long runNo) {
    // 0 is the run number of a failed build, so there is nothing to delete and no transaction is
    // opened.
    if (runNo <= 0) return {};
    return writeInTransaction(cnWork, [&](RowWriter& w, WriteResult& st) {
        w.exec(QStringLiteral("Delete from TblPrintLbl where RunNo = ?"), {runNo}, st);
    });
}

QString labelTemplate(int layout) {
    // Layout numbers start at 1: 1 is RptPrdLbl310.rpt and 8 is RptPrdLblExt.rpt. The position is
    // what LabelSet stores, so new names belong at the end; reordering would change the saved
    // choices.
    static const char* const names[kLabelLayouts] = {
        "RptPrdLbl310.rpt",    "RptPrdLbl.rpt",        "RptPrdLblLsr.rpt",    "RptPrdLblThrml.rpt",
        "RptPrdLblLsr513.rpt", "RptPrdLblLsr5132.rpt", "RptLbl513WSRate.rpt", "RptPrdLblExt.rpt"};
    if (layout < 1 || layout > kLabelLayouts) return {};
    return QString::fromLatin1(names[layout - 1]);
}

int readLabelLayout(const QSqlDatabase& cnSet, int company, WriteResult& st) {
    QSqlQuery q =
        runQuery(cnSet, QStringLiteral("Select PrintSet from LabelSet where NewId = ?"), {company});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnSet));
        return 0;
    }
    const QString stored = q.next() ? ZTISNullStr(q.value(0)).trimmed() : QString();
    bool ok = false;
    const int layout = stored.toInt(&ok);
    // 0 means no usable choice: no row, a text that is no number, or a number outside the known
    // layouts. Only a failed read also marks st.
    return ok && layout >= 1 && layout <= kLabelLayouts ? layout : 0;
}

WriteResult saveLabelLayout(const QSqlDatabase& cnSet, int company, int layout) {
    // Each company has one row, keyed by NewId, which is added or replaced; the number is stored
    // as text and its range is checked on reading.
    return writeInTransaction(cnSet, [&](RowWriter& w, WriteResult& st) {
        w.upsertRow(QStringLiteral("LabelSet"), QStringLiteral("NewId"), company,
                    RowValues().set(QStringLiteral("PrintSet"), QString::number(layout)), st);
    });
}

// Only sets the runner up; starting it is left to the caller. An unknown layout gives an empty
// report name.
void prepareLabelReport(const Session& s, int layout, long long runNo, ReportRunner& runner) {
    runner.setReportFileName(labelTemplate(layout));
    runner.setWindowState(2);
    runner.setPassword(QString(QChar(10)) + s.strDbPwd);
    runner.setFormula(0, QStringLiteral("CompName = '") + s.strCompName + u'\'');
    runner.setDataFile(0, s.strMstDbPath);
    runner.setDataFile(1, s.strWorkDbPath);
    // TblPrintLbl can hold several runs at once, so without this condition the labels of other
    // runs would be printed as well.
    runner.setSelectionFormula(QStringLiteral("{TblPrintLbl.RunNo} = %1").arg(runNo));
}

UserMessage labelPrintFailure(int number, const QString& description, const QString& source) {
    return failureOf(QStringLiteral("(Printing label) "), kTitleInformative, MsgIcon::Exclamation,
                     DbError{number, description, source});
}

}  // namespace hal
