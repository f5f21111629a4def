// Profit shares of the capital accounts (ActExt.CapShare, in per cent): the
// balance sheet shares the year's profit or loss by them. They are set in the
// profit-share window when an account of the capital group is saved, and
// written with that account, in its save.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/row_writer.h"
#include "core/year_context.h"
#include "platform/money.h"
#include "platform/prompter.h"

namespace hal {

struct ProfitShare {
    long long actId = 0;
    QString name;
    double share = 0.0;  // per cent, two decimals
    bool self = false;   // the account being saved (its id may change at the save)
};

// The capital accounts of the selected company with their stored shares (0
// without an ActExt row), as they will be once the account being saved is
// saved: that account (id, typed name) is in the list, by its place when it
// is already a capital account, else at the end. A stored share that cannot
// be read is a note of `notes` and counts 0.
QList<ProfitShare> CapitalSharesFor(const YearContext& session, long long actId,
                                    const QString& name, WriteResult& notes);

// The sum of the shares as the window's total shows it.
Money ShareTotal(const QList<ProfitShare>& shares);
// "Please make total of all profit share as 100" unless the total is 100,
// the focus on the window's grid.
std::optional<Refusal> CheckShareTotal(const QList<ProfitShare>& shares);

// Writes each share into its account's ActExt row (added when missing),
// inside the caller's transaction on the masters connection; the share
// marked `self` goes to selfId.
bool WriteProfitShares(RowWriter& writer, const QList<ProfitShare>& shares, long long selfId,
                       WriteResult& st);

}  // namespace hal
