// The company's material link definitions (AgQDef) as the definition grid
// holds them: one row of 16 texts per definition and an empty last row for a
// new one; the rules of its cells, the row check, removal and the save.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/row_writer.h"
#include "platform/prompter.h"

namespace hal {

class Session;

// The grid's columns.
namespace linkcol {
enum : int {
    SrNo = 0,
    Name = 1,
    BaseModule = 2,
    BaseDoc = 3,
    NextModule = 4,
    NextDoc = 5,
    LinkOn = 6,
    EditDelete = 7,
    Compulsory = 8,
    BaseType = 9,
    BaseId = 10,
    NextType = 11,
    NextId = 12,
    LinkBase = 13,
    DefId = 14,
    BaseEdit = 15,
    Count = 16
};
}

inline const QString kLinkGridFormat = QStringLiteral(
    "SrNo|Link Name                    |Base Module                    |Base Document             "
    "|Next Module                       |Next Document            |Link On             "
    "|Edit/Delete                    |Next Doc Compulsory|   |   |   |   |   |   |   ");
inline const QStringList kLinkOnCaptions = {QStringLiteral("Qty"), QStringLiteral("Value")};
// BaseEdit 1 to 4.
inline const QStringList kBaseEditCaptions = {
    QStringLiteral("Editable, No Delete"), QStringLiteral("Deletable, No Edit"),
    QStringLiteral("Edit, Delete"), QStringLiteral("No Edit, No Delete")};

inline const QString kTitleValidationMessage = QStringLiteral("Validation Message");
inline const QString kTitleValidationLower = QStringLiteral("Validation message");
inline const QString kTitleValidationMesasge = QStringLiteral("Validation Mesasge");
inline const QString kLinkInUseMessage =
    QStringLiteral("Some Transactions are using this Link.\nLink Defination can not be deleted.");

// A document kind the definitions may join (DocIdDef, module 19, no schedules).
struct LinkDocKind {
    QString module;
    int docId = 0;
    QString family;  // ERPDocType
    QString docName;
};

struct LinkDocKinds {
    QStringList modules;       // in list order
    QList<LinkDocKind> kinds;  // by module name, then document name

    // The first kind of that id and family, or null.
    const LinkDocKind* find(int docId, const QString& family) const;
    // The first kind of that name (trimmed, any case), or null.
    const LinkDocKind* named(const QString& name) const;
    // The module of that name as the list spells it, or empty.
    QString module(const QString& name) const;
    QStringList docNamesOf(const QString& module) const;
};

// The module and kind lists; a failed read leaves them empty and its reason
// (the driver's text) in st.
LinkDocKinds LoadDocKinds(const QSqlDatabase& cnDatSet, WriteResult& st);

using LinkGrid = QList<QStringList>;  // rows of linkcol::Count texts

// An empty row numbered `number`.
QStringList emptyLinkRow(int number);
// The company's definitions and the empty last row.
LinkGrid LoadLinkDefs(const QSqlDatabase& cnMst, int newId, const LinkDocKinds& kinds,
                      WriteResult& st);

// Whether a saved definition is in use in any year file of the company. A
// file that cannot be read counts as use (Unknown), its message in st.
enum class LinkUse { Free, Used, Unknown };
LinkUse LinkDefInUse(const Session& s, long long agQDefId, WriteResult& st);

// The row check on leaving a row: nothing, or the refusal.
std::optional<Refusal> CheckLinkDef(const LinkGrid& grid, int row);

// The guard on a key in a cell; `inUse` is asked only for a saved row's
// kind columns. Nothing: the key may open the editor. A use that could not
// be read refuses with an empty message: its read has told why.
std::optional<Refusal> LinkKeyGuard(const LinkGrid& grid, int row, int column,
                                    const std::function<LinkUse(long long)>& inUse);

// Enter in a cell editor.
struct LinkCellResult {
    enum Kind { Written, Refused, Removed, Nothing } kind = Nothing;
    std::optional<Refusal> refusal;  // what a refusal says; none when its read has told why
    int moveTo = -1;                 // the column the cursor goes to, -1: it stays
};
LinkCellResult CommitLinkCell(LinkGrid& grid, int row, int column, const QString& text,
                              const LinkDocKinds& kinds, QList<long long>& removed,
                              const std::function<LinkUse(long long)>& inUse);

// Rewrites the company's definitions from the grid in one transaction:
// the removed ones deleted, every row written again. A row another copy
// deleted meanwhile stops the save (deletedMeanwhile); nothing is kept of a
// failed save.
WriteResult SaveLinkDefs(const QSqlDatabase& cnMst, int newId, const LinkGrid& grid,
                         const QList<long long>& removed);

}  // namespace hal
