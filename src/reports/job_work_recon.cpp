/*
 * Works out, for one party and a period, the opening, net movement and consumption of products,
 * finds the document lines behind the consumption, and builds the list models and headings that
 * show them. ReconFiguresOf reads the party's lines once into a PartyPass, then has consumedBy
 * convert the consuming lines into input quantities through BillRatios. ReconDetailLines applies
 * the same ratios to lines it reads for a single input. A BillRatios must have read() an output
 * before of() or tellZeroOutput() can answer for it. Failed reads of the figures and the detail
 * become notes in the caller's WriteResult.
 */
#include "reports/job_work_recon.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "printing/text_primitives.h"
#include "reports/product_names.h"
#include "stock/job_work.h"
#include "stock/stock_kinds.h"
#include "stock/stock_sums.h"

namespace hal {

using stock::KindList;
using stock::ProductScope;

namespace {

using ByProduct = QHash<long long, double>;

using jobwork::failureMessage;

// How a failed statement is told.
using FailureTold = std::function<UserMessage(const DbError&)>;

// Keeps its own copy of the label, since the returned function is stored and called after this
// call has ended.
FailureTold toldWithLabel(const QString& label) {
    return [label](const DbError& e) { return failureMessage(label, e); };
}

// The detail window tells a failure of its own statements with its number
// and description.
UserMessage populatingFailure(const DbError& e) {
    return {QStringLiteral("Populating ") + QString::number(e.number) + u' ' + e.description,
            QStringLiteral("Information Message"), MsgIcon::Information};
}

// Issues stand first and receipts second, so that in process-out goods sent raise the net movement
// and goods coming back lower it; process-in uses jobWorkKinds() as it is.
stock::KindLists reconSentLessReceived() {
    return {stock::jobWorkKinds().issues, stock::jobWorkKinds().receipts};
}

// The input per output unit of each (output, input) pair of the outputs'
// bills: of several bills making one output from an input the newest (largest
// BOM1Id) counts, its first line of the input. A bill with an output quantity
// of 0 makes none of its pairs count, with a message.
class BillRatios {
  public:
    // With an empty `failure`, failed statements are told under the label. The session and the
    // notes are held by reference and must outlive the object.
    BillRatios(const Session& s, const QSqlDatabase& cnMst, const QString& label,
               WriteResult& notes, FailureTold failure = {})
        : s_(s),
          cnMst_(cnMst),
          label_(label),
          notes_(notes),
          failure_(failure ? std::move(failure) : toldWithLabel(label)) {}

    // Loads in one statement the ratios of those outputs not asked for before. An output without a
    // bill leaves no entry, which of() answers with an empty hash.
    void read(const QList<long long>& outputs) {
        QList<long long> wanted;
        for (long long id : outputs)
            if (!read_.contains(id)) {
                // Marked before the statement runs, so an id repeated in `outputs` is asked for
                // once and a failed read is neither tried nor told again.
                read_.insert(id);
                wanted << id;
            }
        if (wanted.isEmpty()) return;
        QVariantList values;
        const QString sql =
            QStringLiteral(
                "SELECT B1.OPPrdId, B2.IPPrdId, B1.OpQty, B2.IPQty, B1.BOM1Id FROM BOM1 B1 JOIN "
                "BOM2 B2 ON B2.BOM1Id = B1.BOM1Id WHERE ") +
            stock::productCondition(QStringLiteral("B1.OPPrdId"), ProductScope::set(wanted),
                                    &values) +
            QStringLiteral(" AND B1.NewId = ? ORDER BY B1.BOM1Id DESC, B2.BOM2Id");
        // NewId goes in after the values of the product condition, because its placeholder stands
        // behind them in the text.
        values << s_.intSelNewId;
        QSqlQuery q = runQuery(cnMst_, sql, values);
        if (!q.isActive()) {
            notes_.note(failure_(DbError::from(q.lastError(), cnMst_)));
            return;
        }
        // Rows come with the largest BOM1Id first, so the first row of a pair is the one that
        // counts. If bills 9 and 4 both make product 50 from product 7, the row of bill 9 is kept
        // and that of bill 4 skipped.
        QSet<QPair<long long, long long>> seen;
        while (q.next()) {
            const long long out = q.value(0).toLongLong(), in = q.value(1).toLongLong();
            if (seen.contains({out, in})) continue;
            // The pair is marked before the quantity is looked at, so a newest bill with an output
            // quantity of 0 also shuts out the older bills instead of letting them supply the
            // ratio.
            seen.insert({out, in});
            const double opQty = q.value(2).toDouble();
            // Keeps the division below from a zero divisor; the bill's id is stored for the
            // message of tellZeroOutput().
            if (opQty == 0.0) {
                zeroBills_[out].insert(in, q.value(4).toLongLong());
                continue;
            }
            // A bill that takes 5 of the input for 2 of the output gives 5 / 2 = 2.5 per unit.
            ratios_[out].insert(in, q.value(3).toDouble() / opQty);
        }
    }

    // The inputs of an output with their ratios.
    const QHash<long long, double>& of(long long output) const {
        static const QHash<long long, double> none;
        const auto it = ratios_.constFind(output);
        return it == ratios_.cend() ? none : *it;
    }

    // Says once per wanted pair of the output that its bill makes nothing.
    void tellZeroOutput(long long output, const QSet<long long>& wanted) {
        const auto bills = zeroBills_.constFind(output);
        if (bills == zeroBills_.cend()) return;
        for (auto it = bills->cbegin(); it != bills->cend(); ++it) {
            // An input outside `wanted` is passed over without being marked, so a later call that
            // wants it still tells of it.
            if (!wanted.contains(it.key()) || told_.contains({output, it.key()})) continue;
            told_.insert({output, it.key()});
            notes_.note({label_ + QStringLiteral("The bill of material %1 has an output quantity "
                                                 "of 0; its lines are left out.")
                                      .arg(it.value()),
                         kTitleInformation, MsgIcon::Information});
        }
    }

  private:
    const Session& s_;
    QSqlDatabase cnMst_;
    QString label_;
    WriteResult& notes_;
    FailureTold failure_;
    QSet<long long> read_;
    QHash<long long, QHash<long long, double>> ratios_;
    QHash<long long, QHash<long long, long long>> zeroBills_;  // output -> input -> bill
    QSet<QPair<long long, long long>> told_;
};

// A consuming document line of the party.
struct ReconLine {
    QDate date;
    QString docPref;
    long long docNo = 0;
    long long prdId = 0;
    double qty = 0;
    long long unitId = 0;
};

// The party's lines of the kinds in the period, in date and line order, with
// the quantity each counts (accepted quantity where asked).
QList<ReconLine> reconLines(const Session& s, long long partyId, const QDate& from, const QDate& to,
                            const QSqlDatabase& cn, KindList kinds, bool acceptedQty,
                            const FailureTold& failure, WriteResult& notes, bool* failed) {
    // The upper bound is the day after `to`, exclusive, so that dates stored with a time still
    // count on the last day: for 2024-03-31, '2024-03-31 14:00' sorts below '2024-04-01'.
    QVariantList values{s.intSelNewId, s.intSelOldId, partyId, stock::isoDate(from),
                        stock::isoDate(to.addDays(1))};
    // kindPlaceholders adds the kinds to `values` behind the five already there, as the IN list
    // holds the last placeholders.
    const QString sql =
        QStringLiteral(
            "SELECT D.PrdId, H.DocId, D.Qty, D.Qty3, substr(H.DocDate, 1, 10), H.DocPref, "
            "H.DocNo, D.UnitId FROM SP H JOIN SPDet D ON D.SPId = H.SPId WHERE H.NewId = ? AND "
            "H.OldId = ? AND H.Act1Id = ? AND H.DocDate >= ? AND H.DocDate < ? AND H.DocId IN (") +
        stock::kindPlaceholders(kinds, &values) + QStringLiteral(") ORDER BY H.DocDate, D.SPDetId");
    QSqlQuery q = runQuery(cn, sql, values);
    QList<ReconLine> out;
    // `failed` lets the caller tell a failed read from a period without lines, since both give an
    // empty list.
    if (!q.isActive()) {
        notes.note(failure(DbError::from(q.lastError(), cn)));
        *failed = true;
        return out;
    }
    *failed = false;
    while (q.next()) {
        ReconLine l;
        l.prdId = q.value(0).toLongLong();
        const bool accepted = acceptedQty && jobwork::isAcceptedQtyKind(q.value(1).toInt());
        // Column 3 is Qty3, the accepted quantity, and column 2 is Qty. Qty3 counts only if the
        // caller asks for it and the document kind is an accepted-quantity kind.
        l.qty = q.value(accepted ? 3 : 2).toDouble();
        l.date = QDate::fromString(q.value(4).toString(), Qt::ISODate);
        l.docPref = ZTISNullStr(q.value(5));
        l.docNo = q.value(6).toLongLong();
        l.unitId = q.value(7).toLongLong();
        out << l;
    }
    return out;
}

struct ConsumptionSide {
    KindList kinds;
    bool acceptedQty;
    QString label;
};

// Chooses the documents whose products used up material: in process-out the receipts, by accepted
// quantity where the kind has one, and in process-in the issues, by Qty. The label is the one
// their failures are told under.
ConsumptionSide consumptionSide(JobWorkMode mode) {
    if (mode == JobWorkMode::ProcessOut)
        return {stock::jobWorkKinds().receipts, true, jobwork::kLabelConsRec};
    return {stock::jobWorkKinds().issues, false, jobwork::kLabelConsIss};
}

// A consuming line as the consumption figures need it: the output product
// and the quantity counted.
struct ConsumingLine {
    long long prdId = 0;
    double qty = 0;
};

// The input consumed of each wanted product by the lines, in their order.
ByProduct consumedBy(const Session& s, const ConsumptionSide& side,
                     const QList<ConsumingLine>& lines, const QSet<long long>& wanted,
                     const QSqlDatabase& cnMst, WriteResult& notes) {
    // Each line's quantity is multiplied by the ratio of every wanted input of its product and
    // summed by input: 10 units at a ratio of 2.5 add 25. Inputs that no line used have no entry,
    // which value() reads as 0.
    ByProduct out;
    if (lines.isEmpty()) return out;
    QList<long long> outputs;
    QSet<long long> outputSet;
    // The set finds repeats while the list keeps the order of first appearance, so the bills of
    // all outputs are read in one statement.
    for (const ConsumingLine& l : lines)
        if (!outputSet.contains(l.prdId)) {
            outputSet.insert(l.prdId);
            outputs << l.prdId;
        }
    BillRatios ratios(s, cnMst, side.label, notes);
    ratios.read(outputs);
    for (const ConsumingLine& l : lines) {
        // An output whose wanted input comes from a bill with output quantity 0 has no ratio for
        // it, so this message is the only sign that the line adds nothing.
        ratios.tellZeroOutput(l.prdId, wanted);
        const QHash<long long, double>& of = ratios.of(l.prdId);
        for (auto it = of.cbegin(); it != of.cend(); ++it)
            if (wanted.contains(it.key())) out[it.key()] += l.qty * it.value();
    }
    return out;
}

// What one pass over the party's lines gives: the vendor opening
// (process-out), the net movement from the year's start to the day before
// the period and in the period, and the consuming lines of both spans.
struct PartyPass {
    // The hashes are keyed by the product on the document line and can hold products that were not
    // asked for. The two lists hold output products, still to be converted through the bills.
    // `opening` stays empty in process-in.
    ByProduct opening, movementBefore, movement;
    QList<ConsumingLine> consumingBefore, consuming;
};

// The party's lines dated before the period's end, in date and line order:
// each line counts towards every figure whose span holds its date, the spans
// compared on the stored date as the single-product routines compare them.
PartyPass readPartyPass(const Session& s, JobWorkMode mode, long long partyId, const QDate& from,
                        const QDate& to, const QSqlDatabase& cn,
                        const stock::KindLists& movementKinds, const ConsumptionSide& side,
                        const QString& movementLabel, WriteResult& notes) {
    const bool processOut = mode == JobWorkMode::ProcessOut;
    // Dates are compared as text with the year first, so text order is date order. A stored date
    // with a time sorts after the bare day: '2024-04-01 09:00' is not below '2024-04-01' and so
    // belongs to a period starting that day.
    const QByteArray earliestText = stock::isoDate(QDate(1, 1, 1)).toLatin1();
    const QByteArray yearStartText = stock::isoDate(s.dtFinYrFr).toLatin1();
    const QByteArray startText = stock::isoDate(from).toLatin1();
    // The vendor opening takes the lines of the start date too.
    const QByteArray openingEndText = stock::isoDate(from.addDays(1)).toLatin1();
    // The views point into the byte arrays above, which must live as long as the loop compares
    // with them.
    const std::string_view earliest(earliestText.constData(), size_t(earliestText.size()));
    const std::string_view yearStart(yearStartText.constData(), size_t(yearStartText.size()));
    const std::string_view start(startText.constData(), size_t(startText.size()));
    const std::string_view openingEnd(openingEndText.constData(), size_t(openingEndText.size()));
    // Process-out reads from the earliest date, because vendor openings of any age count.
    // Process-in needs nothing before the year's start, unless the period itself begins earlier.
    const std::string_view lowest = processOut ? earliest : std::min(yearStart, start);
    const QString sql = QStringLiteral(
        "SELECT H.DocId, L.PrdId, L.Qty, L.Qty3, H.DocDate FROM SP H CROSS JOIN SPDet L ON "
        "L.SPId = H.SPId WHERE H.Act1Id = ? AND H.NewId = ? AND H.OldId = ? AND H.DocDate >= ? "
        "AND H.DocDate < ? ORDER BY H.DocDate, L.SPDetId");
    RawRows q(cn, sql,
              {partyId, s.intSelNewId, s.intSelOldId,
               QString::fromLatin1(lowest.data(), qsizetype(lowest.size())),
               stock::isoDate(to.addDays(1))});
    const stock::KindSigns signs(movementKinds);
    const QSet<int> consumingKinds(side.kinds.begin(), side.kinds.end());
    PartyPass pass;
    while (q.next()) {
        const int docId = int(q.int64(0));
        const long long prdId = q.int64(1);
        const double qty = q.real(2);
        const QLatin1StringView day = q.latin1(4);
        const std::string_view d(day.data(), size_t(day.size()));
        // With the year from 2024-04-01 and the period from 2024-06-01, a line of 2024-05-20 falls
        // in the span before, one of 2024-06-05 in the period, and one of 2024-03-10 in neither,
        // so that it can count only as vendor opening.
        const bool beforeStart = d < start;
        const bool inYearBefore = beforeStart && d >= yearStart;
        const bool inPeriod = !beforeStart;  // the read ends with the period
        // This test and those below do not exclude one another: a single line can add to the
        // opening, to a movement and to the consuming lines.
        if (processOut && docId == jobwork::kVendorOpeningKind && d < openingEnd && d >= earliest)
            pass.opening[prdId] += qty;
        // A sign of 0 means that the kind takes no part in the movement.
        if (const int sign = signs.of(docId); sign != 0) {
            const double moved = jobwork::movedQty(docId, qty, q.real(3));
            if (inYearBefore) pass.movementBefore[prdId] += sign * moved;
            if (inPeriod) pass.movement[prdId] += sign * moved;
        }
        // Not filtered by the products asked for: the line names the finished output, while those
        // products are inputs, and only the bills connect the two.
        if ((inYearBefore || inPeriod) && consumingKinds.contains(docId)) {
            const bool accepted = side.acceptedQty && jobwork::isAcceptedQtyKind(docId);
            const ConsumingLine l{prdId, accepted ? q.real(3) : qty};
            (inPeriod ? pass.consuming : pass.consumingBefore) << l;
        }
    }
    // The one read feeds both movement and consumption, so its failure is told under both labels
    // where they differ. Sums gathered before the failure are dropped, so that no partial figure
    // is returned.
    if (!q.ok()) {
        notes.note(failureMessage(movementLabel, q.error()));
        if (side.label != movementLabel) notes.note(failureMessage(side.label, q.error()));
        return {};
    }
    return pass;
}

// Halves go away from zero: 0.125 becomes 12.5, then 13, then 0.13, and -0.125 becomes -0.13.
double reconRound(double v) {
    return std::round(v * 100.0) / 100.0;
}

// 5 March 2024 gives "05-Mar-2024"; an invalid date gives an empty text.
QString reconDay(const QDate& d) {
    return d.toString(QStringLiteral("dd-MMM-yyyy"));
}

}  // namespace

QList<ReconProduct> ReconProducts(const Session& s, JobWorkMode mode, long long partyId,
                                  WriteResult& st) {
    QList<long long> ids;
    QSet<long long> listed;
    // Both reads add through this, so a product found in the documents and again in the opening
    // stock keeps its first place and is listed once.
    const auto add = [&](long long id) {
        if (listed.contains(id)) return;
        listed.insert(id);
        ids << id;
    };
    QSqlQuery q = runQuery(
        s.cnDat,
        mode == JobWorkMode::ProcessOut
            ? QStringLiteral("SELECT DISTINCT SPDet.PrdId FROM SP JOIN SPDet ON SP.SPId = "
                             "SPDet.SPId WHERE SP.DocId IN (130, 219) AND SP.Act1Id = ? AND "
                             "SP.NewId = ? AND SP.OldId = ? ORDER BY SPDet.PrdId")
            : QStringLiteral("SELECT DISTINCT SPDet.PrdId FROM SP JOIN SPDet ON SP.SPId = "
                             "SPDet.SPId WHERE SP.DocId = 172 AND SP.Act1Id = ? AND SP.NewId = ? "
                             "AND SP.OldId = ? ORDER BY SPDet.PrdId"),
        {partyId, s.intSelNewId, s.intSelOldId});
    // No return here: next() on a failed query gives false, so the function goes on with what else
    // it can read.
    if (!q.isActive()) st.fail(DbError::from(q.lastError(), s.cnDat));
    while (q.next()) add(q.value(0).toLongLong());
    // These products follow those of the documents in the order their rows arrive, as the
    // statement asks for none.
    if (mode == JobWorkMode::ProcessIn) {
        QSqlQuery op = runQuery(
            s.cnDat, QStringLiteral("SELECT PrdId FROM OpStkPrty WHERE NewId = ? AND ActId = ?"),
            {s.intSelNewId, partyId});
        if (!op.isActive()) st.fail(DbError::from(op.lastError(), s.cnDat));
        while (op.next()) add(op.value(0).toLongLong());
    }
    // An id without a name stays in the list with an empty one.
    const QHash<long long, QString> names = ProductNamesById(s.cnMst, ids);
    QList<ReconProduct> out;
    for (long long id : ids) out << ReconProduct{id, names.value(id)};
    return out;
}

QList<ReconFigures> ReconFiguresOf(const Session& s, JobWorkMode mode, long long partyId,
                                   const QDate& from, const QDate& to,
                                   const QList<long long>& prdIds, const QSqlDatabase& cn,
                                   const QSqlDatabase& cnMst, WriteResult& notes) {
    QList<ReconFigures> out;
    if (prdIds.isEmpty()) return out;
    const bool processOut = mode == JobWorkMode::ProcessOut;
    const stock::KindLists movementKinds =
        processOut ? reconSentLessReceived() : stock::jobWorkKinds();
    const QString movementLabel = processOut ? jobwork::kLabelNetIssue : jobwork::kLabelNetReceipt;

    // The party's lines are read once for every figure; the opening of the
    // year lying with the firm (process-in) has a table of its own.
    const ConsumptionSide side = consumptionSide(mode);
    // Notes of this pass come first, then those of the opening and of the two consumption spans;
    // moving these calls changes the order in which failures are told.
    const PartyPass pass =
        readPartyPass(s, mode, partyId, from, to, cn, movementKinds, side, movementLabel, notes);
    ByProduct opening = pass.opening;
    // The pass leaves the process-in opening empty, so when this read fails the opening stock
    // counts 0 for every product.
    if (!processOut) {
        const stock::Sums sums = stock::partyOpeningSums(cn, ProductScope::set(prdIds),
                                                         s.intSelNewId, s.intSelOldId, partyId);
        if (sums.error)
            notes.note(failureMessage(jobwork::kLabelOpStk, *sums.error));
        else
            opening = sums.byProduct;
    }
    const QSet<long long> wanted(prdIds.cbegin(), prdIds.cend());
    const ByProduct& before1 = pass.movementBefore;
    // The two spans are converted apart, because this one lowers the opening while the later one
    // is the period's own consumed figure.
    const ByProduct before2 = consumedBy(s, side, pass.consumingBefore, wanted, cnMst, notes);
    const ByProduct& movement = pass.movement;
    const ByProduct consumed = consumedBy(s, side, pass.consuming, wanted, cnMst, notes);
    const QHash<long long, QString> names = ProductNamesById(cnMst, prdIds);
    // Follows the ids as given, so an id given twice yields two equal rows.
    for (long long id : prdIds) {
        ReconFigures f;
        f.prdId = id;
        f.prdName = names.value(id);
        // Carries the opening forward to the period's start: 100 at first, with 40 moved and 30
        // consumed before it, gives 110. With 20 moved and 25 consumed in the period, balance()
        // then makes 105. Only the opening is rounded.
        f.opening = reconRound(opening.value(id) + before1.value(id) - before2.value(id));
        f.movement = movement.value(id);
        f.consumed = consumed.value(id);
        out << f;
    }
    return out;
}

// Reads the consuming lines, then the bills of their products, and keeps the lines whose product
// has a ratio for the input. The date and quantity rules stand in reconLines here and in
// readPartyPass for the figures; change them together, or the lines no longer add up to the
// consumed figure.
QList<ReconDetailLine> ReconDetailLines(const Session& s, JobWorkMode mode, long long partyId,
                                        const QDate& from, const QDate& to, long long inputPrdId,
                                        const QSqlDatabase& cn, const QSqlDatabase& cnMst,
                                        WriteResult& notes) {
    const ConsumptionSide side = consumptionSide(mode);
    bool failed = false;
    const QList<ReconLine> lines = reconLines(s, partyId, from, to, cn, side.kinds,
                                              side.acceptedQty, populatingFailure, notes, &failed);
    QList<ReconDetailLine> out;
    if (failed || lines.isEmpty()) return out;
    QList<long long> outputs;
    QSet<long long> unitIds;
    for (const ReconLine& l : lines) {
        if (!outputs.contains(l.prdId)) outputs << l.prdId;
        unitIds.insert(l.unitId);
    }
    BillRatios ratios(s, cnMst, side.label, notes, populatingFailure);
    ratios.read(outputs);
    const QHash<long long, QString> names = ProductNamesById(cnMst, outputs);
    QHash<long long, QString> units;
    // One lookup for each distinct unit, so the loop over the lines needs no statements. A unit
    // that gives no row gets an empty name.
    for (long long u : unitIds) {
        QSqlQuery q =
            runQuery(cnMst, QStringLiteral("SELECT UnitName FROM UnitMst WHERE UnitId = ?"), {u});
        units.insert(u, q.next() ? ZTISNullStr(q.value(0)) : QString());
    }
    for (const ReconLine& l : lines) {
        ratios.tellZeroOutput(l.prdId, {inputPrdId});
        const QHash<long long, double>& of = ratios.of(l.prdId);
        const auto it = of.constFind(inputPrdId);
        // No ratio means that this output does not count as using the input, so the line is left
        // out.
        if (it == of.cend()) continue;
        ReconDetailLine d;
        d.docDate = l.date;
        d.docNo = (l.docPref + QString::number(l.docNo)).trimmed();
        d.prdId = l.prdId;
        d.prdName = names.value(l.prdId);
        d.qty = l.qty;
        d.unitName = units.value(l.unitId);
        d.consumed = l.qty * *it;
        out << d;
    }
    return out;
}

QString ReconListHeading(JobWorkMode mode, const QString& partyName, const QDate& from,
                         const QDate& to) {
    return (mode == JobWorkMode::ProcessOut
                ? QStringLiteral(" Material Reconsilation Report Process-Out of ")
                : QStringLiteral(" Material Reconsilation Report Process-In of ")) +
           partyName + QStringLiteral(". ") + reconDay(from) + QStringLiteral(" To ") +
           reconDay(to);
}

QString ReconDetailHeading(JobWorkMode mode, const QString& partyName, const QDate& from,
                           const QDate& to) {
    return (mode == JobWorkMode::ProcessOut
                ? QStringLiteral("Material Reconsilation Detail Report Process Out of ")
                : QStringLiteral("Material Reconsilation Detail Report Process In of ")) +
           partyName + QStringLiteral(". ") + reconDay(from) + QStringLiteral(" To ") +
           reconDay(to);
}

ListViewModel ReconListModel(JobWorkMode mode, const QString& heading,
                             const QList<ReconFigures>& rows) {
    ListViewModel m;
    // The tilde closes a heading line of the print; ReconDetailModel uses it to build several.
    m.tag = heading + u'~';
    // PrdId must stay the last column, because frmReconRpt::openDetail takes the product id from
    // there; its width of 0 keeps it out of sight. The texts of each row below follow the same
    // order.
    m.columns = {{QStringLiteral("Product Name"), 3500, kAlignLeft},
                 {QStringLiteral("Opening Stock"), 1700, kAlignRight},
                 {mode == JobWorkMode::ProcessOut ? QStringLiteral("Dispatched")
                                                  : QStringLiteral("Received"),
                  1600, kAlignRight},
                 {QStringLiteral("Consumed"), 1600, kAlignRight},
                 {QStringLiteral("Balance"), 1700, kAlignRight},
                 {QStringLiteral("PrdId"), 0, kAlignLeft}};
    for (const ReconFigures& f : rows)
        m.rows << ListRow{
            f.prdName,
            false,
            {FormatAmount(f.opening, 0), FormatAmount(f.movement, 0), FormatAmount(f.consumed, 0),
             FormatAmount(f.balance(), 0), QString::number(f.prdId)}};
    return m;
}

QString ReconDetailCaption(const QString& prdName) {
    return QStringLiteral("Consumption Details of ") + prdName + u'.';
}

ListViewModel ReconDetailModel(JobWorkMode mode, const QString& heading, const ReconFigures& totals,
                               const QList<ReconDetailLine>& lines) {
    ListViewModel m;
    // Sets a total to a width of 30, so that the second totals of both lines start at the same
    // place. The tilde that begins a line is part of the text measured.
    const auto column = [](const QString& text) {
        return AlignText(30, text, kAlignLeft, nullptr);
    };
    // The tildes split this into four lines: the heading, Opening beside Dspatched, Consumed
    // beside Balance, and the caption.
    m.tag = heading +
            column(QStringLiteral("~Opening - ") + FormatAmount(totals.opening, 0) + u' ') +
            column(QStringLiteral(" Dspatched - ") + FormatAmount(totals.movement, 0)) +
            column(QStringLiteral("~Consumed - ") + FormatAmount(totals.consumed, 0) + u' ') +
            column(QStringLiteral(" Balance - ") + FormatAmount(totals.balance(), 0)) + u'~' +
            ReconDetailCaption(totals.prdName) + u'~';
    m.columns = {{QStringLiteral("Date"), 1200, kAlignLeft},
                 {QStringLiteral("Doc No"), 1000, kAlignLeft},
                 {mode == JobWorkMode::ProcessOut ? QStringLiteral("Received Products")
                                                  : QStringLiteral("Dispatched Products"),
                  3500, kAlignLeft},
                 {QStringLiteral("Qty"), 1500, kAlignRight},
                 {QStringLiteral("Unit"), 1600, kAlignLeft},
                 {QStringLiteral("Consumed Qty"), 2000, kAlignRight}};
    for (const ReconDetailLine& l : lines)
        m.rows << ListRow{
            reconDay(l.docDate),
            false,
            {l.docNo, l.prdName, FormatAmount(l.qty, 0), l.unitName, FormatAmount(l.consumed, 0)}};
    return m;
}

QString ReconProductCounter(int index, int count) {
    // The index counts from 0, so index 0 of 3 products gives "1 of 3."
    return QString::number(index + 1) + QStringLiteral(" of ") + QString::number(count) + u'.';
}

QList<long long> SplitProductIds(const QString& ids) {
    QList<long long> out;
    for (const QString& part : ids.split(u',')) {
        // The part behind a closing comma is empty and does not convert, which drops it: "12,15,"
        // gives 12 and 15. Other text that is no number is dropped the same way; order and repeats
        // are kept.
        bool ok = false;
        const long long id = part.trimmed().toLongLong(&ok);
        if (ok) out << id;
    }
    return out;
}

}  // namespace hal
