#include "accounts/account_tally.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include "accounts/account_balances.h"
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

bool tallyFailed(const QString& error, WriteResult& st) {
    if (error.isEmpty()) return false;
    st.fail(DbError{-1, error, QStringLiteral("Drill Down")});
    return true;
}

}  // namespace

QList<TallyLine> TallyGroups(const Session& s, WriteResult& st) {
    QList<TallyLine> out;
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
        TallyLine l;
        l.id = q.value(0).toLongLong();
        l.name = ZTISNullStr(q.value(1));
        QString error;
        l.debit = GetGrpDrCr(l.id, s.dtFinYrFr, s.dtFinYrTo, QStringLiteral("DR"), s.cnDat,
                             s.intSelNewId, s.intSelOldId, 1, s.dtFinYrFr, &error);
        l.credit = GetGrpDrCr(l.id, s.dtFinYrFr, s.dtFinYrTo, QStringLiteral("CR"), s.cnDat,
                              s.intSelNewId, s.intSelOldId, 1, s.dtFinYrFr, &error);
        l.balance = GetGrpBal(l.id, s.dtFinYrTo, QStringLiteral("CL"), s.cnDat, s.intSelNewId,
                              s.intSelOldId, &error);
        if (tallyFailed(error, st)) return out;
        if (anyFigure(l)) out.append(l);
    }
    return out;
}

QList<TallyLine> TallyAccounts(const Session& s, long long grpId, WriteResult& st) {
    QList<TallyLine> out;
    QHash<long long, AccountSides> year, balances;
    QString error;
    if (!AllAccountSides(s.cnDat, s.intSelNewId, s.intSelOldId, s.dtFinYrFr, s.dtFinYrTo, true,
                         year, &error) ||
        !AllAccountSides(s.cnDat, s.intSelNewId, s.intSelOldId, QDate(), s.dtFinYrTo, true,
                         balances, &error)) {
        tallyFailed(error, st);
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

QList<TallyLine> TallyMonths(const Session& s, long long actId, WriteResult& st) {
    QList<TallyLine> out;
    const QDate start(s.dtFinYrFr.year(), s.dtFinYrFr.month(), 1);
    for (int i = 0; i < 12; ++i) {
        const QDate first = start.addMonths(i);
        TallyLine l;
        l.name = QLocale::c().standaloneMonthName(first.month());
        l.month = first.month();
        l.year = first.year();
        // Mode 2 takes the month by its number from the year's first month.
        const QDate day(s.dtFinYrFr.year(), first.month(), 1);
        QString error;
        l.debit = GetActDrCr(actId, day, day, QStringLiteral("DR"), s.cnDat, s.intSelNewId,
                             s.intSelOldId, 2, s.dtFinYrFr, &error);
        l.credit = GetActDrCr(actId, day, day, QStringLiteral("CR"), s.cnDat, s.intSelNewId,
                              s.intSelOldId, 2, s.dtFinYrFr, &error);
        l.balance = GetActBal(actId, first.addDays(first.daysInMonth() - 1), QStringLiteral("CL"),
                              s.cnDat, s.intSelNewId, s.intSelOldId, &error);
        if (tallyFailed(error, st)) return out;
        out.append(l);
    }
    return out;
}

}  // namespace hal
