// Entry-form customisation: which header and footer fields and which line-
// grid columns the sales invoice, purchase invoice, sales order and purchase
// order show (FormDef1 headers, FormDef2 rows of the company settings
// database), the switching of each field, the reset from the template
// settings database, and the rows an entry screen applies when it loads.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/row_writer.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::settings {

struct CustomisationKind {
    QString name;
    int docId;
};
// The four customisable kinds, in list order.
const QList<CustomisationKind>& customisationKinds();

// One listed field or grid column.
struct CustomisationField {
    long long formDef2Id = 0;
    QString caption;
    bool required = true;
};

struct CustomisationList {
    bool ok = true;                     // false when the tables are missing (after the message)
    QList<CustomisationField> fields;   // header and footer fields, by CtrlType
    QList<CustomisationField> columns;  // grid columns, by the text of Ctrlname2
};

inline const QString kChooseDocumentMessage =
    QStringLiteral("Please select any one document then press button 'Show'");
inline const QString kChooseDocumentTitle = QStringLiteral("Please select document");
inline const QString kCustomisationSavedMessage = QStringLiteral("Saved new settings");
inline const QString kCustomisationSavedTitle = QStringLiteral("Setting Saved");
inline const QString kResetCompletedMessage = QStringLiteral("Reset completed.");
QString templateLacksFormMessage(const QString& formName);
// The message of a company settings file without the customisation tables.
QString missingCustomisationTablesMessage();
inline const QString kMissingTablesTitle = QStringLiteral("Important message");

// The listed fields of a kind (rows with a caption only). A read that fails
// is told through st: missing tables stop the load (st failing with the
// new-release message), another failure of one list is a note and the other
// list is still read.
CustomisationList loadCustomisation(const QSqlDatabase& cnSet, int docId, WriteResult& st);

// Stores Required of every listed row in one transaction; the saved message
// is the result's note (also when there were no rows).
WriteResult saveCustomisationFlags(const QSqlDatabase& cnSet,
                                   const QList<CustomisationField>& rows);

// Replaces the company's FormDef2 rows of one header with the template's
// rows of that header. The template is read first; the old rows go only
// when the new ones are written, in the same transaction. A template with
// no rows for the header leaves the company's rows and says so
// (templateLacksFormMessage); it fails then. A template row that does not
// fit is told and skipped; the copy then fails with the last one told.
WriteResult SaveFormCustomisation(const Session& session, int formDef1Id);

// Writes the four fixed headers, then copies the template's rows of each.
// Every message of every form comes back in the order it was told; the
// result fails when any step failed.
WriteResult resetCustomisation(const Session& session);

// A row an entry screen applies when it loads.
struct CustomisationRule {
    bool gridColumn = false;  // CtrlType "FG"
    QString ctrlName;
    QString ctrlName2;  // the column number of an "FG" row
    QString lblName;
    bool required = true;
};

// The company's rows for a kind, in CtrlType order; nothing when the tables
// are missing (st failing with the message) or none are stored.
QList<CustomisationRule> readFormCustomisation(const QSqlDatabase& cnSet, int company, int docId,
                                               WriteResult& st);

}  // namespace hal::settings
