// The posting engines of a year data file and the ties that bind documents
// to them. A document changes no balance by itself: its stock moves as
// SF1/SF2 (store) or PSF1/PSF2 (work in process) rows, its accounts as
// File1/File2 rows, and one MdlsDefM row per engine ties the document to the
// engine header it produced. System ties a document to the documents the
// program generated from it (automatic production entries, TDS journals).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "platform/money.h"
#include "store/docstore.h"

namespace hal {

// MdlsDefM.EngnId
enum class PostingEngine { Accounts = 1, Store = 2, WorkInProcess = 3 };

// MdlsDefM.MdlId of the writing module.
constexpr int kStoreModule = 19;
constexpr int kExciseTradingModule = 3;
// In SP, kinds 1 and 2 are the excise trading purchase voucher and sales invoice.
int moduleOfKind(int docId);

// MdlsDefM.EngnDat, a constant of every tie.
inline const QString kEngnDat = QStringLiteral("FY042003.MDB");

// System.ScrType / DstType
inline const QString kFamilyDocument = QStringLiteral("1");
inline const QString kFamilyVoucher = QStringLiteral("3");

// --- stock engines (SF1/SF2 and PSF1/PSF2)

struct StockHeader {
    QString docPrefix;
    long long docNo = 0;
    int newId = 0, oldId = 0, locId = 0;
    QString sttsId = kStatusNormal;
    int docId = 0;
    QDate docDate;
    long long partyId = 0;  // 0 for a stand-alone stock document
    int userId = 0;
    QString ext;      // SF1Ext / PSF1Ext
    QString lineExt;  // SF2Ext / PSF2Ext of its lines
};

// Quantities are stored positive; the kind of the header tells the direction.
struct StockLine {
    int srNo = 0;
    long long prdId = 0;
    double qty = 0.0;
    long long unitId = 0;
    double rate = 0.0;
    double batchSize = 0.0;
};

StockHeader stockHeaderOf(const DocumentHeader& doc);
// A document line as it moves stock: the quantity with the free quantity,
// numbered as the line is stored: its own number, else its place (`index`
// from 0).
StockLine stockLineOf(const DocumentLine& line, int index);
// One stock line per document line, as stockLineOf.
QList<StockLine> stockLinesOf(const Document& doc);

// Writes a stand-alone stock header and its lines (shortage, excess); the
// new header id, or 0 after a failure.
long long writeStockDocument(DocStore& store, PostingEngine engine, const StockHeader& header,
                             const QList<StockLine>& lines, WriteResult& st);
// Writes a stand-alone stock header again under its id and replaces its
// lines; a header that is gone fails as deleted meanwhile.
bool rewriteStockDocument(DocStore& store, PostingEngine engine, long long headerId,
                          const StockHeader& header, const QList<StockLine>& lines,
                          WriteResult& st);

// Posts a document's stock to the store or work-in-process engine. When the
// document is tied to a header of that engine already, the header is brought
// up to date and its lines are replaced under the same id; otherwise a new
// header is written and tied. Every line carries `lineExt` (SF2Ext/PSF2Ext),
// the header `headerExt` (SF1Ext/PSF1Ext); a null text stores Null.
// Returns the header id, 0 after a failure.
long long postStock(DocStore& store, PostingEngine engine, const DocumentHeader& doc,
                    const QList<StockLine>& lines, WriteResult& st,
                    const QString& lineExt = QString(), const QString& headerExt = QString());
// The posting of a saved document's `lines` to one stock engine as its
// UpStk says: posted when it moves stock, else the stock document written
// before is removed and the document's tie to the engine names stock
// document 0. Returns the header id (0 when none).
long long postDocumentStock(DocStore& store, PostingEngine engine, const DocumentHeader& doc,
                            const QList<StockLine>& lines, WriteResult& st,
                            const QString& lineExt = QString(),
                            const QString& headerExt = QString());
// The same for every line of the document to the store engine.
long long postDocumentStock(DocStore& store, const Document& doc, WriteResult& st);
// Removes a document's posting to one engine (lines, header and tie): what a
// save without stock movement does to the rows written before.
bool removePosting(DocStore& store, PostingEngine engine, long long spId, int docId,
                   WriteResult& st);

// --- accounts engine (File1/File2)

// ActEffect
inline const QString kDebit = QStringLiteral("1");
inline const QString kCredit = QStringLiteral("2");

struct AccountHeader {
    QString docId;  // File1.DocId is text
    QString docPref;
    long long docNo = 0;
    int newId = 0, oldId = 0, locId = 0;
    QString sttsId = kStatusNormal;
    QDate docDate;
    long long grpId = 0, actId = 0;
    QString actEffect = kDebit;
    Money docAmt;
    QString docRmk;
    QString chqNo;
    QDate chqDate;
    long long drawnBank = 0;
    long long linkId = 0;
    QString paidTo;  // a payment's payee, a receipt's payer (100 characters)
    int userId = 0;
};

struct AccountLine {
    long long grpId = 0, actId = 0;
    QString actEffect = kCredit;
    Money amt;
    QString chqNo;  // on a bill's lines: the kind of the posting line
    QDate chqDate;
    long long drawnBank = 0;
    QString docRmk;
    // A line of a personal account is posted to its under-account (actId)
    // and keeps the person in a File3 memo; 0 for every other line.
    long long persId = 0;
};

// The accounting header of a document as its writers fill it: kind, number,
// date and company of the document, the party on the header.
AccountHeader accountHeaderOf(const DocumentHeader& doc);

// Writes a voucher that no document ties (a generated journal); the new
// File1Id, or 0 after a failure.
long long writeVoucher(DocStore& store, const AccountHeader& header,
                       const QList<AccountLine>& lines, WriteResult& st);
// Posts a document's accounts, as postStock does for stock. With `ownTags`
// a voucher posted before keeps its lines of other tags (ChqNo) and has
// those of its own tags found again by tag: changed in place, dropped when
// `lines` has none of the tag, added when new.
long long postAccounts(DocStore& store, const DocumentHeader& doc, const AccountHeader& header,
                       const QList<AccountLine>& lines, WriteResult& st,
                       const QStringList& ownTags = {});
// Rewrites a saved voucher in place: the same File1Id, kind, prefix and
// number; every other header column from `header`, and its lines (with
// their memos) replaced by `lines` under new ids. A header gone meanwhile
// fails with deletedMeanwhile.
bool rewriteVoucher(DocStore& store, long long file1Id, const AccountHeader& header,
                    const QList<AccountLine>& lines, WriteResult& st);
// Replaces every line of a voucher by `lines`; its header stays.
bool replaceVoucherLines(DocStore& store, long long file1Id, const QList<AccountLine>& lines,
                         WriteResult& st);
// Deletes a voucher's line memos, lines and header.
bool deleteVoucher(DocStore& store, long long file1Id, WriteResult& st);

// --- ties

struct Tie {
    long long mdlDefMId = 0;
    long long engineHeaderId = 0;  // EngnFrTrnId
};

// The accounting voucher a document posted, of the document's own kind,
// and its tie; nothing when it has none, or its tie names a voucher that
// is gone.
std::optional<Tie> postedVoucherOf(DocStore& store, const DocumentHeader& doc, WriteResult& st);
// The tie of a document to one engine; nothing when there is none.
std::optional<Tie> findTie(DocStore& store, int mdlId, PostingEngine engine, long long spId,
                           WriteResult& st);
// Writes one MdlsDefM row; its id, or 0 after a failure.
long long writeTie(DocStore& store, int mdlId, long long spId, const QDate& docDate,
                   PostingEngine engine, long long engineHeaderId, WriteResult& st);
// The document an accounting header was posted from (the ledger drill-down);
// 0 when none.
long long documentOfVoucher(DocStore& store, long long file1Id, WriteResult& st);

struct SystemTie {
    QString scrType = kFamilyDocument;
    long long scrId = 0;
    int scrDocId = 0;
    QString dstType = kFamilyDocument;
    long long dstId = 0;
    int dstDocId = 0;
    QString sysExt;
};

// Writes one System row; its id, or 0 after a failure.
long long writeSystemTie(DocStore& store, const SystemTie& tie, WriteResult& st);
// The ids of the documents of kind dstDocId (family dstType) generated from
// the document srcSpId of kind srcDocId.
QList<long long> generatedDocuments(DocStore& store, long long srcSpId, int srcDocId, int dstDocId,
                                    const QString& dstType, WriteResult& st);

}  // namespace hal
