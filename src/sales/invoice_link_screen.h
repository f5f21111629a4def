// The sales invoice window's loaders of earlier documents: "Load from
// Lin&k" with its two pickers and ShowGrid, the order and challan numbers,
// and a trading bill's purchase bill. It keeps what the invoice was made
// from: its status (from links or not), the link definition and the
// purchase bill. The rules are in invoice_link_load; this part moves what
// they answer into the window's controls.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "links/link_pickers_screen.h"
#include "sales/invoice_link_load.h"
#include "sales/invoice_model.h"
#include "sales/invoice_save.h"
#include "store/docstore.h"
#include "trade/trade_window_part_screen.h"

class QLabel;
class QPushButton;

namespace hal {

class InvoiceLines;

class InvoiceLinks final : public LinkLinesReceiver, private TradeWindowPart {
  public:
    // `docId` gives the invoice's kind when asked.
    InvoiceLinks(TradeWindow& window, TradeFields& fields, Session& session, Prompter& prompter,
                 sales::InvoiceModel& model, const InvoiceLines& lines, std::function<int()> docId);

    // The link button, the purchase bill's buttons and label placed below
    // the header, and the order and challan numbers' rules connected.
    void build();
    // Nothing linked: the status normal, the link button enabled, the
    // fields a link held released.
    void clear();
    bool fromLinks() const { return status_ == kStatusFromLink; }
    // The status, the link definition and the purchase bill, into and from
    // a header.
    void into(sales::InvoiceHeader& h) const;
    void show(const sales::InvoiceHeader& h);

    // The link picker's "&Done": its ticked lines become the invoice's lines.
    void ShowGrid(frmPrdOrdSel& picker, QProgressBar* pg) override;

  private:
    void CmdLink_Click();
    void showLoadedHeader(const sales::LoadedHeader& h);
    void orderNoLeft();
    void dcNoLeft();
    void cmdSelPurBill_Click();

    sales::InvoiceModel& model_;
    const InvoiceLines& lines_;
    std::function<int()> docId_;

    QString status_;  // the invoice's status (kStatusNormal, kStatusFromLink)
    bool blnLinkLoaded_ = false;
    long long lngAgQDefId_ = 0;
    int intBaseDocId_ = 0;
    sales::PurchaseBillChoice purBill_;
    QPushButton *cmdSelPurBill = nullptr, *cmdPrnTrading = nullptr;
    QLabel* lblSelPurBill = nullptr;
    // The context of the controls' connections: they end with this part,
    // before the window's controls go.
    QObject connections_;
};

}  // namespace hal
