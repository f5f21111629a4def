/*
 * Builds the HSN sheet from the period's sales lines in two passes. HSN_Summary first lets
 * refreshProductCodes read each sold product's code from the product master and store it in
 * prdHSN, then groups the lines by code and unit text and writes one sheet row per group. Both
 * passes read the masters through NameCache, so a repeated id costs one query. A failing read or
 * write ends the run with false, and rows reach the sheet only after all lines are summed.
 */
#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/money.h"
#include "tax/gstr1_run.h"

namespace hal::gst {
namespace {

const QString kHsnLabel = QStringLiteral("(HSN_Summary)");

// Sums of the lines as they stand, rounded only when written.
struct HsnTotals {
    // A group may hold several products sharing one code and unit; each line overwrites the name,
    // so the order of the lines decides which name is shown.
    QString productName;  // of the last line added
    double quantity = 0;
    // The value includes duties and all taxes, while taxable takes the bare line value, and only
    // from lines that bear tax.
    double value = 0, taxable = 0, igst = 0, cgst = 0, sgst = 0, cess = 0;
};

// A master's text by id, read once per id.
class NameCache {
  public:
    // The statement must have one placeholder, for the id, and give the wanted text in its first
    // column.
    NameCache(const QSqlDatabase& db, QString sql) : db_(db), sql_(std::move(sql)) {}
    // Nothing after a failed read, whose description is in `failure`.
    std::optional<QString> get(long long id, QString& failure) {
        // An empty text is a hit too, so an id without a master row is not queried again.
        if (auto it = texts_.constFind(id); it != texts_.constEnd()) return *it;
        QSqlQuery q = runQuery(db_, sql_, {id});
        // A failed read returns before the insert, so the failure is not remembered as an empty
        // text.
        if (!q.isActive()) {
            failure = DbError::from(q.lastError(), db_).description;
            return std::nullopt;
        }
        const QString text = q.next() ? ZTISNullStr(q.value(0)) : QString();
        texts_.insert(id, text);
        return text;
    }

  private:
    QSqlDatabase db_;
    QString sql_;
    QHash<long long, QString> texts_;
};

// Step 1: the HSN code of every product sold in the period, as the product
// master holds it now, kept in prdHSN and handed back by product.
bool refreshProductCodes(const Gstr1Run& run, const QList<HsnLine>& lines,
                         QHash<long long, QString>* codeOf) {
    run.status(QStringLiteral("Processing HSN Summary Step - 1 ..."));
    QList<long long> products;
    for (const HsnLine& l : lines)
        if (!codeOf->contains(l.prdId)) {
            // The empty entry marks the product as seen, so lines for products 7, 3, 7 give the
            // list 7, 3; the codes are filled in below, once they are read.
            codeOf->insert(l.prdId, QString());
            products << l.prdId;
        }
    std::sort(products.begin(), products.end());
    if (!products.isEmpty()) run.restart(int(products.size()));
    NameCache codes(run.session.cnMst,
                    QStringLiteral("SELECT PrdIdMark FROM PrdMst WHERE PrdId = ?"));
    QString error;
    for (long long prdId : products) {
        const std::optional<QString> code = codes.get(prdId, error);
        if (!code) return run.fail(kHsnLabel, error);
        (*codeOf)[prdId] = *code;
    }
    // All codes are read before the transaction opens, so a failing master read leaves prdHSN
    // untouched.
    const QSqlDatabase& dat = run.session.cnDat;
    Transaction tx(dat);
    if (!tx.active()) return run.fail(kHsnLabel, tx.error().description);
    RowWriter writer(dat);
    WriteResult written;
    for (long long prdId : products) {
        // Products with an empty code are written as well, which replaces a code stored earlier
        // that the master no longer has.
        if (!writer.upsertRow(QStringLiteral("prdHSN"), QStringLiteral("PrdId"), prdId,
                              RowValues().set(QStringLiteral("HSNCode"), codeOf->value(prdId)),
                              written))
            return run.failDb(kHsnLabel, written.error);
        run.step();
    }
    if (!tx.commit()) return run.fail(kHsnLabel, tx.error().description);
    return true;
}

}  // namespace

// Needs the codes of step 1 for every line, so a failure there ends the summary before the sheet
// is touched.
bool HSN_Summary(const Gstr1Run& run, const QList<HsnLine>& lines) {
    QHash<long long, QString> codeOf;
    if (!refreshProductCodes(run, lines, &codeOf)) return false;
    run.status(QStringLiteral("Processing HSN Summary Step - 2 ..."));
    // put writes to the current sheet, so the hsn sheet must be selected before any cell is
    // written.
    run.book.select(SheetHsn);
    NameCache names(run.session.cnMst,
                    QStringLiteral("SELECT PrdName FROM PrdMst WHERE PrdId = ?"));
    NameCache uqcs(run.session.cnMst,
                   QStringLiteral("SELECT GSTUQC FROM UnitMst WHERE UnitId = ?"));
    // One row per HSN code and unit quantity code: quantities of different
    // units are never added together.
    QMap<std::pair<QString, QString>, HsnTotals> rows;
    QString error;
    for (const HsnLine& l : lines) {
        // Only the grouping key is trimmed; prdHSN keeps the text as the master gave it. Lines
        // without a code are left out of the sheet altogether.
        const QString code = codeOf.value(l.prdId).trimmed();
        if (code.isEmpty()) continue;
        const std::optional<QString> name = names.get(l.prdId, error);
        // The unit is read only after the name succeeded, so `error` still holds the name's
        // failure when that read was the one to fail.
        const std::optional<QString> uqc = name ? uqcs.get(l.unitId, error) : std::nullopt;
        if (!uqc) return run.fail(kHsnLabel, error);
        HsnTotals& t = rows[{code, *uqc}];
        t.productName = *name;
        t.quantity += l.quantity;
        const double tax = l.igst + l.cgst + l.sgst + l.cess;
        // A line of 1000 with CGST 90 and SGST 90 adds 1180 to the value and 1000 to the taxable
        // sum; an untaxed line of 500 adds 500 to the value and nothing to the taxable sum.
        t.value += l.value + l.duties + tax;
        if (tax > 0) t.taxable += l.value;
        t.igst += l.igst;
        t.cgst += l.cgst;
        t.sgst += l.sgst;
        t.cess += l.cess;
    }
    // Raised before each use, so the first group lands in row 5. The map hands the groups over in
    // text order of code, then unit: "1006" comes before "940".
    int row = 4;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        ++row;
        const HsnTotals& t = it.value();
        // The order of the cells is the order of the sheet's columns, A to J.
        const QString cells[] = {it.key().first,         t.productName,       it.key().second,
                                 gstrAmount(t.quantity), gstrAmount(t.value), gstrAmount(t.taxable),
                                 gstrAmount(t.igst),     gstrAmount(t.cgst),  gstrAmount(t.sgst),
                                 gstrAmount(t.cess)};
        for (int c = 0; c < 10; ++c)
            if (!run.put(c, row, cells[c])) return false;
    }
    return true;
}

}  // namespace hal::gst
