// A saved invoice read back, found by its number, and deleted.
#include <QSqlQuery>

#include "accounts/bill_items.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/session.h"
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

bool LoadInvoice(Session& session, long long spId, InvoiceModel& model, InvoiceHeader& h,
                 InvoiceIds& ids, WriteResult& st) {
    DocStore& store = docStoreOf(session);
    const std::optional<Document> doc = store.loadDocument(spId);
    if (!doc) {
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
    const DocumentHeader& dh = doc->header;
    const SavedValues m(dh.more);

    h = InvoiceHeader{};
    h.docId = dh.docId;
    eachHeaderColumn(h, ColumnReader{m});
    readTypedDocument(dh, h, h.dueDays.toInt());
    eachSalesInvoiceColumn(h, ColumnReader{m});
    if (!h.custOrdDate.isValid()) h.custOrdDate = QDate::currentDate();
    const QString ext1 = m.text("Ext1");
    h.balQty = ext1.left(12).trimmed();

    model.clear();
    model.switches.exciseOnly = ext1.mid(12, 1) == QLatin1String("1");
    model.switches.addlDuty = ext1.mid(13, 1) == QLatin1String("1");
    model.switches.tradingBill = m.number("Ext2") == 1;
    const bool exciseOff = model.settings.intExciseOff == 1;

    SavedLineMasters masters(session.cnMst, st);
    int row = 0;
    for (const DocumentLine& d : doc->lines) {
        InvoiceLine& l = model.line(++row);
        const SavedValues x(d.more);
        l.prdId = d.prdId;
        if (row == 1) h.purPrdId = x.text("RgPgNo").toLongLong();
        const SavedProduct p = masters.product(d.prdId);
        l.code = p.code;
        l.name = p.name;
        l.rateDecimals = p.rateDecimals;
        if (d.prdId != kChallanLineProduct) {
            l.rateFactor = readOn([&](WriteResult& r) {
                return GetSqlNumber(session.cnMst,
                                    QStringLiteral("Select PrdFldVal from PrdDetFld where "
                                                   "PrdFldId = 9 and PrdId = ? order by "
                                                   "PrdDetFldId"),
                                    {d.prdId}, r);
            });
        }
        const QString retl = x.text("RetlCode").trimmed();
        l.byCode = !retl.isEmpty() && retl != QLatin1String("0");
        if (l.byCode) l.code = retl;
        const ColumnReader read{x};
        eachInvoiceLineColumn(l, read);
        l.unitId = d.unitId;
        l.unit = masters.unitName(d.unitId);
        l.qty = d.qty;
        l.freeQty = d.qty1;
        l.rate = l.rateFactor > 0 ? d.rate * l.rateFactor : d.rate;
        l.preRate = d.rate;
        if (dh.docId == 165) {
            l.er1Date = dmy(x.date("ER1Date"));
            const long long er1 = x.id("ER1No");
            l.er1No = er1 > 0 ? QString::number(er1) : QString();
        }
        l.taxTypeId = storedLineTaxType(dh.docId, x.text("PrdExt5"));
        if (l.taxTypeId > 0) {
            l.taxType = lineTaxTypeName(dh.docId, l.taxTypeId);
            eachInvoiceLineGstColumn(l, read);
        }
        if (!exciseOff) eachInvoiceLineDutyColumn(l, read);
        l.ex1Id = readOn([&](WriteResult& r) {
                      return GetSqlValue(session.cnDat,
                                         QStringLiteral("Select Ex1Id from EX1 where ExTrnId = ? "
                                                        "And ExDocId = ? And ExSrNo = ? And "
                                                        "ExPrdId = ?"),
                                         {spId, dh.docId, row, d.prdId}, r);
                  }).toLongLong();
        l.prdEntId =
            readOn([&](WriteResult& r) {
                return GetSqlValue(session.cnDat,
                                   QStringLiteral("Select PrdEntId from PrdEntDet where "
                                                  "SPId = ? And DocId = ? And SPDetId = ?"),
                                   {spId, dh.docId, d.spDetId}, r);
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
    } else if (m.number("ExcVal") > 0) {
        // The duty is not shown, and a save with the present setting drops it.
        st.note(UserMessage{kExciseResaveWarning, kExciseResaveTitle, MsgIcon::Exclamation});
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
