// The purchase bill window's "Load from Lin&k": the two pickers and
// ShowGrid, and what the bill keeps of them: its status (made from links or
// not), the link definition, the link steps and the kind of the lines'
// source. The rules are in purchase_link_load; this part moves what they
// answer into the window's controls.
#pragma once

#include <QString>

#include "links/link_pickers_screen.h"
#include "purchase/purchase_model.h"
#include "purchase/purchase_save.h"
#include "trade/trade_window_part_screen.h"

namespace hal {

class PurchaseLinks final : public LinkLinesReceiver, private TradeWindowPart {
  public:
    PurchaseLinks(TradeWindow& window, TradeFields& fields, Session& session, Prompter& prompter,
                  purchase::PurchaseModel& model);

    // "Load from Lin&k": the link definition, then the party's pending
    // lines; the picker's Done calls ShowGrid.
    void CmdLink_Click();
    void ShowGrid(frmPrdOrdSel& picker, QProgressBar* pg) override;

    // Nothing linked: the status "1", the party and the stock box released.
    void clear();
    bool madeFromLink() const { return strBillStts == QLatin1String("2"); }
    // The status, the link definition and the steps, into and from a
    // header.
    void into(purchase::PurchaseHeader& h) const;
    void show(const purchase::PurchaseHeader& h);

    QString strBillStts = QStringLiteral("1");
    bool blnLinked = false;
    long long lngLinkDefId = 0;      // the link definition the lines were loaded through
    bool blnLinkRowsLoaded = false;  // a load brought lines; cleared by the reset only
    int intLinkSteps = 0;            // link steps of the purchase bill
    int intSrcDocId = 0;             // kind of the first line's source

  private:
    purchase::PurchaseModel& model_;
};

}  // namespace hal
