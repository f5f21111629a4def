/*
 * Sets up the shared search picker for debit entries and feeds it the rows that debitEntryRows
 * finds. The picker's answer goes straight back to the caller as the entry's key.
 */
#include "excise/excise_pickers_screen.h"

#include "core/result_notes.h"
#include "core/shown.h"
#include "excise/excise_search.h"

namespace hal::excise {

SearchPickLayout debitEntryPickLayout() {
    SearchPickLayout l;
    l.objectName = QStringLiteral("frmSrchDbEnt");
    l.caption = QStringLiteral("Search Debit Entry");
    l.titles = {QStringLiteral("Doc No"), QStringLiteral("Doc Date"), QStringLiteral("DebitEntId")};
    // Widths pair with the titles by position; zero gives the DebitEntId column no width.
    l.widthsTwips = {2000, 1800, 0};
    l.emptyMessage = QStringLiteral("There is no Debit Entry");
    l.emptyTitle = QStringLiteral("Search for Voucher");
    l.widthTwips = 4935;
    l.heightTwips = 6060;
    l.leftTwips = 2500;
    l.topTwips = 1500;
    l.answerChosenRow = true;
    l.enterMovesOn = true;
    // Keeps the rows in the order they were read.
    l.sortedAtStart = false;
    return l;
}

long long PickDebitEntry(Session& session, Prompter& prompter, QWidget* parent) {
    QList<SearchPickRow> rows;
    // A read problem is told through the prompter before the picker is called with whatever rows
    // came back.
    const QList<DebitEntryPickRow> found =
        shownRead(prompter, [&](WriteResult& st) { return debitEntryRows(session, st); });
    for (const DebitEntryPickRow& r : found) rows << SearchPickRow{r.ex1Id, r.cells};
    return frmSearchDoc::pick(debitEntryPickLayout(), rows, prompter, parent);
}

}  // namespace hal::excise
