// Rebuilding the weighted-average rates of the selected company from its
// stock lines: what replaying every line of the year, oldest day first,
// through UpdateWTRate would leave (receipts in mode 1, issues in mode 2, as
// the catalogue classes each kind), computed in one ordered pass and written
// in one transaction, so that a failure keeps the old rows.
#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <functional>

#include "core/year_context.h"
#include "store/docstore.h"

namespace hal {

struct WTRateRebuild {
    enum class Outcome {
        NoLines,  // the year has no stock lines: nothing changed
        Rebuilt,
        Failed,  // nothing changed; status says why
    };
    Outcome outcome = Outcome::NoLines;
    WriteResult status;
    long long lines = 0;  // stock lines of the year, replayed or skipped
};

// Told after each line (done from 1 to total), and once more with done =
// total + 1 when the new rows are committed.
using RebuildProgress = std::function<void(long long done, long long total)>;

WTRateRebuild RecalculateWTRates(const YearContext& session, const RebuildProgress& progress = {});

// The replay mode of each document kind: kWTReceipt for the kinds the
// catalogue (DocIdDef.DocStkType on cnDatSet) classes "IN", kWTIssue for
// "OUT". A kind with several catalogue rows is classed by its document row
// (ERPDocType 1). Kinds classed neither way are absent. A failed read fails
// st (the rows read before it still count).
QHash<int, int> replayModes(const QSqlDatabase& cnDatSet, WriteResult& st);

}  // namespace hal
