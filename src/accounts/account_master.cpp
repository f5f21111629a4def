/*
 * Reads and saves an account that is spread over ActMst, ActLimit for the credit terms and ActDet
 * for the address and tax details. SaveAccount runs the write helpers one after another in a
 * single masters transaction, and a helper that returns false ends the save with the reason in the
 * shared WriteResult. A change of group also opens a transaction on the year file, where
 * RegroupAccount stamps the new group on the rows of the account. One column list ties ActDet to
 * AccountDetails for the read, the write and the test for emptiness, which keeps the three in
 * step.
 */
#include "accounts/account_master.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "accounts/account_ids.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"

namespace hal {

namespace {

const QString kActMst = QStringLiteral("ActMst");
const QString kActId = QStringLiteral("ActId");

// A detail box: its ActDet column and the member of AccountDetails it comes from.
struct DetailColumn {
    const char* column;
    QString AccountDetails::*member;
};

// A field added to this list is read, written and counted by isEmpty at once. The party type and
// the PAN are not in it and have their own code.
const QList<DetailColumn>& detailColumns() {
    using D = AccountDetails;
    static const QList<DetailColumn> columns = {
        {"MAdd1", &D::add1},        {"MAdd2", &D::add2},       {"MAdd3", &D::add3},
        {"MCity", &D::city},        {"MPin", &D::pin},         {"MState", &D::state},
        {"MCountry", &D::country},  {"MPhoneR", &D::phoneR},   {"MPhoneO", &D::phoneO},
        {"MMobile", &D::mobile},    {"MEmail", &D::email},     {"MURL", &D::url},
        {"CSTNo", &D::cstNo},       {"ExRegNo", &D::exRegNo},  {"BSTNo", &D::sstNo},
        {"EccNo", &D::eccNo},       {"ExRng", &D::exRange},    {"ExCom", &D::exComm},
        {"ExDiv", &D::exDiv},       {"LBTNo", &D::vendorCode}, {"GSTIN", &D::gstin},
        {"CityCode", &D::cityCode},
    };
    return columns;
}

bool otherAccountHas(const QSqlDatabase& db, const YearContext& session, const char* column,
                     const QString& text, long long id, WriteResult& st) {
    return OtherMasterHas(db, session.intSelNewId, QStringLiteral("ActMst"),
                          QStringLiteral("ActId"), column, text, id, st);
}

// As in the group checks, an empty result means "passed" only while st is good; callers have to
// test both.
std::optional<Refusal> checkOn(const QSqlDatabase& db, const YearContext& session, const Account& a,
                               WriteResult& st) {
    // The focus goes to the window's box of the field at fault.
    auto refuse = [](const char* text, const char* box) {
        return Refusal{{QString::fromUtf8(text), kTitleValidation, MsgIcon::Exclamation},
                       QString::fromLatin1(box)};
    };
    if (a.name.trimmed().isEmpty()) return refuse("Please enter Account name", "txtActName");
    if (a.groupId == 0) return refuse("Please select account group.", "cmbGrp");
    if (otherAccountHas(db, session, "ActName", a.name, a.id, st))
        return refuse("This account name already exists.", "txtActName");
    // A blank code is not compared, so several accounts may go without one. The test of st comes
    // first because a failed name lookup also gives false, and the next query should not run after
    // it.
    if (st && !a.code.trimmed().isEmpty() &&
        otherAccountHas(db, session, "ActUsrCode1", a.code, a.id, st))
        return refuse("This code already exists.", "txtActCode");
    return std::nullopt;
}

bool writeAccountRow(RowWriter& w, const YearContext& session, const Account& a, long long id,
                     bool adding, WriteResult& st) {
    RowValues row;
    // Columns left empty are written as empty text (a null QString binds as Null).
    row.set(QStringLiteral("ActName"), a.name)
        .set(QStringLiteral("ActGrpId"), a.groupId)
        .set(QStringLiteral("NewId"), session.intSelNewId)
        .set(QStringLiteral("OldId"), session.intSelOldId)
        .set(QStringLiteral("ActType"), QStringLiteral(""))
        .set(QStringLiteral("ActUsrCode1"), a.code)
        .set(QStringLiteral("ActUsrCode2"), 0)
        .set(QStringLiteral("Mstts"), a.mstts)
        .set(QStringLiteral("GSTStateCode"), a.gstStateCode)
        .set(QStringLiteral("GSTStateName"), a.gstStateName)
        .set(QStringLiteral("PANNo"), a.pan);
    if (!adding) {
        int rows = 0;
        if (!w.updateRow(kActMst, kActId, id, row, st, &rows)) return false;
        // An update that matches no row is no SQL error; the count of 0 is what shows that the
        // account has been deleted.
        if (rows == 0) st.failDeleted();
        return st.ok;
    }
    row.set(kActId, id);
    return w.insertRow(kActMst, row, st);
}

// The account's ActLimit row, found by ActId: the one a deleted account left
// behind under the same id is taken over, as it always was.
bool writeLimit(RowWriter& w, const YearContext& session, const Account& a, long long id,
                WriteResult& st) {
    RowValues row;
    row.set(QStringLiteral("NewId"), session.intSelNewId)
        .set(QStringLiteral("ActLimitDr"), a.creditAmount)
        .set(QStringLiteral("ActLimitDays"), a.creditDays)
        .set(QStringLiteral("ActLimitExt1"), 0)
        .set(QStringLiteral("ActLimitExt2"), QStringLiteral(" "))
        .set(kActId, id);
    // With several rows for one account the lowest ActLimitId is taken. ReadAccount sorts the same
    // way, so the row that was read is the row rewritten.
    const std::optional<QVariantList> found = w.firstRow(
        QStringLiteral("SELECT ActLimitId FROM ActLimit WHERE ActId = ? ORDER BY ActLimitId"), {id},
        st);
    // Without this test a failed read would look like a missing row and lead to a second one being
    // inserted.
    if (!st) return false;
    if (found)
        return w.updateRow(QStringLiteral("ActLimit"), QStringLiteral("ActLimitId"),
                           found->value(0), row, st);
    // The key comes straight from nextKey, not from NextMasterId, as the range up to 30 is
    // reserved for groups and accounts only.
    const long long limitId =
        w.nextKey(QStringLiteral("ActLimit"), QStringLiteral("ActLimitId"), st);
    if (limitId == 0) return false;
    row.set(QStringLiteral("ActLimitId"), limitId);
    return w.insertRow(QStringLiteral("ActLimit"), row, st);
}

// With no detail and no PAN the ActDet row is removed; a party type alone does not keep it. The
// PAN itself is stored in ActMst, but it is enough to keep the row.
bool writeDetails(RowWriter& w, const Account& a, long long id, WriteResult& st) {
    if (a.details.isEmpty() && a.pan.isEmpty())
        return w.exec(QStringLiteral("DELETE FROM ActDet WHERE ActId = ?"), {id}, st);
    RowValues row;
    row.set(QStringLiteral("MName"), QStringLiteral(""))
        .set(QStringLiteral("MSirName"), QStringLiteral(""))
        .set(QStringLiteral("MWLL"), QStringLiteral(""));
    // Each text is cut to the width the schema gives its column: with a width of 10, a text of 12
    // characters loses its last two.
    for (const DetailColumn& c : detailColumns())
        row.set(QString::fromLatin1(c.column),
                (a.details.*c.member)
                    .left(schema::textWidth(schema::Role::Masters, QStringLiteral("ActDet"),
                                            QString::fromLatin1(c.column))));
    // MType counts from 1 where the list counts from 0, so "Supplier" at index 2 is stored as 3. A
    // text outside the list gives -1 and leaves MType out of the row, so an update keeps the
    // number already there.
    const int type = PartyTypeTexts().indexOf(a.partyType);
    if (type >= 0) row.set(QStringLiteral("MType"), type + 1);
    int rows = 0;
    // The update is tried first and its row count replaces a lookup. The columns added below it go
    // into a new row only, so an edit leaves their stored values alone.
    if (!w.updateRow(QStringLiteral("ActDet"), kActId, id, row, st, &rows)) return false;
    if (rows > 0) return true;
    row.set(kActId, id)
        .set(QStringLiteral("MCityId"), 0)
        .set(QStringLiteral("MStateId"), 0)
        .set(QStringLiteral("MCountryId"), 0);
    for (const char* empty : {"MPhoneO1", "MPhoneO2", "MPhoneO3", "MPhoneO4", "MFax"})
        row.set(QString::fromLatin1(empty), QStringLiteral(""));
    return w.insertRow(QStringLiteral("ActDet"), row, st);
}

}  // namespace

// Gives the number as stored, not the text; for a row written by writeDetails it is the index in
// PartyTypeTexts plus one.
int partyMType(const YearContext& s, long long actId, WriteResult& notes) {
    return static_cast<int>(GetSqlNumberNoted(
        s.cnMst, QStringLiteral("Select MType from ActDet where ActId = ?"), {actId}, notes));
}

// The order is part of the stored data, since MType is derived from the position. Moving a text or
// inserting one before others would change what existing rows mean.
const QStringList& PartyTypeTexts() {
    static const QStringList texts = {QStringLiteral("Manufacturer"), QStringLiteral("Importer"),
                                      QStringLiteral("Supplier"), QStringLiteral("None")};
    return texts;
}

// The texts are not trimmed, so a single space counts as content.
bool AccountDetails::isEmpty() const {
    for (const DetailColumn& c : detailColumns())
        if (!(this->*c.member).isEmpty()) return false;
    return true;
}

// The failure report is dropped here, which leaves an id of 0 as the only sign of it.
long long ProposedAccountId(const YearContext& session) {
    RowWriter writer(session.cnMst2);
    WriteResult st;
    return NextMasterId(writer, kActMst, kActId, st);
}

// Only the ActMst row is required. An account without a row in ActLimit or ActDet comes back with
// the defaults of Account in those fields.
std::optional<Account> ReadAccount(const YearContext& session, long long id) {
    const QSqlDatabase& db = session.cnMst2;
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT ActName, ActUsrCode1, ActGrpId, Mstts, "
                                          "GSTStateCode, GSTStateName, PANNo FROM ActMst "
                                          "WHERE ActId = ?"),
                           {id});
    if (!q.next()) return std::nullopt;
    Account a;
    a.id = id;
    a.name = ZTISNullStr(q.value(0));
    a.code = ZTISNullStr(q.value(1));
    a.groupId = q.value(2).toLongLong();
    a.mstts = q.value(3).toInt();
    a.gstStateCode = ZTISNullStr(q.value(4));
    a.gstStateName = ZTISNullStr(q.value(5));
    a.pan = ZTISNullStr(q.value(6));
    QSqlQuery limit = runQuery(db,
                               QStringLiteral("SELECT ActLimitDr, ActLimitDays FROM ActLimit "
                                              "WHERE ActId = ? ORDER BY ActLimitId"),
                               {id});
    if (limit.next()) {
        a.creditAmount = limit.value(0).toDouble();
        a.creditDays = limit.value(1).toInt();
    }
    QSqlQuery det = runQuery(db, QStringLiteral("SELECT * FROM ActDet WHERE ActId = ?"), {id});
    if (det.next()) {
        const QSqlRecord r = det.record();
        // The values are fetched by column name, so the order of columns in ActDet does not
        // matter.
        for (const DetailColumn& c : detailColumns())
            a.details.*c.member = ZTISNullStr(r.value(QString::fromLatin1(c.column)));
        // A null MType reads as 0. Only 1 to 4 name a type, 3 giving index 2, "Supplier"; other
        // numbers leave partyType unset.
        const int type = r.value(QStringLiteral("MType")).toInt();
        if (type >= 1 && type <= PartyTypeTexts().size()) a.partyType = PartyTypeTexts()[type - 1];
    }
    return a;
}

QString GroupName(const YearContext& session, long long groupId, WriteResult& st) {
    return GetSqlText(session.cnMst2,
                      QStringLiteral("SELECT ActGrpName FROM ActGrpMst WHERE ActGrpId = ?"),
                      {groupId}, st);
}

QString GroupTypeOf(const YearContext& session, long long groupId, WriteResult& st) {
    return GetSqlText(session.cnMst2,
                      QStringLiteral("SELECT ActGrpType FROM ActGrpMst WHERE ActGrpId = ?"),
                      {groupId}, st)
        .trimmed();
}

std::optional<Refusal> CheckAccount(const YearContext& session, const Account& a, WriteResult& st) {
    return checkOn(session.cnMst2, session, a, st);
}

// These tables keep a copy of the group beside the account id, so a change of group has to reach
// each of them. It stops at the first failure with earlier tables already updated, and therefore
// has to run inside the caller's transaction.
bool RegroupAccount(RowWriter& w, long long actId, long long groupId, WriteResult& st) {
    // Table, group column, account column.
    static const QList<std::tuple<const char*, const char*, const char*>> stamps = {
        {"AgA1", "GrpId", "ActId"},  {"AgA2", "GrpId", "ActId"},     {"File1", "GrpId", "ActId"},
        {"File2", "GrpId", "ActId"}, {"OpBal", "ActGrpId", "ActId"}, {"SP", "Grp1Id", "Act1Id"},
        {"SP", "Grp2Id", "Act2Id"},  {"SPOrd", "GrpId", "ActId"},
    };
    // SP is listed twice because its rows name two accounts, each with its own group column: an
    // account found in Act2Id changes Grp2Id and leaves Grp1Id alone.
    for (const auto& [table, group, account] : stamps) {
        const QString t = QString::fromLatin1(table);
        // A table that the file does not have is skipped and is not an error.
        if (!w.hasTable(t)) continue;
        RowValues row;
        row.set(QString::fromLatin1(group), groupId);
        if (!w.updateWhere(t, row, QString::fromLatin1(account) + QStringLiteral(" = ?"), {actId},
                           st))
            return false;
    }
    return true;
}

AccountSave SaveAccount(const YearContext& session, const Account& account, bool adding,
                        long long previousGroupId,
                        const std::optional<QList<ProfitShare>>& shares) {
    AccountSave out;
    Account a = account;
    // The stamps are rewritten only when the group differs from the previous one and a year file
    // is open; otherwise the masters alone are written.
    const bool regroup = account.groupId != previousGroupId && session.cnDat2.isOpen();
    // Both files' locks are taken before anything is written, masters first.
    Transaction masters(session.cnMst2);
    if (!masters.active()) {
        out.result.fail(masters.error());
        return out;
    }
    // Optional, so that the year file is locked only for a change of group. It is declared at this
    // level because it has to last until its commit below.
    std::optional<Transaction> year;
    if (regroup) {
        year.emplace(session.cnDat2);
        if (!year->active()) {
            out.result.fail(year->error());
            return out;
        }
    }
    RowWriter w(session.cnMst2);
    WriteResult& st = out.result;
    // An id of 0 is what ProposedAccountId gives after a failure; here the id is drawn again,
    // inside the transaction.
    if (adding && a.id == 0) a.id = NextMasterId(w, kActMst, kActId, st);
    if (!st) return out;
    const std::optional<QVariantList> stored =
        w.firstRow(QStringLiteral("SELECT ActId FROM ActMst WHERE ActId = ?"), {a.id}, st);
    if (!st) return out;
    // If 57 was proposed and is now the largest stored id, the account gets 58. The checks need
    // the new id: with 57 they would leave out the other user's row and miss a duplicate name
    // there.
    if (adding && stored) {
        // Another user took the id meanwhile: a fresh one, and the checks again.
        a.id = NextMasterId(w, kActMst, kActId, st);
        if (!st) return out;
        if ((out.refusal = checkOn(session.cnMst2, session, a, st)) || !st) return out;
    }
    // ActMst goes first, so an edit of a deleted account stops here, before limits, shares or
    // details are written under its id.
    if (!writeAccountRow(w, session, a, a.id, adding, st) || !writeLimit(w, session, a, a.id, st))
        return out;
    // Without a list the stored shares stay untouched; an empty list is still handed on.
    if (shares && !WriteProfitShares(w, *shares, a.id, st)) return out;
    if (!writeDetails(w, a, a.id, st)) return out;
    if (regroup) {
        RowWriter yw(session.cnDat2);
        if (!RegroupAccount(yw, a.id, a.groupId, st)) return out;
        // The year file is committed while the masters are still open, so a failure here ends the
        // save with no masters change committed.
        if (!year->commit()) {
            st.fail(year->error());
            return out;
        }
    }
    if (!masters.commit()) {
        st.fail(masters.error());
        return out;
    }
    // Set only after the commits, so an id other than 0 means that the account was saved.
    out.id = a.id;
    return out;
}

}  // namespace hal
