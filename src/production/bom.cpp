/*
 * Reads, finds, checks, writes and deletes bills of material, which sit in BOM1 (the head), BOM2
 * (inputs) and BOM3 (by-products) of the masters database. Look-ups by product and date go through
 * DatedBills and BillFinder, which remember their answers per product; whole bills come from
 * readBomWhere, and production planning takes the shorter billQuantities. On the entry side,
 * bomLineCells and readBomLineCells turn a bill's lines into grid texts and back, while
 * bomLineFigure judges a single typed figure. ValidateBom is a separate step that SaveBom does not
 * call, so a caller has to run it first. SaveBom then rounds the quantities and writes head,
 * inputs and by-products in that order.
 */
#include "production/bom.h"

#include <cmath>

#include "core/session.h"
#include "core/values.h"
#include "platform/raw_rows.h"
#include "platform/sql_functions.h"
#include "printing/product_rates.h"
#include "store/save_recipe.h"
#include "store/saved_document.h"

namespace hal::production {
namespace {

DbError bomReadError(const QSqlQuery& q, const QSqlDatabase& db) {
    return DbError::from(q.lastError(), db);
}

void noteBomError(WriteResult& st, const QSqlQuery& q, const QSqlDatabase& db) {
    st.fail(bomReadError(q, db));
}

// Rounds halves away from zero, as std::round does; a negative number of decimals counts as 0. For
// example 12.346 with 2 decimals is scaled to 1234.6, rounded to 1235 and gives 12.35.
double roundBomQty(double v, int decimals) {
    const double scale = std::pow(10.0, std::max(0, decimals));
    return std::round(v * scale) / scale;
}

// The Exists condition keeps out a bill that has no input rows, so every read through readBomWhere
// treats such a bill as not there.
const QString kBomHeadSql = QStringLiteral(
    "Select BOM1Id, DocPref, DocNo, DocDate, OPPrdId, OpQty, OPUnitId, Remark, OPQty1, "
    "OPUnit2Id, BOM1Ext2 from BOM1 B where %1 And Exists (Select 1 from BOM2 I where "
    "I.BOM1Id = B.BOM1Id)");

// The condition is spliced into the SQL as text, with the head table under the alias B, and
// `values` must follow the order of its question marks. Both a failed read and no match give
// nullopt; only the failure is noted in `st`, so a caller that has to tell them apart must look
// there. When several heads match, the first one the database returns is taken.
std::optional<Bom> readBomWhere(const QSqlDatabase& cnMst, const QString& where,
                                const QVariantList& values, WriteResult& st) {
    QSqlQuery h = runQuery(cnMst, kBomHeadSql.arg(where), values);
    if (!h.isActive()) {
        noteBomError(st, h, cnMst);
        return std::nullopt;
    }
    if (!h.next()) return std::nullopt;
    Bom b;
    b.id = h.value(0).toLongLong();
    b.docPref = h.value(1).toString();
    b.docNo = h.value(2).toLongLong();
    // Only the first ten characters are parsed, so a stored date that carries a time still reads
    // as its day.
    b.docDate = QDate::fromString(h.value(3).toString().left(10), Qt::ISODate);
    b.outPrdId = h.value(4).toLongLong();
    b.outQty = h.value(5).toDouble();
    b.outUnitId = h.value(6).toLongLong();
    b.remark = h.value(7).toString();
    b.outQty2 = h.value(8).toDouble();
    b.outUnit2Id = h.value(9).toLongLong();
    // Only the first character after trimming counts: "2" sets the flag and anything else, an
    // empty text included, clears it. writeBomHeader stores "2" or "1" to match.
    b.secondUnitForPending = h.value(10).toString().trimmed().startsWith(QLatin1Char('2'));

    // The column names do not follow the meaning: IPQty2 is the gross quantity, IPQty1 the waste
    // and IPQty the net. writeBomInputs uses the same mapping, so the two must change together,
    // and so must the column order here and the field order of BomInput.
    QSqlQuery in = runQuery(cnMst,
                            QStringLiteral("Select IPPrdId, IPUnitId, IPQty2, IPQty1, IPQty, Rate, "
                                           "SrNo from BOM2 where BOM1Id = ? Order By SrNo, BOM2Id"),
                            {b.id});
    if (!in.isActive()) {
        noteBomError(st, in, cnMst);
        return std::nullopt;
    }
    while (in.next())
        b.inputs << BomInput{in.value(0).toLongLong(), in.value(1).toLongLong(),
                             in.value(2).toDouble(),   in.value(3).toDouble(),
                             in.value(4).toDouble(),   in.value(5).toDouble(),
                             in.value(6).toInt()};
    // A by-product's quantity is read from BPQty2, where writeBomByProducts puts it; that writer
    // leaves BPQty at 0.
    QSqlQuery by = runQuery(cnMst,
                            QStringLiteral("Select BPPrdId, BPUnitId, BPQty2, Rate from BOM3 "
                                           "where BOM1Id = ? Order By SrNo, BOM3Id"),
                            {b.id});
    if (!by.isActive()) {
        noteBomError(st, by, cnMst);
        // A failure at this point drops the head and inputs already read, so a caller never gets a
        // bill with part of its lines.
        return std::nullopt;
    }
    while (by.next())
        b.byProducts << BomByProduct{by.value(0).toLongLong(), by.value(1).toLongLong(),
                                     by.value(2).toDouble(), by.value(3).toDouble()};
    return b;
}

// Prefixes match without regard to case or outer spaces. The text holds one placeholder and is
// appended at the end of a condition, so the prefix has to be the last bound value.
const QString kPrefixMatch = QStringLiteral("Upper(Trim(DocPref)) = Upper(Trim(?))");

// A product's bills by rule 1, newest first (%1: a further condition).
const QString kDatedBillsSql = QStringLiteral(
    "Select B.BOM1Id, B.DocDate from BOM1 B where B.NewId = ? And B.LocId = ? And "
    "B.OPPrdId = ? And B.DocDate Is Not Null And Exists (Select 1 from BOM2 I where "
    "I.BOM1Id = B.BOM1Id)%1 Order By B.DocDate Desc, B.BOM1Id Desc");

// Number: a new bill's key, and its number as typed or, when another user
// took it meanwhile, the next free one.
void numberNewBom(RowWriter& w, int newId, Bom& b, WriteResult& st) {
    // The key is taken first because the head and, later, each input and by-product row carry it
    // as BOM1Id.
    b.id = w.nextKey(QStringLiteral("BOM1"), QStringLiteral("BOM1Id"), st);
    if (!st) return;
    auto taken = w.firstRow(
        QStringLiteral("Select 1 from BOM1 where NewId = ? And DocNo = ? And ") + kPrefixMatch,
        {newId, b.docNo, b.docPref}, st);
    if (!st || !taken) return;
    b.docNo =
        w.nextId(QStringLiteral("Select Max(DocNo) from BOM1 where NewId = ? And ") + kPrefixMatch,
                 {newId, b.docPref}, st);
}

// The header, written anew or over the stored one, whose inputs and
// by-products then go (a bill gone meanwhile fails as deleted).
void writeBomHeader(RowWriter& w, int newId, const Bom& b, bool isNew, WriteResult& st) {
    const QString bom1 = QStringLiteral("BOM1");
    RowValues head;
    head.set(QStringLiteral("NewId"), newId)
        .set(QStringLiteral("OPPrdId"), QVariant(b.outPrdId))
        .set(QStringLiteral("OpQty"), QVariant(b.outQty))
        .set(QStringLiteral("OPUnitId"), QVariant(b.outUnitId))
        .set(QStringLiteral("Remark"), b.remark)
        .set(QStringLiteral("DocDate"), b.docDate)
        .set(QStringLiteral("OPQty1"), QVariant(b.outQty2))
        .set(QStringLiteral("OPUnit2Id"), QVariant(b.outUnit2Id))
        .set(QStringLiteral("BOM1Ext2"),
             b.secondUnitForPending ? QStringLiteral("2") : QStringLiteral("1"));
    // Key, place, prefix and number are set only for a new bill. An edit leaves the stored ones
    // alone, whatever `b` holds for prefix and number.
    if (isNew) {
        head.set(QStringLiteral("BOM1Id"), QVariant(b.id))
            .set(QStringLiteral("LocId"), 0)
            .set(QStringLiteral("DocPref"), b.docPref)
            .set(QStringLiteral("DocNo"), QVariant(b.docNo));
        w.insertRow(bom1, head, st);
        return;
    }
    // The count of updated rows shows whether the head still exists. It is checked before the
    // deletes, so a vanished bill ends the step there.
    int n = 0;
    if (!w.updateRow(bom1, QStringLiteral("BOM1Id"), b.id, head, st, &n)) return;
    if (n == 0) return st.failDeleted();
    // The old lines go entirely, and the steps after this one insert the current lists with fresh
    // keys. A line's BOM2Id or BOM3Id therefore does not survive an edit.
    if (!w.exec(QStringLiteral("Delete from BOM2 where BOM1Id = ?"), {b.id}, st)) return;
    w.exec(QStringLiteral("Delete from BOM3 where BOM1Id = ?"), {b.id}, st);
}

// Serial numbers are given afresh from 1 in list order. The reads sort by SrNo, so the order of
// `b.inputs` is the order a reader gets back.
void writeBomInputs(RowWriter& w, const Bom& b, WriteResult& st) {
    int sr = 0;
    for (const BomInput& in : b.inputs) {
        const long long id = w.nextKey(QStringLiteral("BOM2"), QStringLiteral("BOM2Id"), st);
        if (!st) return;
        RowValues r;
        r.set(QStringLiteral("BOM2Id"), QVariant(id))
            .set(QStringLiteral("BOM1Id"), QVariant(b.id))
            .set(QStringLiteral("SrNo"), ++sr)
            .set(QStringLiteral("IPPrdId"), QVariant(in.prdId))
            .set(QStringLiteral("IPQty"), QVariant(in.net))
            .set(QStringLiteral("IPUnitId"), QVariant(in.unitId))
            .set(QStringLiteral("Rate"), QVariant(in.rate))
            .set(QStringLiteral("IPQty1"), QVariant(in.waste))
            .set(QStringLiteral("IPQty2"), QVariant(in.qty))
            .set(QStringLiteral("IPQty3"), 0)
            .set(QStringLiteral("IPQty4"), 0)
            .set(QStringLiteral("IPQty5"), 0)
            .set(QStringLiteral("BOM2Ext1"), 0)
            .set(QStringLiteral("BOM2Ext2"), QStringLiteral(" "));
        if (!w.insertRow(QStringLiteral("BOM2"), r, st)) return;
    }
}

// Numbers its rows from 1 on its own, apart from the inputs. Only BPQty2 carries the quantity; the
// other quantity columns are filled with 0.
void writeBomByProducts(RowWriter& w, const Bom& b, WriteResult& st) {
    int sr = 0;
    for (const BomByProduct& by : b.byProducts) {
        const long long id = w.nextKey(QStringLiteral("BOM3"), QStringLiteral("BOM3Id"), st);
        if (!st) return;
        RowValues r;
        r.set(QStringLiteral("BOM3Id"), QVariant(id))
            .set(QStringLiteral("BOM1Id"), QVariant(b.id))
            .set(QStringLiteral("SrNo"), ++sr)
            .set(QStringLiteral("BPPrdId"), QVariant(by.prdId))
            .set(QStringLiteral("BPQty"), 0)
            .set(QStringLiteral("BPUnitId"), QVariant(by.unitId))
            .set(QStringLiteral("Rate"), QVariant(by.rate))
            .set(QStringLiteral("BPQty1"), 0)
            .set(QStringLiteral("BPQty2"), QVariant(by.qty))
            .set(QStringLiteral("BPQty3"), 0)
            .set(QStringLiteral("BPQty4"), 0)
            .set(QStringLiteral("BPQty5"), 0)
            .set(QStringLiteral("BOM3Ext1"), 0)
            .set(QStringLiteral("BOM3Ext2"), QStringLiteral(" "));
        if (!w.insertRow(QStringLiteral("BOM3"), r, st)) return;
    }
}

}  // namespace

// --- rules

DatedBills::DatedBills(const Session& session)
    : cnMst_(session.cnMst), newId_(session.intSelNewId), locId_(session.intLocId) {}

// Gives 0 both when no bill applies and when the read fails, so a caller must ask failed() before
// it takes 0 as "none". The error is cleared at the start of each call and speaks only of the
// latest one. A product's bills are remembered newest first and only as far down as a question
// needed.
long long DatedBills::billOf(long long prdId, const QDate& date) {
    error_ = DbError();
    // Dates compare as their stored text, as the database compares them.
    if (date != textDate_ || dateText_.isNull()) {
        textDate_ = date;
        dateText_ = date.toString(Qt::ISODate).toLatin1();
    }
    auto it = byProduct_.constFind(prdId);
    if (it != byProduct_.constEnd()) {
        // The first of the newest bills on or before the date is the answer
        // whether or not the older ones were read.
        for (const Dated& b : it->newest)
            if (b.date <= dateText_) return b.id;
        if (it->complete) return 0;
    }
    // Stepped straight through SQLite on a statement the connection keeps:
    // a run asks this for thousands of products.
    static const QString sql = kDatedBillsSql.arg(QString());
    bool prepared = false;
    const std::shared_ptr<QSqlQuery> q = keptStatement(cnMst_, sql, &prepared);
    if (!prepared) {
        error_ = bomReadError(*q, cnMst_);
        return 0;
    }
    Bills bills;
    long long found = 0;
    {
        RawRows rows(cnMst_, sqliteStatement(*q), {newId_, locId_, prdId});
        // Reads down from the newest bill and stops at the first one on or before the date,
        // keeping the newer ones it passed. With bills of 2024-04-01, 2023-04-01 and 2022-04-01,
        // asking for 2023-06-01 reads two and answers the second. Asking next for 2024-05-01 is
        // answered from memory by the first; asking for 2022-12-31 finds no remembered match and
        // reads again from the top.
        for (bool answered = false; !answered;) {
            if (!rows.next()) {
                // A read that fails on its first row fails the look-up; one
                // that fails further on keeps the bills read until then.
                if (!rows.ok() && bills.newest.isEmpty()) {
                    error_ = rows.error();
                    return 0;
                }
                // With this set, a later question for a date before all the remembered bills is
                // answered 0 without another read. That also covers a product with no bills at
                // all.
                bills.complete = true;
                break;
            }
            const QLatin1StringView stored = rows.latin1(1);
            // The view owns no bytes, so the date is copied into a QByteArray before the next step
            // moves the statement on.
            bills.newest << Dated{QByteArray(stored.data(), stored.size()), rows.int64(0)};
            if (bills.newest.last().date <= dateText_) {
                found = bills.newest.last().id;
                answered = true;
            }
        }
    }
    // Replaces a shorter list kept from an earlier question. Answers served from here do not see a
    // bill stored after the product was read.
    byProduct_.insert(prdId, bills);
    return found;
}

// The date is fixed for the life of the finder, which is why its memory needs only the product as
// key; a second date needs a second finder. DatedBills is the counterpart for questions over
// changing dates.
BillFinder::BillFinder(const YearContext& year, const QDate& date)
    : cnMst_(year.cnMst),
      newId_(year.intSelNewId),
      locId_(year.intLocId),
      // An invalid date is an empty text, which only an empty stored date
      // is on or before.
      dateText_(date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("")) {}

// A product without a bill is remembered as 0 and not asked again. A failed read also returns 0
// but is not remembered, so the next call tries once more; error_ tells the two apart.
long long BillFinder::billOf(long long prdId) {
    error_ = DbError();
    auto it = byProduct_.constFind(prdId);
    if (it != byProduct_.constEnd()) return *it;
    // The stored dates are text: the database compares them with the date's
    // text as DatedBills does, and the first bill on or before it answers.
    static const QString sql = kDatedBillsSql.arg(QStringLiteral(" And B.DocDate <= ?"));
    bool prepared = false;
    const std::shared_ptr<QSqlQuery> q = keptStatement(cnMst_, sql, &prepared);
    if (!prepared) {
        error_ = bomReadError(*q, cnMst_);
        return 0;
    }
    long long found = 0;
    {
        RawRows rows(cnMst_, sqliteStatement(*q), {newId_, locId_, prdId, dateText_});
        // One step is enough: the date condition is in the SQL and the rows come newest first,
        // with the higher BOM1Id first among bills of the same date.
        if (rows.next()) {
            found = rows.int64(0);
        } else if (!rows.ok()) {
            error_ = rows.error();
            return 0;
        }
    }
    byProduct_.insert(prdId, found);
    return found;
}

// Looks at neither a date, a place nor whether the bill has inputs, so its answer can differ from
// BillFinder's, and readBom may give none for the id. A tie on the date goes to the higher BOM1Id,
// and 0 means no bill or a failure noted in `st`.
long long newestBillOf(const YearContext& year, long long prdId, WriteResult& st) {
    QSqlQuery q = runQuery(year.cnMst,
                           QStringLiteral("Select BOM1Id from BOM1 where NewId = ? And OPPrdId = ? "
                                          "Order By DocDate Desc, BOM1Id Desc Limit 1"),
                           {year.intSelNewId, prdId});
    if (!q.isActive()) {
        noteBomError(st, q, year.cnMst);
        return 0;
    }
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The look-up in reverse: from an input product to the newest bill, on or before the date, that
// consumes it. If that bill lists the product on several lines, only the line with the lowest SrNo
// counts and the quantities are not added up. The input quantity returned is IPQty, the net one.
std::optional<InputBill> billTakingIn(const Session& session, long long prdId, const QDate& date) {
    WriteResult st;  // a failed read counts as none
    QSqlQuery q = runQuery(
        session.cnMst,
        QStringLiteral("Select B.BOM1Id, B.OPPrdId, B.OpQty, I.IPQty from BOM1 B join BOM2 I on "
                       "I.BOM1Id = B.BOM1Id where B.NewId = ? And I.IPPrdId = ? And "
                       "substr(B.DocDate, 1, 10) <= ? Order By B.DocDate Desc, B.BOM1Id Desc, "
                       "I.SrNo, I.BOM2Id Limit 1"),
        {session.intSelNewId, prdId, date.toString(Qt::ISODate)});
    if (!q.isActive()) {
        noteBomError(st, q, session.cnMst);
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return InputBill{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toDouble(),
                     q.value(3).toDouble()};
}

std::optional<Bom> readBom(const QSqlDatabase& cnMst, long long bomId, WriteResult& st) {
    return readBomWhere(cnMst, QStringLiteral("B.BOM1Id = ?"), {bomId}, st);
}

// Drops the error, so a failed read looks the same as a bill that is not there. Callers that must
// report failures need the overload with a WriteResult.
std::optional<Bom> readBom(const QSqlDatabase& cnMst, long long bomId) {
    WriteResult untold;
    return readBom(cnMst, bomId, untold);
}

// The number alone does not identify a bill, since each prefix has its own run of numbers; the
// prefix is matched as kPrefixMatch does.
std::optional<Bom> findBom(const Session& session, const QString& docPref, long long docNo) {
    WriteResult st;  // a failed read counts as none
    return readBomWhere(session.cnMst,
                        QStringLiteral("B.NewId = ? And B.DocNo = ? And ") + kPrefixMatch,
                        {session.intSelNewId, docNo, docPref}, st);
}

// Both statements return the same six columns in the same order, which lets one loop read either
// kind. The left join keeps an entry whose product is gone, with empty code and name. Bills
// without inputs are listed too, though readBom gives none for them.
QList<BomListRow> listBoms(const Session& session, BomListKind kind, WriteResult& st) {
    const QString sql =
        kind == BomListKind::Bills
            ? QStringLiteral(
                  "Select B.BOM1Id, B.DocPref, B.DocNo, B.DocDate, P.PrdCode, P.PrdName "
                  "from BOM1 B left join PrdMst P on P.PrdId = B.OPPrdId where "
                  "B.NewId = ? Order By B.BOM1Id")
            : QStringLiteral(
                  "Select A.AI1Id, A.DocPref, A.DocNo, A.DocDate, P.PrdCode, P.PrdName "
                  "from AutoIsue1 A left join PrdMst P on P.PrdId = A.IsuPrdId where "
                  "A.NewId = ? Order By A.AI1Id");
    QList<BomListRow> out;
    QSqlQuery q = runQuery(session.cnMst, sql, {session.intSelNewId});
    if (!q.isActive()) {
        noteBomError(st, q, session.cnMst);
        return out;
    }
    while (q.next())
        out << BomListRow{
            q.value(0).toLongLong(), q.value(1).toString(),
            q.value(2).toLongLong(), QDate::fromString(q.value(3).toString().left(10), Qt::ISODate),
            q.value(4).toString(),   q.value(5).toString()};
    return out;
}

QString billNumberText(const Bom& bom) {
    return bom.docPref + QString::number(bom.docNo);
}

// The quantities are meant per `outQty` of output, and each row carries the net IPQty. The planner
// scales them: with an output of 10 and a row of 4, a sale of 25 needs 25 * 4 / 10 = 10 of that
// input. An output of 0 is passed on as it is, and the planner refuses it before dividing.
BillQuantities billQuantities(const QSqlDatabase& cnMst, long long bomId, WriteResult& st) {
    BillQuantities out;
    QSqlQuery h =
        runQuery(cnMst, QStringLiteral("Select OpQty from BOM1 where BOM1Id = ?"), {bomId});
    if (!h.isActive()) {
        noteBomError(st, h, cnMst);
        return out;
    }
    if (!h.next()) return out;
    out.found = true;
    out.outQty = h.value(0).toDouble();
    QSqlQuery r = runQuery(cnMst,
                           QStringLiteral("Select IPPrdId, IPQty, IPUnitId, Rate from BOM2 where "
                                          "BOM1Id = ? Order By SrNo, BOM2Id"),
                           {bomId});
    if (!r.isActive()) {
        noteBomError(st, r, cnMst);
        // Returns a fresh result instead of the half-filled one, so that `found` is not set after
        // a failure. The caller in AutoPlanner recognises a failed read by `found` being false
        // together with an error in `st`.
        return BillQuantities{};
    }
    while (r.next())
        out.rows << BillQuantities::Row{r.value(0).toLongLong(), r.value(1).toDouble(),
                                        r.value(2).toLongLong(), r.value(3).toDouble()};
    return out;
}

// --- entry

QList<BomProduct> bomProducts(const Session& session) {
    WriteResult st;  // a failed read counts as none
    QList<BomProduct> out;
    QSqlQuery q = runQuery(
        session.cnMst,
        QStringLiteral("Select P.PrdId, P.PrdCode, P.PrdName, P.PrdUnit1Id, U1.UnitSName, "
                       "P.Unit2Id, U2.UnitSName, P.UnitConv, P.PrdExt1 from PrdMst P left join "
                       "UnitMst U1 on U1.UnitId = P.PrdUnit1Id left join UnitMst U2 on "
                       "U2.UnitId = P.Unit2Id where P.NewId = ? Order By P.PrdName"),
        {session.intSelNewId});
    if (!q.isActive()) {
        noteBomError(st, q, session.cnMst);
        return out;
    }
    // The quantity decimals are the third character of PrdExt1: "003" gives 3. A shorter text or a
    // character that is no digit gives 0.
    while (q.next())
        out << BomProduct{q.value(0).toLongLong(),
                          q.value(1).toString(),
                          q.value(2).toString(),
                          q.value(3).toLongLong(),
                          q.value(4).toString(),
                          q.value(5).toLongLong(),
                          q.value(6).toString(),
                          q.value(7).toDouble(),
                          q.value(8).toString().mid(2, 1).toInt()};
    return out;
}

// The number is only a proposal: numberNewBom tests it again during the save. Max over no rows
// yields one Null row, which reads as 0, so the first bill of a prefix gets 1. A failed read
// returns 0 instead.
long long nextBomNo(const Session& session, const QString& docPref) {
    WriteResult st;  // a failed read counts as none
    QSqlQuery q =
        runQuery(session.cnMst,
                 QStringLiteral("Select Max(DocNo) from BOM1 where NewId = ? And ") + kPrefixMatch,
                 {session.intSelNewId, docPref});
    if (!q.isActive()) {
        noteBomError(st, q, session.cnMst);
        return 0;
    }
    return (q.next() ? q.value(0).toLongLong() : 0) + 1;
}

// Rounds once, after the subtraction: 10 less a waste of 0.333 with 2 decimals is 9.667 and
// becomes 9.67.
double netInputQty(double qty, double waste, int decimals) {
    return roundBomQty(qty - waste, decimals);
}

// An empty text means accepted. Waste equal to the quantity is refused because nothing would be
// left: for a quantity of 5, 4.9 passes and 5 does not. No waste passes even while the quantity is
// still 0.
QString wasteRefusal(double qty, double waste) {
    if (waste < 0 || (waste != 0 && waste >= qty)) return kWasteMessage;
    return {};
}

// Compares prefixes as kPrefixMatch does, but in memory over listBoms, so the ids come in key
// order. A blank prefix takes in the bills of every prefix.
QList<long long> bomSeries(const Session& session, const QString& prefix) {
    QList<long long> ids;
    const QString wanted = prefix.trimmed().toUpper();
    WriteResult untold;  // a failed read walks no series
    for (const BomListRow& r : listBoms(session, BomListKind::Bills, untold))
        if (wanted.isEmpty() || r.docPref.trimmed().toUpper() == wanted) ids << r.id;
    return ids;
}

// Makes one row of texts per line, indexed by bomcol. Inputs and by-products share the code, name,
// unit and quantity columns and differ after that. The ids are stored as text beside the names,
// because readBomLineCells rebuilds the line from the ids and ignores the names.
QList<QStringList> bomLineCells(const Bom& bom, bool byProducts,
                                const QList<BomProduct>& products) {
    auto productOf = [&products](long long id) -> const BomProduct* {
        for (const BomProduct& p : products)
            if (p.id == id) return &p;
        return nullptr;
    };
    // Searches only the products' first units, so a unit that is no product's first unit gets an
    // empty name.
    auto unitNameOf = [&products](long long unitId) {
        QString name;
        for (const BomProduct& q : products)
            if (q.unitId == unitId) name = q.unitName;
        return name;
    };
    QList<QStringList> out;
    const int n = int(byProducts ? bom.byProducts.size() : bom.inputs.size());
    for (int r = 0; r < n; ++r) {
        const long long prdId = byProducts ? bom.byProducts[r].prdId : bom.inputs[r].prdId;
        const long long unitId = byProducts ? bom.byProducts[r].unitId : bom.inputs[r].unitId;
        const BomProduct* p = productOf(prdId);
        // A product missing from the list shows its line with empty code and name and with
        // quantities at 0 decimals; its id is kept in the row all the same.
        const int d = p ? p->qtyDecimals : 0;
        QStringList cells(byProducts ? bomcol::ByCount : bomcol::Count);
        cells[bomcol::Code] = p ? p->code : QString();
        cells[bomcol::Name] = p ? p->name : QString();
        cells[bomcol::Unit] = unitNameOf(unitId);
        if (byProducts) {
            const BomByProduct& l = bom.byProducts[r];
            cells[bomcol::Qty] = FormatAmount(l.qty, d);
            cells[bomcol::ByRate] = FormatAmount(l.rate, 2);
            cells[bomcol::ByPrdId] = QString::number(l.prdId);
            cells[bomcol::ByUnitId] = QString::number(l.unitId);
        } else {
            const BomInput& l = bom.inputs[r];
            cells[bomcol::Qty] = FormatAmount(l.qty, d);
            cells[bomcol::Waste] = FormatAmount(l.waste, d);
            cells[bomcol::Net] = FormatAmount(l.net, d);
            cells[bomcol::Rate] = FormatAmount(l.rate, 2);
            cells[bomcol::PrdId] = QString::number(l.prdId);
            cells[bomcol::UnitId] = QString::number(l.unitId);
        }
        out << cells;
    }
    return out;
}

// Appends to the lists in `bom`, so they must be empty if the cells are to replace the lines. Each
// row needs all the columns of its kind, since they are indexed without a length check. Serial
// numbers are not read back; the save numbers lines by position.
void readBomLineCells(const QList<QStringList>& cells, bool byProducts, Bom& bom) {
    for (const QStringList& c : cells) {
        if (byProducts)
            bom.byProducts << BomByProduct{c[bomcol::ByPrdId].toLongLong(),
                                           c[bomcol::ByUnitId].toLongLong(),
                                           accessVal(c[bomcol::Qty]), accessVal(c[bomcol::ByRate])};
        else
            bom.inputs << BomInput{c[bomcol::PrdId].toLongLong(), c[bomcol::UnitId].toLongLong(),
                                   accessVal(c[bomcol::Qty]),     accessVal(c[bomcol::Waste]),
                                   accessVal(c[bomcol::Net]),     accessVal(c[bomcol::Rate])};
    }
}

QString conversionQuestion(double first, double second, double factor) {
    // An empty text means there is nothing to ask: no second quantity, no factor, or two
    // quantities that already agree. With 10 and a factor of 2.5, a second quantity of 25 passes
    // silently and 30 brings the question. qFuzzyCompare is relative and unreliable near 0, hence
    // the 1 added to both sides.
    if (!(second > 0) || factor == 0 || qFuzzyCompare(second + 1, first * factor + 1)) return {};
    return QStringLiteral("Do you want to convert first quantity as per conversion factor ") +
           QString::number(factor) + QStringLiteral(" ?");
}

// `waste` says which of the two cells was typed; `other` is the figure standing in its partner
// cell. A figure can fail in two ways: with a message in `refusal`, or silently with neither a
// message nor `accepted`.
BomLineFigure bomLineFigure(bool waste, double typed, double other, bool byProduct, int decimals) {
    BomLineFigure f;
    // Waste may be 0 but not negative, while a quantity must be above 0.
    if (waste ? typed < 0 : !(typed > 0)) return f;
    // Both cells lead to the same pair, so changing either one checks the waste and recomputes the
    // net. Typing a waste of 0.5 beside a quantity of 10 gives a net of 9.5. By-products have no
    // waste and skip this.
    if (!byProduct) {
        const double qty = waste ? other : typed, wasted = waste ? typed : other;
        f.refusal = wasteRefusal(qty, wasted);
        if (!f.refusal.isEmpty()) return f;
        f.net = FormatAmount(netInputQty(qty, wasted, decimals), decimals);
    }
    f.accepted = true;
    f.text = FormatAmount(typed, decimals);
    return f;
}

double proposedInputRate(const Session& session, long long prdId, const QDate& date) {
    return GetProductRate(session, date, prdId, 0, kRatePurchase);
}

// Stops at the first rule broken and names the control to focus, with the line's index when an
// input is at fault and -1 otherwise. Waste is not looked at here; bomLineFigure applies that rule
// as the figure is typed.
std::optional<Refusal> ValidateBom(const Session& session, const Bom& bom, bool numberEmpty) {
    const QString lower = QStringLiteral("Validation message");
    const QString upper = QStringLiteral("Validation Message");
    auto refused = [](const QString& text, const QString& title, const char* focus, int row = -1) {
        return Refusal{UserMessage{text, title, MsgIcon::Exclamation}, QString::fromLatin1(focus),
                       row};
    };
    if (numberEmpty)
        return refused(QStringLiteral("Please enter the document number."), lower, "TxtDocNo");
    if (bom.outPrdId == 0)
        return refused(QStringLiteral("Please select the Output Product."), lower, "TxtPrdCode");
    if (bom.outQty == 0)
        return refused(QStringLiteral("Output quantity can not be zero."), upper, "TxtQty");
    // The bill's own id is left out, so that saving an edited bill does not clash with its stored
    // self. A new bill has id 0.
    QSqlQuery q =
        runQuery(session.cnMst,
                 QStringLiteral("Select BOM1Id from BOM1 where substr(DocDate, 1, 10) = ? "
                                "And OPPrdId = ? And BOM1Id <> ? Limit 1"),
                 {bom.docDate.toString(Qt::ISODate), bom.outPrdId, bom.id});
    // When the duplicate check cannot be run the bill is refused, not let through unchecked.
    if (!q.isActive())
        return refused(saveErrorMessage(bomReadError(q, session.cnMst)), lower, "TxtPrdCode");
    if (q.next())
        return refused(
            QStringLiteral("Can't Save. Record found for selected OutPut Product and date."),
            QStringLiteral("validation Message"), "TxtPrdCode");
    if (bom.inputs.isEmpty())
        return refused(QStringLiteral("Please select at least one product."), lower, "Fg");
    for (int i = 0; i < bom.inputs.size(); ++i)
        if (!(bom.inputs[i].qty > 0))
            return refused(QStringLiteral("Input Quantity can not be zero."), upper, "Fg", i);
    return std::nullopt;
}

// Works on a copy and hands it back only after a successful save. After a failure the caller's
// bill keeps its typed figures and, if new, its id of 0, so another try still counts as new.
WriteResult SaveBom(const YearContext& year, Bom& bom) {
    WriteResult told;  // what the master reads tell on the way
    SavedLineMasters masters(year.cnMst, told);
    Bom b = bom;
    // Fixed before the recipe runs, because numberNewBom gives `b.id` a value and the id can then
    // no longer tell a new bill from an edited one.
    const bool isNew = b.id == 0;
    for (BomInput& in : b.inputs) {
        const int decimals = masters.product(in.prdId).qtyDecimals;
        // The net comes from the quantity as typed, so it must be computed before that quantity is
        // rounded. With 2 decimals, 1.006 less 0.002 gives a net of 1.00; rounding first would
        // make it 1.01 - 0.002 and give 1.01.
        in.net = netInputQty(in.qty, in.waste, decimals);
        in.qty = roundBomQty(in.qty, decimals);
    }
    for (BomByProduct& by : b.byProducts)
        by.qty = roundBomQty(by.qty, masters.product(by.prdId).qtyDecimals);

    RowWriter w(year.cnMst);
    SaveRecipe recipe;
    if (b.id == 0)
        recipe.add(SaveStage::Number,
                   [&](WriteResult& st) { numberNewBom(w, year.intSelNewId, b, st); });
    // The head has to come before the lines: on an edit this step deletes the stored BOM2 and BOM3
    // rows and would otherwise remove those just inserted. The steps hold `b` by reference and
    // therefore see the id and number set in the Number stage.
    recipe.add(SaveStage::Document,
               [&](WriteResult& st) { writeBomHeader(w, year.intSelNewId, b, isNew, st); });
    recipe.add(SaveStage::Document, [&](WriteResult& st) { writeBomInputs(w, b, st); });
    recipe.add(SaveStage::Document, [&](WriteResult& st) { writeBomByProducts(w, b, st); });
    const SaveOutcome out = recipe.run(year.cnMst);
    if (out.saved) bom = b;
    told.take(out.failure);
    return told;
}

WriteResult DeleteBom(const Session& session, long long bomId) {
    // The lines go before the head, all in one transaction, and the first statement that fails
    // ends the work.
    return writeInTransaction(session.cnMst, [&](RowWriter& w, WriteResult& st) {
        for (const char* sql :
             {"Delete from BOM2 where BOM1Id = ?", "Delete from BOM3 where BOM1Id = ?",
              "Delete from BOM1 where BOM1Id = ?"})
            if (!w.exec(QString::fromLatin1(sql), {bomId}, st)) return;
    });
}

}  // namespace hal::production
