// The two "Extra Product Details" dialogs of the invoice screen, both on the
// shared entry grid: frmPrdDet ("&Fields") edits the free-text lines of one
// invoice line, frmPrdDetExtra ("E&xtra") the values of the extra fields the
// company defined for the invoice's kind. Each starts from what the invoice
// holds now and hands its rows back only on "&Ok"; "C&lose" changes nothing.
#pragma once

#include <QDialog>
#include <QList>
#include <QMap>
#include <QStringList>

#include "platform/entry_grid.h"
#include "sales/invoice_extras.h"

class QPushButton;

namespace hal {

class EntryGrid;

class frmPrdDet : public QDialog {
    Q_OBJECT
  public:
    frmPrdDet(const QStringList& details, QWidget* parent = nullptr);

    long long lngSpId = 0;
    long long lngPrdId = 0;
    int intSrNo = 0;

    EntryGrid* grid() const { return Fg_; }
    // The detail lines as the grid holds them, in order.
    QStringList details() const;

  private:
    void LoadDetails(const QStringList& details);
    CommitAnswer CommitDetail(int row, QString& text);

    EntryGrid* Fg_ = nullptr;
    QPushButton* CmdOk_ = nullptr;
    QPushButton* CmdClose_ = nullptr;
};

class frmPrdDetExtra : public QDialog {
    Q_OBJECT
  public:
    frmPrdDetExtra(const QList<sales::ExtraField>& fields,
                   const QMap<long long, sales::InvoiceFieldValue>& values,
                   QWidget* parent = nullptr);

    long long lngSpId = 0;
    int intDocIdT = 0;

    EntryGrid* grid() const { return Fg_; }
    // The value of every field of the kind, as the grid holds it; an emptied
    // value stays as an empty text.
    QMap<long long, sales::InvoiceFieldValue> values() const;

  private:
    CommitAnswer CommitFieldValue(int row, QString& text);

    EntryGrid* Fg_ = nullptr;
    QPushButton* CmdOk_ = nullptr;
    QPushButton* CmdClose_ = nullptr;
};

}  // namespace hal
