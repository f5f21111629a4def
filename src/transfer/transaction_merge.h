// The transaction stage of a merge: the documents of a source company's
// year copied into the selected company and year kind by kind, with their
// numbers and dates, lines, stock, link offers and accounts; the opening
// balances and stock, quotations, orders with their schedules and the
// vouchers. A document the destination year holds already (same kind,
// prefix compared trimmed and in upper case, and number) is left alone, so
// that a run repeated writes nothing. Masters are found again by name.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <memory>

#include "accounts/posting_definitions.h"
#include "platform/write_result.h"
#include "store/docstore.h"
#include "transfer/merge_names.h"

namespace hal {

class Prompter;
class Session;

namespace transfer {

// The kind of quotations.
constexpr int kQuotationKind = 77;
// The delivery challan that a sales invoice reads: the one kind an import
// from another company brings.
constexpr int kImportedChallanKind = 164;

class MergeLog;
class MergeProgress;
class SourceRow;

// The kinds of the stage, in the order a run takes them.
enum class TransactionKind {
    DeliveryChallans,
    ReceiptNotes,
    Sales,
    Purchases,
    SalesReturns,
    PurchaseReturns,
    OpeningBalances,
    OpeningStock,
    Quotations,
    ExcessStock,
    ShortageStock,
    SalesOrders,
    PurchaseOrders,
    CashDeposits,
    CashWithdrawals,
    Receipts,
    Payments,
    Journals,
    DebitNotes,
    CreditNotes,
};
inline constexpr int kTransactionKinds = int(TransactionKind::CreditNotes) + 1;

// The check box caption, progress title and log line of a kind.
struct TransactionKindInfo {
    TransactionKind kind;
    const char* caption;
    const char* title;
    const char* logLabel;  // nullptr: the kind's routine writes its own line
};
const TransactionKindInfo& transactionKindInfo(TransactionKind kind);

class TransactionMerge {
  public:
    // sourceSystem and sourceMasters: the source folder's system file and the
    // source company's masters, opened read-only; sourceFolder the folder
    // that holds the source year's data file.
    TransactionMerge(Session& destination, const QSqlDatabase& sourceSystem,
                     const QSqlDatabase& sourceMasters, const QString& sourceFolder,
                     int sourceCompanyId, int sourceYearId, MergeLog& log, MergeProgress& progress);
    ~TransactionMerge();
    TransactionMerge(const TransactionMerge&) = delete;
    TransactionMerge& operator=(const TransactionMerge&) = delete;

    // Merges the ticked kinds in the stage's order, writing each kind's log
    // line; then records what the merged documents made from links consumed.
    // A failing step rolls its own unit back (the document for sales,
    // purchases and returns, the kind otherwise) and ends the run: false,
    // with failure() as the user is told. The units committed before stay.
    bool run(const QSet<TransactionKind>& ticked);
    const QString& failure() const { return failure_; }
    // What the run told on its way and went on (an account's groups that
    // could not be read), in order: shown before its failure or its end.
    const WriteResult& told() const { return told_; }

    // The delivery challans (kind 164) of the source year brought into the
    // selected year as an import from another company does it, in one
    // transaction: only when the two years have the same first and last day
    // (else the log says so in two lines), each with the normal status, its
    // stock and its link offers, without its extra-field values; then the
    // log's "DC164 Merged : " line. False after a failure, rolled back whole.
    bool importChallans();

    // The first day of the source year, once run() has read it.
    const QDate& sourceYearFrom() const { return srcYearFrom_; }
    const QDate& sourceYearTo() const { return srcYearTo_; }

    // What a merged document made from links consumed, rewritten after the
    // last kind against the destination's offers.
    struct Consumer;
    // A merged document's lines: the new ids and numbers of the source ones.
    struct MergedLines;

  private:
    bool runKind(TransactionKind kind);
    QString kindsOfClass(const QString& docClass);
    bool openSourceYear();

    // SP documents: sales, purchases, returns (one transaction per document)
    // and the stock documents (challans, receipt notes: one per kind).
    enum class SpMerge { Trade, Stock, Quotation };
    bool mergeTradeDocuments(const QString& docClass, const QList<int>& kinds);
    bool mergeStockDocuments(const QList<int>& kinds);
    // One SP document, unless the destination holds it already.
    bool mergeSpDocument(DocStore& store, const SourceRow& source, const QString& docClass,
                         SpMerge mode);
    // Its header and lines as the destination writes them, masters found by name.
    void fillSpHeader(const SourceRow& source, SpMerge mode, DocumentHeader& header);
    void fillSpLines(const QList<SourceRow>& lines, SpMerge mode, Document& doc);
    // A merged bill's accounts by the definition in force on its day, and
    // its open item.
    void postMergedBill(DocStore& store, const SourceRow& source, const QList<SourceRow>& lines,
                        const DocumentHeader& header, const QString& docClass, Money amount,
                        WriteResult& st);
    bool copyFieldValues(DocStore& store, long long sourceId, long long newId,
                         const QString& docType);
    bool copyTerms(DocStore& store, long long sourceId, long long newId);
    bool mergeStockAdjustments(const QList<int>& kinds);
    bool mergeQuotations();
    bool mergeOpeningBalances();
    bool mergeOpeningStock();
    bool mergeOrders(int docId);
    // The order's terms, each under its term found by name.
    bool copyOrderTerms(DocStore& store, long long sourceId, long long orderId);
    bool mergeOrderSchedules(long long sourceOrder, long long newOrder, int docId, long long grpId,
                             long long actId);
    bool mergeVouchers(TransactionKind kind, const QStringList& kinds);
    // One voucher with its lines, memos, note counts and the open items of
    // its party accounts, unless the destination holds it or a document
    // posted it; false when the step failed and was told.
    bool mergeVoucher(DocStore& store, const SourceRow& header, TransactionKind kind,
                      WriteResult& st);
    // The open items of a voucher's party accounts, by account and side.
    using VoucherItems = QMap<std::pair<long long, QString>, Money>;
    void addVoucherItem(VoucherItems& items, bool cash, long long account, const QString& effect,
                        const QVariant& amount);
    // The voucher's File1 row under its destination account; its new id.
    long long writeVoucherHeader(DocStore& store, const SourceRow& header, long long act,
                                 const QString& effect, bool cash, WriteResult& st);
    void mergeVoucherLines(DocStore& store, long long sourceId, long long file1Id, bool cash,
                           VoucherItems& items, WriteResult& st);
    void mergeVoucherMemos(DocStore& store, long long sourceId, const SourceRow& line,
                           long long file1Id, long long file2Id, WriteResult& st);
    void mergeDepositNotes(DocStore& store, long long sourceId, long long file1Id, WriteResult& st);
    void saveVoucherItems(DocStore& store, const SourceRow& header, long long file1Id,
                          const VoucherItems& items, WriteResult& st);
    // Rows of the source year read for a voucher; a failed read refuses st.
    QList<SourceRow> voucherRecords(const QString& sql, const QVariantList& values,
                                    WriteResult& st);
    bool rewriteConsumption();
    // The destination's base document of a consumed offer (a source LnkTrn2
    // row); 0 when the destination lacks it.
    long long destinationBase(DocStore& store, const SourceRow& offer, WriteResult& st);

    // Every row of a query on the source year file; empty after a failure (noted).
    QList<SourceRow> sourceRecords(const QString& sql, const QVariantList& values);
    // The same read through the query layer, whose failure is the one reported.
    QList<SourceRow> queriedRecords(const QString& sql, const QVariantList& values);
    // The index of a query's columns by name, made once per query.
    std::shared_ptr<const QHash<QString, int>> columnsOf(const QString& sql,
                                                         const QStringList& names);
    // The lines of a source SP document in the order of their numbers, and
    // of their ids among equal numbers.
    QList<SourceRow> sourceLines(long long sourceId);
    // The source company's documents of a table of those kinds dated inside
    // the destination year, in key order.
    QList<SourceRow> sourceDocuments(const QString& table, const QList<int>& kinds,
                                     const QString& key);
    // Whether the destination year holds the source document r: same kind,
    // prefix (trimmed, upper case) and number.
    bool existsInDestination(DocStore& store, const QString& table, const QString& prefixColumn,
                             const SourceRow& r, bool* exists);
    // The destination's link definition between the same kinds as the
    // source's definition; 0 when none.
    long long definitionOf(const QVariant& sourceAgQDefId);
    bool sourceYearStartsInside() const;
    // Whether a destination account keeps open items (a party account).
    bool keepsOpenItems(long long actId);
    // Fails the step: the text the user is told, the step's lead ("(Merging) ")
    // and the description.
    bool fail(const QString& description);
    bool failWith(const WriteResult& st);

    Session& session_;
    QSqlDatabase srcSys_, srcMst_, srcDat_;
    QString srcFolder_, srcDatConnection_;
    int srcCompany_, srcYear_;
    QDate srcYearFrom_, srcYearTo_;
    MergeLog& log_;
    MergeProgress& progress_;
    WriteResult told_;
    std::unique_ptr<RowWriter> srcReader_;  // only reads the source year
    std::unique_ptr<MergeNames> names_;
    long long count_ = 0;
    bool importing_ = false;  // importChallans() is running
    QString failure_;
    QString lead_ = QStringLiteral("(Merging) ");
    QDate today_;
    QList<Consumer> consumers_;
    QHash<long long, MergedLines> mergedSp_;           // by source SPId
    QHash<long long, MergedLines> mergedOrders_;       // by source SPOrdId
    QHash<long long, long long> mergedSchedules_;      // new SPOrdSchId by source
    QHash<long long, long long> mergedLineIds_;        // new SPDetId by source
    QHash<long long, long long> definitions_;          // destination AgQDefId by source
    QHash<long long, bool> billWise_;                  // by destination account
    QHash<int, bool> offersByKind_;                    // whether a kind offers to later ones
    QHash<QString, PostingAccounts> accountsInForce_;  // by kind and day
    QHash<QString, std::shared_ptr<const QHash<QString, int>>> sourceColumns_;  // by query
    // The columns the last merged SP document set, in their order.
    RowValues spHeaderShape_, spLineShape_;
};

}  // namespace transfer
}  // namespace hal
