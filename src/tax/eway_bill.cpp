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
#include "tax/bill_amounts.h"
#include "tax/tax_sums.h"

namespace hal::gst {
namespace {

const QString kNoHsnWarning =
    QStringLiteral("Please enter HSN code of all products. JSON file will not be correct.");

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
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (number.match(t).hasMatch()) return bareNumber(t.toDouble());
    return jsonText(t);
}

QString slashDate(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

class EwayWriter {
  public:
    EwayWriter(Session& s, Prompter& p) : s_(s), p_(p) {}

    void line(int indent, const QString& text) { out_ += QString(indent, u' ') + text + "\r\n"; }
    void key(int indent, const char* name, const QString& value, bool comma = true) {
        line(indent, u'"' + QLatin1String(name) + QStringLiteral("\":") + value +
                         (comma ? QStringLiteral(",") : QString()));
    }
    QString text(const QString& label, const QSqlDatabase& db, const QString& sql,
                 const QVariantList& values) {
        QSqlQuery q = runQuery(db, sql, values);
        if (!q.isActive()) {
            fail(label, q, db);
            return {};
        }
        return q.next() ? ZTISNullStr(q.value(0)) : QString();
    }
    void fail(const QString& label, const QSqlQuery& q, const QSqlDatabase& db) {
        const DbError e = DbError::from(q.lastError(), db);
        p_.message(label + e.description + u' ' + e.source, kTitleInformation,
                   MsgIcon::Information);
    }
    void header(const QSqlRecord& sp, long long firstPrdId);
    void item(const QSqlRecord& det, bool last);
    QByteArray bytes() const { return out_.toUtf8(); }

  private:
    QVariant field(const QSqlRecord& det, const char* name);
    bool lookup(std::optional<QSqlQuery>& q, const QString& sql,
                QHash<long long, QStringList>& cache, long long id, int columns,
                const QString& label, QStringList* out);
    Money taxTotal(const QSqlRecord& sp, const char* kind) {
        TaxSumQuery q;
        q.kind = QLatin1String(kind);
        q.rate = 0;
        q.from = q.to = sp.value("DocDate").toDate();
        q.docKinds = QString::number(sp.value("DocId").toInt());
        q.docId = sp.value("SPId").toLongLong();
        return Money::fromDouble(ZTTax(s_, p_, kTaxLayout, q));
    }

    Session& s_;
    Prompter& p_;
    QString out_;
    std::optional<QSqlQuery> prdQuery_, unitQuery_;
    QHash<long long, QStringList> products_, units_;
    QHash<QString, int> lineColumns_;
};

void EwayWriter::header(const QSqlRecord& sp, long long firstPrdId) {
    const QString label = QStringLiteral("(Export_JSON_Bill_Header) ");
    const long long spId = sp.value("SPId").toLongLong();
    const Money basic = Money::fromDouble(ZTGetTaxBasicAmtVOK(s_.cnDat, spId, p_));
    const Money bill = Money::fromDouble(ZTGetBillAmtVOK(s_.cnDat, spId, p_));
    const Money cgst = taxTotal(sp, "CGST"), sgst = taxTotal(sp, "SGST"),
                igst = taxTotal(sp, "IGST"), cess = taxTotal(sp, "CESS");
    const QString mainHsn =
        text(label, s_.cnMst, QStringLiteral("SELECT PrdIdMark FROM PrdMst WHERE PrdId = ?"),
             {firstPrdId});
    QSqlQuery c = runQuery(s_.cnMst,
                           QStringLiteral("SELECT ActMst.ActName, ActMst.GSTStateCode, "
                                          "ActDet.GSTIN, ActDet.MAdd1, ActDet.MAdd2, ActDet.MCity, "
                                          "ActDet.MPin FROM ActMst JOIN ActDet ON ActMst.ActId = "
                                          "ActDet.ActId WHERE ActMst.ActId = ?"),
                           {sp.value("cntid").toLongLong()});
    QSqlRecord to;
    if (!c.isActive()) {
        fail(label, c, s_.cnMst);
    } else if (c.next()) {
        to = c.record();
    } else {
        p_.message(
            QStringLiteral(
                "Customer information not found. JSON file may not be created successfully."),
            kTitleInformation, MsgIcon::Information);
    }
    auto cv = [&](const char* name) { return to.isEmpty() ? QVariant() : to.value(name); };
    auto ct = [&](const char* name) { return jsonText(ZTISNullStr(cv(name))); };
    if (mainHsn.trimmed().isEmpty())
        p_.message(kNoHsnWarning, kTitleInformation, MsgIcon::Information);

    const int in = 15;
    const QString gstin = jsonText(s_.strCompCSTNo);
    key(in, "userGstin", gstin);
    key(in, "supplyType", jsonText(QStringLiteral("O")));
    key(in, "subSupplyType", QStringLiteral("1"));
    key(in, "docType", jsonText(QStringLiteral("INV")));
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
    key(in, "transMode", QStringLiteral("1"));
    key(in, "transDistance", bareText(sp.value("DistKM")));
    key(in, "transporterName", jsonText(ZTISNullStr(sp.value("TPTName"))));
    key(in, "transporterId", jsonText(QString()));
    key(in, "transDocNo", jsonText(ZTISNullStr(sp.value("DispDocNo"))));
    key(in, "transDocDate", jsonText(slashDate(sp.value("LRDate"))));
    key(in, "vehicleNo", jsonText(ZTISNullStr(sp.value("VehNo"))));
    key(in, "vehicleType", jsonText(QStringLiteral("R")));
    key(in, "totInvValue", bareNumber(bill.toDouble()));
    key(in, "mainHsnCode", bareText(mainHsn));
    line(25, QStringLiteral("\"itemList\":["));
}

// One master row by id through a statement prepared once: an invoice may
// hold hundreds of lines. Rows read are kept; a failure is shown each time.
bool EwayWriter::lookup(std::optional<QSqlQuery>& q, const QString& sql,
                        QHash<long long, QStringList>& cache, long long id, int columns,
                        const QString& label, QStringList* out) {
    if (auto it = cache.constFind(id); it != cache.constEnd()) {
        *out = *it;
        return true;
    }
    out->clear();
    for (int i = 0; i < columns; ++i) *out << QString();
    const QSqlDatabase& mst = s_.cnMst;
    if (!q) {
        q.emplace(mst);
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            fail(label, *q, mst);
            q.reset();
            return false;
        }
    }
    q->bindValue(0, id);
    if (!q->exec()) {
        fail(label, *q, mst);
        return false;
    }
    if (q->next())
        for (int i = 0; i < columns; ++i) (*out)[i] = ZTISNullStr(q->value(i));
    q->finish();
    cache.insert(id, *out);
    return true;
}

// A line's value by column name; the column's position is looked up once,
// as every line of the invoice has the same columns.
QVariant EwayWriter::field(const QSqlRecord& det, const char* name) {
    const QString key = QLatin1String(name);
    auto it = lineColumns_.constFind(key);
    if (it == lineColumns_.constEnd()) it = lineColumns_.insert(key, det.indexOf(key));
    return det.value(*it);
}

void EwayWriter::item(const QSqlRecord& det, bool last) {
    const QString label = QStringLiteral("(Export_JSON_Bill_Item) ");
    QStringList product, unit;
    lookup(prdQuery_,
           QStringLiteral("SELECT PrdName, PrdSpec, PrdIdMark FROM PrdMst WHERE PrdId = ?"),
           products_, field(det, "PrdId").toLongLong(), 3, label, &product);
    lookup(unitQuery_, QStringLiteral("SELECT GSTUQC FROM UnitMst WHERE UnitId = ?"), units_,
           field(det, "UnitId").toLongLong(), 1, label, &unit);
    const QString &name = product[0], &description = product[1], &hsn = product[2], &uqc = unit[0];
    auto num = [&](const char* c) { return ZTISNullNum(field(det, c)); };
    const Money taxable = Money::fromDouble(num("Qty") * num("Rate") - num("Disc1Val") +
                                            num("Add1Val") + num("PackChrgVal") + num("ECessVal") +
                                            num("HECessVal") + num("EDVal") + num("AdlDuty"));
    if (hsn.trimmed().isEmpty()) p_.message(kNoHsnWarning, kTitleInformation, MsgIcon::Information);
    const int in = 32;
    line(30, QStringLiteral("{"));
    key(in, "itemNo", bareText(field(det, "SrNo")));
    key(in, "productName", jsonText(name));
    key(in, "productDesc", jsonText(description));
    key(in, "hsnCode", bareText(hsn));
    key(in, "quantity", bareNumber(num("Qty") + num("Qty1")));
    key(in, "qtyUnit", jsonText(uqc.left(3)));
    key(in, "taxableAmount", bareNumber(taxable.toDouble()));
    key(in, "sgstRate", bareNumber(num("SGSTRate")));
    key(in, "cgstRate", bareNumber(num("STax1Rate")));
    key(in, "igstRate", bareNumber(num("IGSTRate")));
    key(in, "cessRate", bareNumber(num("CESSRate")), false);
    line(30, last ? QStringLiteral("}") : QStringLiteral("},"));
}

}  // namespace

QString ewayBillPath(Session& session, long long docNo) {
    return QDir(session.dataFolder())
        .filePath(QStringLiteral("EWAY_BILL/Halcyra_Bill_") + QString::number(docNo) +
                  QStringLiteral(".JSON"));
}

QByteArray ewayBillBytes(Session& session, long long spId, Prompter& prompter, long long* docNo) {
    const QString label = QStringLiteral("(Export_JSON_Bill) ");
    EwayWriter w(session, prompter);
    QSqlQuery sp =
        runQuery(session.cnDat, QStringLiteral("SELECT * FROM SP WHERE SPId = ?"), {spId});
    if (!sp.isActive()) {
        w.fail(label, sp, session.cnDat);
        return {};
    }
    if (!sp.next()) return {};
    const QSqlRecord head = sp.record();
    if (docNo) *docNo = head.value("DocNo").toLongLong();
    QSqlQuery lines = runQuery(
        session.cnDat, QStringLiteral("SELECT * FROM SPDet WHERE SPId = ? ORDER BY SrNo"), {spId});
    if (!lines.isActive()) {
        w.fail(label, lines, session.cnDat);
        return {};
    }
    QList<QSqlRecord> items;
    while (lines.next()) items << lines.record();
    w.line(0, QStringLiteral("{"));
    w.key(0, "version", jsonText(QStringLiteral("1.0.0501")));
    w.line(8, QStringLiteral("\"billLists\":[{"));
    w.header(head, items.isEmpty() ? 0 : items.first().value("PrdId").toLongLong());
    for (int i = 0; i < items.size(); ++i) w.item(items[i], i == items.size() - 1);
    w.line(30, QStringLiteral("]"));
    w.line(15, QStringLiteral("}"));
    w.line(10, QStringLiteral("]"));
    w.line(0, QStringLiteral("}"));
    return w.bytes();
}

bool Export_JSON_Bill(Session& session, long long spId, Prompter& prompter) {
    long long docNo = 0;
    const QByteArray bytes = ewayBillBytes(session, spId, prompter, &docNo);
    if (bytes.isEmpty()) return false;
    const QString path = ewayBillPath(session, docNo);
    auto failed = [&](const QString& why) {
        prompter.message(QStringLiteral("(Export_JSON_Bill) ") + why + u' ' + path,
                         kTitleInformation, MsgIcon::Information);
        return false;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed(QStringLiteral("The folder cannot be made."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return failed(file.errorString());
    return true;
}

}  // namespace hal::gst
