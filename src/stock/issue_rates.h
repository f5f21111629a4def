// Values the lines of issues to production (kind 179) and dispatches for
// process (kind 130) afresh at the product's weighted-average rate on the
// document's day, and writes that rate into the line and into the stock row
// made from it.
#pragma once

#include <functional>

#include "core/row_writer.h"
#include "core/year_context.h"

namespace hal {

constexpr int kIssueToProductionKind = 179;
constexpr int kDispatchForProcessKind = 130;

enum class RateUpdateMode {
    OverWrite,  // every line
    Skip,       // only the lines whose rate is 0 or less
};

inline const QString kRateUpdateTitle = QStringLiteral("Rate Update Utility");
inline const QString kRateUpdatedMessage = QStringLiteral("Rate Updated");
inline const QString kNoRateRecordsMessage = QStringLiteral("There is no Records for Rate Update");

struct IssueRateUpdate {
    WriteResult status;
    int updated = 0;  // lines revalued
};

// Revalues the lines of the kind in the selected company and year in one
// transaction on the year connection; each line's own document is left out
// of its average. Each line rates its own store and work-in-process rows
// (the rows of its SrNo). A failure takes everything back; it comes in the
// library's error form for the screen to show. progress(done, total) counts
// the lines.
IssueRateUpdate UpdateIssueRates(const YearContext& session, int docKind, RateUpdateMode mode,
                                 const std::function<void(int, int)>& progress = {});

}  // namespace hal
