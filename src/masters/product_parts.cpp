/*
 * Reads and writes the captions of the five part lists and the values held in each list. Captions
 * live in PrdCaption, one row per company, while the values of each list have a table of their
 * own, whose names partTable builds from the list's number. Reads and the duplicate check are
 * limited to the session's selected company through NewId. The save and delete functions run their
 * checks first, put refusals and failures in a WriteResult for the caller to show, and write only
 * when the checks let them pass.
 */
#include "masters/product_parts.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "masters/master_messages.h"
#include "masters/master_store.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

namespace {

// In the order of PartCaptionTexts: SavePartCaptions pairs these names with the captions by
// position.
const QStringList kCaptionColumns = {QStringLiteral("Cap1"), QStringLiteral("Cap2"),
                                     QStringLiteral("Cap3"), QStringLiteral("Cap4"),
                                     QStringLiteral("Cap5")};

struct CaptionRow {
    long long id = 0;
    PartCaptionTexts caps;
};

// The company's caption rows by ascending id. The order matters: the first row is the one that
// ReadPartCaptions keeps, SavePartCaptions rewrites and PartCategories reads.
QList<CaptionRow> captionRows(const Session& s) {
    QList<CaptionRow> rows;
    QSqlQuery q =
        runQuery(s.cnMst,
                 QStringLiteral("SELECT PrdCapId, Cap1, Cap2, Cap3, Cap4, Cap5 FROM PrdCaption "
                                "WHERE NewId = ? ORDER BY PrdCapId"),
                 {s.intSelNewId});
    while (q.next()) {
        CaptionRow r;
        r.id = q.value(0).toLongLong();
        // Column 0 is the id, so caption i stands in column i + 1.
        for (int i = 0; i < 5; ++i) r.caps[i] = ZTISNullStr(q.value(i + 1));
        rows.append(r);
    }
    return rows;
}

}  // namespace

PartCaptionTexts ReadPartCaptions(Session& session, WriteResult& told) {
    const QList<CaptionRow> rows = captionRows(session);
    if (rows.isEmpty()) return {};
    // Starts at 1 to spare the row whose captions are returned. A delete that fails is noted and
    // the loop goes on with the next row.
    for (int i = 1; i < rows.size(); ++i)
        told.noteFailure(deleteKeyedRows(session.cnMst, QStringLiteral("PrdCaption"),
                                         QStringLiteral("PrdCapId"), rows[i].id));
    return rows.first().caps;
}

PartCaptionTexts PartHeadings(Session& session, const PartCaptionTexts& designTexts,
                              WriteResult& told) {
    // The test is for a row, not for texts: a row with five empty captions still replaces the
    // design texts.
    if (captionRows(session).isEmpty()) return designTexts;
    return ReadPartCaptions(session, told);
}

// Checks the first caption before anything is read, then asks for consent if products exist, then
// writes. Each early return sets its own outcome, and declining leaves the stored captions
// untouched.
CaptionSaveResult SavePartCaptions(Session& session, const PartCaptionTexts& captions,
                                   Prompter& prompter) {
    CaptionSaveResult r;
    if (captions[0].isEmpty()) {
        r.st.fail(UserMessage{QStringLiteral("Enter Caption Name."),
                              masters::kTitleValidationCapital, MsgIcon::Information});
        r.outcome = CaptionSave::NoFirstCaption;
        return r;
    }
    WriteResult read;
    const bool anyProduct = RecordExists(
        session.cnMst, QStringLiteral("SELECT PrdId FROM PrdMst WHERE PrdId > 0"), {}, read);
    read.show(prompter);
    if (anyProduct) {
        const MsgAnswer a = prompter.message(
            QStringLiteral("Data Integrity Error. There are Products in the Product Master.\n"
                           "Do you want to continue?"),
            kAppTitle, MsgIcon::Exclamation, MsgButtons::YesNo);
        if (a != MsgAnswer::Yes) {
            r.outcome = CaptionSave::Declined;
            return r;
        }
    }
    const QList<CaptionRow> rows = captionRows(session);
    // Must line up with NewId, OldId and then Cap1 to Cap5 in the column list below: seven values
    // for seven columns.
    QVariantList values{session.intSelNewId, session.intSelOldId};
    for (const QString& c : captions) values << c;
    long long id = 0;
    // An id of 0 adds the company's first row; otherwise the row with the lowest id is rewritten,
    // so that saving again does not add a second one.
    r.st.take(saveKeyedRow(
        session.cnMst, QStringLiteral("PrdCaption"), QStringLiteral("PrdCapId"),
        rows.isEmpty() ? 0 : rows.first().id,
        RowValues(QStringList{QStringLiteral("NewId"), QStringLiteral("OldId")} + kCaptionColumns,
                  values),
        &id));
    // The id handed back decides the outcome: it starts at 0 and counts as saved only once it is
    // above that.
    r.outcome = id > 0 ? CaptionSave::Saved : CaptionSave::Failed;
    return r;
}

QList<PartCategory> PartCategories(const Session& session) {
    QList<PartCategory> out;
    const QList<CaptionRow> rows = captionRows(session);
    if (rows.isEmpty()) return out;
    // The part number comes from the caption's position, not from a running count: captions "A",
    // "", "C" give parts 1 and 3.
    for (int i = 0; i < 5; ++i)
        if (!rows.first().caps[i].isEmpty()) out.append({i + 1, rows.first().caps[i]});
    return out;
}

QList<PartValue> ReadPartValues(const Session& session, int part) {
    // Table and column names cannot be bound as query values, so they are put into the SQL text;
    // they come from partTable, never from typed text.
    const PartTable t = partTable(part);
    QList<PartValue> out;
    QSqlQuery q =
        runQuery(session.cnMst,
                 QStringLiteral("SELECT %1, %2 FROM %3 WHERE NewId = ? ORDER BY %2 COLLATE NOCASE")
                     .arg(t.key, t.name, t.table),
                 {session.intSelNewId});
    while (q.next()) out.append({q.value(0).toLongLong(), ZTISNullStr(q.value(1))});
    return out;
}

PartValueSave SavePartValue(Session& session, int part, long long id, const QString& name,
                            WriteResult& st, long long* savedId) {
    const PartTable t = partTable(part);
    auto validation = [](const QString& text) {
        return UserMessage{text, masters::kTitleValidationCapital, MsgIcon::Information};
    };
    // A check that cannot be read is told and counts as no row.
    auto exists = [&](const QString& sql, const QVariantList& values) {
        WriteResult read;
        const bool found = RecordExists(session.cnMst, sql, values, read);
        st.noteFailure(read);
        return found;
    };
    if (name.isEmpty()) {
        st.fail(validation(QStringLiteral("Enter name of Product.")));
        return PartValueSave::EmptyName;
    }
    // The row being edited is left out by its id; a new value has id 0 and is compared with all
    // the company's rows. The typed name goes through compareForm to meet the upper-cased, trimmed
    // column.
    if (exists(
            QStringLiteral("SELECT %1 FROM %2 WHERE UCase(Trim(%3)) = ? AND NewId = ? AND %1 <> ?")
                .arg(t.key, t.table, t.name),
            {masters::compareForm(name), session.intSelNewId, id})) {
        st.fail(validation(QStringLiteral("Product Name already entered.")));
        return PartValueSave::Duplicate;
    }
    // A value whose row went meanwhile is written again as a new one.
    if (id > 0 &&
        !exists(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(t.key, t.table), {id}))
        id = 0;
    long long saved = 0;
    // The stored name is cut at 40 characters. The id is 0 here for a new value and for one whose
    // row was no longer found.
    st.take(saveKeyedRow(
        session.cnMst, t.table, t.key, id,
        RowValues({QStringLiteral("NewId"), t.name}, {session.intSelNewId, name.left(40)}),
        &saved));
    if (!st) return PartValueSave::Failed;
    // Written only after a successful save; on a refusal or failure the caller's variable keeps
    // its value.
    if (savedId) *savedId = saved;
    st.note(validation(QStringLiteral("Product Record saved.")));
    return PartValueSave::Saved;
}

DeleteResult DeletePartValue(Session& session, int part, long long id, const QString& text,
                             Prompter& prompter) {
    DeleteResult r;
    const PartTable t = partTable(part);
    WriteResult read;
    // The key name serves twice: for part 3, PrdId3 is the key of PrdMst3 and also the column of
    // PrdMst that refers to it.
    const bool used = RecordExists(
        session.cnMst, QStringLiteral("SELECT PrdId FROM PrdMst WHERE %1 = ?").arg(t.key), {id},
        read);
    read.show(prompter);
    if (used) {
        r.st.fail(UserMessage{QStringLiteral("Can't Delete. Products found for this category."),
                              masters::kTitleValidationCapital, MsgIcon::Critical});
        r.outcome = DeleteOutcome::Refused;
        return r;
    }
    // Asked only once no product was found to use the value, with No as the default button.
    if (prompter.message(QStringLiteral("Are you sure to delete \n") + text, kAppTitle,
                         MsgIcon::Question, MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes) {
        r.outcome = DeleteOutcome::Cancelled;
        return r;
    }
    r.st = deleteKeyedRows(session.cnMst, t.table, t.key, id);
    r.outcome = r.st ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
    return r;
}

// Numbers outside 1 to 5 are pulled to the nearest end, so 0 gives PrdMst1 and 9 gives PrdMst5; a
// table name outside the five is never built.
PartTable partTable(int part) {
    const QString k = QString::number(qBound(1, part, 5));
    return {QStringLiteral("PrdMst") + k, QStringLiteral("PrdId") + k,
            QStringLiteral("PrdName") + k};
}

}  // namespace hal
