// What the ledger list window shows of a run: the heading, thirteen columns,
// a line per row with a narration line and a cheque line under it, and the
// "Period Total" and "Grand Total" lines.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "accounts/ledger_run.h"
#include "printing/list_view_model.h"

namespace hal {

// Columns of the list, widths in twips (0: hidden). TrnId and DocId are the
// hidden cells a click hands to OpenLedgerSourceDoc.
QList<ListColumn> LedgerListColumns();
constexpr int kLedgerTrnIdColumn = 8;
constexpr int kLedgerDocIdColumn = 9;
constexpr int kLedgerBalanceColumn = 7;

struct LedgerListLine {
    QStringList cells;     // 13; a blank cell holds one blank
    QList<int> boldCells;  // column numbers from 0
    bool redBalance = false;
};

// "  Ledger of NAME  From : dd-MM-yyyy  To : dd-MM-yyyy  "
QString LedgerListHeading(const QString& accountName, const QDate& from, const QDate& to);

// The lines of a run; `interest` is the window's "Calculate interest by
// rate", which shows the days from each row's date to the to-date.
QList<LedgerListLine> LedgerListLines(const QList<LedgerRow>& rows, bool interest, const QDate& to);

}  // namespace hal
