/*
 * Runs the transaction stage of a merge, taking the kinds of document in a fixed order and handing
 * each to the routine for its family. run() and importChallans() are the two ways in; both open
 * the source year file first and then build the name lookup between the two companies' masters.
 * Maps from source ids to new ids tie the steps together: run() ends with rewriteConsumption(),
 * which needs them to point the merged documents' links at the destination's own base documents.
 * The first failure is kept in failure_, and a step that returns false ends the run.
 */
#include "transfer/transaction_merge.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/session.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "transfer/master_merge.h"
#include "transfer/merge_log.h"
#include "transfer/merge_source.h"
#include "transfer/transaction_merge_rows.h"

namespace hal::transfer {

namespace {

// Indexed directly by the enum value, so the rows must stand in the order of TransactionKind; the
// lookup does not compare the kind field. The doubled "&&" in a caption is Qt's way to show one
// ampersand on a check box, where a single one would mark a shortcut key. Titles carry it once.
const TransactionKindInfo kKindInfo[kTransactionKinds] = {
    {TransactionKind::DeliveryChallans, "Delivery Challan", "Delivery Challan",
     "Delivery Challan Merged : "},
    {TransactionKind::ReceiptNotes, "GRN", "GRN", "GRN Merged : "},
    {TransactionKind::Sales, "Sales", "Sales Bill", "Sales Invoice Merged : "},
    {TransactionKind::Purchases, "Purchase", "Purchase Voucher", "Purchase Voucher Merged : "},
    {TransactionKind::SalesReturns, "Sales Return", "Sales Return", "Sales Return Merged : "},
    {TransactionKind::PurchaseReturns, "Purchase Return", "Purchase Return",
     "Purchase Return Merged : "},
    {TransactionKind::OpeningBalances, "Opening Balance", "Opening Balance", nullptr},
    {TransactionKind::OpeningStock, "Opening Stock", "Opening Stock", nullptr},
    {TransactionKind::Quotations, "Quotation", "Quotation", nullptr},
    {TransactionKind::ExcessStock, "Excess of Stock", "Excess of Stock",
     "Excess of Stock Merged : "},
    {TransactionKind::ShortageStock, "Shortage of Stock", "Shortage of Stock",
     "Shortage of Stock Merged : "},
    {TransactionKind::SalesOrders, "Sales Order && Schedule", "Sales Order & Schedule",
     "Sales Order Merged : "},
    {TransactionKind::PurchaseOrders, "Purchase Order && Schedule", "Purchase Order & Schedule",
     "Purchase Order Merged : "},
    {TransactionKind::CashDeposits, "Cash Deposit", "Cash Deposit", "Cash Deposit Merged : "},
    {TransactionKind::CashWithdrawals, "Cash Withdrawal", "Cash Withdrawal",
     "Cash Withdrawal Merged : "},
    {TransactionKind::Receipts, "Receipt Voucher", "Receipt Voucher", "Receipt Voucher Merged : "},
    {TransactionKind::Payments, "Payment Voucher", "Payment Voucher", "Payment Voucher Merged : "},
    {TransactionKind::Journals, "JV", "Journal Voucher", "JV Merged : "},
    {TransactionKind::DebitNotes, "Debit Note", "Debit Note", "Debit Note Voucher Merged : "},
    {TransactionKind::CreditNotes, "Credit Note", "Credit Note", "Credit Note Merged : "},
};

// The document class of a kind taken from the catalogue; empty for the others.
QString classOf(TransactionKind kind) {
    // runKind branches on the empty answer: a kind without a class skips the catalogue and goes to
    // a routine of its own.
    switch (kind) {
        case TransactionKind::DeliveryChallans:
            return QStringLiteral("DLCH");
        case TransactionKind::ReceiptNotes:
            return QStringLiteral("MRNS");
        case TransactionKind::Sales:
            return QStringLiteral("SALE");
        case TransactionKind::Purchases:
            return QStringLiteral("PURC");
        case TransactionKind::SalesReturns:
            return QStringLiteral("SLRT");
        case TransactionKind::PurchaseReturns:
            return QStringLiteral("PRRT");
        case TransactionKind::ExcessStock:
            return QStringLiteral("EXST");
        case TransactionKind::ShortageStock:
            return QStringLiteral("SHST");
        default:
            return {};
    }
}

// The voucher kinds (File1.DocId) of a voucher step.
QStringList voucherKindsOf(TransactionKind kind) {
    // Cash deposits and withdrawals have one voucher kind each, the other voucher steps two, which
    // are merged and counted together under one log line.
    switch (kind) {
        case TransactionKind::CashDeposits:
            return {QStringLiteral("62")};
        case TransactionKind::CashWithdrawals:
            return {QStringLiteral("63")};
        case TransactionKind::Receipts:
            return {QStringLiteral("15"), QStringLiteral("67")};
        case TransactionKind::Payments:
            return {QStringLiteral("16"), QStringLiteral("68")};
        case TransactionKind::Journals:
            return {QStringLiteral("64"), QStringLiteral("69")};
        case TransactionKind::DebitNotes:
            return {QStringLiteral("65"), QStringLiteral("70")};
        case TransactionKind::CreditNotes:
            return {QStringLiteral("66"), QStringLiteral("71")};
        default:
            return {};
    }
}

}  // namespace

// The kind must be one of the enum's values, since the index is not checked.
const TransactionKindInfo& transactionKindInfo(TransactionKind kind) {
    return kKindInfo[int(kind)];
}

// The session, log and progress are held by reference and must outlive this object. The two
// database handles are copies that still refer to the caller's connections, so the caller must
// keep those open until the merge is done.
TransactionMerge::TransactionMerge(Session& destination, const QSqlDatabase& sourceSystem,
                                   const QSqlDatabase& sourceMasters, const QString& sourceFolder,
                                   int sourceCompanyId, int sourceYearId, MergeLog& log,
                                   MergeProgress& progress)
    : session_(destination),
      srcSys_(sourceSystem),
      srcMst_(sourceMasters),
      srcFolder_(sourceFolder),
      srcCompany_(sourceCompanyId),
      srcYear_(sourceYearId),
      log_(log),
      progress_(progress) {}

TransactionMerge::~TransactionMerge() {
    // The reader was built on the year file's handle, so it goes first, then the handle, and only
    // then is the connection closed by name.
    srcReader_.reset();
    srcDat_ = QSqlDatabase();
    if (!srcDatConnection_.isEmpty() && QSqlDatabase::contains(srcDatConnection_))
        closeDatabase(srcDatConnection_);
}

bool TransactionMerge::fail(const QString& description) {
    // Keeps the first failure, as later ones may only follow from it. The lead goes in front, so
    // "disk full" is told as "(Merging) disk full". The result is false in either case, which lets
    // callers write "return fail(...)".
    if (failure_.isEmpty()) failure_ = lead_ + description;
    return false;
}

bool TransactionMerge::failWith(const WriteResult& st) {
    // A refusal holds a failure already told in full.
    if (!st.refusal.isEmpty()) {
        if (failure_.isEmpty()) failure_ = st.refusal;
        return false;
    }
    // A report's text is preferred to the bare error description; both get the lead, which a
    // refusal above does not.
    return fail(st.report ? st.report->text : st.error.description);
}

// Has three outcomes: false after a failure, true with srcDat_ open, and true with srcDat_ still
// closed when the year's row no longer exists. Callers must therefore test srcDat_.isOpen() after
// a true result.
bool TransactionMerge::openSourceYear() {
    QSqlQuery year = runQuery(
        srcSys_,
        QStringLiteral("SELECT OldFrDt, OldToDt, DbName FROM OldMst WHERE NewId = ? AND OldId = ?"),
        {srcCompany_, srcYear_});
    if (!year.isActive()) return fail(year.lastError().text());
    if (!year.next()) return true;  // the year is gone: nothing is merged
    srcYearFrom_ = mergedDate(year.value(0));
    srcYearTo_ = mergedDate(year.value(1));
    const QString dbName = year.value(2).toString().trimmed();
    // The year file must lie in the source folder itself.
    if (!files::isPlainName(dbName))
        return fail(dbName + QStringLiteral(": not a file name in the source folder."));
    srcDatConnection_ = session_.connectionName(QStringLiteral("mergeDat"));
    srcDat_ = openSourceFile(srcDatConnection_, QDir(srcFolder_).filePath(dbName));
    if (!srcDat_.isOpen())
        return fail(dbName + QStringLiteral(": the source year file can not be opened."));
    srcReader_ = std::make_unique<RowWriter>(srcDat_);
    return true;
}

// Reads the catalogue of the destination year, not the source's, and joins the kinds with commas,
// as in "12,164". An empty text means either no such kind or a failed read; only failure_ tells
// the two apart.
QString TransactionMerge::kindsOfClass(const QString& docClass) {
    QSqlQuery q = runQuery(session_.cnDatSet,
                           QStringLiteral("SELECT DocId FROM DocIdDef WHERE "
                                          "upper(trim(coalesce(DocType, ''))) = ? AND (MdlId = 2 "
                                          "OR MdlId = 6 OR MdlId = 19) AND ERPDocType = '1' "
                                          "ORDER BY rowid"),
                           {docClass});
    if (!q.isActive()) {
        fail(q.lastError().text());
        return {};
    }
    QStringList kinds;
    while (q.next()) kinds << q.value(0).toString();
    return kinds.join(u',');
}

bool TransactionMerge::run(const QSet<TransactionKind>& ticked) {
    // Must be emptied first: kindsOfClass and the source reads report errors through failure_
    // alone, so a text left from an earlier run would be taken for a new failure.
    failure_.clear();
    today_ = QDate::currentDate();
    consumers_.clear();
    mergedSp_.clear();
    mergedOrders_.clear();
    mergedSchedules_.clear();
    if (!openSourceYear()) return false;
    if (!srcDat_.isOpen()) return true;
    // Needed to the very end of the run, since rewriteConsumption() still looks up products
    // through it.
    names_ = std::make_unique<MergeNames>(srcMst_, session_.cnMst, session_.intSelNewId);
    for (int k = 0; k < kTransactionKinds; ++k) {
        const auto kind = TransactionKind(k);
        // Stands before the test for ticked kinds, so the "Accounts" heading is written even when
        // no voucher kind was chosen.
        if (kind == TransactionKind::CashDeposits) {
            log_.writeLine();
            log_.writeLine(QStringLiteral("Accounts"));
        }
        if (!ticked.contains(kind)) continue;
        if (!runKind(kind)) return false;
    }
    // Has to wait for the last kind: bills are merged before orders, for instance, so an order
    // that a bill consumed has no new id until the loop is through.
    return rewriteConsumption();
}

bool TransactionMerge::importChallans() {
    failure_.clear();
    today_ = QDate::currentDate();
    consumers_.clear();
    mergedSp_.clear();
    count_ = 0;
    if (!openSourceYear()) return false;
    if (srcDat_.isOpen()) {
        // Both the first and the last day must be equal; years that merely overlap are refused.
        // This is a normal end, not a failure, and it writes the two lines below in place of the
        // count. A source year that no longer exists skips this block and logs a count of 0.
        if (srcYearFrom_ != session_.dtFinYrFr || srcYearTo_ != session_.dtFinYrTo) {
            log_.writeLine(QStringLiteral(
                "Financial year of selected company and current company not matching."));
            log_.writeLine(QStringLiteral("No Transaction is merged."));
            return true;
        }
        names_ = std::make_unique<MergeNames>(srcMst_, session_.cnMst, session_.intSelNewId);
        progress_.title(QStringLiteral("Delivery Challan"));
        importing_ = true;
        const bool ok = mergeStockDocuments({kImportedChallanKind});
        // Taken down before the result is tested, so that a failed import does not leave the flag
        // set.
        importing_ = false;
        if (!ok) return false;
    }
    log_.writeCount(QStringLiteral("DC164 Merged : "), count_);
    return true;
}

bool TransactionMerge::runKind(TransactionKind kind) {
    const TransactionKindInfo& info = transactionKindInfo(kind);
    // The opening stock is left out here because its title is set after its routine has run.
    if (kind != TransactionKind::OpeningStock) progress_.title(QString::fromLatin1(info.title));
    count_ = 0;
    bool ok = true;
    const QString docClass = classOf(kind);
    if (!docClass.isEmpty()) {
        const QString list = kindsOfClass(docClass);
        // An empty list from a failed read ends the run here. An empty list without a failure is
        // no error: nothing is merged and the kind is logged with a count of 0.
        if (!failure_.isEmpty()) return false;
        QList<int> kinds;
        for (const QString& k : list.split(u',', Qt::SkipEmptyParts)) kinds << k.toInt();
        if (!kinds.isEmpty()) {
            switch (kind) {
                case TransactionKind::DeliveryChallans:
                case TransactionKind::ReceiptNotes:
                    ok = mergeStockDocuments(kinds);
                    break;
                case TransactionKind::ExcessStock:
                case TransactionKind::ShortageStock:
                    ok = mergeStockAdjustments(kinds);
                    break;
                // Reached by sales, purchases and their two returns. They share one routine, which
                // is told the class as well as the kinds.
                default:
                    ok = mergeTradeDocuments(docClass, kinds);
            }
        }
    } else {
        switch (kind) {
            case TransactionKind::OpeningBalances:
                ok = mergeOpeningBalances();
                break;
            case TransactionKind::OpeningStock:
                ok = mergeOpeningStock();
                progress_.title(QString::fromLatin1(info.title));
                break;
            case TransactionKind::Quotations:
                ok = mergeQuotations();
                break;
            case TransactionKind::SalesOrders:
                ok = mergeOrders(1);
                break;
            case TransactionKind::PurchaseOrders:
                ok = mergeOrders(2);
                break;
            // What remains are the seven voucher kinds, from cash deposits to credit notes, told
            // apart by their DocId values.
            default:
                ok = mergeVouchers(kind, voucherKindsOf(kind));
        }
    }
    if (!ok) return false;
    if (info.logLabel) log_.writeCount(QString::fromLatin1(info.logLabel), count_);
    return true;
}

// Looks in the maps of this run first, then searches the destination by what identifies a document
// to the user. It returns 0 both when nothing is found and when a read failed, so the caller must
// check st and failure_ before it takes 0 as "not there".
long long TransactionMerge::destinationBase(DocStore& store, const SourceRow& offer,
                                            WriteResult& st) {
    const QString family = offer.value(QStringLiteral("DocType")).toString().trimmed();
    const long long sourceBase = mergedKey(offer.value(QStringLiteral("TrnId")));
    if (family == kLinkFamilyDocument && mergedSp_.contains(sourceBase))
        return mergedSp_.value(sourceBase).newId;
    if (family == kLinkFamilyOrder && mergedOrders_.contains(sourceBase))
        return mergedOrders_.value(sourceBase).newId;
    if (family == kLinkFamilySchedule && mergedSchedules_.contains(sourceBase))
        return mergedSchedules_.value(sourceBase);
    // A base the destination held before the run: found by kind, prefix and
    // number (a schedule by its order's and its own number).
    const QVariantList key{session_.intSelNewId, session_.intSelOldId,
                           offer.value(QStringLiteral("DocId")),
                           normalizedPrefix(mergedText(offer.value(QStringLiteral("DocPref")))),
                           offer.value(QStringLiteral("DocNo"))};
    std::optional<QVariantList> found;
    if (family == kLinkFamilyDocument) {
        found = store.firstRow(
            QStringLiteral("SELECT SPId FROM SP WHERE NewId = ? AND OldId = ? AND DocId = ? AND "
                           "upper(trim(coalesce(DocPref, ''))) = ? AND DocNo = ?"),
            key, st);
    } else if (family == kLinkFamilyOrder) {
        found = store.firstRow(
            QStringLiteral("SELECT SPOrdId FROM SPOrd WHERE NewId = ? AND OldId = ? AND DocId = ? "
                           "AND upper(trim(coalesce(DocPref, ''))) = ? AND DocNo = ?"),
            key, st);
    } else if (family == kLinkFamilySchedule) {
        // An offer's TrnId for a schedule is the source's SPOrdSchId, which means nothing in the
        // destination. The source row is read back to get the order's kind, prefix and number and
        // the schedule's number, and the second query searches by these.
        const QList<SourceRow> order = sourceRecords(
            QStringLiteral("SELECT o.DocId, o.DocPref, o.DocNo, s.SchNo FROM SPOrdSch s JOIN "
                           "SPOrd o ON o.SPOrdId = s.SPOrdId WHERE s.SPOrdSchId = ?"),
            {sourceBase});
        if (order.isEmpty()) return 0;
        found = store.firstRow(
            QStringLiteral("SELECT s.SPOrdSchId FROM SPOrdSch s JOIN SPOrd o ON o.SPOrdId = "
                           "s.SPOrdId WHERE o.NewId = ? AND o.OldId = ? AND o.DocId = ? AND "
                           "upper(trim(coalesce(o.DocPref, ''))) = ? AND o.DocNo = ? AND s.SchNo "
                           "= ? ORDER BY s.SPOrdSchId"),
            {session_.intSelNewId, session_.intSelOldId, order[0].value(0),
             normalizedPrefix(mergedText(order[0].value(1))), order[0].value(2), order[0].value(3)},
            st);
    }
    return found ? mergedKey(found->value(0)) : 0;
}

bool TransactionMerge::rewriteConsumption() {
    // With nothing consumed no transaction is opened, and the "Links not found" line is not
    // written either.
    if (consumers_.isEmpty()) return true;
    DocStore& store = docStoreOf(session_);
    // One transaction covers the links of all consumers. Returning early leaves it uncommitted,
    // while the documents committed by the kinds before it stay.
    Transaction t(store.db());
    if (!t.active()) return fail(t.error().description);
    WriteResult st;
    long long notFound = 0;
    for (const Consumer& c : consumers_) {
        // A document is built through one definition: its first record.
        const QList<SourceRow> heads = sourceRecords(
            QStringLiteral("SELECT LnkTrn1Id, AgQDefId FROM LnkTrn1 WHERE DocType = ? AND TrnId = "
                           "? AND NewId = ? AND OldId = ? ORDER BY LnkTrn1Id LIMIT 1"),
            {c.family, c.sourceId, srcCompany_, srcYear_});
        if (!failure_.isEmpty()) return false;
        // The source holds no link record for this document, so there is nothing to carry over and
        // nothing to count as missing.
        if (heads.isEmpty()) continue;
        const long long definition = definitionOf(heads[0].value(1));
        const QList<SourceRow> offers = sourceRecords(
            QStringLiteral("SELECT * FROM LnkTrn2 WHERE LnkTrn1Id = ? ORDER BY LnkTrn2Id"),
            {heads[0].value(0)});
        if (!failure_.isEmpty()) return false;
        QList<ConsumedOffer> consumed;
        for (const SourceRow& o : offers) {
            // Without a matching definition in the destination no base is looked up, and each of
            // the document's offers ends up in the count of links not found.
            const long long base = definition > 0 ? destinationBase(store, o, st) : 0;
            // Checked before base is used, because a failed read also yields 0 and would otherwise
            // pass for a missing link.
            if (!st) return failWith(st);
            if (!failure_.isEmpty()) return false;
            std::optional<QVariantList> offer;
            if (base > 0)
                offer = store.firstRow(
                    QStringLiteral("SELECT LnkNew1Id FROM LnkNew1 WHERE AgQDefId = ? AND DocType "
                                   "= ? AND TrnId = ? AND NewId = ? AND OldId = ? ORDER BY "
                                   "LnkNew1Id"),
                    {QVariant(definition), o.value(QStringLiteral("DocType")), QVariant(base),
                     session_.intSelNewId, session_.intSelOldId},
                    st);
            if (!st) return failWith(st);
            if (!offer) {
                // A missing offer does not stop the run. It is counted for the log, and the
                // document's other offers are still taken.
                ++notFound;
                continue;
            }
            // The base's lines were numbered again when it was merged.
            const QString family = o.value(QStringLiteral("DocType")).toString().trimmed();
            const long long sourceBase = mergedKey(o.value(QStringLiteral("TrnId")));
            const MergedLines* lines =
                family == kLinkFamilyDocument
                    ? &mergedSp_[sourceBase]
                    : (family == kLinkFamilyOrder ? &mergedOrders_[sourceBase] : nullptr);
            const QList<SourceRow> taken = sourceRecords(
                QStringLiteral("SELECT SrNo, PrdId, Qty, Rate, Amt, LnkTrn3Ext FROM LnkTrn3 WHERE "
                               "LnkTrn2Id = ? ORDER BY LnkTrn3Id"),
                {o.value(QStringLiteral("LnkTrn2Id"))});
            if (!failure_.isEmpty()) return false;
            ConsumedOffer used;
            used.lnkNew1Id = mergedKey(offer->value(0));
            for (const SourceRow& l : taken) {
                LinkLine k;
                const int srNo = l.value(0).toInt();
                k.srNo = lines && lines->srNo.contains(srNo) ? lines->srNo.value(srNo) : srNo;
                // Product ids differ between the two companies, so the source id is translated
                // through the masters' names.
                k.prdId = names_->id(Master::Product, l.value(1));
                k.qty = l.value(2).toDouble();
                k.rate = l.value(3).toDouble();
                k.amt = l.value(4).toDouble();
                k.ext = mergedText(l.value(5));
                used.lines << k;
            }
            consumed << used;
        }
        // A document none of whose offers was found gets no link records here.
        if (!consumed.isEmpty())
            writeConsumption(store, c.header, definition, c.docAmt, consumed, st, c.family);
        if (!st) return failWith(st);
    }
    if (!t.commit()) return fail(t.error().description);
    // Written only after the commit, so the log does not report on links that were rolled back.
    log_.writeCount(QStringLiteral("Links not found : "), notFound);
    return true;
}

bool TransactionMerge::sourceYearStartsInside() const {
    // Both ends count as inside: a source year that starts on the destination's last day still
    // passes, one that starts the day after does not. The date is invalid until openSourceYear()
    // has read it, and the answer is then false.
    return srcYearFrom_.isValid() && srcYearFrom_ >= session_.dtFinYrFr &&
           srcYearFrom_ <= session_.dtFinYrTo;
}

}  // namespace hal::transfer
