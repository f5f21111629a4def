/*
 * Turns the stored rows of trade documents into single figures or one line of text. The sums for a
 * party all pass through sumOfLines, which adds the kind list and the date range to the conditions
 * its callers build, so the values must be listed in the order of their marks. The landed rate and
 * the invoice amount read header and lines by separate queries and do the arithmetic here. A
 * failing read is told through st, or through the failed flag of the landed rate, while the number
 * returned is 0; a caller that must tell "nothing found" from "not read" has to look there.
 */
#include "store/document_values.h"

#include <QSqlQuery>

#include "core/query.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/prompter.h"

namespace hal {

namespace {

// Looks the column up by name, since some callers select * and have no fixed positions.
double lineNumber(const QSqlQuery& q, const char* column) {
    return ZTISNullNum(q.value(QString::fromLatin1(column)));
}

// Sum of `expression` over the lines of the documents (joined SP and SPDet)
// that `conditions` accept, with their values; kinds: whole numbers
// separated by commas.
double sumOfLines(const QSqlDatabase& cn, const QString& expression, const QString& conditions,
                  QVariantList values, const QString& kinds, const QDate& from, const QDate& to,
                  WriteResult& st) {
    QString marks;
    // An empty kind list ends here with 0 and st untouched, without running a query; a list choice
    // that PartyKindList does not know takes this path.
    if (!BindNumberList(kinds, &marks, &values) || marks.isEmpty()) return 0;
    // The dates are bound as year, month, day without separators, the form the query gives
    // SP.DocDate, so comparing the texts compares the dates. They come last because their marks
    // stand last in the statement.
    values << from.toString(QStringLiteral("yyyyMMdd")) << to.toString(QStringLiteral("yyyyMMdd"));
    // `expression` and `conditions` become part of the SQL text, so they must be constants of this
    // code; what comes from a caller belongs in `values`. Marks inside `conditions` come before
    // those of the kinds, as their values do.
    return GetSqlNumber(cn,
                        QStringLiteral("Select Sum(") + expression +
                            QStringLiteral(") from SP, SPDet where SP.SPId = SPDet.SPId") +
                            conditions + QStringLiteral(" And SP.DocId IN (") + marks +
                            QStringLiteral(") And Format(SP.DocDate,'yyyyMMdd') >= ? And "
                                           "Format(SP.DocDate,'yyyyMMdd') <= ?"),
                        values, st);
}

double partyProductSum(const QSqlDatabase& cn, const QString& expression, long long partyId,
                       long long prdId, int companyId, int yearId, const QDate& from,
                       const QDate& to, int choice, WriteResult& st) {
    // The four values follow the four marks: party, product, company, year.
    return sumOfLines(cn, expression,
                      QStringLiteral(" And SP.Act1Id = ? And SPDet.PrdId = ? And SP.NewId = ? "
                                     "And SP.OldId = ?"),
                      {partyId, prdId, companyId, yearId}, PartyKindList(choice), from, to, st);
}

}  // namespace

// Three reads in turn: the header for its charges, all lines for the total quantity, then the
// product's first line. The flag behind `failed` is only set, not cleared, so the caller must
// start it at false. An unknown source, a missing header or a missing line gives 0 without setting
// it.
double GetPrdLandedRate(const QSqlDatabase& cn, long long docId, long long prdId, int source,
                        bool* failed) {
    const bool order = source == kLandedFromOrder;
    if (!order && source != kLandedFromDocument) return 0;
    auto failedRead = [&] {
        if (failed) *failed = true;
        return 0.0;
    };
    // Table names from these two forms only.
    const QString head = order ? QStringLiteral("SPOrd") : QStringLiteral("SP");
    const QString lines = order ? QStringLiteral("SPOrdDet") : QStringLiteral("SPDet");
    // The same key name links header and lines, and "%1Id" in the line query below builds the line
    // table's own key from its name, such as SPDetId.
    const QString key = order ? QStringLiteral("SPOrdId") : QStringLiteral("SPId");

    QSqlQuery h =
        runQuery(cn, QStringLiteral("Select * from %1 where %2 = ?").arg(head, key), {docId});
    if (!h.isActive()) return failedRead();
    if (!h.next()) return 0;
    // The net charges of the header, additions less deductions; they are negative when the
    // deductions are larger and then lower the rate. The two forms do not carry the same charge
    // columns, so each has its own sum.
    const double charges = order ? lineNumber(h, "STaxVal") + lineNumber(h, "AddOthVal") +
                                       lineNumber(h, "PackChrgVal") + lineNumber(h, "ExcVal") +
                                       lineNumber(h, "ETVal") + lineNumber(h, "OctrVal") +
                                       lineNumber(h, "AOVal2") - lineNumber(h, "DiscVal") -
                                       lineNumber(h, "LessOthVal") - lineNumber(h, "LOVal2")
                                 : lineNumber(h, "STaxVal") + lineNumber(h, "SurVal") +
                                       lineNumber(h, "TOTVal") + lineNumber(h, "AddOthVal") -
                                       lineNumber(h, "DiscVal") - lineNumber(h, "LessOthVal");

    // The document's quantity: an order's Qty, a document's Qty and Qty3.
    QSqlQuery t =
        runQuery(cn,
                 QStringLiteral("Select Sum(IfNull(Qty, 0)%1) from %2 where %3 = ?")
                     .arg(order ? QString() : QStringLiteral(" + IfNull(Qty3, 0)"), lines, key),
                 {docId});
    if (!t.isActive()) return failedRead();
    // Sum over no lines still yields one row, holding Null, which leaves the total at 0 and is
    // caught before the division.
    const double total = t.next() ? ZTISNullNum(t.value(0)) : 0;

    // A product entered on several lines is rated by the line with the lowest id alone.
    QSqlQuery l =
        runQuery(cn,
                 QStringLiteral("Select * from %1 where %2 = ? And PrdId = ? order by %1Id limit 1")
                     .arg(lines, key),
                 {docId, prdId});
    if (!l.isActive()) return failedRead();
    if (!l.next()) return 0;
    const double qty = lineNumber(l, "Qty") + lineNumber(l, "Qty3");
    // Both figures are divisors below; a negative quantity is refused as well as 0.
    if (qty <= 0 || total <= 0) return 0;
    const double value = lineNumber(l, "Qty") * lineNumber(l, "Rate") - lineNumber(l, "Disc1Val") -
                         lineNumber(l, "Disc2Val") - lineNumber(l, "LessVal1") +
                         lineNumber(l, "STVal") + lineNumber(l, "AddVal1");
    // With Qty 8, Qty3 2, Rate 100, a first discount of 50 and a tax of 90 the line is worth 800 -
    // 50 + 90 = 840, or 84 a unit. Header charges of 60 over a total of 30 units add 2, giving 86.
    return value / qty + charges / total;
}

// The total is built up in Money and turned into a double only at the end.
double GetInvoiceAmount(const QSqlDatabase& cn, long long spId, WriteResult& st) {
    // Shared by both reads: it puts the query's error into st and hands back the 0 to return.
    auto fail = [&](const QSqlQuery& q) {
        const DbError e = DbError::from(q.lastError(), cn);
        st.fail(UserMessage{QStringLiteral("Invoice Amount ") + QString::number(e.number) +
                                QStringLiteral(" ") + e.description,
                            QStringLiteral("Information Message"), MsgIcon::Information});
        return 0.0;
    };
    QSqlQuery l = runQuery(cn,
                           QStringLiteral("Select Qty, Rate, Disc1Val, Add1Val, EDVal, ECessVal, "
                                          "HECessVal, STax1Val, PackChrgVal from SPDet where "
                                          "SPId = ?"),
                           {spId});
    if (!l.isActive()) return fail(l);
    Money amount;
    // From the third column on the values are read by position, so the select list and these
    // indexes must change together. Qty 2 at Rate 50 with a discount of 10 and charges of 5 and 12
    // adds 100 - 10 + 5 + 12 = 107.
    while (l.next())
        amount += Money::fromDouble(lineNumber(l, "Qty") * lineNumber(l, "Rate")) -
                  Money::fromVariant(l.value(2)) + Money::fromVariant(l.value(3)) +
                  Money::fromVariant(l.value(4)) + Money::fromVariant(l.value(5)) +
                  Money::fromVariant(l.value(6)) + Money::fromVariant(l.value(7)) +
                  Money::fromVariant(l.value(8));
    QSqlQuery h = runQuery(cn,
                           QStringLiteral("Select DiscVal, STaxVal, AddOthVal, LessOthVal, SurVal, "
                                          "TOTVal, PackChrgVal, TransIns, RoundUp from SP where "
                                          "SPId = ?"),
                           {spId});
    if (!h.isActive()) return fail(h);
    // Without a header row the lines' sum is returned as it stands.
    if (h.next()) {
        // Columns 0 and 3, DiscVal and LessOthVal, are the deductions; the loop adds the others.
        amount -= Money::fromVariant(h.value(0));
        amount -= Money::fromVariant(h.value(3));
        for (int column : {1, 2, 4, 5, 6, 7, 8}) amount += Money::fromVariant(h.value(column));
    }
    return amount.toDouble();
}

QString GetLastSaleText(const QSqlDatabase& cn, const QSqlDatabase& cnMst, long long prdId,
                        long long contactId, const QDate& date, int companyId, int yearId,
                        WriteResult& st) {
    QSqlQuery q = runQuery(
        cn,
        QStringLiteral("Select SPDet.Qty, SPDet.Rate, SP.DocPref, SP.DocNo, SP.DocDate from SP, "
                       "SPDet where SP.SPId = SPDet.SPId And SPDet.PrdId = ? And SP.DocId = 93 "
                       "And SP.NewId = ? And SP.OldId = ? And SP.cntid = ? And "
                       "Format(SP.DocDate,'yyyyMMdd') <= ? order by SP.DocDate desc limit 1"),
        {prdId, companyId, yearId, contactId, date.toString(QStringLiteral("yyyyMMdd"))});
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), cn);
        st.fail(LabelledErrorMessage(QStringLiteral("(Last sale) "), kTitleInformation,
                                     MsgIcon::Information, e.number, e.description, e.source));
        return QString();
    }
    // No sale is not a failure: st stays as it was and the caller gets a text to show, while the
    // empty text is kept for a failed read.
    if (!q.next()) return kNoLastSaleText;
    // The product's name is read only once a sale is found, from the other connection.
    const QString name = GetSqlTextNoted(
        cnMst, QStringLiteral("Select PrdName from PrdMst where PrdId = ?"), {prdId}, st);
    // The first ten characters are the date part of an ISO text, so a time after it does no harm.
    const QDate docDate = QDate::fromString(ZTISNullStr(q.value(4)).left(10), Qt::ISODate);
    // Format 'g' with 15 digits drops trailing zeros, so 12.50 shows as 12.5. The prefix is
    // trimmed and the number follows it directly: "INV " and 27 give "Doc.No.INV27".
    return QStringLiteral("Last sales of ") + name + QStringLiteral(" Qty: ") +
           QString::number(ZTISNullNum(q.value(0)), 'g', 15) + QStringLiteral(", Rate: ") +
           QString::number(ZTISNullNum(q.value(1)), 'g', 15) + QStringLiteral(", Doc.No.") +
           ZTISNullStr(q.value(2)).trimmed() + ZTISNullStr(q.value(3)) +
           QStringLiteral(", Date: ") + docDate.toString(QStringLiteral("dd-MMM-yyyy"));
}

// The texts are split into bound numbers by sumOfLines, so they must stay whole numbers separated
// by commas. Kind 5 is in the sales list and also forms a list of its own.
QString PartyKindList(int choice) {
    switch (choice) {
        case kPartySales:
            return QStringLiteral(
                "2, 5, 7, 14, 87, 93, 108, 110, 112, 114, 116, 118, 120, 122, 124, 135, 141, 142, "
                "146, 148, 162, 163, 165, 186, 210, 224, 228");
        case kPartyPurchases:
            return QStringLiteral(
                "1, 6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 150, 151, "
                "170, 225");
        case kPartySalesReturns:
            return QStringLiteral("11, 80, 90, 96, 142");
        case kPartyPurchaseReturns:
            return QStringLiteral("12, 81, 91, 97");
        case kPartyKindFive:
            return QStringLiteral("5");
        default:
            return QString();
    }
}

double GetPrtyPrdQty(const QSqlDatabase& cn, long long partyId, long long prdId, int companyId,
                     int yearId, const QDate& from, const QDate& to, int choice, WriteResult& st) {
    // Sums Qty alone; Qty3, which the landed rate counts, is not part of it.
    return partyProductSum(cn, QStringLiteral("SPDet.Qty"), partyId, prdId, companyId, yearId, from,
                           to, choice, st);
}

double GetPrtyPrdValue(const QSqlDatabase& cn, long long partyId, long long prdId, int companyId,
                       int yearId, const QDate& from, const QDate& to, int choice,
                       WriteResult& st) {
    // The product is formed line by line in SQL; a line whose Qty or Rate is Null yields Null
    // there, and Sum passes over it.
    return partyProductSum(cn, QStringLiteral("SPDet.Qty * SPDet.Rate"), partyId, prdId, companyId,
                           yearId, from, to, choice, st);
}

double GetPrtySalesValue(const QSqlDatabase& cn, long long partyId, const QDate& from,
                         const QDate& to, int companyId, int yearId, WriteResult& st) {
    QString conditions = QStringLiteral(" And SP.NewId = ? And SP.OldId = ?");
    QVariantList values{companyId, yearId};
    // The party's condition and its value are both added last, which keeps marks and values in
    // step.
    if (partyId > 0) {
        conditions += QStringLiteral(" And SP.Act1Id = ?");
        values << partyId;
    }
    return sumOfLines(cn, QStringLiteral("SPDet.Qty * SPDet.Rate"), conditions, values,
                      QStringLiteral("165"), from, to, st);
}

}  // namespace hal
