// The grid of the bill-wise adjustment dialog without its window: the open
// items a document may settle on one account, what it settles of each, the
// totals, Auto Adjust, the whole amount on account, the checks of a typed
// amount and of the save. The dialog and the payment advice show it; what it
// answers goes into the document's save (SaveAdjustments).
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "accounts/bill_items.h"
#include "platform/prompter.h"

namespace hal {

inline const QString kAdjustValidationTitle = QStringLiteral("Validation Message");

class AdjustmentGrid {
  public:
    // The titles of the grid's ten columns.
    static const QString kFormat;
    enum Column {
        kSrNo = 0,
        kDate,
        kDocNo,
        kType,
        kAmount,
        kDrCr,
        kAdjusted,
        kItemId,
        kSavedId,
        kSavedAmount,
        kColumnCount
    };

    struct Row {
        QDate docDate;
        int docId = 0;
        QString docPref;
        long long docNo = 0;
        QString effect;  // the item's side: "1" debit, "2" credit
        AdjustmentChoice choice;
        bool hasSaved = false;  // a saved adjustment of this document (column 9 filled)
    };

    // Modes "1" (a new document: its open items pre-adjusted first in, first
    // out) and "2" (a saved one: its saved adjustments first, nothing
    // pre-adjusted); reads on the year connection outside any transaction.
    // A failed read is in st.
    bool fill(const QSqlDatabase& cnDat, const QSqlDatabase& cnMst, const BillWiseDoc& doc,
              PopGridMode mode, WriteResult& st);

    const BillWiseDoc& document() const { return doc_; }
    bool newDocument() const { return newDocument_; }
    QString accountName() const { return accountName_; }
    int rowCount() const { return int(rows_.size()); }
    const Row& row(int i) const { return rows_[i]; }
    // A cell's text as the grid shows it.
    QString cell(int row, int column) const;

    Money total() const { return doc_.amount; }          // "Total Document Amount :"
    Money adjustedBy() const { return adjustedBy_; }     // "Adjusted By Other Document :"
    Money adjustedAgainst() const { return adjusted_; }  // "Adjusted Against Other Document :"
    Money available() const { return available_; }       // "Avialable for Adjustment :"
    Money previousAmount() const { return previous_; }   // the amount saved before
    // Mode "2" with a new amount below what others adjusted: the dialog is
    // not shown and SaveNegative cuts the document back.
    bool needsSaveNegative() const { return !newDocument_ && total() < adjustedBy_; }

    void recalcTotals();
    // A new amount for the document: every row settles nothing again (the
    // split is made afresh with Auto Adjust or a fill).
    void setTotal(Money amount);
    // "C&lear Adj.": every row settles nothing; the amount stays on account.
    void clearAdjusted();
    // "&Auto Adjust": first to last, what the others left of the amount.
    void autoAdjust();
    // "Accept &Total Amount On Account": ticked, every row settles nothing.
    void setOnAccount(bool onAccount);
    bool onAccount() const { return onAccount_; }

    // The check of a typed amount on Enter; nothing when it is taken.
    std::optional<Refusal> checkAdjusted(int row, Money value) const;
    void setAdjusted(int row, Money value);

    // The checks of the save; a refusal of a row puts the cursor on it in
    // the window's grid ("Fg").
    std::optional<Refusal> validate() const;

    BillWiseChoice answer() const;

  private:
    void addOpenItems(const QSqlDatabase& cnDat, WriteResult& st);

    BillWiseDoc doc_;
    bool newDocument_ = true;
    bool onAccount_ = false;
    QString accountName_;
    QList<Row> rows_;
    Money adjustedBy_, adjusted_, available_, previous_;
};

}  // namespace hal
