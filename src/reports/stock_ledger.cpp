#include "reports/stock_ledger.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <sqlite3.h>

#include "core/dockinds.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "reports/report_frame.h"
#include "reports/year_run.h"
#include "stock/stock_kinds.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"

namespace hal {

namespace {

const QStringList kLedgerColumns = {
    QStringLiteral("SLId"),    QStringLiteral("TempId"),    QStringLiteral("PrdId"),
    QStringLiteral("PrdName"), QStringLiteral("DocDate"),   QStringLiteral("DocNo"),
    QStringLiteral("DocType"), QStringLiteral("PartyName"), QStringLiteral("OpQty"),
    QStringLiteral("RctQty"),  QStringLiteral("IsuQty"),    QStringLiteral("ClStk"),
    QStringLiteral("Rate"),    QStringLiteral("Location")};

// The first value of a read, or nothing; a failed read goes into st.
std::optional<QVariant> ledgerValue(const QSqlDatabase& db, const QString& sql,
                                    const QVariantList& values, WriteResult& st) {
    QSqlQuery q = runQuery(db, sql, values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), db));
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return q.value(0);
}

// Who or what a line is with: the stock adjustments and production by their
// class, an issue to departments by the department, else the account.
QString ledgerPartyName(const Session& s, const QString& classCode, int kind, long long partyId,
                        QHash<long long, QString>& accounts, QHash<long long, QString>& depts,
                        WriteResult& st) {
    if (classCode == QLatin1String("EXST")) return QStringLiteral("Excess of Stock");
    if (classCode == QLatin1String("SHST")) return QStringLiteral("Shortage of Stock");
    if (classCode == QLatin1String("IPRD")) return QStringLiteral("Issue to production");
    if (classCode == QLatin1String("RPRD")) return QStringLiteral("Receipt from production");
    const bool dept = kind == 209;
    QHash<long long, QString>& cache = dept ? depts : accounts;
    const auto it = cache.constFind(partyId);
    if (it != cache.cend()) return *it;
    const std::optional<QVariant> v =
        ledgerValue(s.cnMst,
                    dept ? QStringLiteral("SELECT DeptName FROM DeptMst WHERE DeptId = ?")
                         : QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"),
                    {partyId}, st);
    const QString name = v ? ZTISNullStr(*v) : QString();
    cache.insert(partyId, name);
    return name;
}

}  // namespace

QHash<int, QString> StockLedgerDirections(const QSqlDatabase& cnDatSet, WriteResult& st) {
    QHash<int, QString> directions;
    QHash<int, bool> fromDocumentRow;
    // An empty or missing family is read as '0', a document's, without
    // writing it back to the catalogue.
    QSqlQuery q = runQuery(
        cnDatSet, QStringLiteral("SELECT DocId, DocStkType, trim(coalesce(ERPDocType, '')) FROM "
                                 "DocIdDef WHERE trim(coalesce(ERPDocType, '')) NOT IN ('2', '3') "
                                 "ORDER BY rowid"));
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnDatSet));
        return directions;
    }
    while (q.next()) {
        const int kind = q.value(0).toInt();
        const bool document = q.value(2).toString() == QLatin1String("1");
        if (directions.contains(kind) && (fromDocumentRow.value(kind) || !document)) continue;
        directions.insert(kind, ZTISNullStr(q.value(1)).trimmed().toUpper());
        fromDocumentRow.insert(kind, document);
    }
    return directions;
}

namespace {

// The products of a run with their names: the product asked for (none when
// it is not in the masters), or every product of the ticked groups.
QList<QPair<long long, QString>> ledgerProducts(const Session& s, const StockLedgerRequest& r,
                                                WriteResult& st) {
    QList<QPair<long long, QString>> products;
    QString sql;
    QVariantList values;
    if (r.style == StockLedgerStyle::Product) {
        sql = QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE PrdId = ?");
        values << r.prdId;
    } else {
        if (r.groupIds.isEmpty()) return products;
        sql = QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ? AND PrdGrpId IN (");
        values << s.intSelNewId;
        for (int i = 0; i < r.groupIds.size(); ++i) {
            sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
            values << r.groupIds[i];
        }
        sql += QStringLiteral(") ORDER BY PrdId");
    }
    QSqlQuery q = runQuery(s.cnMst, sql, values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return products;
    }
    while (q.next()) products.append({q.value(0).toLongLong(), ZTISNullStr(q.value(1))});
    // A product gone from the masters still shows its lines, without a name.
    if (products.isEmpty() && r.style == StockLedgerStyle::Product)
        products.append({r.prdId, QString()});
    return products;
}

// What a listed ledger writes on every row of a product beside its name.
struct ListedProduct {
    QString subGroup, mainGroup, unit;
    long long openingKind = 0, openingUnit = 0;
};

// The listed products of the company in the order given, each once at its
// first place, with their names, groups and first units; an id the
// company's masters do not hold is passed over.
QList<QPair<long long, QString>> listedProducts(const Session& s, const QList<long long>& ids,
                                                QHash<long long, ListedProduct>& details,
                                                WriteResult& st) {
    QList<QPair<long long, QString>> products;
    if (ids.isEmpty()) return products;
    QVariantList values;
    const QString condition =
        stock::productCondition(QStringLiteral("P.PrdId"), stock::ProductScope::set(ids), &values);
    values << s.intSelNewId;
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral("SELECT P.PrdId, P.PrdName, G.PrdGrpName, M.PrdGrpMnName, U.UnitSName FROM "
                       "PrdMst P LEFT JOIN PrdGrpMst G ON G.PrdGrpId = P.PrdGrpId LEFT JOIN "
                       "PrdGrpMn M ON M.PrdGrpMnId = G.PrdGrpMnId LEFT JOIN UnitMst U ON "
                       "U.UnitId = P.PrdUnit1Id WHERE ") +
            condition + QStringLiteral(" AND P.NewId = ? ORDER BY P.rowid"),
        values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return products;
    }
    QHash<long long, QString> names;
    while (q.next()) {
        const long long id = q.value(0).toLongLong();
        if (names.contains(id)) continue;
        names.insert(id, ZTISNullStr(q.value(1)).trimmed().toUpper());
        details.insert(
            id, {ZTISNullStr(q.value(2)).trimmed().toUpper(),
                 ZTISNullStr(q.value(3)).trimmed().toUpper(), ZTISNullStr(q.value(4)), 0, 0});
    }
    // The opening stock's kind and unit, of any year of the company.
    QSqlQuery op = runQuery(
        s.cnDat,
        QStringLiteral("SELECT PrdId, DocId, UnitId FROM OpStk WHERE NewId = ? ORDER BY rowid"),
        {s.intSelNewId});
    if (!op.isActive()) {
        st.fail(DbError::from(op.lastError(), s.cnDat));
        return products;
    }
    QSet<long long> seen;
    while (op.next()) {
        const long long id = op.value(0).toLongLong();
        const auto it = details.find(id);
        if (it == details.end() || seen.contains(id)) continue;
        seen.insert(id);
        it->openingKind = op.value(1).toLongLong();
        it->openingUnit = op.value(2).toLongLong();
    }
    QSet<long long> taken;
    for (long long id : ids) {
        if (taken.contains(id) || !names.contains(id)) continue;
        taken.insert(id);
        products.append({id, names.value(id)});
    }
    return products;
}

}  // namespace

namespace {

// The party's net quantity of each product (or of prdId alone) from its
// documents dated before `before`, each kind classed by its direction.
QHash<long long, double> partyNetByProduct(const Session& s, const QDate& before, long long partyId,
                                           long long prdId, const QHash<int, QString>& directions,
                                           WriteResult& st) {
    QHash<long long, double> net;
    QVariantList values{s.intSelNewId, s.intSelOldId, partyId, stock::isoDate(before)};
    if (prdId > 0) values << prdId;
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("SELECT SF2.PrdId, SF1.DocId, total(SF2.Qty) FROM SF1 CROSS JOIN SF2 ON "
                       "SF2.SF1Id = SF1.SF1Id WHERE SF1.NewId = ? AND SF1.OldId = ? AND "
                       "SF1.PartyId = ? AND SF1.DocId <> 209 AND SF1.DocDate < ?") +
            (prdId > 0 ? QStringLiteral(" AND SF2.PrdId = ?") : QString()) +
            QStringLiteral(" GROUP BY SF2.PrdId, SF1.DocId"),
        values);
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return net;
    }
    while (q.next()) {
        const QString direction = directions.value(q.value(1).toInt());
        double& qty = net[q.value(0).toLongLong()];
        if (direction == QLatin1String("IN")) qty += q.value(2).toDouble();
        if (direction == QLatin1String("OUT")) qty -= q.value(2).toDouble();
    }
    return net;
}

// A stock line of a ledger run, as read.
struct LedgerLine {
    QString date, prefix, number;
    long long partyId = 0;
    double qty = 0;
    int kind = 0;
};

// The period's lines of one product in date and saving order, read through
// its index; every kind but 147.
QHash<long long, QList<LedgerLine>> ledgerLines(const Session& s, const StockLedgerRequest& r,
                                                const QList<long long>& ids, WriteResult& st) {
    QHash<long long, QList<LedgerLine>> lines;
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("SELECT SF2.PrdId, SF1.DocDate, SF1.DocPrefix, SF1.DocNo, SF1.PartyId, "
                       "SF2.Qty, SF1.DocId FROM SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id WHERE "
                       "SF2.PrdId = ? AND SF1.NewId = ? AND SF1.OldId = ? AND SF1.DocDate >= ? "
                       "AND SF1.DocDate < ? AND SF1.DocId <> 147 ORDER BY SF1.DocDate, "
                       "SF1.SF1Id, SF2.SF2Id"),
        {ids.value(0), s.intSelNewId, s.intSelOldId, stock::isoDate(r.from),
         stock::isoDate(r.to.addDays(1))});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return lines;
    }
    while (q.next()) {
        LedgerLine l;
        l.date = q.value(1).toString().left(10);
        l.prefix = ZTISNullStr(q.value(2));
        l.number = ZTISNullStr(q.value(3));
        l.partyId = q.value(4).toLongLong();
        l.qty = ZTISNullNum(q.value(5));
        l.kind = q.value(6).toInt();
        lines[q.value(0).toLongLong()].append(l);
    }
    return lines;
}

// The rate of each product's first opening stock row of the year.
QHash<long long, double> openingRates(const Session& s, WriteResult& st) {
    QHash<long long, double> rates;
    QSqlQuery q =
        runQuery(s.cnDat,
                 QStringLiteral(
                     "SELECT PrdId, Rate FROM OpStk WHERE NewId = ? AND OldId = ? ORDER BY rowid"),
                 {s.intSelNewId, s.intSelOldId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return rates;
    }
    while (q.next())
        if (!rates.contains(q.value(0).toLongLong()))
            rates.insert(q.value(0).toLongLong(), ZTISNullNum(q.value(1)));
    return rates;
}

}  // namespace

double GetPartyOpeningQty(const Session& s, const QDate& from, const QDate& to, long long partyId,
                          long long prdId, const QString& mode, WriteResult& st) {
    const QHash<int, QString> directions = StockLedgerDirections(s.cnDatSet, st);
    if (!st) return 0;
    const bool closing = mode.trimmed().toUpper() == QLatin1String("CL");
    return partyNetByProduct(s, closing ? to.addDays(1) : from, partyId, prdId, directions, st)
        .value(prdId);
}

namespace {

// A prepared statement of a ledger run on the year connection, stepped
// straight through SQLite: a million rows pass through it, and Qt's
// conversion of each value would cost more than the writing itself.
class LedgerStatement {
  public:
    LedgerStatement(const QSqlDatabase& db, const char* sql) : db_(sqliteHandle(db)) {
        if (db_ && sqlite3_prepare_v2(db_, sql, -1, &st_, nullptr) != SQLITE_OK) st_ = nullptr;
    }
    ~LedgerStatement() { sqlite3_finalize(st_); }
    LedgerStatement(const LedgerStatement&) = delete;
    LedgerStatement& operator=(const LedgerStatement&) = delete;

    sqlite3_stmt* get() const { return st_; }
    // SQLite's message of the connection's last failure.
    DbError error(const QSqlDatabase& db) const {
        return DbError{db_ ? sqlite3_extended_errcode(db_) : -1,
                       db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
                           : QStringLiteral("The connection is not an SQLite database."),
                       db.connectionName()};
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
};

// The work table as the run's statements on the year connection name it.
const QString kRunLedgerTable = kRunWorkSchema + QStringLiteral(".StkLdgr");

// A product of a ledger run, with what each of its rows carries.
struct LedgerProduct {
    long long prdId = 0;
    QByteArray name;  // UTF-8; null when the masters have none
    double opening = 0, rate = 0;
    const ListedProduct* listed = nullptr;
    QByteArray subGroup, mainGroup, unit;
    long long lines = 0;  // the period's lines it lists
    long long nextTempId = 0, lastTempId = 0;
    double balance = 0;
};

// What a ledger writes for a document kind.
struct LedgerKind {
    QByteArray code;    // its class code as GetDocTypeCode gives it
    int sign = 0;       // 1 receipt, -1 issue, 0 moves no stock
    QByteArray named;   // the fixed text in place of the party; null: none
    bool dept = false;  // its party is a department
};

// The period's lines of the tree and listed ledgers in date and saving
// order: the company and year are compared through unary plus, so that
// SQLite walks the headers through their date index and never sorts the
// million lines. The first pass only counts them by product; the second
// writes them, every value a row takes from its product and kind, its row
// number and its running balance coming from the run's SQL functions
// (LedgerLineFunctions), so that no statement is stepped nor value bound
// per line. Parameters: 1 the run, 2 and 3 the company and year, 4 and 5 the
// period's first day and the day after its last. A listed ledger's rows
// also carry their product's groups and unit and their document, kind and
// unit; a tree ledger's leave those empty without a call per line.
#define HAL_LEDGER_LINES                                                                   \
    " FROM main.SF1 H CROSS JOIN main.SF2 L ON L.SF1Id = H.SF1Id WHERE +H.NewId = ?2 AND " \
    "+H.OldId = ?3 AND H.DocDate >= ?4 AND H.DocDate < ?5 AND H.DocId <> 147 AND "         \
    "LedgerListed(L.PrdId)"
#define HAL_LEDGER_INSERT(listedColumns)                                                           \
    "INSERT INTO RunWork.StkLdgr (SLId, TempId, PrdId, PrdName, DocDate, DocNo, DocType, "         \
    "PartyName, OpQty, RctQty, IsuQty, ClStk, Rate, Location, PrdSubGrp, PrdMnGrp, TrnId, DocId, " \
    "MdlId, DocUnitId, Unit) SELECT ?1, LedgerStep(L.PrdId, H.DocId, coalesce(L.Qty, 0), "         \
    "H.DocDate, H.SF1Id, L.SF2Id), L.PrdId, LedgerProductText(L.PrdId, 0), substr(H.DocDate, 1, "  \
    "10), coalesce(H.DocPrefix, '') || ' ' || coalesce(H.DocNo, ''), LedgerKindCode(H.DocId), "    \
    "LedgerParty(H.DocId, H.PartyId), LedgerOpening(L.PrdId), LedgerReceipt(H.DocId, "             \
    "coalesce(L.Qty, 0)), LedgerIssue(H.DocId, coalesce(L.Qty, 0)), LedgerBalance(L.PrdId, "       \
    "H.DocId), coalesce(L.Rate, 0), NULL, " listedColumns HAL_LEDGER_LINES                         \
    " ORDER BY H.DocDate, H.SF1Id, L.SF2Id"
constexpr const char* kLedgerCountSql = "SELECT count(LedgerCount(L.PrdId))" HAL_LEDGER_LINES;
constexpr const char* kListedLedgerLinesSql = HAL_LEDGER_INSERT(
    "LedgerProductText(L.PrdId, 1), LedgerProductText(L.PrdId, 2), H.SF1Id, "
    "H.DocId, 0, L.UnitId, LedgerProductText(L.PrdId, 3)");
constexpr const char* kTreeLedgerLinesSql =
    HAL_LEDGER_INSERT("NULL, NULL, NULL, NULL, NULL, NULL, NULL");
#undef HAL_LEDGER_INSERT
#undef HAL_LEDGER_LINES

// A party's lines up to the period's end by product, each product's in date
// and saving order, those before the period flagged (they make its opening):
// one pass straight through the headers (no index: the party's are spread
// over the year), and a sort of the party's lines alone.
constexpr const char* kPartyLinesSql =
    "SELECT L.PrdId, substr(H.DocDate, 1, 10), coalesce(H.DocPrefix, '') || ' ' || "
    "coalesce(H.DocNo, ''), H.DocId, H.DocDate < ?, coalesce(L.Qty, 0) FROM main.SF1 H "
    "CROSS JOIN main.SF2 L ON L.SF1Id = H.SF1Id WHERE +H.NewId = ? AND +H.OldId = ? AND "
    "H.PartyId = ? AND +H.DocId <> 209 AND +H.DocDate < ? AND (? = 0 OR L.PrdId = ?) ORDER BY "
    "L.PrdId, H.DocDate, H.SF1Id, L.SF2Id";

// A product's opening rate: its first opening stock row of the year's
// (openingRates' rule, for one product). Parameters: the company, the year
// and the product.
constexpr const char* kOpeningRateSql =
    "SELECT coalesce(Rate, 0) FROM main.OpStk WHERE NewId = ?1 AND OldId = ?2 AND PrdId = ?3 "
    "ORDER BY rowid LIMIT 1";

constexpr const char* kLedgerInsertSql =
    "INSERT INTO RunWork.StkLdgr (SLId, TempId, PrdId, PrdName, DocDate, DocNo, DocType, "
    "PartyName, "
    "OpQty, RctQty, IsuQty, ClStk, Rate, Location, PrdSubGrp, PrdMnGrp, TrnId, DocId, MdlId, "
    "DocUnitId, Unit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Writes a ledger run's rows into StkLdgr through one kept insert.
class LedgerRowWriter {
  public:
    LedgerRowWriter(const QSqlDatabase& work, const StockLedgerRequest& r, long long run,
                    const QHash<int, QString>& directions)
        : work_(work),
          insert_(work, kLedgerInsertSql),
          directions_(directions),
          party_(r.style == StockLedgerStyle::Party),
          tree_(r.style == StockLedgerStyle::Tree),
          from_(stock::isoDate(r.from).toUtf8()),
          partyName_(r.partyName.toUtf8()),
          run_(run) {
        if (insert_.get()) sqlite3_bind_int64(insert_.get(), 1, run);
    }

    bool ready(WriteResult& st) const {
        if (!insert_.get()) st.fail(insert_.error(work_));
        return st.ok;
    }
    const QByteArray& from() const { return from_; }

    const LedgerKind& kind(int kind) {
        auto it = kinds_.find(kind);
        if (it != kinds_.end()) return it->second;
        LedgerKind k;
        const QString code = GetDocTypeCode(kind);
        const QString upper = code.trimmed().toUpper();
        const QString direction = directions_.value(kind);
        k.code = code.toUtf8();
        k.sign = direction == QLatin1String("IN") ? 1 : direction == QLatin1String("OUT") ? -1 : 0;
        if (tree_ && (kind == 179 || kind == 181))
            k.named = QByteArrayLiteral("Issue to production");
        else if (tree_ && (kind == 180 || kind == 182))
            k.named = QByteArrayLiteral("Receive from production");
        else if (upper == QLatin1String("EXST"))
            k.named = QByteArrayLiteral("Excess of Stock");
        else if (upper == QLatin1String("SHST"))
            k.named = QByteArrayLiteral("Shortage of Stock");
        k.dept = tree_ && kind == 209;
        return kinds_.emplace(kind, std::move(k)).first->second;
    }

    // The product's opening row at `tempId`.
    bool opening(const LedgerProduct& p, long long tempId, WriteResult& st) {
        sqlite3_stmt* in = insert_.get();
        const bool full = p.listed != nullptr;
        sqlite3_bind_int64(in, 2, tempId);
        sqlite3_bind_int64(in, 3, p.prdId);
        bindText(in, 4, p.name);
        bindText(in, 5, from_);
        bindText(in, 6, full ? QByteArrayLiteral("") : QByteArray());
        bindText(in, 7, QByteArrayLiteral("OPST"));
        bindText(in, 8, party_ ? partyName_ : QByteArrayLiteral("Opening Stock"));
        sqlite3_bind_double(in, 9, p.opening);
        sqlite3_bind_double(in, 10, 0.0);
        sqlite3_bind_double(in, 11, 0.0);
        sqlite3_bind_double(in, 12, p.opening);
        sqlite3_bind_double(in, 13, p.rate);
        sqlite3_bind_null(in, 14);
        bindText(in, 15, p.subGroup);
        bindText(in, 16, p.mainGroup);
        if (full) {
            sqlite3_bind_int(in, 17, -1);
            sqlite3_bind_int64(in, 18, p.listed->openingKind);
            sqlite3_bind_int(in, 19, 0);
            sqlite3_bind_int64(in, 20, p.listed->openingUnit);
        } else {
            for (int i = 17; i <= 20; ++i) sqlite3_bind_null(in, i);
        }
        bindText(in, 21, p.unit);
        return step(st);
    }

    // A party ledger's line of the product at `tempId`, from the current row
    // of `lines`: product, day, number, kind and quantity in columns 0, 1, 2,
    // 3 and 5. Its balance moves the product's. The lines are kept and
    // written kPartyRowsPerInsert to a statement; flushPartyLines writes
    // those kept. (The tree and listed ledgers write their lines through
    // LedgerLineFunctions.)
    bool partyLine(LedgerProduct& p, sqlite3_stmt* lines, long long tempId, WriteResult& st) {
        const LedgerKind& k = kind(sqlite3_column_int(lines, 3));
        PartyRow& row = pending_[pendingCount_++];
        row.tempId = tempId;
        row.prdId = p.prdId;
        row.name = p.name;
        row.date = columnText(lines, 1);
        row.docNo = columnText(lines, 2);
        row.code = k.code;
        row.opening = p.opening;
        row.sign = k.sign;
        row.qty = sqlite3_column_double(lines, 5);
        if (k.sign != 0) {
            p.balance += k.sign * row.qty;
            row.balance = p.balance;
        }
        return pendingCount_ < kPartyRowsPerInsert || flushPartyLines(st);
    }

    bool flushPartyLines(WriteResult& st) {
        if (pendingCount_ == 0) return true;
        const int n = pendingCount_;
        pendingCount_ = 0;
        std::unique_ptr<LedgerStatement> rest;
        if (n < kPartyRowsPerInsert)
            rest = std::make_unique<LedgerStatement>(work_, partyInsertSql(n).constData());
        else if (!partyBatch_)
            partyBatch_ = std::make_unique<LedgerStatement>(
                work_, partyInsertSql(kPartyRowsPerInsert).constData());
        const LedgerStatement& statement = rest ? *rest : *partyBatch_;
        sqlite3_stmt* in = statement.get();
        if (!in) {
            st.fail(statement.error(work_));
            return false;
        }
        sqlite3_bind_int64(in, 1, run_);
        bindText(in, 2, partyName_);
        for (int i = 0; i < n; ++i) {
            const PartyRow& row = pending_[i];
            const int at = 3 + i * kPartyRowValues;
            sqlite3_bind_int64(in, at, row.tempId);
            sqlite3_bind_int64(in, at + 1, row.prdId);
            bindText(in, at + 2, row.name);
            bindText(in, at + 3, row.date);
            bindText(in, at + 4, row.docNo);
            bindText(in, at + 5, row.code);
            sqlite3_bind_double(in, at + 6, row.opening);
            if (row.sign == 0) {
                for (int j = 7; j <= 9; ++j) sqlite3_bind_null(in, at + j);
            } else {
                sqlite3_bind_double(in, at + 7, row.sign > 0 ? row.qty : 0.0);
                sqlite3_bind_double(in, at + 8, row.sign < 0 ? row.qty : 0.0);
                sqlite3_bind_double(in, at + 9, row.balance);
            }
        }
        const int rc = sqlite3_step(in);
        sqlite3_reset(in);
        if (rc != SQLITE_DONE) {
            st.fail(statement.error(work_));
            return false;
        }
        return true;
    }

    // A master's name by id through a kept statement, null when there is none.
    QByteArray lookUp(LedgerStatement& look, QHash<long long, QByteArray>& cache, long long id,
                      WriteResult& st) {
        auto it = cache.find(id);
        if (it != cache.end()) return *it;
        QByteArray name;
        sqlite3_stmt* q = look.get();
        if (!q) {
            st.fail(look.error(work_));
            return name;
        }
        sqlite3_bind_int64(q, 1, id);
        const int found = sqlite3_step(q);
        if (found == SQLITE_ROW && sqlite3_column_type(q, 0) != SQLITE_NULL)
            name = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                              sqlite3_column_bytes(q, 0));
        else if (found != SQLITE_ROW && found != SQLITE_DONE)
            st.fail(look.error(work_));
        sqlite3_reset(q);
        cache.insert(id, name);
        return name;
    }

    QByteArray productName(long long prdId, WriteResult& st) {
        return lookUp(products_, productNames_, prdId, st);
    }

    // Who a line of the kind is with in the tree and listed ledgers: the
    // kind's fixed text, else its department or account.
    QByteArray lineParty(const LedgerKind& k, long long partyId, WriteResult& st) {
        if (!k.named.isNull()) return k.named;
        return partyOf(k.dept, partyId, st);
    }

  private:
    // A party ledger's line kept for its statement; its texts, null or not,
    // as they are written.
    struct PartyRow {
        long long tempId = 0, prdId = 0;
        QByteArray name, date, docNo, code;
        double opening = 0, qty = 0, balance = 0;
        int sign = 0;
    };
    static constexpr int kPartyRowsPerInsert = 32;
    static constexpr int kPartyRowValues = 10;

    // The insert of `rows` party lines: 1 the run and 2 the party's name
    // shared, then each line's kPartyRowValues; the columns only other
    // ledgers fill are Null.
    static QByteArray partyInsertSql(int rows) {
        QByteArray sql =
            "INSERT INTO RunWork.StkLdgr (SLId, TempId, PrdId, PrdName, DocDate, DocNo, DocType, "
            "PartyName, OpQty, RctQty, IsuQty, ClStk, Rate, Location, PrdSubGrp, PrdMnGrp, TrnId, "
            "DocId, MdlId, DocUnitId, Unit) VALUES ";
        for (int i = 0; i < rows; ++i) {
            const int at = 3 + i * kPartyRowValues;
            sql += i ? ", (?1" : "(?1";
            for (int j = 0; j < kPartyRowValues; ++j) {
                sql += ", ?" + QByteArray::number(at + j);
                if (j == 5) sql += ", ?2";
            }
            sql += ", NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)";
        }
        return sql;
    }

    // A column's text, null for a Null.
    static QByteArray columnText(sqlite3_stmt* q, int column) {
        if (sqlite3_column_type(q, column) == SQLITE_NULL) return QByteArray();
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
        return QByteArray(text ? text : "", sqlite3_column_bytes(q, column));
    }

    // Bound without a copy: every text bound lives on past the row's step
    // (the writer's own, its caches' and the literals' static bytes).
    static void bindText(sqlite3_stmt* st, int parameter, const QByteArray& utf8) {
        if (utf8.isNull())
            sqlite3_bind_null(st, parameter);
        else
            sqlite3_bind_text(st, parameter, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    }

    // A line's department or account.
    QByteArray partyOf(bool dept, long long id, WriteResult& st) {
        return dept ? lookUp(depts_, deptNames_, id, st) : lookUp(accounts_, accountNames_, id, st);
    }

    bool step(WriteResult& st) {
        sqlite3_stmt* in = insert_.get();
        if (sqlite3_step(in) != SQLITE_DONE) {
            st.fail(insert_.error(work_));
            sqlite3_reset(in);
            return false;
        }
        sqlite3_reset(in);
        return true;
    }

    const QSqlDatabase& work_;
    LedgerStatement insert_;
    LedgerStatement accounts_{work_, "SELECT ActName FROM RunMasters.ActMst WHERE ActId = ?"};
    LedgerStatement depts_{work_, "SELECT DeptName FROM RunMasters.DeptMst WHERE DeptId = ?"};
    LedgerStatement products_{
        work_, "SELECT PrdName FROM RunMasters.PrdMst WHERE PrdId = ? ORDER BY rowid LIMIT 1"};
    const QHash<int, QString>& directions_;
    const bool party_, tree_;
    const QByteArray from_, partyName_;
    const long long run_;
    std::unique_ptr<LedgerStatement> partyBatch_;
    PartyRow pending_[kPartyRowsPerInsert];
    int pendingCount_ = 0;
    // Its elements stay where they are as it grows: the ledger's functions
    // keep a reference to the kind they last met.
    std::unordered_map<int, LedgerKind> kinds_;
    QHash<long long, QByteArray> accountNames_, deptNames_, productNames_;
};

// The SQL functions through which the tree and listed ledgers' statements
// reach the run's products and kinds: they serve the one object of this
// class alive at the time (a run is never inside another) and fail outside
// it. A product is looked up once per line (the line's functions ask for
// the same product in turn). A failure inside a function fails the
// statement and is kept for the run's report.
class LedgerLineFunctions {
  public:
    LedgerLineFunctions(const QSqlDatabase& db, LedgerRowWriter& out,
                        QList<LedgerProduct>& products)
        : db_(db), out_(out) {
        for (LedgerProduct& p : products) byId_.insert(p.prdId, &p);
        current_ = this;
    }
    ~LedgerLineFunctions() { current_ = nullptr; }
    LedgerLineFunctions(const LedgerLineFunctions&) = delete;
    LedgerLineFunctions& operator=(const LedgerLineFunctions&) = delete;

    bool registerAll(WriteResult& st) {
        return RegisterRunFunctions(db_,
                                    {{"LedgerListed", 1, &listed},
                                     {"LedgerCount", 1, &count},
                                     {"LedgerStep", 6, &step},
                                     {"LedgerBalance", 2, &balance},
                                     {"LedgerReceipt", 2, &receipt},
                                     {"LedgerIssue", 2, &issue},
                                     {"LedgerOpening", 1, &opening},
                                     {"LedgerProductText", 2, &productText},
                                     {"LedgerKindCode", 1, &kindCode},
                                     {"LedgerParty", 2, &party}},
                                    st);
    }

    // What failed inside a function, if anything did.
    const WriteResult& status() const { return status_; }

  private:
    // The run's functions, or none (then the call fails).
    static LedgerLineFunctions* self(sqlite3_context* c) {
        if (!current_) sqlite3_result_error(c, "No stock ledger is running.", -1);
        return current_;
    }

    LedgerProduct* product(sqlite3_value* id) {
        const long long prdId = sqlite3_value_int64(id);
        if (!last_ || last_->prdId != prdId) last_ = byId_.value(prdId);
        return last_;
    }

    const LedgerKind& kind(sqlite3_value* id) {
        const int kindId = sqlite3_value_int(id);
        if (!lastKind_ || lastKindId_ != kindId) {
            lastKind_ = &out_.kind(kindId);
            lastKindId_ = kindId;
        }
        return *lastKind_;
    }

    void fail(sqlite3_context* c, const DbError& e) {
        if (status_) status_.fail(e);
        sqlite3_result_error(c, "The stock ledger's run failed.", -1);
    }

    static void resultText(sqlite3_context* c, const QByteArray& utf8) {
        // The texts live in the run's products, kinds and name caches.
        if (utf8.isNull())
            sqlite3_result_null(c);
        else
            sqlite3_result_text(c, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    }

    // LedgerListed(PrdId): whether the run lists the product.
    static void listed(sqlite3_context* c, int, sqlite3_value** v) {
        if (LedgerLineFunctions* f = self(c)) sqlite3_result_int(c, f->product(v[0]) ? 1 : 0);
    }
    // LedgerCount(PrdId): counts a line of the product.
    static void count(sqlite3_context* c, int, sqlite3_value** v) {
        LedgerLineFunctions* f = self(c);
        if (!f) return;
        if (LedgerProduct* p = f->product(v[0])) ++p->lines;
        sqlite3_result_int(c, 1);
    }
    // LedgerStep(PrdId, DocId, Qty, DocDate, SF1Id, SF2Id): the line's row
    // number in its product's block; moves the product's balance. The lines
    // must come in date and saving order, or no balance would be right.
    static void step(sqlite3_context* c, int, sqlite3_value** v) {
        LedgerLineFunctions* f = self(c);
        if (!f) return;
        LedgerProduct* p = f->product(v[0]);
        if (!p) {
            sqlite3_result_null(c);
            return;
        }
        if (!f->inOrder(v[3], sqlite3_value_int64(v[4]), sqlite3_value_int64(v[5]))) {
            f->fail(c, DbError{-1, QStringLiteral("The year's lines were not read in date order."),
                               f->db_.connectionName()});
            return;
        }
        // Both passes read inside the run's transaction and so see the same
        // lines; a block is never overrun.
        if (p->nextTempId > p->lastTempId) {
            f->fail(c, DbError{-1, QStringLiteral("The year's lines changed during the run."),
                               f->db_.connectionName()});
            return;
        }
        const LedgerKind& k = f->kind(v[1]);
        if (k.sign != 0) p->balance += k.sign * sqlite3_value_double(v[2]);
        f->stepped_ = p;
        sqlite3_result_int64(c, p->nextTempId++);
    }
    // LedgerBalance(PrdId, DocId): the balance after the line just stepped;
    // Null for a kind that moves no stock.
    static void balance(sqlite3_context* c, int, sqlite3_value** v) {
        LedgerLineFunctions* f = self(c);
        if (!f) return;
        LedgerProduct* p = f->product(v[0]);
        if (!p || p != f->stepped_) {
            f->fail(c, DbError{-1, QStringLiteral("The year's lines were not read in date order."),
                               f->db_.connectionName()});
            return;
        }
        if (f->kind(v[1]).sign == 0)
            sqlite3_result_null(c);
        else
            sqlite3_result_double(c, p->balance);
    }
    // LedgerReceipt(DocId, Qty), LedgerIssue(DocId, Qty): the quantity on
    // its side, 0 on the other; Null for a kind that moves no stock.
    static void moved(sqlite3_context* c, sqlite3_value** v, int side) {
        LedgerLineFunctions* f = self(c);
        if (!f) return;
        const int sign = f->kind(v[0]).sign;
        if (sign == 0)
            sqlite3_result_null(c);
        else
            sqlite3_result_double(c, sign == side ? sqlite3_value_double(v[1]) : 0.0);
    }
    static void receipt(sqlite3_context* c, int, sqlite3_value** v) { moved(c, v, 1); }
    static void issue(sqlite3_context* c, int, sqlite3_value** v) { moved(c, v, -1); }
    // LedgerOpening(PrdId).
    static void opening(sqlite3_context* c, int, sqlite3_value** v) {
        LedgerLineFunctions* f = self(c);
        if (!f) return;
        LedgerProduct* p = f->product(v[0]);
        sqlite3_result_double(c, p ? p->opening : 0.0);
    }
    // LedgerProductText(PrdId, n): the product's name, group, main group or
    // unit (n 0 to 3).
    static void productText(sqlite3_context* c, int, sqlite3_value** v) {
        LedgerLineFunctions* f = self(c);
        if (!f) return;
        const LedgerProduct* p = f->product(v[0]);
        if (!p) {
            sqlite3_result_null(c);
            return;
        }
        switch (sqlite3_value_int(v[1])) {
            case 0:
                resultText(c, p->name);
                break;
            case 1:
                resultText(c, p->subGroup);
                break;
            case 2:
                resultText(c, p->mainGroup);
                break;
            default:
                resultText(c, p->unit);
                break;
        }
    }
    // LedgerKindCode(DocId): the kind's class code.
    static void kindCode(sqlite3_context* c, int, sqlite3_value** v) {
        if (LedgerLineFunctions* f = self(c)) resultText(c, f->kind(v[0]).code);
    }
    // LedgerParty(DocId, PartyId): the kind's fixed text, else the line's
    // department or account.
    static void party(sqlite3_context* c, int, sqlite3_value** v) {
        LedgerLineFunctions* f = self(c);
        if (!f) return;
        WriteResult st;
        const QByteArray name = f->out_.lineParty(f->kind(v[0]), sqlite3_value_int64(v[1]), st);
        if (!st) {
            f->fail(c, st.error);
            return;
        }
        resultText(c, name);
    }

    // Whether a line comes after the one before it in date and saving order.
    bool inOrder(sqlite3_value* date, long long header, long long line) {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(date));
        const std::string_view day(text ? text : "", size_t(sqlite3_value_bytes(date)));
        const int byDate = std::string_view(lastDate_).compare(day);
        const bool after =
            !started_ || byDate < 0 ||
            (byDate == 0 && (lastHeader_ < header || (lastHeader_ == header && lastLine_ < line)));
        started_ = true;
        lastDate_.assign(day);
        lastHeader_ = header;
        lastLine_ = line;
        return after;
    }

    static inline LedgerLineFunctions* current_ = nullptr;

    const QSqlDatabase& db_;
    LedgerRowWriter& out_;
    QHash<long long, LedgerProduct*> byId_;
    LedgerProduct* last_ = nullptr;
    LedgerProduct* stepped_ = nullptr;
    const LedgerKind* lastKind_ = nullptr;
    int lastKindId_ = 0;
    bool started_ = false;
    std::string lastDate_;
    long long lastHeader_ = 0, lastLine_ = 0;
    WriteResult status_;
};

// The tree and listed ledgers. Each product's rows take TempIds in one
// block, its opening row first, in the products' order: a first pass over
// the period counts each product's lines, and a second one meets them in
// date order, each product's balance running from its opening, and writes
// them straight into StkLdgr. Nothing is sorted.
void writeProductLedgers(const Session& s, RowWriter& w, long long run, const StockLedgerRequest& r,
                         QList<LedgerProduct>& products, const QHash<int, QString>& directions,
                         WriteResult& st) {
    const QSqlDatabase& db = w.db();
    long long next =
        w.nextKey(kRunLedgerTable, QStringLiteral("TempId"), st, QStringLiteral("StkLdgr"));
    if (!st) return;
    LedgerRowWriter out(db, r, run, directions);
    if (!out.ready(st)) return;
    LedgerLineFunctions functions(db, out, products);
    if (!functions.registerAll(st)) return;
    LedgerStatement count(db, kLedgerCountSql);
    LedgerStatement lines(
        db, r.style == StockLedgerStyle::Listed ? kListedLedgerLinesSql : kTreeLedgerLinesSql);
    if (!count.get() || !lines.get()) st.fail((count.get() ? lines : count).error(db));
    if (!st) return;
    const QByteArray until = stock::isoDate(r.to.addDays(1)).toUtf8();
    for (sqlite3_stmt* q : {count.get(), lines.get()}) {
        sqlite3_bind_int64(q, 1, run);
        sqlite3_bind_int(q, 2, s.intSelNewId);
        sqlite3_bind_int(q, 3, s.intSelOldId);
        sqlite3_bind_text(q, 4, out.from().constData(), int(out.from().size()), SQLITE_STATIC);
        sqlite3_bind_text(q, 5, until.constData(), int(until.size()), SQLITE_STATIC);
    }
    // A statement that failed in one of the functions reports what failed
    // there; any other failure, SQLite's message.
    const auto stepped = [&](const LedgerStatement& q, int wanted) {
        if (sqlite3_step(q.get()) == wanted) return true;
        st.fail(functions.status() ? q.error(db) : functions.status().error);
        return false;
    };
    if (!stepped(count, SQLITE_ROW)) return;
    sqlite3_reset(count.get());
    for (LedgerProduct& p : products) {
        p.balance = p.opening;
        p.nextTempId = next;
        next += p.lines + (p.opening != 0 ? 1 : 0);
        p.lastTempId = next - 1;
        if (p.opening != 0 && !out.opening(p, p.nextTempId++, st)) return;
    }
    stepped(lines, SQLITE_DONE);
}

// A party's ledger: one pass over its lines by product. The lines before the
// period run up the product's balance, which is then its opening; the
// period's lines follow their opening row, each moving the balance.
void writePartyLedger(const Session& s, RowWriter& w, long long run, const StockLedgerRequest& r,
                      const QHash<int, QString>& directions, WriteResult& st) {
    const QSqlDatabase& work = w.db();
    long long next =
        w.nextKey(kRunLedgerTable, QStringLiteral("TempId"), st, QStringLiteral("StkLdgr"));
    if (!st) return;
    LedgerRowWriter out(work, r, run, directions);
    LedgerStatement lines(work, kPartyLinesSql);
    LedgerStatement rate(work, kOpeningRateSql);
    sqlite3_stmt* const ln = lines.get();
    if (!ln || !rate.get()) st.fail((ln ? rate : lines).error(work));
    if (!st || !out.ready(st)) return;
    sqlite3_bind_int(rate.get(), 1, s.intSelNewId);
    sqlite3_bind_int(rate.get(), 2, s.intSelOldId);
    const QByteArray until = stock::isoDate(r.to.addDays(1)).toUtf8();
    sqlite3_bind_text(ln, 1, out.from().constData(), int(out.from().size()), SQLITE_STATIC);
    sqlite3_bind_int(ln, 2, s.intSelNewId);
    sqlite3_bind_int(ln, 3, s.intSelOldId);
    sqlite3_bind_int64(ln, 4, r.partyId);
    sqlite3_bind_text(ln, 5, until.constData(), int(until.size()), SQLITE_STATIC);
    sqlite3_bind_int(ln, 6, r.prdId > 0 ? 1 : 0);
    sqlite3_bind_int64(ln, 7, r.prdId);
    LedgerProduct p;
    bool current = false, opened = false;
    // The product's opening row, once, before its first line of the period,
    // with the rate of its first opening stock row of the year.
    const auto open = [&]() {
        if (opened) return true;
        opened = true;
        p.opening = p.balance;
        if (p.opening == 0) return true;
        sqlite3_bind_int64(rate.get(), 3, p.prdId);
        const int found = sqlite3_step(rate.get());
        p.rate = found == SQLITE_ROW ? sqlite3_column_double(rate.get(), 0) : 0.0;
        sqlite3_reset(rate.get());
        if (found != SQLITE_ROW && found != SQLITE_DONE) {
            st.fail(rate.error(work));
            return false;
        }
        return out.opening(p, next++, st);
    };
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(ln)) == SQLITE_ROW) {
        const long long prdId = sqlite3_column_int64(ln, 0);
        if (!current || prdId != p.prdId) {
            if (current && !open()) return;
            p = LedgerProduct{};
            p.prdId = prdId;
            p.name = out.productName(prdId, st);
            if (!st) return;
            current = true;
            opened = false;
        }
        if (sqlite3_column_int(ln, 4) != 0) {
            p.balance += out.kind(sqlite3_column_int(ln, 3)).sign * sqlite3_column_double(ln, 5);
            continue;
        }
        if (!open() || !out.partyLine(p, ln, next++, st)) return;
    }
    if (rc != SQLITE_DONE) {
        st.fail(lines.error(work));
        return;
    }
    if (current && !open()) return;
    out.flushPartyLines(st);
}

}  // namespace

namespace {

// The products of a tree or listed ledger in the order written, with their
// openings and opening rates.
QList<LedgerProduct> ledgerRunProducts(const Session& s, const StockLedgerRequest& r,
                                       const QHash<long long, double>& rates,
                                       QHash<long long, ListedProduct>& listed, WriteResult& st) {
    QList<LedgerProduct> out;
    const QList<QPair<long long, QString>> products = r.style == StockLedgerStyle::Listed
                                                          ? listedProducts(s, r.prdIds, listed, st)
                                                          : ledgerProducts(s, r, st);
    if (!st || products.isEmpty()) return out;
    std::optional<DbError> error;
    const QHash<long long, double> openings =
        storeStockByProduct(s, r.from, r.from, s.cnDat, QStringLiteral("OP"), s.intSelNewId,
                            s.intSelOldId, false, &error);
    if (error) {
        st.fail(*error);
        return out;
    }
    out.reserve(products.size());
    for (const auto& [prdId, name] : products) {
        LedgerProduct p;
        p.prdId = prdId;
        p.name = name.left(200).toUtf8();
        p.opening = openings.value(prdId);
        p.rate = rates.value(prdId);
        const auto it = listed.constFind(prdId);
        if (it != listed.cend()) {
            p.listed = &*it;
            p.subGroup = it->subGroup.toUtf8();
            p.mainGroup = it->mainGroup.toUtf8();
            p.unit = it->unit.toUtf8();
        }
        out.append(p);
    }
    return out;
}

}  // namespace

WriteResult BuildStockLedgerRun(const Session& s, const StockLedgerRequest& r, long long& runId,
                                const RunProgress& progress) {
    WriteResult st;
    const QHash<int, QString> directions = StockLedgerDirections(s.cnDatSet, st);
    if (!st) return st;
    if (r.style == StockLedgerStyle::Party) {
        const WriteResult built = ReplaceWorkRunOnYear(
            s, kStockLedgerTable, runId, true, [&](RowWriter& w, long long run, WriteResult& ws) {
                writePartyLedger(s, w, run, r, directions, ws);
            });
        if (progress && built) progress(1, 1);
        return built;
    }
    const QHash<long long, double> rates = openingRates(s, st);
    if (!st) return st;
    if (r.style != StockLedgerStyle::Product) {
        QHash<long long, ListedProduct> listed;
        QList<LedgerProduct> products = ledgerRunProducts(s, r, rates, listed, st);
        if (!st) return st;
        const WriteResult built = ReplaceWorkRunOnYear(
            s, kStockLedgerTable, runId, true, [&](RowWriter& w, long long run, WriteResult& ws) {
                writeProductLedgers(s, w, run, r, products, directions, ws);
            });
        if (progress && built) progress(int(products.size()), int(products.size()));
        return built;
    }

    // One product: its lines read through its index, its location on every row.
    const QList<QPair<long long, QString>> products = ledgerProducts(s, r, st);
    if (!st) return st;
    QList<long long> ids;
    for (const auto& p : products) ids << p.first;
    QHash<long long, double> openings;
    if (!ids.isEmpty()) {
        std::optional<DbError> error;
        openings.insert(ids.first(), storeStockBefore(s, r.from, ids.first(), s.cnDat, &error));
        if (error) st.fail(*error);
    }
    if (!st) return st;
    const QHash<long long, QList<LedgerLine>> lines =
        ids.isEmpty() ? QHash<long long, QList<LedgerLine>>() : ledgerLines(s, r, ids, st);
    if (!st) return st;

    // Each row: the values of kLedgerColumns after SLId and TempId.
    QList<QVariantList> rows;
    QHash<long long, QString> accounts, depts;
    int done = 0;
    for (const auto& [prdId, fullName] : products) {
        const QString& prdName = fullName;
        const double opening = openings.value(prdId);
        const double rate = rates.value(prdId);
        const std::optional<QVariant> location = ledgerValue(
            s.cnMst,
            QStringLiteral("SELECT PrdFldVal FROM PrdDetFld WHERE PrdId = ? AND PrdFldId = 1 "
                           "ORDER BY rowid LIMIT 1"),
            {prdId}, st);
        if (!st) return st;
        const QString place = location ? ZTISNullStr(*location) : QString();

        if (opening != 0)
            rows.append(QVariantList{prdId, prdName, stock::isoDate(r.from), QString(),
                                     QStringLiteral("OPST"), QStringLiteral("Opening Stock"),
                                     opening, 0.0, 0.0, opening, rate, place});
        double balance = opening;
        for (const LedgerLine& l : lines.value(prdId)) {
            const QString classCode = GetDocTypeCode(l.kind);
            const QString direction = directions.value(l.kind);
            QVariant rct, isu, cl;
            if (direction == QLatin1String("IN")) {
                balance += l.qty;
                rct = l.qty;
                isu = 0.0;
                cl = balance;
            } else if (direction == QLatin1String("OUT")) {
                balance -= l.qty;
                rct = 0.0;
                isu = l.qty;
                cl = balance;
            }
            const QString code = classCode.trimmed().toUpper();
            const QString with = ledgerPartyName(s, code, l.kind, l.partyId, accounts, depts, st);
            if (!st) return st;
            rows.append(QVariantList{prdId, prdName, l.date, l.prefix + u' ' + l.number, classCode,
                                     with, opening, rct, isu, cl, QVariant(), place});
        }
        if (progress) progress(++done, int(products.size()));
    }
    return ReplaceWorkRun(
        s.cnWork, kStockLedgerTable, runId, [&](RowWriter& work, long long run, WriteResult& w) {
            if (rows.isEmpty()) return;
            const long long first = work.nextKey(kStockLedgerTable.table, QStringLiteral("TempId"),
                                                 w, QStringLiteral("StkLdgr"));
            if (!w) return;
            QVariantList values;
            for (int i = 0; i < rows.size(); ++i) values << run << first + i << rows[i];
            work.insertRows(kStockLedgerTable.table, kLedgerColumns, values, w);
        });
}

UserMessage StockLedgerFailure(const WriteResult& st) {
    return ReportRunFailure(QStringLiteral("(Printing) "), st);
}

bool ReadStockLedgerRun(const Session& s, long long runId, QList<StockLedgerRow>& out,
                        WriteResult& st) {
    out.clear();
    QSqlQuery q = runQuery(
        s.cnWork,
        QStringLiteral("SELECT PrdId, PrdName, DocDate, DocNo, DocType, PartyName, OpQty, RctQty, "
                       "IsuQty, ClStk, Rate, Location FROM StkLdgr WHERE SLId = ? ORDER BY "
                       "TempId"),
        {runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return false;
    }
    while (q.next()) {
        StockLedgerRow row;
        row.prdId = q.value(0).toLongLong();
        row.prdName = ZTISNullStr(q.value(1));
        row.docDate = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
        row.docNo = ZTISNullStr(q.value(3));
        row.docType = ZTISNullStr(q.value(4));
        row.partyName = ZTISNullStr(q.value(5));
        row.opQty = ZTISNullNum(q.value(6));
        row.rctQty = q.value(7);
        row.isuQty = q.value(8);
        row.clStk = q.value(9);
        row.rate = ZTISNullNum(q.value(10));
        row.location = ZTISNullStr(q.value(11));
        out.append(row);
    }
    return true;
}

ReportRunSettings StockLedgerReportRun(const Session& s, long long runId, const QDate& from,
                                       const QDate& to, bool toFile, StockLedgerStyle style) {
    ReportRunSettings run;
    run.selectionFormula = QStringLiteral("{StkLdgr.SLId} = ") + QString::number(runId);
    const bool tree = style == StockLedgerStyle::Tree || style == StockLedgerStyle::Listed;
    run.reportFileName =
        templatePath(s, tree                               ? kStockLedgerTreeTemplate
                        : style == StockLedgerStyle::Party ? kStockLedgerPartyTemplate
                                                           : kStockLedgerTemplate);
    if (toFile) {
        run.destination = ReportDestination::File;
        run.printFileName = kStockLedgerFile;
    }
    run.formulas.insert(0, QStringLiteral("DateValues = 'From date : ") +
                               from.toString(QStringLiteral("dd/MM/yyyy")) +
                               QStringLiteral("    To Date : ") +
                               to.toString(QStringLiteral("dd/MM/yyyy")) + u'\'');
    addDataFiles(run.dataFiles, s, DataFile::Work, 0, 0);
    if (tree) addDataFiles(run.dataFiles, s, DataFile::Masters, 1, 3);
    return run;
}

namespace {

const QStringList kDateWiseColumns = {QStringLiteral("StdId"),   QStringLiteral("PrdId"),
                                      QStringLiteral("PrdName"), QStringLiteral("DocDate"),
                                      QStringLiteral("OpQty"),   QStringLiteral("RctQty"),
                                      QStringLiteral("IsuQty"),  QStringLiteral("ClStk")};

QSet<int> dateWiseKinds(const char* category) {
    stock::KindList kinds;
    stock::movementCategory(QString::fromLatin1(category), &kinds);
    return QSet<int>(kinds.begin(), kinds.end());
}

// One day of a product: its lines summed by kind.
struct DateWiseDay {
    QString date;
    QList<QPair<int, double>> byKind;
};

}  // namespace

WriteResult BuildStockDateWiseRun(const Session& s, const QDate& from, const QDate& to,
                                  const QList<DateWiseProduct>& products, long long& runId,
                                  const RunProgress& progress) {
    WriteResult st;
    QList<QVariantList> rows;
    if (!products.isEmpty()) {
        // The stock before the period, as GetOpenCloseStock "OP" gives it.
        std::optional<DbError> error;
        const QHash<long long, double> before =
            storeStockByProduct(s, from, from, s.cnDat, QStringLiteral("OP"), s.intSelNewId,
                                s.intSelOldId, false, &error);
        if (error) {
            st.fail(*error);
            return st;
        }
        // Every line of the ticked products in the period, summed by
        // product, day and kind, in one read.
        QList<long long> ids;
        for (const DateWiseProduct& p : products) ids << p.prdId;
        QVariantList values;
        const QString condition = stock::productCondition(QStringLiteral("SF2.PrdId"),
                                                          stock::ProductScope::set(ids), &values);
        values << s.intSelNewId << s.intSelOldId << stock::isoDate(from)
               << stock::isoDate(to.addDays(1));
        QSqlQuery q = runQuery(
            s.cnDat,
            QStringLiteral("SELECT SF2.PrdId, substr(SF1.DocDate, 1, 10) AS Day, SF1.DocId, "
                           "total(SF2.Qty) FROM SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id "
                           "WHERE ") +
                condition +
                QStringLiteral(" AND SF1.NewId = ? AND SF1.OldId = ? AND SF1.DocDate >= ? AND "
                               "SF1.DocDate < ? GROUP BY SF2.PrdId, Day, SF1.DocId ORDER BY "
                               "SF2.PrdId, Day"),
            values);
        if (!q.isActive()) {
            st.fail(DbError::from(q.lastError(), s.cnDat));
            return st;
        }
        QHash<long long, QList<DateWiseDay>> days;
        while (q.next()) {
            QList<DateWiseDay>& list = days[q.value(0).toLongLong()];
            const QString date = q.value(1).toString();
            if (list.isEmpty() || list.last().date != date) list.append({date, {}});
            list.last().byKind.append({q.value(2).toInt(), q.value(3).toDouble()});
        }

        // The day's receipts and issues by GetMovementQty's lists; the
        // stock carried to the next day by GetOpenCloseStock's, which
        // counts lines from the first day of the year only.
        const QSet<int> receiptKinds = dateWiseKinds("REC");
        const QSet<int> issueKinds = dateWiseKinds("ISS");
        const stock::KindSigns signs(stock::mainKinds());
        const QString yearStart = stock::isoDate(s.dtFinYrFr);
        int done = 0;
        for (const DateWiseProduct& p : products) {
            const QList<DateWiseDay> list = days.value(p.prdId);
            double periodRct = 0, periodIsu = 0;
            for (const DateWiseDay& d : list)
                for (const auto& [kind, qty] : d.byKind) {
                    if (receiptKinds.contains(kind)) periodRct += qty;
                    if (issueKinds.contains(kind)) periodIsu += qty;
                }
            double onHand = before.value(p.prdId);
            if (periodRct == 0 && periodIsu == 0 && onHand != 0)
                rows.append(QVariantList{p.prdId, p.prdName, stock::isoDate(from), onHand, 0.0, 0.0,
                                         onHand});
            for (const DateWiseDay& d : list) {
                double rct = 0, isu = 0, moved = 0;
                for (const auto& [kind, qty] : d.byKind) {
                    if (receiptKinds.contains(kind)) rct += qty;
                    if (issueKinds.contains(kind)) isu += qty;
                    moved += signs.of(kind) * qty;
                }
                if (rct != 0 || isu != 0)
                    rows.append(QVariantList{p.prdId, p.prdName, d.date, onHand, rct, isu,
                                             onHand + rct - isu});
                if (d.date >= yearStart) onHand += moved;
            }
            if (progress) progress(++done, int(products.size()));
        }
    }
    return ReplaceWorkRun(
        s.cnWork, kStockDateWiseTable, runId, [&](RowWriter& work, long long run, WriteResult& w) {
            if (rows.isEmpty()) return;
            QVariantList values;
            for (const QVariantList& row : rows) values << run << row;
            work.insertRows(kStockDateWiseTable.table, kDateWiseColumns, values, w);
        });
}

bool ReadStockDateWiseRun(const Session& s, long long runId, QList<StockDateWiseRow>& out,
                          WriteResult& st) {
    out.clear();
    QSqlQuery q = runQuery(
        s.cnWork,
        QStringLiteral("SELECT PrdId, PrdName, DocDate, OpQty, RctQty, IsuQty, ClStk FROM "
                       "StkMntDtPrd WHERE StdId = ? ORDER BY PrdName, PrdId, DocDate, rowid"),
        {runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return false;
    }
    while (q.next()) {
        StockDateWiseRow row;
        row.prdId = q.value(0).toLongLong();
        row.prdName = ZTISNullStr(q.value(1));
        row.docDate = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
        row.opQty = ZTISNullNum(q.value(3));
        row.rctQty = ZTISNullNum(q.value(4));
        row.isuQty = ZTISNullNum(q.value(5));
        row.clStk = ZTISNullNum(q.value(6));
        out.append(row);
    }
    return true;
}

ReportRunSettings StockDateWiseReportRun(const Session& s, long long runId, const QDate& from,
                                         const QDate& to, bool toFile) {
    ReportRunSettings run =
        StockLedgerReportRun(s, runId, from, to, toFile, StockLedgerStyle::Product);
    run.selectionFormula = QStringLiteral("{StkMntDtPrd.StdId} = ") + QString::number(runId);
    run.reportFileName = templatePath(s, kStockDateWiseTemplate);
    if (toFile) run.printFileName = kStockDateWiseFile;
    return run;
}

}  // namespace hal
