// Which entry screen each selectable menu key opens, per company and
// financial year (FormDef of the company settings file), with the option text
// that the entry screens and reports read position by position.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "platform/write_result.h"

namespace hal {
class RowValues;
class RowWriter;
}  // namespace hal

namespace hal::entryform {

// A menu key offered for a choice (catalogue MenuList).
struct MenuChoice {
    long long menuListId = 0;
    QString menuName;     // the key ShowForms looks up: "mnuSal1", ...
    QString menuUsrName;  // the text shown
    QString docType;
};

// An entry screen a menu key can open (catalogue FormList).
struct FormChoice {
    long long formListId = 0;
    QString formName;     // the screen's class name
    QString formUsrName;  // the text shown
    QString formDesc;
    QString docType;
};

// The options written into FormDef.Ext1. A list left without a choice is 0.
struct FormOptions {
    int entryColumns = 0;      // positions 1 and 3
    int discount = 0;          // position 2
    int taxPosition = 0;       // position 4: 1 tax in footer, 2 tax in products
    bool freeQty = false;      // position 5: "1" ticked, "2" clear
    int taxOnWhat = 0;         // position 6: 2 on rate, 1 on MRP
    bool rateProtect = false;  // position 21: "1" ticked, "0" clear
};

constexpr int kExt1Length = 50;
QString BuildFormExt1(const FormOptions& options);
// Position 4 of a stored option text as a number (0 when absent).
int Ext1TaxPosition(const QString& ext1);
// Position 21: the rate and remarks protection.
bool Ext1RateProtect(const QString& ext1);

struct ListEntry {
    QString text;
    int data = 0;
};
const QList<ListEntry>& taxPositionList();

// Whether a menu key's choice of this entry screen opens a window of this
// program (the catalogue also lists screens it does not have).
bool EntryFormOpens(const QString& formName);

// The menu keys of this build (ProdId 19), in the order read.
QList<MenuChoice> FillMenuItems(const QSqlDatabase& catalogue);
// The entry screens of a document type (compared trimmed and without case)
// that this program opens, in catalogue order.
QList<FormChoice> FormsOfDocType(const QSqlDatabase& catalogue, const QString& docType);

struct SavedForm {
    long long formListId = 0;
    QString formName;
    QString ext1;
};
// The choice stored for the menu key in that company and year.
std::optional<SavedForm> LoadMenuFormChoice(const QSqlDatabase& settings, long long menuListId,
                                            int newId, int oldId);

// Writes the choice: the row of that menu key, company and year is updated
// when there is one, else added. One transaction; a failure rolls it back and
// comes back with its message (WriteResult::message) for the screen to show.
WriteResult SaveFormChoice(const QSqlDatabase& settings, int newId, int oldId,
                           const MenuChoice& menu, const FormChoice& form, const QString& ext1);

// Which stored row a choice is written over: the first of the menu key
// (the Entry Form Setting screen), or the one of the menu key, the menu
// name and the entry screen together (the default settings, which may
// write a menu name under a key that a company's own row holds).
enum class FormRowKey { MenuItem, MenuAndForm };

// The same row written inside the caller's open transaction on the
// writer's settings file, with the further columns of `more` (Ext2, the
// captions) set too. False with the failure in st.
bool StoreFormChoice(RowWriter& w, int newId, int oldId, const MenuChoice& menu,
                     const FormChoice& form, const QString& ext1, const RowValues& more,
                     WriteResult& st, FormRowKey key = FormRowKey::MenuItem);

// A year's first choices: each menu key opens the first entry screen offered
// for it, with the options of a choice saved untouched. Written inside the
// caller's open transaction on the writer's settings file, over any choice
// stored for the key; false with the failure in st.
bool StoreFirstFormChoices(RowWriter& w, const QSqlDatabase& catalogue, int newId, int oldId,
                           WriteResult& st);

// A generated year keeps the choices of the year it was made from: each of
// that year's rows whose menu key the new year has no choice for is copied,
// with all its columns, into year toOldId. Inside the caller's transaction;
// false with the failure in st.
bool CopyFormChoices(RowWriter& w, int newId, int fromOldId, int toOldId, WriteResult& st);

// Messages of the screen.
inline const QString kNoMenuItems = QStringLiteral("Sorry no records");
inline const QString kNoMenuItemsTitle = QStringLiteral("Print Format");
inline const QString kSelectMenuItem = QStringLiteral("Select one item form list ");
inline const QString kSelectEntryForm = QStringLiteral("Please select item form combo");
inline const QString kRecordSaved = QStringLiteral("Record saved");

}  // namespace hal::entryform
