/*
 * Reads, checks, saves and deletes the rows of ActGrpMst on the session's cnMst2 connection. One
 * check routine serves both CheckAccountGroup and a save whose id had to change, so the two apply
 * the same rules in the same order. The save and the delete open a transaction first and return
 * before the commit on any failure. A Refusal is a rule the user can act on, while a failed
 * WriteResult means that the database work did not succeed. The save reports the two apart; the
 * delete puts a refusal's text into its WriteResult.
 */
#include "accounts/account_groups.h"

#include <QSqlQuery>

#include "accounts/account_ids.h"
#include "accounts/group_types.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"

namespace hal {

namespace {

const QString kTable = QStringLiteral("ActGrpMst");
const QString kKey = QStringLiteral("ActGrpId");

// Another group of the company whose column, trimmed and upper-cased, is the text's.
bool otherGroupHas(const QSqlDatabase& db, const YearContext& session, const char* column,
                   const QString& text, long long id, WriteResult& st) {
    return OtherMasterHas(db, session.intSelNewId, kTable, kKey, column, text, id, st);
}

// An empty result has two meanings: with st good the group passed, with st failed a lookup could
// not be read.
std::optional<Refusal> checkOn(const QSqlDatabase& db, const YearContext& session,
                               const AccountGroup& g, WriteResult& st) {
    // The focus goes to the window's box of the field at fault.
    auto refuse = [](const char* text, const QString& title, const char* box) {
        return Refusal{{QString::fromUtf8(text), title, MsgIcon::Exclamation},
                       QString::fromLatin1(box)};
    };
    if (g.name.trimmed().isEmpty())
        return refuse("Please enter Account group name", kTitleValidation, "txtGrpName");
    if (otherGroupHas(db, session, "ActGrpName", g.name, g.id, st))
        return refuse("This group name already exists.", kTitleValidation, "txtGrpName");
    // The lookup gives false for a failed read as well as for a free name, so st has to be tested
    // before going on.
    if (!st) return std::nullopt;
    // A blank code is looked up too and compares equal to a null one, so one group of the company
    // may go without a code and the second is asked for it.
    if (otherGroupHas(db, session, "ActGrpCode", g.code, g.id, st)) {
        // Another group has no code either: what is missing is the code itself.
        if (g.code.trimmed().isEmpty())
            return refuse("Please enter Account group code", kTitleValidation, "txtGrpCode");
        return refuse("This group Code already exists.", kTitleValidation, "txtGrpName");
    }
    if (!st) return std::nullopt;
    if (GroupTypeNumber(g.type) < 0)
        return refuse("Please select the Group Type.", QStringLiteral("validation message"),
                      "cmbGrpType");
    return std::nullopt;
}

}  // namespace

// Nothing is reserved by this: the id is a proposal, and SaveAccountGroup looks it up again inside
// its transaction.
long long ProposedGroupId(const YearContext& session, WriteResult* st) {
    RowWriter writer(session.cnMst2);
    WriteResult local;
    const long long id = NextMasterId(writer, kTable, kKey, local);
    if (st) *st = local;
    return id;
}

// An empty result stands for a missing row and also for a query that has no row to step to because
// it failed.
std::optional<AccountGroup> ReadAccountGroup(const YearContext& session, long long id) {
    QSqlQuery q = runQuery(session.cnMst2,
                           QStringLiteral("SELECT ActGrpName, ActGrpCode, ActGrpType, ActGrpExt "
                                          "FROM ActGrpMst WHERE ActGrpId = ?"),
                           {id});
    if (!q.next()) return std::nullopt;
    AccountGroup g;
    g.id = id;
    g.name = ZTISNullStr(q.value(0));
    g.code = ZTISNullStr(q.value(1));
    g.type = ZTISNullStr(q.value(2));
    g.trading = IsTradingGroup(ZTISNullStr(q.value(3)));
    return g;
}

std::optional<Refusal> CheckAccountGroup(const YearContext& session, const AccountGroup& g,
                                         WriteResult& st) {
    return checkOn(session.cnMst2, session, g, st);
}

// Works on a copy, since the id may be replaced on the way. Callers take the final id from the
// result, where it stays 0 unless the commit succeeded.
GroupSave SaveAccountGroup(const YearContext& session, const AccountGroup& group, bool adding) {
    GroupSave out;
    AccountGroup g = group;
    const QSqlDatabase& db = session.cnMst2;
    Transaction tx(db);
    if (!tx.active()) {
        out.result.fail(tx.error());
        return out;
    }
    RowWriter writer(db);
    // One read answers two questions: whether the id is in use, and which ActGrpExt text an edit
    // has to build on.
    const std::optional<QVariantList> stored = writer.firstRow(
        QStringLiteral("SELECT ActGrpExt FROM ActGrpMst WHERE ActGrpId = ?"), {g.id}, out.result);
    if (!out.result) return out;
    if (adding && stored) {
        // Another user took the id meanwhile: a fresh one, and the checks again.
        g.id = NextMasterId(writer, kTable, kKey, out.result);
        if (!out.result) return out;
        // The checks leave out the row with the group's own id, so they must run with the new one;
        // the other user's group may hold the same name or code. The second test catches a check
        // that gave no refusal because its read failed.
        if ((out.refusal = checkOn(db, session, g, out.result)) || !out.result) return out;
    }
    RowValues row;
    row.set(QStringLiteral("ActGrpName"), g.name)
        .set(QStringLiteral("ActGrpType"), g.type)
        .set(QStringLiteral("ActGrpCode"), g.code)
        .set(QStringLiteral("OldId"), session.intSelOldId)
        .set(QStringLiteral("NewId"), session.intSelNewId);
    if (adding || !stored) {
        // An edit without a stored row means that the group was deleted meanwhile. It fails here
        // instead of being inserted again.
        if (!adding) {
            out.result.failDeleted();
            return out;
        }
        row.set(kKey, g.id).set(QStringLiteral("ActGrpExt"), WithTradingFlag({}, g.trading));
        writer.insertRow(kTable, row, out.result);
    } else {
        // The flag is applied to the text the row already holds, where a new row starts from an
        // empty one.
        row.set(QStringLiteral("ActGrpExt"),
                WithTradingFlag(ZTISNullStr(stored->value(0)), g.trading));
        writer.updateRow(kTable, kKey, g.id, row, out.result);
    }
    if (out.result && !tx.commit()) out.result.fail(tx.error());
    if (out.result) out.id = g.id;
    return out;
}

// Accounts are looked for first, so a reserved group that has accounts gets the message about the
// accounts.
std::optional<Refusal> GroupDeleteRefusal(const YearContext& session, long long id,
                                          WriteResult& st) {
    if (RecordExists(session.cnMst2, QStringLiteral("SELECT 1 FROM ActMst WHERE ActGrpId = ?"),
                     {id}, st))
        return Refusal{{QStringLiteral("There are some accounts under this group, therefore it "
                                       "can not be deleted."),
                        kTitleValidation, MsgIcon::Exclamation},
                       {}};
    // A failed read also looks like "no accounts", and without this test the group would seem free
    // to delete.
    if (!st) return std::nullopt;
    if (isReservedId(id))
        return Refusal{{QStringLiteral("Upto 30 are reserved groups names, these can be edited "
                                       "but can not be delete."),
                        QStringLiteral("Information"), MsgIcon::Information},
                       {}};
    return std::nullopt;
}

WriteResult DeleteAccountGroup(const YearContext& session, long long id) {
    WriteResult st;
    Transaction tx(session.cnMst2);
    if (!tx.active()) {
        st.fail(tx.error());
        return st;
    }
    if (const std::optional<Refusal> r = GroupDeleteRefusal(session, id, st)) {
        st.refuse(r->message.text);
        return st;
    }
    if (!st) return st;
    RowWriter writer(session.cnMst2);
    int rows = 0;
    if (!writer.exec(QStringLiteral("DELETE FROM ActGrpMst WHERE ActGrpId = ?"), {id}, st, &rows))
        return st;
    // A DELETE that matches no row is no SQL error, so the row count alone shows that the group
    // was already gone.
    if (rows == 0) {
        st.refuse(twoLines(QStringLiteral("Please search again."),
                           QStringLiteral("Some body else has deleted this record.")));
        return st;
    }
    if (!tx.commit()) st.fail(tx.error());
    return st;
}

}  // namespace hal
