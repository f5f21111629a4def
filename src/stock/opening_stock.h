// The opening-stock tables of a year data file: stock held in the store at
// the start of the year (OpStk) and stock lying with parties (OpStkPrty).
// Every stock figure starts from these rows.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "core/year_context.h"
#include "store/docstore.h"

namespace hal {

enum class OpeningStockTable { Store, Party };  // OpStk, OpStkPrty

// The kind every opening-stock line of the screens carries.
constexpr int kOpeningStockKind = 85;
inline const QString kRecordsSavedMessage = QStringLiteral("Records Saved.");

struct OpeningStockLine {
    long long id = 0;  // OpStkId / OpStkPrtyId of a stored line; 0 for a new one
    long long prdId = 0;
    double qty = 0.0;
    long long unitId = 0;
    double rate = 0.0;
    double qty4 = 0.0;  // the second quantity
    long long unitId1 = 0;
};

struct OpeningStockScope {
    int newId = 0;
    int oldId = 0;
    int locId = 0;
    long long actId = 0;  // the party (0 for the store)
    int userId = 0;
};

// Saves a list of opening-stock lines on the session's year store, in one
// transaction of its own: stored lines are updated in place, new ones get the
// next ids, removedIds are deleted; SrNo is the position in the list. A
// stored line that is gone meanwhile stops the save, and nothing of it stays.
WriteResult saveOpeningStock(const YearContext& session, OpeningStockTable table,
                             const OpeningStockScope& scope, QList<OpeningStockLine>& lines,
                             const QList<long long>& removedIds);

// The opening quantity of a product in the company's year: the sum over its
// lines (of the party, for stock lying with a party).
double openingStockQty(const QSqlDatabase& cnDat, OpeningStockTable table, int newId, int oldId,
                       long long prdId, long long partyId = 0);

}  // namespace hal
