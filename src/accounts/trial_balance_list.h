// What the "Total Balance" window shows of a trial balance run: the accounts
// under their group headings with each group's net total, then the accounts
// without a group, then the grand totals of both columns. Each row's hidden
// id ("G" and a group id, "A" and an account id, or none) tells the
// drill-down where to go.
#pragma once

#include <QList>

#include "printing/list_view_model.h"

namespace hal {

class Session;
struct WriteResult;

enum class TBListRow { GroupHeading, Account, GroupTotal, Blank, Ungrouped, GrandTotal };

struct TBList {
    ListViewModel model;
    QList<TBListRow> kinds;  // one per row of the model
};

inline const QString kTotBalCaption = QStringLiteral("Total Balance");

// The list of run `runId` of TBStd: columns "Particulars", "Debit Amt",
// "Credit Amt" and the hidden "ActId". A group or account name that cannot
// be read is a note of `st`, in row order, and reads as empty text.
TBList FillTotBalList(const Session& session, long long runId, WriteResult& st);

inline const QString kScheduleListCaption = QStringLiteral("Schedule");

// The list of a schedule's run: columns "Particulars", "Debit Balance",
// "Credit Balance" and "ActId"; every row by group, each group closed by its
// total (without an id), then a blank row and the grand totals.
TBList FillScheduleList(const Session& session, long long runId, WriteResult& st);

// The drill-down target of a row's id: 'G' or 'A' with the id, or 0 for a
// row without one.
struct TBListTarget {
    char kind = 0;
    long long id = 0;
};
TBListTarget TBRowTarget(const ListRow& row);

}  // namespace hal
