#include "inventory/challan_links.h"

#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "inventory/challan_lookups.h"
#include "inventory/goods_note_lookups.h"

namespace hal::inventory {
namespace {

QDate challanLinkDay(const QVariant& v) {
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The line's quantity, rate and what follows from them, by the design of
// the challan.
void fillChallanLinkLine(Session& s, ChallanLines& lines, int r, const GoodsProduct& p,
                         const QStringList& pick, const QDate& date, long long partyId,
                         Prompter& prompter) {
    const ChallanColumns& c = lines.col();
    const ChallanForm form = lines.kind().form;
    const double pending = postext::valueOf(pick.value(1));
    lines.setCell(r, c.prdId, pick.value(0));
    lines.setCell(r, c.code, p.code);
    lines.setCell(r, c.name, p.name);
    lines.setCell(r, c.unitId, QString::number(p.unitId));
    lines.setCell(r, c.unit, p.unitName);
    lines.setCell(r, c.balance, pick.value(1));
    lines.setCell(r, c.linkId, pick.value(4));
    QString rate;
    if (form == ChallanForm::Sale) {
        lines.setCell(r, c.qty, pick.value(1));
        const int source = lines.settings.rateSource;
        rate = source == 5 || source == 7
                   ? challanDefaultRate(s, lines.settings, date, p.prdId, partyId, true, prompter)
                   : FormatAmount(postext::valueOf(pick.value(2)), 2);
    } else {
        const int d = p.decimals;
        lines.setCell(r, c.decimals,
                      QString::number(form == ChallanForm::Process && d <= 0 ? 2 : d));
        lines.setCell(r, c.qty, lines.quantityText(r, pending));
        rate = FormatAmount(postext::valueOf(pick.value(2)), 2);
        if (form == ChallanForm::Process) {
            lines.setCell(r, c.unit2Id, QString::number(p.unit2Id));
            lines.setCell(r, c.unitConv, plainNumber(p.unitConv));
            lines.setCell(r, c.convUnit, p.unit2Name);
            lines.setCell(r, c.conv, lines.quantityText(r, lines.number(r, c.qty) * p.unitConv));
        }
    }
    if (postext::valueOf(rate) == 0)
        rate = form == ChallanForm::ReSale ? QStringLiteral("1.00") : QStringLiteral("1");
    lines.setCell(r, c.rate, rate);
    lines.setCell(r, c.srcRate,
                  form == ChallanForm::ReSale ? FormatAmount(postext::valueOf(rate), 2)
                                              : plainNumber(postext::valueOf(rate)));
    lines.setCell(r, c.amount, FormatAmount(lines.number(r, c.qty) * postext::valueOf(rate), 2));
}

// The references of the header from the offer of the first line, by the
// family and class of the document behind it.
void readChallanLinkHeader(Session& s, const ChallanKind& kind, long long lnkNew1Id,
                           ChallanLinkHeader& h, Prompter& prompter) {
    QSqlQuery o = runQuery(s.cnDat,
                           QStringLiteral("Select DocType, DocId, DocPref, DocNo, DocDate, TrnId "
                                          "from LnkNew1 where LnkNew1Id = ?"),
                           {lnkNew1Id});
    if (!o.next()) return;
    const QString family = o.value(0).toString().trimmed();
    const int docId = o.value(1).toInt();
    const QString number = o.value(2).toString() + o.value(3).toString();
    const QDate date = challanLinkDay(o.value(4));
    if (family == QLatin1String("2")) {
        if (docId == 1) {
            h.orderNo = number;
            h.orderDate = date;
        }
        return;
    }
    if (family != QLatin1String("1")) return;
    const QString cls = GetSqlText(prompter, s.cnDatSet,
                                   QStringLiteral("Select DocType from DocIdDef where DocId = ? "
                                                  "order by rowid"),
                                   {docId})
                            .trimmed()
                            .toUpper();
    const bool invoice = cls == QLatin1String("SALE");
    const bool billed =
        QStringList{QStringLiteral("DLCH"), QStringLiteral("MRNS"), QStringLiteral("PURC"),
                    QStringLiteral("SLRT"), QStringLiteral("PRRT")}
            .contains(cls);
    if (!invoice && !billed) return;
    const bool sale = kind.form == ChallanForm::Sale;
    if (sale && invoice) {
        h.billNo = number;
        h.billDate = date;
    }
    QSqlQuery sp = runQuery(s.cnDat,
                            QStringLiteral("Select BillNo, BillDate, PONo, PODate, LRNo, LRDate, "
                                           "VehNo, TPTName from SP where SPId = ?"),
                            {o.value(5)});
    if (!sp.next()) return;
    if (sale && billed) {
        h.billNo = sp.value(0).toString();
        h.billDate = challanLinkDay(sp.value(1));
    }
    h.orderNo = sp.value(2).toString();
    h.orderDate = challanLinkDay(sp.value(3));
    h.lrNo = sp.value(4).toString();
    h.lrDate = challanLinkDay(sp.value(5));
    h.vehNo = sp.value(6).toString();
    h.transport = sp.value(7).toString();
}

}  // namespace

int loadChallanLinkLines(Session& s, ChallanLines& lines, const QList<QStringList>& picked,
                         const QDate& date, long long partyId, ChallanLinkHeader& header,
                         Prompter& prompter) {
    lines.reset();
    int loaded = 0;
    for (const QStringList& pick : picked) {
        if (postext::valueOf(pick.value(5)) != 1) continue;
        const int r = loaded == 0 ? 0 : lines.appendRow();
        ++loaded;
        fillChallanLinkLine(s, lines, r, productById(s, pick.value(0).toLongLong()), pick, date,
                            partyId, prompter);
    }
    if (loaded == 0) return 0;
    lines.appendRow();
    readChallanLinkHeader(s, lines.kind(),
                          static_cast<long long>(lines.number(0, lines.col().linkId)), header,
                          prompter);
    return loaded;
}

}  // namespace hal::inventory
