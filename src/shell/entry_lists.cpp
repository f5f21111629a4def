/*
 * Holds lookups in the settings database, the clearing of party rates, and a list of rows that is
 * searched in memory. RowList::read copies a query's result, after which find, GetData and
 * ProductTypeAhead work on the copy without going back to the database. GetData and OpnPrd leave
 * the list standing on the row they settled on, so a caller's next read of a value depends on the
 * last search. Database failures are mostly handed back through a WriteResult.
 */
#include "shell/entry_lists.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/row_writer.h"
#include "datamgmt/correction.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

// Pairs a flag column of EntFrmDef with the controls it governs. The order is a contract:
// readEntryFormFlags selects the columns in this order and returns its flags at the same indexes.
// The column names go into the query as they stand, so each must exist in the table.
const QList<EntryFormFlag>& entryFormFlags() {
    static const QList<EntryFormFlag> flags = {
        {QStringLiteral("DueDate"), {"TxtDueDays", "DTPDueDate", "lblDueday", "LblDueDt"}},
        {QStringLiteral("DocAct"), {"txtActCode", "cmbActName", "LblDocAct"}},
        {QStringLiteral("DcNo"), {"TxtDcNo", "DTPDCDate", "lblDcNo", "lblDCDt", "CmdDC", "txtTPT"}},
        {QStringLiteral("GRNNo"), {"TxtGRNNo", "DTPGRNDate", "lblGRNNo", "LblGrnDt", "CmdGRN"}},
        {QStringLiteral("PONo"), {"TxtOrderNo", "DTPOrderDate", "lblOrdNo", "lblOrdDt"}},
        {QStringLiteral("SMan"), {"lblSMan", "txtSMan", "cmbSMan"}},
        {QStringLiteral("BillNo"), {"TxtBillNo", "DTPBillDate", "lblBillNo", "LblBillDt"}},
        {QStringLiteral("DispDocNo"), {"TxtDispDocNo", "DTPDispDocDate", "LblDispNo", "LblDispDt"}},
        {QStringLiteral("DispThrough"), {"TxtDispTrue", "LblDispThru"}},
        {QStringLiteral("Destination"), {"TxtDestination", "LblDest"}},
        {QStringLiteral("TermsDelevary"), {"TxtTermDelevary", "lblTerm"}},
        {QStringLiteral("DiscVal"), {"TxtDiscRate", "TxtDiscVal", "lblDisc"}},
        {QStringLiteral("STaxVal"), {"TxtSTaxRate", "TxtSTaxVal", "CboTax"}},
        {QStringLiteral("SurVal"), {"txtSurRate", "txtSurVal", "lblSur"}},
        {QStringLiteral("TOTVal"), {"txtTOTRate", "txtTOTVal", "lblTOT"}},
        {QStringLiteral("AddOthVal"), {"TxtAORate", "TxtAOVal", "LblAO"}},
        {QStringLiteral("LessOthVal"), {"TxtLORate", "TxtLOVal", "lblLO"}},
        {QStringLiteral("DocRmk"), {"txtRmk", "lblRmk"}},
        {QStringLiteral("LRNo"), {"txtLRNo", "DTPLRDate", "lblLRNo", "lblLrDt"}},
        {QStringLiteral("FreightVal"),
         {"CmbFrieghtType", "TxtFrieghtValue", "LblFrType", "LblFrVal"}},
    };
    return flags;
}

// Returns one flag for each entry of entryFormFlags, from the row with the lowest EntFrmDefId. A
// missing row and a failed query both give no list at all, while a null column gives an empty
// entry inside the list.
std::optional<QList<std::optional<int>>> readEntryFormFlags(const QSqlDatabase& cnSet,
                                                            int companyId, int docId) {
    QStringList columns;
    for (const EntryFormFlag& f : entryFormFlags()) columns << f.column;
    QSqlQuery q = runQuery(cnSet,
                           QStringLiteral("Select %1 from EntFrmDef where NewId = ? and DocId = ? "
                                          "order by EntFrmDefId")
                               .arg(columns.join(QStringLiteral(", "))),
                           {companyId, docId});
    if (!q.isActive() || !q.next()) return std::nullopt;
    QList<std::optional<int>> flags;
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant v = q.value(i);
        // The account flag may be stored as text: its number counts.
        flags << (v.isNull() ? std::nullopt : std::optional<int>(int(ZTISNullNum(v))));
    }
    return flags;
}

QString GetFormSetValue(const QSqlDatabase& cnSet, int companyId, const QString& erpDocType,
                        int docId, const QString& option, WriteResult& st) {
    // Options 2 and 3 read the same column, so " 3 " is trimmed and gives DiscType. An unknown
    // option returns an empty text without a query and leaves st as it was.
    const QString o = option.trimmed();
    QString column;
    if (o == QLatin1String("1"))
        column = QStringLiteral("AutoDocNo");
    else if (o == QLatin1String("2") || o == QLatin1String("3"))
        column = QStringLiteral("DiscType");
    else
        return {};
    // Only the column name is put into the text, and it is one of the two fixed names above; the
    // values are bound. A null ERPDocType counts as blank and so matches a blank erpDocType.
    return GetSqlText(cnSet,
                      QStringLiteral("Select %1 from FormSet where NewId = ? and "
                                     "trim(coalesce(ERPDocType,'')) = ? and DocId = ?")
                          .arg(column),
                      {companyId, erpDocType.trimmed(), docId}, st);
}

// Takes the company's row with the lowest PrintSetId and rounds to the nearest whole number, so
// 8.6 gives 9.
int GetPaperSize(const QSqlDatabase& cnSet, int companyId, WriteResult& st) {
    return qRound(GetSqlNumber(cnSet,
                               QStringLiteral("Select Pprsize from PrintSet where NewID = ? order "
                                              "by PrintSetId"),
                               {companyId}, st));
}

// Sets the chosen rates of a company to 0 product by product, then deletes the rows left without a
// rate. An unknown choice is refused before anything is written.
WriteResult ClearPrtyRates(const QSqlDatabase& cnMst, int companyId, int which,
                           const std::function<void(int, int)>& step) {
    QString set;
    switch (which) {
        case kClearPurchaseRates:
            set = QStringLiteral("PurRate = 0");
            break;
        case kClearSalesRates:
            set = QStringLiteral("SalRate = 0");
            break;
        case kClearBothRates:
            set = QStringLiteral("PurRate = 0, SalRate = 0");
            break;
        default: {
            WriteResult none;
            none.refuse(QStringLiteral("No rates chosen to clear."));
            return none;
        }
    }
    RowWriter w(cnMst);
    return datamgmt::runCorrection(w, {}, [&](WriteResult& st) {
        const QVariantList products =
            w.column(QStringLiteral("Select PrdId from PrdMst where NewId = ? order by PrdId"),
                     {companyId}, st);
        const QString update =
            QStringLiteral("Update PrtyWRate set %1 where NewId = ? and PrdId = ?").arg(set);
        // One update for each product lets step report progress: three products give (1, 3), (2,
        // 3) and (3, 3). With no products the loop is skipped and the delete still runs.
        for (int i = 0; st && i < products.size(); ++i) {
            w.exec(update, {companyId, products[i]}, st);
            if (step) step(i + 1, int(products.size()));
        }
        // Has to follow the updates, which create the zeros it looks for. After clearing purchase
        // rates only, a row with SalRate 12 stays, and one with SalRate 0 or null goes.
        if (st)
            w.exec(QStringLiteral("Delete from PrtyWRate where NewId = ? and coalesce(PurRate, 0) "
                                  "= 0 and coalesce(SalRate, 0) = 0"),
                   {companyId}, st);
    });
}

void GodownIdMsg(long long storeId, Prompter& prompter) {
    if (storeId <= 0) return;
    prompter.message(QStringLiteral("KV_GdnId : ") + QString::number(storeId), QString(),
                     MsgIcon::None);
}

// The old rows go before the query runs, so a failed read leaves an empty list and not the
// previous result. Each record is copied, which lets the list outlive the query.
WriteResult RowList::read(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    WriteResult st;
    rows_.clear();
    pos_ = 0;
    QSqlQuery q = runQuery(db, sql, values);
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), db);
        st.fail(LibraryErrorMessage(QStringLiteral("Korvane library detected following error."),
                                    QStringLiteral("Korvane internal error(GetData)"), e.number,
                                    e.description));
        return st;
    }
    while (q.next()) rows_ << q.record();
    return st;
}

// Past the last row this gives a null value, so a search that found nothing reads as empty.
QVariant RowList::value(const QString& column) const {
    return atEnd() ? QVariant() : rows_[pos_].value(column);
}

// Returns the first matching row at or after from, or -1, without moving the current position. An
// operator it does not know matches no row.
int RowList::find(const QString& column, const QString& op, const QVariant& operand,
                  int from) const {
    const QString o = op.trimmed().toLower();
    for (int r = qMax(from, 0); r < size(); ++r) {
        const QVariant v = rows_[r].value(column);
        // A null matches nothing, not even "<>". A column the rows do not have also reads as null
        // and is skipped here.
        if (v.isNull()) continue;
        if (o == QLatin1String("like")) {
            QString pattern = operand.toString();
            // Only a star at the end is a wildcard. "AB*" finds "abacus", while "AB" finds just
            // "ab" in either case; "*" alone matches the first value that is not null.
            const bool prefix = pattern.endsWith(QLatin1Char('*'));
            if (prefix) pattern.chop(1);
            const QString text = v.toString();
            if (prefix ? text.startsWith(pattern, Qt::CaseInsensitive)
                       : text.compare(pattern, Qt::CaseInsensitive) == 0)
                return r;
            continue;
        }
        // Values that cannot be compared come out as Unordered. They satisfy "<>" but none of the
        // other operators, which is why "<=" and ">=" rule them out explicitly.
        const QPartialOrdering c = QVariant::compare(v, operand);
        const bool met = (o == QLatin1String("=") && c == QPartialOrdering::Equivalent) ||
                         (o == QLatin1String("<>") && c != QPartialOrdering::Equivalent) ||
                         (o == QLatin1String("<") && c == QPartialOrdering::Less) ||
                         (o == QLatin1String("<=") && c != QPartialOrdering::Greater &&
                          c != QPartialOrdering::Unordered) ||
                         (o == QLatin1String(">") && c == QPartialOrdering::Greater) ||
                         (o == QLatin1String(">=") && c != QPartialOrdering::Less &&
                          c != QPartialOrdering::Unordered);
        if (met) return r;
    }
    return -1;
}

// Finds the first row that meets the condition and returns another column of it as text. The list
// is left on that row, or past its end when none matches. An empty list returns an empty text
// before the operator is checked, so it reports no failure.
QString GetData(RowList& rows, const QString& column, const QString& op, const QVariant& operand,
                const QString& wantedColumn, WriteResult& st) {
    static const QStringList ops = {"=", "<>", "<", "<=", ">", ">=", "like"};
    if (rows.isEmpty()) return {};
    rows.moveFirst();
    // Without this check a mistyped operator would look the same as a search without a match,
    // since find gives -1 for both.
    if (!ops.contains(op.trimmed().toLower())) {
        st.fail(LibraryErrorMessage(
            QStringLiteral("Korvane library detected following error."),
            QStringLiteral("Korvane internal error(GetData)"), 3001,
            QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are "
                           "in conflict with one another.")));
        return {};
    }
    const int found = rows.find(column, op, operand, 0);
    if (found < 0) {
        rows.moveTo(rows.size());
        return {};
    }
    rows.moveTo(found);
    return rows.value(wantedColumn).toString();
}

// Moves to a product whose name begins with the typed text, searching from the last kept row to
// the end and then once more from the top. With Apple, Bolt, Band and row 2 kept, "b" stays on
// Band, while "bo" finds nothing from there and goes back to Bolt in row 1.
void ProductTypeAhead::OpnPrd(RowList& products, const QString& name) {
    if (kept_ && !products.isEmpty()) products.moveTo(*kept_);
    // Clearing the text shows the first row but leaves kept_ alone, so the next search still
    // starts from the last kept row.
    if (name.isEmpty()) {
        products.moveFirst();
        return;
    }
    const QString column = QStringLiteral("PrdName");
    const QString pattern = name.toUpper() + QLatin1Char('*');
    int found = products.find(column, QStringLiteral("like"), pattern, products.position());
    if (found < 0) found = products.find(column, QStringLiteral("like"), pattern, 0);
    // Without a match the list goes to the first row, and that row becomes the start of the next
    // search.
    products.moveTo(found < 0 ? 0 : found);
    kept_ = products.position();
}

}  // namespace hal
