// A saved invoice read back, found by its number, and deleted.
#include <QSqlQuery>

#include "accounts/bill_items.h"
#include "core/dockinds.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "sales/hundi.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_extras.h"
#include "sales/invoice_save.h"
#include "sales/invoice_stored_columns.h"
#include "security/passwords.h"
#include "store/docstore.h"
#include "store/document_columns.h"
#include "store/document_load.h"
#include "store/saved_document.h"
#include "trade/document_delete.h"

namespace hal::sales {
namespace {

QString dmy(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QDate dateOf(const QVariant& v) {
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

}  // namespace

namespace {

// A saved invoice's header: the store's own members, the invoice's header,
// its options (Ext1, Ext2) and its footer's columns as stored, read into the
// footer after the lines.
struct InvoiceSavedHeader {
    DocumentHeader dh;
    InvoiceHeader h;
    QString ext1;
    double tradingBill = 0;  // Ext2
    RowValues footer;
};

// A saved invoice line: the line by the invoice's maps (its GST and duty
// columns kept only where the invoice shows them), and what the load works
// the rest of it out from.
struct InvoiceSavedLine {
    long long spDetId = 0;
    InvoiceLine l;
    QString purPrdId;  // RgPgNo: a trading bill's purchased product, on its first line
    QString taxMark;   // PrdExt5
    QString retailCode;
    QDate er1Date;
    long long er1No = 0;
};

// Where an invoice keeps its header and lines: the maps its save writes by.
struct InvoiceColumnMap {
    static constexpr DocumentTables tables = kTradeDocumentTables;
    template <class Each>
    static void header(InvoiceSavedHeader& s, Each&& each) {
        each("Ext1", s.ext1);
        each("Ext2", s.tradingBill);
        eachTradeHeaderColumn(s.dh, s.h, each);
        eachSalesInvoiceColumn(s.h, each);
        InvoiceFooter probe;
        const KeepingColumns<Each> kept{each, s.footer};
        eachFooterColumn(probe, kept);
        eachSalesInvoiceFooterColumn(probe, kept);
        for (const char* figure :
             {"DiscVal", "STaxVal", "AddOthVal", "TOTVal", "ExcRate", "ExcVal", "ETRate", "ETVal"})
            kept(figure, probe);
    }
    template <class Each>
    static void line(InvoiceSavedLine& s, Each&& each) {
        InvoiceLine& l = s.l;
        each("SPDetId", s.spDetId);
        each("PrdId", l.prdId);
        each("Qty", l.qty);
        each("Qty1", l.freeQty);
        each("UnitId", l.unitId);
        each("Rate", l.preRate);
        eachInvoiceLineColumn(l, each);
        eachInvoiceLineGstColumn(l, each);
        eachInvoiceLineDutyColumn(l, each);
        each("RgPgNo", s.purPrdId);
        each("RetlCode", s.retailCode);
        each("ER1Date", s.er1Date);
        each("ER1No", s.er1No);
        each("PrdExt5", s.taxMark);
    }
};

}  // namespace

bool LoadInvoice(Session& session, long long spId, InvoiceModel& model, InvoiceHeader& h,
                 InvoiceIds& ids, WriteResult& st) {
    DocStore& store = docStoreOf(session);
    InvoiceSavedHeader saved;
    QList<InvoiceSavedLine> savedLines;
    WriteResult read;
    if (!loadDocument(store, spId, InvoiceColumnMap{}, saved, savedLines, read)) {
        // A header that is there but could not be read is said once.
        if (GetSqlValue(session.cnDat, QStringLiteral("Select SPId from SP where SPId = ?"), {spId},
                        st)
                .toLongLong() > 0)
            st.fail(UserMessage{QStringLiteral("Display doc; The invoice could not be read."),
                                kTitleInformative, MsgIcon::Exclamation});
        return false;
    }
    // A read of a line's masters that fails is told and the load goes on.
    auto readOn = [&st](auto read) {
        WriteResult r;
        const auto v = read(r);
        st.noteFailure(r);
        return v;
    };
    const DocumentHeader& dh = saved.dh;

    h = saved.h;
    h.docId = dh.docId;
    readTypedDocument(dh, h, h.dueDays.toInt());
    if (!h.custOrdDate.isValid()) h.custOrdDate = QDate::currentDate();
    const QString& ext1 = saved.ext1;
    // The balance quantity reads back as the figure its box shows once left.
    h.balQty = FormatAmount(postext::valueOf(ext1.left(12)), 2);

    model.clear();
    model.switches.exciseOnly = ext1.mid(12, 1) == QLatin1String("1");
    model.switches.addlDuty = ext1.mid(13, 1) == QLatin1String("1");
    model.switches.tradingBill = saved.tradingBill == 1;
    const bool exciseOff = model.settings.intExciseOff == 1;
    const SavedValues m(saved.footer);
    // The duty is not shown, and a save with the present setting drops it.
    if (exciseOff && m.number("ExcVal") > 0)
        st.note(UserMessage{kExciseResaveWarning, kExciseResaveTitle, MsgIcon::Exclamation});

    SavedLineMasters masters(session.cnMst, st);
    int row = 0;
    for (const InvoiceSavedLine& s : std::as_const(savedLines)) {
        InvoiceLine& l = model.line(++row);
        l = s.l;
        if (row == 1) h.purPrdId = s.purPrdId.toLongLong();
        const SavedProduct p = masters.product(l.prdId);
        l.code = p.code;
        l.name = p.name;
        l.rateDecimals = p.rateDecimals;
        if (l.prdId != kChallanLineProduct) {
            l.rateFactor = readOn([&](WriteResult& r) {
                return GetSqlNumber(session.cnMst,
                                    QStringLiteral("Select PrdFldVal from PrdDetFld where "
                                                   "PrdFldId = 9 and PrdId = ? order by "
                                                   "PrdDetFldId"),
                                    {l.prdId}, r);
            });
        }
        const QString retl = s.retailCode.trimmed();
        l.byCode = !retl.isEmpty() && retl != QLatin1String("0");
        if (l.byCode) l.code = retl;
        l.unit = masters.unitName(l.unitId);
        l.rate = l.rateFactor > 0 ? l.preRate * l.rateFactor : l.preRate;
        // The line's addition stays in its figures though no column shows it.
        if (model.settings.intAddCol != 1 && l.addRate > 0)
            st.note(UserMessage{kAddColumnGoneWarning, kAddColumnGoneTitle, MsgIcon::Exclamation});
        if (dh.docId == 165) {
            l.er1Date = dmy(s.er1Date);
            l.er1No = s.er1No > 0 ? QString::number(s.er1No) : QString();
        }
        l.taxTypeId = storedLineTaxType(dh.docId, s.taxMark);
        if (l.taxTypeId > 0)
            l.taxType = lineTaxTypeName(dh.docId, l.taxTypeId);
        else
            eachInvoiceLineGstColumn(l, ColumnClearer{});
        if (exciseOff) eachInvoiceLineDutyColumn(l, ColumnClearer{});
        l.ex1Id = readOn([&](WriteResult& r) {
                      return GetSqlValue(session.cnDat,
                                         QStringLiteral("Select Ex1Id from EX1 where ExTrnId = ? "
                                                        "And ExDocId = ? And ExSrNo = ? And "
                                                        "ExPrdId = ?"),
                                         {spId, dh.docId, row, l.prdId}, r);
                  }).toLongLong();
        l.prdEntId =
            readOn([&](WriteResult& r) {
                return GetSqlValue(session.cnDat,
                                   QStringLiteral("Select PrdEntId from PrdEntDet where "
                                                  "SPId = ? And DocId = ? And SPDetId = ?"),
                                   {spId, dh.docId, s.spDetId}, r);
            }).toLongLong();
        if (l.prdId > 0 || l.prdId == -1) st.noteFailure(model.CalcLine(row, col::Qty));
    }

    InvoiceFooter& f = model.footer;
    eachFooterColumn(f, ColumnReader{m});
    f.discVal = m.money("DiscVal");
    f.sTaxVal = m.money("STaxVal");
    f.aoVal = m.money("AddOthVal");
    f.totVal = m.money("TOTVal");
    eachSalesInvoiceFooterColumn(f, ColumnReader{m});
    if (!exciseOff) {
        f.dutyRate = m.number("ExcRate");
        f.etRate = m.number("ETRate");
        f.etVal = m.money("ETVal");
    }
    f.vat = f.sTaxRate > 0;
    st.noteFailure(model.CalcTotals());

    ids = InvoiceIds{};
    WriteResult tied;
    static_cast<DocumentIds&>(ids) = savedDocumentIds(store, dh, tied);
    st.noteFailure(tied, kTitleInformative, MsgIcon::Exclamation);
    ids.savedNet = f.net;
    WriteResult extras;
    readInvoiceExtras(store, spId, model, extras);
    st.noteFailure(extras, kTitleInformative, MsgIcon::Exclamation);
    return true;
}

// --- edit and delete

bool CanEditInvoice(Session& session, const InvoiceIds& ids, int docId, Prompter& prompter) {
    const WriteResult links =
        linksAllowChange(session, ids.spId, docId, ids.sttsId, BaseChange::Edit);
    // What the link guards tell comes before the password is asked.
    links.show(prompter);
    return links.ok && CheckEditDeletePassword(session, prompter);
}

WriteResult CanDeleteLinked(Session& session, const InvoiceIds& ids, int docId) {
    return linksAllowChange(session, ids.spId, docId, ids.sttsId, BaseChange::Delete);
}

BillWiseDoc soldDocumentItem(int newId, int oldId, long long party, int docId, const QString& pref,
                             long long docNo, const QDate& date, long long file1Id) {
    BillWiseDoc b;
    b.newId = newId;
    b.oldId = oldId;
    b.actId = party;
    b.ownEffect = kDebit;
    b.oppositeEffect = kCredit;
    b.docId = docId;
    b.docPref = pref;
    b.docNo = docNo;
    b.docDate = date;
    b.file1Id = file1Id;
    return b;
}

WriteResult DeleteInvoice(Session& session, const InvoiceIds& ids) {
    DocStore& store = docStoreOf(session);
    WriteResult st;
    auto row = store.firstRow(QStringLiteral("Select DocId, DocPref, DocNo, DocDate, Act1Id, "
                                             "NewId, OldId from SP where SPId = ?"),
                              {ids.spId}, st);
    if (st && !row) st.failDeleted();
    if (!st) return st;
    if (auto onHundi = InvoiceOnHundi(session, ids.spId)) {
        st.fail(onHundi->message);
        return st;
    }
    const int docId = (*row)[0].toInt();
    const QString pref = (*row)[1].toString();
    const long long docNo = (*row)[2].toLongLong();
    const QDate date = dateOf((*row)[3]);
    const long long party = (*row)[4].toLongLong();
    // A group that cannot be read is told, and the party's open item goes.
    WriteResult groupRead;
    const bool billWise = !IsActInGroupType(session.cnMst, party, kNonPartyGroupTypes, groupRead);
    st.noteFailure(groupRead);
    const WriteResult deleted =
        deleteDocumentWith(session, ids.spId, [&](DocStore& store, WriteResult& st) {
            // The party's open item of the invoice goes first, while its voucher
            // is still there to name it.
            if (billWise && ids.file1Id > 0)
                DropAccountAdjustments(store,
                                       soldDocumentItem((*row)[5].toInt(), (*row)[6].toInt(), party,
                                                        docId, pref, docNo, date, ids.file1Id),
                                       st);
            // A proforma's own register entries go with it.
            if (st && docId == 221 && store.hasTable(QStringLiteral("PrdEnt")))
                store.exec(
                    QStringLiteral("Delete from PrdEnt where PrdEntId in (Select PrdEntId from "
                                   "PrdEntDet where SPId = ? And DocId = ?)"),
                    {ids.spId, docId}, st);
            if (st && (docId == 165 || docId == 221) && store.hasTable(QStringLiteral("PrdEntDet")))
                store.exec(QStringLiteral("Delete from PrdEntDet where SPId = ? And DocId = ?"),
                           {ids.spId, docId}, st);
            if (st) deleteInvoiceFields(store, ids.spId, st);
        });
    st.notes += deleted.notes;
    if (!deleted)
        st.fail(deleted.shownAs(QStringLiteral("Help message - Save bill after some time")));
    return st;
}

}  // namespace hal::sales
