/*
 * Works out the figures of a drill-down level by level: groups, the accounts of a group, the
 * months of an account, the days of a month and the postings of a day. A line carries the id, the
 * month and year, or the date that the next level takes as its argument. Names come from the
 * masters file and amounts from the year file. On a failed read the functions mark st and return
 * what they have gathered so far, so callers must look at st before they use the list.
 */
#include "accounts/account_tally.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include "accounts/account_balances.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"

namespace hal {

namespace {

// Debit and credit figures count as a listed figure once rounded to paise.
bool anyFigure(const TallyLine& l) {
    return !l.debit.isZero() || !l.credit.isZero() || !l.balance.isZero();
}

// Passes a failed balance read on to st under the caption Drill Down, keeping only its
// description, and returns true when the caller has to stop.
bool tallyFailed(const WriteResult& figures, WriteResult& st) {
    if (figures) return false;
    st.fail(DbError{-1, figures.error.description, QStringLiteral("Drill Down")});
    return true;
}

}  // namespace

// Makes three balance reads for each group, so the work grows with the number of groups. A group
// without a figure is left out of the list but still counted in read, which lets a caller tell no
// groups at all from groups without figures.
QList<TallyLine> TallyGroups(const YearContext& s, WriteResult& st, int* read) {
    QList<TallyLine> out;
    if (read) *read = 0;
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral(
            "SELECT ActGrpId, ActGrpName FROM ActGrpMst WHERE NewId = ? ORDER BY ActGrpName"),
        {s.intSelNewId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return out;
    }
    while (q.next()) {
        if (read) ++*read;
        TallyLine l;
        l.id = q.value(0).toLongLong();
        l.name = ZTISNullStr(q.value(1));
        WriteResult figures;
        l.debit = GetGrpDrCr(l.id, s.dtFinYrFr, s.dtFinYrTo, QStringLiteral("DR"), s.cnDat,
                             s.intSelNewId, s.intSelOldId, 1, s.dtFinYrFr, figures);
        l.credit = GetGrpDrCr(l.id, s.dtFinYrFr, s.dtFinYrTo, QStringLiteral("CR"), s.cnDat,
                              s.intSelNewId, s.intSelOldId, 1, s.dtFinYrFr, figures);
        l.balance = GetGrpBal(l.id, s.dtFinYrTo, QStringLiteral("CL"), s.cnDat, s.intSelNewId,
                              s.intSelOldId, figures);
        // One test after the three reads is enough, as they all report into the same figures.
        if (tallyFailed(figures, st)) return out;
        if (anyFigure(l)) out.append(l);
    }
    return out;
}

// Unlike TallyGroups, reads the sides of all accounts in two passes before the loop and looks each
// account up by id, so a longer account list costs no further balance reads.
QList<TallyLine> TallyAccounts(const YearContext& s, long long grpId, WriteResult& st, int* read) {
    QList<TallyLine> out;
    if (read) *read = 0;
    WriteResult sidesRead;
    const QHash<long long, AccountSides> year = AllAccountSides(
        s.cnDat, s.intSelNewId, s.intSelOldId, s.dtFinYrFr, s.dtFinYrTo, true, sidesRead);
    // The empty start date sets no lower limit to the period, so the closing balance takes in more
    // than the year's own debits and credits. The second pass is skipped when the first has
    // failed, which keeps the first report.
    const QHash<long long, AccountSides> balances =
        sidesRead ? AllAccountSides(s.cnDat, s.intSelNewId, s.intSelOldId, QDate(), s.dtFinYrTo,
                                    true, sidesRead)
                  : QHash<long long, AccountSides>();
    if (!sidesRead) {
        tallyFailed(sidesRead, st);
        return out;
    }
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("SELECT ActId, ActName FROM ActMst WHERE ActGrpId = ? "
                                          "AND NewId = ? ORDER BY ActName"),
                           {grpId, s.intSelNewId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return out;
    }
    while (q.next()) {
        if (read) ++*read;
        TallyLine l;
        l.id = q.value(0).toLongLong();
        l.name = ZTISNullStr(q.value(1));
        l.debit = year.value(l.id).debit;
        l.credit = year.value(l.id).credit;
        l.balance = balances.value(l.id).net();
        if (anyFigure(l)) out.append(l);
    }
    return out;
}

// Returns twelve lines unless a read fails, as months without figures are kept too.
QList<TallyLine> TallyMonths(const YearContext& s, long long actId, WriteResult& st) {
    QList<TallyLine> out;
    // Counts from the first of the month in which the year starts. For a year from April 2024,
    // step 9 is January 2025: the line carries 2025 and its balance is taken on 31 January 2025,
    // while the day passed for debit and credit is 1 January 2024, of which mode 2 uses the month
    // number.
    const QDate start(s.dtFinYrFr.year(), s.dtFinYrFr.month(), 1);
    for (int i = 0; i < 12; ++i) {
        const QDate first = start.addMonths(i);
        TallyLine l;
        // The C locale gives English month names whatever the language of the machine.
        l.name = QLocale::c().standaloneMonthName(first.month());
        l.month = first.month();
        l.year = first.year();
        // Mode 2 takes the month by its number from the year's first month.
        const QDate day(s.dtFinYrFr.year(), first.month(), 1);
        WriteResult figures;
        l.debit = GetActDrCr(actId, day, day, QStringLiteral("DR"), s.cnDat, s.intSelNewId,
                             s.intSelOldId, 2, s.dtFinYrFr, figures);
        l.credit = GetActDrCr(actId, day, day, QStringLiteral("CR"), s.cnDat, s.intSelNewId,
                              s.intSelOldId, 2, s.dtFinYrFr, figures);
        l.balance = GetActBal(actId, first.addDays(first.daysInMonth() - 1), QStringLiteral("CL"),
                              s.cnDat, s.intSelNewId, s.intSelOldId, figures);
        if (tallyFailed(figures, st)) return out;
        out.append(l);
    }
    return out;
}

QList<TallyLine> TallyDays(const YearContext& s, long long actId, int month, int year,
                           WriteResult& st) {
    QList<TallyLine> out;
    const QDate first(year, month, 1);
    // A month or year that makes no date gives an empty list without marking st.
    if (!first.isValid()) return out;
    for (int d = 0; d < first.daysInMonth(); ++d) {
        const QDate day = first.addDays(d);
        WriteResult figures;
        TallyLine l;
        l.debit = GetActDrCr(actId, day, day, QStringLiteral("DR"), s.cnDat, s.intSelNewId,
                             s.intSelOldId, 1, s.dtFinYrFr, figures);
        l.credit = GetActDrCr(actId, day, day, QStringLiteral("CR"), s.cnDat, s.intSelNewId,
                              s.intSelOldId, 1, s.dtFinYrFr, figures);
        if (tallyFailed(figures, st)) return out;
        // Days without a debit or credit above zero are left out. The test stands before the
        // balance read, so that read is made only for days that will be listed.
        if (!(l.debit > Money()) && !(l.credit > Money())) continue;
        l.balance = GetActBal(actId, day, QStringLiteral("CL"), s.cnDat, s.intSelNewId,
                              s.intSelOldId, figures);
        if (tallyFailed(figures, st)) return out;
        l.date = day;
        l.name = QLocale::c().toString(day, QStringLiteral("dd-MMM-yyyy"));
        out.append(l);
    }
    return out;
}

// Finds the pairs of header and line in which the account stands on either side and shows the
// opposite account of each. The dates run from the day up to but not including the next, so a
// stored date with a time of day is still found.
QList<TallyPosting> TallyPostings(const YearContext& s, long long actId, const QDate& day,
                                  WriteResult& st) {
    QList<TallyPosting> out;
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("SELECT File1.File1Id, File2.File2Id, File1.DocId, File1.DocPref, "
                       "File1.DocNo, File1.ActId, File2.ActId, File1.ActEffect, File2.ActEffect, "
                       "File2.Amt FROM File1 CROSS JOIN File2 ON File2.File1Id = File1.File1Id "
                       "WHERE File1.NewId = ? AND File1.OldId = ? AND (File1.ActId = ? OR "
                       "File2.ActId = ?) AND File1.DocDate >= ? AND File1.DocDate < ? ORDER BY "
                       "File1.DocDate, File1.File1Id, File2.File2Id"),
        {s.intSelNewId, s.intSelOldId, actId, actId, day.toString(Qt::ISODate),
         day.addDays(1).toString(Qt::ISODate)});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnDat));
        return out;
    }
    // Keeps the names already read, since the same opposite account often recurs within a day. An
    // id without a row is remembered with an empty name and not looked up again.
    QHash<long long, QString> names;
    auto nameOf = [&](long long id) -> QString {
        const auto it = names.constFind(id);
        if (it != names.constEnd()) return *it;
        QSqlQuery n =
            runQuery(s.cnMst, QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"), {id});
        return names.insert(id, n.next() ? ZTISNullStr(n.value(0)) : QString()).value();
    };
    while (q.next()) {
        TallyPosting p;
        p.date = day;
        p.file1Id = q.value(0).toLongLong();
        p.file2Id = q.value(1).toLongLong();
        p.docId = q.value(2).toInt();
        p.docNo = ZTISNullStr(q.value(3)) + ZTISNullStr(q.value(4));
        p.type = GetDocTypeCode(p.docId);
        const Money amount = Money::fromDouble(ZTISNullNum(q.value(9)));
        // Tells which side the account is on; the header counts when both sides carry it.
        const bool header = q.value(5).toLongLong() == actId;
        // This is the effect of the opposite side, like the name below. With the account in the
        // header, column 8 is the line's effect, and a 1 there puts the amount in this account's
        // credit; other values put it in the debit.
        const QString effect = ZTISNullStr(q.value(header ? 8 : 7)).trimmed();
        p.account = nameOf(q.value(header ? 6 : 5).toLongLong());
        if (effect == QLatin1String("1"))
            p.credit = amount;
        else
            p.debit = amount;
        out.append(p);
    }
    return out;
}

}  // namespace hal
