/*
 * Supplies the four order pickers with their fixed designs and their rows. Each design is found by
 * its picker value, and the same value selects the SQL that reads the rows. All the queries return
 * the same five columns, so one loop turns whichever result comes back into rows. Party names come
 * from a second connection and are matched in memory by account id. A failed read is reported
 * through the caller's result object and gives an empty list.
 */
#include "orders/order_pickers.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"

namespace hal::orders {

namespace {

const QString kNoDocument = QStringLiteral("There is no Document.");
const QString kNoDocumentTitle = QStringLiteral("Search for Document");

// Reads the names of the selected company's accounts in one query, so that a long list needs no
// lookup per row. A failed read gives an empty map, and the parties then show blank.
QHash<long long, QString> accountNames(const Session& s) {
    QHash<long long, QString> out;
    QSqlQuery q =
        runQuery(s.cnMst, QStringLiteral("Select ActId, ActName from ActMst where NewId = ?"),
                 {s.intSelNewId});
    while (q.next()) out.insert(q.value(0).toLongLong(), q.value(1).toString());
    return out;
}

}  // namespace

// The numbers after the caption are top, left, width and height, in that order. The headings count
// two more than the widths, for the hidden id and sort date, whose zero widths the dialog appends.
const QList<PickerDesign>& pickerDesigns() {
    static const QList<PickerDesign> designs = {
        {OrderPicker::Orders,
         QStringLiteral("frmSearchSO"),
         QStringLiteral("Search for Order"),
         1500,
         3500,
         8775,
         6060,
         {QStringLiteral("Doc No"), QStringLiteral("Doc Date"), QStringLiteral("Party"),
          QStringLiteral("Doc Id"), QStringLiteral("DateAsc")},
         {2500, 1500, 3800},
         true,
         kNoDocument,
         kNoDocumentTitle},
        {OrderPicker::OpenOrders,
         QStringLiteral("frmSrchOrder"),
         QStringLiteral("Search for Order"),
         1500,
         3000,
         6570,
         6060,
         {QStringLiteral("Doc No"), QStringLiteral("Doc Date"), QStringLiteral("Party Name"),
          QStringLiteral("Doc Id"), QStringLiteral("DateAsc")},
         {1500, 1200, 2800},
         true,
         kNoDocument,
         kNoDocumentTitle},
        {OrderPicker::Schedules,
         QStringLiteral("frmSearchSch"),
         QStringLiteral("Search for Sales Order Schedule"),
         1500,
         3500,
         4755,
         6060,
         {QStringLiteral("Doc No"), QStringLiteral("Doc Date"), QStringLiteral("Doc Id"),
          QStringLiteral("DateAsc")},
         {2500, 1500},
         false,
         kNoDocument,
         kNoDocumentTitle},
        {OrderPicker::Amendments,
         QStringLiteral("frmSearchSPOA"),
         QStringLiteral("Search for Order Amendment"),
         1500,
         3500,
         4755,
         6060,
         {QStringLiteral("Amend No"), QStringLiteral("Amend Date"), QStringLiteral("Doc Id"),
          QStringLiteral("DateAsc")},
         {2500, 1500},
         false,
         QStringLiteral("There is no Amendment."),
         QStringLiteral("Search for Amendment")},
    };
    return designs;
}

// A value without a row in the table gets the first design. The reference stays valid because the
// table is static.
const PickerDesign& pickerDesign(OrderPicker picker) {
    for (const PickerDesign& d : pickerDesigns())
        if (d.picker == picker) return d;
    return pickerDesigns().first();
}

QList<PickerRow> pickerRows(Session& s, OrderPicker picker, int docId, WriteResult& st) {
    QString sql;
    QVariantList values;
    // Stands between prefix and number: "A" and 12 list as "A  12", but as "A12" for a schedule,
    // which clears it.
    QString gap = QStringLiteral("  ");
    switch (picker) {
        case OrderPicker::Orders:
        case OrderPicker::OpenOrders:
            sql = QStringLiteral(
                "Select SPOrdId, DocPref, DocNo, DocDate, ActId from SPOrd where "
                "NewId = ? And OldId = ? And DocId = ?");
            // Has to be added before the order clause below.
            if (picker == OrderPicker::OpenOrders) sql += QStringLiteral(" And OrdIsOpen = '1'");
            sql += QStringLiteral(" order by DocPref, DocNo");
            values = {s.intSelNewId, s.intSelOldId, docId};
            break;
        case OrderPicker::Schedules:
            // Company and year are tested on the joined order, the document kind on the schedule
            // itself. The constant 0 fills the account column.
            sql = QStringLiteral(
                "Select SPOrdSch.SPOrdSchId, SPOrdSch.SchPref, SPOrdSch.SchNo, SPOrdSch.SchDate, 0 "
                "from SPOrdSch, SPOrd where SPOrd.NewId = ? And SPOrd.OldId = ? And "
                "SPOrdSch.DocId = ? And SPOrd.SPOrdId = SPOrdSch.SPOrdId order by "
                "SPOrdSch.SchPref, SPOrdSch.SchNo");
            values = {s.intSelNewId, s.intSelOldId, docId};
            gap.clear();
            break;
        case OrderPicker::Amendments:
            sql = QStringLiteral(
                "Select SPOAId, AmdPref, AmdNo, AmdDate, 0 from SPOA where DocId "
                "= ? order by AmdPref, AmdNo");
            values = {docId};
            break;
    }
    QList<PickerRow> out;
    QSqlQuery q = runQuery(s.cnDat, sql, values);
    // An inactive query means the read failed; a read that finds nothing is still active and
    // returns an empty list without a failure.
    if (!q.isActive()) {
        st.fail(LabelledErrorMessage(QStringLiteral("(Form_Activate) "), kTitleInformation,
                                     MsgIcon::Information, -1, q.lastError().text(), {}));
        return out;
    }
    const bool party = pickerDesign(picker).party;
    // The accounts are read only for a design with a party column.
    const QHash<long long, QString> names = party ? accountNames(s) : QHash<long long, QString>();
    while (q.next()) {
        PickerRow r;
        r.id = q.value(0).toLongLong();
        r.number = q.value(1).toString() + gap + q.value(2).toString();
        // A null date stays an invalid QDate, whose text is empty.
        r.date = q.value(3).isNull() ? QDate() : q.value(3).toDate();
        if (party) r.party = names.value(q.value(4).toLongLong());
        out << r;
    }
    return out;
}

}  // namespace hal::orders
