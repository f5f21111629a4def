// The quotation window (frmQuatation) on the shared document frame: prefix
// and number, date, party, the party's reference, the line grid of 24
// columns, the terms grid, the narration and the net under the lines.
// Several may be open at once.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "printing/document_print.h"
#include "sales/quotation.h"
#include "trade/document_controller.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace hal {

class PartyFields;
class Prompter;
class Session;

class frmQuatation : public QWidget {
    Q_OBJECT
  public:
    explicit frmQuatation(Session& session, QWidget* parent = nullptr);
    ~frmQuatation() override;

    int intLocalDocId = sales::kQuotationKind;
    long long lngTrnId = 0;  // the quotation shown

    QLineEdit* TxtDocPrefix;
    QLineEdit* TxtDocNo;
    QDateEdit* DTPDate;
    QLineEdit* TxtParty;
    QComboBox* CmbParty;
    QLineEdit* TxtBillNo;
    QDateEdit* DTPBillDate;
    QLineEdit* txtRmk;
    QLabel* LblNet;
    EntryGrid* fgTerm;

    EntryGrid* grid() const { return frame_->grid(); }
    DocumentFrame* frame() const { return frame_; }
    const sales::QuotationLines& lines() const { return lines_; }
    // The net the print is handed.
    double shownNet() const;

    void showQuotation(long long spId);
    // Hands a quotation to its print dialog (RptQuotBill by default).
    std::function<void(const QuotationRequest&)> printRequested;

  private:
    void buildHeader();
    void buildGrid();
    void buildTerms();
    void buildController();
    void resetDefaults();
    void clearScreen();
    void applyTaxColumns();
    void syncGrid();
    void showNet();
    sales::QuotationHeader headerFromScreen() const;
    QList<sales::QuotationTerm> termsFromScreen() const;
    void save(bool print);
    void print(long long spId, double net);
    void showStoredNumber();
    void fillProductList();
    long long partyId() const;
    bool cellKey(int row, int column);
    CommitAnswer commitCell(int row, int column, QString& text);
    bool productByName(int row, const QString& text);
    bool productByCode(int row, const QString& text);
    CommitAnswer commitTerm(int row, int column, QString& text);
    bool termsKey(int row, int column);
    void deleteTerm(int row);

    Session& session_;
    Prompter& prompter_;
    DocumentFrame* frame_;
    sales::QuotationLines lines_;
    std::unique_ptr<PartyFields> party_;
    std::unique_ptr<DocumentController> doc_;
    bool syncing_ = false;
    bool deleting_ = false;     // Delete is under way: the cursor goes to the next arrow
    bool savePrintOn_ = false;  // Save and Print offered
};

}  // namespace hal
