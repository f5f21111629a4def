// The print dialogs of the entry documents: each is the output frame, the
// dialog's own options, "&Ok" and "&Close". "&Ok" builds one run from the
// request and the choice (document_print.h) and carries it out; the dialog
// stays open until "&Close". The Show... functions are what the entry
// screens' print buttons call: they open the dialog modally for the request.
#pragma once

#include <QDialog>

#include "printing/document_print.h"
#include "printing/print_output_frame_screen.h"

class QPushButton;
class QRadioButton;

namespace hal {

class Prompter;
class Session;

class DocumentPrintDialog : public QDialog {
    Q_OBJECT
  public:
    PrintOutput output() const;

  protected:
    DocumentPrintDialog(Session& session, Prompter& prompter, const QString& name,
                        const QString& caption, const PrintOutputOptions& options, int heightTwips,
                        QWidget* parent);
    // Places a frame of the dialog's own options under the output frame.
    void addOptions(QWidget* options);
    virtual PrintRun buildRun() = 0;
    virtual void printLayout(int layout);
    // Called after a report run of "&Ok" went through.
    virtual void reportProduced(const PrintRun&) {}
    virtual ReportFailureText failureText() const;
    virtual QString failureTitle() const;
    virtual MsgIcon failureIcon() const { return MsgIcon::Information; }

    Session& session_;
    Prompter& prompter_;
    ReportRunner runner_;

  private:
    void ok();
    PrintOutputFrame* output_;
    QPushButton* cmdOk_;
    QPushButton* cmdClose_;
};

// "Sales Bill/Invoice": the excise trading bill with its purchase bill.
class RptPrnBill : public DocumentPrintDialog {
    Q_OBJECT
  public:
    RptPrnBill(Session& session, ExciseBillRequest request, Prompter& prompter,
               QWidget* parent = nullptr);

  protected:
    PrintRun buildRun() override;
    void printLayout(int layout) override;
    ReportFailureText failureText() const override { return exciseBillFailureText; }
    QString failureTitle() const override;

  private:
    ExciseBillRequest request_;
    QList<QRadioButton*> optCopies_;
};

// "Report View": receipt and dispatch notes, challans and production documents.
class RptVOKBill : public DocumentPrintDialog {
    Q_OBJECT
  public:
    RptVOKBill(Session& session, EntryDocumentRequest request, Prompter& prompter,
               QWidget* parent = nullptr);

  protected:
    PrintRun buildRun() override;
    void printLayout(int layout) override;

  private:
    EntryDocumentRequest request_;
};

// "Quotation Report".
class RptQuotBill : public DocumentPrintDialog {
    Q_OBJECT
  public:
    RptQuotBill(Session& session, QuotationRequest request, Prompter& prompter,
                QWidget* parent = nullptr);

  protected:
    PrintRun buildRun() override;
    void printLayout(int layout) override;
    ReportFailureText failureText() const override { return quotationFailureText; }
    QString failureTitle() const override;
    MsgIcon failureIcon() const override { return MsgIcon::Exclamation; }

  private:
    QuotationRequest request_;
};

class RptSO : public DocumentPrintDialog {
    Q_OBJECT
  public:
    RptSO(Session& session, OrderRequest request, Prompter& prompter, QWidget* parent = nullptr);

  protected:
    PrintRun buildRun() override;

  private:
    OrderRequest request_;
};

class RptSOSch : public DocumentPrintDialog {
    Q_OBJECT
  public:
    RptSOSch(Session& session, ScheduleRequest request, Prompter& prompter,
             QWidget* parent = nullptr);

  protected:
    PrintRun buildRun() override;

  private:
    ScheduleRequest request_;
};

class RptBom : public DocumentPrintDialog {
    Q_OBJECT
  public:
    RptBom(Session& session, BomRequest request, Prompter& prompter, QWidget* parent = nullptr);

  protected:
    PrintRun buildRun() override;
    ReportFailureText failureText() const override { return displayingFailureText; }

  private:
    BomRequest request_;
};

class RptStock : public DocumentPrintDialog {
    Q_OBJECT
  public:
    RptStock(Session& session, StockRequest request, Prompter& prompter, QWidget* parent = nullptr);

  protected:
    PrintRun buildRun() override;

  private:
    StockRequest request_;
};

void ShowExciseBillPrint(Session& session, const ExciseBillRequest& request, QWidget* parent);
void ShowEntryDocumentPrint(Session& session, const EntryDocumentRequest& request, QWidget* parent);
void ShowQuotationPrint(Session& session, const QuotationRequest& request, QWidget* parent);
void ShowOrderPrint(Session& session, const OrderRequest& request, QWidget* parent);
void ShowSchedulePrint(Session& session, const ScheduleRequest& request, QWidget* parent);
void ShowBomPrint(Session& session, const BomRequest& request, QWidget* parent);
// A new dialog for every print, as the opening-stock screen asks; the
// shortage and excess screens pass their document in request.lngTemp.
void ShowStockPrint(Session& session, const StockRequest& request, QWidget* parent);

}  // namespace hal
