// What the sales invoice and purchase bill windows do alike around their
// documents beside the document controller: the keys of the header, showing
// a saved account or excisable-goods name, values a loaded document brought,
// and the first steps of "Load from Lin&k".
#pragma once

#include <QDate>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/values.h"
#include "platform/database.h"
#include "platform/entry_grid.h"
#include "platform/placed_fields.h"
#include "trade/document_controller_screen.h"
#include "trade/trade_kind.h"

class QComboBox;
class QKeyEvent;
class QDateEdit;
class QLineEdit;
class QWidget;

namespace hal {

class EntryGrid;
class LinkLinesReceiver;
class Prompter;
class Session;

// A key pressed in a box of a trade document's header or footer.
struct TypedKey {
    explicit TypedKey(const QKeyEvent* key);
    int code = 0;
    QString text;
    bool enter = false;    // Return or Enter
    bool control = false;  // no text or none to print (Tab, Escape), Backspace or Delete
    // A key a figure box takes: ".", "/" and the digits; "-" too where the
    // figure may be negative (the round-off).
    bool figure(bool minus) const;
};

// The keys every trade document's header boxes take alike: a quote is never
// typed; the number and due-days boxes take digits only (PageUp and PageDown
// in the prefix box are the document binding's, connectDocumentBoxes). The
// answer of the window's key filter for such a key; nothing for any other,
// which the window reads on.
std::optional<bool> headerKey(const TypedKey& key, const QLineEdit* box, const QLineEdit* number,
                              const QLineEdit* dueDays);

// The document's date kept inside the financial year (FitDateInYear as it
// is left; a button pressed to leave it still acts), and its due days and due date following each
// other: days typed give the date that many days after the document's, at most the due date box's
// last day; a due date picked gives the days, negative when it is earlier. A document without due
// days passes null for both.
void connectDocumentDates(QWidget* window, Session& session, Prompter& prompter, QDateEdit* date,
                          QLineEdit* dueDays, QDateEdit* dueDate);

// The prefix, number, date, due days and due date of a document's header,
// on its first row in columns 1 to 9, placed with the control kit; the
// captions and caption names a window gives them. The prefix takes 20
// characters at the most, the number `numberLength` (0: no limit).
struct NumberFieldNames {
    const char* prefixCaption = "Prefix";
    const char* prefixLabel = "lblPrefix";
    const char* date = "Date";
    const char* dueDaysLabel = "lblDueDays";
    int numberLength = 0;
};
// The date box's date brought into the financial year (FitDateInYear, with
// its message), as the first step of a document's checks.
void fitDateInYear(Session& session, Prompter& prompter, QDateEdit* date);

QList<kit::FieldPlace> numberFields(const NumberFieldNames& names, QLineEdit** prefix,
                                    QLineEdit** number, QDateEdit** date, QLineEdit** dueDays,
                                    QDateEdit** dueDate);

// The fields of `window` the settings show or hide, in the list's order; a
// name the window does not have is passed over.
void showFields(QWidget* window, const QList<FieldsShown>& fields);

// The header's sales tax types into `list`, each with its number, 1 to 12
// in this order: "Taxable" 1, ..., "URD" 12.
void fillSalesTaxTypes(QComboBox* list);
// The packing methods of the masters by name, for a grid's packing column;
// none when they cannot be read, what stopped the read then in `failed`.
QStringList packingMethods(const Session& session, std::optional<DbError>* failed = nullptr);
// The units' short names of the masters, an empty one first, for a grid's
// unit column; only the empty one when they cannot be read.
QStringList unitShortNames(const Session& session);

// A saved account in its pair of fields: the code box (its "tag" the id)
// and the name list; both empty for no account, the tag then `noAccountTag`.
void showSavedAccount(Session& session, Prompter& prompter, QLineEdit* code, QComboBox* name,
                      long long actId, const QString& noAccountTag = QString());
// A saved excisable-goods name in its list (its "tag" the id).
void showSavedExciseGoods(Session& session, Prompter& prompter, QComboBox* list,
                          long long exGoodId);

// A value a loaded document brought, put in its field; none leaves the
// field as it is (an invalid date too).
void showGiven(QLineEdit* box, const std::optional<QString>& value);
void showGiven(QDateEdit* box, const std::optional<QDate>& value);

// The list editors of a trade grid's product, packing, unit and tax type
// columns, by their names.
void nameListEditors(EntryGrid* grid, int name, int pack, int unit, int taxType);

// Line `row` (from 1) of the document's model in its grid row, the grid
// grown to hold it: its cells 1 to `columns` - 1 from `cell`.
void showModelLine(EntryGrid* grid, int row, int columns,
                   const std::function<QString(int column)>& cell);
// The model's `lines` lines through the window's `showLine`, and one empty
// row after them.
void showModelLines(EntryGrid* grid, int lines, const std::function<void(int row)>& showLine);
// The footer's boxes of the model's figures, each with two decimals, but
// `keep`, the box being typed into.
template <class Box>
void showFooterBoxes(const QHash<QLineEdit*, Box>& boxes, const QWidget* keep,
                     const std::function<double(Box)>& value) {
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        if (it.key() != keep) it.key()->setText(FormatAmount(value(it.value()), 2));
}

// "Load from Lin&k" up to the picker: with no party chosen it says
// `selectParty` and puts the focus on the party's code. Otherwise the link
// search of the document's kind; a definition chosen goes into `linkDefId`,
// then the party's pending lines up to the date open in the picker, which
// hands the ticked lines to `receiver`. `family` is the document's link
// family ("1" documents, "2" orders). With no link defined the clerk may go
// to the link definitions instead (DefinitionsOpened): that window stays in
// front with the focus, so the document takes nothing back.
enum class LinkPick { NoParty, DefinitionsOpened, NoneChosen, Picked };
LinkPick openLinkPicker(Session& session, Prompter& prompter, QWidget* window,
                        LinkLinesReceiver* receiver, QLineEdit* partyCode, int docId,
                        const QDate& date, const QString& selectParty, long long& linkDefId,
                        const QString& family = QStringLiteral("1"));

}  // namespace hal
