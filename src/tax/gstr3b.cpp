#include "tax/gstr3b.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "tax/tax_sums.h"

namespace hal::gst {
namespace {

const QString kInputKinds = QStringLiteral("170");
const QString kOutputKinds = QStringLiteral("165,259,228");
const QString kLabel3B = QStringLiteral("(Pros3BVOK) ");

enum Column { CgstBase, CgstTax, SgstBase, SgstTax, IgstBase, IgstTax, CessBase, CessTax };

void report3BFailure(Prompter& prompter, const DbError& e) {
    ShowLabelledError(prompter, kLabel3B, kTitleInformation, MsgIcon::Information, e.number,
                      e.description, e.source);
}

// The distinct rates of one column over the section's lines, ascending. The
// CGST rates are those of the lines without IGST, cess lines included.
QList<double> ratesOf(Session& session, Prompter& prompter, const char* rateColumn,
                      bool withoutIgst, const QString& kinds, const QDate& from, const QDate& to,
                      bool* ok) {
    QString list;
    QVariantList values{from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    QVariantList kindValues;
    *ok = BindNumberList(kinds, &list, &kindValues);
    QList<double> rates;
    if (!*ok) return rates;
    values << kindValues << session.intSelNewId;
    QString sql = QStringLiteral(
                      "SELECT DISTINCT coalesce(SPDet.%1, 0) AS TaxRate FROM SP JOIN SPDet ON "
                      "SP.SPId = SPDet.SPId WHERE SP.DocDate >= ? AND SP.DocDate <= ? AND "
                      "SP.DocId IN (")
                      .arg(QLatin1String(rateColumn)) +
                  list + QStringLiteral(") AND SP.NewId = ?");
    if (withoutIgst) sql += QStringLiteral(" AND coalesce(SPDet.IGSTRate, 0) = 0");
    sql += QStringLiteral(" ORDER BY 1");
    QSqlQuery q = runQuery(session.cnDat, sql, values);
    if (!q.isActive()) {
        report3BFailure(prompter, DbError::from(q.lastError(), session.cnDat));
        *ok = false;
        return rates;
    }
    while (q.next()) rates << q.value(0).toDouble();
    return rates;
}

struct SectionRun {
    Session& session;
    Prompter& prompter;
    QDate from, to;
    QString kinds;

    Money figure(bool base, const QString& kind, double rate, TaxLines lines) const {
        TaxSumQuery q;
        q.kind = kind;
        q.rate = rate;
        q.from = from;
        q.to = to;
        q.docKinds = kinds;
        q.lines = lines;
        const double v = base ? ZTBasic(session, prompter, kTaxLayout, q)
                              : ZTTax(session, prompter, kTaxLayout, q);
        return Money::fromDouble(v);
    }

    // The rate rows of the section; their figures are added to *totals.
    QList<Tax3BRow> rows(std::array<Money, 8>* totals) const {
        QList<Tax3BRow> out;
        auto add = [&](Tax3BRow row) {
            for (int i = 0; i < 8; ++i) (*totals)[i] += row.amounts[i];
            out << row;
        };
        bool ok = false;
        for (double r : ratesOf(session, prompter, "STax1Rate", true, kinds, from, to, &ok)) {
            Tax3BRow row{rateDescription(r), {}};
            row.amounts[CgstBase] = figure(true, QStringLiteral("CGST"), r, TaxLines::WithoutIgst);
            row.amounts[CgstTax] = figure(false, QStringLiteral("CGST"), r, TaxLines::WithoutIgst);
            row.amounts[SgstBase] = figure(true, QStringLiteral("SGST"), r, TaxLines::WithoutIgst);
            row.amounts[SgstTax] = figure(false, QStringLiteral("SGST"), r, TaxLines::WithoutIgst);
            add(row);
        }
        const struct {
            const char* column;
            const char* kind;
            Column base;
        } others[] = {{"IGSTRate", "IGST", IgstBase}, {"CESSRate", "CESS", CessBase}};
        for (const auto& o : others)
            for (double r : ratesOf(session, prompter, o.column, false, kinds, from, to, &ok)) {
                if (r == 0) continue;
                Tax3BRow row{rateDescription(r), {}};
                row.amounts[o.base] = figure(true, QLatin1String(o.kind), r, TaxLines::All);
                row.amounts[o.base + 1] = figure(false, QLatin1String(o.kind), r, TaxLines::All);
                add(row);
            }
        return out;
    }
};

}  // namespace

QString rateDescription(double rate) {
    return QString::number(rate, 'g', 15) + QStringLiteral(" %");
}

QList<Tax3BRow> Gstr3BRows(Session& session, Prompter& prompter, const QDate& from,
                           const QDate& to) {
    std::array<Money, 8> input{}, output{};
    QList<Tax3BRow> rows;
    rows << Tax3BRow{QStringLiteral("Input Tax "), {}};
    rows << SectionRun{session, prompter, from, to, kInputKinds}.rows(&input);
    rows << Tax3BRow{QStringLiteral(" "), {}};
    rows << Tax3BRow{QStringLiteral("Output Tax "), {}};
    rows << SectionRun{session, prompter, from, to, kOutputKinds}.rows(&output);
    rows << Tax3BRow{QStringLiteral("  "), {}};
    Tax3BRow difference{QStringLiteral("Difference "), {}};
    for (int i = 0; i < 8; ++i) difference.amounts[i] = output[i] - input[i];
    rows << difference;
    return rows;
}

long long Pros3BVOK(Session& session, Prompter& prompter, const QDate& from, const QDate& to) {
    // The figures are read first: no dialog may wait while the work file is locked.
    const QList<Tax3BRow> rows = Gstr3BRows(session, prompter, from, to);
    const QSqlDatabase& cn = session.cnWork2;
    Transaction tx(cn);
    if (!tx.active()) {
        report3BFailure(prompter, tx.error());
        return 0;
    }
    UserMessage failure;
    const long long taxId = ReadNextId(cn, QStringLiteral("SELECT max(TaxId) FROM Tax3B"), {},
                                       QStringLiteral("Pros3BVOK"), &failure);
    if (taxId <= 0) {
        failure.showOn(prompter);
        return 0;
    }
    QSqlQuery ins(cn);
    ins.prepare(QStringLiteral(
        "INSERT INTO Tax3B (TaxId, Sr, Description, CGSTBasic, CGSTVal, SGSTBasic, SGSTVal, "
        "IGSTBasic, IGSTVal, CESSBasic, CESSVal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int sr = 0;
    for (const Tax3BRow& row : rows) {
        ins.addBindValue(taxId);
        ins.addBindValue(++sr);
        ins.addBindValue(row.description);
        for (const Money& m : row.amounts) ins.addBindValue(m.toDouble());
        if (!ins.exec()) {
            report3BFailure(prompter, DbError::from(ins.lastError(), cn));
            return 0;
        }
    }
    if (!tx.commit()) {
        report3BFailure(prompter, tx.error());
        return 0;
    }
    return taxId;
}

QString tax3BListSql() {
    return QStringLiteral(
        "SELECT Description, CGSTBasic, CGSTVal, SGSTBasic, SGSTVal, IGSTBasic, IGSTVal, "
        "CESSBasic, CESSVal FROM Tax3B WHERE TaxId = ? ORDER BY Sr");
}

void deleteTax3BRun(Session& session, long long taxId) {
    execSql(session.cnWork2, QStringLiteral("DELETE FROM Tax3B WHERE TaxId = ?"), {taxId});
}

}  // namespace hal::gst
