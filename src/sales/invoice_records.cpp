// A saved invoice read back, found by its number, and deleted.
#include <QSqlQuery>

#include "accounts/bill_items.h"
#include "core/dockinds.h"
#include "core/passwords.h"
#include "core/query.h"
#include "core/session.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "sales/hundi.h"
#include "sales/invoice_columns.h"
#include "sales/invoice_extras.h"
#include "sales/invoice_save.h"
#include "store/docstore.h"

namespace hal::sales {
namespace {

QString taxTypeText(int id) {
    switch (id) {
        case 4: return QStringLiteral("GST");
        case 1: return QStringLiteral("VAT");
        case 2: return QStringLiteral("CST");
        case 11: return QStringLiteral("URD");
        case 9: return QStringLiteral("S.T.");
        default: return {};
    }
}

QString dmy(const QVariant& v) {
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QDate dateOf(const QVariant& v) { return QDate::fromString(v.toString().left(10), Qt::ISODate); }

long long idOf(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

}  // namespace

bool LoadInvoice(Session& session, long long spId, InvoiceModel& model, InvoiceHeader& h,
                 InvoiceIds& ids, Prompter& prompter) {
    DocStore& store = docStoreOf(session);
    const std::optional<Document> doc = store.loadDocument(spId);
    if (!doc) {
        // A header that is there but could not be read is said once.
        if (GetSqlValue(prompter, session.cnDat, QStringLiteral("Select SPId from SP where SPId = ?"), {spId})
                .toLongLong() > 0)
            prompter.message(QStringLiteral("Display doc; The invoice could not be read."),
                             kTitleInformative, MsgIcon::Exclamation);
        return false;
    }
    const DocumentHeader& dh = doc->header;
    const RowValues& m = dh.more;
    auto text = [&](const char* c) { return m.value(QString::fromLatin1(c)).toString(); };
    auto num = [&](const char* c) { return m.value(QString::fromLatin1(c)).toDouble(); };
    auto money = [&](const char* c) { return Money::fromVariant(m.value(QString::fromLatin1(c))); };

    h = InvoiceHeader{};
    h.docId = dh.docId;
    h.docPref = dh.docPref;
    h.docNo = QString::number(dh.docNo);
    h.docDate = dh.docDate;
    h.dueDays = text("DueDays");
    h.dueDate = dh.docDate.addDays(h.dueDays.toInt());
    h.partyId = dh.act1Id;
    h.cngeId = idOf(m.value(QStringLiteral("cntid")));
    h.custId = idOf(m.value(QStringLiteral("CustId")));
    h.exGoodId = idOf(m.value(QStringLiteral("NatRmvId")));
    h.dcSpId = idOf(m.value(QStringLiteral("DCGRN")));
    h.jobName = text("IdMark1");
    h.colour = text("IdMark2");
    h.dcNo = text("DcNo");
    h.dcDate = dateOf(m.value(QStringLiteral("DcDate")));
    h.poNo = text("PONo");
    h.poDate = dateOf(m.value(QStringLiteral("PODate")));
    h.booking = text("DispThrough");
    h.newDocNo = text("DispDocNo");
    h.destination = text("Destination");
    h.chapterHead = text("TermsDelevary");
    h.hundi = text("BillNo");
    h.sTaxType = int(num("STaxType"));
    h.issDate = dateOf(m.value(QStringLiteral("IssDate")));
    h.remDate = dateOf(m.value(QStringLiteral("RemvDate")));
    h.issTime = QTime::fromString(text("IssTime"), QStringLiteral("HH:mm"));
    h.remTime = QTime::fromString(text("RemvTime"), QStringLiteral("HH:mm"));
    h.remark = text("DocRmk");
    h.addRemark = text("Ext3");
    h.vehNo = text("VehNo");
    h.lrNo = text("LRNo");
    h.lrDate = dateOf(m.value(QStringLiteral("LRDate")));
    h.transport = text("TPTName");
    h.trptMode = text("TrptMode");
    h.custOrdNo = text("CustOrderNo");
    h.custOrdDate = dateOf(m.value(QStringLiteral("CustOrderDate")));
    if (!h.custOrdDate.isValid()) h.custOrdDate = QDate::currentDate();
    h.distKm = num("DistKM");
    const QString ext1 = text("Ext1");
    h.balQty = ext1.left(12).trimmed();
    h.noStock = dh.upStk.trimmed() == kNoStockMovement;
    h.sttsId = dh.sttsId.trimmed().isEmpty() ? kStatusNormal : dh.sttsId.trimmed();
    h.purBillId = text("SpExt").toLongLong();

    model.clear();
    model.switches.exciseOnly = ext1.mid(12, 1) == QLatin1String("1");
    model.switches.addlDuty = ext1.mid(13, 1) == QLatin1String("1");
    model.switches.tradingBill = num("Ext2") == 1;
    const bool exciseOff = model.settings.intExciseOff == 1;

    QSqlQuery prd(session.cnMst);
    prd.prepare(QStringLiteral("Select PrdCode, PrdName, PrdExt1 from PrdMst where PrdId = ?"));
    int row = 0;
    for (const DocumentLine& d : doc->lines) {
        InvoiceLine& l = model.line(++row);
        const RowValues& x = d.more;
        auto xt = [&](const char* c) { return x.value(QString::fromLatin1(c)).toString(); };
        auto xn = [&](const char* c) { return x.value(QString::fromLatin1(c)).toDouble(); };
        auto xm = [&](const char* c) { return Money::fromVariant(x.value(QString::fromLatin1(c))); };
        l.prdId = d.prdId;
        if (row == 1) h.purPrdId = xt("RgPgNo").toLongLong();
        if (d.prdId == -1) {
            l.name = QStringLiteral("As per DC detail");
        } else {
            prd.bindValue(0, d.prdId);
            if (prd.exec() && prd.next()) {
                l.code = prd.value(0).toString();
                l.name = prd.value(1).toString();
                l.rateDecimals = prd.value(2).toString().mid(3, 1).toInt();
            }
            prd.finish();
            l.rateFactor = GetSqlNumber(prompter, session.cnMst,
                                        QStringLiteral("Select PrdFldVal from PrdDetFld where "
                                                       "PrdFldId = 9 and PrdId = ? order by "
                                                       "PrdDetFldId"),
                                        {d.prdId});
        }
        const QString retl = xt("RetlCode").trimmed();
        l.byCode = !retl.isEmpty() && retl != QLatin1String("0");
        if (l.byCode) l.code = retl;
        l.packId = idOf(x.value(QStringLiteral("PackId")));
        l.packs = xn("ArtNo") != 0 ? QString::number(xn("ArtNo")) : QString();
        l.unitId = d.unitId;
        l.unit = GetSqlText(prompter, session.cnMst,
                            QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"),
                            {d.unitId});
        l.qty = d.qty;
        l.freeQty = d.qty1;
        l.rate = l.rateFactor > 0 ? d.rate * l.rateFactor : d.rate;
        l.preRate = d.rate;
        l.mrp = xn("MrpRate");
        l.ct3 = xt("DRemark");
        if (dh.docId == 165) {
            l.er1Date = dmy(x.value(QStringLiteral("ER1Date")));
            const long long er1 = idOf(x.value(QStringLiteral("ER1No")));
            l.er1No = er1 > 0 ? QString::number(er1) : QString();
        }
        l.discPct = xn("Disc1Rate");
        l.discVal = xm("Disc1Val");
        l.cess1Rate = xn("ECessRate");
        l.cess1Val = xm("ECessVal");
        l.cess2Rate = xn("HECessRate");
        l.cess2Val = xm("HECessVal");
        l.taxTypeId = storedLineTaxType(dh.docId, xt("PrdExt5"));
        if (l.taxTypeId > 0) {
            l.taxType = taxTypeText(l.taxTypeId);
            l.tax1Rate = xn("STax1Rate");
            l.tax1Val = xn("STax1Val");
            l.tax2Rate = xn("SGSTRate");
            l.tax2Val = xn("SGSTVal");
            l.tax3Rate = xn("IGSTRate");
            l.tax3Val = xn("IGSTVal");
        }
        l.addRate = xn("Add1Rate");
        l.addVal = xm("Add1Val");
        l.acd = xm("AdlDuty");
        if (!exciseOff) {
            l.exRate = xn("ExRate");
            l.exPerUnit = xn("ExPUnit");
        }
        l.remark = xt("PrdExt3");
        l.batch = xt("RgEntNo");
        l.mfgDate = dmy(x.value(QStringLiteral("MfgDate")));
        l.expDate = dmy(x.value(QStringLiteral("ExpDate")));
        l.poSrNo = xt("PrdExt4");
        l.packFwd = xm("PackChrgVal");
        l.detDocNo = xt("DetDocNo").trimmed();
        l.ex1Id = GetSqlValue(prompter, session.cnDat,
                              QStringLiteral("Select Ex1Id from EX1 where ExTrnId = ? And ExDocId = "
                                             "? And ExSrNo = ? And ExPrdId = ?"),
                              {spId, dh.docId, row, d.prdId})
                      .toLongLong();
        auto reg = GetSqlValue(prompter, session.cnDat,
                               QStringLiteral("Select PrdEntId from PrdEntDet where SPId = ? And "
                                              "DocId = ? And SPDetId = ?"),
                               {spId, dh.docId, d.spDetId});
        l.prdEntId = reg.toLongLong();
        if (l.prdId > 0 || l.prdId == -1) model.CalcLine(row, col::Qty);
    }

    InvoiceFooter& f = model.footer;
    f.discRate = num("DiscRate");
    f.discVal = money("DiscVal");
    f.sTaxRate = num("STaxRate");
    f.sTaxVal = money("STaxVal");
    f.aoRate = num("AddOthRate");
    f.aoVal = money("AddOthVal");
    f.surRate = num("SurRate");
    f.surVal = money("SurVal");
    f.packRate = num("PackChrgRate");
    f.packVal = money("PackChrgVal");
    f.totRate = num("TOTRate");
    f.totVal = money("TOTVal");
    f.lessOthRate = num("LessOthRate");
    f.lessOthVal = money("LessOthVal");
    f.insurance = money("TransIns");
    f.taxOn = num("AmtRct");
    if (!exciseOff) {
        f.dutyRate = num("ExcRate");
        f.etRate = num("ETRate");
        f.etVal = money("ETVal");
    }
    f.vat = f.sTaxRate > 0;
    model.CalcTotals();

    auto tie = [&](int engine) {
        auto row = GetSqlValue(prompter, session.cnDat,
                               QStringLiteral("Select MdlDefMId from MdlsDefM where MdlId = ? And "
                                              "EngnId = ? And MdlFrTrnId = ? Order By MdlDefMId"),
                               {moduleOfKind(dh.docId), engine, spId});
        auto head = GetSqlValue(prompter, session.cnDat,
                                QStringLiteral("Select EngnFrTrnId from MdlsDefM where MdlId = ? "
                                               "And EngnId = ? And MdlFrTrnId = ? Order By "
                                               "MdlDefMId"),
                                {moduleOfKind(dh.docId), engine, spId});
        return std::pair{row.toLongLong(), head.toLongLong()};
    };
    ids = InvoiceIds{};
    ids.spId = spId;
    std::tie(ids.acMdlDefMId, ids.file1Id) = tie(1);
    std::tie(ids.stkMdlDefMId, ids.sf1Id) = tie(2);
    ids.lnkTrn1Id = GetSqlValue(prompter, session.cnDat,
                                QStringLiteral("Select LnkTrn1Id from LnkTrn1 where DocType = '1' "
                                               "And TrnId = ?"),
                                {spId})
                        .toLongLong();
    ids.act1Id = dh.act1Id;
    ids.sttsId = h.sttsId;
    ids.savedNet = f.net;
    WriteResult extras;
    if (!readInvoiceExtras(store, spId, model, extras))
        extras.show(prompter, kTitleInformative, MsgIcon::Exclamation);
    return true;
}

// --- edit and delete

bool CanEditInvoice(Session& session, const InvoiceIds& ids, int docId, Prompter& prompter) {
    return linksAllowChange(session, ids.spId, docId, ids.sttsId, BaseChange::Edit, prompter) &&
           CheckEditDeletePassword(session, prompter);
}

bool CanDeleteLinked(Session& session, const InvoiceIds& ids, int docId, Prompter& prompter) {
    return linksAllowChange(session, ids.spId, docId, ids.sttsId, BaseChange::Delete, prompter);
}

bool DeleteInvoice(Session& session, const InvoiceIds& ids, Prompter& prompter) {
    DocStore& store = docStoreOf(session);
    WriteResult st;
    auto row = store.firstRow(QStringLiteral("Select DocId, DocPref, DocNo, DocDate, Act1Id, "
                                             "NewId, OldId from SP where SPId = ?"),
                              {ids.spId}, st);
    if (st && !row) st.failDeleted();
    if (!st) {
        st.show(prompter);
        return false;
    }
    if (auto onHundi = InvoiceOnHundi(session, ids.spId)) {
        onHundi->showOn(prompter);
        return false;
    }
    const int docId = (*row)[0].toInt();
    const QString pref = (*row)[1].toString();
    const long long docNo = (*row)[2].toLongLong();
    const QDate date = dateOf((*row)[3]);
    const long long party = (*row)[4].toLongLong();
    const bool billWise = !IsActInGroupType(session.cnMst, party, kNonPartyGroupTypes, prompter);
    {
        Transaction tx(session.cnDat);
        if (!tx.active()) st.fail(tx.error());
        // The party's open item of the invoice goes first, while its voucher
        // is still there to name it.
        if (st && billWise && ids.file1Id > 0) {
            BillWiseDoc b;
            b.newId = (*row)[5].toInt();
            b.oldId = (*row)[6].toInt();
            b.actId = party;
            b.ownEffect = kDebit;
            b.docId = docId;
            b.docPref = pref;
            b.docNo = docNo;
            b.docDate = date;
            b.oppositeEffect = kCredit;
            b.file1Id = ids.file1Id;
            DropAccountAdjustments(store, b, st);
        }
        // A proforma's own register entries go with it.
        if (st && docId == 221 && store.hasTable(QStringLiteral("PrdEnt")))
            store.exec(QStringLiteral("Delete from PrdEnt where PrdEntId in (Select PrdEntId from "
                                      "PrdEntDet where SPId = ? And DocId = ?)"),
                       {ids.spId, docId}, st);
        if (st && (docId == 165 || docId == 221) && store.hasTable(QStringLiteral("PrdEntDet")))
            store.exec(QStringLiteral("Delete from PrdEntDet where SPId = ? And DocId = ?"),
                       {ids.spId, docId}, st);
        if (st) deleteInvoiceFields(store, ids.spId, st);
        if (st) st = store.deleteDocumentChain(ids.spId);
        if (st && !tx.commit()) st.fail(tx.error());
    }
    if (!st) {
        st.show(prompter, QStringLiteral("Help message - Save bill after some time"));
        return false;
    }
    return true;
}

}  // namespace hal::sales
