/*
 * Reads, checks, saves and deletes the two levels of product groups: main groups in PrdGrpMn, and
 * sub groups in PrdGrpMst that point at their main group by PrdGrpMnId. The Save functions run
 * none of the checks, so a caller that wants them calls the matching Validate function first and
 * saves only when it returns no refusal. The Delete functions do their own checking: the row must
 * exist and have nothing filed under it, then the user is asked, then the row goes. A look-up that
 * fails on the way is told apart from the main result, so it does not by itself refuse a save or a
 * delete.
 */
#include "masters/product_groups.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "masters/master_messages.h"
#include "masters/master_store.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/told_in_order.h"

namespace hal {

using masters::compareForm;

namespace {

// True when another row of the company has the same compared text in column;
// the row being edited (id above 0) is left out. A read that fails is told
// (a note of st) and counts as no duplicate.
bool duplicateIn(const Session& s, const QString& table, const QString& keyColumn,
                 const QString& column, const QString& text, long long id, WriteResult& st) {
    WriteResult read;
    // Table and column names cannot be bound as values, so they are put into the text and have to
    // come from code, while the typed text is bound. With group 7 being edited, "steel " against
    // its own stored "Steel" is no duplicate, but " STEEL" in row 9 is. A new group has id 0,
    // which excludes no row with a positive key.
    const bool found =
        RecordExists(s.cnMst,
                     QStringLiteral("SELECT %1 FROM %2 WHERE UCase(Trim(%3)) = ? AND NewId = ? "
                                    "AND %4 <> ?")
                         .arg(column, table, column, keyColumn),
                     {compareForm(text), s.intSelNewId, id}, read);
    if (!read)
        tellOnTheWay(
            st, read.report ? *read.report
                            : UserMessage{read.message(), kTitleInformation, MsgIcon::Information});
    return found;
}

// Both validators build their refusals here, so these share one title and icon and differ only in
// the text and the focus name.
Refusal groupRefused(const QString& text, const QString& focus) {
    return Refusal{UserMessage{text, kTitleValidation, MsgIcon::Information}, focus};
}

const QString kGroupName = QStringLiteral("TxtName");
const QString kGroupCode = QStringLiteral("txtCode");

}  // namespace

// NOCASE puts "bolts" between "Angles" and "Channels"; a plain binary order would put it after
// every name that starts with a capital.
QList<MainGroupRef> ReadMainGroups(const Session& session) {
    QList<MainGroupRef> out;
    QSqlQuery q =
        runQuery(session.cnMst,
                 QStringLiteral("SELECT PrdGrpMnId, PrdGrpMnName, PrdGrpMnCode FROM PrdGrpMn "
                                "WHERE NewId = ? ORDER BY PrdGrpMnName COLLATE NOCASE"),
                 {session.intSelNewId});
    // The values fill MainGroupRef by position, so the column order of the SELECT and the member
    // order of the struct must change together.
    while (q.next())
        out.append({q.value(0).toLongLong(), ZTISNullStr(q.value(1)), ZTISNullStr(q.value(2))});
    return out;
}

// Finds the row by its key alone; the selected company plays no part here, unlike in
// ReadMainGroups.
std::optional<MainGroupRef> ReadMainGroupRef(const Session& session, long long mainId) {
    QSqlQuery q = runQuery(
        session.cnMst,
        QStringLiteral(
            "SELECT PrdGrpMnId, PrdGrpMnName, PrdGrpMnCode FROM PrdGrpMn WHERE PrdGrpMnId = ?"),
        {mainId});
    if (!q.next()) return std::nullopt;
    return MainGroupRef{q.value(0).toLongLong(), ZTISNullStr(q.value(1)), ZTISNullStr(q.value(2))};
}

std::optional<MainGroupData> ReadMainGroup(const Session& session, long long id) {
    QSqlQuery q =
        runQuery(session.cnMst,
                 QStringLiteral("SELECT PrdGrpMnName, PrdGrpMnCode, PrdGrpMnRmk FROM PrdGrpMn "
                                "WHERE PrdGrpMnId = ?"),
                 {id});
    if (!q.next()) return std::nullopt;
    // The id is the caller's, as the query fetches only the texts: column 0 is the name here, not
    // the key as in ReadMainGroupRef.
    return MainGroupData{id, ZTISNullStr(q.value(0)), ZTISNullStr(q.value(1)),
                         ZTISNullStr(q.value(2))};
}

std::optional<SubGroupData> ReadSubGroup(const Session& session, long long id) {
    // The LEFT JOIN keeps a sub group whose main group row is gone; an inner join would make it
    // look as if the sub group itself did not exist.
    QSqlQuery q =
        runQuery(session.cnMst,
                 QStringLiteral(
                     "SELECT g.PrdGrpMnId, m.PrdGrpMnName, g.PrdGrpName, g.PrdGrpCode, g.PrdGrpRmk "
                     "FROM PrdGrpMst g LEFT JOIN PrdGrpMn m ON m.PrdGrpMnId = g.PrdGrpMnId "
                     "WHERE g.PrdGrpId = ?"),
                 {id});
    if (!q.next()) return std::nullopt;
    SubGroupData g;
    g.id = id;
    // A NULL key converts to 0, which ValidateProductGroup later refuses as no main group chosen.
    g.mainId = q.value(0).toLongLong();
    g.mainName = ZTISNullStr(q.value(1));
    g.name = ZTISNullStr(q.value(2));
    g.code = ZTISNullStr(q.value(3));
    g.remark = ZTISNullStr(q.value(4));
    return g;
}

// The first check that fails decides the refusal, while look-ups that could not be read leave
// their notes in told even when the group passes.
std::optional<Refusal> ValidateMainGroup(const Session& session, const MainGroupData& g,
                                         WriteResult& told) {
    const QString table = QStringLiteral("PrdGrpMn"), key = QStringLiteral("PrdGrpMnId");
    if (g.name.trimmed().isEmpty())
        return groupRefused(QStringLiteral("Please enter Main Group name"), kGroupName);
    if (duplicateIn(session, table, key, QStringLiteral("PrdGrpMnName"), g.name, g.id, told))
        return groupRefused(QStringLiteral("This name already exists."), kGroupName);
    // The code is optional: a blank one skips the look-up, so several groups can go without a
    // code.
    if (!g.code.trimmed().isEmpty() &&
        duplicateIn(session, table, key, QStringLiteral("PrdGrpMnCode"), g.code, g.id, told))
        return groupRefused(QStringLiteral("This Code already exists."), kGroupCode);
    return std::nullopt;
}

std::optional<Refusal> ValidateProductGroup(const Session& session, const SubGroupData& g,
                                            WriteResult& told) {
    const QString table = QStringLiteral("PrdGrpMst"), key = QStringLiteral("PrdGrpId");
    if (g.name.trimmed().isEmpty())
        return groupRefused(QStringLiteral("Please enter Product Group name"), kGroupName);
    if (duplicateIn(session, table, key, QStringLiteral("PrdGrpName"), g.name, g.id, told))
        return groupRefused(QStringLiteral("This name already exists."), kGroupName);
    if (!g.code.trimmed().isEmpty() &&
        duplicateIn(session, table, key, QStringLiteral("PrdGrpCode"), g.code, g.id, told))
        return groupRefused(QStringLiteral("This code already exists."), kGroupCode);
    // Comes last, so a form with neither name nor main group is told about the name first. It
    // tests only that a group was chosen, not that its row still exists.
    if (g.mainId <= 0)
        return groupRefused(QStringLiteral("Please select group."), QStringLiteral("CboGroup"));
    return std::nullopt;
}

long long SaveMainGroup(Session& session, const MainGroupData& g, WriteResult& st) {
    long long saved = 0;
    st.take(saveKeyedRow(session.cnMst, QStringLiteral("PrdGrpMn"), QStringLiteral("PrdGrpMnId"),
                         g.id,
                         RowValues({QStringLiteral("NewId"), QStringLiteral("PrdGrpMnName"),
                                    QStringLiteral("PrdGrpMnCode"), QStringLiteral("PrdGrpMnRmk")},
                                   {session.intSelNewId, g.name, g.code, g.remark}),
                         &saved));
    return st ? saved : 0;
}

long long SaveProductGroup(Session& session, const SubGroupData& g, WriteResult& st) {
    long long saved = 0;
    // Longer texts are cut, not refused: a code of 25 characters is stored as its first 20.
    st.take(saveKeyedRow(
        session.cnMst, QStringLiteral("PrdGrpMst"), QStringLiteral("PrdGrpId"), g.id,
        RowValues(
            {QStringLiteral("NewId"), QStringLiteral("PrdGrpMnId"), QStringLiteral("PrdGrpName"),
             QStringLiteral("PrdGrpCode"), QStringLiteral("PrdGrpRmk")},
            {session.intSelNewId, g.mainId, g.name.left(200), g.code.left(20), g.remark.left(50)}),
        &saved));
    return st ? saved : 0;
}

// Searches the sub group table for the main group's key; a single match makes the answer false.
bool MainGroupHasNoGroups(const Session& session, long long mainId, WriteResult& st) {
    return !RecordExists(session.cnMst,
                         QStringLiteral("SELECT PrdGrpMnId FROM PrdGrpMst WHERE PrdGrpMnId = ?"),
                         {mainId}, st);
}

bool GroupHasNoProducts(const Session& session, long long groupId, WriteResult& st) {
    return !RecordExists(session.cnMst,
                         QStringLiteral("SELECT PrdGrpId FROM PrdMst WHERE PrdGrpId = ?"),
                         {groupId}, st);
}

namespace {

// The group delete's last step: "Are you sure" (Yes/No), then the row of
// table keyed id goes.
DeleteResult confirmAndDelete(Session& session, Prompter& prompter, const QString& table,
                              const QString& keyColumn, long long id) {
    DeleteResult r;
    // Any answer other than Yes cancels. The result's st is then untouched, so a caller has to
    // tell a cancelled delete from a done one by the outcome.
    if (prompter.message(masters::kAreYouSureDelete, masters::kTitleConfirm, MsgIcon::Question,
                         MsgButtons::YesNo) != MsgAnswer::Yes) {
        r.outcome = DeleteOutcome::Cancelled;
        return r;
    }
    r.st = deleteKeyedRows(session.cnMst, table, keyColumn, id);
    r.outcome = r.st ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
    return r;
}

}  // namespace

DeleteResult DeleteMainGroup(Session& session, long long mainId, Prompter& prompter) {
    DeleteResult r;
    // An id of 0 with no such row and a group deleted in the meantime both end here, before any
    // question is asked.
    if (!ReadMainGroup(session, mainId)) {
        r.st.fail(UserMessage{QStringLiteral("Select Group For Delete"),
                              masters::kTitleValidationLower, MsgIcon::Information});
        r.outcome = DeleteOutcome::Refused;
        return r;
    }
    // A check that cannot be read is told and counts as nothing under the group.
    WriteResult read;
    const bool noGroups = MainGroupHasNoGroups(session, mainId, read);
    // Shown before the answer is used, so a failed look-up reaches the user ahead of the question,
    // and its error stays out of the delete's own result.
    read.show(prompter);
    if (!noGroups) {
        r.st.fail(UserMessage{
            QStringLiteral(
                " There are some Sub Group under these Group, therefore it can't be delete"),
            masters::kTitleMessage, MsgIcon::Critical});
        r.outcome = DeleteOutcome::Refused;
        return r;
    }
    return confirmAndDelete(session, prompter, QStringLiteral("PrdGrpMn"),
                            QStringLiteral("PrdGrpMnId"), mainId);
}

// Takes the same steps as DeleteMainGroup one level down, where products in PrdMst are what blocks
// the delete.
DeleteResult DeleteSubGroup(Session& session, long long groupId, Prompter& prompter) {
    DeleteResult r;
    if (!ReadSubGroup(session, groupId)) {
        r.st.fail(UserMessage{QStringLiteral("Select Group For Delete"),
                              masters::kTitleValidationLower, MsgIcon::Information});
        r.outcome = DeleteOutcome::Refused;
        return r;
    }
    WriteResult read;
    const bool noProducts = GroupHasNoProducts(session, groupId, read);
    read.show(prompter);
    if (!noProducts) {
        r.st.fail(UserMessage{
            QStringLiteral(
                " There are some Product under these Group, therefore it can't be delete"),
            masters::kTitleMessage, MsgIcon::Critical});
        r.outcome = DeleteOutcome::Refused;
        return r;
    }
    // Reached only after both checks, so the user is not asked to confirm a delete that would then
    // be refused.
    return confirmAndDelete(session, prompter, QStringLiteral("PrdGrpMst"),
                            QStringLiteral("PrdGrpId"), groupId);
}

}  // namespace hal
