#include <QHash>
#include <QMap>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/money.h"
#include "tax/gstr1_run.h"

namespace hal::gst {
namespace {

const QString kHsnLabel = QStringLiteral("(HSN_Summary)");

struct HsnTotals {
    QString productName;  // of the last line added
    double quantity = 0;
    Money value, taxable, igst, cgst, sgst, cess;
};

// A master's text by id, read once per id.
class NameCache {
  public:
    NameCache(const QSqlDatabase& db, QString sql) : db_(db), sql_(std::move(sql)) {}
    bool get(long long id, QString* out, QString* error) {
        if (auto it = texts_.constFind(id); it != texts_.constEnd()) {
            *out = *it;
            return true;
        }
        QSqlQuery q = runQuery(db_, sql_, {id});
        if (!q.isActive()) {
            *error = DbError::from(q.lastError(), db_).description;
            return false;
        }
        *out = q.next() ? ZTISNullStr(q.value(0)) : QString();
        texts_.insert(id, *out);
        return true;
    }

  private:
    QSqlDatabase db_;
    QString sql_;
    QHash<long long, QString> texts_;
};

// Step 1: the HSN code of every product sold in the period, as the product
// master holds it now.
bool refreshProductCodes(const Gstr1Run& run) {
    run.status(QStringLiteral("Processing HSN Summary Step - 1 ..."));
    QSqlQuery q = gstr1Lines(run, QStringLiteral("DISTINCT SPDet.PrdId"), {}, QStringLiteral("1"));
    if (!q.isActive()) return run.failQuery(kHsnLabel, q, run.session.cnDat);
    QList<long long> products;
    while (q.next()) products << q.value(0).toLongLong();
    if (!products.isEmpty()) run.restart(int(products.size()));
    NameCache codes(run.session.cnMst,
                    QStringLiteral("SELECT PrdIdMark FROM PrdMst WHERE PrdId = ?"));
    QList<QString> codeOf;
    QString error;
    for (long long prdId : products) {
        QString code;
        if (!codes.get(prdId, &code, &error)) return run.fail(kHsnLabel, error);
        codeOf << code;
    }
    const QSqlDatabase& dat = run.session.cnDat;
    Transaction tx(dat);
    if (!tx.active()) return run.fail(kHsnLabel, tx.error().description);
    QSqlQuery update(dat), insert(dat);
    update.prepare(QStringLiteral("UPDATE prdHSN SET HSNCode = ? WHERE PrdId = ?"));
    insert.prepare(QStringLiteral("INSERT INTO prdHSN (PrdId, HSNCode) VALUES (?, ?)"));
    for (int i = 0; i < products.size(); ++i) {
        update.addBindValue(codeOf[i]);
        update.addBindValue(products[i]);
        if (!update.exec()) return run.failQuery(kHsnLabel, update, dat);
        if (update.numRowsAffected() == 0) {
            insert.addBindValue(products[i]);
            insert.addBindValue(codeOf[i]);
            if (!insert.exec()) return run.failQuery(kHsnLabel, insert, dat);
        }
        run.step();
    }
    if (!tx.commit()) return run.fail(kHsnLabel, tx.error().description);
    return true;
}

}  // namespace

bool HSN_Summary(const Gstr1Run& run) {
    if (!refreshProductCodes(run)) return false;
    run.status(QStringLiteral("Processing HSN Summary Step - 2 ..."));
    run.book.select(SheetHsn);
    QSqlQuery q = gstr1Lines(
        run,
        QStringLiteral(
            "prdHSN.HSNCode, SPDet.PrdId, SPDet.UnitId, coalesce(SPDet.Qty, 0), "
            "coalesce(SPDet.Qty, 0) * coalesce(SPDet.Rate, 0) - coalesce(SPDet.Disc1Val, 0) + "
            "coalesce(SPDet.Add1Val, 0) + coalesce(SPDet.PackChrgVal, 0), coalesce(SPDet.ECessVal, "
            "0) + coalesce(SPDet.HECessVal, 0) + coalesce(SPDet.EDVal, 0) + "
            "coalesce(SPDet.AdlDuty, "
            "0), coalesce(SPDet.IGSTVal, 0), coalesce(SPDet.STax1Val, 0), coalesce(SPDet.SGSTVal, "
            "0), coalesce(SPDet.CESSVal, 0)"),
        QStringLiteral(" JOIN prdHSN ON prdHSN.PrdId = SPDet.PrdId"),
        QStringLiteral("prdHSN.HSNCode, SP.DocDate, SP.SPId, SPDet.SrNo"));
    if (!q.isActive()) return run.failQuery(kHsnLabel, q, run.session.cnDat);
    NameCache names(run.session.cnMst,
                    QStringLiteral("SELECT PrdName FROM PrdMst WHERE PrdId = ?"));
    NameCache uqcs(run.session.cnMst,
                   QStringLiteral("SELECT GSTUQC FROM UnitMst WHERE UnitId = ?"));
    // One row per HSN code and unit quantity code: quantities of different
    // units are never added together.
    QMap<std::pair<QString, QString>, HsnTotals> rows;
    QString error;
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        if (code.isEmpty()) continue;
        QString name, uqc;
        if (!names.get(q.value(1).toLongLong(), &name, &error) ||
            !uqcs.get(q.value(2).toLongLong(), &uqc, &error))
            return run.fail(kHsnLabel, error);
        HsnTotals& t = rows[{code, uqc}];
        t.productName = name;
        t.quantity += q.value(3).toDouble();
        const Money taxable = Money::fromDouble(q.value(4).toDouble());
        const Money igst = Money::fromDouble(q.value(6).toDouble());
        const Money cgst = Money::fromDouble(q.value(7).toDouble());
        const Money sgst = Money::fromDouble(q.value(8).toDouble());
        const Money cess = Money::fromDouble(q.value(9).toDouble());
        const Money tax = igst + cgst + sgst + cess;
        t.value += taxable + Money::fromDouble(q.value(5).toDouble()) + tax;
        if (tax > Money()) t.taxable += taxable;
        t.igst += igst;
        t.cgst += cgst;
        t.sgst += sgst;
        t.cess += cess;
    }
    int row = 4;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        ++row;
        const HsnTotals& t = it.value();
        const QString cells[] = {it.key().first,         t.productName,      it.key().second,
                                 gstrAmount(t.quantity), t.value.toString(), t.taxable.toString(),
                                 t.igst.toString(),      t.cgst.toString(),  t.sgst.toString(),
                                 t.cess.toString()};
        for (int c = 0; c < 10; ++c)
            if (!run.put(QString(QChar('A' + c)), row, cells[c])) return false;
    }
    return true;
}

}  // namespace hal::gst
