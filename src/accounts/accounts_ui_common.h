// Small behaviours the account windows share.
#pragma once

#include <QStringList>
#include <functional>

#include "core/row_writer.h"

class QDialog;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace hal::accounts {

// The box takes only the full stop, the slash and the digits (see
// kit::leadingNumberKeys), and shows "0" when it is left empty.
void amountBox(QLineEdit* box);

// Asks "Are you sure you want to delete?" (No by default) and, on Yes, runs
// the delete and shows its failure; false when the answer was No.
bool confirmAndDelete(const std::function<WriteResult()>& remove);

// Tells of a print that failed, in the account windows' words.
void showPrintFailure(const WriteResult& st);
// A failure as Ok tells it: the refusal or the failure's own report, else
// the error's description, number and source.
QString errorText(const WriteResult& st);
// A failure of Ok: its text under "Informative message" with the warning icon.
void showOkFailure(const WriteResult& st);

// The body of a search window: the list `lvS` with the given titles (the
// last one a hidden key column), sorted by a click on a column's title, and
// the "&Select" and "&Close" buttons below it on the right.
struct SearchListParts {
    QTreeWidget* list;
    QPushButton* select;
    QPushButton* close;
};
SearchListParts buildSearchList(QDialog* dialog, const QStringList& titles, int firstWidthTwips,
                                int secondWidthTwips);

}  // namespace hal::accounts
