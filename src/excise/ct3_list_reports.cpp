/*
 * Builds four CT-3 lists from one table of window descriptions and one routine that reads register
 * movements. ct3ListMember finds a description by form name, and BuildCt3List takes the columns,
 * the filter and the row layout from it. The movements are sorted in memory: the month-wise list
 * by date, the others by certificate, so that a running balance can be carried from a certificate
 * down through its sales. certificateCells and saleCells lay out one movement at a time for those
 * lists.
 */
#include "excise/ct3_list_reports.h"

#include <algorithm>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "excise/reel_ct3_report.h"
#include "excise/register_entries.h"
#include "platform/prompter.h"
#include "stock/excise_quantities.h"

namespace hal::excise {
namespace {

QList<ListColumn> listColumns(std::initializer_list<std::pair<const char*, int>> columns) {
    QList<ListColumn> out;
    for (const auto& [caption, width] : columns)
        out.append(ListColumn{QString::fromLatin1(caption), double(width), kAlignLeft});
    return out;
}

// Each member sets only what departs from the defaults in Ct3ListMember. The first column of each
// table is the serial number, which ListRow carries apart from its cells, so the cells built
// further down start at the second column.
QList<Ct3ListMember> makeMembers() {
    Ct3ListMember detail;
    detail.formName = QStringLiteral("frmRptCT3Detail");
    detail.caption = QStringLiteral("All Report in CT3");
    detail.heading = QStringLiteral("CT3 Wise Excise Report");
    detail.width = 13020;
    detail.height = 8685;
    detail.topLeft = false;
    detail.rows = Ct3ListRows::Certificate;
    detail.columns = listColumns({{"SrNo", 500},
                                  {"CT-3 No & Date", 1200},
                                  {"CT-3 Date", 2000},
                                  {"CT-3Item", 2000},
                                  {"CT-3Qty", 2000},
                                  {"P.O.No.", 2000},
                                  {"A.R.E-3 NO", 2000},
                                  {"DATE", 2000},
                                  {"DISP.QTY", 2000},
                                  {"BAL.QTY", 2000},
                                  {"INV.NO", 2000},
                                  {"VALUE", 2000},
                                  {"EX.DUTY", 2000}});

    Ct3ListMember wise;
    wise.formName = QStringLiteral("FrmRptCT3Wise");
    wise.caption = QStringLiteral("CT- 3 Wise Report");
    wise.heading = QStringLiteral("CT-3 Wise Report");
    wise.width = 13065;
    wise.height = 9180;
    // A filter other than None is what lets BuildCt3List look at the request's ct3No or prdId; for
    // a member without one, filterOn has no effect.
    wise.filter = Ct3ListFilter::Ct3No;
    wise.filterCaption = QStringLiteral("Selected CT3 No");
    wise.filterLabel = QStringLiteral("CT3 No");
    wise.rows = Ct3ListRows::Ct3Wise;
    wise.columns = listColumns({{"SrNo", 600},
                                {"CT3 No", 1200},
                                {"CT3 Date", 2000},
                                {"Item", 2000},
                                {"Qty", 2000},
                                {"Dispatch Qty", 2000},
                                {"A.R.E3 No", 2000},
                                {"Date", 2000},
                                {"PO.No", 2000},
                                {"BalQty", 2000}});

    Ct3ListMember product;
    product.formName = QStringLiteral("frmRptProductWiseCT3");
    product.caption = QStringLiteral("Product Wise and CT3 No");
    product.heading = QStringLiteral("Product wise and CT3 No Report");
    product.width = 13080;
    product.height = 9150;
    product.filter = Ct3ListFilter::Product;
    product.filterCaption = QStringLiteral("Selected Product");
    product.filterLabel = QStringLiteral("CT3 No");
    product.rows = Ct3ListRows::ProductWise;
    product.columns = listColumns({{"SrNo", 500},
                                   {"Product", 3000},
                                   {"CT3 No ", 2000},
                                   {"CT3 Date", 2000},
                                   {"Qty", 2000},
                                   {"Dispatch Qty", 2000},
                                   {"A.R.E3 No", 2000},
                                   {"Date", 2000},
                                   {"Inv No", 2000},
                                   {"BalQty", 2000}});

    Ct3ListMember month;
    month.formName = QStringLiteral("frmRptCT3MonthWise");
    month.caption = QStringLiteral("RG-1 Report Month Wise");
    month.heading = QStringLiteral("R.G.1 Month Wise");
    month.width = 13020;
    month.height = 9345;
    month.monthPickers = true;
    month.rows = Ct3ListRows::MonthWise;
    month.columns = listColumns({{"SrNo", 600},
                                 {"Date", 1200},
                                 {"Qty", 2000},
                                 {"Value", 2000},
                                 {"Inv.No", 2000},
                                 {"CT3NO/LUTNO", 2000}});
    return {detail, wise, product, month};
}

// The invoice's prefix and number; the number alone without a prefix.
QString invoiceNo(const RegisterMovement& m) {
    // Prefix EX and number 12 give "EX 12"; with an empty prefix the join starts with a blank,
    // which trimming removes to leave "12".
    return (m.docPref + QLatin1Char(' ') + QString::number(m.docNo)).trimmed();
}

QString money(double value) {
    return FormatAmount(value, 2);
}

// The cells of a certificate (kind 221) or a sale against the balance left.
QStringList certificateCells(Ct3ListRows rows, const RegisterMovement& m,
                             const ProductNames& products) {
    const QString date = registerDate(m.docDate);
    const QString code = products.code(m.prdId).trimmed();
    switch (rows) {
        case Ct3ListRows::Certificate:
            // Twelve cells for the twelve columns after the serial number: the certificate fills
            // the first five and leaves the seven about the sale empty.
            return {m.entryNo,
                    date,
                    code,
                    PlainNumber(m.qty),
                    PlainNumber(postext::valueOf(m.poNo)),
                    QString(),
                    QString(),
                    QString(),
                    QString(),
                    QString(),
                    QString(),
                    QString()};
        case Ct3ListRows::Ct3Wise:
            return {m.entryNo, date,      code,      PlainNumber(m.qty), QString(),
                    QString(), QString(), QString(), QString()};
        default:
            return {code,      m.entryNo, date,      PlainNumber(m.qty),
                    QString(), QString(), QString(), QString()};
    }
}

// A sale leaves the certificate's own columns empty, so it reads as a continuation of the row
// above. The balance comes in already reduced by this sale.
QStringList saleCells(Ct3ListRows rows, const RegisterMovement& m, double balance) {
    const QString date = registerDate(m.docDate);
    switch (rows) {
        case Ct3ListRows::Certificate:
            // The six empty cells reach from the CT-3 number to the A.R.E-3 number. Value is rate
            // times quantity, so a rate of 12.5 on a quantity of 8 gives 100; the line's duty has
            // a column of its own.
            return {QString(),
                    QString(),
                    QString(),
                    QString(),
                    QString(),
                    QString(),
                    date,
                    PlainNumber(m.qty),
                    PlainNumber(balance),
                    invoiceNo(m),
                    money(m.rate * m.qty),
                    money(m.lineDuty)};
        case Ct3ListRows::Ct3Wise:
            return {QString(), QString(), QString(),        QString(),           PlainNumber(m.qty),
                    kAreNo,    date,      m.poNo.trimmed(), PlainNumber(balance)};
        // ProductWise arrives here. MonthWise does not, because BuildCt3List returns before the
        // balance loop that calls this function.
        default:
            return {QString(), QString(), QString(),    QString(),           PlainNumber(m.qty),
                    kAreNo,    date,      invoiceNo(m), PlainNumber(balance)};
    }
}

}  // namespace

const QList<Ct3ListMember>& ct3ListMembers() {
    // Built on the first call and kept to the end of the program, so the pointers that
    // ct3ListMember hands out stay valid.
    static const QList<Ct3ListMember> members = makeMembers();
    return members;
}

// The match is exact in case: FrmRptCT3Wise begins with a capital, the other three names do not.
// An unknown name gives nullptr.
const Ct3ListMember* ct3ListMember(const QString& formName) {
    for (const Ct3ListMember& m : ct3ListMembers())
        if (m.formName == formName) return &m;
    return nullptr;
}

namespace {

UserMessage formLoadFailure(const DbError& e) {
    return UserMessage{QStringLiteral("(Form Load) ") + QString::number(e.number) +
                           QLatin1Char(' ') + e.description,
                       kInformationMessage, MsgIcon::Information};
}

}  // namespace

ListViewModel BuildCt3List(const Session& s, const Ct3ListMember& member, const Ct3ListRequest& r,
                           WriteResult& st) {
    ListViewModel list;
    // The columns are set before anything can fail, so a refused or empty list still carries its
    // headings.
    list.columns = member.columns;
    MovementFilter filter;
    // The month-wise list shows sales alone; the others also need the certificates, whose quantity
    // opens the balance.
    filter.kinds = member.rows == Ct3ListRows::MonthWise ? QList<int>{kCt3Issued}
                                                         : QList<int>{kCt3Recorded, kCt3Issued};
    filter.from = r.from;
    filter.to = r.to;
    filter.withDocuments = true;
    if (r.filterOn && member.filter == Ct3ListFilter::Ct3No) filter.entryNo = r.ct3No;
    if (r.filterOn && member.filter == Ct3ListFilter::Product) {
        // An id of zero or less means no product was chosen, and the request is refused before any
        // database read.
        if (r.prdId <= 0) {
            st.fail(UserMessage{kSelectProduct, kInformationMessage, MsgIcon::Information});
            return list;
        }
        filter.prdId = r.prdId;
    }
    // The read has a result of its own, so its failure becomes a note in st and does not end the
    // call. If no movements came back, the test below adds the failure.
    WriteResult read;
    QList<RegisterMovement> moves = readRegisterMovements(s.cnDat, filter, read);
    if (!read) st.note(formLoadFailure(read.error));
    if (moves.isEmpty()) {
        st.fail(UserMessage{kNoRecordList, kAppTitle});
        return list;
    }

    if (member.rows == Ct3ListRows::MonthWise) {
        std::stable_sort(moves.begin(), moves.end(),
                         [](const RegisterMovement& a, const RegisterMovement& b) {
                             // Only the date is compared; the stable sort keeps the sales of one
                             // day in the order they were read.
                             return a.docDate < b.docDate;
                         });
        int srNo = 0;
        for (const RegisterMovement& m : moves)
            list.rows << ListRow{QString::number(++srNo), false,
                                 QStringList{registerDate(m.docDate), PlainNumber(m.qty),
                                             money(m.rate * m.qty), invoiceNo(m), m.entryNo}};
        return list;
    }

    // By certificate, its date, and the certificate before its sales.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const RegisterMovement& a, const RegisterMovement& b) {
                         // The balance depends on this order: the movements of one certificate
                         // must stand together, oldest first. Kind decides only within one day,
                         // where the higher kind, the certificate, comes first, so that its
                         // quantity is set before a sale is taken off.
                         if (a.entryNo != b.entryNo) return a.entryNo < b.entryNo;
                         if (a.docDate != b.docDate) return a.docDate < b.docDate;
                         return a.kind > b.kind;
                     });
    WriteResult namesRead;  // names that cannot be read are left empty
    const ProductNames products = ProductNames::read(s.cnMst, namesRead);
    // The balance is the certificate's quantity less the sales listed after
    // it, kept with its decimals; only the next certificate starts it anew.
    double balance = 0;
    // A certificate of 100 with sales of 30 and 20.5 shows balances of 70 and then 49.5. A
    // recorded movement sets the balance outright, even under the same number as the one before.
    // Sales beyond the quantity take the balance below zero.
    for (const RegisterMovement& m : moves) {
        if (m.kind == kCt3Recorded) {
            balance = m.qty;
            // The serial number stays empty in the certificate lists; only the month-wise rows are
            // numbered.
            list.rows << ListRow{QString(), false, certificateCells(member.rows, m, products)};
        } else {
            balance -= m.qty;
            list.rows << ListRow{QString(), false, saleCells(member.rows, m, balance)};
        }
    }
    return list;
}

QStringList ct3FilterNumbers(const Session& s, WriteResult& st) {
    QStringList numbers;
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("Select E.RgEntNo From PrdEntDet D Join PrdEnt E On "
                                          "E.PrdEntId = D.PrdEntId Where D.DocId In (?, ?) "
                                          "Order By E.RgEntNo, D.PrdEntDetId"),
                           {kCt3Recorded, kCt3Issued});
    if (!q.isActive()) {
        // A failed read is a failure here, where BuildCt3List only notes it, and the list comes
        // back empty.
        st.fail(formLoadFailure(DbError::from(q.lastError(), s.cnDat)));
        return numbers;
    }
    while (q.next()) numbers << q.value(0).toString();
    return numbers;
}

}  // namespace hal::excise
