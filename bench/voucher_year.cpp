/*
 * Produces test years whose content depends only on the options, so that repeated runs work on the
 * same rows. The filler writes opening balances, then voucher headers with their lines, and
 * derives accounts, dates and sides from the running voucher number instead of from random values.
 * A separate helper creates and opens the set of files that a session needs but adds no vouchers;
 * a caller that wants them passes the year connection to the filler afterwards.
 */
#include "voucher_year.h"

#include <QSqlQuery>
#include <QVariantList>

#include "platform/database.h"
#include "schema/schema.h"

namespace hal::bench {

// Wraps around, so any n from 0 up gives a valid account: with 600 accounts, n = 599 gives 630 and
// n = 600 gives 31 again. The number of accounts must not be 0.
long long voucherAccount(const VoucherYearOptions& o, long long n) {
    return 31 + n % o.accounts;
}

// Ids are counted from 1 in each table, so the file is expected to hold no such rows yet.
void fillVoucherYear(const QSqlDatabase& db, const VoucherYearOptions& o) {
    Transaction tx(db);
    QSqlQuery opening(db), header(db), line(db);
    opening.prepare(
        QStringLiteral("INSERT INTO OpBal (OpBalId, NewId, OldId, SttsId, ActId, "
                       "OpAmt, ActGrpId) VALUES (?, ?, ?, '1', ?, ?, 4)"));
    header.prepare(QStringLiteral(
        "INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, DocDate, "
        "GrpId, ActId, ActEffect, DocAmt) VALUES (?, '69', 'JV', ?, ?, ?, '1', ?, 4, ?, ?, ?)"));
    line.prepare(
        QStringLiteral("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, "
                       "Amt) VALUES (?, ?, 4, ?, ?, ?)"));
    // Values are bound by position and must be listed in the order of the question marks.
    auto run = [](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        if (!q.exec()) qFatal("Could not fill the year");
    };
    // Balances alternate in sign and grow with the account: 100.25, -101.25, 102.25 and so on.
    for (int a = 0; a < o.accounts; ++a)
        run(opening,
            {a + 1, o.company, o.year, voucherAccount(o, a), (a % 2 ? -1 : 1) * (100.25 + a)});
    long long lineId = 0;
    for (long long v = 0; v < o.vouchers; ++v) {
        // Multiplying before dividing spreads the vouchers evenly in whole days. Of 100,000
        // vouchers, 0 to 273 fall on the first day, 274 on the second, and the last one 364 days
        // after the start.
        const QString date = o.yearStart.addDays(v * 365 / o.vouchers).toString(Qt::ISODate);
        const QString effect = v % 2 ? QStringLiteral("2") : QStringLiteral("1");
        const QString opposite = v % 2 ? QStringLiteral("1") : QStringLiteral("2");
        // The header carries the sum of its lines, 105 for ten lines of 10.5, on the opposite
        // side, so each voucher balances.
        const double amount = 10.5 * o.linesPerVoucher;
        // The test for zero comes first and keeps the modulo from dividing by it.
        const long long headerAct =
            o.bankEvery && v % o.bankEvery == 0 ? o.bankActId : voucherAccount(o, v * 7);
        run(header, {v + 1, v + 1, o.company, o.year, date, headerAct, effect, amount});
        // Steps of 61 give a voucher ten distinct accounts out of 600; those of the first one are
        // 32, 93 and so on up to 581. Line ids run on across vouchers.
        for (int l = 0; l < o.linesPerVoucher; ++l)
            run(line, {++lineId, v + 1, voucherAccount(o, v * 13 + l * 61 + 1), opposite, 10.5});
    }
    if (!tx.commit()) qFatal("Could not commit the year");
    execSql(db, QStringLiteral("ANALYZE"));
}

void openVoucherCompany(VoucherCompany& c, const VoucherYearOptions& o, const QString& name) {
    c.session = std::make_unique<Session>(c.dir.path());
    Session& s = *c.session;
    s.intSelNewId = o.company;
    s.intSelOldId = o.year;
    s.dtFinYrFr = o.yearStart;
    s.dtFinYrTo = o.yearStart.addYears(1).addDays(-1);
    auto open = [&](const char* file, schema::Role role) {
        const QString path = c.dir.filePath(QString::fromLatin1(file));
        if (!schema::createDatabaseFile(path, role, o.company).ok)
            qFatal("Could not create %s", file);
        // The caller's name is part of the connection name, so companies opened under different
        // names do not replace each other's connections.
        return openDatabase(name + u'_' + QString::fromLatin1(file), path);
    };
    s.cnDat = open("T11.sdb", schema::Role::YearData);
    s.cnMst = open("M1.sdb", schema::Role::Masters);
    s.cnSet = open("X1.sdb", schema::Role::CompanySettings);
    s.cnWork = open("DataWork.mdb", schema::Role::Work);
    s.cnDatSet = open("VUZEDAzu1.rad", schema::Role::Catalogue);
}

}  // namespace hal::bench
