#include "tax/tax_detail.h"

#include <QHash>
#include <algorithm>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "masters/quick_stock.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "tax/tax_parties.h"

namespace hal::tax {

namespace {

// A line's tax kind is one character: "1" to "4" name VAT, CST, LST, RST.
QString lineKindText(QChar kind) {
    return kind >= QLatin1Char('1') && kind <= QLatin1Char('4') ? TaxTypeName(kind.digitValue())
                                                                : QString();
}

// The columns of one line, in the order of the query.
enum Col {
    cSPId,
    cDocId,
    cDocDate,
    cDocPref,
    cDocNo,
    cBillNo,
    cBillDate,
    cAct1,
    cAct2,
    cDiscRate,
    cDiscVal,
    cSTaxType,
    cSTaxRate,
    cSTaxVal,
    cAddOthRate,
    cAddOthVal,
    cLessOthRate,
    cLessOthVal,
    cRoundUp,
    cPrdId,
    cPackId,
    cQty,
    cQty3,
    cUnitId,
    cRate,
    cDisc1Rate,
    cDisc1Val,
    cDisc2Rate,
    cDisc2Val,
    cEDRate,
    cEDVal,
    cECessRate,
    cECessVal,
    cHECessRate,
    cHECessVal,
    cAdd1Rate,
    cAdd1Val,
    cPackChrg,
    cSTax1Rate,
    cSTax1Val,
    cPrdExt5,
    cCount
};

const char* const kDetailSelect =
    "SELECT S.SPId, S.DocId, S.DocDate, S.DocPref, S.DocNo, S.BillNo, S.BillDate, S.Act1Id, "
    "S.Act2Id, S.DiscRate, S.DiscVal, S.STaxType, S.STaxRate, S.STaxVal, S.AddOthRate, "
    "S.AddOthVal, S.LessOthRate, S.LessOthVal, S.RoundUp, D.PrdId, D.PackId, D.Qty, D.Qty3, "
    "D.UnitId, D.Rate, D.Disc1Rate, D.Disc1Val, D.Disc2Rate, D.Disc2Val, D.EDRate, D.EDVal, "
    "D.ECessRate, D.ECessVal, D.HECessRate, D.HECessVal, D.Add1Rate, D.Add1Val, D.PackChrgVal, "
    "D.STax1Rate, D.STax1Val, D.PrdExt5 FROM SP AS S, SPDet AS D WHERE ";

// One line as read, with the names it shows.
struct DetailLine {
    std::array<double, cCount> n{};
    QString docPref, docNo, billNo, prdExt5;
    QDate docDate, billDate;
    bool prdExt5Null = true;

    // Figures stay unrounded until they are shown: a document's net amount and
    // the totals add the lines as stored, and round once.
    double money(Col c) const { return n[size_t(c)]; }
    double gross() const { return n[cQty] * n[cRate]; }
    // Qty x Rate less the line discount, with the duties, charges and the line tax.
    double value() const {
        return gross() - money(cDisc1Val) + money(cEDVal) + money(cECessVal) + money(cHECessVal) +
               money(cPackChrg) + money(cAdd1Val) + money(cSTax1Val);
    }
};

// A cached name of a masters row by id.
class NameBook {
  public:
    NameBook(const QSqlDatabase& cn, WriteResult& notes, const QString& sql)
        : cn_(cn), notes_(notes), sql_(sql) {}
    const QString& of(long long id) {
        auto it = names_.find(id);
        if (it == names_.end()) it = names_.insert(id, GetSqlTextNoted(cn_, sql_, {id}, notes_));
        return it.value();
    }

  private:
    QSqlDatabase cn_;
    WriteResult& notes_;
    QString sql_;
    QHash<long long, QString> names_;
};

// What each shown column takes from a line, worked out once.
enum class CellTake { Text, Line, Header, ExciseBasic, Net, Zero };
enum class CellName {
    DocDate,
    DocNo,
    BillNo,
    BillDate,
    Party,
    Lst,
    Cst,
    Code,
    Product,
    Pack,
    Unit,
    LineKind,
    HeaderKind
};
struct DetailCell {
    CellTake take = CellTake::Zero;
    Col col = cQty;
    CellName name = CellName::DocDate;
};

// The design: the chosen columns, each with its title, and the sub-heading
// row under them. The columns shown, in their order.
QList<const TaxColumn*> designDetailColumns(TaxListReport& report, const TaxColumnChoice& choice,
                                            const ColumnContext& context) {
    QList<const TaxColumn*> shown;
    for (const TaxColumn& c : detailColumns())
        if (columnShown(c, choice, context)) shown.append(&c);
    ListViewModel& view = report.view;
    view.columns.append({QStringLiteral("Sr.No."), 0, kAlignLeft});
    ListRow sub{QStringLiteral(" "), false, {}};
    QList<int> subBold;
    for (int i = 0; i < shown.size(); ++i) {
        view.columns.append({shown[i]->caption, double(shown[i]->width), shown[i]->alignment});
        sub.subItems.append(shown[i]->subHeading);
        if (shown[i]->bold) subBold.append(i + 1);
    }
    view.rows.append(sub);
    report.boldCells.append(subBold);
    return shown;
}

// What each shown column takes from a line: a text, a line or header
// figure, the excise basic, the net amount, or nothing.
QList<DetailCell> detailCells(const QList<const TaxColumn*>& shown) {
    static const QHash<QString, Col> lineColumns = {
        {QStringLiteral("Qty"), cQty},           {QStringLiteral("FreeQty"), cQty3},
        {QStringLiteral("Rate"), cRate},         {QStringLiteral("Disc1Rate"), cDisc1Rate},
        {QStringLiteral("Disc1Val"), cDisc1Val}, {QStringLiteral("Disc2Rate"), cDisc2Rate},
        {QStringLiteral("Disc2Val"), cDisc2Val}, {QStringLiteral("ExciseDPer"), cEDRate},
        {QStringLiteral("ExciseDVal"), cEDVal},  {QStringLiteral("ECessPer"), cECessRate},
        {QStringLiteral("EcessVal"), cECessVal}, {QStringLiteral("HECessPer"), cHECessRate},
        {QStringLiteral("HseVal"), cHECessVal},  {QStringLiteral("AddPer"), cAdd1Rate},
        {QStringLiteral("AddVal"), cAdd1Val},    {QStringLiteral("PackChrgVal"), cPackChrg},
        {QStringLiteral("TaxPer"), cSTax1Rate},  {QStringLiteral("TaxVal"), cSTax1Val}};
    static const QHash<QString, Col> headerColumns = {
        {QStringLiteral("FDisc1Rate"), cDiscRate},
        {QStringLiteral("FDisc1Val"), cDiscVal},
        {QStringLiteral("FTaxPer"), cSTaxRate},
        {QStringLiteral("FTaxVal"), cSTaxVal},
        {QStringLiteral("FooterAddPer"), cAddOthRate},
        {QStringLiteral("FooterAdd"), cAddOthVal},
        {QStringLiteral("FooterLessPer"), cLessOthRate},
        {QStringLiteral("FooterLess"), cLessOthVal},
        {QStringLiteral("RoundAmt"), cRoundUp}};
    static const QHash<QString, CellName> names = {
        {QStringLiteral("DocDate"), CellName::DocDate},
        {QStringLiteral("BillNo"), CellName::DocNo},
        {QStringLiteral("BillNoNew"), CellName::BillNo},
        {QStringLiteral("BillDate"), CellName::BillDate},
        {QStringLiteral("Party"), CellName::Party},
        {QStringLiteral("LSTNo"), CellName::Lst},
        {QStringLiteral("CSTNo"), CellName::Cst},
        {QStringLiteral("PrdCode"), CellName::Code},
        {QStringLiteral("PrdName"), CellName::Product},
        {QStringLiteral("Pack"), CellName::Pack},
        {QStringLiteral("Unit"), CellName::Unit},
        {QStringLiteral("TaxType"), CellName::LineKind},
        {QStringLiteral("FTaxType"), CellName::HeaderKind}};
    QList<DetailCell> cells;
    for (const TaxColumn* c : shown) {
        DetailCell cell;
        if (names.contains(c->flag)) {
            cell.take = CellTake::Text;
            cell.name = names.value(c->flag);
        } else if (lineColumns.contains(c->flag)) {
            cell.take = CellTake::Line;
            cell.col = lineColumns.value(c->flag);
        } else if (headerColumns.contains(c->flag)) {
            cell.take = CellTake::Header;
            cell.col = headerColumns.value(c->flag);
        } else if (c->flag == QLatin1String("ExciseDBas")) {
            cell.take = CellTake::ExciseBasic;
        } else if (c->flag == QLatin1String("NetAmt")) {
            cell.take = CellTake::Net;
        }
        cells.append(cell);
    }
    return cells;
}

// The condition of the period's lines of the report's documents, and of
// the party's when one is asked.
QString detailLinesWhere(Session& session, const SummaryRequest& request, QVariantList* values) {
    QString where = linesWhere(session, QStringLiteral("S.DocDate"), request.from, request.to,
                               documentKinds(request.optType, KindSet::Detail), values);
    if (request.partyId != 0) {
        // The party of an excise trading purchase is its supplier in Act2Id.
        where += QStringLiteral(" AND (CASE WHEN S.DocId = 1 THEN S.Act2Id ELSE S.Act1Id END) = ?");
        *values << request.partyId;
    }
    return where;
}

// Every line of the year file bounds the report's rows: the list is made
// once at that size rather than grown and copied row by row (room left
// unused is never touched).
void reserveDetailRows(Session& session, TaxListReport& report) {
    RawRows lines(session.cnDat2, QStringLiteral("SELECT count(*) FROM SPDet"));
    if (lines.next()) {
        report.view.rows.reserve(report.view.rows.size() + qsizetype(lines.int64(0)) + 1);
        report.boldCells.reserve(report.view.rows.capacity());
    }
}

// The texts every line of a document shares, made once per document.
struct DocumentTexts {
    QString docDate, docNo, billNo, billDate;
    PartyTexts party;
};

// Writes the report's rows, a document's lines at a time, with the names
// they show and the running totals of the figures.
class DetailRows {
  public:
    DetailRows(Session& session, TaxListReport& report, QList<DetailCell> cells)
        : report_(report),
          cells_(std::move(cells)),
          parties_(session.cnMst2, report.told),
          codes_(session.cnMst2, report.told,
                 QStringLiteral("SELECT PrdCode FROM PrdMst WHERE PrdId = ?")),
          products_(session.cnMst2, report.told,
                    QStringLiteral("SELECT PrdName FROM PrdMst WHERE PrdId = ?")),
          packs_(session.cnMst2, report.told,
                 QStringLiteral("SELECT PackType FROM PackMst WHERE TypeId = ?")),
          units_(session.cnMst2, report.told,
                 QStringLiteral("SELECT UnitName FROM UnitMst WHERE UnitId = ?")),
          totals_(size_t(cells_.size()), 0.0),
          figureCells_(std::count_if(cells_.cbegin(), cells_.cend(), [](const DetailCell& c) {
              return c.take != CellTake::Text;
          })) {}

    // The rows of one document's lines; its net amount (its lines' values
    // with the header's charges, less its discounts) on its first row.
    void addDocument(const QList<DetailLine>& lines);
    // The total row: blanks under the texts, the running totals, rates included.
    void addTotal(const QList<const TaxColumn*>& shown);

  private:
    QString nameOf(CellName name, const DetailLine& l, bool first, const DocumentTexts& doc);
    // A year's lines fall on a few hundred dates: each date's text is made
    // once and shared. Figures stay numbers until the list is read.
    QString dateText(const QDate& d);

    TaxListReport& report_;
    const QList<DetailCell> cells_;
    PartyBook parties_;
    NameBook codes_, products_, packs_, units_;
    double netTotal_ = 0;
    std::vector<double> totals_;
    QHash<qint64, QString> dateTexts_;
    const qsizetype figureCells_;
};

QString DetailRows::dateText(const QDate& d) {
    auto it = dateTexts_.constFind(d.toJulianDay());
    if (it == dateTexts_.constEnd()) it = dateTexts_.insert(d.toJulianDay(), reportDate(d));
    return *it;
}

QString DetailRows::nameOf(CellName name, const DetailLine& l, bool first,
                           const DocumentTexts& doc) {
    switch (name) {
        case CellName::DocDate:
            return doc.docDate;
        case CellName::DocNo:
            return doc.docNo;
        case CellName::BillNo:
            return doc.billNo;
        case CellName::BillDate:
            return doc.billDate;
        case CellName::Party:
            return doc.party.name;
        case CellName::Lst:
            return doc.party.lst;
        case CellName::Cst:
            return doc.party.cst;
        case CellName::Code:
            return codes_.of(qRound64(l.n[cPrdId]));
        case CellName::Product:
            return products_.of(qRound64(l.n[cPrdId]));
        case CellName::Pack:
            return packs_.of(qRound64(l.n[cPackId]));
        case CellName::Unit:
            return units_.of(qRound64(l.n[cUnitId]));
        case CellName::LineKind:
            return lineKindText(
                lineTaxType(l.prdExt5Null ? QVariant() : QVariant(l.prdExt5), l.n[cDisc2Rate]));
        case CellName::HeaderKind:
            return first ? TaxTypeName(qRound(l.n[cSTaxType])) : QString();
    }
    return {};
}

void DetailRows::addDocument(const QList<DetailLine>& lines) {
    double net = 0;
    for (const DetailLine& l : lines) net += l.value();
    const DetailLine& h = lines.first();
    net = net - h.money(cDiscVal) + h.money(cSTaxVal) + h.money(cAddOthVal) + h.money(cRoundUp) -
          h.money(cLessOthVal);
    netTotal_ += net;
    const DocumentTexts doc{
        dateText(h.docDate), (h.docPref + h.docNo).trimmed(), h.billNo.trimmed(),
        dateText(h.billDate),
        parties_.of(qRound64(h.n[cDocId]) == 1 ? qRound64(h.n[cAct2]) : qRound64(h.n[cAct1]))};
    ListViewModel& view = report_.view;
    for (int i = 0; i < lines.size(); ++i) {
        const DetailLine& l = lines[i];
        const bool first = i == 0;
        ListRow row{QString::number(view.rows.size()), false, {}};
        row.subItems.reserve(cells_.size());
        row.figures.reserve(figureCells_);
        QList<int> bold;
        for (int k = 0; k < cells_.size(); ++k) {
            const DetailCell& cell = cells_[k];
            double number = 0;
            switch (cell.take) {
                case CellTake::Text:
                    row.subItems.append(nameOf(cell.name, l, first, doc));
                    continue;
                case CellTake::Line:
                    number = l.n[size_t(cell.col)];
                    break;
                case CellTake::Header:
                    number = first ? l.n[size_t(cell.col)] : 0.0;
                    break;
                case CellTake::ExciseBasic:
                    number = l.gross() - l.money(cDisc1Val);
                    break;
                case CellTake::Net:
                    // Counted once per document in the total, below.
                    number = first ? net : l.value();
                    if (first) bold.append(k + 1);
                    break;
                case CellTake::Zero:
                    break;
            }
            if (cell.take != CellTake::Net) totals_[size_t(k)] += number;
            row.addFigure(number, FigureStyle::Amount);
        }
        view.rows.append(std::move(row));
        report_.boldCells.append(std::move(bold));
    }
    ++report_.documents;
}

void DetailRows::addTotal(const QList<const TaxColumn*>& shown) {
    ListRow total{QStringLiteral("Total"), true, {}};
    QList<int> bold;
    for (const TaxColumn* c : shown) {
        if (c->total == TotalRule::Blank) {
            total.subItems.append(QStringLiteral(" "));
            continue;
        }
        const size_t k = size_t(total.subItems.size());
        const double value = c->flag == QLatin1String("NetAmt") ? netTotal_ : totals_[k];
        total.subItems.append(FormatAmount(value, 0));
        bold.append(int(total.subItems.size()));
    }
    report_.view.rows.append(total);
    report_.boldCells.append(bold);
}

// Reads the lines in document and line order and hands them to `out` a
// document at a time; false when the read failed.
bool readDetailDocuments(RawRows& rows, DetailRows& out, const FillProgress& progress) {
    QList<DetailLine> document;
    long long current = 0;
    int done = 0;
    // A line's tax kind is one of a few short texts: each is made once.
    RawTextPool kinds;
    while (rows.next()) {
        DetailLine l;
        for (int c = 0; c < cCount; ++c) l.n[size_t(c)] = rows.real(c);
        const long long spId = rows.int64(cSPId);
        // The header's texts are read on a document's first line; the rows
        // take them from there.
        if (spId != current || document.isEmpty()) {
            l.docDate = QDate::fromString(rows.text(cDocDate).left(10), Qt::ISODate);
            l.billDate = QDate::fromString(rows.text(cBillDate).left(10), Qt::ISODate);
            l.docPref = rows.text(cDocPref);
            l.docNo = rows.text(cDocNo);
            l.billNo = rows.text(cBillNo);
            l.n[cSTaxType] = rows.text(cSTaxType).toDouble();
        }
        l.prdExt5Null = rows.isNull(cPrdExt5);
        l.prdExt5 = kinds.of(rows, cPrdExt5);
        if (spId != current && !document.isEmpty()) {
            out.addDocument(document);
            document.clear();
        }
        if (spId != current && progress.setValue) progress.setValue(++done);
        current = spId;
        document.append(std::move(l));
    }
    if (!rows.ok()) return false;
    if (!document.isEmpty()) out.addDocument(document);
    return true;
}

}  // namespace

QString detailHeading(const SummaryRequest& r) {
    QString word = optionWord(r.optType);
    if (r.partyId > 0) word += QStringLiteral(" Of ") + r.partyName;
    return QStringLiteral("Tax Summery Report of ") + word + QStringLiteral(" From : ") +
           reportDate(r.from) + QStringLiteral("  TO :- ") + reportDate(r.to);
}

TaxListReport BuildDetailReport(Session& session, const SummaryRequest& request, bool marketCharges,
                                const FillProgress& progress) {
    TaxListReport report;
    report.view.tag = detailHeading(request) + QLatin1Char('~');
    const std::optional<TaxColumnChoice> choice =
        ReadTaxDetails(session.cnDat2, QStringLiteral("(Designng) "), report.told);
    if (!choice) {
        report.noColumnChoice = report.told.ok;
        if (report.noColumnChoice)
            report.told.fail(
                UserMessage{kNoColumnChoiceMessage, kTaxReportTitle, MsgIcon::Information});
        return report;
    }
    const QList<const TaxColumn*> shown =
        designDetailColumns(report, *choice, ColumnContext{request.optType, false, marketCharges});

    // The lines of the period in document and line order.
    QVariantList values;
    const QString where = detailLinesWhere(session, request, &values);
    if (progress.setMaximum)
        progress.setMaximum(countDocuments(session, where, values, report.told));
    RawRows rows(session.cnDat2,
                 QString::fromLatin1(kDetailSelect) + where +
                     QStringLiteral(" ORDER BY S.DocDate, S.SPId, D.SrNo, D.SPDetId"),
                 values);
    const auto fail = [&] {
        report.told.fail(fillFailure(rows.error().number, rows.error().description));
        return report;
    };
    if (!rows.ok()) return fail();
    reserveDetailRows(session, report);
    DetailRows out(session, report, detailCells(shown));
    if (!readDetailDocuments(rows, out, progress)) return fail();
    out.addTotal(shown);
    return report;
}

}  // namespace hal::tax
