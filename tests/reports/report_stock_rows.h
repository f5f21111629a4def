// For screen tests of the stock reports: the main group FIN, its group STEEL
// (11) and the product Rod (7, code R7) with an opening stock of 100 at 8.
#pragma once

#include <QTest>

#include "core/session.h"
#include "platform/database.h"

namespace hal::test {

inline void addReportStockRows(Session& s) {
    QVERIFY(execSql(s.cnMst,
                    "Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) Values (1, ?, 'FIN')",
                    {s.intSelNewId}));
    QVERIFY(execSql(s.cnMst,
                    "Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) Values "
                    "(11, ?, 1, 'STEEL')",
                    {s.intSelNewId}));
    QVERIFY(execSql(s.cnMst,
                    "Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId) Values "
                    "(7, ?, 'Rod', 'R7', 11)",
                    {s.intSelNewId}));
    QVERIFY(execSql(s.cnDat,
                    "Insert into OpStk (OpStkId, NewId, OldId, DocId, PrdId, Qty, Rate) Values "
                    "(1, ?, ?, 85, 7, 100, 8)",
                    {s.intSelNewId, s.intSelOldId}));
}

}  // namespace hal::test
