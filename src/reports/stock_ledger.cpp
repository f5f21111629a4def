#include "reports/stock_ledger.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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

// The period's lines of the tree and listed ledgers are those of its headers
// of the company and year, every kind but 147: the company and year are
// compared through unary plus, so that SQLite walks the headers through
// their date index and never sorts the million lines. Parameters: 1 and 2
// the company and year, 3 and 4 the period's first day and the day after
// its last.
#define HAL_LEDGER_HEADERS                                                           \
    " WHERE +H.NewId = ?1 AND +H.OldId = ?2 AND H.DocDate >= ?3 AND H.DocDate < ?4 " \
    "AND H.DocId <> 147"
// The lines in date and saving order with what their rows take from the
// line: product, kind, quantity, day, number, party, rate, document and unit.
constexpr const char* kLedgerLinesSql =
    "SELECT L.PrdId, H.DocId, coalesce(L.Qty, 0), substr(H.DocDate, 1, 10), "
    "coalesce(H.DocPrefix, '') || ' ' || coalesce(H.DocNo, ''), H.PartyId, coalesce(L.Rate, 0), "
    "H.SF1Id, L.UnitId FROM main.SF1 H CROSS JOIN main.SF2 L ON L.SF1Id = "
    "H.SF1Id" HAL_LEDGER_HEADERS " ORDER BY H.DocDate, H.SF1Id, L.SF2Id";
// The headers alone, marked before the lines are counted.
constexpr const char* kLedgerHeadersSql =
    "SELECT H.SF1Id, H.DocId FROM main.SF1 H" HAL_LEDGER_HEADERS;
#undef HAL_LEDGER_HEADERS
// The lines of the marked headers counted by product, from the covering
// index SF2_PrdMoves alone: a narrow scan in product order, counted inside
// SQLite, so that only a row per product comes out of a million lines.
constexpr const char* kLedgerMovesSql =
    "SELECT PrdId, count(*) FROM main.SF2 WHERE hal_ledger_marked(SF1Id) GROUP BY PrdId";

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

// A value of a year's line kept as SQLite gave it, to be written as it is
// once the line's statement has moved on.
class LedgerValue {
  public:
    void take(sqlite3_stmt* q, int column) {
        type_ = sqlite3_column_type(q, column);
        if (type_ == SQLITE_INTEGER) {
            whole_ = sqlite3_column_int64(q, column);
        } else if (type_ == SQLITE_FLOAT) {
            real_ = sqlite3_column_double(q, column);
        } else if (type_ != SQLITE_NULL) {
            const void* data = type_ == SQLITE_TEXT ? sqlite3_column_text(q, column)
                                                    : sqlite3_column_blob(q, column);
            bytes_.assign(static_cast<const char*>(data ? data : ""),
                          size_t(sqlite3_column_bytes(q, column)));
        }
    }
    // Bound without a copy: the value lives on past the statement's step.
    void bind(sqlite3_stmt* st, int parameter) const {
        switch (type_) {
            case SQLITE_INTEGER:
                sqlite3_bind_int64(st, parameter, whole_);
                break;
            case SQLITE_FLOAT:
                sqlite3_bind_double(st, parameter, real_);
                break;
            case SQLITE_TEXT:
                sqlite3_bind_text(st, parameter, bytes_.data(), int(bytes_.size()), SQLITE_STATIC);
                break;
            case SQLITE_BLOB:
                sqlite3_bind_blob(st, parameter, bytes_.data(), int(bytes_.size()), SQLITE_STATIC);
                break;
            default:
                sqlite3_bind_null(st, parameter);
        }
    }

  private:
    int type_ = SQLITE_NULL;
    long long whole_ = 0;
    double real_ = 0;
    std::string bytes_;  // its capacity kept from row to row
};

// Writes a ledger run's rows into StkLdgr: the opening rows one by one
// through a kept insert, the lines kRowsPerInsert to a kept statement, the
// last few in one statement of their own.
class LedgerRowWriter {
  public:
    LedgerRowWriter(const QSqlDatabase& work, const StockLedgerRequest& r, long long run,
                    const QHash<int, QString>& directions)
        : work_(work),
          insert_(work, kLedgerInsertSql),
          directions_(directions),
          style_(r.style),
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
        bindText(
            in, 8,
            style_ == StockLedgerStyle::Party ? partyName_ : QByteArrayLiteral("Opening Stock"));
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
    // 3 and 5. Its balance moves the product's.
    bool partyLine(LedgerProduct& p, sqlite3_stmt* lines, long long tempId, WriteResult& st) {
        const LedgerKind& k = kind(sqlite3_column_int(lines, 3));
        PendingRow& row = pending_[pendingCount_++];
        row.date.take(lines, 1);
        row.docNo.take(lines, 2);
        // The product's name as its cache keeps it: `p` moves on to the next
        // product before the row is written.
        row.name = &productName(p.prdId, st);
        keep(row, p, k, tempId, sqlite3_column_double(lines, 5));
        return pendingCount_ < kRowsPerInsert || flush(st);
    }

    // A tree or listed ledger's line of the product, from the current row of
    // a kLedgerLinesSql statement, at the product's next TempId. Its balance
    // moves the product's.
    bool productLine(LedgerProduct& p, sqlite3_stmt* lines, WriteResult& st) {
        // Both passes read inside the run's transaction and so see the same
        // lines; a block is never overrun.
        if (p.nextTempId > p.lastTempId) {
            st.fail(DbError{-1, QStringLiteral("The year's lines changed during the run."),
                            work_.connectionName()});
            return false;
        }
        const LedgerKind& k = kind(sqlite3_column_int(lines, 1));
        PendingRow& row = pending_[pendingCount_++];
        row.date.take(lines, 3);
        row.docNo.take(lines, 4);
        row.party =
            k.named.isNull() ? &partyOf(k.dept, sqlite3_column_int64(lines, 5), st) : &k.named;
        if (!st) return false;
        row.rate.take(lines, 6);
        if (style_ == StockLedgerStyle::Listed) {
            row.subGroup = &p.subGroup;
            row.mainGroup = &p.mainGroup;
            row.unit = &p.unit;
            row.document = sqlite3_column_int64(lines, 7);
            row.docId.take(lines, 1);
            row.unitId.take(lines, 8);
        }
        row.name = &p.name;
        keep(row, p, k, p.nextTempId++, sqlite3_column_double(lines, 2));
        return pendingCount_ < kRowsPerInsert || flush(st);
    }

    // Writes the lines kept.
    bool flush(WriteResult& st) {
        if (pendingCount_ == 0) return true;
        const int n = pendingCount_;
        pendingCount_ = 0;
        std::unique_ptr<LedgerStatement> rest;
        if (n < kRowsPerInsert)
            rest = std::make_unique<LedgerStatement>(work_, linesInsertSql(n).constData());
        else if (!batch_)
            batch_ = std::make_unique<LedgerStatement>(work_,
                                                       linesInsertSql(kRowsPerInsert).constData());
        const LedgerStatement& statement = rest ? *rest : *batch_;
        sqlite3_stmt* in = statement.get();
        if (!in) {
            st.fail(statement.error(work_));
            return false;
        }
        sqlite3_bind_int64(in, 1, run_);
        bindText(in, 2, partyName_);
        const int values = rowValues();
        for (int i = 0; i < n; ++i) bindLine(in, 3 + i * values, pending_[i]);
        const int rc = sqlite3_step(in);
        sqlite3_reset(in);
        if (rc != SQLITE_DONE) {
            st.fail(statement.error(work_));
            return false;
        }
        return true;
    }

    const QByteArray& productName(long long prdId, WriteResult& st) {
        return lookUp(products_, productNames_, prdId, st);
    }

  private:
    // A line kept for its statement. Its texts, null or not, as they are
    // written, point into what stays put for the whole run: the run's
    // products, the kinds and the name caches.
    struct PendingRow {
        long long tempId = 0, prdId = 0, document = 0;
        const QByteArray *name = nullptr, *code = nullptr, *party = nullptr;
        const QByteArray *subGroup = nullptr, *mainGroup = nullptr, *unit = nullptr;
        LedgerValue date, docNo, rate, docId, unitId;
        double opening = 0, qty = 0, balance = 0;
        int sign = 0;
    };
    static constexpr int kRowsPerInsert = 32;

    // What every ledger's line takes from its product and kind; its
    // quantity moves the product's balance.
    static void keep(PendingRow& row, LedgerProduct& p, const LedgerKind& k, long long tempId,
                     double qty) {
        row.tempId = tempId;
        row.prdId = p.prdId;
        row.code = &k.code;
        row.opening = p.opening;
        row.sign = k.sign;
        row.qty = qty;
        if (k.sign != 0) {
            p.balance += k.sign * qty;
            row.balance = p.balance;
        }
    }

    // The values each line binds: a party ledger's share the party's name
    // and have no rate; a listed ledger's carry their product's groups and
    // unit and their document, kind and unit.
    int rowValues() const {
        switch (style_) {
            case StockLedgerStyle::Party:
                return 10;
            case StockLedgerStyle::Listed:
                return 18;
            default:
                return 12;
        }
    }

    // The insert of `rows` lines: 1 the run and 2 the party's name shared,
    // then each line's rowValues() in bindLine's order; the columns the
    // ledger does not fill are literal Nulls (a listed ledger's MdlId 0).
    QByteArray linesInsertSql(int rows) const {
        const char* shape =
            style_ == StockLedgerStyle::Party
                ? "?, ?, ?, ?, ?, ?, ?2, ?, ?, ?, ?, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                  "NULL, NULL)"
            : style_ == StockLedgerStyle::Listed
                ? "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, 0, ?, ?)"
                : "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                  "NULL)";
        QByteArray sql =
            "INSERT INTO RunWork.StkLdgr (SLId, TempId, PrdId, PrdName, DocDate, DocNo, DocType, "
            "PartyName, OpQty, RctQty, IsuQty, ClStk, Rate, Location, PrdSubGrp, PrdMnGrp, TrnId, "
            "DocId, MdlId, DocUnitId, Unit) VALUES ";
        int next = 3;
        for (int i = 0; i < rows; ++i) {
            sql += i ? ", (?1, " : "(?1, ";
            for (const char* c = shape; *c; ++c) {
                sql += *c;
                if (*c == '?' && c[1] != '2') sql += QByteArray::number(next++);
            }
        }
        return sql;
    }

    void bindLine(sqlite3_stmt* in, int at, const PendingRow& row) const {
        sqlite3_bind_int64(in, at++, row.tempId);
        sqlite3_bind_int64(in, at++, row.prdId);
        bindText(in, at++, *row.name);
        row.date.bind(in, at++);
        row.docNo.bind(in, at++);
        bindText(in, at++, *row.code);
        if (style_ != StockLedgerStyle::Party) bindText(in, at++, *row.party);
        sqlite3_bind_double(in, at++, row.opening);
        if (row.sign == 0) {
            for (int j = 0; j < 3; ++j) sqlite3_bind_null(in, at++);
        } else {
            sqlite3_bind_double(in, at++, row.sign > 0 ? row.qty : 0.0);
            sqlite3_bind_double(in, at++, row.sign < 0 ? row.qty : 0.0);
            sqlite3_bind_double(in, at++, row.balance);
        }
        if (style_ == StockLedgerStyle::Party) return;
        row.rate.bind(in, at++);
        if (style_ != StockLedgerStyle::Listed) return;
        bindText(in, at++, *row.subGroup);
        bindText(in, at++, *row.mainGroup);
        sqlite3_bind_int64(in, at++, row.document);
        row.docId.bind(in, at++);
        row.unitId.bind(in, at++);
        bindText(in, at, *row.unit);
    }

    // A master's name by id through a kept statement, null when there is
    // none; it stays where it is in the cache for the whole run.
    const QByteArray& lookUp(LedgerStatement& look,
                             std::unordered_map<long long, QByteArray>& cache, long long id,
                             WriteResult& st) {
        auto it = cache.find(id);
        if (it != cache.end()) return it->second;
        QByteArray name;
        sqlite3_stmt* q = look.get();
        if (!q) {
            st.fail(look.error(work_));
            return cache.emplace(id, name).first->second;
        }
        sqlite3_bind_int64(q, 1, id);
        const int found = sqlite3_step(q);
        if (found == SQLITE_ROW && sqlite3_column_type(q, 0) != SQLITE_NULL)
            name = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                              sqlite3_column_bytes(q, 0));
        else if (found != SQLITE_ROW && found != SQLITE_DONE)
            st.fail(look.error(work_));
        sqlite3_reset(q);
        return cache.emplace(id, std::move(name)).first->second;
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
    const QByteArray& partyOf(bool dept, long long id, WriteResult& st) {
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
    const StockLedgerStyle style_;
    const bool tree_;
    const QByteArray from_, partyName_;
    const long long run_;
    std::unique_ptr<LedgerStatement> batch_;
    PendingRow pending_[kRowsPerInsert];
    int pendingCount_ = 0;
    std::unordered_map<int, LedgerKind> kinds_;
    // Node-based: a name's place never moves while the run adds others.
    std::unordered_map<long long, QByteArray> accountNames_, deptNames_, productNames_;
};

// A set of header ids, asked a million times: a bitmap over their span when
// that is not much wider than the set, else the ids in order.
class HeaderMarks {
  public:
    explicit HeaderMarks(std::vector<long long> ids) : ids_(std::move(ids)) {
        std::sort(ids_.begin(), ids_.end());
        if (ids_.empty()) return;
        first_ = ids_.front();
        const unsigned long long span = static_cast<unsigned long long>(ids_.back() - first_) + 1;
        if (span / 64 > ids_.size() + 1024) return;
        bits_.assign(span / 64 + 1, 0);
        for (long long id : ids_) {
            const unsigned long long at = static_cast<unsigned long long>(id - first_);
            bits_[at / 64] |= 1ULL << (at % 64);
        }
    }
    bool contains(long long id) const {
        if (bits_.empty()) return std::binary_search(ids_.begin(), ids_.end(), id);
        if (id < first_) return false;
        const unsigned long long at = static_cast<unsigned long long>(id - first_);
        return at / 64 < bits_.size() && (bits_[at / 64] >> (at % 64) & 1);
    }

  private:
    std::vector<long long> ids_;
    long long first_ = 0;
    std::vector<unsigned long long> bits_;
};

// The marked headers of the run whose lines are being counted.
thread_local const HeaderMarks* markedHeaders = nullptr;

// Whether a line's header is marked: a header key that is not Null and whose
// whole number is one of the marked.
void ledgerMarked(sqlite3_context* c, int, sqlite3_value** v) {
    sqlite3_result_int(c, markedHeaders && sqlite3_value_type(v[0]) != SQLITE_NULL &&
                              markedHeaders->contains(sqlite3_value_int64(v[0])));
}

// The run's products by id, asked once for each of a million lines: a table
// over their span when that is not much wider than their number, else a
// hash. A product listed twice is found at its last place.
class ProductIndex {
  public:
    explicit ProductIndex(QList<LedgerProduct>& products) {
        if (products.isEmpty()) return;
        long long low = products.front().prdId, high = low;
        for (const LedgerProduct& p : products) {
            low = std::min(low, p.prdId);
            high = std::max(high, p.prdId);
        }
        const unsigned long long span = static_cast<unsigned long long>(high - low);
        if (span < 4ULL * static_cast<unsigned long long>(products.size()) + 1024) {
            first_ = low;
            table_.assign(span + 1, nullptr);
            for (LedgerProduct& p : products)
                table_[static_cast<unsigned long long>(p.prdId - low)] = &p;
        } else {
            for (LedgerProduct& p : products) hash_.insert(p.prdId, &p);
        }
    }
    LedgerProduct* find(long long prdId) const {
        if (table_.empty()) return hash_.value(prdId);
        if (prdId < first_) return nullptr;
        const unsigned long long at = static_cast<unsigned long long>(prdId - first_);
        return at < table_.size() ? table_[at] : nullptr;
    }

  private:
    long long first_ = 0;
    std::vector<LedgerProduct*> table_;
    QHash<long long, LedgerProduct*> hash_;
};

// A listed ledger's lines written by one statement, in date and saving
// order: each row's TempId, balance and product texts come from its product
// through the functions below (a lookup in the run's products costs a line
// far less than a join on a table of them). What a row takes from its
// header (day, number, kind's texts and sign, account or department) is
// worked out once per header, into a temporary table of the period's
// headers in date and saving order, which the lines then follow: ten lines
// of a header share it, and SQLite would build each text again per line.
#define HAL_LISTED_HEADERS                                                           \
    " WHERE +H.NewId = ?1 AND +H.OldId = ?2 AND H.DocDate >= ?3 AND H.DocDate < ?4 " \
    "AND H.DocId <> 147"
// The period's headers in their order, each with its kind (through the
// table of the period's kinds) and its account, looked up once by a join on
// the header; the tree ledger names a department for an issue to
// departments (kind 209). Parameters: 1 to 4 the headers'.
#define HAL_LEDGER_HEADER_ROWS(PARTY)                                                          \
    "INSERT INTO temp.HalLedgerHeaders (SF1Id, DocId, Day, DocNo, Code, Sign, Party) SELECT "  \
    "H.SF1Id, H.DocId, substr(H.DocDate, 1, 10), coalesce(H.DocPrefix, '') || ' ' || "         \
    "coalesce(H.DocNo, ''), K.Code, K.Sign, CASE WHEN K.Named IS NOT NULL THEN K.Named " PARTY \
    " ELSE A.ActName END FROM main.SF1 H LEFT JOIN RunMasters.ActMst A ON A.ActId = "          \
    "CAST(coalesce(H.PartyId, 0) AS INTEGER) LEFT JOIN RunMasters.DeptMst D ON H.DocId = 209 " \
    "AND D.DeptId = CAST(coalesce(H.PartyId, 0) AS INTEGER) CROSS JOIN temp.HalLedgerKinds K " \
    "ON K.DocId = H.DocId" HAL_LISTED_HEADERS " ORDER BY H.DocDate, H.SF1Id"
constexpr const char* kListedHeadersSql = HAL_LEDGER_HEADER_ROWS("");
constexpr const char* kTreeHeadersSql =
    HAL_LEDGER_HEADER_ROWS("WHEN H.DocId = 209 THEN D.DeptName");
#undef HAL_LEDGER_HEADER_ROWS
// Parameters: 5 the run, 6 whether a line's product id must be stored as a
// whole number to be one of the run's (see ledgerListed).
#define HAL_LISTED_LINES                                                              \
    " FROM temp.HalLedgerHeaders T CROSS JOIN main.SF2 L ON L.SF1Id = T.SF1Id WHERE " \
    "hal_ledger_listed(L.PrdId, ?6) ORDER BY T.Seq, L.SF2Id"
#define HAL_LISTED_MOVES                                                                         \
    "CASE T.Sign WHEN 0 THEN NULL WHEN 1 THEN CAST(coalesce(L.Qty, 0) AS REAL) ELSE 0.0 END, "   \
    "CASE T.Sign WHEN 0 THEN NULL WHEN -1 THEN CAST(coalesce(L.Qty, 0) AS REAL) ELSE 0.0 END, "  \
    "CASE T.Sign WHEN 0 THEN NULL ELSE hal_ledger_balance(L.PrdId, T.Sign, coalesce(L.Qty, 0)) " \
    "END, coalesce(L.Rate, 0), NULL, "
#define HAL_LISTED_TEXTS                                                                    \
    "INSERT INTO RunWork.StkLdgr (SLId, TempId, PrdId, PrdName, DocDate, DocNo, DocType, "  \
    "PartyName, OpQty, RctQty, IsuQty, ClStk, Rate, Location, PrdSubGrp, PrdMnGrp, TrnId, " \
    "DocId, MdlId, DocUnitId, Unit) SELECT ?5, hal_ledger_next_id(L.PrdId), L.PrdId, "      \
    "hal_ledger_product(L.PrdId, 0), T.Day, T.DocNo, T.Code, T.Party, "                     \
    "hal_ledger_product(L.PrdId, 1), " HAL_LISTED_MOVES
constexpr const char* kListedLinesInsertSql = HAL_LISTED_TEXTS
    "hal_ledger_product(L.PrdId, 2), hal_ledger_product(L.PrdId, 3), T.SF1Id, "
    "T.DocId, 0, L.UnitId, hal_ledger_product(L.PrdId, 4)" HAL_LISTED_LINES;
// The tree ledger's: no groups, unit or document.
constexpr const char* kTreeLinesInsertSql =
    HAL_LISTED_TEXTS "NULL, NULL, NULL, NULL, NULL, NULL, NULL" HAL_LISTED_LINES;
#undef HAL_LISTED_TEXTS
#undef HAL_LISTED_MOVES
#undef HAL_LISTED_LINES
#undef HAL_LISTED_HEADERS

// The run whose lines the statements above are writing: its functions find the
// products there.
thread_local const ProductIndex* listedRun = nullptr;

void ledgerNextId(sqlite3_context* c, int, sqlite3_value** v) {
    LedgerProduct* p = listedRun ? listedRun->find(sqlite3_value_int64(v[0])) : nullptr;
    if (!p) return sqlite3_result_error(c, "The product is not one of the run's.", -1);
    // Both passes read inside the run's transaction and so see the same
    // lines; a block is never overrun.
    if (p->nextTempId > p->lastTempId)
        return sqlite3_result_error(c, "The year's lines changed during the run.", -1);
    sqlite3_result_int64(c, p->nextTempId++);
}

// Whether a line's product is one of the run's. Strict (the second
// argument 1, the listed ledger): a whole number that the run lists, any
// other type matching none, as in a join on the products' keys; else the
// whole number SQLite reads from it, as the tree ledger's rows take it.
void ledgerListed(sqlite3_context* c, int, sqlite3_value** v) {
    sqlite3_result_int(
        c, listedRun &&
               (sqlite3_value_int(v[1]) == 0 || sqlite3_value_type(v[0]) == SQLITE_INTEGER) &&
               listedRun->find(sqlite3_value_int64(v[0])) != nullptr);
}

// What every row of a run's product carries: 0 its name, 1 its opening,
// 2 and 3 its group and main group, 4 its first unit.
void ledgerProduct(sqlite3_context* c, int, sqlite3_value** v) {
    const LedgerProduct* p = listedRun ? listedRun->find(sqlite3_value_int64(v[0])) : nullptr;
    if (!p) return sqlite3_result_error(c, "The product is not one of the run's.", -1);
    const QByteArray* text = nullptr;
    switch (sqlite3_value_int(v[1])) {
        case 0:
            text = &p->name;
            break;
        case 1:
            return sqlite3_result_double(c, p->opening);
        case 2:
            text = &p->subGroup;
            break;
        case 3:
            text = &p->mainGroup;
            break;
        default:
            text = &p->unit;
    }
    // The run's products stay put until the statement is done.
    if (text->isNull())
        sqlite3_result_null(c);
    else
        sqlite3_result_text(c, text->constData(), int(text->size()), SQLITE_STATIC);
}

void ledgerBalance(sqlite3_context* c, int, sqlite3_value** v) {
    LedgerProduct* p = listedRun ? listedRun->find(sqlite3_value_int64(v[0])) : nullptr;
    if (!p) return sqlite3_result_error(c, "The product is not one of the run's.", -1);
    p->balance += sqlite3_value_int(v[1]) * sqlite3_value_double(v[2]);
    sqlite3_result_double(c, p->balance);
}

// Runs `sql` on `db` with each row of `rows` bound by `bind`.
template <typename Rows, typename Bind>
bool fillTable(const QSqlDatabase& db, const char* sql, const Rows& rows, Bind bind,
               WriteResult& st) {
    LedgerStatement in(db, sql);
    if (!in.get()) {
        st.fail(in.error(db));
        return false;
    }
    for (const auto& row : rows) {
        bind(in.get(), row);
        const int rc = sqlite3_step(in.get());
        sqlite3_reset(in.get());
        if (rc != SQLITE_DONE) {
            st.fail(in.error(db));
            return false;
        }
    }
    return true;
}

bool execLedger(const QSqlDatabase& db, const char* sql, WriteResult& st) {
    LedgerStatement q(db, sql);
    if (q.get() && sqlite3_step(q.get()) == SQLITE_DONE) return true;
    st.fail(q.error(db));
    return false;
}

void bindLedgerText(sqlite3_stmt* st, int parameter, const QByteArray& utf8) {
    if (utf8.isNull())
        sqlite3_bind_null(st, parameter);
    else
        sqlite3_bind_text(st, parameter, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Whether SQLite reads the statement's lines in their order without sorting
// them: the functions must meet the rows in that order.
bool readsInOrder(const QSqlDatabase& db, const char* sql) {
    const QByteArray plan = QByteArrayLiteral("EXPLAIN QUERY PLAN ") + sql;
    LedgerStatement q(db, plan.constData());
    if (!q.get()) return false;
    while (sqlite3_step(q.get()) == SQLITE_ROW) {
        const char* step = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 3));
        if (step && std::strstr(step, "TEMP B-TREE")) return false;
    }
    return true;
}

// Writes a listed or tree ledger's lines by one statement; false with `st`
// still ok when SQLite would sort them, and the caller writes them row by
// row.
bool writeListedLines(const QSqlDatabase& db, const Session& s, long long run,
                      StockLedgerStyle style, const QByteArray& from, const QByteArray& until,
                      const ProductIndex& byId,
                      const std::vector<std::pair<int, const LedgerKind*>>& kinds,
                      WriteResult& st) {
    if (!RegisterRunFunctions(db,
                              {{"hal_ledger_next_id", 1, ledgerNextId},
                               {"hal_ledger_balance", 3, ledgerBalance},
                               {"hal_ledger_listed", 2, ledgerListed},
                               {"hal_ledger_product", 2, ledgerProduct}},
                              st))
        return false;
    // The headers' columns take their values as the header gives them, as
    // the lines' rows did when they read them from the header itself.
    if (!execLedger(db,
                    "CREATE TEMP TABLE IF NOT EXISTS HalLedgerKinds (DocId INTEGER PRIMARY KEY, "
                    "Code, Sign INTEGER, Named)",
                    st) ||
        !execLedger(db,
                    "CREATE TEMP TABLE IF NOT EXISTS HalLedgerHeaders (Seq INTEGER PRIMARY KEY, "
                    "SF1Id, DocId, Day, DocNo, Code, Sign, Party)",
                    st) ||
        !execLedger(db, "DELETE FROM temp.HalLedgerKinds", st) ||
        !execLedger(db, "DELETE FROM temp.HalLedgerHeaders", st))
        return false;
    const bool listed = style == StockLedgerStyle::Listed;
    const char* const sql = listed ? kListedLinesInsertSql : kTreeLinesInsertSql;
    if (!readsInOrder(db, sql)) return false;
    if (!fillTable(
            db, "INSERT INTO temp.HalLedgerKinds VALUES (?, ?, ?, ?)", kinds,
            [](sqlite3_stmt* in, const std::pair<int, const LedgerKind*>& k) {
                sqlite3_bind_int(in, 1, k.first);
                bindLedgerText(in, 2, k.second->code);
                sqlite3_bind_int(in, 3, k.second->sign);
                bindLedgerText(in, 4, k.second->named);
            },
            st))
        return false;
    // The period's headers, numbered in their order (the table was emptied
    // above, so that they count from 1 up).
    LedgerStatement headers(db, listed ? kListedHeadersSql : kTreeHeadersSql);
    sqlite3_stmt* const hd = headers.get();
    if (!hd) {
        st.fail(headers.error(db));
        return false;
    }
    sqlite3_bind_int(hd, 1, s.intSelNewId);
    sqlite3_bind_int(hd, 2, s.intSelOldId);
    sqlite3_bind_text(hd, 3, from.constData(), int(from.size()), SQLITE_STATIC);
    sqlite3_bind_text(hd, 4, until.constData(), int(until.size()), SQLITE_STATIC);
    if (sqlite3_step(hd) != SQLITE_DONE) {
        st.fail(headers.error(db));
        return false;
    }
    LedgerStatement lines(db, sql);
    sqlite3_stmt* const in = lines.get();
    if (!in) {
        st.fail(lines.error(db));
        return false;
    }
    sqlite3_bind_int64(in, 5, run);
    sqlite3_bind_int(in, 6, listed ? 1 : 0);
    listedRun = &byId;
    const int rc = sqlite3_step(in);
    listedRun = nullptr;
    if (rc != SQLITE_DONE) {
        // The guard's own words when a block was overrun.
        st.fail(DbError{sqlite3_extended_errcode(sqliteHandle(db)),
                        QString::fromUtf8(sqlite3_errmsg(sqliteHandle(db))), db.connectionName()});
        return false;
    }
    return st.ok;
}

// The tree and listed ledgers. Each product's rows take TempIds in one
// block, its opening row first, in the products' order: a narrow pass over
// the lines' products and headers counts each product's lines of the
// period's headers, and a read of the period's lines meets them in
// date order, each product's balance running from its opening, and writes
// them into StkLdgr in that order. Nothing is sorted.
void writeProductLedgers(const Session& s, RowWriter& w, long long run, const StockLedgerRequest& r,
                         QList<LedgerProduct>& products, const QHash<int, QString>& directions,
                         WriteResult& st) {
    const QSqlDatabase& db = w.db();
    long long next =
        w.nextKey(kRunLedgerTable, QStringLiteral("TempId"), st, QStringLiteral("StkLdgr"));
    if (!st) return;
    LedgerRowWriter out(db, r, run, directions);
    if (!out.ready(st)) return;
    const ProductIndex byId(products);
    LedgerProduct* last = nullptr;
    // The run's product of a line, or none; a product's lines often follow
    // one another.
    const auto productOf = [&](sqlite3_stmt* q) {
        const long long prdId = sqlite3_column_int64(q, 0);
        if (!last || last->prdId != prdId) last = byId.find(prdId);
        return last;
    };
    if (!RegisterRunFunctions(db, {{"hal_ledger_marked", 1, ledgerMarked}}, st)) return;
    LedgerStatement headers(db, kLedgerHeadersSql);
    LedgerStatement moves(db, kLedgerMovesSql);
    LedgerStatement lines(db, kLedgerLinesSql);
    for (const LedgerStatement* q : {&headers, &moves, &lines})
        if (st && !q->get()) st.fail(q->error(db));
    if (!st) return;
    const QByteArray until = stock::isoDate(r.to.addDays(1)).toUtf8();
    for (sqlite3_stmt* q : {headers.get(), lines.get()}) {
        sqlite3_bind_int(q, 1, s.intSelNewId);
        sqlite3_bind_int(q, 2, s.intSelOldId);
        sqlite3_bind_text(q, 3, out.from().constData(), int(out.from().size()), SQLITE_STATIC);
        sqlite3_bind_text(q, 4, until.constData(), int(until.size()), SQLITE_STATIC);
    }
    // Each product's lines counted: the period's headers marked once, then
    // every line of a marked header. Both reads and the lines' read below
    // run in the run's transaction and so see the same lines.
    std::vector<long long> period;
    std::vector<int> periodKinds;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(headers.get())) == SQLITE_ROW) {
        period.push_back(sqlite3_column_int64(headers.get(), 0));
        const int kind = sqlite3_column_int(headers.get(), 1);
        if (periodKinds.empty() || periodKinds.back() != kind) periodKinds.push_back(kind);
    }
    sqlite3_reset(headers.get());
    if (rc != SQLITE_DONE) {
        st.fail(headers.error(db));
        return;
    }
    const HeaderMarks marked(std::move(period));
    sqlite3_stmt* const mv = moves.get();
    markedHeaders = &marked;
    while ((rc = sqlite3_step(mv)) == SQLITE_ROW)
        if (LedgerProduct* p = productOf(mv)) p->lines += sqlite3_column_int64(mv, 1);
    markedHeaders = nullptr;
    sqlite3_reset(mv);
    if (rc != SQLITE_DONE) {
        st.fail(moves.error(db));
        return;
    }
    for (LedgerProduct& p : products) {
        p.balance = p.opening;
        p.nextTempId = next;
        next += p.lines + (p.opening != 0 ? 1 : 0);
        p.lastTempId = next - 1;
        if (p.opening != 0 && !out.opening(p, p.nextTempId++, st)) return;
    }
    if (r.style == StockLedgerStyle::Listed || r.style == StockLedgerStyle::Tree) {
        std::sort(periodKinds.begin(), periodKinds.end());
        periodKinds.erase(std::unique(periodKinds.begin(), periodKinds.end()), periodKinds.end());
        std::vector<std::pair<int, const LedgerKind*>> kinds;
        for (int kind : periodKinds) kinds.emplace_back(kind, &out.kind(kind));
        if (writeListedLines(db, s, run, r.style, out.from(), until, byId, kinds, st) || !st)
            return;
    }
    sqlite3_stmt* const ln = lines.get();
    while ((rc = sqlite3_step(ln)) == SQLITE_ROW) {
        LedgerProduct* p = productOf(ln);
        if (p && !out.productLine(*p, ln, st)) return;
    }
    if (rc != SQLITE_DONE) {
        st.fail(lines.error(db));
        return;
    }
    out.flush(st);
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
    out.flush(st);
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
    WriteResult read;
    const QHash<long long, double> openings =
        storeStockByProduct(s, r.from, r.from, s.cnDat, QStringLiteral("OP"), s.intSelNewId,
                            s.intSelOldId, false, read);
    if (!read) {
        st.fail(read.error);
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
        WriteResult read;
        openings.insert(ids.first(), storeStockBefore(s, r.from, ids.first(), s.cnDat, read));
        if (!read) st.fail(read.error);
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
        WriteResult read;
        const QHash<long long, double> before =
            storeStockByProduct(s, from, from, s.cnDat, QStringLiteral("OP"), s.intSelNewId,
                                s.intSelOldId, false, read);
        if (!read) {
            st.fail(read.error);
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
