// The four pickers of a stored order, open order, order schedule or order
// amendment of a kind: one design, told apart by a row of this table, and
// the rows each lists in its query's order.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/write_result.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::orders {

enum class OrderPicker {
    Orders,      // frmSearchSO: every order of the kind
    OpenOrders,  // frmSrchOrder: the orders with open quantities
    Schedules,   // frmSearchSch
    Amendments,  // frmSearchSPOA: of every company and year
};

struct PickerDesign {
    OrderPicker picker;
    QString formName;
    QString caption;
    int top, left, width, height;  // twips
    QStringList headings;          // the shown columns, then "Doc Id" and "DateAsc"
    QList<int> widths;             // of the shown columns, twips
    bool party;                    // a party column after the date
    QString emptyText, emptyTitle;
};

const QList<PickerDesign>& pickerDesigns();
const PickerDesign& pickerDesign(OrderPicker picker);

struct PickerRow {
    long long id = 0;
    QString number;  // as listed: prefix and number
    QDate date;
    QString party;
};

// The rows of the picker for the kind, in its query's order; none after a
// failed read (st fails, "(Form_Activate) ").
QList<PickerRow> pickerRows(Session& session, OrderPicker picker, int docId, WriteResult& st);

}  // namespace hal::orders
