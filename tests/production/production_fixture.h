// A company with a party, four products in numbers, a packing method and a
// bill of material, and the line grids of production documents as a clerk
// fills them.
#pragma once

#include <QSqlQuery>

#include "core/session.h"
#include "masters_fixture.h"
#include "production/production_document.h"
#include "production/production_save.h"

namespace hal::production {

// Sets up the master rows that production saves look up, and wraps saving and reading back in
// short calls. A test builds a grid with linesOf and hands it to issue or receipt, which add the
// typed header, save through the session and pass the messages to the prompter. The test then
// reads the tables with rows, value or balQty. The product ids here must match the ids SetUp gives
// its products, so the two change together.
inline constexpr long long kRod = 1, kBolt = 2, kBracket = 3, kNut = 4, kPartyId = 501;

class ProductionTest : public hal::test::MastersTest {
  protected:
    // The base set-up has to run first: the inserts here use its masters connection and company
    // id.
    void SetUp() override {
        MastersTest::SetUp();
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) values "
                                   "(3, 'NUMBERS', 'NOS')"));
        const QStringList names = {QStringLiteral("STEEL ROD"), QStringLiteral("BOLT"),
                                   QStringLiteral("BRACKET"), QStringLiteral("NUT")};
        const QStringList codes = {QStringLiteral("SR"), QStringLiteral("BT"), QStringLiteral("BK"),
                                   QStringLiteral("NT")};
        // Product i + 1 takes names[i] and codes[i], so index 1 becomes product 2, BOLT, which is
        // kBolt. Their unit 3 is the NOS row inserted above.
        for (int i = 0; i < 4; ++i)
            exec(mst(),
                 QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, "
                                "PrdMinLevel) values (?, ?, ?, ?, 3, 1000)"),
                 {i + 1, companyId, names[i], codes[i]});
        exec(mst(), QStringLiteral("Insert into PackMst (TypeId, PackType) values (2, 'BOX')"));
        // Five bolts to a box from 1 April 2023; a test that adds a packing with an earlier date
        // counts on this one being the newest.
        exec(mst(),
             QStringLiteral("Insert into PrdPack (PrdPackId, NewId, PrdPackDate, PrdId, TypeId, "
                            "PackQty) values (1, ?, '2023-04-01', ?, 2, 5)"),
             {companyId, kBolt});
        exec(mst(),
             QStringLiteral("Insert into ActMst (ActId, NewId, ActName, ActUsrCode1, "
                            "ActGrpId) values (?, ?, 'ACME WORKS', 'AW', 9)"),
             {kPartyId, companyId});
        // Tests compare the whole list of messages, so nothing from the set-up may remain in it.
        prompter().clear();
    }

    // January to March fall in 2024, the other months in 2023: day(5, 10) is 10 May 2023 and
    // day(2, 1) is 1 February 2024.
    QDate day(int month, int d) const { return QDate(month < 4 ? 2024 : 2023, month, d); }

    // A bill of material of `output` of `outQty` made of `inQty` of `input`.
    void addBill(long long id, const QDate& date, long long output, double outQty, long long input,
                 double inQty) {
        // The id also serves as the document number and as the id of the single input line, so two
        // bills in one test need different ids.
        exec(mst(),
             QStringLiteral("Insert into BOM1 (BOM1Id, NewId, DocPref, DocNo, DocDate, OPPrdId, "
                            "OpQty, OPUnitId) values (?, ?, '', ?, ?, ?, ?, 3)"),
             {id, companyId, id, date, output, outQty});
        exec(mst(),
             QStringLiteral("Insert into BOM2 (BOM2Id, BOM1Id, SrNo, IPPrdId, IPQty, IPUnitId, "
                            "Rate) values (?, ?, 1, ?, ?, 3, 4)"),
             {id, id, input, inQty});
    }

    // Lines of (product, quantity, rejected, rate), as entered by name.
    PdnLines linesOf(const QList<std::tuple<long long, double, double, double>>& rows) {
        PdnLines l;
        int r = 1;
        for (const auto& [prd, qty, rej, rate] : rows) {
            // A new grid already has row 1, so a row is appended from the second line on.
            if (r > 1) l.appendRow();
            l.setCell(r, pcol::PrdId, QString::number(prd));
            l.setCell(r, pcol::Code, QStringLiteral("X%1").arg(prd));
            l.setCell(r, pcol::UnitId, QStringLiteral("3"));
            l.setCell(r, pcol::Units, QStringLiteral("NOS"));
            l.setCell(r, pcol::Qty, QString::number(qty));
            l.setCell(r, pcol::QtyRej, QString::number(rej));
            // Accepted is entered less rejected: 10 with 2 rejected gives 8.
            l.setCell(r, pcol::QtyOk, QString::number(qty - rej));
            l.setCell(r, pcol::Rate, QString::number(rate));
            l.setCell(r, pcol::ByCode, QStringLiteral("0"));
            ++r;
        }
        // Leaves a blank row after the last line; the saves must not store it.
        l.appendRow();
        return l;
    }

    PdnTyped typed(const QString& no, const QDate& date) const {
        return PdnTyped{QStringLiteral("PI"), no, date, kPartyId, QStringLiteral("shift 1")};
    }

    // A save's outcome after what it told was shown, as its window shows it.
    PdnSaved showTold(const PdnSaved& saved) {
        saved.told.show(prompter());
        return saved;
    }
    // An spId of 0 saves a new document; the id of a stored one rewrites that document.
    PdnSaved issue(PdnLines& l, const QString& no, const QDate& date, long long spId = 0) {
        return showTold(SaveProductionIssue(*session, l, typed(no, date), {}, spId));
    }
    PdnSaved receipt(PdnLines& l, const QString& no, const QDate& date, long long spId = 0,
                     const PdnSettings& st = {}) {
        return showTold(SaveProductionReceipt(*session, st, l, typed(no, date), {}, spId));
    }

    long long rows(const QString& table, const QString& where = {}, const QVariantList& v = {}) {
        return count(session->cnDat, table, where, v);
    }
    QVariant value(const QSqlDatabase& db, const QString& sql, const QVariantList& v = {}) {
        QSqlQuery q = runQuery(db, sql, v);
        // Without a row the result is an invalid QVariant, which reads as 0 or as an empty text,
        // so a missing row can look like a nought.
        return q.next() ? q.value(0) : QVariant();
    }
    double balQty(long long prdId) {
        return value(session->cnDat,
                     QStringLiteral("Select Coalesce(Sum(BalQty), 0) from WTRate where PrdId = ?"),
                     {prdId})
            .toDouble();
    }
    double stockOn(long long prdId, const QDate& date) {
        PdnLines l;
        PdnSettings st;
        PdnLineEntry e(*session, l, pdnKind(kIssueKind), st, prompter());
        e.docDate = date;
        WriteResult told;
        const double stock = e.balanceStock(prdId, told);
        told.show(prompter());
        return stock;
    }
};

}  // namespace hal::production
