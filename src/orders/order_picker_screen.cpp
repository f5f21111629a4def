#include "orders/order_picker_screen.h"

#include <QPushButton>
#include <QTreeWidget>

#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal::orders {

namespace {

// The shared picker in the design's shape: its shown columns, then the
// hidden id and the date as year/month/day that the date heading sorts by.
SearchPickLayout pickerLayout(const PickerDesign& d) {
    SearchPickLayout l;
    l.objectName = d.formName;
    l.caption = d.caption;
    l.titles = d.headings;
    l.widthsTwips = d.widths;
    l.widthsTwips << 0 << 0;
    l.sortedColumn = 1;
    l.sortKeyColumn = int(d.headings.size()) - 1;
    l.emptyMessage = d.emptyText;
    l.emptyTitle = d.emptyTitle;
    // Only a click or the keys that walk the list choose: a typed letter
    // moves the highlight alone.
    l.answerChosenRow = true;
    // The rows stay in the query's order until a heading is clicked.
    l.sortedAtStart = false;
    return l;
}

QList<SearchPickRow> listedRows(Session& session, const PickerDesign& d, int docId,
                                Prompter& prompter) {
    WriteResult read;
    const QList<PickerRow> rows = pickerRows(session, d.picker, docId, read);
    read.show(prompter);
    QList<SearchPickRow> out;
    for (const PickerRow& r : rows) {
        SearchPickRow row;
        row.id = r.id;
        row.cells << r.number << r.date.toString(QStringLiteral("dd/MMM/yyyy"));
        if (d.party) row.cells << r.party;
        row.cells << QString::number(r.id) << r.date.toString(QStringLiteral("yyyy/MM/dd"));
        out << row;
    }
    return out;
}

}  // namespace

OrderPickerDialog::OrderPickerDialog(Session& session, OrderPicker picker, int docId,
                                     Prompter& prompter, QWidget* parent)
    : OrderPickerDialog(pickerDesign(picker),
                        listedRows(session, pickerDesign(picker), docId, prompter), prompter,
                        parent) {}

OrderPickerDialog::OrderPickerDialog(const PickerDesign& d, const QList<SearchPickRow>& rows,
                                     Prompter& prompter, QWidget* parent)
    : frmSearchDoc(pickerLayout(d), rows, parent) {
    setModal(true);
    kit::place(this, d.left, d.top, d.width, d.height);
    cmdOk->setObjectName(QStringLiteral("cmdDoc(0)"));
    cmdCancel->setObjectName(QStringLiteral("cmdDoc(1)"));
    if (rows.isEmpty()) prompter.message(d.emptyText, d.emptyTitle, MsgIcon::Information);
}

long long OrderPickerDialog::pick(Session& session, OrderPicker picker, int docId,
                                  Prompter& prompter, QWidget* parent) {
    OrderPickerDialog dialog(session, picker, docId, prompter, parent);
    dialog.exec();
    return dialog.lngSrchId;
}

}  // namespace hal::orders

#include "moc_order_picker_screen.cpp"
