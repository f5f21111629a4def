// The small masters that products and documents name by id: units of
// measurement, packing methods, quotation terms and product extra fields.
// One design for the four: a list, an entry with unique names, and a delete
// that is refused while anything still refers to the row.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "masters/product_groups.h"
#include "platform/write_result.h"

namespace hal {

class Prompter;
class Session;

enum class SmallMaster { Unit, Pack, Term, Field };

// One item of a master's list: the two visible columns and the row's key.
struct MasterListRow {
    QString first;
    QString second;
    long long id = 0;
};

// The rows in the list's order: units by id, packs by name, terms by id,
// the company's extra fields by name. Packs and terms number their items.
QList<MasterListRow> ReadMasterList(const Session& session, SmallMaster master);
QString EmptyListMessage(SmallMaster master);
// Titles of the list's three columns and their widths in twips (the key's is 0).
QStringList ListColumnTitles(SmallMaster master);
QList<int> ListColumnWidths(SmallMaster master);

// Packs and extra fields ask the edit/delete password before an edit or a
// delete, from the button and from the Delete key alike.
bool EditDeleteNeedsPassword(SmallMaster master);

// The whole delete of a list entry: the password where the master asks one,
// the in-use check, the question and the delete. Units, packs and terms are
// in use while a product, a product's packing row, a bill of material or an
// automatic issue, or a document of any year of the company refers to them;
// an extra field while a product has a value for it. The in-use refusal or
// the delete's failure is in the result's st.
DeleteResult DeleteMasterEntry(Session& session, SmallMaster master, long long id,
                               Prompter& prompter);

// The validation kinds of an extra field, 0 to 4.
QStringList FieldKindEntryTexts();    // as the entry window lists them
QString FieldKindListText(int kind);  // as the master's list shows them

struct GstUqc {
    long long id = 0;
    QString name;
};
// The GST unit quantity codes of the catalogue, by name.
QList<GstUqc> ReadGstUqcList(const Session& session);

// What an entry window edits. Only the fields of its master count.
struct MasterEntry {
    long long id = 0;  // 0 while adding
    QString name;
    QString shortName;  // units
    QString uqc;        // units: the chosen UQC name, empty when none
    int fieldKind = 0;  // extra fields
};
std::optional<MasterEntry> ReadMasterEntry(const Session& session, SmallMaster master,
                                           long long id);

// The boxes of an entry window, for the focus after a refusal.
enum class EntryBox { Name, ShortName, Uqc };

// The check on leaving a name box: ok when the text is free (an empty text
// is); a taken name is refused with the duplicate message (shown under
// masters::kTitleValidationCapital), and the unit, term and field boxes are
// then emptied by the window, the pack box keeps its text. A check that
// cannot be read fails with its report and refuses nothing.
WriteResult CheckNameOnLeave(const Session& session, SmallMaster master, EntryBox box,
                             const QString& text, long long id);
bool LeaveClearsDuplicate(SmallMaster master);

// The objectName of the entry window's name box.
QString entryNameBox(SmallMaster master);

struct EntrySave {
    long long id = 0;                // the saved row's key; 0 when refused or failed
    std::optional<Refusal> refusal;  // the check that refused, and its box
    bool clearRefusedBox = false;    // the refused box is to be emptied
    // What the window shows first: a check that could not be read (a note),
    // then the failure, or the saved message (a note).
    WriteResult result;
};
// The save checks in field order, then the save in one transaction and the
// saved message.
EntrySave SaveMasterEntry(Session& session, SmallMaster master, const MasterEntry& entry);

}  // namespace hal
