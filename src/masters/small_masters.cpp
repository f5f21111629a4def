/*
 * Lists, reads, checks, saves and deletes the rows of four small master tables with one set of
 * functions. What differs between the tables sits in a Desc record that desc picks by SmallMaster;
 * the functions take table names and messages from it, and switch on the master where the columns
 * themselves differ. A save runs its checks first and writes afterwards; a delete searches the
 * tables that may refer to the row, then asks, then removes it. The master rows are reached
 * through the session's cnMst connection, the UQC catalogue through cnDatSet.
 */
#include "masters/small_masters.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "masters/master_messages.h"
#include "masters/master_store.h"
#include "masters/year_files.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "security/passwords.h"

namespace hal {

namespace {

struct Reference {
    QString table;
    QString column;
};

// Everything that sets one master apart from the others.
struct Desc {
    // table, key and nameColumn are pasted into SQL as text, so they must hold plain identifiers.
    // The records below fill the members by position: a member added or moved here must be added
    // or moved in all four.
    QString table, key, nameColumn;
    QString emptyMessage;
    QStringList titles;
    QList<int> widths;
    bool password = false;
    // These two lists are what the delete searches before it removes a row. A new column that
    // stores one of these keys has to be entered here, or a row still named by that column would
    // count as free.
    QList<Reference> masterRefs;    // in the company masters file
    QList<YearReference> yearRefs;  // in every year file of the company
    QString savedMessage;
    QString enterName;
    QString duplicateOnSave;
    QString duplicateOnLeave;
    bool clearsDuplicate = true;
};

// Gives the constant record of a master. The records are function statics, built on the first call
// and kept until the program ends, so callers may hold the reference. The field record is returned
// after the switch, which leaves every path with a value and needs no default case.
const Desc& desc(SmallMaster m) {
    static const Desc unit{QStringLiteral("UnitMst"),
                           QStringLiteral("UnitId"),
                           QStringLiteral("UnitName"),
                           QStringLiteral("There is no record in the Unit master"),
                           {QStringLiteral("Unit Name"), QStringLiteral("Unit's Short Name"),
                            QStringLiteral("Unit Id")},
                           {3400, 2000, 0},
                           false,
                           {{QStringLiteral("PrdMst"), QStringLiteral("PrdUnit1Id")},
                            {QStringLiteral("PrdMst"), QStringLiteral("Unit2Id")},
                            {QStringLiteral("BOM1"), QStringLiteral("OPUnitId")},
                            {QStringLiteral("BOM1"), QStringLiteral("OPUnit2Id")},
                            {QStringLiteral("BOM2"), QStringLiteral("IPUnitId")},
                            {QStringLiteral("BOM2"), QStringLiteral("Unit2Id")},
                            {QStringLiteral("BOM3"), QStringLiteral("BPUnitId")},
                            {QStringLiteral("BOM3"), QStringLiteral("BPUnit2Id")},
                            {QStringLiteral("AutoIsue1"), QStringLiteral("IsuUnitId")},
                            {QStringLiteral("AutoIsue1"), QStringLiteral("AIUnit2Id")},
                            {QStringLiteral("AutoIsue2"), QStringLiteral("AI2UnitId")},
                            {QStringLiteral("AutoIsue2"), QStringLiteral("AI2Unit2Id")}},
                           {{QStringLiteral("SPDet"), QStringLiteral("UnitId")},
                            {QStringLiteral("SPDet"), QStringLiteral("Unit2Id")},
                            {QStringLiteral("SF2"), QStringLiteral("UnitId")},
                            {QStringLiteral("PSF2"), QStringLiteral("UnitId")},
                            {QStringLiteral("SPOrdDet"), QStringLiteral("UnitId")},
                            {QStringLiteral("OpStk"), QStringLiteral("UnitId")},
                            {QStringLiteral("OpStk"), QStringLiteral("UnitId1")},
                            {QStringLiteral("OpStkPrty"), QStringLiteral("UnitId")},
                            {QStringLiteral("OpStkPrty"), QStringLiteral("UnitId1")},
                            {QStringLiteral("PrdEntDet"), QStringLiteral("UnitId")},
                            {QStringLiteral("EX1"), QStringLiteral("ExUnitId")}},
                           QStringLiteral("Unit Entry Saved."),
                           QStringLiteral("Enter Unit Name."),
                           QStringLiteral("Unit Name already exist"),
                           QStringLiteral("Unit Name already exist"),
                           true};
    static const Desc pack{
        QStringLiteral("PackMst"),
        QStringLiteral("TypeId"),
        QStringLiteral("PackType"),
        QStringLiteral("There is no record in the Pack Type master"),
        {QStringLiteral("Sr. No."), QStringLiteral("Pack Method Name"), QStringLiteral("Type Id")},
        {1000, 3500, 0},
        true,
        {{QStringLiteral("PrdPack"), QStringLiteral("TypeId")}},
        {{QStringLiteral("SPDet"), QStringLiteral("PackId")}},
        QStringLiteral("Pack Type Entry Saved."),
        QStringLiteral("Enter Pack Method Name."),
        QStringLiteral("Pack Method Name already exist"),
        QStringLiteral("Pack Method already exist"),
        false};
    static const Desc term{
        QStringLiteral("TermMst"),
        QStringLiteral("TermId"),
        QStringLiteral("TermName"),
        QStringLiteral("There is no record in the Term master"),
        {QStringLiteral("Sr. No."), QStringLiteral("Term Name"), QStringLiteral("Term Id")},
        {1000, 3900, 0},
        false,
        {},
        {{QStringLiteral("SPTerm"), QStringLiteral("TermId")},
         {QStringLiteral("SPOrdTerm"), QStringLiteral("TermId")},
         {QStringLiteral("SPOATerm"), QStringLiteral("TermId")}},
        QStringLiteral("Term Entry Saved."),
        QStringLiteral("Enter Term Name."),
        QStringLiteral("Term Name already exist"),
        QStringLiteral("Term Name already exist"),
        true};
    // With no year references, the delete skips YearFilesUse for extra fields; a value in
    // PrdDetFld is the one reference that keeps a field from deletion.
    static const Desc field{QStringLiteral("PrdFld"),
                            QStringLiteral("PrdFldId"),
                            QStringLiteral("PrdFldName"),
                            QStringLiteral("There is no record in the Field Master"),
                            {QStringLiteral("Extra Field Name"), QStringLiteral("Field Validation"),
                             QStringLiteral("Field Id")},
                            {2000, 3400, 0},
                            true,
                            {{QStringLiteral("PrdDetFld"), QStringLiteral("PrdFldId")}},
                            {},
                            QStringLiteral("Field Entry Saved."),
                            QStringLiteral("Enter Field Name."),
                            QStringLiteral("Name already exist."),
                            QStringLiteral("Name already exist."),
                            true};
    switch (m) {
        case SmallMaster::Unit:
            return unit;
        case SmallMaster::Pack:
            return pack;
        case SmallMaster::Term:
            return term;
        case SmallMaster::Field:
            break;
    }
    return field;
}

// Tells whether another row has the text as its name. Case and outer blanks of the stored value do
// not count: " Box " is compared as "BOX" with what compareForm makes of the text. The row with
// the given id is left out, so an entry being edited does not collide with itself; with id 0,
// while adding, no row with a real key is left out.
bool nameTaken(const Session& s, const QString& table, const QString& key, const QString& column,
               const QString& text, long long id, WriteResult& st) {
    // The multi-argument arg fills both places of %1 in one pass. Identifiers cannot be bound as
    // values, so they are inserted into the text, while the typed name and the id are bound; a
    // name with an apostrophe therefore needs no escaping.
    return RecordExists(s.cnMst,
                        QStringLiteral("SELECT %1 FROM %2 WHERE UCase(Trim(%1)) = ? AND %3 <> ?")
                            .arg(column, table, key),
                        {masters::compareForm(text), id}, st);
}

enum class Use { Free, Used, Failed };

// A check that cannot be read fails st with why and counts as Failed.
Use mastersUse(const Session& s, const QList<Reference>& refs, long long id, WriteResult& st) {
    for (const Reference& r : refs) {
        // A table or column that the masters file lacks cannot hold a reference and is passed
        // over; querying it would make the statement fail and block the delete.
        if (!tableExists(s.cnMst, r.table) || !s.cnMst.record(r.table).contains(r.column)) continue;
        QSqlQuery q = runQuery(
            s.cnMst, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(r.table, r.column),
            {id});
        if (!q.isActive()) {
            st.fail(UsageCheckFailed(q.lastError().text()));
            return Use::Failed;
        }
        if (q.next()) return Use::Used;
    }
    return Use::Free;
}

}  // namespace

// Runs the master's own query, then turns each row into two texts and the key. The positions read
// in the second switch follow the column order of the first: units and fields have the key third,
// packs and terms second. A query that fails gives no rows and so an empty list.
QList<MasterListRow> ReadMasterList(const Session& session, SmallMaster master) {
    QList<MasterListRow> out;
    QSqlQuery q;
    switch (master) {
        case SmallMaster::Unit:
            q = runQuery(
                session.cnMst,
                QStringLiteral("SELECT UnitName, UnitsName, UnitId FROM UnitMst ORDER BY UnitId"));
            break;
        case SmallMaster::Pack:
            // NOCASE sorts ASCII letters regardless of case; by plain byte order "Tin" would come
            // before "bag", since capitals have the lower codes.
            q = runQuery(
                session.cnMst,
                QStringLiteral(
                    "SELECT PackType, TypeId FROM PackMst ORDER BY PackType COLLATE NOCASE"));
            break;
        case SmallMaster::Term:
            q = runQuery(session.cnMst,
                         QStringLiteral("SELECT TermName, TermId FROM TermMst ORDER BY TermId"));
            break;
        case SmallMaster::Field:
            q = runQuery(session.cnMst,
                         QStringLiteral("SELECT PrdFldName, PrdFldValId, PrdFldId FROM PrdFld "
                                        "WHERE NewId = ? ORDER BY PrdFldName COLLATE NOCASE"),
                         {session.intSelNewId});
            break;
    }
    int n = 0;
    while (q.next()) {
        ++n;
        switch (master) {
            case SmallMaster::Unit:
                out.append(
                    {ZTISNullStr(q.value(0)), ZTISNullStr(q.value(1)), q.value(2).toLongLong()});
                break;
            case SmallMaster::Pack:
            case SmallMaster::Term:
                // The number is the row's place in this reading, not a stored value: the third
                // pack by name shows 3, and a new pack sorted ahead of it makes it 4.
                out.append({QString::number(n), ZTISNullStr(q.value(0)), q.value(1).toLongLong()});
                break;
            case SmallMaster::Field:
                out.append({ZTISNullStr(q.value(0)), FieldKindListText(q.value(1).toInt()),
                            q.value(2).toLongLong()});
                break;
        }
    }
    return out;
}

QString EmptyListMessage(SmallMaster master) {
    return desc(master).emptyMessage;
}
QStringList ListColumnTitles(SmallMaster master) {
    return desc(master).titles;
}
QList<int> ListColumnWidths(SmallMaster master) {
    return desc(master).widths;
}
bool EditDeleteNeedsPassword(SmallMaster master) {
    return desc(master).password;
}
bool LeaveClearsDuplicate(SmallMaster master) {
    return desc(master).clearsDuplicate;
}

// The searches come before the question, so the user is not asked about a row that cannot go.
// Failures met while searching are shown here at once; the st returned carries the in-use refusal
// or the outcome of the removal, which the caller shows.
DeleteResult DeleteMasterEntry(Session& session, SmallMaster master, long long id,
                               Prompter& prompter) {
    const Desc& d = desc(master);
    DeleteResult r;
    auto end = [&r](DeleteOutcome outcome) {
        r.outcome = outcome;
        return r;
    };
    auto inUse = [&] {
        r.st.fail(UserMessage{masters::kInUseMessage, masters::kTitleValidationCapital,
                              MsgIcon::Critical});
        return end(DeleteOutcome::Refused);
    };
    if (d.password && !CheckEditDeletePassword(session, prompter))
        return end(DeleteOutcome::Refused);
    // The checks' reads go before the question: what they tell is shown as
    // it comes.
    WriteResult read;
    const Use inMasters = mastersUse(session, d.masterRefs, id, read);
    read.show(prompter);
    // A search that could not be completed ends the delete instead of counting the row as free,
    // unlike the name checks of SaveMasterEntry, which let the save continue.
    if (inMasters == Use::Failed) return end(DeleteOutcome::Failed);
    if (inMasters == Use::Used) return inUse();
    if (!d.yearRefs.isEmpty()) {
        WriteResult yearRead;
        const UsageResult inYears = YearFilesUse(session, d.yearRefs, id, yearRead);
        yearRead.show(prompter);
        switch (inYears) {
            case UsageResult::Free:
                break;
            case UsageResult::FileMissing:
                return end(DeleteOutcome::Refused);
            case UsageResult::Failed:
                return end(DeleteOutcome::Failed);
            case UsageResult::Used:
                return inUse();
        }
    }
    if (prompter.message(QStringLiteral("Are you sure to delete the entry?"),
                         masters::kTitleConfirmCapital, MsgIcon::Question,
                         MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
        return end(DeleteOutcome::Cancelled);
    r.st = deleteKeyedRows(session.cnMst, d.table, d.key, id);
    return end(r.st ? DeleteOutcome::Deleted : DeleteOutcome::Failed);
}

// The position in this list is the kind stored in PrdFldValId, because the entry window gives each
// text its index as data. A new kind therefore belongs at the end, and needs a case in
// FieldKindListText and a higher bound in SaveMasterEntry.
QStringList FieldKindEntryTexts() {
    return {QStringLiteral("No Validation"), QStringLiteral("No Blank & AplphaNumeric"),
            QStringLiteral("Non Negative Numeric, can be zero."),
            QStringLiteral("Numeric value greater than zero."),
            QStringLiteral("Any numeric value")};
}

// A kind outside 0 to 4 gives an empty text, so a stored 7 shows as a blank cell; a null column
// was already read as 0 and shows "No Validation".
QString FieldKindListText(int kind) {
    switch (kind) {
        case 0:
            return QStringLiteral("No Validation");
        case 1:
            return QStringLiteral("No Blank & Aplphanumeric");
        case 2:
            return QStringLiteral("Non Negative Numeric, can be zero.");
        case 3:
            return QStringLiteral("Numeric value greater than zero.");
        case 4:
            return QStringLiteral("Any numeric value");
        default:
            return QString();
    }
}

QList<GstUqc> ReadGstUqcList(const Session& session) {
    QList<GstUqc> out;
    QSqlQuery q = runQuery(session.cnDatSet,
                           QStringLiteral("SELECT UQCId, UQCName FROM GSTUQC ORDER BY UQCName"));
    while (q.next()) out.append({q.value(0).toLongLong(), ZTISNullStr(q.value(1))});
    return out;
}

// Gives nothing when the id has no row or the query fails, since next is false in both cases. Just
// the members that the master stores are filled; the others keep their defaults.
std::optional<MasterEntry> ReadMasterEntry(const Session& session, SmallMaster master,
                                           long long id) {
    QSqlQuery q;
    switch (master) {
        case SmallMaster::Unit:
            q = runQuery(
                session.cnMst,
                QStringLiteral("SELECT UnitName, UnitsName, GSTUQC FROM UnitMst WHERE UnitId = ?"),
                {id});
            break;
        case SmallMaster::Pack:
            q = runQuery(session.cnMst,
                         QStringLiteral("SELECT PackType FROM PackMst WHERE TypeId = ?"), {id});
            break;
        case SmallMaster::Term:
            q = runQuery(session.cnMst,
                         QStringLiteral("SELECT TermName FROM TermMst WHERE TermId = ?"), {id});
            break;
        case SmallMaster::Field:
            q = runQuery(
                session.cnMst,
                QStringLiteral("SELECT PrdFldName, PrdFldValId FROM PrdFld WHERE PrdFldId = ?"),
                {id});
            break;
    }
    if (!q.next()) return std::nullopt;
    MasterEntry e;
    e.id = id;
    e.name = ZTISNullStr(q.value(0));
    if (master == SmallMaster::Unit) {
        e.shortName = ZTISNullStr(q.value(1));
        e.uqc = ZTISNullStr(q.value(2));
    }
    if (master == SmallMaster::Field) e.fieldKind = q.value(1).toInt();
    return e;
}

WriteResult CheckNameOnLeave(const Session& session, SmallMaster master, EntryBox box,
                             const QString& text, long long id) {
    WriteResult st;
    if (text.trimmed().isEmpty()) return st;
    const Desc& d = desc(master);
    // The box counts only for units, which alone have a second name column; the other masters have
    // their name column checked whatever box is passed.
    const bool shortName = master == SmallMaster::Unit && box == EntryBox::ShortName;
    const QString column = shortName ? QStringLiteral("UnitsName") : d.nameColumn;
    if (nameTaken(session, d.table, d.key, column, text, id, st))
        st.refuse(shortName ? QStringLiteral("Unit's Short Name already exist")
                            : d.duplicateOnLeave);
    return st;
}

QString entryNameBox(SmallMaster master) {
    switch (master) {
        case SmallMaster::Unit:
            return QStringLiteral("txtUnit_0");
        case SmallMaster::Pack:
            return QStringLiteral("txtPack");
        case SmallMaster::Term:
            return QStringLiteral("txtTerm");
        case SmallMaster::Field:
            break;
    }
    return QStringLiteral("txtFld");
}

// Checks in order, returns at the first refusal, and writes once all checks have passed. The id in
// the result stays 0 on a refusal and on a failed write, which is how the window knows to stay
// open.
EntrySave SaveMasterEntry(Session& session, SmallMaster master, const MasterEntry& entry) {
    const Desc& d = desc(master);
    EntrySave out;
    auto refuse = [&](const QString& text, EntryBox box, bool clear,
                      const QString& title = masters::kTitleValidationCapital) {
        const QString focus = box == EntryBox::ShortName ? QStringLiteral("txtUnit_1")
                              : box == EntryBox::Uqc     ? QStringLiteral("cmbUQC")
                                                         : entryNameBox(master);
        out.refusal = Refusal{UserMessage{text, title, MsgIcon::Information}, focus};
        out.clearRefusedBox = clear;
        return out;
    };
    // A check that cannot be read is told and counts the name as free.
    auto taken = [&](const QString& column, const QString& text) {
        WriteResult read;
        const bool found = nameTaken(session, d.table, d.key, column, text, entry.id, read);
        out.result.noteFailure(read);
        return found;
    };
    if (entry.name.trimmed().isEmpty()) return refuse(d.enterName, EntryBox::Name, false);
    if (taken(d.nameColumn, entry.name))
        return refuse(d.duplicateOnSave, EntryBox::Name, d.clearsDuplicate);
    QStringList columns{d.nameColumn};
    QVariantList values{entry.name};
    if (master == SmallMaster::Unit) {
        if (entry.shortName.trimmed().isEmpty())
            return refuse(QStringLiteral("Enter Unit's Short Name."), EntryBox::ShortName, false);
        if (taken(QStringLiteral("UnitsName"), entry.shortName))
            return refuse(QStringLiteral("Unit's Short Name already exist"), EntryBox::ShortName,
                          true);
        if (entry.uqc.trimmed().isEmpty())
            return refuse(QStringLiteral("Please select GST UQC."), EntryBox::Uqc, false,
                          kTitleValidation);
        columns << QStringLiteral("UnitsName") << QStringLiteral("GSTUQC");
        // The chosen code is stored by its name, not its id, cut to 30 characters.
        values << entry.shortName << entry.uqc.left(30);
    }
    if (master == SmallMaster::Field) {
        // The lists are replaced, not extended, because a field row also carries the session's
        // NewId, by which ReadMasterList selects it. The kind is forced into 0 to 4: 7 is stored
        // as 4 and -1 as 0.
        columns = QStringList{QStringLiteral("NewId"), d.nameColumn, QStringLiteral("PrdFldValId")};
        values = QVariantList{session.intSelNewId, entry.name, qBound(0, entry.fieldKind, 4)};
    }
    long long id = 0;
    // saveKeyedRow gets the entry's id, 0 while adding, and hands back the row's key through the
    // last argument. That key goes to out.id after the failure test, so the window gets no key for
    // a save that failed.
    out.result.take(
        saveKeyedRow(session.cnMst, d.table, d.key, entry.id, RowValues(columns, values), &id));
    if (!out.result) return out;
    out.result.note(UserMessage{d.savedMessage, kAppTitle, MsgIcon::Information});
    out.id = id;
    return out;
}

}  // namespace hal
