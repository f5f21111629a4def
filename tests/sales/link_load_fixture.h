// Documents behind pending links, as the entry screens that load lines
// from links read them: a party's order of two products offered under
// definition 5, a delivery challan made from it (which consumed the order)
// offered under definition 6, and the rows of the picker's hidden grid.
#pragma once

#include "masters_fixture.h"

namespace hal::test {

constexpr long long kParty = 100;
constexpr long long kOrder = 10, kChallan = 20;

class LinkSourcesTest : public MastersTest {
  protected:
    void SetUp() override {
        MastersTest::SetUp();
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitsName, UnitSName) "
                                   "values (3, 'NUMBERS', 'NOS', 'NOS')"));
        for (long long id : {1, 2})
            exec(
                mst(),
                QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                               "values (?, ?, ?, ?, 3)"),
                {id, companyId, QStringLiteral("VALVE %1").arg(id), QStringLiteral("V%1").arg(id)});
        // A sales order of two lines, its offer (definition 5), a challan made
        // from it and the challan's own offer (definition 6).
        exec(dat(),
             QStringLiteral("Insert into SPOrd (SPOrdId, DocPref, DocNo, NewId, OldId, DocId, "
                            "DocDate, ActId, cntid, CustId, ETRate, IdMark1, OrderNo) values "
                            "(?, 'SO', 4, ?, ?, 1, '2023-04-20', ?, 0, 0, 2.5, 'JOB-9', 'PO/77')"),
             {kOrder, companyId, yearId, kParty});
        exec(dat(),
             QStringLiteral("Insert into SPOrdDet (SPOrdDetId, SPOrdId, SrNo, PrdId, Qty, UnitId, "
                            "Rate, EDRate, PrdExt3, STax1Rate) values (1, ?, 1, 1, 5, 3, 40, 12, "
                            "'2', 4), (2, ?, 2, 2, 3, 3, 75, 12, '2', 4)"),
             {kOrder, kOrder});
        exec(dat(),
             QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, "
                            "Act1Id, ExcRate, STaxRate, DcNo) values (?, 164, ?, ?, 'DC', 8, "
                            "'2023-04-25', ?, 8, 0, '')"),
             {kChallan, companyId, yearId, kParty});
        exec(dat(),
             QStringLiteral("Insert into SPDet (SPDetId, SPId, SrNo, PrdId, Qty, Rate, ArtNo, "
                            "PackId) values (1, ?, 1, 1, 5, 40, 2, 0), (2, ?, 2, 2, 3, 75, "
                            "1, 0)"),
             {kChallan, kChallan});
        offer(1, 5, "2", kOrder, 1, "SO", 4, "2023-04-20");
        offer(2, 6, "1", kChallan, 164, "DC", 8, "2023-04-25");
        exec(dat(),
             QStringLiteral("Insert into LnkTrn1 (LnkTrn1Id, NewId, OldId, AgQDefId, DocType, "
                            "TrnId, DocId) values (1, ?, ?, 5, '1', ?, 164)"),
             {companyId, yearId, kChallan});
        exec(dat(),
             QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, LnkTrn1Id, NewId, OldId, "
                            "AgQDefId, DocType, TrnId, DocId) values (1, 1, ?, ?, 5, '2', ?, "
                            "1)"),
             {companyId, yearId, kOrder});
        prompter().clear();
    }
    const QSqlDatabase& dat() const { return session->cnDat; }
    void offer(long long id, int agQDefId, const char* docType, long long trnId, int docId,
               const char* pref, int no, const char* date) {
        exec(dat(),
             QStringLiteral(
                 "Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, TrnId, "
                 "DocId, DocPref, DocNo, DocDate, ActId) values (?, ?, ?, ?, ?, ?, ?, ?, "
                 "?, ?, ?)"),
             {id, companyId, yearId, agQDefId, QString::fromLatin1(docType), trnId, docId,
              QString::fromLatin1(pref), no, QString::fromLatin1(date), kParty});
    }
    // A picked row of the picker's hidden grid.
    static QStringList picked(long long prdId, double qty, double rate, long long lnkNew1Id) {
        return {QString::number(prdId),      QString::number(qty),       QString::number(rate),
                QString::number(prdId * 10), QString::number(lnkNew1Id), QStringLiteral("1"),
                QString::number(prdId),      QString::number(qty),       QString::number(prdId),
                QStringLiteral("0"),         QStringLiteral("DOC")};
    }
    // The link steps of a kind of document.
    void linkSteps(int docId, int steps) {
        exec(session->cnSet,
             QStringLiteral("Insert into LinkStepSN (LSSNId, NewID, DocId, DocType, "
                            "Steps) values (1, ?, ?, '1', ?)"),
             {companyId, docId, steps});
    }
};

}  // namespace hal::test
