// The tree and listed ledgers: every product of the ticked groups, or the
// products listed, each with its opening row and then its lines of the
// period in date order, written into StkLdgr in blocks of TempIds.
#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/query.h"
#include "core/session.h"
#include "reports/stock_ledger_run.h"
#include "stock/stock_sums.h"
#include "stock/store_stock.h"

namespace hal::stock_ledger {

namespace {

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

// Every product of the ticked groups, by id; none without a ticked group.
QList<QPair<long long, QString>> groupProducts(const Session& s, const QList<long long>& groupIds,
                                               WriteResult& st) {
    if (groupIds.isEmpty()) return {};
    QString sql =
        QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ? AND PrdGrpId IN (");
    QVariantList values{s.intSelNewId};
    for (int i = 0; i < groupIds.size(); ++i) {
        sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
        values << groupIds[i];
    }
    sql += QStringLiteral(") ORDER BY PrdId");
    return readProductNames(s, sql, values, st);
}

// The products of a tree or listed ledger in the order written, with their
// openings and opening rates.
QList<LedgerProduct> ledgerRunProducts(const Session& s, const StockLedgerRequest& r,
                                       const QHash<long long, double>& rates,
                                       QHash<long long, ListedProduct>& listed, WriteResult& st) {
    QList<LedgerProduct> out;
    const QList<QPair<long long, QString>> products = r.style == StockLedgerStyle::Listed
                                                          ? listedProducts(s, r.prdIds, listed, st)
                                                          : groupProducts(s, r.groupIds, st);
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

WriteResult buildGroupLedger(const Session& s, const StockLedgerRequest& r,
                             const QHash<int, QString>& directions,
                             const QHash<long long, double>& rates, long long& runId,
                             const RunProgress& progress) {
    WriteResult st;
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

}  // namespace hal::stock_ledger
