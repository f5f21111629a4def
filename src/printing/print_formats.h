// The print format a company chooses for each document kind (a report
// template and a text layout, out of the catalogue's formats) and the top and
// bottom margins of the kind's text prints.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace hal {

class Prompter;
class RowWriter;
struct WriteResult;

// --- margins of text prints (Frmt1, print-format database)

struct MarginDocument {
    QString caption;
    int docId;
};
// The document kinds whose text prints take margins, as the margin screen lists them.
const QList<MarginDocument>& marginDocuments();

struct MarginRow {
    QString formatName;
    double top = 0;
    double bottom = 0;
};
std::optional<MarginRow> ReadMarginRow(const QSqlDatabase& cnFrmt, int docId);
// Updates the kind's row, or adds it under the next FrmtId.
WriteResult SaveMarginRow(const QSqlDatabase& cnFrmt, int docId, const MarginRow& row);

// A failed save of the margins or the format choice as their windows tell it:
// "(Saving): " and the database's description or the refusal.
QString formatSaveFailure(const WriteResult& st);

// --- format choice (FormList and FrmtList of the catalogue, PrnFrmt of the company)

struct FormListEntry {
    long long formListId = 0;
    int docId = 0;
};
// FormUsrName of every document the catalogue offers, in name order.
QStringList ReadFormListNames(const QSqlDatabase& cnDatSet);
// The document of that name, matched trimmed and without regard to letter case.
std::optional<FormListEntry> FindFormListEntry(const QSqlDatabase& cnDatSet, const QString& name);

struct FormatEntry {
    long long frmtListId = 0;
    QString userName;     // FrmtUsrName
    QString fileName;     // FrmtName: template file or text layout number
    QString description;  // FrmtDesc
};
// Formats of a kind: winText "W" graphic (report templates), "T" text layouts.
QList<FormatEntry> ReadFormats(const QSqlDatabase& cnDatSet, int docId, const QString& winText);
std::optional<FormatEntry> ReadFormat(const QSqlDatabase& cnDatSet, long long frmtListId);

// FrmtListId of the company's chosen format of that kind; 0 when none or
// after a failed read (st failing with the library's report).
long long ReadChosenFormatId(const QSqlDatabase& cnSet, int companyId, int formatKind, int docId,
                             WriteResult& st);
// The stored heading of a graphic format of the kind; "" when none or after
// a failed read.
QString ReadReportHeading(const QSqlDatabase& cnSet, int docId, long long frmtListId,
                          WriteResult& st);

struct PrintFormatChoice {
    int companyId = 0;
    QString documentName;           // the FormList document
    QString graphicName;            // the graphic combo's text: the format's new display name
    long long graphicFormatId = 0;  // 0: no graphic format chosen
    QString heading;                // report heading; the first 30 characters are kept
    long long textFormatId = 0;     // 0: the kind gets no text format
};

// Renames the chosen graphic format in the catalogue (for every company;
// never to a blank name), then stores the company's graphic row (only when a graphic format is
// chosen and named) and its text row (removed when no text format is chosen). False with *error;
// the company's rows are then left as they were. A chosen text format that
// cannot be read stops the save before anything is written.
inline const QString kTextFormatUnreadableMessage = QStringLiteral(
    "The chosen text print format could not be read. Nothing was saved; the stored formats are "
    "kept.");
// Adds or updates the company's PrnFrmt row of a kind and format kind (1
// report template, 2 text layout) inside the caller's transaction on the
// writer's settings file. False with the failure in st.
bool StoreFormatRow(RowWriter& w, int companyId, int docId, int formatKind,
                    const FormatEntry& format, long long formListId, const QVariant& heading,
                    WriteResult& st);

WriteResult SavePrintFormatChoice(const QSqlDatabase& cnDatSet, const QSqlDatabase& cnSet,
                                  const PrintFormatChoice& choice);

}  // namespace hal
