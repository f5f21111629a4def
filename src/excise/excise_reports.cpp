/*
 * Checks a report period against the session's financial year and prepares what the excise
 * registers print. The formula helpers fill one map keyed by slot number: the company lines take
 * slots up to 6 and the CENVAT openings slots 7 to 9, so both can go into the same map. Openings
 * are first read by cenvatOpenings and then turned into text by cenvatOpeningFormulas. Failed
 * reads are reported through the caller's WriteResult.
 */
#include "excise/excise_reports.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "core/values.h"
#include "printing/invoice_text.h"
#include "printing/print_run.h"
#include "stock/excise_quantities.h"

namespace hal::excise {

namespace {

Refusal outsideYear(const char* focus) {
    return {UserMessage{QStringLiteral("Out of financial year."),
                        QStringLiteral("Validation Message"), MsgIcon::Information},
            QString::fromLatin1(focus)};
}

}  // namespace

// The tests run in order and the first refusal wins, so the reversed-period test is reached only
// with both dates inside the year. In a year from 1 April to 31 March, From 10 May with To 5 May
// is refused as reversed, while To 20 March before the year starts is refused as out of year.
// Equal dates pass as a one-day period.
std::optional<Refusal> ValidateReportPeriod(const Session& s, const QDate& from, const QDate& to) {
    if (from < s.dtFinYrFr || from > s.dtFinYrTo) return outsideYear("DTPFrDt");
    if (to > s.dtFinYrTo) return outsideYear("DTPToDt");
    if (to < s.dtFinYrFr) return outsideYear("DTPFrDt");
    if (from > to) return Refusal{UserMessage{kFromAfterToText, kAppTitle, MsgIcon::None}, {}};
    return std::nullopt;
}

void exciseCompanyFormulas(const Session& s, QMap<int, QString>& f, WriteResult& notes) {
    companyAddressFormulas(s, f);
    f.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    const QString ecc =
        notedRead(notes, [&](WriteResult& st) { return CompanyMasterText(s, "ECCNo", st); });
    f.insert(6, QStringLiteral("CompECCNo = '") + ecc + u'\'');
}

// Each head is its own read through notedRead, so a failure in one still lets the others be read.
DutyAmounts cenvatOpenings(const Session& s, const QDate& day, WriteResult& notes) {
    auto opening = [&](const QString& kind) {
        return notedRead(notes,
                         [&](WriteResult& st) { return GetExOpBal(s, s.cnDat, day, kind, st); });
    };
    // Read in this order, so that their failures are told in it.
    const Money ex = opening(QStringLiteral("EX"));
    const Money et = opening(QStringLiteral("ET"));
    const Money he = opening(QStringLiteral("HEC"));
    return {ex, et, he};
}

void cenvatOpeningFormulas(const DutyAmounts& o, QMap<int, QString>& f) {
    f.insert(7, formulaSlot(QStringLiteral("OpBal"), FormatAmount(o.ex.toDouble(), 0)));
    f.insert(8, formulaSlot(QStringLiteral("OpEcess"), FormatAmount(o.et.toDouble(), 0)));
    f.insert(9, formulaSlot(QStringLiteral("OpHEcess"), FormatAmount(o.he.toDouble(), 0)));
}

QString salesDocumentList(const Session& s, const QDate& from, const QDate& to,
                          const QString& isPay, WriteResult& st, int* rows) {
    // A null IsPay counts as empty text and surrounding spaces are ignored. Ex1Id settles the
    // order of documents with the same date.
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("Select ExDocPref, ExDocNo from EX1 where NewId = ? And OldId = ? And "
                       "ExDocId = 165 And trim(coalesce(IsPay,'')) = ? And ExDocDate >= ? And "
                       "ExDocDate <= ? Order By ExDocDate, Ex1Id"),
        {s.intSelNewId, s.intSelOldId, isPay, from.toString(Qt::ISODate),
         to.toString(Qt::ISODate)});
    // A failed query leaves *rows untouched, so the caller must test st before using the count. A
    // query that finds nothing sets it to 0.
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return {};
    }
    QStringList list;
    while (q.next()) list << q.value(0).toString() + q.value(1).toString();
    if (rows) *rows = int(list.size());
    return list.join(QStringLiteral(", "));
}

QDate monthStart(const QDate& day) {
    return QDate(day.year(), day.month(), 1);
}

// daysInMonth knows leap years: 10 February 2024 gives 29 February.
QDate monthEnd(const QDate& day) {
    return QDate(day.year(), day.month(), day.daysInMonth());
}

}  // namespace hal::excise
