// The CT-3 list reports: each certificate (the quantity recorded on a
// proforma invoice) set against the sales removed under it, by certificate,
// by CT-3 number, by product, and the month-wise list of the sales. One
// design; a table of members gives what differs.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/write_result.h"
#include "printing/list_view_model.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::excise {

enum class Ct3ListFilter { None, Ct3No, Product };
enum class Ct3ListRows { Certificate, Ct3Wise, ProductWise, MonthWise };

struct Ct3ListMember {
    QString formName;
    QString caption;
    QString heading;
    int width = 0, height = 0;  // twips
    bool topLeft = true;
    Ct3ListFilter filter = Ct3ListFilter::None;
    QString filterCaption;  // the check box
    QString filterLabel;    // the list's label
    bool monthPickers = false;
    Ct3ListRows rows = Ct3ListRows::Certificate;
    QList<ListColumn> columns;
};

// frmRptCT3Detail, FrmRptCT3Wise, frmRptProductWiseCT3, frmRptCT3MonthWise.
const QList<Ct3ListMember>& ct3ListMembers();
const Ct3ListMember* ct3ListMember(const QString& formName);

struct Ct3ListRequest {
    QDate from, to;
    bool filterOn = false;
    QString ct3No;        // Ct3No filter: the list's text
    long long prdId = 0;  // Product filter: the chosen product, 0 none
};

inline const QString kNoRecordList = QStringLiteral("No Record...");
inline const QString kAreNo = QStringLiteral("'A.R.E.No'");

// The member's list for the request: its columns, and a row per movement
// with the running balance of the certificate above it. "No Record..." is the
// failure in st when the period holds no movement (after a failed read, a
// note), and the product filter without a product is refused.
ListViewModel BuildCt3List(const Session& session, const Ct3ListMember& member,
                           const Ct3ListRequest& request, WriteResult& st);

// The CT-3 numbers of the "Selected CT3 No" list: one per movement of a
// certificate or a sale, in number order; none after a failed read (in st).
QStringList ct3FilterNumbers(const Session& session, WriteResult& st);

}  // namespace hal::excise
