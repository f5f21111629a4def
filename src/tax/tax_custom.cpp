#include "tax/tax_custom.h"

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "tax/tax_parties.h"

namespace hal::tax {

namespace {

struct CustomDocument {
    int docId = 0;
    QDate docDate, billDate;
    QString docPref, docNo, billNo;
    long long act1 = 0, act2 = 0;
    QChar taxType;  // of the document's last line
    QString taxRate;
    CustomFigures figures;
};

}  // namespace

void addCustomLine(CustomFigures& f, const CustomLine& l, const QString& taxCode,
                   bool exciseLayout) {
    const double taxable = l.basic + l.edVal + l.ecess + l.hecess + l.packChrg + l.add1;
    const bool counted = !exciseLayout && (taxCode == QLatin1String("All Tax") ||
                                           (!l.taxType.isNull() && QString(l.taxType) == taxCode));
    if (counted) {
        f.taxVal += l.tax;
        f.taxable += taxable;
    }
    f.linesAmt += taxable + l.tax;
    f.excBasic += l.basic;
    f.excVal += l.edVal;
    f.ecess += l.ecess;
    f.hecess += l.hecess;
}

CustomFigures& CustomFigures::operator+=(const CustomFigures& o) {
    for (double CustomFigures::*m :
         {&CustomFigures::excBasic, &CustomFigures::excVal, &CustomFigures::ecess,
          &CustomFigures::hecess, &CustomFigures::taxVal, &CustomFigures::linesAmt,
          &CustomFigures::add, &CustomFigures::less, &CustomFigures::round,
          &CustomFigures::taxable})
        this->*m += o.*m;
    return *this;
}

QString customHeading(const CustomRequest& r) {
    return QStringLiteral("Tax Summery Report of ") + optionWord(r.optType) +
           QStringLiteral(" From ") + reportDate(r.from) + QStringLiteral(" TO ") +
           reportDate(r.to) + QStringLiteral(" Tax Type = ") + r.taxTypeText.trimmed() +
           QStringLiteral(" & Tax % = ") + r.taxPerText.trimmed();
}

TaxListReport BuildCustomReport(Session& session, const CustomRequest& request,
                                const FillProgress& progress) {
    TaxListReport report;
    ListViewModel& view = report.view;
    view.tag = customHeading(request) + QLatin1Char('~');
    const bool purchase =
        request.optType == kPurchaseAll || request.optType == kPurchaseManufacturing;
    view.columns = {{QStringLiteral("Sr.No."), 500, kAlignLeft},
                    {QStringLiteral("Date"), 1300, kAlignLeft},
                    {QStringLiteral("Doc No"), 1200, kAlignLeft},
                    {QStringLiteral("Bill No"), purchase ? 1200.0 : 0.0, kAlignLeft},
                    {QStringLiteral("Bill Date"), purchase ? 1500.0 : 0.0, kAlignLeft},
                    {QStringLiteral("Party"), 3000, kAlignLeft},
                    {QStringLiteral("LST No"), 2000, kAlignLeft},
                    {QStringLiteral("CST No"), 2000, kAlignLeft}};
    if (request.exciseLayout) {
        for (const char* c : {"Excise Basic", "Excise Value", "Ecess", "HECess"})
            view.columns.append({QString::fromLatin1(c), 2000, kAlignRight});
    } else {
        view.columns.append({QStringLiteral("Tax Type"), 1000, kAlignLeft});
        view.columns.append({QStringLiteral("Tax %"), 1000, kAlignRight});
        view.columns.append({QStringLiteral("Tax Value"), 2000, kAlignRight});
    }
    view.columns.append({QStringLiteral("Bill Amount"), 2000, kAlignRight});

    QVariantList values;
    QString where = linesWhere(session, QStringLiteral("S.DocDate"), request.from, request.to,
                               documentKinds(request.optType, KindSet::Custom), &values);
    if (request.taxPer >= 0) {
        where += QStringLiteral(" AND (S.STaxRate = ? OR D.STax1Rate = ?)");
        values << request.taxPer << request.taxPer;
    }
    if (progress.setMaximum)
        progress.setMaximum(countDocuments(session, where, values, report.told));
    RawRows rows(session.cnDat2,
                 QStringLiteral(
                     "SELECT S.SPId, S.DocId, S.DocDate, S.BillDate, S.DocPref, S.DocNo, "
                     "S.BillNo, S.Act1Id, S.Act2Id, S.TransIns, S.TOTVal, S.AddOthVal, S.DiscVal, "
                     "S.LessOthVal, S.RoundUp, D.Qty, D.Rate, D.Disc1Val, D.EDVal, D.ECessVal, "
                     "D.HECessVal, D.PackChrgVal, D.Add1Val, D.STax1Val, D.STax1Rate, D.PrdExt5, "
                     "D.Disc2Rate FROM SP AS S, SPDet AS D WHERE ") +
                     where + QStringLiteral(" ORDER BY S.DocDate, S.SPId, D.SrNo, D.SPDetId"),
                 values);
    const auto fail = [&] {
        report.told.fail(fillFailure(rows.error().number, rows.error().description));
        return report;
    };
    if (!rows.ok()) return fail();

    PartyBook parties(session.cnMst2, report.told);
    CustomFigures total;
    int walked = 0;
    const auto add = [&](const CustomDocument& d) {
        const bool listed =
            request.exciseLayout || request.taxType == QLatin1String("All Tax") ||
            (d.taxType.isNull() ? QString() : QString(d.taxType)) == request.taxType;
        if (progress.setValue) progress.setValue(++walked);
        // Every document counts in the totals, also one that gets no row:
        // the VAT lines of a bill whose last line is CST stay in the VAT total.
        const CustomFigures& f = d.figures;
        total += f;
        if (!listed) return;
        const PartyTexts party = parties.of(d.docId == 1 ? d.act2 : d.act1);
        ListRow row{QString::number(view.rows.size() + 1), false, {}};
        row.subItems << reportDate(d.docDate) << (d.docPref + d.docNo).trimmed()
                     << d.billNo.trimmed() << reportDate(d.billDate) << party.name << party.lst
                     << party.cst;
        if (request.exciseLayout) {
            for (double m : {f.excBasic, f.excVal, f.ecess, f.hecess})
                row.subItems << FormatAmount(m, 0);
        } else {
            const QString type = d.taxType == QLatin1Char('1')   ? QStringLiteral("VAT")
                                 : d.taxType == QLatin1Char('2') ? QStringLiteral("CST")
                                                                 : QString();
            row.subItems << type << d.taxRate << FormatAmount(f.taxVal, 0);
        }
        row.subItems << FormatAmount(f.billAmt(), 0);
        view.rows.append(row);
        report.boldCells.append(QList<int>());
        ++report.documents;
    };

    CustomDocument doc;
    long long current = 0;
    const auto amount = [&rows](int column) { return rows.real(column); };
    const auto date = [&rows](int column) {
        return QDate::fromString(rows.text(column).left(10), Qt::ISODate);
    };
    while (rows.next()) {
        const long long spId = rows.int64(0);
        if (spId != current) {
            if (current != 0) add(doc);
            current = spId;
            doc = CustomDocument();
            doc.docId = int(rows.int64(1));
            doc.docDate = date(2);
            doc.billDate = date(3);
            doc.docPref = rows.text(4);
            doc.docNo = rows.text(5);
            doc.billNo = rows.text(6);
            doc.act1 = rows.int64(7);
            doc.act2 = rows.int64(8);
            doc.figures.add = amount(9) + amount(10) + amount(11);
            doc.figures.less = amount(12) + amount(13);
            doc.figures.round = amount(14);
        }
        CustomLine line;
        line.basic = rows.real(15) * rows.real(16) - amount(17);
        line.edVal = amount(18);
        line.ecess = amount(19);
        line.hecess = amount(20);
        line.packChrg = amount(21);
        line.add1 = amount(22);
        line.tax = amount(23);
        line.taxType =
            lineTaxType(rows.isNull(25) ? QVariant() : QVariant(rows.text(25)), rows.real(26));
        doc.taxType = line.taxType;
        doc.taxRate = rows.isNull(24) ? QString() : rateText(rows.real(24));
        addCustomLine(doc.figures, line, request.taxType, request.exciseLayout);
    }
    if (!rows.ok()) return fail();
    if (current != 0) add(doc);

    // The total row: the sums over every document.
    ListRow row{QString(), false, {QStringLiteral("Total")}};
    for (int i = 0; i < 6; ++i) row.subItems << QString();
    QList<int> bold = {1};
    const QList<double> sums = request.exciseLayout
                                   ? QList<double>{total.excBasic, total.excVal, total.ecess,
                                                   total.hecess, total.billAmt()}
                                   : QList<double>{total.taxVal, total.billAmt()};
    if (!request.exciseLayout) row.subItems << QString() << QString();
    for (double m : sums) {
        row.subItems << FormatAmount(m, 0);
        bold << int(row.subItems.size());
    }
    view.rows.append(row);
    report.boldCells.append(bold);
    return report;
}

}  // namespace hal::tax
