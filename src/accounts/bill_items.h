// The open items of party accounts (AgA1) and the adjustments made against
// them (AgA2), as the save of one document changes them for one account.
// Every routine works inside the caller's open transaction on the year
// connection, through its row writer, and shows nothing: a failure is in the
// WriteResult and the caller rolls its whole save back.
#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include "core/row_writer.h"
#include "platform/money.h"

namespace hal {

// The kind of the single open item that stands for an opening balance.
constexpr int kOpeningItemKind = -1;

// One document's amount on one account, as its save hands it to the
// bill-wise adjustment (the arguments of PopGrid, in their order).
struct BillWiseDoc {
    int newId = 0;
    int oldId = 0;
    long long actId = 0;
    QString ownEffect;  // the document's own side on the account: "1" debit, "2" credit
    int locId = 0;
    int docId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    QDate dueDate;
    QString oppositeEffect;  // the side of the items it may settle
    long long file1Id = 0;
    Money amount;         // without sign
    long long grpId = 0;  // the account's group when the caller knows it; else read
};

enum class PopGridMode {
    // "1": a new document. Until the adjustment dialog is built, its whole
    // amount stays on account, as the dialog stores it with "Accept Total
    // Amount On Account"; nothing is shown. The dialog's answers, when it
    // comes, are collected before the caller's transaction opens.
    NewDocument,
    // "2": a saved document whose amount may have changed. Until the dialog
    // is built, its saved adjustments are kept as far as the amount allows
    // and the rest stays on account; an amount below what others adjusted
    // against it takes SaveNegative, as the dialog does unseen.
    Edited,
    // "3": the document left the account (DropAccountAdjustments).
    Dropped,
};

// One row of the adjustment dialog as the user left it: an item the
// document may settle and what it settles of it.
struct AdjustmentChoice {
    long long agA1Id = 0;
    long long agA2Id = 0;  // the document's saved adjustment of the item; 0 when none
    Money pending;         // what the document could settle when the dialog read it
    Money saved;           // the saved adjustment as read
    Money adjusted;        // what the document settles now
};

// What the adjustment dialog answered for one account of a document, read
// and answered before the save's transaction opened.
struct BillWiseChoice {
    long long actId = 0;
    QString ownEffect;
    bool newDocument = true;
    Money adjustedByOthers;  // what others had adjusted against the document, as read
    QList<AdjustmentChoice> rows;
};

// The dialog's answers of one save, by account and side. While a
// BillWiseAnswerScope holds them, PopGrid writes an account's answer
// instead of its unattended stand-in.
class BillWiseAnswers {
  public:
    void add(const BillWiseChoice& answer) { answers_.append(answer); }
    const BillWiseChoice* find(long long actId, const QString& ownEffect) const;
    bool isEmpty() const { return answers_.isEmpty(); }

  private:
    QList<BillWiseChoice> answers_;
};

class BillWiseAnswerScope {
  public:
    explicit BillWiseAnswerScope(const BillWiseAnswers& answers);
    ~BillWiseAnswerScope();
    BillWiseAnswerScope(const BillWiseAnswerScope&) = delete;
    BillWiseAnswerScope& operator=(const BillWiseAnswerScope&) = delete;

  private:
    const BillWiseAnswers* previous_;
};

// The messages of a failed save of the dialog's answers.
inline const QString kBillWiseBusyMessage = QStringLiteral(
    "(Saving bill wise) Someone else on network is working on same bill OR same data. Please "
    "save this bill after some time. ");
inline const QString kBillWiseBusyTitle =
    QStringLiteral("Help message - Save bill after some time");
inline const QString kBillWiseNotAdjusted = QStringLiteral("Amount is not adjusted properly");

// Writes the dialog's answer for the document: its adjustments, and its own
// item at what is left on account plus what others adjusted against it.
// Every chosen item is read again first: an item settled meanwhile by
// another copy, or a document changed meanwhile, fails the save with
// kBillWiseBusyMessage and the caller rolls the whole document back.
bool SaveAdjustments(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc,
                     const BillWiseChoice& answer, WriteResult& st);

// An adjustment given back to the adjusting document as on-account money:
// its own item on the account (same side) grows by the adjusted amount, or
// is made again from the adjustment, due when the adjustment says. The
// adjustment row itself stays.
bool RestoreOpenItem(RowWriter& year, long long agA2Id, WriteResult& st);

// The one door of a save into the bill-wise store.
bool PopGrid(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc, PopGridMode mode,
             WriteResult& st);

// The document no longer adjusts anything on the account, and its own items
// there are deleted; what other documents had adjusted against those items is
// given back to them as on-account items.
bool DropAccountAdjustments(RowWriter& year, const BillWiseDoc& doc, WriteResult& st);

// The document's own item with its whole amount (found by the document's key
// and own side, or added); an amount of zero writes nothing.
bool SaveOnAccount(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc,
                   WriteResult& st);

// The unattended re-adjustment of a saved document whose amount changed:
// its own adjustments are cleared and the amount, less what others adjusted
// against its own item, is spread again over its saved adjustments and then
// the account's other open items, oldest first; the rest stays on account.
// When the amount fell below what others adjusted, SaveNegative instead.
// Without otherItems only the saved adjustments are refilled.
bool ReadjustDocument(RowWriter& year, const QSqlDatabase& cnMst, const BillWiseDoc& doc,
                      WriteResult& st, bool otherItems = true);

// What a run that re-adjusts many documents of one side (the recalculation)
// reads of a company year's open items once, so that a document whose items
// already stand as ReadjustDocument would leave them is passed over without
// a statement. It answers only what it is sure of: a document it does not
// know, or one whose account was written since it read it, is re-adjusted.
class BillWiseSnapshot {
  public:
    // Reads the company year's items of the side `ownEffect` ("1" debit or
    // "2" credit), their adjustments and the accounts with open items of
    // the other side.
    bool read(RowWriter& year, int newId, int oldId, const QString& ownEffect, WriteResult& st);

    // True when ReadjustDocument(doc) with the other open items would write
    // nothing: the document's own item holds its whole amount (or it has
    // none and no amount), it has no saved adjustments, what others adjusted
    // against it is within the amount, and nothing open on the other side of
    // the account could take the rest. An account written since it was read
    // is read again first.
    bool leavesAsItIs(RowWriter& year, const BillWiseDoc& doc, WriteResult& st);

    // ReadjustDocument has written doc's items: what the snapshot knew of
    // them, and of its account when the document had adjustments to redo,
    // is no longer relied on.
    void written(const BillWiseDoc& doc);

  private:
    struct OwnItem {
        long long id = 0;
        bool amountStored = false;  // DocAmt is a stored real number
        double amount = 0;
        Money adjustedByOthers;
    };
    struct Account {
        QHash<QString, OwnItem> own;    // by document key, the first item of each
        QSet<QString> withAdjustments;  // keys of the documents with saved adjustments
        QSet<QString> written;          // keys whose items were written since the read
        bool openOtherSide = false;
    };
    bool readAccounts(RowWriter& year, long long actId, WriteResult& st);
    static QString keyOf(const BillWiseDoc& doc);

    bool ready_ = false;
    int newId_ = 0, oldId_ = 0;
    QString ownEffect_, otherEffect_;
    // An adjustment against an item of another account: a re-adjustment may
    // then write outside its own account.
    bool crossAccount_ = false;
    QHash<long long, Account> accounts_;
    QSet<long long> stale_;  // accounts to read again
};

// The document became smaller than what others adjusted against it: the
// adjustments against its own item are kept first to last up to the new
// amount, the excess goes back to the adjusting documents' own items, its own
// item takes the whole new amount, and it adjusts nothing any more.
bool SaveNegative(RowWriter& year, const BillWiseDoc& doc, WriteResult& st);

// What other documents have adjusted against an item.
Money AdjustedAgainst(RowWriter& year, long long agA1Id, WriteResult& st);

// Characters 1 to 8 of AgA1Ext: the text trimmed, left-aligned in eight
// characters (eight blanks for an empty one).
QString ItemMarker(const QString& text);

// An empty text as a stored empty text, never as Null.
inline QString storedText(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// The account group of an account (ActMst.ActGrpId); 0 when none and after
// a failed read, which goes into st (when st holds no failure yet).
long long AccountGroupOf(const QSqlDatabase& cnMst, long long actId, WriteResult& st);

}  // namespace hal
