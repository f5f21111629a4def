/*
 * Fills, checks, stores and deletes the delivery schedule of an order. A model starts either from
 * an order's lines or from a stored schedule, and its periods hang on its lines by serial number,
 * so the two have to be renumbered together. As the clerk works, the period checks put each good
 * row into the period store and total the line's quantity from the grid. The save does not repeat
 * the form checks, so they come before it; it then writes header, lines, periods and link offers
 * in stages that hand ids and numbers on through one shared work record. Dates are compared as
 * sortable day texts.
 */
#include "orders/order_schedule.h"

#include <algorithm>

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include "core/dates.h"
#include "core/query.h"
#include "core/session.h"
#include "links/link_records.h"
#include "orders/order_kind.h"
#include "orders/order_lines.h"
#include "orders/order_store.h"
#include "store/docstore.h"

namespace hal::orders {

namespace {

// Used with the C locale, so the month is the English short name on any machine, as in
// 05/Mar/2024.
const QString kSchedulePeriodFormat = QStringLiteral("dd/MMM/yyyy");

// The controls a refused check sends the clerk to; none keeps the focus
// where it is.
const QString kScheduleNumber = QStringLiteral("txtShedule");
const QString kScheduleParty = QStringLiteral("txtCustomer");
const QString kScheduleDate = QStringLiteral("DTPShedule");
const QString kScheduleFromDate = QStringLiteral("DTPFrDt");
const QString kScheduleToDate = QStringLiteral("DTPToDt");
const QString kScheduleProducts = QStringLiteral("fg");
const QString kSchedulePeriods = QStringLiteral("fgSch");

// `row` counts from 0, while lines carry serial numbers from 1, so callers pass srNo - 1; -1 names
// no row.
Refusal scheduleRefused(const QString& text, const QString& focus, int row = -1,
                        const QString& title = QStringLiteral("Validation Message")) {
    return Refusal{UserMessage{text, title, MsgIcon::Information}, focus, row};
}

// Year, month and day in fixed widths sort as text in date order: 5 March 2024 gives "20240305",
// below "20240401". An invalid date gives an empty text, which sorts below any real day.
QString dayKey(const QDate& d) {
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// The product's code and name in the masters file; a failed read fails st
// with the labelled "(DispInfo) " report.
std::pair<QString, QString> productOf(Session& s, long long prdId, WriteResult& st) {
    QSqlQuery q = runQuery(
        s.cnMst, QStringLiteral("Select PrdCode, PrdName from PrdMst where PrdId = ?"), {prdId});
    if (!q.isActive()) {
        st.fail(LabelledErrorMessage(QStringLiteral("(DispInfo) "), kTitleInformation,
                                     MsgIcon::Information, -1, q.lastError().text(), QString()));
        return {};
    }
    // A product that is not there is no failure: the line shows with an empty code and name.
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

// The order's number, date and party into the model; false when the order
// is gone.
bool showScheduleOrder(Session& s, ScheduleModel& m, long long orderId, WriteResult& st) {
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("Select DocPref, DocNo, DocDate, ActId from SPOrd where SPOrdId = ?"),
        {orderId});
    // Nothing in the model has been touched yet, so a caller that gets false still has the order
    // it showed before.
    if (!q.isActive() || !q.next()) return false;
    m.orderId = orderId;
    m.orderNo = q.value(0).toString() + q.value(1).toString();
    m.orderDate = q.value(2).toDate();
    m.actId = q.value(3).toLongLong();
    // The order lies in the year file but its party's name and code in the masters file, hence two
    // connections and separate reads.
    m.partyName = GetSqlText(s.cnMst, QStringLiteral("Select ActName from ActMst where ActId = ?"),
                             {m.actId}, st);
    m.partyCode = GetSqlText(
        s.cnMst, QStringLiteral("Select ActUsrCode1 from ActMst where ActId = ?"), {m.actId}, st);
    return true;
}

// What the save's stages hand on to each other: the definitions from the read, then the id,
// number, group and party that the lines and offers need. It refers to the caller's model without
// copying it, so the model has to outlive the save.
struct ScheduleWrite {
    const ScheduleModel& model;
    long long id = 0;
    long long number = 0;
    QList<long long> definitions;
    long long grpId = 0, actId = 0;
};

// The columns a new and an edited schedule have in common. Key, prefix and number are left out, so
// an update through this row cannot change them.
RowValues scheduleHeaderRow(const ScheduleModel& m) {
    RowValues v;
    v.set(QStringLiteral("SPOrdId"), QVariant(m.orderId))
        .set(QStringLiteral("DocId"), m.docId)
        .set(QStringLiteral("SchDate"), m.schDate)
        .set(QStringLiteral("SchFrDt"), m.frDt)
        .set(QStringLiteral("SchToDt"), m.toDt)
        .set(QStringLiteral("SchRmk"), m.remarks.isNull() ? QString("") : m.remarks)
        .set(QStringLiteral("SchExt"), QStringLiteral(""));
    return v;
}

// Settles w.id and w.number, which the lines and offers are written under, so it has to run before
// them.
void writeScheduleHeader(DocStore& store, ScheduleWrite& w, WriteResult& st) {
    const ScheduleModel& m = w.model;
    if (m.id > 0) {
        const auto row = store.firstRow(
            QStringLiteral("Select SchNo from SPOrdSch where SPOrdSchId = ?"), {m.id}, st);
        // A read that worked but found no row means the schedule was deleted meanwhile. The test
        // after it also covers a failed read, so the row is not dereferenced when there is none.
        if (st && !row) st.failDeleted();
        if (!st) return;
        w.id = m.id;
        // An edit keeps the number it was stored under, whatever the model's number text says.
        w.number = (*row)[0].toLongLong();
        store.updateRow(QStringLiteral("SPOrdSch"), QStringLiteral("SPOrdSchId"), w.id,
                        scheduleHeaderRow(m), st);
        return;
    }
    w.id = store.nextKey(QStringLiteral("SPOrdSch"), QStringLiteral("SPOrdSchId"), st);
    w.number = m.number.trimmed().toLongLong();
    // The number was proposed when the screen opened and may have gone to another schedule since.
    // Numbers count per DocId among rows with a blank prefix, so the check and the new number use
    // the same condition.
    const auto taken =
        store.firstRow(QStringLiteral("Select SPOrdSchId from SPOrdSch where DocId = ? And "
                                      "Trim(Upper(coalesce(SchPref, ''))) = '' And SchNo = ?"),
                       {m.docId, w.number}, st);
    if (st && taken)
        w.number = store.nextId(QStringLiteral("Select Max(SchNo) from SPOrdSch where "
                                               "Trim(Upper(coalesce(SchPref, ''))) = '' And "
                                               "DocId = ?"),
                                {m.docId}, st);
    if (!st) return;
    RowValues v;
    v.set(QStringLiteral("SPOrdSchId"), QVariant(w.id))
        .set(QStringLiteral("SchPref"), QStringLiteral(""))
        .set(QStringLiteral("SchNo"), QVariant(w.number));
    const RowValues rest = scheduleHeaderRow(m);
    // The shared columns follow the three that belong to a new row alone.
    for (int i = 0; i < rest.columns().size(); ++i) v.set(rest.columns()[i], rest.values()[i]);
    store.insertRow(QStringLiteral("SPOrdSch"), v, st);
}

// Offer lines are numbered from 1 in list order and do not take over the line's own srNo. The
// amount is worked out here: a rate of 12.5 and a quantity of 40 offer 500.
QList<LinkLine> scheduleOfferLines(const ScheduleModel& m) {
    QList<LinkLine> out;
    int srNo = 0;
    for (const ScheduleLine& l : m.lines) {
        LinkLine k;
        k.srNo = ++srNo;
        k.prdId = l.prdId;
        k.qty = l.qty;
        k.rate = l.rate;
        k.amt = l.rate * l.qty;
        out << k;
    }
    return out;
}

// Writes one offer for each link definition, each with the same lines, and stops at the first that
// fails. It needs the id, number, group and party that the number stage put into `w`.
void writeScheduleOffers(DocStore& store, const Session& s, const ScheduleWrite& w,
                         WriteResult& st) {
    const ScheduleModel& m = w.model;
    const QList<LinkLine> lines = scheduleOfferLines(m);
    for (long long def : w.definitions) {
        LinkOffer o;
        o.agQDefId = def;
        o.docType = kLinkFamilySchedule;
        o.trnId = w.id;
        o.newId = s.intSelNewId;
        o.oldId = s.intSelOldId;
        o.locId = s.intLocId;
        o.docId = m.docId;
        o.docNo = w.number;
        o.docDate = m.schDate;
        o.grpId = w.grpId;
        o.actId = w.actId;
        o.userId = s.intUserId;
        // The offer carries the schedule's from and to dates here, while its document date is the
        // schedule date.
        o.writtenOn = m.frDt;
        o.writtenTo = m.toDt;
        if (!writeOffer(store, o, lines, st)) return;
    }
}

void writeScheduleLines(DocStore& store, const ScheduleWrite& w, WriteResult& st) {
    const ScheduleModel& m = w.model;
    // Taken before the old rows go, so that an edit's rows get keys of their own.
    long long lineId =
        store.nextKey(QStringLiteral("SPOrdSchD"), QStringLiteral("SPOrdSchDId"), st);
    long long periodId = store.nextKey(QStringLiteral("PrdSch"), QStringLiteral("PrdSchId"), st);
    // An edit replaces its lines and periods outright and does not match old rows to new ones.
    // Both tables carry the schedule's id, so periods go without a look at their lines.
    if (m.id > 0) {
        store.exec(QStringLiteral("Delete from SPOrdSchD where SPOrdSchId = ?"), {w.id}, st);
        store.exec(QStringLiteral("Delete from PrdSch where SPOrdSchId = ?"), {w.id}, st);
    }
    if (!st) return;
    // The values below are one flat list, cut into rows by the number of columns. A column added
    // or moved here needs the same change where the values are appended, or later values land in
    // the wrong columns.
    static const QStringList kLineColumns = {
        QStringLiteral("SPOrdSchDId"), QStringLiteral("SPOrdSchId"), QStringLiteral("SrNo"),
        QStringLiteral("DetPrdId"),    QStringLiteral("SchType"),    QStringLiteral("PrdQty"),
        QStringLiteral("PrdRate"),     QStringLiteral("PrdDRmk"),    QStringLiteral("PrdDExt")};
    static const QStringList kPeriodColumns = {
        QStringLiteral("PrdSchId"), QStringLiteral("SPOrdSchDId"), QStringLiteral("SPOrdSchId"),
        QStringLiteral("SchPrdId"), QStringLiteral("SchMonth"),    QStringLiteral("SchFrDt"),
        QStringLiteral("SchToDt"),  QStringLiteral("SchQty"),      QStringLiteral("PrdSchRmk")};
    // The values go straight into lists sized for them: a schedule has
    // hundreds of periods.
    QVariantList lineValues, periodValues;
    lineValues.reserve(m.lines.size() * kLineColumns.size());
    periodValues.reserve(m.periods.rows().size() * kPeriodColumns.size());
    const QVariant empty(QStringLiteral("")), periodRemark(QStringLiteral("1"));
    const QVariant schedule(w.id);
    // The periods grouped by line in one pass, each line's in store order.
    QList<const StoredPeriod*> byLine;
    byLine.reserve(m.periods.rows().size());
    for (const StoredPeriod& p : m.periods.rows()) byLine << &p;
    const auto lineOrder = [](const StoredPeriod* a, const StoredPeriod* b) {
        return a->line < b->line;
    };
    std::stable_sort(byLine.begin(), byLine.end(), lineOrder);
    // An invalid date is stored as NULL, not as an empty text.
    const auto dateValue = [](const QDate& d) {
        return d.isValid() ? QVariant(IsoDateText(d)) : QVariant();
    };
    for (const ScheduleLine& l : m.lines) {
        const QString type = scheduleTypeCode(l.type);
        const QVariant line(lineId), product(l.prdId);
        // A type name without a code is stored as NULL.
        lineValues << line << schedule << QVariant(l.srNo) << product
                   << (type.isEmpty() ? QVariant() : QVariant(type)) << QVariant(l.qty)
                   << QVariant(l.rate) << empty << empty;
        StoredPeriod key;
        key.line = l.srNo;
        const auto [first, last] =
            std::equal_range(byLine.cbegin(), byLine.cend(), &key, lineOrder);
        // The line's key was fixed above, so its periods can point to it before either is written.
        // A period whose line number matches no line is not written.
        for (auto it = first; it != last; ++it) {
            const StoredPeriod& p = **it;
            periodValues << QVariant(periodId++) << line << schedule << product
                         << QVariant(p.row.month) << dateValue(p.from) << dateValue(p.to)
                         << QVariant(p.qty) << periodRemark;
        }
        // Keys count on from the one fetched at the start; lines without periods use one as well.
        ++lineId;
    }
    // Several rows to a statement.
    if (!lineValues.isEmpty())
        store.insertRows(QStringLiteral("SPOrdSchD"), kLineColumns, lineValues, st);
    // The periods refer to the lines' keys, so they are written after the lines and not when those
    // failed.
    if (st && !periodValues.isEmpty())
        store.insertRows(QStringLiteral("PrdSch"), kPeriodColumns, periodValues, st);
}

}  // namespace

// --- kinds

const ScheduleKind& salesScheduleKind() {
    static const ScheduleKind k{kSalesOrder,
                                QStringLiteral("frmSOSch"),
                                QStringLiteral("Sales Order Shedule"),
                                QStringLiteral("Account"),
                                QStringLiteral("SO No"),
                                true};
    return k;
}

const ScheduleKind& purchaseScheduleKind() {
    static const ScheduleKind k{kPurchaseOrder,
                                QStringLiteral("frmPOSch"),
                                QStringLiteral("Purchase Order Shedule"),
                                QStringLiteral("Vendor"),
                                QStringLiteral("PO No"),
                                false};
    return k;
}

const QList<const ScheduleKind*>& scheduleKinds() {
    // The pointers are to function-local statics, which are built once and stay until the program
    // ends, so callers may keep them.
    static const QList<const ScheduleKind*> kinds = {&salesScheduleKind(), &purchaseScheduleKind()};
    return kinds;
}

// --- names

const QStringList& scheduleTypeNames() {
    // The position is the stored code: Annual is "1", Monthly "2", Weekly "3", Daily "4". Another
    // order would change what schedules already stored mean.
    static const QStringList names = {QStringLiteral("Annual"), QStringLiteral("Monthly"),
                                      QStringLiteral("Weekly"), QStringLiteral("Daily")};
    return names;
}

// Ignores case and surrounding blanks, so " weekly " gives "3"; a name that is not in the list
// gives an empty text.
QString scheduleTypeCode(const QString& shown) {
    const QString t = shown.trimmed().toUpper();
    for (int i = 0; i < scheduleTypeNames().size(); ++i)
        if (t == scheduleTypeNames()[i].toUpper()) return QString::number(i + 1);
    return {};
}

// The way back from the stored code: "3" gives "Weekly", while "0", "5", an empty text or letters
// give an empty name.
QString scheduleTypeName(const QString& code) {
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= scheduleTypeNames().size() ? scheduleTypeNames()[n - 1] : QString();
}

// Calendar order matters: the index plus one is the month number, and periodDate recognises a
// month by the first three letters of these names.
const QStringList& scheduleMonthNames() {
    static const QStringList names = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    return names;
}

// Takes the full name in any case: "march" gives 3, but "Mar" gives 0, the value for no month.
int scheduleMonthNumber(const QString& typed) {
    const QString t = typed.trimmed().toUpper();
    if (t.isEmpty()) return 0;
    for (int i = 0; i < 12; ++i)
        if (t == scheduleMonthNames()[i].toUpper()) return i + 1;
    return 0;
}

QString scheduleMonthName(int month) {
    return month >= 1 && month <= 12 ? scheduleMonthNames()[month - 1] : QString();
}

QString periodDateText(const QDate& date) {
    return date.isValid() ? QLocale::c().toString(date, kSchedulePeriodFormat) : QString();
}

// Reads the text that periodDateText writes, in any letter case; what cannot be read comes back as
// an invalid date, which callers test with isValid.
QDate periodDate(const QString& text) {
    const QStringView t = QStringView(text).trimmed();
    // "dd/MMM/yyyy" read by hand: a save reads two dates of every period.
    if (t.size() == 11 && t[2] == QLatin1Char('/') && t[6] == QLatin1Char('/')) {
        bool dayOk = false, yearOk = false;
        // By position, "05/Mar/2024" has its day at 0, its month at 3 and its year from 7. A day
        // the month does not have, such as 30/Feb/2024, makes an invalid QDate.
        const int day = t.left(2).toInt(&dayOk);
        const int year = t.mid(7).toInt(&yearOk);
        const QStringView month = t.mid(3, 3);
        for (int m = 1; m <= 12 && dayOk && yearOk; ++m)
            if (month.compare(QStringView(scheduleMonthNames()[m - 1]).left(3),
                              Qt::CaseInsensitive) == 0)
                return QDate(year, m, day);
        // The text has the right shape but no known month or no number for day or year, so the
        // slower parser below is not tried.
        return {};
    }
    return QLocale::c().toDate(t.toString(), kSchedulePeriodFormat);
}

// --- the period store

void PeriodStore::reset() {
    rows_.clear();
    // Ids are the store's own and serve to find a row again while the schedule is on screen. They
    // are not PrdSchId keys, which the save assigns afresh.
    nextId_ = 1;
}

// Gives copies that carry the store's id, so that a row changed in the grid and handed back to put
// replaces its period and is not added twice.
QList<PeriodRow> PeriodStore::rowsOfLine(int line) const {
    QList<PeriodRow> out;
    for (const StoredPeriod& p : rows_)
        if (p.line == line) {
            PeriodRow r = p.row;
            r.id = p.id;
            out << r;
        }
    return out;
}

// Replaces the period with the row's id, or adds the row under a new id when it has none or the id
// is unknown. The first row after a reset gets id 1; put again with id 1 it overwrites that
// period. A replaced period stays with its line, whatever `line` says.
long long PeriodStore::put(const PeriodRow& row, int line) {
    // The dates and quantity are parsed once here and kept beside the typed text, so the form
    // check and the save work on values and do not read the text again.
    const auto take = [&row](StoredPeriod& p) {
        p.row = row;
        p.from = periodDate(row.from);
        p.to = periodDate(row.to);
        p.qty = cellNumber(row.qty);
    };
    for (StoredPeriod& p : rows_)
        if (row.id > 0 && p.id == row.id) {
            take(p);
            return p.id;
        }
    StoredPeriod p;
    p.id = nextId_++;
    take(p);
    p.row.id = p.id;
    p.line = line;
    rows_ << p;
    return p.id;
}

void PeriodStore::remove(long long id) {
    rows_.removeIf([id](const StoredPeriod& p) { return p.id == id; });
}

void PeriodStore::removeLine(int line) {
    rows_.removeIf([line](const StoredPeriod& p) { return p.line == line; });
    for (StoredPeriod& p : rows_)
        if (p.line > line) --p.line;
}

// The pointer goes into the model's list and holds until a line is added or removed.
ScheduleLine* ScheduleModel::line(int srNo) {
    for (ScheduleLine& l : lines)
        if (l.srNo == srNo) return &l;
    return nullptr;
}

// --- checks

std::optional<Refusal> ValidateSchedule(ScheduleModel& m, int lineIndex, QList<PeriodRow>& rows,
                                        int row) {
    const auto refused = [](const QString& text,
                            const QString& title = QStringLiteral("Validation Message")) {
        return scheduleRefused(text, kSchedulePeriods, -1, title);
    };
    // The trailing empty row of the grid is not in `rows`: it passes.
    PeriodRow* r = row >= 0 && row < rows.size() ? &rows[row] : nullptr;
    // A row without a month counts as not filled in: it passes unchecked and is not put into the
    // store.
    if (r && r->month > 0) {
        const QDate from = periodDate(r->from), to = periodDate(r->to);
        if (!from.isValid()) return refused(QStringLiteral("Enter From Date."));
        if (!to.isValid()) return refused(QStringLiteral("Enter To Date."));
        // Both dates must lie in the chosen month and, by the next checks, in one year. For March,
        // 05/Mar/2024 to 20/Mar/2024 passes and an end of 02/Apr/2024 is refused.
        if (from.month() != r->month)
            return refused(
                QStringLiteral("'Month of From Date' is not matching with Month selected."));
        if (to.month() != r->month)
            return refused(
                QStringLiteral("'Month of To Date' is not matching with Month selected."));
        if (to.year() != from.year())
            return refused(
                QStringLiteral("'Year of To Date' is not matching with 'Year of From Date'."));
        if (cellNumber(r->qty) == 0)
            return refused(QStringLiteral("Quantity can not be zero."),
                           QStringLiteral("Validation message"));
        if (dayKey(from) > dayKey(to))
            return refused(QStringLiteral("From Date can not be greater than to date."));
    }
    // Without a valid line there is nowhere to keep the period, so the row has been checked but
    // nothing is stored.
    if (lineIndex < 0 || lineIndex >= m.lines.size()) return std::nullopt;
    ScheduleLine& line = m.lines[lineIndex];
    // The store's id goes back into the caller's row; without it the next check of the same row
    // would add a second period.
    if (r && r->month > 0) r->id = m.periods.put(*r, line.srNo);
    double total = 0;
    for (const PeriodRow& p : rows) total += cellNumber(p.qty);
    // The line's quantity is replaced by the sum of the grid's rows, not added to: periods of 40
    // and 60 make it 100, and no rows make it 0, which the line checks then refuse.
    line.qty = total;
    return std::nullopt;
}

std::optional<Refusal> CheckProductLine(const ScheduleLine& line) {
    // A line that has no product yet passes whatever its quantity.
    if (line.prdId != 0 && line.qty <= 0)
        return scheduleRefused(QStringLiteral("Quantity should not be zero."), kScheduleProducts,
                               line.srNo - 1, QStringLiteral("Validation message"));
    return std::nullopt;
}

// Tells whether the date falls into a period of the rows above `row`, both ends included: after
// 05/Mar to 10/Mar, 10/Mar is taken and 11/Mar is free. Rows with an unreadable date are passed
// over, and `row` may lie past the end, as for the grid's empty last row.
bool periodDateTaken(const QList<PeriodRow>& rows, int row, const QDate& date) {
    const QString day = dayKey(date);
    for (int i = 0; i < row && i < rows.size(); ++i) {
        const QDate from = periodDate(rows[i].from), to = periodDate(rows[i].to);
        if (from.isValid() && to.isValid() && day >= dayKey(from) && day <= dayKey(to)) return true;
    }
    return false;
}

void deleteScheduleLine(ScheduleModel& m, int lineIndex) {
    if (lineIndex < 0 || lineIndex >= m.lines.size()) return;
    // The periods go first, while the line's number can still be read. The store moves later
    // periods down by one and the loop below numbers the lines from 1, so the two agree as long as
    // the lines were numbered without gaps.
    m.periods.removeLine(m.lines[lineIndex].srNo);
    m.lines.removeAt(lineIndex);
    for (int i = 0; i < m.lines.size(); ++i) m.lines[i].srNo = i + 1;
}

// Returns the first refusal, so the order of the checks decides which message the clerk sees and
// where the focus goes. Nothing in the model is changed.
std::optional<Refusal> ValidateScheduleForm(const ScheduleModel& m) {
    if (m.number.trimmed().isEmpty())
        return scheduleRefused(QStringLiteral("Enter Order No."), kScheduleNumber);
    if (m.actId == 0)
        return scheduleRefused(QStringLiteral("Select Customer name."), kScheduleParty);
    const QString order = dayKey(m.orderDate);
    if (dayKey(m.schDate) < order)
        return scheduleRefused(
            QStringLiteral("Schedule date should not be smaller than order date."), kScheduleDate);
    if (dayKey(m.frDt) < order)
        return scheduleRefused(QStringLiteral("From date should not be smaller than order date."),
                               kScheduleFromDate);
    if (dayKey(m.toDt) < dayKey(m.frDt))
        return scheduleRefused(
            QStringLiteral("Schedule date should not be smaller than order date."),
            kScheduleToDate);
    if (m.lines.isEmpty())
        return scheduleRefused(QStringLiteral("Enter atleast one product."), kScheduleProducts);
    for (const ScheduleLine& l : m.lines)
        if (l.qty <= 0)
            return scheduleRefused(QStringLiteral("Quantity should not be zero."),
                                   kScheduleProducts, l.srNo - 1,
                                   QStringLiteral("Validation message"));
    // Each period must lie within the schedule's own dates, both ends included: with a range to
    // 31/Mar, a period ending 01/Apr is refused. The refusal names no control, since the period
    // may belong to a line that is not on show.
    const QString first = dayKey(m.frDt), last = dayKey(m.toDt);
    for (const StoredPeriod& p : m.periods.rows()) {
        const QString from = dayKey(p.from), to = dayKey(p.to);
        if (from < first || from > last || to < first || to > last)
            return scheduleRefused(
                QStringLiteral("Schedule date can not go beyond given date range."), QString());
    }
    return std::nullopt;
}

// --- the store

long long nextScheduleNo(Session& s, int docId, WriteResult& st) {
    // A proposal for the screen: nothing is reserved, and writeScheduleHeader looks again when the
    // schedule is saved.
    return GetNextId(s.cnDat,
                     QStringLiteral("Select max(SchNo) from SPOrdSch where DocId = ? And "
                                    "Trim(Upper(coalesce(SchPref, ''))) = ''"),
                     st, {}, {docId});
}

// Looks among the schedules whose order is found and fits the session's NewId and OldId.
// `exceptId` keeps a schedule under edit from clashing with its own number.
bool scheduleNoTaken(Session& s, int docId, long long number, long long exceptId, WriteResult& st) {
    return RecordExists(s.cnDat,
                        QStringLiteral("Select SPOrdSchId from SPOrdSch, SPOrd where NewId = ? And "
                                       "OldId = ? And SPOrdSch.SPOrdId = SPOrd.SPOrdId And "
                                       "SPOrdSch.DocId = ? And SchNo = ? And SPOrdSchId <> ?"),
                        {s.intSelNewId, s.intSelOldId, docId, number, exceptId}, st);
}

// Starts the model over from an order: party, lines and, when asked, the from and to dates. When
// the order is not found the model stays as it was. A failed product read shows in `st` while the
// result is still true, so callers look at both.
bool pickScheduleOrder(Session& s, ScheduleModel& m, long long orderId, bool datesFromOrder,
                       WriteResult& st) {
    if (!showScheduleOrder(s, m, orderId, st)) return false;
    if (datesFromOrder) m.frDt = m.toDt = m.orderDate;
    // Periods belong to the lines of the order they were entered for.
    m.periods.reset();
    m.lines.clear();
    QSqlQuery q =
        runQuery(s.cnDat,
                 QStringLiteral("Select PrdId, Rate from SPOrdDet where SPOrdId = ? order by SrNo, "
                                "SPOrdDetId"),
                 {orderId});
    while (q.next()) {
        ScheduleLine l;
        l.srNo = m.lines.size() + 1;
        l.prdId = q.value(0).toLongLong();
        std::tie(l.code, l.name) = productOf(s, l.prdId, st);
        // A quantity of 1 gets the line past the not-zero checks until ValidateSchedule replaces
        // it with the total of its periods.
        l.qty = 1;
        l.rate = q.value(1).toDouble();
        m.lines << l;
    }
    return true;
}

// The join gives one row per line with the header repeated on each, so a schedule without lines is
// reported as not found.
std::optional<ScheduleModel> loadSchedule(Session& s, long long id, WriteResult& st) {
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("Select SPOrdSch.SPOrdSchId, SchNo, SchDate, SchFrDt, SchToDt, SchRmk, "
                       "SPOrdId, DocId, SPOrdSchDId, SrNo, DetPrdId, SchType, PrdQty, PrdRate "
                       "from SPOrdSch, SPOrdSchD where SPOrdSch.SPOrdSchId = SPOrdSchD.SPOrdSchId "
                       "and SPOrdSch.SPOrdSchId = ? order by SPOrdSchD.SrNo, SPOrdSchDId"),
        {id});
    if (!q.isActive()) {
        st.fail(LabelledErrorMessage(QStringLiteral("(DispInfo) "), kTitleInformation,
                                     MsgIcon::Information, -1, q.lastError().text(), {}));
        return std::nullopt;
    }
    ScheduleModel m;
    QList<long long> lineIds;
    while (q.next()) {
        // No line id collected yet means this is the first row, the one the header is taken from.
        if (lineIds.isEmpty()) {
            m.id = q.value(0).toLongLong();
            m.number = q.value(1).toString();
            m.schDate = q.value(2).toDate();
            m.frDt = q.value(3).toDate();
            m.toDt = q.value(4).toDate();
            m.remarks = q.value(5).toString();
            m.orderId = q.value(6).toLongLong();
            m.docId = q.value(7).toInt();
        }
        lineIds << q.value(8).toLongLong();
        ScheduleLine l;
        l.srNo = q.value(9).toInt();
        l.prdId = q.value(10).toLongLong();
        WriteResult product;
        std::tie(l.code, l.name) = productOf(s, l.prdId, product);
        st.noteFailure(product);
        l.type = scheduleTypeName(q.value(11).toString());
        l.qty = q.value(12).toDouble();
        l.rate = q.value(13).toDouble();
        m.lines << l;
    }
    if (lineIds.isEmpty()) return std::nullopt;
    // A schedule whose order is gone shows without it.
    WriteResult order;
    showScheduleOrder(s, m, m.orderId, order);
    st.noteFailure(order);
    // lineIds and m.lines were filled side by side, so index i is the same line in both; the ids
    // are needed just here, to find the stored periods.
    for (int i = 0; i < lineIds.size(); ++i) {
        QSqlQuery p = runQuery(s.cnDat,
                               QStringLiteral("Select SchMonth, SchFrDt, SchToDt, SchQty from "
                                              "PrdSch where SPOrdSchDId = ? order by PrdSchId"),
                               {lineIds[i]});
        // The save gave out period keys in store order, so reading by PrdSchId brings a line's
        // periods back in the order they were entered.
        while (p.next()) {
            PeriodRow r;
            r.month = p.value(0).toInt();
            r.monthName = scheduleMonthName(r.month);
            r.from = periodDateText(p.value(1).toDate());
            r.to = periodDateText(p.value(2).toDate());
            r.qty = plainNumber(p.value(3).toDouble());
            // The store parses the texts made above back into dates and a number, so loaded and
            // typed periods are held alike.
            m.periods.put(r, m.lines[i].srNo);
        }
    }
    return m;
}

bool scheduleConsumed(Session& s, long long id) {
    WriteResult st;
    // Ids of different document families can be the same number, so the link is looked up by
    // family and id together.
    const auto row = docStoreOf(s).firstRow(
        QStringLiteral("Select LnkTrn2Id from LnkTrn2 where DocType = ? And TrnId = ?"),
        {kLinkFamilySchedule, id}, st);
    return st && row.has_value();
}

// Asks for the link rule just when something was made from the schedule. No value means the
// deletion may go on; a rule that cannot be read refuses it with the failure's message.
std::optional<Refusal> scheduleDeleteRefusal(Session& s, int docId, long long id) {
    if (!scheduleConsumed(s, id)) return std::nullopt;
    WriteResult st;
    const QString text =
        baseEditRefusal(s.cnMst, s.intSelNewId, kOrderLinkType, docId, BaseChange::Delete, st);
    if (!st) return scheduleRefused(st.message(), QString(), -1, kTitleInformation);
    if (text.isEmpty()) return std::nullopt;
    return Refusal{UserMessage{text, QStringLiteral("Validation Message"), MsgIcon::Critical}};
}

// Writes the schedule and reports the id and number it got. The number can differ from the typed
// one when that was taken meanwhile, so the caller should show the one returned.
ScheduleSaved SaveSchedule(Session& s, const ScheduleModel& m) {
    DocStore& store = docStoreOf(s);
    ScheduleWrite w{m, 0, 0, {}, 0, 0};
    WriteResult told;
    SaveRecipe recipe;
    recipe.add(SaveStage::Read, [&](WriteResult& st) {
        w.definitions = baseDefinitions(s.cnMst, s.intSelNewId, m.docId, st, kOrderLinkType);
    });
    recipe.add(SaveStage::Number, [&](WriteResult& st) {
        writeScheduleHeader(store, w, st);
        // The offers carry the group and party of the order as stored, not those of the model;
        // when the order is gone both stay 0.
        const auto order = store.firstRow(
            QStringLiteral("Select GrpId, ActId from SPOrd where SPOrdId = ?"), {m.orderId}, st);
        if (order) {
            w.grpId = (*order)[0].toLongLong();
            w.actId = (*order)[1].toLongLong();
        }
    });
    recipe.add(SaveStage::Document, [&](WriteResult& st) { writeScheduleLines(store, w, st); });
    recipe.add(SaveStage::Links, [&](WriteResult& st) { writeScheduleOffers(store, s, w, st); });
    ScheduleSaved out;
    // Assigns the outcome part alone; the schedule's own id and number are filled in below, once
    // the save is known to have worked.
    static_cast<SaveOutcome&>(out) = recipe.run(s.cnDat);
    out.toldFirst(told);
    if (!out.saved) return out;
    out.id = w.id;
    out.number = w.number;
    out.docNo = w.number;
    return out;
}

// Does not ask whether the schedule was consumed: callers get that answer from
// scheduleDeleteRefusal first.
WriteResult DeleteSchedule(Session& s, int docId, long long id) {
    // The link definitions lie in the masters file: read before the year
    // file's transaction starts.
    WriteResult read;
    const QList<long long> definitions =
        baseDefinitions(s.cnMst, s.intSelNewId, docId, read, kOrderLinkType);
    if (!read) return read;
    // Header, lines, periods and offers go in one transaction, so a failure part way leaves the
    // schedule whole.
    return writeInTransaction(s.cnDat, [&](RowWriter& w, WriteResult& st) {
        w.exec(QStringLiteral("Delete from SPOrdSch where SPOrdSchId = ?"), {id}, st);
        w.exec(QStringLiteral("Delete from SPOrdSchD where SPOrdSchId = ?"), {id}, st);
        w.exec(QStringLiteral("Delete from PrdSch where SPOrdSchId = ?"), {id}, st);
        // The id is the schedule's and not the order's, so the schedule family goes with it, the
        // same one writeScheduleOffers wrote the offers under.
        removeOrderOffers(w, definitions, id, s.intSelNewId, s.intSelOldId, st,
                          kLinkFamilySchedule);
    });
}

}  // namespace hal::orders
