// What the carry operations share: the connection to the next year's file
// and the form of their failures.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "core/row_writer.h"
#include "platform/database.h"
#include "yearend/carry_forward.h"

namespace hal {
class Session;
struct WriteResult;
}  // namespace hal

namespace hal::yearend::detail {

// An open connection to the next year's file for one operation, closed when
// it goes.
class NextYearConnection {
  public:
    NextYearConnection(const Session& session, const NextYear& next, const QString& role);
    ~NextYearConnection();
    NextYearConnection(const NextYearConnection&) = delete;
    NextYearConnection& operator=(const NextYearConnection&) = delete;
    const QSqlDatabase& db() const { return db_; }
    bool isOpen() const { return db_.isOpen(); }
    DbError error() const;

  private:
    QString name_;
    QSqlDatabase db_;
};

// One carried figure: the account or product it belongs to, whether it is
// nothing to carry, the columns every row of it gets, and the columns only a
// new row gets (given its key and its number).
struct CarriedRow {
    long long owner = 0;
    bool empty = false;
    RowValues values;
    std::function<void(RowValues&, long long key, long long number)> newRow;
};

// Where a carry writes: table, its key column, the column naming the owner,
// and the statement of the largest number of the year's rows (company, year).
struct CarryTable {
    QString table, keyColumn, ownerColumn, numberSql;
};

// Writes the carried rows into the next year's file in one transaction: an
// owner's first row there is rewritten, a new owner gets a row under the
// next key and number, and in Update mode an empty figure removes the
// owner's row. `alsoWrite`, when given, writes more in the same
// transaction after the rows. False with st failed; nothing is written then.
using CarryStep = std::function<void(RowWriter&, WriteResult&)>;
bool writeCarriedRows(const Session& session, const NextYear& next, CarryMode mode,
                      const CarryTable& target, const QList<CarriedRow>& rows,
                      CarryFeedback* feedback, WriteResult& st, const CarryStep& alsoWrite = {});

// The next year's opening balance of the stock value account is the value
// of its opening stock (quantity times rate of its rows), as the opening
// balances keep it: written on w (the next year's file) over the account's
// first row, or added; without stock the account has no opening balance.
void writeStockValueAccount(RowWriter& w, const Session& session, const NextYear& next,
                            WriteResult& st);

// A failure as the carry tells it: "label" + description, a blank, number, a
// blank, source (a refusal or a report of its own: "label" + its text).
WriteResult carryFailure(const QString& label, const DbError& e);
WriteResult carryFailure(const QString& label, const WriteResult& st);

// Update mode writes its figures to two decimals.
double written(double value, CarryMode mode);

}  // namespace hal::yearend::detail
