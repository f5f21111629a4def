// Shortage and excess of stock: numbered store-stock documents (an SF1 header
// and its SF2 lines, nothing else) that take goods out of the store (kind 82)
// or add them to it (kind 83). Their two kinds, numbering and series, the
// checks before a save, the save, the load, the delete and the search list.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "core/year_context.h"
#include "store/save_recipe.h"

namespace hal {

constexpr int kShortageKind = 82;
constexpr int kExcessKind = 83;

// Where the two screens differ.
struct StockAdjustmentKind {
    int docId = 0;
    QString formName;  // FrmShortStk, FrmExcsStk
    QString caption;
    int rateOption = 0;             // GetProductRate's option: 2 sale, 1 purchase
    bool twoDecimalFigures = true;  // proposed rate and quantity, shown quantities
    QString deleteQuestion;
    bool addPromptFirst = false;  // an unknown name asks AddProductPrompt first
};
// The kind of 82 or 83 (any other id gives the shortage).
const StockAdjustmentKind& stockAdjustmentKind(int docId);

struct StockAdjustmentLine {
    long long prdId = 0;
    double qty = 0.0;
    long long unitId = 0;
    double rate = 0.0;
};

struct StockAdjustment {
    long long sf1Id = 0;  // 0 for a new one
    int docId = kShortageKind;
    QString docPrefix;  // as typed
    long long docNo = 0;
    QDate docDate;
    QList<StockAdjustmentLine> lines;
};

// --- numbering: prefixes compare trimmed and in capitals
// The prefix of the kind's latest-dated document of the year; empty when none.
QString adjustmentProposedPrefix(const YearContext& session, int docId);
// The largest number of the series plus one (1 for a new series); 0 after a
// failure.
long long adjustmentNextNo(const YearContext& session, int docId, const QString& prefix);
// The document of the series with that number; 0 when none or after a failure.
long long adjustmentFind(const YearContext& session, int docId, const QString& prefix,
                         long long docNo);
// The documents the series arrows walk, by number: those of the prefix, or
// with an empty prefix every document of the kind in the year.
// Nothing after a failure.
QList<long long> adjustmentSeries(const YearContext& session, int docId, const QString& prefix);

// The document as stored, its lines by SrNo; nothing when it is gone or a
// read fails (st failed).
std::optional<StockAdjustment> loadStockAdjustment(const YearContext& session, long long sf1Id,
                                                   WriteResult& st);
std::optional<StockAdjustment> loadStockAdjustment(const YearContext& session, long long sf1Id);

// The checks before a save: no line, or a line whose quantity is 0 or less
// (its position in `row`), the focus on the window's grid (Fg). Nothing
// when the document may be saved.
std::optional<Refusal> checkStockAdjustment(const QList<StockAdjustmentLine>& lines);
inline const QString kSelectOneProduct = QStringLiteral("Please select at least one product.");
inline const QString kQuantityNotZero = QStringLiteral("Quantity can not be zero.");

// Saves the document in one transaction: a new one takes the next header id
// and its typed number, or the next free one of its series when another
// document took it meanwhile (no message); an edited one keeps its id,
// prefix and number and its lines are written again. Any failure leaves
// nothing and comes back in the outcome's told (the save texts every
// document shares) for the screen to show once. On success doc.sf1Id and
// doc.docNo name what was stored.
SaveOutcome saveStockAdjustment(const YearContext& session, StockAdjustment& doc);

// Deletes the lines and the header in one transaction; a failure takes back
// both and comes back for the caller to show as a save's failure
// (ShowSaveFailure).
WriteResult deleteStockAdjustment(const YearContext& session, long long sf1Id);

// One row of the "Search for Stock" list.
struct StockDocRow {
    long long sf1Id = 0;
    QString docPrefix;
    long long docNo = 0;
    QDate docDate;
};
// The kind's documents of the year, in the order they were made.
// Nothing after a failure (st failed).
QList<StockDocRow> stockAdjustmentRows(const YearContext& session, int docId, WriteResult& st);

}  // namespace hal
