// What the profit and loss and balance sheet list windows show of a run: each
// line's two halves side by side, with the rows that carry a section's gross
// profit or loss into the next, the net profit or loss (profit and loss
// only) and the totals of both sides. Each half's group and account ids ride
// in hidden columns for the drill-down.
#pragma once

#include <QList>
#include <QString>
#include <array>

#include "core/year_context.h"
#include "printing/list_view_model.h"

namespace hal {

struct WriteResult;

enum class PLBSKind { ProfitAndLoss, BalanceSheet };
enum class PLInk { Plain, Blue, Red, Magenta };

struct PLCellLook {
    bool bold = false;
    PLInk ink = PLInk::Plain;
};

struct PLBSList {
    ListViewModel model;
    // One per row of the model: the looks of its four visible columns.
    QList<std::array<PLCellLook, 4>> looks;
};

// The list of run `runId` of PLStd: "Particulars"/"Liabilities", "Amount",
// "Particulars"/"Assets", "Amount", then the hidden "GrpId1", "ActId1",
// "GrpId2", "ActId2".
PLBSList FillPLBSList(const YearContext& session, PLBSKind kind, long long runId, WriteResult& st);

// What a row offers the drill-down: its left and its right entry, each an
// account ('A'), a group ('G') or nothing (0).
struct PLBSEntry {
    char kind = 0;
    long long id = 0;
};
struct PLBSOffer {
    PLBSEntry left, right;
    bool empty() const { return left.kind == 0 && right.kind == 0; }
};
PLBSOffer PLBSRowOffer(const ListRow& row);

}  // namespace hal
