// The open items of party accounts (AgA1) and the adjustments made against
// them (AgA2), as the save of one document changes them for one account.
// Every routine works inside the caller's open transaction on the year
// connection, through its row writer, and shows nothing: a failure is in the
// WriteResult and the caller rolls its whole save back.
#pragma once

#include <QDate>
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
    Money amount;  // without sign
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
