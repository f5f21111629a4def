// "Quantity of Selected Product": the excise purchase entries of a product,
// for the excise-trading sales invoice to take a line's quantity, excise duty
// and cess from the entry the goods came in under. Modal; the invoice writes
// the balance into it, then calls showPrdNoQty and shows it.
#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

#include "stock/excise_entries.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace hal {

class Prompter;
class Session;

class frmPrdNoQty : public QDialog {
    Q_OBJECT
  public:
    // `docId` is the asking document's kind; `lines` is its line grid, whose
    // current line the dialog writes. Messages go to `prompter`.
    frmPrdNoQty(Session& session, int docId, ExciseEntryLines& lines, Prompter& prompter,
                QWidget* parent = nullptr);

    // The balance stock the invoice computed, shown with two decimals.
    void setBalance(double balance);

    // The product's name and entries; without entries the list and Ok are
    // disabled. The date and the document are not read.
    void showPrdNoQty(long long prdId, const QDate& date, long long docId);

    // Takes the chosen entry onto the line (when the asking kind is 2) after
    // the checks, and closes; a refused check keeps it open.
    void cmdOk_Click();
    // Clears the line's cess value (asking kind 2) and closes.
    void cmdCancel_Click();

  private:
    Session& session_;
    int docId_;
    ExciseEntryLines& lines_;
    Prompter& prompter_;
    QList<ExciseEntry> entries_;
    QLabel* lblPrdName_;
    QLabel* lblStock_;
    QTreeWidget* lvwClrQty_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};

}  // namespace hal
