/*
 * Builds the e-way bill JSON of one stored invoice and saves it under the data folder.
 * ewayBillBytes reads the SP row, goes through the SPDet lines once for their master ids and once
 * to write them, and EwayWriter appends each piece to one buffer, so calls must follow the order
 * of the output. Failed reads of masters or amounts become notes and the text goes on without
 * them. A failed read of the header row or the lines gives empty bytes, and WriteEwayBill then
 * writes no file.
 */
#include "tax/eway_bill.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "platform/write_result.h"
#include "tax/bill_amounts.h"
#include "tax/tax_sums.h"

namespace hal::gst {
namespace {

const QString kNoHsnWarning =
    QStringLiteral("Please enter HSN code of all products. JSON file will not be correct.");

// Returns the text with its surrounding quotes, so callers add none. Characters beyond ASCII pass
// through unchanged and become UTF-8 when the writer appends them.
QString jsonText(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '"':
                out += QStringLiteral("\\\"");
                break;
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            default:
                if (c.unicode() < 0x20)
                    out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                else
                    out += c;
        }
    }
    out += u'"';
    return out;
}

// A number without thousands separators or trailing zeros: 1500, 1500.5.
QString bareNumber(double v) {
    // The fixed six decimals guarantee a point, so stripping zeros cannot eat into the whole part:
    // 1500.000000 shrinks to "1500." and then "1500". A tiny negative value can end as "-0", which
    // is written 0.
    QString s = QString::number(roundHalfAway(v, 6), 'f', 6);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// A stored text written bare: an empty one is 0, a number as its value
// ("07" is 7); anything else stays a quoted text, so that the file parses.
QString bareText(const QVariant& v) {
    const QString t = v.isNull() ? QString() : v.toString().trimmed();
    if (t.isEmpty()) return QStringLiteral("0");
    // Digits with an optional minus and decimals count as a number. "1,500" or "12 34" does not
    // match and is written quoted.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (number.match(t).hasMatch()) return bareNumber(t.toDouble());
    return jsonText(t);
}

// Null or an unreadable date gives an empty text, so the key is still written, with "" as its
// value.
QString slashDate(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The columns of a line that the file needs, in this order.
enum LineColumn {
    // These values are the column positions in kLineSql's select list; change the two together.
    // kCgstRate reads STax1Rate.
    kSrNo,
    kPrdId,
    kUnitId,
    kQty,
    kQty1,
    kRate,
    kSgstRate,
    kCgstRate,
    kIgstRate,
    kCessRate,
    kTaxableParts
};
// The computed last column is the line's taxable amount. Its ifnull calls matter because one Null
// would make the whole sum Null. Qty 10, Rate 50, Disc1Val 20 and PackChrgVal 5 give 485.
// STax1Val, SGSTVal, IGSTVal and CESSVal are left out. The order by SrNo also decides which
// product counts as the first.
const char* const kLineSql =
    "SELECT SrNo, PrdId, UnitId, Qty, Qty1, Rate, SGSTRate, STax1Rate, IGSTRate, CESSRate, "
    "ifnull(Qty, 0) * ifnull(Rate, 0) - ifnull(Disc1Val, 0) + ifnull(Add1Val, 0) + "
    "ifnull(PackChrgVal, 0) + "
    "ifnull(ECessVal, 0) + ifnull(HECessVal, 0) + ifnull(EDVal, 0) + ifnull(AdlDuty, 0) "
    "FROM SPDet WHERE SPId = ? ORDER BY SrNo";

// Holds the growing text and the master rows the items need. It keeps references to the session
// and the result, so both must outlive it.
class EwayWriter {
  public:
    EwayWriter(Session& s, WriteResult& told) : s_(s), told_(told) {}

    void line(int indent, QStringView text) {
        out_.append(indent, ' ');
        out_.append(text.toUtf8());
        out_.append("\r\n");
    }
    // The value goes out exactly as given: texts must come through jsonText or bareText first.
    // Pass comma = false for the last key of an object, as JSON allows no trailing comma.
    void key(int indent, const char* name, QStringView value, bool comma = true) {
        out_.append(indent, ' ');
        out_.append('"').append(name).append("\":");
        out_.append(value.toUtf8());
        if (comma) out_.append(',');
        out_.append("\r\n");
    }
    // Returns the first column of the first row. No row and a failed read both give an empty text,
    // but only the failure is told.
    QString text(const QString& label, const QSqlDatabase& db, const QString& sql,
                 const QVariantList& values) {
        QSqlQuery q = runQuery(db, sql, values);
        if (!q.isActive()) {
            tell(label, DbError::from(q.lastError(), db));
            return {};
        }
        return q.next() ? ZTISNullStr(q.value(0)) : QString();
    }
    // A failed read told on the way; the file is written without it.
    void tell(const QString& label, const DbError& e) { told_.note(failure(label, e)); }
    // A failed read that leaves no file to write.
    void fail(const QString& label, const DbError& e) { told_.fail(failure(label, e)); }
    static UserMessage failure(const QString& label, const DbError& e) {
        return {label + e.description + u' ' + e.source, kTitleInformation, MsgIcon::Information};
    }
    void header(const QSqlRecord& sp, long long firstPrdId);
    // The masters of the invoice's products and units, read once each.
    void readMasters(const QList<long long>& prdIds, const QList<long long>& unitIds);
    void item(const RawRows& det, bool last);
    // Only a size estimate that saves reallocations: 10 lines reserve 8448 bytes, and longer text
    // still grows the buffer.
    void reserve(qsizetype lines) { out_.reserve(2048 + lines * 640); }
    QByteArray bytes() const { return out_; }

  private:
    // Narrows the tax sum to this one document: its date is both ends of the period, its DocId the
    // only kind, and q.docId takes the SPId, not the DocId. The total is then rounded to Money.
    Money taxTotal(const QSqlRecord& sp, const char* kind) {
        TaxSumQuery q;
        q.kind = QLatin1String(kind);
        q.rate = 0;
        q.from = q.to = sp.value("DocDate").toDate();
        q.docKinds = QString::number(sp.value("DocId").toInt());
        q.docId = sp.value("SPId").toLongLong();
        return Money::fromDouble(ZTTax(s_, kTaxLayout, q, told_));
    }

    Session& s_;
    WriteResult& told_;
    QByteArray out_;
    QHash<long long, QStringList> products_, units_;
};

// Writes the bill's own keys and leaves the itemList array open; ewayBillBytes adds the items and
// the closing brackets.
void EwayWriter::header(const QSqlRecord& sp, long long firstPrdId) {
    const QString label = QStringLiteral("(Export_JSON_Bill_Header) ");
    const long long spId = sp.value("SPId").toLongLong();
    const Money basic = Money::fromDouble(ZTGetTaxBasicAmtVOK(s_.cnDat, spId, told_));
    const Money bill = Money::fromDouble(ZTGetBillAmtVOK(s_.cnDat, spId, told_));
    const Money cgst = taxTotal(sp, "CGST"), sgst = taxTotal(sp, "SGST"),
                igst = taxTotal(sp, "IGST"), cess = taxTotal(sp, "CESS");
    const QString mainHsn =
        text(label, s_.cnMst, QStringLiteral("SELECT PrdIdMark FROM PrdMst WHERE PrdId = ?"),
             {firstPrdId});
    // The inner join needs a row in both ActMst and ActDet; a customer lacking either counts as
    // not found.
    QSqlQuery c = runQuery(s_.cnMst,
                           QStringLiteral("SELECT ActMst.ActName, ActMst.GSTStateCode, "
                                          "ActDet.GSTIN, ActDet.MAdd1, ActDet.MAdd2, ActDet.MCity, "
                                          "ActDet.MPin FROM ActMst JOIN ActDet ON ActMst.ActId = "
                                          "ActDet.ActId WHERE ActMst.ActId = ?"),
                           {sp.value("cntid").toLongLong()});
    // Stays empty after a failed read or a missing customer. cv and ct then give Null and "", so
    // the party's keys are all still written, the texts empty and the codes 0.
    QSqlRecord to;
    if (!c.isActive()) {
        tell(label, DbError::from(c.lastError(), s_.cnMst));
    } else if (c.next()) {
        to = c.record();
    } else {
        told_.note(UserMessage{
            QStringLiteral(
                "Customer information not found. JSON file may not be created successfully."),
            kTitleInformation, MsgIcon::Information});
    }
    auto cv = [&](const char* name) { return to.isEmpty() ? QVariant() : to.value(name); };
    auto ct = [&](const char* name) { return jsonText(ZTISNullStr(cv(name))); };
    // Checks the first line's product only; item() repeats the check for each line.
    if (mainHsn.trimmed().isEmpty())
        told_.note(UserMessage{kNoHsnWarning, kTitleInformation, MsgIcon::Information});

    const int in = 15;
    const QString gstin = jsonText(s_.strCompCSTNo);
    key(in, "userGstin", gstin);
    key(in, "supplyType", jsonText(QStringLiteral("O")));
    key(in, "subSupplyType", u"1");
    key(in, "docType", jsonText(QStringLiteral("INV")));
    // Prefix and number are joined without a separator: "A" and 12 give "A12".
    key(in, "docNo", jsonText(ZTISNullStr(sp.value("DocPref")) + ZTISNullStr(sp.value("DocNo"))));
    key(in, "docDate", jsonText(slashDate(sp.value("DocDate"))));
    key(in, "fromGstin", gstin);
    key(in, "fromTrdName", jsonText(s_.strCompName));
    key(in, "fromAddr1", jsonText(s_.strCompAdd1));
    key(in, "fromAddr2", jsonText(s_.strCompAdd2));
    key(in, "fromPlace", jsonText(s_.strCompCity));
    key(in, "fromPincode", bareText(s_.strCompPin));
    key(in, "fromStateCode", bareText(s_.strCompStateCode));
    key(in, "actualFromStateCode", bareText(s_.strCompStateCode));
    key(in, "toGstin", ct("GSTIN"));
    key(in, "toTrdName", ct("ActName"));
    key(in, "toAddr1", ct("MAdd1"));
    key(in, "toAddr2", ct("MAdd2"));
    key(in, "toPlace", ct("MCity"));
    key(in, "toPincode", bareText(cv("MPin")));
    key(in, "toStateCode", bareText(cv("GSTStateCode")));
    key(in, "actualToStateCode", bareText(cv("GSTStateCode")));
    key(in, "totalValue", bareNumber(basic.toDouble()));
    key(in, "cgstValue", bareNumber(cgst.toDouble()));
    key(in, "sgstValue", bareNumber(sgst.toDouble()));
    key(in, "igstValue", bareNumber(igst.toDouble()));
    key(in, "cessValue", bareNumber(cess.toDouble()));
    key(in, "transMode", u"1");
    key(in, "transDistance", bareText(sp.value("DistKM")));
    key(in, "transporterName", jsonText(ZTISNullStr(sp.value("TPTName"))));
    key(in, "transporterId", jsonText(QString()));
    key(in, "transDocNo", jsonText(ZTISNullStr(sp.value("DispDocNo"))));
    key(in, "transDocDate", jsonText(slashDate(sp.value("LRDate"))));
    key(in, "vehicleNo", jsonText(ZTISNullStr(sp.value("VehNo"))));
    key(in, "vehicleType", jsonText(QStringLiteral("R")));
    key(in, "totInvValue", bareNumber(bill.toDouble()));
    key(in, "mainHsnCode", bareText(mainHsn));
    line(25, u"\"itemList\":[");
}

// One read per master for the whole invoice, the ids passed as one bound
// JSON array; an id without a master row reads as empty texts.
void EwayWriter::readMasters(const QList<long long>& prdIds, const QList<long long>& unitIds) {
    const QString label = QStringLiteral("(Export_JSON_Bill_Item) ");
    // Builds a text such as [5,9,5]. Repeated ids do no harm inside IN, and an empty list gives
    // [], which matches no row.
    auto idArray = [](const QList<long long>& ids) {
        QByteArray a("[");
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (i) a += ',';
            a += QByteArray::number(ids[i]);
        }
        return QString::fromLatin1(a + ']');
    };
    // Column 0 must be the id; the following columns are stored in select order, the order in
    // which item() indexes them.
    auto read = [&](const QString& sql, const QList<long long>& ids, int columns,
                    QHash<long long, QStringList>& into) {
        RawRows r(s_.cnMst, sql, {idArray(ids)});
        while (r.next()) {
            QStringList values;
            for (int i = 1; i <= columns; ++i) values << r.text(i);
            into.insert(r.int64(0), values);
        }
        // Rows read before the failure stay in the hash; ids not reached are written with empty
        // texts.
        if (!r.ok()) tell(label, r.error());
    };
    read(QStringLiteral("SELECT PrdId, PrdName, PrdSpec, PrdIdMark FROM PrdMst WHERE PrdId IN "
                        "(SELECT value FROM json_each(?))"),
         prdIds, 3, products_);
    read(QStringLiteral("SELECT UnitId, GSTUQC FROM UnitMst WHERE UnitId IN "
                        "(SELECT value FROM json_each(?))"),
         unitIds, 1, units_);
}

void EwayWriter::item(const RawRows& det, bool last) {
    // The substitutes have as many entries as readMasters stores, three and one, so the fixed
    // indexes below stay in range.
    static const QStringList noProduct{QString(), QString(), QString()}, noUnit{QString()};
    // contains() is asked first because operator[] on a non-const QHash would insert an empty list
    // for an unknown id, and product[0] would then be out of range.
    const QStringList& product =
        products_.contains(det.int64(kPrdId)) ? products_[det.int64(kPrdId)] : noProduct;
    const QStringList& unit =
        units_.contains(det.int64(kUnitId)) ? units_[det.int64(kUnitId)] : noUnit;
    const QString &name = product[0], &description = product[1], &hsn = product[2], &uqc = unit[0];
    const Money taxable = Money::fromDouble(det.real(kTaxableParts));
    if (hsn.trimmed().isEmpty())
        told_.note(UserMessage{kNoHsnWarning, kTitleInformation, MsgIcon::Information});
    const int in = 32;
    line(30, u"{");
    key(in, "itemNo", bareText(det.isNull(kSrNo) ? QVariant() : QVariant(det.text(kSrNo))));
    key(in, "productName", jsonText(name));
    key(in, "productDesc", jsonText(description));
    key(in, "hsnCode", bareText(hsn));
    // Qty and Qty1 are added here, 10 and 2 giving 12, while the taxable amount multiplies the
    // rate by Qty alone.
    key(in, "quantity", bareNumber(det.real(kQty) + det.real(kQty1)));
    // Keeps just the first three characters of GSTUQC: "NOS-NUMBERS" becomes "NOS".
    key(in, "qtyUnit", jsonText(uqc.left(3)));
    key(in, "taxableAmount", bareNumber(taxable.toDouble()));
    key(in, "sgstRate", bareNumber(det.real(kSgstRate)));
    key(in, "cgstRate", bareNumber(det.real(kCgstRate)));
    key(in, "igstRate", bareNumber(det.real(kIgstRate)));
    key(in, "cessRate", bareNumber(det.real(kCessRate)), false);
    line(30, last ? u"}" : u"},");
}

}  // namespace

// The name is built from the number alone, without the document's prefix.
QString ewayBillPath(Session& session, long long docNo) {
    return QDir(session.dataFolder())
        .filePath(QStringLiteral("EWAY_BILL/Halcyra_Bill_") + QString::number(docNo) +
                  QStringLiteral(".JSON"));
}

// Empty bytes mean there is nothing to write. After a failed read `told` carries the failure; for
// an unknown spId it does not. docNo may be null; it is set once the header row is found, before
// the lines are read.
QByteArray ewayBillBytes(Session& session, long long spId, WriteResult& told, long long* docNo) {
    const QString label = QStringLiteral("(Export_JSON_Bill) ");
    EwayWriter w(session, told);
    QSqlQuery sp =
        runQuery(session.cnDat, QStringLiteral("SELECT * FROM SP WHERE SPId = ?"), {spId});
    if (!sp.isActive()) {
        w.fail(label, DbError::from(sp.lastError(), session.cnDat));
        return {};
    }
    if (!sp.next()) return {};
    const QSqlRecord head = sp.record();
    if (docNo) *docNo = head.value("DocNo").toLongLong();
    // The lines are read twice: once for the ids of their masters, once to
    // write them; an invoice holds hundreds of lines at most.
    QList<long long> prdIds, unitIds;
    long long firstPrdId = 0;
    qsizetype count = 0;
    {
        // The block ends this first read before the masters are read and the text is begun.
        RawRows ids(session.cnDat, QString::fromLatin1(kLineSql), {spId});
        while (ids.next()) {
            if (count++ == 0) firstPrdId = ids.int64(kPrdId);
            prdIds << ids.int64(kPrdId);
            unitIds << ids.int64(kUnitId);
        }
        // The loop also ends on an error, so ok() tells a complete list from a broken one.
        if (!ids.ok()) {
            w.fail(label, ids.error());
            return {};
        }
    }
    w.reserve(count);
    // Must run before the first item(), which looks up names and units only in the hashes filled
    // here.
    w.readMasters(prdIds, unitIds);
    w.line(0, u"{");
    w.key(0, "version", jsonText(QStringLiteral("1.0.0501")));
    w.line(8, u"\"billLists\":[{");
    w.header(head, firstPrdId);
    RawRows lines(session.cnDat, QString::fromLatin1(kLineSql), {spId});
    // The comma after an item depends on the count of the first pass, so both passes must use the
    // same statement. With 2 lines, i = 1 is the last. With none, itemList stays an empty array.
    for (qsizetype i = 0; lines.next(); ++i) w.item(lines, i == count - 1);
    // The text is incomplete at this point, so it is dropped rather than returned.
    if (!lines.ok()) {
        w.fail(label, lines.error());
        return {};
    }
    // Closes in reverse order of opening: itemList, the bill, billLists and the outer object.
    w.line(30, u"]");
    w.line(15, u"}");
    w.line(10, u"]");
    w.line(0, u"}");
    return w.bytes();
}

bool WriteEwayBill(Session& session, long long spId, WriteResult& st) {
    long long docNo = 0;
    const QByteArray bytes = ewayBillBytes(session, spId, st, &docNo);
    // Returns false for a document that is not there as well as for a failed read; only the latter
    // leaves a failure in st.
    if (bytes.isEmpty()) return false;
    const QString path = ewayBillPath(session, docNo);
    auto failed = [&](const QString& why) {
        st.fail(UserMessage{QStringLiteral("(Export_JSON_Bill) ") + why + u' ' + path,
                            kTitleInformation, MsgIcon::Information});
        return false;
    };
    // mkpath also succeeds when the folder already exists, so this serves the first export and
    // later ones.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed(QStringLiteral("The folder cannot be made."));
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an earlier export untouched. Without the commit() call nothing would appear at
    // the path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return failed(file.errorString());
    return true;
}

}  // namespace hal::gst
