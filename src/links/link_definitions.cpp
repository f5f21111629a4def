/*
 * Loads the material link definitions into a grid of texts, applies the cell, key and row rules to
 * that grid, and writes it back in one transaction. LoadDocKinds comes first, because LoadLinkDefs
 * and CommitLinkCell turn document ids into names and names into ids through its lists. Edits
 * change only the grid and the list of removed ids; the database is written in SaveLinkDefs alone.
 * The grid ends in an empty row for a new definition, and several loops stop one short of the end
 * to leave it out. Captions are for display: the hidden number, id and family columns hold what is
 * saved.
 */
#include "links/link_definitions.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "masters/year_files.h"
#include "platform/database.h"

namespace hal {
namespace {

// Form used for comparing names and captions, so " qty " matches "Qty". The cells themselves keep
// the text as it was entered.
QString key(const QString& text) {
    return text.trimmed().toUpper();
}

Refusal linkRefusal(const QString& text, const QString& title) {
    return {{text, title, MsgIcon::Information}, {}};
}

Refusal inUseRefusal() {
    return {{kLinkInUseMessage, kTitleValidationMesasge, MsgIcon::Critical}, {}};
}

// An empty cell converts to 0, so a row not yet saved has id 0; callers test for an id above 0 to
// recognise a saved definition.
long long idOf(const QStringList& row) {
    return row[linkcol::DefId].trimmed().toLongLong();
}

// Needed after a row is taken out, since SrNo is stored text and does not follow the row's
// position by itself.
void renumber(LinkGrid& grid) {
    for (int i = 0; i < grid.size(); ++i) grid[i][linkcol::SrNo] = QString::number(i + 1);
}

// Columns of one kind choice: module, document, family, id.
struct KindColumns {
    int module, doc, family, id;
};
// These two sets let the same code serve the base and the next side of a link; a new column of a
// kind choice has to be added to both.
constexpr KindColumns kBase{linkcol::BaseModule, linkcol::BaseDoc, linkcol::BaseType,
                            linkcol::BaseId};
constexpr KindColumns kNext{linkcol::NextModule, linkcol::NextDoc, linkcol::NextType,
                            linkcol::NextId};

// Leaves the module in place. The emptied id reads as 0, which CheckLinkDef reports as a document
// still to be selected.
void clearKind(QStringList& row, const KindColumns& c) {
    row[c.doc].clear();
    row[c.family].clear();
    row[c.id].clear();
}

LinkCellResult written(int moveTo) {
    return {LinkCellResult::Written, std::nullopt, moveTo};
}
LinkCellResult refused(const QString& text) {
    return {LinkCellResult::Refused, linkRefusal(text, kTitleValidationMessage), -1};
}

// Emptying the module clears only that cell, and the cursor stays. The document, family and id
// remain, so entering the same module again keeps the document.
LinkCellResult commitModule(QStringList& row, const KindColumns& c, const QString& text,
                            const LinkDocKinds& kinds, const QString& invalid) {
    if (key(text).isEmpty()) {
        row[c.module].clear();
        return {LinkCellResult::Written, std::nullopt, -1};
    }
    if (kinds.module(text).isEmpty()) return refused(invalid);
    row[c.module] = text;
    // The row's current document survives only if it belongs to the module just entered; otherwise
    // it is cleared, so that module and document cannot disagree.
    const LinkDocKind* kind = kinds.find(row[c.id].toInt(), row[c.family]);
    if (!kind || key(kind->module) != key(text)) clearKind(row, c);
    return written(c.doc);
}

// Fills three cells from one name: the shown text, and the id and family that are saved. An empty
// text clears all three and still moves the cursor on.
LinkCellResult commitDocument(QStringList& row, const KindColumns& c, const QString& text,
                              const LinkDocKinds& kinds, const QString& invalid, int moveTo) {
    if (key(text).isEmpty()) {
        clearKind(row, c);
        return written(moveTo);
    }
    const LinkDocKind* kind = kinds.named(text);
    // The name must exist and its kind must belong to the module already in the row, so the module
    // has to be committed before the document.
    if (!kind || key(kind->module) != key(row[c.module])) return refused(invalid);
    row[c.doc] = text;
    row[c.id] = QString::number(kind->docId);
    row[c.family] = kind->family;
    return written(moveTo);
}

// Stores the caption together with its number, which is its place in the list counted from 1:
// "Value" gives LinkBase 2, "No Edit, No Delete" gives BaseEdit 4. Reordering a caption list would
// therefore change the meaning of saved numbers.
LinkCellResult commitCaption(QStringList& row, int column, int numberColumn, const QString& text,
                             const QStringList& captions, const QString& invalid, int moveTo) {
    if (key(text).isEmpty()) {
        row[column].clear();
        row[numberColumn].clear();
        return {LinkCellResult::Written, std::nullopt, -1};
    }
    for (int i = 0; i < captions.size(); ++i) {
        if (key(captions[i]) != key(text)) continue;
        row[column] = text;
        row[numberColumn] = QString::number(i + 1);
        return written(moveTo);
    }
    return refused(invalid);
}

}  // namespace

// Matches id and family together, the family without surrounding blanks. The pointer refers into
// `kinds` and holds only while that list is unchanged.
const LinkDocKind* LinkDocKinds::find(int docId, const QString& family) const {
    for (const LinkDocKind& k : kinds)
        if (k.docId == docId && k.family.trimmed() == family.trimmed()) return &k;
    return nullptr;
}

const LinkDocKind* LinkDocKinds::named(const QString& name) const {
    for (const LinkDocKind& k : kinds)
        if (key(k.docName) == key(name)) return &k;
    return nullptr;
}

// The empty answer for an unknown name is what commitModule uses as its validity test.
QString LinkDocKinds::module(const QString& name) const {
    for (const QString& m : modules)
        if (key(m) == key(name)) return m;
    return {};
}

QStringList LinkDocKinds::docNamesOf(const QString& moduleName) const {
    QStringList out;
    for (const LinkDocKind& k : kinds)
        if (key(k.module) == key(moduleName)) out << k.docName;
    return out;
}

namespace {

// A failed read as the definitions window tells it: the driver's own text.
void failRead(const QSqlQuery& q, const QSqlDatabase& db, WriteResult& st) {
    st.fail(DbError{-1, q.lastError().text(), db.connectionName()});
}

}  // namespace

LinkDocKinds LoadDocKinds(const QSqlDatabase& cnDatSet, WriteResult& st) {
    LinkDocKinds out;
    QSqlQuery m = runQuery(cnDatSet, QStringLiteral("Select distinct ERPMdlName from DocIdDef "
                                                    "where MdlId = 19 order by ERPMdlName"));
    QSqlQuery k = runQuery(cnDatSet, QStringLiteral("Select ERPMdlName, DocId, ERPDocType, DocName "
                                                    "from DocIdDef where ERPDocType <> '3' And "
                                                    "MdlId = 19 order by ERPMdlName, DocName"));
    // Both queries have run by now. If both failed, the module query's error is the one reported;
    // either failure returns both lists empty.
    if (!m.isActive() || !k.isActive()) {
        failRead(m.isActive() ? k : m, cnDatSet, st);
        return out;
    }
    while (m.next()) out.modules << ZTISNullStr(m.value(0));
    while (k.next())
        out.kinds << LinkDocKind{ZTISNullStr(k.value(0)), k.value(1).toInt(),
                                 ZTISNullStr(k.value(2)).trimmed(), ZTISNullStr(k.value(3))};
    return out;
}

// Creates all the columns at once, because the rest of the code indexes rows by linkcol without
// checking their length.
QStringList emptyLinkRow(int number) {
    QStringList row;
    for (int c = 0; c < linkcol::Count; ++c) row << QString();
    row[linkcol::SrNo] = QString::number(number);
    return row;
}

// If the read fails, st carries the reason and the result is a grid holding just the empty last
// row, so callers need to look at st to tell this from a company without definitions.
LinkGrid LoadLinkDefs(const QSqlDatabase& cnMst, int newId, const LinkDocKinds& kinds,
                      WriteResult& st) {
    LinkGrid grid;
    QSqlQuery q = runQuery(cnMst,
                           QStringLiteral("Select AgQDefId, LinkName, DocType1, DocId1, DocType2, "
                                          "DocId2, LinkBase, BaseEdit, AgQDefExt1 from AgQDef "
                                          "where NewId = ? Order By AgQDefId"),
                           {newId});
    if (!q.isActive()) failRead(q, cnMst, st);
    while (q.next()) {
        QStringList row = emptyLinkRow(grid.size() + 1);
        row[linkcol::Name] = ZTISNullStr(q.value(1));
        // Takes family and id from the given positions of the select list, then looks up the
        // names. A kind missing from the lists keeps its id and family but shows no module or
        // document, and CheckLinkDef then asks for the module.
        const auto kind = [&](const KindColumns& c, int familyAt, int idAt) {
            row[c.family] = ZTISNullStr(q.value(familyAt)).trimmed();
            row[c.id] = QString::number(q.value(idAt).toLongLong());
            if (const LinkDocKind* k = kinds.find(row[c.id].toInt(), row[c.family])) {
                row[c.doc] = k->docName;
                row[c.module] = k->module;
            }
        };
        kind(kBase, 2, 3);
        kind(kNext, 4, 5);
        row[linkcol::DefId] = QString::number(q.value(0).toLongLong());
        const int linkBase = q.value(6).toInt();
        row[linkcol::LinkBase] = QString::number(linkBase);
        // Number 1 shows "Qty" and any other number shows "Value"; the number itself is kept as
        // read.
        row[linkcol::LinkOn] = linkBase == 1 ? kLinkOnCaptions[0] : kLinkOnCaptions[1];
        const int baseEdit = q.value(7).toInt();
        row[linkcol::BaseEdit] = QString::number(baseEdit);
        // The bounds protect the list index: 3 shows caption 2, "Edit, Delete", while a number
        // outside 1 to 4 leaves the caption empty and stays in the hidden column.
        if (baseEdit >= 1 && baseEdit <= 4)
            row[linkcol::EditDelete] = kBaseEditCaptions[baseEdit - 1];
        // A null flag counts as "1" and shows NO; only a flag beginning with "2" shows YES.
        // SaveLinkDefs writes the same two values back.
        const QString flag = q.value(8).isNull() ? QStringLiteral("1") : q.value(8).toString();
        row[linkcol::Compulsory] =
            flag.left(1) == QLatin1String("2") ? QStringLiteral("YES") : QStringLiteral("NO");
        grid << row;
    }
    // Added even when nothing was read, so the grid has at least one row and `grid.last()` in
    // CommitLinkCell is valid.
    grid << emptyLinkRow(grid.size() + 1);
    return grid;
}

LinkUse LinkDefInUse(const Session& s, long long agQDefId, WriteResult& st) {
    // A row not yet saved cannot be referred to by year files, so none are read for it.
    if (agQDefId <= 0) return LinkUse::Free;
    const QList<YearReference> refs = {{QStringLiteral("LnkNew1"), QStringLiteral("AgQDefId")},
                                       {QStringLiteral("LnkTrn1"), QStringLiteral("AgQDefId")},
                                       {QStringLiteral("LnkTrn2"), QStringLiteral("AgQDefId")}};
    switch (YearFilesUse(s, refs, agQDefId, st)) {
        case UsageResult::Free:
            return LinkUse::Free;
        case UsageResult::Used:
            return LinkUse::Used;
        // Kept apart from Used so that callers still refuse, but without claiming that
        // transactions use the link.
        default:
            return LinkUse::Unknown;
    }
}

// Checks run in column order and the first gap is reported. A row without a name passes unchecked,
// which matches SaveLinkDefs skipping such rows.
std::optional<Refusal> CheckLinkDef(const LinkGrid& grid, int row) {
    if (row < 0 || row >= grid.size()) return std::nullopt;
    const QStringList& r = grid[row];
    if (r[linkcol::Name].trimmed().isEmpty()) return std::nullopt;
    if (r[linkcol::BaseModule].trimmed().isEmpty())
        return linkRefusal(QStringLiteral("Select the Base module."), kTitleValidationLower);
    if (r[linkcol::BaseId].toLongLong() == 0)
        return linkRefusal(QStringLiteral("Select the Base document."), kTitleValidationLower);
    if (r[linkcol::NextModule].trimmed().isEmpty())
        return linkRefusal(QStringLiteral("Select the Next module."), kTitleValidationLower);
    if (r[linkcol::NextId].toLongLong() == 0)
        return linkRefusal(QStringLiteral("Select the next document."), kTitleValidationLower);
    if (r[linkcol::LinkBase].toLongLong() == 0)
        return linkRefusal(QStringLiteral("Select the Link on."), kTitleValidationLower);
    // A duplicate needs both ids equal: with 5 to 7 defined, another 5 to 7 is refused, while 5 to
    // 8 or 7 to 5 passes.
    for (int i = 0; i + 1 < grid.size(); ++i) {
        if (i == row) continue;
        if (grid[i][linkcol::BaseId].toLongLong() == r[linkcol::BaseId].toLongLong() &&
            grid[i][linkcol::NextId].toLongLong() == r[linkcol::NextId].toLongLong())
            return linkRefusal(QStringLiteral("This Link is already defined."),
                               kTitleValidationMessage);
    }
    return std::nullopt;
}

// Enforces filling from left to right: a column needs the name, then the base module, then the
// next module, as far as these lie before it. The caller must pass a row that exists in the grid.
std::optional<Refusal> LinkKeyGuard(const LinkGrid& grid, int row, int column,
                                    const std::function<LinkUse(long long)>& inUse) {
    const QStringList& r = grid[row];
    if (column >= linkcol::BaseModule && r[linkcol::Name].isEmpty())
        return linkRefusal(QStringLiteral("Enter Link Name first."), kTitleValidationMessage);
    if (column >= linkcol::BaseDoc && r[linkcol::BaseModule].isEmpty())
        return linkRefusal(QStringLiteral("Please select the base module first."),
                           kTitleValidationLower);
    if (column >= linkcol::NextDoc && r[linkcol::NextModule].isEmpty())
        return linkRefusal(QStringLiteral("Please select the next module first."),
                           kTitleValidationLower);
    // Only the module and document columns of a saved row are locked by use; Link On and
    // Edit/Delete stay open. This test comes last because `inUse` may have to read year files.
    if (column >= linkcol::BaseModule && column <= linkcol::NextDoc && idOf(r) > 0) {
        // Kinds of a definition in use stay as they are; a file that could
        // not be read has said so already.
        switch (inUse(idOf(r))) {
            case LinkUse::Free:
                break;
            case LinkUse::Used:
                return inUseRefusal();
            case LinkUse::Unknown:
                return Refusal{{}, {}};
        }
    }
    return std::nullopt;
}

// Changes the grid only when the text is accepted; a refusal leaves the row as it was. `row` must
// exist in the grid.
LinkCellResult CommitLinkCell(LinkGrid& grid, int row, int column, const QString& text,
                              const LinkDocKinds& kinds, QList<long long>& removed,
                              const std::function<LinkUse(long long)>& inUse) {
    QStringList& r = grid[row];
    switch (column) {
        case linkcol::Name: {
            // Emptying the name is how a definition is removed, so it first has to be free of use.
            if (key(text).isEmpty()) {
                switch (inUse(idOf(r))) {
                    case LinkUse::Free:
                        break;
                    case LinkUse::Used:
                        return {LinkCellResult::Refused, inUseRefusal(), -1};
                    case LinkUse::Unknown:
                        return {LinkCellResult::Refused, std::nullopt, -1};
                }
                // Only noted here; the delete waits for SaveLinkDefs. A row not yet saved adds 0,
                // which the save skips.
                removed << idOf(r);
                // The last row is kept, as the grid needs it for new entries. After the removal
                // `r` no longer refers to the row and must not be used.
                if (row + 1 < grid.size()) {
                    grid.removeAt(row);
                    renumber(grid);
                    return {LinkCellResult::Removed, std::nullopt, -1};
                }
                return {LinkCellResult::Nothing, std::nullopt, -1};
            }
            // The row itself is left out, so a definition can be given its own name again, for
            // example in different case.
            for (int i = 0; i + 1 < grid.size(); ++i)
                if (i != row && key(grid[i][linkcol::Name]) == key(text))
                    return refused(QStringLiteral("Link Name already defined."));
            r[linkcol::Name] = text;
            // Naming the last row makes it a definition, so a new empty one follows: naming the
            // third of three rows appends number 4. Appending can move the rows in memory, so `r`
            // must be written before this and not used after.
            if (!grid.last()[linkcol::Name].isEmpty()) grid << emptyLinkRow(grid.size() + 1);
            return written(linkcol::BaseModule);
        }
        case linkcol::BaseModule:
            return commitModule(r, kBase, text, kinds, QStringLiteral("Base module is not valid."));
        case linkcol::BaseDoc:
            return commitDocument(r, kBase, text, kinds,
                                  QStringLiteral("Base document is not valid."),
                                  linkcol::NextModule);
        case linkcol::NextModule:
            return commitModule(r, kNext, text, kinds, QStringLiteral("Next module is not valid."));
        case linkcol::NextDoc:
            return commitDocument(r, kNext, text, kinds,
                                  QStringLiteral("Next document is not valid."), linkcol::LinkOn);
        case linkcol::LinkOn:
            return commitCaption(r, linkcol::LinkOn, linkcol::LinkBase, text, kLinkOnCaptions,
                                 QStringLiteral("Link on value not valid"), linkcol::EditDelete);
        case linkcol::EditDelete:
            return commitCaption(r, linkcol::EditDelete, linkcol::BaseEdit, text, kBaseEditCaptions,
                                 QStringLiteral("Edit/Delete value is not valid"), linkcol::Name);
        default:
            return {};
    }
}

// Returning early from the lambda leaves the reason in st, which marks the save as failed.
WriteResult SaveLinkDefs(const QSqlDatabase& cnMst, int newId, const LinkGrid& grid,
                         const QList<long long>& removed) {
    return writeInTransaction(cnMst, [&](RowWriter& w, WriteResult& st) {
        // Deletes run before the rows are written. No row count is asked for, so a definition that
        // is already gone does not stop the save.
        for (long long id : removed)
            if (id > 0 &&
                !w.exec(QStringLiteral("Delete from AgQDef where AgQDefId = ?"), {id}, st))
                return;
        // Stops before the empty last row; rows whose name is blank are skipped as well.
        for (int i = 0; i + 1 < grid.size(); ++i) {
            const QStringList& r = grid[i];
            if (r[linkcol::Name].trimmed().isEmpty()) continue;
            // Modules and document names are not stored; LoadLinkDefs finds them again from family
            // and id.
            RowValues v;
            v.set(QStringLiteral("NewID"), newId)
                .set(QStringLiteral("LinkName"), r[linkcol::Name])
                .set(QStringLiteral("DocType1"), r[linkcol::BaseType])
                .set(QStringLiteral("DocId1"), r[linkcol::BaseId].toLongLong())
                .set(QStringLiteral("DocType2"), r[linkcol::NextType])
                .set(QStringLiteral("DocId2"), r[linkcol::NextId].toLongLong())
                .set(QStringLiteral("LinkBase"), r[linkcol::LinkBase].toLongLong())
                .set(QStringLiteral("BaseEdit"), r[linkcol::BaseEdit].toLongLong())
                .set(QStringLiteral("NextValid"), 0)
                .set(QStringLiteral("AgQDefExt1"),
                     key(r[linkcol::Compulsory]) == QLatin1String("YES") ? QStringLiteral("2")
                                                                         : QStringLiteral("1"));
            const long long id = idOf(r);
            if (id > 0) {
                int n = 0;
                if (!w.updateRow(QStringLiteral("AgQDef"), QStringLiteral("AgQDefId"), id, v, st,
                                 &n))
                    return;
                // No row updated means the definition no longer exists, and the save stops instead
                // of inserting it again.
                if (n == 0) {
                    st.failDeleted();
                    return;
                }
            } else {
                // The key is fetched separately for each new row, after the previous insert, and
                // st is tested before the key is used.
                const long long next =
                    w.nextKey(QStringLiteral("AgQDef"), QStringLiteral("AgQDefId"), st);
                if (!st || !w.insertRow(QStringLiteral("AgQDef"),
                                        QStringList{QStringLiteral("AgQDefId")} + v.columns(),
                                        QVariantList{next} + v.values(), st))
                    return;
            }
        }
    });
}

}  // namespace hal
