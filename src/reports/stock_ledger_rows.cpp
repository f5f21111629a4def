/*
 * Turns a stock ledger's opening balances and document lines into StkLdgr rows. The opening rows
 * are written at once through a kept insert, while partyLine and productLine put lines into
 * pending_ and flush sends them, a full batch or the remainder, as one multi-row insert.
 * linesInsertSql, rowValues and bindLine share one parameter layout and must change together.
 * Pending rows hold pointers to names, kinds and products, so those must stay in place until the
 * flush. A final flush is needed after the last line, because lines short of a full batch stay in
 * memory.
 */
#include "reports/stock_ledger_run.h"

#include "core/dockinds.h"
#include "stock/stock_sums.h"

namespace hal::stock_ledger {

namespace {

constexpr const char* kLedgerInsertSql =
    "INSERT INTO RunWork.StkLdgr (SLId, TempId, PrdId, PrdName, DocDate, DocNo, DocType, "
    "PartyName, "
    "OpQty, RctQty, IsuQty, ClStk, Rate, Location, PrdSubGrp, PrdMnGrp, TrnId, DocId, MdlId, "
    "DocUnitId, Unit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

}  // namespace

void LedgerValue::take(sqlite3_stmt* q, int column) {
    // The type is read first and decides which member holds the value; the other members may keep
    // data from an earlier row, which bind ignores.
    type_ = sqlite3_column_type(q, column);
    if (type_ == SQLITE_INTEGER) {
        whole_ = sqlite3_column_int64(q, column);
    } else if (type_ == SQLITE_FLOAT) {
        real_ = sqlite3_column_double(q, column);
    } else if (type_ != SQLITE_NULL) {
        // The pointer is fetched before the byte count, since fetching text may convert it and
        // change its length. A zero-length blob gives a null pointer, so the empty literal stands
        // in and assign gets a valid range of length 0.
        const void* data =
            type_ == SQLITE_TEXT ? sqlite3_column_text(q, column) : sqlite3_column_blob(q, column);
        bytes_.assign(static_cast<const char*>(data ? data : ""),
                      size_t(sqlite3_column_bytes(q, column)));
    }
}

void LedgerValue::bind(sqlite3_stmt* st, int parameter) const {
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

// Keeps references to work and directions, so both must outlive the writer. The texts are
// converted to UTF-8 once and held as members, to be bound without a copy.
LedgerRowWriter::LedgerRowWriter(const QSqlDatabase& work, const StockLedgerRequest& r,
                                 long long run, const QHash<int, QString>& directions)
    : work_(work),
      insert_(work, kLedgerInsertSql),
      directions_(directions),
      style_(r.style),
      tree_(r.style == StockLedgerStyle::Tree),
      from_(stock::isoDate(r.from).toUtf8()),
      partyName_(r.partyName.toUtf8()),
      run_(run) {
    // The run id is bound once: sqlite3_reset keeps bindings, so every opening row reuses
    // parameter 1.
    if (insert_.get()) sqlite3_bind_int64(insert_.get(), 1, run);
}

bool LedgerRowWriter::ready(WriteResult& st) const {
    if (!insert_.get()) st.fail(insert_.error(work_));
    return st.ok;
}

// Works out a kind once and caches it. The returned reference survives later insertions, as
// unordered_map never moves its elements, so pending rows can point at code and named.
const LedgerKind& LedgerRowWriter::kind(int kind) {
    auto it = kinds_.find(kind);
    if (it != kinds_.end()) return it->second;
    LedgerKind k;
    const QString code = GetDocTypeCode(kind);
    const QString upper = code.trimmed().toUpper();
    const QString direction = directions_.value(kind);
    k.code = code.toUtf8();
    // A kind missing from directions_ yields an empty string and so sign 0: its lines are listed
    // but leave the balance alone.
    k.sign = direction == QLatin1String("IN") ? 1 : direction == QLatin1String("OUT") ? -1 : 0;
    // The tree's fixed texts are tried before the document code. When no branch matches, named
    // stays null, which tells productLine to look up the party.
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

bool LedgerRowWriter::opening(const LedgerProduct& p, long long tempId, WriteResult& st) {
    sqlite3_stmt* in = insert_.get();
    const bool full = p.listed != nullptr;
    sqlite3_bind_int64(in, 2, tempId);
    sqlite3_bind_int64(in, 3, p.prdId);
    bindText(in, 4, p.name);
    bindText(in, 5, from_);
    bindText(in, 6, full ? QByteArrayLiteral("") : QByteArray());
    bindText(in, 7, QByteArrayLiteral("OPST"));
    // The conditional yields a temporary, but it shares partyName_'s bytes or the literal's static
    // ones, so the pointer bound here is still good when step runs.
    bindText(in, 8,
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

bool LedgerRowWriter::partyLine(LedgerProduct& p, sqlite3_stmt* lines, long long tempId,
                                WriteResult& st) {
    const LedgerKind& k = kind(sqlite3_column_int(lines, 3));
    // Slots are reused after each flush, so a line must set whatever bindLine reads for its style.
    // row.party is left alone here because a party ledger's SQL takes the name from parameter 2.
    PendingRow& row = pending_[pendingCount_++];
    row.date.take(lines, 1);
    row.docNo.take(lines, 2);
    // The product's name as its cache keeps it: `p` moves on to the next
    // product before the row is written.
    row.name = &productName(p.prdId, st);
    keep(row, p, k, tempId, sqlite3_column_double(lines, 5));
    return pendingCount_ < kRowsPerInsert || flush(st);
}

bool LedgerRowWriter::productLine(LedgerProduct& p, sqlite3_stmt* lines, WriteResult& st) {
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
    // A fixed text wins over the party and saves the lookup; otherwise column 5 is a department id
    // or an account id, depending on k.dept.
    row.party = k.named.isNull() ? &partyOf(k.dept, sqlite3_column_int64(lines, 5), st) : &k.named;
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
    // The row points into p itself, so unlike in partyLine the caller's product must neither move
    // nor be destroyed before the flush.
    row.name = &p.name;
    keep(row, p, k, p.nextTempId++, sqlite3_column_double(lines, 2));
    return pendingCount_ < kRowsPerInsert || flush(st);
}

bool LedgerRowWriter::flush(WriteResult& st) {
    if (pendingCount_ == 0) return true;
    const int n = pendingCount_;
    pendingCount_ = 0;
    // A short batch needs SQL with fewer rows, so its statement is built for this call and dropped
    // afterwards; the full-size one is prepared on first use and kept in batch_.
    std::unique_ptr<LedgerStatement> rest;
    if (n < kRowsPerInsert)
        rest = std::make_unique<LedgerStatement>(work_, linesInsertSql(n).constData());
    else if (!batch_)
        batch_ =
            std::make_unique<LedgerStatement>(work_, linesInsertSql(kRowsPerInsert).constData());
    const LedgerStatement& statement = rest ? *rest : *batch_;
    sqlite3_stmt* in = statement.get();
    if (!in) {
        st.fail(statement.error(work_));
        return false;
    }
    sqlite3_bind_int64(in, 1, run_);
    bindText(in, 2, partyName_);
    const int values = rowValues();
    // Row i's parameters begin at 3 + i * values: in a party ledger, with 10 values a row, the
    // second row starts at 13.
    for (int i = 0; i < n; ++i) bindLine(in, 3 + i * values, pending_[i]);
    const int rc = sqlite3_step(in);
    sqlite3_reset(in);
    if (rc != SQLITE_DONE) {
        st.fail(statement.error(work_));
        return false;
    }
    return true;
}

void LedgerRowWriter::keep(PendingRow& row, LedgerProduct& p, const LedgerKind& k, long long tempId,
                           double qty) {
    row.tempId = tempId;
    row.prdId = p.prdId;
    row.code = &k.code;
    row.opening = p.opening;
    row.sign = k.sign;
    row.qty = qty;
    // A line that moves no stock leaves row.balance as the slot had it, and bindLine writes NULL
    // there instead. Otherwise a balance of 10 and an issue of 4 give 10 + (-1 * 4) = 6.
    if (k.sign != 0) {
        p.balance += k.sign * qty;
        row.balance = p.balance;
    }
}

// Must equal both the number of plain question marks in the style's shape in linesInsertSql and
// the number of binds in bindLine, or later rows would land on the wrong parameters.
int LedgerRowWriter::rowValues() const {
    switch (style_) {
        case StockLedgerStyle::Party:
            return 10;
        case StockLedgerStyle::Listed:
            return 18;
        default:
            return 12;
    }
}

QByteArray LedgerRowWriter::linesInsertSql(int rows) const {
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
            // Each plain question mark gets the next number, while ?2 is copied as it stands. Two
            // party rows thus use 3 to 12 and 13 to 22, and both share ?1 and ?2.
            if (*c == '?' && c[1] != '2') sql += QByteArray::number(next++);
        }
    }
    return sql;
}

void LedgerRowWriter::bindLine(sqlite3_stmt* in, int at, const PendingRow& row) const {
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

// A missing, NULL or failed name is cached as null too, so the same id is not queried twice.
const QByteArray& LedgerRowWriter::lookUp(LedgerStatement& look,
                                          std::unordered_map<long long, QByteArray>& cache,
                                          long long id, WriteResult& st) {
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

void LedgerRowWriter::bindText(sqlite3_stmt* st, int parameter, const QByteArray& utf8) {
    if (utf8.isNull())
        sqlite3_bind_null(st, parameter);
    else
        sqlite3_bind_text(st, parameter, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
}

bool LedgerRowWriter::step(WriteResult& st) {
    sqlite3_stmt* in = insert_.get();
    if (sqlite3_step(in) != SQLITE_DONE) {
        st.fail(insert_.error(work_));
        sqlite3_reset(in);
        return false;
    }
    sqlite3_reset(in);
    return true;
}

}  // namespace hal::stock_ledger
