// The excise register rows (EX1) of a trade document's lines, written inside
// the document's save: a row per line, kept under its id from one save to
// the next, the rows of lines no longer there removed. And the rows of the
// product register (PrdEnt entries, PrdEntDet movements) that the reels of
// a purchase bill and the CT-3 references of an invoice keep.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/year_context.h"
#include "platform/money.h"

namespace hal {

class DocStore;
class RowValues;
struct WriteResult;
struct DocumentHeader;
struct DocumentLine;
struct Document;

// One line of the document as its register row records it.
struct ExciseLine {
    long long prdId = 0;
    double qty = 0;
    long long unitId = 0;
    double rate = 0;
    Money assVal;
    double exRate = 0;
    Money duty;
    double cess1Rate = 0;
    Money cess1Val;
    double cess2Rate = 0;
    Money cess2Val;
};

// The register's figures of a line of a trade document's model (its
// product, quantity, unit, duty and cesses under these names), at the rate
// and assessable value the document records.
template <class Line>
ExciseLine exciseLineOf(const Line& l, double rate, Money assVal) {
    return ExciseLine{.prdId = l.prdId,
                      .qty = l.qty,
                      .unitId = l.unitId,
                      .rate = rate,
                      .assVal = assVal,
                      .exRate = l.exRate,
                      .duty = l.duty,
                      .cess1Rate = l.cess1Rate,
                      .cess1Val = l.cess1Val,
                      .cess2Rate = l.cess2Rate,
                      .cess2Val = l.cess2Val};
}

// How a document's saved rows are found again and numbered.
struct ExciseRowRules {
    // Line position: a line's row carries its product and its position as
    // ExSrNo, and a new row takes that position. Otherwise the register's
    // serial: the i-th line of a product takes the i-th row of that product
    // (oldest first), and a new row takes the kind's largest ExSrNo plus one.
    bool serialIsLinePosition = true;
    // IsPay as written: on every save, or only when the row is added.
    QString isPay = QStringLiteral("");
    bool isPayOnAddOnly = false;
};

// Writes the register rows of the saved document (its header ids set) for
// its lines in order; false (and st failed) on the first failure.
bool writeExciseRows(DocStore& store, const DocumentHeader& doc, long long partyId,
                     const QList<ExciseLine>& lines, const ExciseRowRules& rules, WriteResult& st);

// A product register entry of the product with its reference texts (entry
// and page numbers, two more), changed today; set into `e` (a row alike
// an earlier entry, or an empty one).
RowValues registerEntryOf(long long prdId, const QString& entryNo, const QString& pageNo,
                          const QString& ext3, const QString& ext4, const QDate& today,
                          RowValues e = RowValues());
// The columns a new register entry starts with besides those: its id, no
// movement out, no location.
void setNewRegisterEntry(RowValues& entry, long long prdEntId);
// A register movement of a document's line: the document, the line and its
// stock line, the quantity and rate (the base ones the same) and the user;
// set into `m` (a row alike an earlier movement, or an empty one).
RowValues registerMovementOf(const DocumentHeader& dh, long long spDetId, long long sf1Id,
                             long long sf2Id, double qty, long long unitId, double rate, int userId,
                             RowValues m = RowValues());

// The register entry of a product by its entry and page numbers (trimmed,
// any case), the oldest when several; 0 when there is none.
long long findRegisterEntry(DocStore& store, long long prdId, const QString& entryNo,
                            const QString& pageNo, WriteResult& st);

// The register movements of a saved document (its header and line ids set):
// the document's earlier movements of its kind go, then one movement a line,
// dated the document's day, in the entry that entryOf gives for the line
// (entryOf fails st when the line may not be written), against the stock
// line of the same position under sf1Id.
using RegisterEntryOf = std::function<long long(int line, const DocumentLine&, WriteResult&)>;
bool writeRegisterMovements(DocStore& store, const Document& doc, long long sf1Id, int userId,
                            const RegisterEntryOf& entryOf, WriteResult& st);

// The party's percentage of the MRP on which excise is charged, in force on
// the day: its newest PrtyWEx definition dated on or before it; nothing when
// it has none, or the read failed (st failed with the library's report).
std::optional<double> PartyMrpPercent(const YearContext& session, long long actId, const QDate& day,
                                      WriteResult& st);

}  // namespace hal
