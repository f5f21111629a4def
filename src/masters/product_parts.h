// The five part lists from which product names are built: their captions
// (one row per company) and the values of each list.
#pragma once

#include <QList>
#include <QString>
#include <array>

#include "masters/product_groups.h"

namespace hal {

class Prompter;
class Session;

using PartCaptionTexts = std::array<QString, 5>;

inline const QString kNoPartCaptionsMessage =
    QStringLiteral("Please defince product parts then proceed.");

// The company's captions. An older file may hold several rows for a company:
// every row after the first is deleted, as the captions window does each time
// it becomes active; a failed delete is a note of `told`. Empty texts when
// there is no row.
// The fixed names of part list k (1 to 5): its table, key and value column.
struct PartTable {
    QString table, key, name;
};
PartTable partTable(int part);

// An extra caption row that cannot be deleted is a note of `told`.
PartCaptionTexts ReadPartCaptions(Session& session, WriteResult& told);
// The five part headings of a product window: the company's captions when it
// has a caption row, an empty caption leaving its heading empty; the window's
// design texts when it has none.
PartCaptionTexts PartHeadings(Session& session, const PartCaptionTexts& designTexts,
                              WriteResult& told);

enum class CaptionSave {
    Saved,
    NoFirstCaption,  // refused: caption 1 is required
    Declined,        // products exist and the user chose not to go on
    Failed,
};
using CaptionSaveResult = AskedResult<CaptionSave>;
// The checks and the save of the captions window; the refusal or the save's
// failure is in the result's st.
CaptionSaveResult SavePartCaptions(Session& session, const PartCaptionTexts& captions,
                                   Prompter& prompter);

// A part list offered by the values window: its number (1 to 5) and caption.
struct PartCategory {
    int part = 0;
    QString caption;
};
// The lists whose caption is not empty, in order; none without a caption row.
QList<PartCategory> PartCategories(const Session& session);

struct PartValue {
    long long id = 0;
    QString name;
};
// The values of list part (1 to 5) of the company, by name.
QList<PartValue> ReadPartValues(const Session& session, int part);

enum class PartValueSave { Saved, EmptyName, Duplicate, Failed };
// Adds (id 0) or renames a value; *savedId gets the row's id. What the
// window shows is in st: a refusal or failure, or "Product Record saved."
// as a note (after any check that could not be read).
PartValueSave SavePartValue(Session& session, int part, long long id, const QString& name,
                            WriteResult& st, long long* savedId = nullptr);

// Refused while a product uses the value; asks before deleting. The refusal
// or the delete's failure is in the result's st.
DeleteResult DeletePartValue(Session& session, int part, long long id, const QString& text,
                             Prompter& prompter);

}  // namespace hal
