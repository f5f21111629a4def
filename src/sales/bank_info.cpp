/*
 * Reads and stores the bank details behind an invoice's payment, all in the database behind
 * session.cnMst. The BOCI reads go through bociRows, which joins one column list with the caller's
 * condition and leaves each row to bociOf, so list and reader must agree on positions.
 * SaveBankInfo writes in the order the keys demand: the account's own rows, then the BOCI row,
 * then the BankSet row that carries the BOCI key. The functions keep no state between calls; what
 * a dialog shows is fetched anew each time.
 */
#include "sales/bank_info.h"

#include <QSqlQuery>

#include "core/session.h"
#include "platform/database.h"
#include "platform/write_result.h"

namespace hal::sales {
namespace {

// bociOf reads these by position, so a column added or moved here shifts its indexes: 0 to 2 are
// the two ids and the country, 3 to 12 the details.
const QString kBociColumns = QStringLiteral(
    "BOCIId, ActId, CountryName, BankName, StateName, CityName, SWIFTCode, ACNo, IBANNo, ACName, "
    "ChipsABANo, FedwireABANo, ChipsUIDNo");

// The details are filled as an aggregate, in the order CountryBankDetails declares its fields.
// Reordering that struct would put texts into the wrong fields without a compile error, since they
// are all QString.
BociRow bociOf(const QSqlQuery& q) {
    auto t = [&](int i) { return q.value(i).toString(); };
    BociRow r;
    r.bociId = q.value(0).toLongLong();
    r.actId = q.value(1).toLongLong();
    r.countryName = t(2);
    r.details = {t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11), t(12)};
    return r;
}

// `where` becomes part of the SQL text, so callers pass fixed conditions and give what the user
// typed through `values`, bound to the question marks. The order by BOCIId makes the first row the
// one with the lowest id, on which bociRow and bociByCountry rely.
QList<BociRow> bociRows(Session& session, const QString& where, const QVariantList& values) {
    QList<BociRow> out;
    QSqlQuery q =
        runQuery(session.cnMst,
                 QStringLiteral("Select ") + kBociColumns + QStringLiteral(" from BOCI where ") +
                     where + QStringLiteral(" Order By BOCIId"),
                 values);
    while (q.next()) out << bociOf(q);
    return out;
}

}  // namespace

QList<BankAccount> bankAccounts(Session& session) {
    QList<BankAccount> out;
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("Select ActMst.ActId, ActMst.ActName from ActMst, "
                                          "ActGrpMst where ActMst.ActGrpId = ActGrpMst.ActGrpId "
                                          "And ActMst.NewId = ? And ActGrpMst.ActGrpType = 'BANK' "
                                          "Order By ActMst.ActName"),
                           {session.intSelNewId});
    while (q.next()) out << BankAccount{q.value(0).toLongLong(), q.value(1).toString()};
    return out;
}

// The join needs a row in both tables, so an account without an ActDet row gives nothing, even
// though its number stands in ActMst. The eight columns are selected in the order of
// OwnBankDetails' fields.
std::optional<OwnBankDetails> ownBankDetails(Session& session, long long actId) {
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("Select ActMst.ActUsrCode1, ActDet.CSTNo, ActDet.MAdd1, "
                                          "ActDet.MAdd2, ActDet.MAdd3, ActDet.MCity, "
                                          "ActDet.MState, ActDet.MCountry from ActMst, ActDet "
                                          "where ActMst.ActId = ActDet.ActId And ActMst.ActId = ?"),
                           {actId});
    if (!q.next()) return std::nullopt;
    auto t = [&](int i) { return q.value(i).toString(); };
    return OwnBankDetails{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7)};
}

std::optional<BociRow> bociRow(Session& session, long long bociId) {
    const QList<BociRow> rows = bociRows(session, QStringLiteral("BOCIId = ?"), {bociId});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

QList<BociRow> countriesOf(Session& session, long long actId) {
    return bociRows(session, QStringLiteral("ActId = ?"), {actId});
}

// Both sides are trimmed and put in capitals, so " India" finds "INDIA". With rows of accounts 5
// and 9 for the country, actId 9 gets its own row; actId 0 or 7 gets the row with the lowest
// BOCIId.
std::optional<BociRow> bociByCountry(Session& session, const QString& country, long long actId) {
    const QList<BociRow> rows = bociRows(session, QStringLiteral("upper(trim(CountryName)) = ?"),
                                         {country.trimmed().toUpper()});
    if (rows.isEmpty()) return std::nullopt;
    // Another bank's details must not stand in for the chosen bank's own:
    // its OK would write them over the bank's row.
    for (const BociRow& r : rows)
        if (actId > 0 && r.actId == actId) return r;
    return rows.first();
}

// PrintSet is read as text and turned into a number, so 0 stands for a pair without a row and also
// for a text that is no number.
int bankPrintSetting(Session& session, long long actId, long long bociId) {
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("Select PrintSet from BankSet where ActId = ? And "
                                          "BOCIId = ? Order By BankSetId"),
                           {actId, bociId});
    return q.next() ? q.value(0).toString().trimmed().toInt() : 0;
}

BankInfoSaved SaveBankInfo(Session& session, const BankInfoEntry& e) {
    BankInfoSaved out;
    const long long actId = e.actId;
    auto t = [](const QString& s) { return s.trimmed(); };
    // Each early return leaves the remaining steps undone, with the failure in `st`. An account
    // that is not in ActMst skips only its own details; the BOCI and BankSet rows are still
    // written.
    out.result = writeInTransaction(session.cnMst, [&](RowWriter& w, WriteResult& st) {
        // The account's own details, when the account is there.
        if (w.firstRow(QStringLiteral("Select ActId from ActMst where ActId = ?"), {actId}, st)) {
            RowValues a;
            a.set(QStringLiteral("ActUsrCode1"), t(e.own.accNo));
            if (!w.updateRow(QStringLiteral("ActMst"), QStringLiteral("ActId"), actId, a, st))
                return;
            RowValues d;
            d.set(QStringLiteral("CSTNo"), t(e.own.swiftCode))
                .set(QStringLiteral("MAdd1"), t(e.own.add1))
                .set(QStringLiteral("MAdd2"), t(e.own.add2))
                .set(QStringLiteral("MAdd3"), t(e.own.add3))
                .set(QStringLiteral("MCity"), t(e.own.city))
                .set(QStringLiteral("MState"), t(e.own.state))
                .set(QStringLiteral("MCountry"), t(e.own.country));
            int n = 0;
            if (!w.updateRow(QStringLiteral("ActDet"), QStringLiteral("ActId"), actId, d, st, &n))
                return;
            // No ActDet row was touched, so the account has none yet and one is added. ActId joins
            // the values only here, because the update above already uses it as its key.
            if (n == 0) {
                d.set(QStringLiteral("ActId"), QVariant(actId));
                if (!w.insertRow(QStringLiteral("ActDet"), d, st)) return;
            }
        }
        // An empty answer from firstRow can mean a missing account or a failed read; `st` tells
        // them apart.
        if (!st) return;
        // The country's row of the account.
        auto found = w.firstRow(QStringLiteral("Select BOCIId from BOCI where ActId = ? And "
                                               "upper(trim(CountryName)) = ? Order By BOCIId"),
                                {actId, t(e.country).toUpper()}, st);
        // Without this check a failed lookup would pass for a country not yet stored, and the
        // branch below would add a second row for it.
        if (!st) return;
        const CountryBankDetails& c = e.details;
        RowValues b;
        // CountryName is written on an update as well: a row stored as "India" and found by
        // "INDIA" is renamed to "INDIA".
        b.set(QStringLiteral("CountryName"), t(e.country))
            .set(QStringLiteral("ActId"), QVariant(actId))
            .set(QStringLiteral("BankName"), t(c.bankName))
            .set(QStringLiteral("StateName"), t(c.state))
            .set(QStringLiteral("CityName"), t(c.city))
            .set(QStringLiteral("SWIFTCode"), t(c.swiftCode))
            .set(QStringLiteral("ACNo"), t(c.accNo))
            .set(QStringLiteral("IBANNo"), t(c.iban))
            .set(QStringLiteral("ACName"), t(c.accName))
            .set(QStringLiteral("ChipsABANo"), t(c.chipsAba))
            .set(QStringLiteral("FedwireABANo"), t(c.fedwireAba))
            .set(QStringLiteral("ChipsUIDNo"), t(c.chipsUid));
        long long bociId = 0;
        if (found) {
            bociId = (*found)[0].toLongLong();
            if (!w.updateRow(QStringLiteral("BOCI"), QStringLiteral("BOCIId"), bociId, b, st))
                return;
        } else {
            // A new row needs its key before the insert, and the BankSet row below needs the same
            // key, so it is kept in bociId on both branches.
            bociId = w.nextKey(QStringLiteral("BOCI"), QStringLiteral("BOCIId"), st);
            if (!st) return;
            b.set(QStringLiteral("BOCIId"), QVariant(bociId));
            if (!w.insertRow(QStringLiteral("BOCI"), b, st)) return;
        }
        // The print setting of the pair.
        auto set = w.firstRow(QStringLiteral("Select BankSetId from BankSet where ActId = ? And "
                                             "BOCIId = ? Order By BankSetId"),
                              {actId, bociId}, st);
        if (!st) return;
        RowValues p;
        p.set(QStringLiteral("PrintSet"), QString::number(e.printSetting));
        if (set) {
            if (!w.updateRow(QStringLiteral("BankSet"), QStringLiteral("BankSetId"), (*set)[0], p,
                             st))
                return;
        } else {
            const long long id =
                w.nextKey(QStringLiteral("BankSet"), QStringLiteral("BankSetId"), st);
            if (!st) return;
            // The pair is set only on a new row; an existing one was found by these very values.
            p.set(QStringLiteral("BankSetId"), QVariant(id))
                .set(QStringLiteral("ActId"), QVariant(actId))
                .set(QStringLiteral("BOCIId"), QVariant(bociId));
            if (!w.insertRow(QStringLiteral("BankSet"), p, st)) return;
        }
        out.bociId = bociId;
    });
    if (!out.result) {
        // The id may already be set when the transaction fails at its end, so it is taken back: a
        // caller sees a BOCIId only together with a successful result.
        out.bociId = 0;
        // A database failure is told as the dialog tells it; a full disk, a
        // folder that cannot be written or a busy file keep the message that
        // says what to do.
        WriteResult& r = out.result;
        // The general message is built only when nothing more exact is known: no report, no
        // refusal, no row deleted meanwhile, no recognised trouble and no concurrency error.
        if (!r.report && r.refusal.isEmpty() && !r.deletedMeanwhile &&
            troubleOf(r.error) == WriteTrouble::None && !r.error.isConcurrency())
            r.report = UserMessage{QStringLiteral("Populating ") + QString::number(r.error.number) +
                                       u' ' + r.error.description,
                                   QStringLiteral("Information Message"), MsgIcon::Information};
    }
    return out;
}

}  // namespace hal::sales
