/*
 * Lists the register entries a product was purchased under and copies a chosen one into the
 * current line of a sales invoice. excisePurchaseEntries gathers each entry with its purchase,
 * supplier and cess rate. exciseEntryRefusal only judges an entry and takeExciseEntry does not
 * call it, so the caller has to ask for the refusal first. Both work on the invoice through the
 * ExciseEntryLines interface and not on a grid of their own.
 */
#include "stock/excise_entries.h"

#include <QSqlError>
#include <QSqlQuery>

#include "stock/stock_sums.h"

namespace hal {
namespace {

// Products on the line are written as plain numbers, unrounded.
QString numberText(double v) {
    // Fifteen significant digits drop the binary residue of a product: 0.1 + 0.2 is written 0.3.
    // From 1e15 upwards the text takes exponent form.
    return QString::number(v, 'g', 15);
}

// Reads the first rows of one connection, keeping the reason of a failure.
struct Reader {
    // Both members are references, so a Reader must not outlive the connection and the result it
    // was made with.
    const QSqlDatabase& cn;
    WriteResult& st;

    std::optional<QSqlQuery> first(const QString& sql, const QVariantList& values) {
        return stock::firstRow(cn, sql, values, st);
    }
};

}  // namespace

QList<ExciseEntry> excisePurchaseEntries(const QSqlDatabase& cnYear, const QSqlDatabase& cnMst,
                                         long long prdId, WriteResult& st) {
    QList<ExciseEntry> entries;
    // The cast sorts entry numbers by value, so 10 follows 9 and not 1; equal numbers fall back to
    // PrdEntId.
    QSqlQuery q =
        runQuery(cnYear,
                 QStringLiteral("SELECT PrdEntId, RgEntNo, RgPgNo FROM PrdEnt WHERE PrdId "
                                "= ? ORDER BY CAST(RgEntNo AS REAL), PrdEntId"),
                 {prdId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnYear));
        return entries;
    }
    Reader year{cnYear, st};
    Reader masters{cnMst, st};
    while (q.next()) {
        ExciseEntry e;
        e.prdEntId = q.value(0).toLongLong();
        e.entryNo = q.value(1).toString();
        e.pageNo = q.value(2).toString();
        // The purchase comes from the movement with the lowest SpId, whereas the quantity below
        // comes from the one with the lowest PrdEntDetId. With several movements in an entry these
        // can be different rows.
        if (auto m = year.first(QStringLiteral("SELECT SpId, SpDetId, PrdQty FROM PrdEntDet WHERE "
                                               "PrdEntId = ? ORDER BY SpId, SpDetId"),
                                {e.prdEntId})) {
            e.purchaseId = m->value(0).toLongLong();
            e.purchaseLineId = m->value(1).toLongLong();
        }
        if (auto m = year.first(QStringLiteral("SELECT PrdQty FROM PrdEntDet WHERE PrdEntId = ? "
                                               "ORDER BY PrdEntDetId"),
                                {e.prdEntId}))
            e.purchasedQty = m->value(0).toString();
        // The supplier needs both the purchase and its account; if either row is missing the name
        // stays empty and the entry is still listed.
        if (auto p =
                year.first(QStringLiteral("SELECT Act2Id FROM SP WHERE SPId = ?"), {e.purchaseId}))
            if (auto a = masters.first(QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"),
                                       {p->value(0)}))
                e.supplier = a->value(0).toString();
        if (auto d = year.first(QStringLiteral("SELECT EcessRate FROM SPDet WHERE SPId = ? AND "
                                               "PrdId = ? ORDER BY SPDetId"),
                                {e.purchaseId, prdId}))
            e.ecessRate = d->value(0).toDouble();
        entries << e;
    }
    return entries;
}

std::optional<QString> exciseEntryRefusal(const ExciseEntryLines& lines, const QString& entryNo,
                                          double balance) {
    for (int i = 0; i < lines.lineCount(); ++i) {
        // The current line is skipped so that its own entry can be replaced. If another line
        // carries 12, then 12 is accepted and 13 refused; blank lines do not count. This check
        // comes before the one for stock, so its message wins when both apply.
        if (i == lines.currentLine()) continue;
        const QString taken = lines.cell(i, excise_line::kEntryNo).trimmed();
        if (!taken.isEmpty() && taken != entryNo.trimmed()) return kOneEntryMessage;
    }
    if (balance <= 0) return kNoStockMessage;
    return std::nullopt;
}

void takeExciseEntry(ExciseEntryLines& lines, const ExciseEntry& entry, double balance,
                     const QSqlDatabase& cnYear, WriteResult& st) {
    using namespace excise_line;
    const int line = lines.currentLine();
    lines.setCell(line, kEntryNo, entry.entryNo);
    lines.setCell(line, kPageNo, entry.pageNo);
    const double purchased = entry.purchasedQty.toDouble();
    // For 100 purchased, a balance of 40 gives 40, while a balance of 100, 150 or 0 gives the
    // purchased text unchanged.
    const QString qty =
        balance > 0 && balance < purchased ? numberText(balance) : entry.purchasedQty;
    lines.setCell(line, kQty, qty);
    lines.setCell(line, kPurchasedQty, entry.purchasedQty);

    double exRate = 0.0, perUnit = 0.0;
    Reader year{cnYear, st};
    // Without a purchase line both figures stay 0, and the duty total and cess value below become
    // 0 too.
    if (auto d = year.first(QStringLiteral("SELECT ExRate, ExPUnit FROM SPDet WHERE SPDetId = ?"),
                            {entry.purchaseLineId})) {
        exRate = d->value(0).toDouble();
        perUnit = d->value(1).toDouble();
    }
    lines.setCell(line, kExRate, numberText(exRate));
    lines.setCell(line, kExPerUnit, numberText(perUnit));
    // The duty follows the quantity just chosen, not the purchased one: 2.5 per unit on 40 gives
    // 100, and a cess rate of 2 percent then gives a cess value of 2.
    const double total = perUnit * qty.toDouble();
    lines.setCell(line, kExTotal, numberText(total));
    lines.setCell(line, kPurchaseId, QString::number(entry.purchaseId));
    lines.setCell(line, kEcessRate, numberText(entry.ecessRate));
    lines.setCell(line, kEcessValue, numberText(total * entry.ecessRate / 100.0));
}

void dropExciseCess(ExciseEntryLines& lines) {
    // Only the value is cleared; the cess rate and the other cells filled from an entry keep their
    // text.
    lines.setCell(lines.currentLine(), excise_line::kEcessValue, QStringLiteral("0"));
}

}  // namespace hal
