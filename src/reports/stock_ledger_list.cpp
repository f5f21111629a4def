/*
 * Turns the stored rows of one ledger run into the rows of a list view. ReadStockLedgerList loads
 * the run and sorts it in memory, and StockLedgerListOf then walks those lines once, opening
 * headings and closing totals by comparing each line with the next. The walk therefore needs the
 * lines of a product, and the products of a group, to stand together, which the sort provides.
 * Every row enters the model together with its style, so the two lists grow in step.
 */
#include "reports/stock_ledger_list.h"

#include <QSqlQuery>
#include <algorithm>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"

namespace hal {

namespace {

QString ledgerFigure(double value) {
    return FormatAmount(value, 2);
}

// A figure shown only when above 0.
QString ledgerPositive(double value) {
    return value > 0 ? ledgerFigure(value) : QStringLiteral(" ");
}

// Folds a name for comparison, so that "Paint " and "PAINT" count as one group. The opening row's
// type is recognised through it as well.
QString ledgerKey(const QString& name) {
    return name.trimmed().toUpper();
}

// A row of twelve cells, each a blank unless set.
ListRow ledgerRow() {
    ListRow row;
    row.text = QStringLiteral(" ");
    // The first cell is the row's own text, so eleven more make twelve. They are all created here
    // because setCell assigns to existing places and never adds one.
    for (int i = 0; i < 11; ++i) row.subItems << QStringLiteral(" ");
    return row;
}

// Column 0 is the row's text and a later column n is subItems[n - 1], so kBalQty, which is 8, goes
// to subItems[7]. The row must come from ledgerRow.
void setCell(ListRow& row, int column, const QString& text) {
    if (column == 0)
        row.text = text;
    else
        row.subItems[column - 1] = text;
}

// The order must match m.columns in StockLedgerListOf. A column added or moved there has to be
// changed here too, and a new one also needs another blank in ledgerRow.
enum LedgerColumn {
    kDate,
    kDocNo,
    kType,
    kParticulars,
    kRecQty,
    kRecRate,
    kIsuQty,
    kIsuRate,
    kBalQty,
    kTrnId,
    kDocId,
    kMdlId
};

}  // namespace

bool ReadStockLedgerList(const Session& s, long long runId, QList<StockLedgerListLine>& out,
                         WriteResult& st) {
    // Cleared before the read, so a failed read leaves an empty list and not the lines of an
    // earlier run.
    out.clear();
    QSqlQuery q = runQuery(
        s.cnWork,
        QStringLiteral("SELECT PrdId, PrdName, PrdSubGrp, PrdMnGrp, DocDate, DocNo, DocType, "
                       "PartyName, OpQty, RctQty, IsuQty, ClStk, Rate, TrnId, DocId, MdlId, TempId "
                       "FROM StkLdgr WHERE SLId = ?"),
        {runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return false;
    }
    while (q.next()) {
        StockLedgerListLine l;
        l.prdId = q.value(0).toLongLong();
        l.prdName = ZTISNullStr(q.value(1));
        l.subGroup = ZTISNullStr(q.value(2));
        l.mainGroup = ZTISNullStr(q.value(3));
        // Only the first ten characters are parsed, which drops a time part. Text that is no ISO
        // date gives an invalid date, shown later as an empty cell.
        l.docDate = QDate::fromString(q.value(4).toString().left(10), Qt::ISODate);
        l.docNo = ZTISNullStr(q.value(5));
        l.docType = ZTISNullStr(q.value(6));
        l.partyName = ZTISNullStr(q.value(7));
        l.opQty = ZTISNullNum(q.value(8));
        // These three stay QVariant so that null and zero remain different: a null balance is
        // shown blank, a zero balance as a figure.
        l.rctQty = q.value(9);
        l.isuQty = q.value(10);
        l.clStk = q.value(11);
        l.rate = ZTISNullNum(q.value(12));
        l.trnId = q.value(13);
        l.docId = q.value(14);
        l.mdlId = q.value(15);
        l.tempId = q.value(16).toLongLong();
        out.append(l);
    }
    // The query has no ORDER BY, so the order is made here. Each key counts only when those before
    // it are equal; tempId comes last and keeps a product's opening row ahead of its dated lines,
    // as the run wrote them.
    std::stable_sort(out.begin(), out.end(),
                     [](const StockLedgerListLine& a, const StockLedgerListLine& b) {
                         if (const int m = QString::compare(a.mainGroup, b.mainGroup)) return m < 0;
                         if (const int g = QString::compare(a.subGroup, b.subGroup)) return g < 0;
                         if (const int n = QString::compare(a.prdName, b.prdName)) return n < 0;
                         return a.tempId < b.tempId;
                     });
    return true;
}

QString StockLedgerListHeading(const QDate& from, const QDate& to) {
    return QStringLiteral(" Stock Ledger ") + QStringLiteral(" From : ") +
           from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" To : ") +
           to.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ");
}

StockLedgerList StockLedgerListOf(const QList<StockLedgerListLine>& lines, const QString& heading) {
    StockLedgerList list;
    ListViewModel& m = list.model;
    m.tag = heading + u'~';
    m.columns = {{QStringLiteral("Date"), 1100, kAlignLeft},
                 {QStringLiteral("Doc No"), 1200, kAlignLeft},
                 {QStringLiteral("Type"), 750, kAlignLeft},
                 {QStringLiteral("Particulars"), 3000, kAlignLeft},
                 {QStringLiteral("Rec Qty"), 1000, kAlignRight},
                 {QStringLiteral("Rec Rate"), 1000, kAlignRight},
                 {QStringLiteral("Isu Qty"), 1000, kAlignRight},
                 {QStringLiteral("Isu Rate"), 1000, kAlignRight},
                 {QStringLiteral("Bal Qty"), 1000, kAlignRight},
                 {QStringLiteral("TrnId"), 0, kAlignLeft},
                 {QStringLiteral("DocId"), 0, kAlignLeft},
                 {QStringLiteral("MdlId"), 0, kAlignLeft}};
    // Rows and styles are appended only here, which keeps style i belonging to row i.
    auto add = [&list](const ListRow& row, LedgerListStyle style) {
        list.model.rows << row;
        list.styles << style;
    };
    // Fills the caption and the two quantities and leaves the rates and the balance blank. It uses
    // ledgerFigure, not ledgerPositive, so a total of zero is still shown.
    auto total = [&](const char* caption, double rct, double isu, LedgerListStyle style) {
        ListRow row = ledgerRow();
        setCell(row, kParticulars, QString::fromLatin1(caption));
        setCell(row, kRecQty, ledgerFigure(rct));
        setCell(row, kIsuQty, ledgerFigure(isu));
        add(row, style);
    };

    // All three start true so that the first line gets every heading. Later they are set by the
    // look-ahead at the end of the loop and used up by the next line.
    bool mainDue = true, groupDue = true, productDue = true;
    int listed = 0;
    long long product = 0;
    QString group, mainGroup;
    double prdRct = 0, prdIsu = 0, grpRct = 0, grpIsu = 0, mnRct = 0, mnIsu = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const StockLedgerListLine& l = lines[i];
        // One blank row serves however many headings follow, and none is put above the very first
        // heading.
        if ((mainDue || groupDue || productDue) && listed > 0)
            add(ledgerRow(), LedgerListStyle::Blank);
        if (mainDue) {
            mainGroup = l.mainGroup.trimmed();
            ListRow row = ledgerRow();
            setCell(row, kParticulars, mainGroup);
            add(row, LedgerListStyle::MainGroup);
        }
        if (groupDue) {
            group = l.subGroup.trimmed();
            ListRow row = ledgerRow();
            setCell(row, kParticulars, group);
            add(row, LedgerListStyle::Group);
        }
        // Products are told apart by id and not by name, unlike the groups.
        if (productDue) {
            product = l.prdId;
            ListRow row = ledgerRow();
            setCell(row, kParticulars, l.prdName.trimmed());
            add(row, LedgerListStyle::Product);
        }
        // A line that moved no stock carries no quantities: blank cells,
        // nothing to the totals.
        const double rct = ZTISNullNum(l.rctQty), isu = ZTISNullNum(l.isuQty);
        const bool opening = ledgerKey(l.docType) == QLatin1String("OPST");
        // The opening quantity is shown in the receipt column, but the totals add rct. With an
        // opening of 10 stored with a receipt of 0, and then a receipt of 5, the cells show 10 and
        // 5 and the product total is 5.
        const double shownRct = opening ? l.opQty : rct;
        // A line has one rate, placed on the side that moved: an issue of 4 at 25 shows 25 under
        // the issue rate. Without an issue it goes to the receipt side, which covers the opening
        // row.
        const double rctRate = isu == 0 ? l.rate : 0, isuRate = isu == 0 ? 0 : l.rate;
        ListRow row = ledgerRow();
        setCell(row, kDate, l.docDate.toString(QStringLiteral("dd/MM/yyyy")));
        setCell(row, kDocNo, l.docNo);
        setCell(row, kType, l.docType);
        setCell(row, kParticulars, l.partyName.trimmed());
        setCell(row, kRecQty, ledgerPositive(shownRct));
        setCell(row, kRecRate, ledgerPositive(rctRate));
        setCell(row, kIsuQty, ledgerPositive(isu));
        setCell(row, kIsuRate, ledgerPositive(isuRate));
        // Not ledgerPositive: a zero or negative balance must stay visible.
        setCell(row, kBalQty,
                l.clStk.isNull() ? QStringLiteral(" ") : ledgerFigure(ZTISNullNum(l.clStk)));
        setCell(row, kTrnId, l.trnId.isNull() ? QStringLiteral(" ") : l.trnId.toString());
        setCell(row, kDocId, l.docId.isNull() ? QStringLiteral(" ") : l.docId.toString());
        setCell(row, kMdlId, l.mdlId.isNull() ? QStringLiteral(" ") : l.mdlId.toString());
        add(row, LedgerListStyle::Line);
        // Each level sums the lines themselves and is reset only when its own total is written, so
        // no total depends on another having been shown.
        prdRct += rct;
        prdIsu += isu;
        grpRct += rct;
        grpIsu += isu;
        mnRct += rct;
        mnIsu += isu;
        ++listed;
        mainDue = groupDue = productDue = false;

        // The totals, judged on the next line (none after the last).
        const bool last = i + 1 == lines.size();
        // After the last line the next product is 0 and the next names are empty. They differ from
        // a real id and from names that are not blank, which closes the totals still open.
        const long long nextProduct = last ? 0 : lines[i + 1].prdId;
        const QString nextGroup = last ? QString() : lines[i + 1].subGroup;
        const QString nextMain = last ? QString() : lines[i + 1].mainGroup;
        // Totals close from the inside out. If the next line is another product of the same group,
        // only the product total is written, and the next pass adds a blank row and a product
        // heading.
        if (nextProduct != product) {
            total("Product Total", prdRct, prdIsu, LedgerListStyle::ProductTotal);
            prdRct = prdIsu = 0;
            productDue = true;
        }
        if (ledgerKey(nextGroup) != ledgerKey(group)) {
            total("Sub Group Total", grpRct, grpIsu, LedgerListStyle::GroupTotal);
            grpRct = grpIsu = 0;
            groupDue = true;
        }
        if (ledgerKey(nextMain) != ledgerKey(mainGroup)) {
            total("Main Group Total", mnRct, mnIsu, LedgerListStyle::MainTotal);
            mnRct = mnIsu = 0;
            mainDue = true;
        }
    }
    return list;
}

}  // namespace hal
