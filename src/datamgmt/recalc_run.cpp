#include "datamgmt/recalc_run.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <array>
#include <optional>

#include "accounts/account_master.h"
#include "accounts/bill_items.h"
#include "accounts/excise_purchase_figures.h"
#include "core/dockinds.h"
#include "core/gst_states.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "platform/raw_rows.h"
#include "platform/write_unit.h"
#include "store/docstore.h"

namespace hal {

namespace {

using K = PostingKind;

// The excise trading purchase voucher and sales invoice, whose figures follow
// their own windows'.
constexpr int kExcisePurchaseKind = 1;
constexpr int kExciseSaleKind = 2;
// The module that tied the older sales and purchase documents to the accounts.
constexpr int kOlderTradeModule = 2;

// Kinds whose lines also store the second discount and the duty per unit.
bool exciseTrading(int docId) {
    return docId == kExcisePurchaseKind || docId == kExciseSaleKind;
}

struct LineRow {
    long long spDetId = 0;
    RecalcLineInput in;
    // The values as stored: Disc1Val, Add1Val, ECessVal, HECessVal, STax1Val, EDVal.
    std::array<Money, 6> stored{};
    Money storedDisc2, storedExPerUnit;  // Disc2Val, ExPUnit
    // The older design's values as stored: Disc1Val, Disc2Val, Disc3Val,
    // EduVal, InsVal.
    std::array<Money, 5> olderStored{};
    bool unknownTax = false;  // GST, or a sales tax of no VAT or CST kind
    bool gst = false;
};

struct DocRow {
    long long spId = 0;
    int docId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    int dueDays = 0;
    long long act1Id = 0, act2Id = 0;
    RecalcHeaderInput header;
    // The header values as stored: DiscVal, STaxVal, AddOthVal, TOTVal,
    // LessOthVal, RoundUp, SurVal; and whether they are stored numbers.
    std::array<double, 7> storedHeader{};
    bool headerStored = false, surStored = false;
    QString sTaxType;  // the document's own sales tax type
    QList<LineRow> lines;
};

// The older design's columns of a line, after the current design's.
void readOlderLine(const RawRows& q, LineRow& l) {
    l.in.qty2 = q.real(50);
    l.in.disc3Rate = q.real(51);
    l.in.insRate = q.real(52);
    l.in.subRate = q.real(53);
    l.in.eduRate = q.real(54);
    l.in.exRate = q.real(55);
    l.in.storedExVal = Money::fromDouble(q.real(56));
    l.in.storedEduVal = Money::fromDouble(q.real(57));
    l.in.storedInsVal = Money::fromDouble(q.real(58));
    l.olderStored = {l.stored[0], l.storedDisc2, Money::fromDouble(q.real(59)), l.in.storedEduVal,
                     l.in.storedInsVal};
}

QList<DocRow> readDocuments(DocStore& store, const Session& s, const QString& kinds,
                            RecalcDesign design, WriteResult& st) {
    const bool older = design == RecalcDesign::Older;
    QList<DocRow> docs;
    QString marks;
    QVariantList values{s.intSelNewId, s.intSelOldId};
    if (!BindNumberList(kinds, &marks, &values)) {
        st.refuse(QStringLiteral("Kinds list is not valid: ") + kinds);
        return docs;
    }
    // Every line of the family is read: straight through SQLite.
    RawRows q(
        store.db(),
        QStringLiteral(
            "SELECT SP.SPId, SP.DocId, SP.DocPref, SP.DocNo, SP.DocDate, SP.DueDays, SP.Act1Id, "
            "SP.Act2Id, SP.DiscRate, SP.STaxRate, SP.AddOthRate, SP.TOTRate, SP.LessOthRate, "
            "SP.SurRate, D.SPDetId, D.Qty, D.Rate, D.Disc1Rate, D.Add1Rate, D.EDRate, "
            "D.ECessRate, D.HECessRate, D.STax1Rate, D.PackChrgVal, D.PrdExt5, D.STax1Val, "
            "D.SGSTVal, D.IGSTVal, D.CESSVal, D.SGSTRate, D.IGSTRate, D.CESSRate, D.Disc1Val, "
            "D.Add1Val, D.ECessVal, D.HECessVal, D.EDVal, SP.DiscVal, SP.STaxVal, SP.AddOthVal, "
            "SP.TOTVal, SP.LessOthVal, SP.RoundUp, SP.SurVal, typeof(SP.DiscVal) = 'real' AND "
            "typeof(SP.STaxVal) = 'real' AND typeof(SP.AddOthVal) = 'real' AND "
            "typeof(SP.TOTVal) = 'real' AND typeof(SP.LessOthVal) = 'real' AND "
            "typeof(SP.RoundUp) = 'real', typeof(SP.SurVal) = 'real', D.Disc2Rate, D.ExPUnit, "
            "D.Disc2Val") +
            // The older design's own columns, read for its runs only.
            (older ? QStringLiteral(", SP.STaxType, D.Qty2, D.Disc3Rate, D.InsRate, D.SubRate, "
                                    "D.EduRate, D.ExRate, D.ExVal, D.EduVal, D.InsVal, D.Disc3Val")
                   : QString()) +
            QStringLiteral(" FROM SP JOIN SPDet D ON D.SPId = SP.SPId WHERE SP.NewId = ? AND "
                           "SP.OldId = ? AND SP.DocId IN (") +
            marks + QStringLiteral(") ORDER BY SP.SPId, D.SrNo, D.SPDetId"),
        values);
    auto num = [&](int i) { return q.real(i); };
    while (q.next()) {
        const long long spId = q.int64(0);
        if (docs.isEmpty() || docs.last().spId != spId) {
            DocRow d;
            d.spId = spId;
            d.docId = int(q.int64(1));
            d.docPref = q.text(2);
            d.docNo = q.int64(3);
            d.docDate = QDate::fromString(q.text(4).left(10), Qt::ISODate);
            d.dueDays = q.text(5).trimmed().toInt();
            d.act1Id = q.int64(6);
            d.act2Id = q.int64(7);
            d.header = {num(8), num(9), num(10), num(11), num(12), num(13)};
            for (int i = 0; i < 7; ++i) d.storedHeader[size_t(i)] = num(37 + i);
            d.headerStored = q.int64(44) != 0;
            d.surStored = q.int64(45) != 0;
            if (older) d.sTaxType = q.text(49).trimmed();
            docs.append(d);
        }
        LineRow l;
        l.spDetId = q.int64(14);
        l.in.qty = num(15);
        l.in.rate = num(16);
        l.in.disc1Rate = num(17);
        l.in.add1Rate = num(18);
        l.in.edRate = num(19);
        l.in.eCessRate = num(20);
        l.in.heCessRate = num(21);
        l.in.sTax1Rate = num(22);
        l.in.packChrgVal = Money::fromDouble(num(23));
        // The tax type as every reader of a stored line takes it: a URD
        // line's whole code 11 is no VAT.
        l.in.taxKind = QString::number(storedLineTaxType(docs.last().docId, q.text(24)));
        const bool vatOrCst =
            l.in.taxKind == QLatin1String("1") || l.in.taxKind == QLatin1String("2");
        const bool gst = num(26) != 0 || num(27) != 0 || num(28) != 0 || num(29) != 0 ||
                         num(30) != 0 || num(31) != 0;
        // The excise purchase voucher taxes a line whatever its tax type.
        l.unknownTax = gst || (docs.last().docId != kExcisePurchaseKind && !vatOrCst &&
                               (num(25) != 0 || num(22) != 0));
        l.gst = gst;
        l.in.disc2Rate = num(46);
        l.in.exPerUnit = num(47);
        l.storedDisc2 = Money::fromDouble(num(48));
        l.storedExPerUnit = Money::fromDouble(num(47));
        l.stored = {Money::fromDouble(num(32)), Money::fromDouble(num(33)),
                    Money::fromDouble(num(34)), Money::fromDouble(num(35)),
                    Money::fromDouble(num(25)), Money::fromDouble(num(36))};
        if (older) readOlderLine(q, l);
        docs.last().lines.append(l);
    }
    if (!q.ok()) {
        st.fail(q.error());
        docs.clear();
    }
    return docs;
}

// A line whose values come out as stored needs no write.
bool lineUnchanged(const DocRow& d, const LineRow& l, const RecalcLineValues& v,
                   RecalcDesign design) {
    if (design == RecalcDesign::Older)
        return l.olderStored ==
               std::array<Money, 5>{v.disc1Val, v.disc2Val, v.disc3Val, v.eduVal, v.insVal};
    return l.stored == std::array<Money, 6>{v.disc1Val,  v.add1Val,  v.eCessVal,
                                            v.heCessVal, v.sTax1Val, v.edVal} &&
           (!exciseTrading(d.docId) ||
            (l.storedDisc2 == v.disc2Val && l.storedExPerUnit == v.exPerUnit));
}

bool linesUnchanged(const DocRow& d, const QList<RecalcLineValues>& values, RecalcDesign design) {
    for (int i = 0; i < d.lines.size(); ++i)
        if (!lineUnchanged(d, d.lines[i], values[i], design)) return false;
    return true;
}

bool writeLines(DocStore& store, const DocRow& d, const QList<RecalcLineValues>& values,
                RecalcDesign design, WriteResult& st) {
    for (int i = 0; i < d.lines.size(); ++i) {
        const RecalcLineValues& v = values[i];
        if (lineUnchanged(d, d.lines[i], v, design)) continue;
        if (design == RecalcDesign::Older) {
            if (!store.exec(
                    QStringLiteral("UPDATE SPDet SET Disc1Val = ?, Disc2Val = ?, "
                                   "Disc3Val = ?, EduVal = ?, InsVal = ? WHERE SPDetId = ?"),
                    {v.disc1Val.toVariant(), v.disc2Val.toVariant(), v.disc3Val.toVariant(),
                     v.eduVal.toVariant(), v.insVal.toVariant(), d.lines[i].spDetId},
                    st))
                return false;
            continue;
        }
        if (exciseTrading(d.docId) &&
            !store.exec(
                QStringLiteral("UPDATE SPDet SET Disc2Val = ?, ExPUnit = ? WHERE SPDetId = ?"),
                {v.disc2Val.toVariant(), v.exPerUnit.toVariant(), d.lines[i].spDetId}, st))
            return false;
        if (!store.exec(QStringLiteral("UPDATE SPDet SET Disc1Val = ?, Add1Val = ?, ECessVal = ?, "
                                       "HECessVal = ?, STax1Val = ?, EDVal = ? WHERE SPDetId = ?"),
                        {v.disc1Val.toVariant(), v.add1Val.toVariant(), v.eCessVal.toVariant(),
                         v.heCessVal.toVariant(), v.sTax1Val.toVariant(), v.edVal.toVariant(),
                         d.lines[i].spDetId},
                        st))
            return false;
    }
    return true;
}

// The excise trading documents of this design store their surcharge.
bool storesSurcharge(const DocRow& d, RecalcDesign design) {
    return design == RecalcDesign::Current && exciseTrading(d.docId);
}

// True when the header's values are stored as they come out.
bool headerUnchanged(const DocRow& d, const RecalcHeaderValues& h, RecalcDesign design) {
    const std::array<double, 7>& s = d.storedHeader;
    return d.headerStored && s[0] == h.discVal.toDouble() && s[1] == h.sTaxVal.toDouble() &&
           s[2] == h.addOthVal.toDouble() && s[3] == h.totVal.toDouble() &&
           s[4] == h.lessOthVal.toDouble() && s[5] == h.roundUp.toDouble() &&
           (!storesSurcharge(d, design) || (d.surStored && s[6] == h.surVal.toDouble()));
}

bool writeHeader(DocStore& store, const DocRow& d, const RecalcHeaderValues& h, RecalcDesign design,
                 WriteResult& st) {
    if (headerUnchanged(d, h, design)) return true;
    RowValues row;
    row.set(QStringLiteral("DiscVal"), h.discVal)
        .set(QStringLiteral("STaxVal"), h.sTaxVal)
        .set(QStringLiteral("AddOthVal"), h.addOthVal)
        .set(QStringLiteral("TOTVal"), h.totVal)
        .set(QStringLiteral("LessOthVal"), h.lessOthVal)
        .set(QStringLiteral("RoundUp"), h.roundUp);
    if (storesSurcharge(d, design)) row.set(QStringLiteral("SurVal"), h.surVal);
    return store.updateRow(QStringLiteral("SP"), QStringLiteral("SPId"), d.spId, row, st);
}

// The older design posts the discounts, the sales tax of its lines and
// header, and the header's other charges; everything else stays in the main
// line.
BillAmounts olderAmountsOf(const QList<RecalcLineValues>& values, const RecalcHeaderValues& h) {
    BillAmounts a;
    a.net = h.roundedNet;
    a.roundUp = h.roundUp;
    a[K::Discount] = h.discVal;
    a[K::VAT] = h.sTaxVal;
    for (const RecalcLineValues& v : values) {
        a[K::Discount] += v.disc1Val + v.disc3Val;
        a[K::VAT] += v.disc2Val;
    }
    a[K::AddOther] = h.addOthVal;
    a[K::LessOther] = h.lessOthVal;
    return a;
}

BillAmounts amountsOf(const DocRow& d, const QList<RecalcLineValues>& values, const RecalcTotals& t,
                      const RecalcHeaderValues& h, RecalcDesign design) {
    if (design == RecalcDesign::Older) return olderAmountsOf(values, h);
    if (d.docId == kExcisePurchaseKind) {
        // The voucher's own amounts: its lines' discounts, taxes and duties
        // stay in the purchase line.
        ExciseFooterFigures f{};
        f[kDiscVal] = h.discVal.toDouble();
        f[kLOVal] = h.lessOthVal.toDouble();
        f[kSTaxVal] = h.sTaxVal.toDouble();
        f[kSurVal] = h.surVal.toDouble();
        f[kTOTVal] = h.totVal.toDouble();
        return excisePurchaseAmounts(f, h.net.toDouble());
    }
    if (d.docId == kExciseSaleKind) {
        // The sales invoice's duty and cesses stand outside its net.
        ExciseSaleFooterFigures f{};
        f[kSaleDiscVal] = h.discVal.toDouble();
        f[kSaleVatVal] = h.sTaxVal.toDouble();
        f[kSaleFreightVal] = h.addOthVal.toDouble();
        return exciseSaleAmounts(f, {t.lineDisc, t.vat, t.cst}, h.roundedNet, h.roundUp);
    }
    BillAmounts a;
    a.net = h.roundedNet;
    a.roundUp = h.roundUp;
    a[K::Discount] = h.discVal + t.lineDisc;
    a[K::VAT] = t.vat + h.sTaxVal;
    a[K::CST] = t.cst;
    a[K::Excise] = t.excise;
    a[K::EduCess] = t.eduCess;
    a[K::HECess] = t.heCess;
    a[K::AddOther] = h.addOthVal;
    a[K::LessOther] = h.lessOthVal;
    // A document with SGST, IGST or GST cess is left as it stands: only its
    // lines' first tax can be GST here.
    const bool underGst = d.docDate >= gstStartDate();
    for (int i = 0; i < d.lines.size(); ++i)
        addLineGst(a.gst, underGst, values[i].sTax1Val, d.lines[i].in.taxKind.toInt(), Money(),
                   Money(), Money());
    return a;
}

// The definition is consulted only for a bill with a discount, VAT, add-other
// or less-other amount (or the excise purchase voucher's surcharge or TOT),
// or with GST that may have accounts of its own.
bool consultsDefinition(const BillAmounts& a) {
    return a[K::Discount] > Money() || a[K::VAT] > Money() || a[K::AddOther] > Money() ||
           a[K::LessOther] > Money() || a[K::Surcharge] > Money() || a[K::TOT] > Money() ||
           a.gst.any();
}

const QStringList kNoBillWiseTypes = {QStringLiteral("CASH"), QStringLiteral("BANK"),
                                      QStringLiteral("INCO"), QStringLiteral("EXPN"),
                                      QStringLiteral("SALE"), QStringLiteral("PURC")};

// The module whose ties a design follows for the documents other than the
// excise trading ones.
int tradeModuleOf(RecalcDesign design) {
    return design == RecalcDesign::Older ? kOlderTradeModule : kStoreModule;
}

int moduleOf(int docId, RecalcDesign design) {
    return exciseTrading(docId) ? kExciseTradingModule : tradeModuleOf(design);
}

// The older design posts the sales tax to the account of the document's own
// tax type; none when the definition names none for it.
long long salesTaxAccountOf(const PostingAccounts& accounts, const QString& sTaxType) {
    for (const PostingKindInfo& k : postingKinds())
        if (k.valType == 2 && sTaxType == QLatin1String(k.sTaxType)) return accounts[k.kind];
    return 0;
}

// A voucher line as stored, with the storage types of its columns.
struct StoredLine {
    long long grpId = 0, actId = 0, drawnBank = 0;
    QString actEffect, chqNo, chqDate, docRmk;
    double amt = 0;
    QString types;
};

// A document's accounting header as stored: its amount and its lines.
struct StoredVoucher {
    bool amountStored = false;  // DocAmt is a stored real number
    double amount = 0;
    bool memos = false;  // lines with File3 memos
    QList<StoredLine> lines;
};

QString storageOf(const QString& text) {
    return text.isNull() ? QStringLiteral("null") : QStringLiteral("text");
}

// True when writing `lines` in place of the voucher's would store exactly
// what it holds (but for the lines' own ids).
bool sameLines(const StoredVoucher& v, const QList<AccountLine>& lines) {
    if (v.memos || v.lines.size() != lines.size()) return false;
    for (int i = 0; i < lines.size(); ++i) {
        const AccountLine& l = lines[i];
        const StoredLine& s = v.lines[i];
        const QString date = l.chqDate.isValid() ? l.chqDate.toString(Qt::ISODate) : QString();
        const QString types = QStringLiteral("integer,integer,") + storageOf(l.actEffect) +
                              QStringLiteral(",real,") + storageOf(l.chqNo) + QLatin1Char(',') +
                              storageOf(date) + QStringLiteral(",integer,") + storageOf(l.docRmk) +
                              QStringLiteral(",null,null");
        if (l.persId > 0 || s.types != types || s.grpId != l.grpId || s.actId != l.actId ||
            s.drawnBank != l.drawnBank || s.amt != l.amt.toDouble() || s.actEffect != l.actEffect ||
            s.chqNo != l.chqNo || s.chqDate != date || s.docRmk != l.docRmk)
            return false;
    }
    return true;
}

// The File1Ids in `column` that the run's modules tie to the accounts engine.
QString tiedHeaders(const QString& column) {
    return column + QStringLiteral(
                        " IN (SELECT M.EngnFrTrnId FROM MdlsDefM M WHERE M.MdlId IN "
                        "(?, ?) AND M.EngnId = ?)");
}

QVariantList tiedHeaderValues(RecalcDesign design) {
    return {kExciseTradingModule, tradeModuleOf(design), int(PostingEngine::Accounts)};
}

// What a run reads once instead of once per document: the documents'
// accounting headers with their amounts and lines, the parties' bill-wise
// items, the definitions in force and the parties' groups. A header the run
// writes is no longer taken from what it read, nor are the items it
// re-adjusts; when another program wrote to the year meanwhile, all of it is
// read again before the next batch.
struct RunLookups {
    // (module, SPId) -> the File1Id of each accounting header, in tie order.
    QHash<QPair<int, long long>, QList<long long>> headers;
    QHash<long long, StoredVoucher> vouchers;
    BillWiseSnapshot billItems;
    QHash<QPair<int, QDate>, PostingAccounts> accounts;
    QHash<long long, long long> groups;
    QHash<long long, bool> billWise;
    long long dataVersion = -1;
    RecalcDesign design = RecalcDesign::Current;

    bool read(Session& session, DocStore& store, PartySide side, WriteResult& st) {
        if (!readVersion(store, &dataVersion, st)) return false;
        return readHeaders(store, st) && readVouchers(store, st) &&
               billItems.read(store, session.intSelNewId, session.intSelOldId,
                              side == PartySide::Debited ? kDebit : kCredit, st);
    }

    // Inside a batch just opened: what other programs committed since the
    // run last read is read again.
    bool refresh(Session& session, DocStore& store, PartySide side, WriteResult& st) {
        long long version = 0;
        if (!readVersion(store, &version, st)) return false;
        return version == dataVersion || read(session, store, side, st);
    }

    static bool readVersion(DocStore& store, long long* version, WriteResult& st) {
        RawRows q(store.db(), QStringLiteral("PRAGMA data_version"));
        *version = q.next() ? q.int64(0) : -1;
        if (!q.ok()) st.fail(q.error());
        return q.ok();
    }

    bool readHeaders(DocStore& store, WriteResult& st) {
        headers.clear();
        vouchers.clear();
        RawRows q(store.db(),
                  QStringLiteral("SELECT M.MdlId, M.MdlFrTrnId, M.EngnFrTrnId, typeof(F.DocAmt) = "
                                 "'real', F.DocAmt FROM MdlsDefM M JOIN File1 F ON F.File1Id = "
                                 "M.EngnFrTrnId WHERE M.MdlId IN (?, ?) AND M.EngnId = ? "
                                 "ORDER BY M.MdlDefMId"),
                  tiedHeaderValues(design));
        while (q.next()) {
            const long long file1Id = q.int64(2);
            headers[{int(q.int64(0)), q.int64(1)}].append(file1Id);
            StoredVoucher& v = vouchers[file1Id];
            v.amountStored = q.int64(3) != 0;
            v.amount = q.real(4);
        }
        if (!q.ok()) st.fail(q.error());
        return q.ok();
    }

    bool readVouchers(DocStore& store, WriteResult& st) {
        RawRows lines(
            store.db(),
            QStringLiteral(
                "SELECT L.File1Id, L.GrpId, L.ActId, L.ActEffect, L.Amt, L.ChqNo, L.ChqDate, "
                "L.DrawnBank, L.DocRmk, typeof(L.GrpId) || ',' || typeof(L.ActId) || ',' || "
                "typeof(L.ActEffect) || ',' || typeof(L.Amt) || ',' || typeof(L.ChqNo) || ',' || "
                "typeof(L.ChqDate) || ',' || typeof(L.DrawnBank) || ',' || typeof(L.DocRmk) || "
                "',' || typeof(L.ACostId) || ',' || typeof(L.File2Ext) FROM File2 L WHERE ") +
                tiedHeaders(QStringLiteral("L.File1Id")) +
                QStringLiteral(" ORDER BY L.File1Id, L.File2Id"),
            tiedHeaderValues(design));
        StoredVoucher* v = nullptr;
        long long current = -1;
        while (lines.next()) {
            const long long file1Id = lines.int64(0);
            if (file1Id != current) {
                current = file1Id;
                auto it = vouchers.find(file1Id);
                v = it == vouchers.end() ? nullptr : &*it;
            }
            if (!v) continue;
            StoredLine l;
            l.grpId = lines.int64(1);
            l.actId = lines.int64(2);
            l.actEffect = lines.text(3);
            l.amt = lines.real(4);
            l.chqNo = lines.text(5);
            l.chqDate = lines.text(6);
            l.drawnBank = lines.int64(7);
            l.docRmk = lines.text(8);
            l.types = lines.text(9);
            v->lines.append(l);
        }
        if (!lines.ok()) {
            st.fail(lines.error());
            return false;
        }
        RawRows memos(store.db(),
                      QStringLiteral("SELECT DISTINCT File1Id FROM File3 WHERE ") +
                          tiedHeaders(QStringLiteral("File1Id")),
                      tiedHeaderValues(design));
        while (memos.next())
            if (auto it = vouchers.find(memos.int64(0)); it != vouchers.end()) it->memos = true;
        if (!memos.ok()) st.fail(memos.error());
        return memos.ok();
    }

    bool accountsFor(const Session& session, const DocRow& d, PostingAccounts* out,
                     WriteResult& st) {
        const QPair<int, QDate> key{d.docId, d.docDate};
        if (auto it = accounts.constFind(key); it != accounts.constEnd()) {
            *out = *it;
            return true;
        }
        WriteResult read;
        *out = accountsInForce(session.cnSet, session.intSelNewId, session.intSelOldId, d.docId,
                               d.docDate, read);
        if (!read) {
            st.fail(read.error);
            return false;
        }
        accounts.insert(key, *out);
        return true;
    }

    long long groupOf(const Session& session, long long actId, WriteResult& st) {
        auto it = groups.constFind(actId);
        if (it == groups.constEnd())
            it = groups.insert(actId, AccountGroupOf(session.cnMst, actId, st));
        return *it;
    }

    // A failed read is a note of `told` (the account counts as bill-wise).
    bool isBillWise(const Session& session, long long actId, WriteResult& told) {
        auto it = billWise.constFind(actId);
        if (it == billWise.constEnd())
            it = billWise.insert(actId, !notedRead(told, [&](WriteResult& st) {
                                     return IsActInGroupType(session.cnMst, actId, kNoBillWiseTypes,
                                                             st);
                                 }));
        return *it;
    }
};

// The accounts and bill-wise step of one document: each accounting header
// tied to it takes the new amount and lines, and the party's items are
// re-adjusted to the amount; each only where what is stored differs.
struct Posting {
    QList<long long> headers;
    Money amount;
    QList<AccountLine> lines;
    bool billWise = false;
    BillWiseDoc party;  // without its header

    bool prepare(Session& session, RunLookups& lookups, const DocRow& d, PartySide side,
                 const BillAmounts& amounts, WriteResult& st) {
        headers = lookups.headers.value({moduleOf(d.docId, lookups.design), d.spId});
        if (headers.isEmpty()) return true;
        PostingAccounts accounts;
        if (consultsDefinition(amounts) && !lookups.accountsFor(session, d, &accounts, st))
            return false;
        if (lookups.design == RecalcDesign::Older)
            accounts[K::VAT] = salesTaxAccountOf(accounts, d.sTaxType);
        amount = amounts.net;
        MainAccount main;
        main.actId = d.docId == 1 ? d.act1Id : d.act2Id;
        main.grpId = lookups.groupOf(session, main.actId, st);
        lines =
            billPostingLines(amounts, accounts, side, main, session.cnMst, QDate::currentDate(), st,
                             [&](long long act) { return lookups.groupOf(session, act, st); });
        if (!st) return false;
        billWise = lookups.isBillWise(session, d.act1Id, st);
        party.newId = session.intSelNewId;
        party.oldId = session.intSelOldId;
        party.actId = d.act1Id;
        party.ownEffect = side == PartySide::Debited ? kDebit : kCredit;
        party.oppositeEffect = side == PartySide::Debited ? kCredit : kDebit;
        party.locId = session.intLocId;
        party.docId = d.docId;
        party.docPref = d.docPref;
        party.docNo = d.docNo;
        party.docDate = d.docDate;
        party.dueDate = d.docDate.addDays(d.dueDays);
        party.amount = amounts.net;
        party.grpId = lookups.groupOf(session, d.act1Id, st);
        return st.ok;
    }

    BillWiseDoc partyOn(long long file1Id) const {
        BillWiseDoc b = party;
        b.file1Id = file1Id;
        return b;
    }

    static const StoredVoucher* stored(const RunLookups& lookups, long long file1Id) {
        auto it = lookups.vouchers.constFind(file1Id);
        return it == lookups.vouchers.constEnd() ? nullptr : &*it;
    }
    bool amountUnchanged(const RunLookups& lookups, long long file1Id) const {
        const StoredVoucher* v = stored(lookups, file1Id);
        return v && v->amountStored && v->amount == amount.toDouble();
    }
    bool linesUnchanged(const RunLookups& lookups, long long file1Id) const {
        const StoredVoucher* v = stored(lookups, file1Id);
        return v && sameLines(*v, lines);
    }

    // True when the step would write nothing.
    bool unchanged(DocStore& store, RunLookups& lookups, WriteResult& st) const {
        for (const long long file1Id : headers) {
            if (!amountUnchanged(lookups, file1Id) || !linesUnchanged(lookups, file1Id))
                return false;
            if (billWise && !lookups.billItems.leavesAsItIs(store, partyOn(file1Id), st))
                return false;
        }
        return true;
    }

    bool write(Session& session, DocStore& store, RunLookups& lookups, WriteResult& st) const {
        for (const long long file1Id : headers) {
            if (!amountUnchanged(lookups, file1Id)) {
                RowValues amt;
                amt.set(QStringLiteral("DocAmt"), amount);
                if (!store.updateRow(QStringLiteral("File1"), QStringLiteral("File1Id"), file1Id,
                                     amt, st))
                    return false;
                lookups.vouchers.remove(file1Id);
            }
            if (!linesUnchanged(lookups, file1Id)) {
                if (!replaceVoucherLines(store, file1Id, lines, st)) return false;
                lookups.vouchers.remove(file1Id);
            }
            if (!billWise) continue;
            const BillWiseDoc b = partyOn(file1Id);
            if (lookups.billItems.leavesAsItIs(store, b, st)) continue;
            if (!st || !ReadjustDocument(store, session.cnMst, b, st)) return false;
            lookups.billItems.written(b);
        }
        return true;
    }
};

// Documents are committed in batches so that a long run does not wait on
// the disk once per document; each document is a unit of its own inside the
// batch, so a failure takes back that document only, and the documents
// before it are committed. Nothing in the run asks the user anything (the
// rounding rule was checked with the settings), so no question ever waits
// while a batch is open.
class Batch {
  public:
    explicit Batch(const QSqlDatabase& db) : db_(db) {}

    // *opened tells whether it opened a new one.
    bool begin(WriteResult& st, bool* opened) {
        *opened = false;
        if (open_) return true;
        open_.emplace(db_);
        if (!open_->active()) {
            st.fail(open_->error());
            open_.reset();
            return false;
        }
        since_.start();
        *opened = true;
        return true;
    }
    void add() { ++pending_; }
    bool due() const { return since_.elapsed() >= kBatchMilliseconds; }

    // Commits what the batch holds and counts it as recalculated.
    void finish(WriteResult& st, RecalcOutcome& out) {
        if (!open_) return;
        if (open_->commit()) {
            out.recalculated += pending_;
        } else if (st) {
            st.fail(open_->error());
        }
        pending_ = 0;
        open_.reset();
    }

  private:
    static constexpr qint64 kBatchMilliseconds = 250;
    QSqlDatabase db_;
    std::optional<Transaction> open_;
    QElapsedTimer since_;
    int pending_ = 0;
};

}  // namespace

const RecalcFamily& salesFamily() {
    static const RecalcFamily f{
        QStringLiteral("5,7,14,87,93,108,110,112,114,116,118,120,122,124,135,141,142,146,148,162,"
                       "163,165,186,210,224,228"),
        PartySide::Debited};
    return f;
}

const RecalcFamily& purchaseFamily() {
    static const RecalcFamily f{
        QStringLiteral("6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 150, "
                       "151, 170, 225, 229"),
        PartySide::Credited};
    return f;
}

const RecalcFamily& exciseSalesFamily() {
    static const RecalcFamily f{QStringLiteral("2"), PartySide::Debited};
    return f;
}

const RecalcFamily& excisePurchaseFamily() {
    static const RecalcFamily f{QStringLiteral("1"), PartySide::Credited};
    return f;
}

RecalcOutcome RecalcDocuments(Session& session, const RecalcFamily& family,
                              const RecalcSettings& settings,
                              const std::function<void(int, int)>& progress) {
    RecalcOutcome out;
    DocStore& store = docStoreOf(session);
    const QList<DocRow> docs =
        readDocuments(store, session, family.kinds, family.design, out.status);
    if (!out.status) return out;
    out.documents = int(docs.size());
    // The excise mode of each supplier of an excise purchase voucher, read
    // before any batch opens.
    const RecalcDesign design = family.design;
    QHash<long long, bool> manufacturers;
    for (const DocRow& d : docs)
        if (design == RecalcDesign::Current && d.docId == kExcisePurchaseKind &&
            !manufacturers.contains(d.act2Id))
            manufacturers.insert(d.act2Id, partyMType(session, d.act2Id, out.status) == 1);
    RunLookups lookups;
    lookups.design = design;
    if (!lookups.read(session, store, family.side, out.status)) return out;
    Batch batch(store.db());
    int done = 0;
    for (const DocRow& d : docs) {
        if (progress) progress(++done, out.documents);
        // The older formulas know no GST; a sales tax of any kind is theirs.
        bool unknownTax = false;
        for (const LineRow& l : d.lines)
            unknownTax = unknownTax || (design == RecalcDesign::Older ? l.gst : l.unknownTax);
        if (unknownTax) {
            ++out.leftUnchanged;
            continue;
        }
        // Everything is computed before the document's transaction opens:
        // the rounding may have to say something.
        QList<RecalcLineValues> values;
        RecalcTotals totals;
        const bool older = design == RecalcDesign::Older;
        const bool excisePurchase = !older && d.docId == kExcisePurchaseKind;
        const bool exciseSale = !older && d.docId == kExciseSaleKind;
        for (const LineRow& l : d.lines) {
            if (older)
                values.append(recalcOlderLine(l.in, family.side == PartySide::Debited, settings));
            else if (excisePurchase)
                values.append(recalcExcisePurchaseLine(l.in, manufacturers.value(d.act2Id)));
            else if (exciseSale)
                values.append(recalcExciseSaleLine(l.in));
            else
                values.append(recalcLine(l.in, d.docId, settings));
            totals.add(values.last());
        }
        const RecalcHeaderValues header =
            excisePurchase ? recalcExcisePurchaseHeader(totals, d.header)
            : exciseSale   ? recalcExciseSaleHeader(totals, d.header, settings, out.status)
                           : recalcHeader(totals, d.header, d.docId, settings, out.status, !older);
        const BillAmounts amounts = amountsOf(d, values, totals, header, design);

        WriteResult& st = out.status;
        bool opened = false;
        if (!batch.begin(st, &opened)) return out;
        Posting posting;
        if ((opened && !lookups.refresh(session, store, family.side, st)) ||
            !posting.prepare(session, lookups, d, family.side, amounts, st)) {
            batch.finish(st, out);
            return out;
        }
        // A document whose every row comes out as it stands writes nothing.
        const bool unchanged = linesUnchanged(d, values, design) &&
                               headerUnchanged(d, header, design) &&
                               posting.unchanged(store, lookups, st);
        if (!st) {
            batch.finish(st, out);
            return out;
        }
        if (!unchanged) {
            WriteUnit unit(store.db(), QStringLiteral("recalc_document"));
            if (!unit.active()) {
                st.fail(unit.error());
                batch.finish(st, out);
                return out;
            }
            if (!writeLines(store, d, values, design, st) ||
                !writeHeader(store, d, header, design, st) ||
                !posting.write(session, store, lookups, st)) {
                unit.rollback();  // this document only
                batch.finish(st, out);
                return out;
            }
            if (!unit.commit()) {
                st.fail(unit.error());
                batch.finish(st, out);
                return out;
            }
        }
        batch.add();
        if (batch.due()) batch.finish(st, out);
        if (!st) return out;
    }
    batch.finish(out.status, out);
    return out;
}

const RecalcFamily& olderSalesFamily() {
    static const RecalcFamily f{
        QStringLiteral("2,5,7,14,87,93,108,110,112,114,116,118,120,122,124,135,141,142,146,148,162,"
                       "163,165,186"),
        PartySide::Debited, RecalcDesign::Older};
    return f;
}

const RecalcFamily& olderPurchaseFamily() {
    static const RecalcFamily f{
        QStringLiteral("6,8,13,86,92,107,109,111,113,115,117,119,121,123,134,150,151,170"),
        PartySide::Credited, RecalcDesign::Older};
    return f;
}

const RecalcFamily& olderExciseSalesFamily() {
    static const RecalcFamily f{QStringLiteral("2"), PartySide::Debited, RecalcDesign::Older};
    return f;
}

const RecalcFamily& olderExcisePurchaseFamily() {
    static const RecalcFamily f{QStringLiteral("1"), PartySide::Credited, RecalcDesign::Older};
    return f;
}

WriteResult MarkVatTaxType(Session& session, int docId) {
    return writeInTransaction(session.cnDat, [&](RowWriter& w, WriteResult& st) {
        w.exec(QStringLiteral("UPDATE SP SET STaxType = '1' WHERE DocId = ?"), {docId}, st);
    });
}

}  // namespace hal
