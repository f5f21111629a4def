#include "reports/material_recon.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <optional>
#include <vector>

#include <sqlite3.h>

#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "printing/print_run.h"
#include "printing/product_rates.h"
#include "stock/movement_qty.h"
#include "stock/party_stock.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"

namespace hal {

namespace {

// A document line the run sets against the bills.
struct ReconSourceLine {
    int docId = 0;
    QString docDate;  // ISO
    QString docNo;
    long long partyId = 0;
    long long prdId = 0;
    double qty = 0, qty2 = 0, rate = 0;
    long long unitId = 0;
};

// The input line of the newest bill of a finished product that lists it.
struct ReconBillInput {
    long long billId = 0;
    QString billName;  // prefix and number, for a message
    double ipQty = 0;
    double opQty = 0;
};

// A source line under one input, with the bill that gives it the input.
using ReconLineBill = QPair<const ReconSourceLine*, const ReconBillInput*>;

struct ReconProductInfo {
    QString name;
    long long groupId = 0;
    long long mainGroupId = 0;
    QString unit;
};

// A name looked up for a row: an empty text, never Null, when there is none.
QString nameOrEmpty(const QString& name) {
    return name.isNull() ? QStringLiteral("") : name;
}

QString reconShownDate(const QDate& d) {
    return d.toString(QStringLiteral("dd-MMM-yyyy"));
}

// Everything the run reads before it writes: a failure ends the run with it.
struct ReconReadError {
    bool failed = false;
    DbError error;
    void take(const QSqlQuery& q, const QSqlDatabase& db) {
        if (failed || !q.lastError().isValid()) return;
        failed = true;
        error = DbError::from(q.lastError(), db);
    }
    void take(const DbError& e) {
        if (failed || (e.number == 0 && e.description.isEmpty())) return;
        failed = true;
        error = e;
    }
};

QList<ReconSourceLine> readSourceLines(const Session& s, const MaterialReconRequest& rq,
                                       const QSet<long long>& finished, ReconReadError& err) {
    const bool party = rq.mode == MaterialReconMode::Party;
    // The source lines of the mode, in date order.
    static const QString partySql = QStringLiteral(
        "SELECT SP.DocId, SP.DocDate, SP.DocPref, SP.DocNo, SP.Act1Id, D.PrdId, D.Qty, D.Qty2, "
        "D.Rate, D.UnitId FROM SP JOIN SPDet D ON D.SPId = SP.SPId WHERE SP.DocDate >= ? AND "
        "SP.DocDate <= ? AND SP.Act1Id = ? AND SP.DocId IN (199, 165, 161) ORDER BY SP.DocDate, "
        "SP.SPId, D.SPDetId");
    static const QString inHouseSql = QStringLiteral(
        "SELECT SP.DocId, SP.DocDate, SP.DocPref, SP.DocNo, SP.Act1Id, D.PrdId, D.Qty, D.Qty2, "
        "D.Rate, D.UnitId FROM SP JOIN SPDet D ON D.SPId = SP.SPId WHERE SP.DocDate >= ? AND "
        "SP.DocDate <= ? AND SP.DocId IN (180, 182) ORDER BY SP.DocDate, SP.SPId, D.SPDetId");
    QVariantList values{stock::isoDate(rq.from), stock::isoDate(rq.to)};
    if (party) values << rq.partyId;
    const QString& sql = party ? partySql : inHouseSql;
    QList<ReconSourceLine> out;
    // A year's lines are many: stepped straight through SQLite.
    RawRows q(s.cnDat, sql, values);
    while (q.next()) {
        ReconSourceLine l;
        l.prdId = q.int64(5);
        if (!finished.isEmpty() && !finished.contains(l.prdId)) continue;
        l.docId = int(q.int64(0));
        l.docDate = q.text(1);
        l.docNo = q.text(2).trimmed() + q.text(3).trimmed();
        l.partyId = q.int64(4);
        l.qty = q.real(6);
        l.qty2 = q.real(7);
        l.rate = q.real(8);
        l.unitId = q.int64(9);
        out << l;
    }
    if (!q.ok()) err.take(q.error());
    return out;
}

// The bills dated on or before the from-date of the finished products, each
// pair of finished product and input with the newest bill that lists it;
// `inputs` gets the inputs in id order.
QHash<QPair<long long, long long>, ReconBillInput> readBills(const Session& s, const QDate& from,
                                                             const QSet<long long>& finished,
                                                             const QSet<long long>& inputList,
                                                             QList<long long>& inputs,
                                                             ReconReadError& err) {
    QHash<QPair<long long, long long>, ReconBillInput> out;
    QSqlQuery q =
        runQuery(s.cnMst,
                 QStringLiteral(
                     "SELECT B.BOM1Id, B.OPPrdId, B.OpQty, B.DocPref, B.DocNo, I.IPPrdId, I.IPQty "
                     "FROM BOM1 B JOIN BOM2 I ON I.BOM1Id = B.BOM1Id WHERE B.NewId = ? AND "
                     "B.LocId = ? AND B.DocDate <= ? ORDER BY B.DocDate DESC, B.BOM1Id DESC, "
                     "I.BOM2Id"),
                 {s.intSelNewId, s.intLocId, stock::isoDate(from)});
    err.take(q, s.cnMst);
    QSet<long long> seen;
    while (q.next()) {
        const long long output = q.value(1).toLongLong();
        const long long input = q.value(5).toLongLong();
        if (!finished.contains(output)) continue;
        if (!inputList.isEmpty() && !inputList.contains(input)) continue;
        const QPair<long long, long long> key{output, input};
        if (out.contains(key)) continue;
        out.insert(key, {q.value(0).toLongLong(),
                         q.value(3).toString().trimmed() + q.value(4).toString().trimmed(),
                         q.value(6).toDouble(), q.value(2).toDouble()});
        if (!seen.contains(input)) {
            seen.insert(input);
            inputs << input;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return out;
}

// The products of the company with their groups and first unit.
QHash<long long, ReconProductInfo> readProducts(const Session& s, ReconReadError& err) {
    QHash<long long, ReconProductInfo> out;
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral("SELECT P.PrdId, P.PrdName, P.PrdGrpId, G.PrdGrpMnId, U.UnitSName FROM "
                       "PrdMst P LEFT JOIN PrdGrpMst G ON G.PrdGrpId = P.PrdGrpId LEFT JOIN "
                       "UnitMst U ON U.UnitId = P.PrdUnit1Id WHERE P.NewId = ?"),
        {s.intSelNewId});
    err.take(q, s.cnMst);
    while (q.next())
        out.insert(q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toLongLong(),
                                             q.value(3).toLongLong(), q.value(4).toString()});
    return out;
}

QHash<long long, QString> readNames(const QSqlDatabase& db, const QString& sql,
                                    const QVariantList& values, ReconReadError& err) {
    QHash<long long, QString> out;
    QSqlQuery q = runQuery(db, sql, values);
    err.take(q, db);
    while (q.next()) out.insert(q.value(0).toLongLong(), q.value(1).toString());
    return out;
}

// The figures of one input's MR1 row.
struct ReconInputFigures {
    double opening = 0, received = 0, closing = 0, issued = 0;
};

QHash<long long, ReconInputFigures> readInputFigures(const Session& s,
                                                     const MaterialReconRequest& rq,
                                                     const QList<long long>& inputs,
                                                     ReconReadError& err) {
    QHash<long long, ReconInputFigures> out;
    const int newId = s.intSelNewId, oldId = s.intSelOldId;
    if (rq.mode == MaterialReconMode::Party) {
        WriteResult e;
        const QHash<long long, double> op = partyStockByProduct(
            s, rq.from, rq.from, s.cnDat, QStringLiteral("OP"), newId, oldId, rq.partyId, e);
        err.take(e.error);
        const QHash<long long, double> cl = partyStockByProduct(
            s, rq.from, rq.to, s.cnDat, QStringLiteral("CL"), newId, oldId, rq.partyId, e);
        err.take(e.error);
        WriteResult me;
        const QHash<long long, double> iss =
            movementQtyByProduct(rq.from, rq.to, s.cnDat, QStringLiteral("ISS"), newId, oldId, me);
        if (!me) err.take(me.error);
        for (long long id : inputs) {
            ReconInputFigures f{op.value(id), 0, cl.value(id), iss.value(id)};
            f.received = GetPrtyRecIssQty(rq.from, rq.to, id, s.cnDat, QStringLiteral("REC"),
                                          rq.partyId, newId, oldId, e);
            err.take(e.error);
            out.insert(id, f);
        }
        return out;
    }
    // The stock routines tell their failures in the order they came: the
    // earlier ones are notes of the last.
    WriteResult stockRead;
    const QHash<long long, double> op = storeStockOfProducts(
        s, rq.from, rq.from, inputs, s.cnDat, QStringLiteral("OP"), newId, oldId, stockRead);
    const QHash<long long, double> cl = storeStockOfProducts(
        s, rq.from, rq.to, inputs, s.cnDat, QStringLiteral("CL"), newId, oldId, stockRead);
    if (!stockRead)
        err.take(DbError{
            -1, stockRead.notes.isEmpty() ? stockRead.message() : stockRead.notes.first().text,
            QStringLiteral("GetOpenCloseStock")});
    WriteResult me;
    const QHash<long long, double> rec =
        movementQtyByProduct(rq.from, rq.to, s.cnDat, QStringLiteral("REC"), newId, oldId, me);
    if (!me) err.take(me.error);
    for (long long id : inputs) out.insert(id, {op.value(id), rec.value(id), cl.value(id), 0});
    return out;
}

const QStringList kMR1Columns{
    QStringLiteral("MR1Id"),     QStringLiteral("RptId"),   QStringLiteral("DocType"),
    QStringLiteral("DocId"),     QStringLiteral("DocDate"), QStringLiteral("DocNo"),
    QStringLiteral("PartyName"), QStringLiteral("PrdName"), QStringLiteral("PrdId"),
    QStringLiteral("GrpId"),     QStringLiteral("GrpMnId"), QStringLiteral("QtyOp"),
    QStringLiteral("QtyRct"),    QStringLiteral("QtyCns"),  QStringLiteral("Rate"),
    QStringLiteral("Weight"),    QStringLiteral("Unit"),    QStringLiteral("QtyCls"),
    QStringLiteral("QtyRet")};

// The columns of an MR2 row, the two consumption columns last.
const QStringList kMR2Columns{
    QStringLiteral("MR2Id"),   QStringLiteral("MR1Id"),     QStringLiteral("RptId"),
    QStringLiteral("DocType"), QStringLiteral("DocId"),     QStringLiteral("DocDate"),
    QStringLiteral("DocNo"),   QStringLiteral("PartyName"), QStringLiteral("PrdName"),
    QStringLiteral("PrdId"),   QStringLiteral("GrpId"),     QStringLiteral("GrpMnId"),
    QStringLiteral("QtyDsp"),  QStringLiteral("QtyRej"),    QStringLiteral("Rate"),
    QStringLiteral("Weight"),  QStringLiteral("Unit"),      QStringLiteral("QtyCls"),
    QStringLiteral("QtyCns"),  QStringLiteral("QtyRejCns")};

// A text as it is bound: its UTF-8 bytes, a null array for a null text.
QByteArray boundText(const QString& text) {
    if (text.isNull()) return {};
    QByteArray bytes = text.toUtf8();
    return bytes.isNull() ? QByteArray("", 0) : bytes;
}

// The texts of a source line's rows, encoded once for all its inputs.
struct ReconLineTexts {
    QByteArray date, docNo, party, name, unit;
};

// One MR2 row; a consumption without a value is written as Null.
struct ReconLineRow {
    long long mr2Id = 0, mr1Id = 0;
    int docId = 0;
    const ReconLineTexts* texts = nullptr;
    long long prdId = 0, groupId = 0, mainGroupId = 0;
    double shown = 0, rejected = 0, rate = 0;
    std::optional<double> consumed, rejectedConsumed;
};

// Writes the line rows of a run to MR2 several to a statement, stepped
// straight through SQLite with the texts bound from their bytes: a year's
// run writes a row for every line under each input of its bill, and
// converting and copying each value through a variant cost more than the
// writing. The rows left over go one to a statement.
class ReconLineWriter {
  public:
    ReconLineWriter(const QSqlDatabase& db, long long run, const QByteArray& docType)
        : db_(db), handle_(sqliteHandle(db)), run_(run), docType_(docType) {
        rows_.reserve(kRowsPerInsert);
    }
    ~ReconLineWriter() {
        sqlite3_finalize(many_);
        sqlite3_finalize(one_);
    }
    ReconLineWriter(const ReconLineWriter&) = delete;
    ReconLineWriter& operator=(const ReconLineWriter&) = delete;

    bool add(const ReconLineRow& row, WriteResult& st) {
        rows_.push_back(row);
        if (rows_.size() < size_t(kRowsPerInsert)) return true;
        const bool written = write(many_, 0, kRowsPerInsert, st);
        rows_.clear();
        return written;
    }
    // Writes the rows left over.
    bool finish(WriteResult& st) {
        bool written = true;
        for (size_t i = 0; i < rows_.size() && written; ++i) written = write(one_, i, 1, st);
        rows_.clear();
        return written;
    }

  private:
    static constexpr int kRowsPerInsert = 32;

    bool fail(int code, WriteResult& st) {
        st.fail(DbError{code, QString::fromUtf8(sqlite3_errmsg(handle_)), db_.connectionName()});
        return false;
    }

    // Steps `statement` (prepared at first use for `count` rows) over
    // `count` rows held from `from`.
    bool write(sqlite3_stmt*& statement, size_t from, int count, WriteResult& st) {
        if (!st) return false;
        if (!handle_) return fail(-1, st);
        if (!statement) {
            QString sql = QStringLiteral("INSERT INTO MR2 (") + kMR2Columns.join(u',') +
                          QStringLiteral(") VALUES ");
            QString one = QStringLiteral("(?");
            for (qsizetype i = 1; i < kMR2Columns.size(); ++i) one += QStringLiteral(",?");
            one += u')';
            for (int r = 0; r < count; ++r) sql += (r ? QStringLiteral(",") : QString()) + one;
            const QByteArray utf8 = sql.toUtf8();
            if (const int rc = sqlite3_prepare_v2(handle_, utf8.constData(), int(utf8.size()),
                                                  &statement, nullptr);
                rc != SQLITE_OK)
                return fail(rc, st);
        }
        int p = 0;
        int rc = SQLITE_OK;
        const auto integer = [&](long long v) {
            if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, ++p, v);
        };
        const auto real = [&](double v) {
            if (rc == SQLITE_OK) rc = sqlite3_bind_double(statement, ++p, v);
        };
        const auto maybe = [&](const std::optional<double>& v) {
            if (rc == SQLITE_OK)
                rc =
                    v ? sqlite3_bind_double(statement, ++p, *v) : sqlite3_bind_null(statement, ++p);
        };
        const auto text = [&](const QByteArray& v) {
            if (rc != SQLITE_OK) return;
            rc = v.isNull() ? sqlite3_bind_null(statement, ++p)
                            : sqlite3_bind_text(statement, ++p, v.constData(), int(v.size()),
                                                SQLITE_STATIC);
        };
        for (int r = 0; r < count; ++r) {
            const ReconLineRow& row = rows_[from + size_t(r)];
            const ReconLineTexts& t = *row.texts;
            integer(row.mr2Id);
            integer(row.mr1Id);
            integer(run_);
            text(docType_);
            integer(row.docId);
            text(t.date);
            text(t.docNo);
            text(t.party);
            text(t.name);
            integer(row.prdId);
            integer(row.groupId);
            integer(row.mainGroupId);
            real(row.shown);
            real(row.rejected);
            real(row.rate);
            real(0.0);
            text(t.unit);
            real(0.0);
            maybe(row.consumed);
            maybe(row.rejectedConsumed);
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        // Every parameter is bound again before the next step.
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE)
            return fail(rc == SQLITE_OK ? -1 : sqlite3_extended_errcode(handle_), st);
        return true;
    }

    QSqlDatabase db_;
    sqlite3* handle_ = nullptr;
    const long long run_;
    const QByteArray docType_;
    sqlite3_stmt* many_ = nullptr;
    sqlite3_stmt* one_ = nullptr;
    std::vector<ReconLineRow> rows_;
};

// What a run is made of, all read before its transaction opens. The
// lines under each input point into `lines` and `bills`, which stay put.
struct ReconRunData {
    bool party = false;
    QList<ReconSourceLine> lines;
    QList<long long> inputs;  // in id order
    QHash<QPair<long long, long long>, ReconBillInput> bills;
    QHash<long long, ReconProductInfo> products;
    QHash<long long, QString> units, parties;
    QHash<long long, ReconInputFigures> figures;
    QHash<long long, double> rates;
    QHash<long long, QList<ReconLineBill>> linesOfInput;
    std::vector<ReconLineTexts> lineTexts;  // by line
};

// The bills of the lines' products, the masters the rows name and each
// input's figures and purchase rate; a failed read goes into err.
void readReconFigures(const Session& s, const MaterialReconRequest& rq,
                      const QSet<long long>& inputList, ReconRunData& d, ReconReadError& err) {
    QSet<long long> sourceProducts;
    for (const ReconSourceLine& l : d.lines) sourceProducts.insert(l.prdId);
    d.bills = readBills(s, rq.from, sourceProducts, inputList, d.inputs, err);
    d.products = readProducts(s, err);
    d.units = readNames(s.cnMst, QStringLiteral("SELECT UnitId, UnitSName FROM UnitMst"), {}, err);
    d.parties =
        readNames(s.cnMst, QStringLiteral("SELECT ActId, ActName FROM ActMst WHERE NewId = ?"),
                  {s.intSelNewId}, err);
    d.figures = readInputFigures(s, rq, d.inputs, err);
    for (long long id : d.inputs) {
        WriteResult rateRead;
        d.rates.insert(id, GetProductRate(s, rq.from, id, 0, kRatePurchase, rateRead));
        if (!rateRead) err.take(rateRead.error);
    }
}

// The lines under each input, in date order, with the bill that gives the
// line's product that input: one pass over the lines. Then the texts of
// each line's rows, encoded once.
void placeReconLines(ReconRunData& d) {
    QHash<long long, QList<QPair<long long, const ReconBillInput*>>> inputsOfProduct;
    for (auto it = d.bills.cbegin(); it != d.bills.cend(); ++it)
        inputsOfProduct[it.key().first].append({it.key().second, &it.value()});
    for (const ReconSourceLine& l : d.lines) {
        const auto found = inputsOfProduct.constFind(l.prdId);
        if (found == inputsOfProduct.cend()) continue;
        for (const auto& [input, bill] : *found) d.linesOfInput[input].append({&l, bill});
    }
    d.lineTexts.reserve(size_t(d.lines.size()));
    QHash<long long, QByteArray> partyTexts, nameTexts, unitTexts;
    const auto once = [](QHash<long long, QByteArray>& texts, long long id,
                         const QString& text) -> const QByteArray& {
        auto it = texts.find(id);
        if (it == texts.end()) it = texts.insert(id, boundText(text));
        return *it;
    };
    for (const ReconSourceLine& l : d.lines)
        d.lineTexts.push_back({boundText(l.docDate), boundText(l.docNo),
                               once(partyTexts, l.partyId, nameOrEmpty(d.parties.value(l.partyId))),
                               once(nameTexts, l.prdId, d.products.value(l.prdId).name),
                               once(unitTexts, l.unitId, d.units.value(l.unitId))});
}

// Empties the lines of the previous run (its heads are gone already).
// Every run writes its lines with their heads, so when MR1 holds no other
// run neither does MR2, which is then emptied whole without a scan of its
// lines for their runs.
bool dropPreviousReconLines(RowWriter& w, long long previous, WriteResult& st) {
    if (previous == 0) return true;
    const auto others = w.firstRow(QStringLiteral("SELECT EXISTS (SELECT 1 FROM MR1)"), {}, st);
    if (!st) return false;
    const bool alone = others && others->value(0).toInt() == 0;
    return w.exec(alone ? QStringLiteral("DELETE FROM MR2")
                        : QStringLiteral("DELETE FROM MR2 WHERE RptId = ?"),
                  alone ? QVariantList{} : QVariantList{previous}, st);
}

// Writes run `run`: an MR1 head per input and an MR2 row per line under
// it. The bills that cannot give a ratio are named once each in zeroBills.
void writeReconRun(RowWriter& w, long long run, const ReconRunData& d, QStringList& zeroBills,
                   WriteResult& st) {
    long long mr1Id = w.nextKey(QStringLiteral("MR1"), QStringLiteral("MR1Id"), st);
    if (!st) return;
    long long mr2Id = w.nextKey(QStringLiteral("MR2"), QStringLiteral("MR2Id"), st);
    if (!st) return;
    const QString today = stock::isoDate(QDate::currentDate());
    const QString docType = d.party ? QStringLiteral("0") : QStringLiteral("RPRD");
    // A column the kind does not assign is written as the table's
    // default (Null), so that every row takes one statement.
    const QVariant unassigned;
    QVariantList heads;
    ReconLineWriter rows(w.db(), run, boundText(docType));
    const ReconProductInfo noProduct;
    QList<long long> zeroIds;
    for (long long input : d.inputs) {
        const QList<ReconLineBill> inputLines = d.linesOfInput.value(input);
        const ReconProductInfo p = d.products.value(input);
        const ReconInputFigures f = d.figures.value(input);
        heads << mr1Id << run << QStringLiteral("0") << 0 << today << QStringLiteral(" ")
              << QStringLiteral(" ") << nameOrEmpty(p.name) << input << p.groupId << p.mainGroupId
              << f.opening << f.received << 0.0 << d.rates.value(input) << 0.0 << p.unit
              << f.closing << (d.party ? QVariant(f.issued) : unassigned);
        for (const auto& [line, bill] : inputLines) {
            const ReconSourceLine& l = *line;
            const auto found = d.products.constFind(l.prdId);
            const ReconProductInfo& lp = found == d.products.cend() ? noProduct : *found;
            const bool rejection = l.docId == 199;
            ReconLineRow row;
            row.mr2Id = mr2Id++;
            row.mr1Id = mr1Id;
            row.docId = l.docId;
            row.texts = &d.lineTexts[size_t(line - d.lines.constData())];
            row.prdId = l.prdId;
            row.groupId = lp.groupId;
            row.mainGroupId = lp.mainGroupId;
            row.shown = rejection ? 0 : l.qty;
            row.rejected = rejection ? l.qty : d.party ? 0 : l.qty2;
            row.rate = l.rate;
            if (bill->opQty == 0) {
                if (!zeroIds.contains(bill->billId)) {
                    zeroIds << bill->billId;
                    zeroBills << bill->billName + QStringLiteral(" of ") + lp.name;
                }
            } else {
                const double ratio = bill->ipQty / bill->opQty;
                if (!rejection) row.consumed = l.qty * ratio;
                if (rejection || !d.party) row.rejectedConsumed = row.rejected * ratio;
            }
            if (!rows.add(row, st)) return;
        }
        ++mr1Id;
    }
    if (!heads.isEmpty() && !w.insertRows(QStringLiteral("MR1"), kMR1Columns, heads, st)) return;
    rows.finish(st);
}

}  // namespace

namespace {

QList<RegisterChoice> reconChoices(const Session& s, const QString& sql,
                                   const QVariantList& values) {
    QList<RegisterChoice> out;
    QSqlQuery q = runQuery(s.cnMst, sql, values);
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

}  // namespace

QList<RegisterChoice> MaterialReconParties(const Session& s) {
    return reconChoices(
        s,
        QStringLiteral("SELECT A.ActId, A.ActName FROM ActMst A JOIN ActGrpMst G ON G.ActGrpId = "
                       "A.ActGrpId WHERE A.NewId = ? AND G.ActGrpType IN ('ASST', 'LIAB', "
                       "'EMPY', 'PRTY') ORDER BY A.ActName"),
        {s.intSelNewId});
}

QList<RegisterChoice> MaterialReconProducts(const Session& s) {
    return reconChoices(s,
                        QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ? AND "
                                       "PrdType = '1' ORDER BY PrdName"),
                        {s.intSelNewId});
}

QList<RegisterChoice> ProductMainGroups(const Session& s) {
    return reconChoices(s,
                        QStringLiteral("SELECT PrdGrpMnId, PrdGrpMnName FROM PrdGrpMn WHERE NewId "
                                       "= ? ORDER BY PrdGrpMnName"),
                        {s.intSelNewId});
}

QList<RegisterChoice> ProductSubGroups(const Session& s, long long mainId) {
    return reconChoices(s,
                        QStringLiteral("SELECT PrdGrpId, PrdGrpName FROM PrdGrpMst WHERE NewId = "
                                       "? AND PrdGrpMnId = ? ORDER BY PrdGrpName"),
                        {s.intSelNewId, mainId});
}

QList<long long> GroupChoiceProducts(const Session& s, const ProductGroupChoice& choice) {
    QList<long long> out;
    if (choice.mainId <= 0) return out;
    QSqlQuery q =
        choice.subId > 0
            ? runQuery(s.cnMst,
                       QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND PrdGrpId = ? "
                                      "ORDER BY PrdId"),
                       {s.intSelNewId, choice.subId})
            : runQuery(s.cnMst,
                       QStringLiteral("SELECT P.PrdId FROM PrdMst P JOIN PrdGrpMst G ON "
                                      "G.PrdGrpId = P.PrdGrpId WHERE P.NewId = ? AND "
                                      "G.PrdGrpMnId = ? ORDER BY P.PrdId"),
                       {s.intSelNewId, choice.mainId});
    while (q.next()) out << q.value(0).toLongLong();
    return out;
}

MaterialReconFill FillMaterialRecon(const Session& s, const MaterialReconRequest& rq,
                                    long long& runId) {
    MaterialReconFill fill;
    ReconRunData d;
    d.party = rq.mode == MaterialReconMode::Party;
    QSet<long long> finishedList, inputList;
    if (!d.party) {
        const QList<long long> finished = GroupChoiceProducts(s, rq.finished);
        finishedList = QSet<long long>(finished.cbegin(), finished.cend());
        if (finishedList.isEmpty())
            fill.st.note(
                UserMessage{kNoGroupProductsText, kTitleInformative, MsgIcon::Exclamation});
        const QList<long long> inputs = GroupChoiceProducts(s, rq.inputs);
        inputList = QSet<long long>(inputs.cbegin(), inputs.cend());
    }

    auto failed = [&fill](const ReconReadError& err) {
        fill.st.fail(UserMessage{err.error.description + u' ' + QString::number(err.error.number) +
                                     u' ' + err.error.source,
                                 kTitleInformative, MsgIcon::Exclamation});
        return fill;
    };

    ReconReadError err;
    d.lines = readSourceLines(s, rq, finishedList, err);
    if (err.failed) return failed(err);
    if (d.lines.isEmpty()) {
        const QString period = QStringLiteral(" from ") + reconShownDate(rq.from) +
                               QStringLiteral(" to ") + reconShownDate(rq.to);
        fill.st.fail(UserMessage{
            d.party ? QStringLiteral("Nothing has been dispatched to ") + rq.partyName + period
                    : QStringLiteral("There is no production of inhouse material") + period,
            QStringLiteral("Informtive message"), MsgIcon::Information});
        return fill;
    }
    readReconFigures(s, rq, inputList, d, err);
    if (err.failed) return failed(err);
    placeReconLines(d);

    QStringList zeroBills;
    long long previous = runId;
    // The run's tens of thousands of rows are the work file's to compute
    // again; in write-ahead-log mode their commit need not wait for the disk.
    RelaxAttachedWorkFlush(s.cnWork, QStringLiteral("main"));
    const WriteResult written = ReplaceWorkRun(s.cnWork, kMaterialReconRun, previous,
                                               [&](RowWriter& w, long long run, WriteResult& st) {
                                                   if (dropPreviousReconLines(w, runId, st))
                                                       writeReconRun(w, run, d, zeroBills, st);
                                               });
    if (!written) {
        fill.st.take(written);
        return fill;
    }
    runId = previous;
    if (!zeroBills.isEmpty())
        fill.st.note(UserMessage{
            QStringLiteral("The output quantity of these bills of material is 0, so the lines "
                           "of their products show no consumption: ") +
                zeroBills.join(QStringLiteral(", ")),
            kTitleInformative, MsgIcon::Exclamation});
    return fill;
}

WriteResult DeleteMaterialReconRun(const Session& s, long long runId) {
    if (runId == 0) return {};
    return writeInTransaction(s.cnWork, [&](RowWriter& w, WriteResult& st) {
        if (w.exec(QStringLiteral("DELETE FROM MR1 WHERE RptId = ?"), {runId}, st))
            w.exec(QStringLiteral("DELETE FROM MR2 WHERE RptId = ?"), {runId}, st);
    });
}

QString MaterialReconTemplate(MaterialReconMode mode, bool summary) {
    if (mode == MaterialReconMode::InHouse)
        return summary ? QStringLiteral("RptMR2Sum.rpt") : QStringLiteral("RptMR2.rpt");
    return summary ? QStringLiteral("RptMR1Sum.rpt") : QStringLiteral("RptMR1.rpt");
}

QString MaterialReconHeading(const MaterialReconRequest& rq) {
    const QString period = QStringLiteral(" from ") + reconShownDate(rq.from) +
                           QStringLiteral(" to ") + reconShownDate(rq.to) + u'\'';
    if (rq.mode == MaterialReconMode::InHouse)
        return QStringLiteral("RptHdng=' Material reconciliation In house") + period;
    return QStringLiteral("RptHdng=' Material reconciliation for ") + rq.partyName + period;
}

ReportRunSettings MaterialReconReportRun(const Session& s, const MaterialReconRequest& rq,
                                         bool summary, long long runId) {
    ReportRunSettings run;
    run.windowState = 2;  // the viewer options: a maximised preview
    run.reportFileName = templatePath(s, MaterialReconTemplate(rq.mode, summary));
    // The run number enters the formula as a number only.
    run.selectionFormula = QStringLiteral("{MR1.RptId} = ") + QString::number(runId);
    companyAddressFormulas(s, run.formulas);
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    run.formulas.insert(7, MaterialReconHeading(rq));
    addDataFiles(run.dataFiles, s, DataFile::Work, 0, 1);
    return run;
}

}  // namespace hal
