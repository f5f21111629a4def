/*
 * Sets up the shared search picker for two lists, bills of material and automatic issue entries,
 * and returns the id the user picks. One layout function serves both kinds, which differ in texts
 * and widths. PickBom reads the list, turns its rows into picker cells and hands both to
 * frmSearchDoc, so the cells must keep the order of the layout's columns.
 */
#include "production/bom_search_screen.h"

#include "platform/prompter.h"

namespace hal::production {

SearchPickLayout bomSearchLayout(BomListKind kind) {
    const bool bills = kind == BomListKind::Bills;
    SearchPickLayout l;
    l.objectName = bills ? QStringLiteral("frmSearchBOM") : QStringLiteral("frmSearchAutoIsue");
    l.caption = bills ? QStringLiteral("Search for BOM Entry")
                      : QStringLiteral("Search for Auto Issue Entry");
    l.titles = {QStringLiteral("Doc No"),
                QStringLiteral("Doc Date"),
                QStringLiteral("Doc Id"),
                QStringLiteral("DateAsc"),
                bills ? QStringLiteral("product Code") : QStringLiteral("Product Code"),
                QStringLiteral("Output product")};
    // One width for each title, in the same order; 0 hides the id and the sort key.
    l.widthsTwips =
        bills ? QList<int>{1000, 1500, 0, 0, 1500, 3950} : QList<int>{1000, 1200, 0, 0, 1200, 3700};
    l.sortedColumn = 1;
    // Sorting uses the yyyy/MM/dd text, since as dd/MMM/yyyy text 01/May would come before 20/Apr.
    l.sortKeyColumn = 3;
    l.emptyMessage = bills ? QStringLiteral("There is no BOM Entry.")
                           : QStringLiteral("There is no Auto Issue Entry.");
    l.emptyTitle = l.caption;
    l.widthTwips = bills ? 8760 : 6705;
    l.heightTwips = 6060;
    l.leftTwips = 3500;
    l.topTwips = 1500;
    // Ok answers the row last clicked or walked to; a typed letter that
    // moves the highlight does not choose.
    l.answerChosenRow = true;
    return l;
}

QList<SearchPickRow> bomPickRows(const QList<BomListRow>& rows) {
    QList<SearchPickRow> out;
    for (const BomListRow& r : rows)
        out << SearchPickRow{
            r.id,
            {r.docPref + QStringLiteral("  ") + QString::number(r.docNo),
             r.docDate.toString(QStringLiteral("dd/MMM/yyyy")), QString::number(r.id),
             r.docDate.toString(QStringLiteral("yyyy/MM/dd")), r.prdCode, r.prdName}};
    return out;
}

long long PickBom(const Session& session, BomListKind kind, Prompter& prompter, QWidget* parent) {
    WriteResult read;
    const QList<BomListRow> rows = listBoms(session, kind, read);
    // A failed read ends here with its own message, so it is not mistaken for an empty list.
    if (!read.error.description.isEmpty()) {
        prompter.message(read.error.description, bomSearchLayout(kind).caption,
                         MsgIcon::Exclamation);
        return 0;
    }
    return frmSearchDoc::pick(bomSearchLayout(kind), bomPickRows(rows), prompter, parent);
}

}  // namespace hal::production
