// What the stock ledger's styles share inside the reports library: the
// run's statements stepped straight through SQLite, its products and
// document kinds, the writer of its rows into StkLdgr, and each style's
// builder (stock_ledger_product.cpp, stock_ledger_tree.cpp with
// stock_ledger_listed.cpp, stock_ledger_party.cpp).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <string>
#include <unordered_map>

#include <sqlite3.h>

#include "platform/database.h"
#include "reports/stock_ledger.h"
#include "reports/year_run.h"

namespace hal::stock_ledger {

// A prepared statement of a ledger run on the year connection, stepped
// straight through SQLite: a million rows pass through it, and Qt's
// conversion of each value would cost more than the writing itself.
class LedgerStatement {
  public:
    LedgerStatement(const QSqlDatabase& db, const char* sql) : db_(sqliteHandle(db)) {
        if (db_ && sqlite3_prepare_v2(db_, sql, -1, &st_, nullptr) != SQLITE_OK) {
            st_ = nullptr;
            // Kept now: the next statement prepared on the connection
            // overwrites SQLite's message.
            prepareCode_ = sqlite3_extended_errcode(db_);
            prepareMessage_ = QString::fromUtf8(sqlite3_errmsg(db_));
        }
    }
    ~LedgerStatement() { sqlite3_finalize(st_); }
    LedgerStatement(const LedgerStatement&) = delete;
    LedgerStatement& operator=(const LedgerStatement&) = delete;

    sqlite3_stmt* get() const { return st_; }
    // SQLite's message of the failure to prepare the statement, else of the
    // connection's last failure.
    DbError error(const QSqlDatabase& db) const {
        if (!db_)
            return DbError{-1, QStringLiteral("The connection is not an SQLite database."),
                           db.connectionName()};
        if (!st_ && !prepareMessage_.isEmpty())
            return DbError{prepareCode_, prepareMessage_, db.connectionName()};
        return DbError{sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)),
                       db.connectionName()};
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    int prepareCode_ = 0;
    QString prepareMessage_;
};

// The work table as the run's statements on the year connection name it.
inline const QString kRunLedgerTable = kRunWorkSchema + QStringLiteral(".StkLdgr");

// What a listed ledger writes on every row of a product beside its name.
struct ListedProduct {
    QString subGroup, mainGroup, unit;
    long long openingKind = 0, openingUnit = 0;
};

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

// A value of a year's line kept as SQLite gave it, to be written as it is
// once the line's statement has moved on.
class LedgerValue {
  public:
    void take(sqlite3_stmt* q, int column);
    // Bound without a copy: the value lives on past the statement's step.
    void bind(sqlite3_stmt* st, int parameter) const;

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
                    const QHash<int, QString>& directions);

    bool ready(WriteResult& st) const;
    const QByteArray& from() const { return from_; }

    const LedgerKind& kind(int kind);

    // The product's opening row at `tempId`.
    bool opening(const LedgerProduct& p, long long tempId, WriteResult& st);

    // A party ledger's line of the product at `tempId`, from the current row
    // of `lines`: product, day, number, kind and quantity in columns 0, 1, 2,
    // 3 and 5. Its balance moves the product's.
    bool partyLine(LedgerProduct& p, sqlite3_stmt* lines, long long tempId, WriteResult& st);

    // A tree or listed ledger's line of the product, from the current row of
    // a line statement (stock_ledger_tree.cpp), at the product's next TempId.
    // Its balance moves the product's.
    bool productLine(LedgerProduct& p, sqlite3_stmt* lines, WriteResult& st);

    // Writes the lines kept.
    bool flush(WriteResult& st);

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
                     double qty);
    // The values each line binds: a party ledger's share the party's name
    // and have no rate; a listed ledger's carry their product's groups and
    // unit and their document, kind and unit.
    int rowValues() const;
    // The insert of `rows` lines: 1 the run and 2 the party's name shared,
    // then each line's rowValues() in bindLine's order; the columns the
    // ledger does not fill are literal Nulls (a listed ledger's MdlId 0).
    QByteArray linesInsertSql(int rows) const;
    void bindLine(sqlite3_stmt* in, int at, const PendingRow& row) const;
    // A master's name by id through a kept statement, null when there is
    // none; it stays where it is in the cache for the whole run.
    const QByteArray& lookUp(LedgerStatement& look,
                             std::unordered_map<long long, QByteArray>& cache, long long id,
                             WriteResult& st);
    // Bound without a copy: every text bound lives on past the row's step
    // (the writer's own, its caches' and the literals' static bytes).
    static void bindText(sqlite3_stmt* st, int parameter, const QByteArray& utf8);
    // A line's department or account.
    const QByteArray& partyOf(bool dept, long long id, WriteResult& st) {
        return dept ? lookUp(depts_, deptNames_, id, st) : lookUp(accounts_, accountNames_, id, st);
    }
    bool step(WriteResult& st);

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

// The products a query on the masters gives (id and name), in its order.
QList<QPair<long long, QString>> readProductNames(const Session& s, const QString& sql,
                                                  const QVariantList& values, WriteResult& st);

// The listed products of the company in the order given, each once at its
// first place, with their names, groups and first units; an id the
// company's masters do not hold is passed over.
QList<QPair<long long, QString>> listedProducts(const Session& s, const QList<long long>& ids,
                                                QHash<long long, ListedProduct>& details,
                                                WriteResult& st);

// Each style's run, given the kinds' directions and (but for the party's)
// the products' opening rates; runId as BuildStockLedgerRun takes it.
WriteResult buildProductLedger(const Session& s, const StockLedgerRequest& r,
                               const QHash<int, QString>& directions,
                               const QHash<long long, double>& rates, long long& runId,
                               const RunProgress& progress);
WriteResult buildGroupLedger(const Session& s, const StockLedgerRequest& r,
                             const QHash<int, QString>& directions,
                             const QHash<long long, double>& rates, long long& runId,
                             const RunProgress& progress);
WriteResult buildPartyLedger(const Session& s, const StockLedgerRequest& r,
                             const QHash<int, QString>& directions, long long& runId,
                             const RunProgress& progress);

}  // namespace hal::stock_ledger
