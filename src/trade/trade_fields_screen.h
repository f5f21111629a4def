// The fields of the trade windows' headers and footers (the sales invoice,
// the purchase bill) as one catalogue: each field declared once, with its
// kind, its name, where the window keeps it and the cell it takes in each
// window that places it. A field both windows have is one row with two
// cells; a window places only the rows with a cell of its own.
//
// Adding a field: a member here and a row in the catalogue with its cells.
// Adding a trade window: a TradeForm, and a cell column for its fields.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "platform/placed_fields.h"

namespace hal {

enum class TradeForm { Invoice, Bill };

// Every field a trade window places, by the window's own names; a field the
// window does not place stays null.
struct TradeFields {
    // The number fields (trade_document_screen.h).
    QLineEdit *TxtDocPrefix = nullptr, *TxtDocNo = nullptr, *TxtDueDays = nullptr;
    QDateEdit *DTPDate = nullptr, *DTPDueDate = nullptr;
    // The header.
    QLineEdit *TxtParty = nullptr, *TxtCnge = nullptr, *TxtJW = nullptr, *TxtColor = nullptr,
              *TxtOrderNo = nullptr, *txtLRNo = nullptr, *txtDutyRate = nullptr,
              *txtVehNo = nullptr, *TxtDestination = nullptr, *TxtCustCode = nullptr,
              *TxtDcNo = nullptr, *TxtTQty = nullptr, *txtKM = nullptr, *txtCustOrdNo = nullptr,
              *txtBooking = nullptr, *txtNewDocNo = nullptr, *txtHundi = nullptr,
              *txtBalQty = nullptr, *TxtGRNNo = nullptr, *TxtBillNo = nullptr, *txtTQty = nullptr;
    QComboBox *CboParty = nullptr, *CboCnge = nullptr, *cmbChptNo = nullptr, *CboExGood = nullptr,
              *CmbSTaxType = nullptr, *CboCustName = nullptr, *cboTrpt = nullptr,
              *cmbTrptMode = nullptr, *cmbBillType = nullptr, *cmbPurAct = nullptr;
    QDateEdit *DTPOrderDate = nullptr, *DTPLRDate = nullptr, *DTPDCDate = nullptr,
              *DTPIssDate = nullptr, *DTPRemDate = nullptr, *DTPCustOrdDate = nullptr,
              *DTPGRNDate = nullptr, *DTPBillDate = nullptr;
    QTimeEdit *DTPIssTime = nullptr, *DTPRemTime = nullptr;
    QLabel* lblAddress = nullptr;
    QCheckBox *chkTradingBill = nullptr, *chkExOnly = nullptr, *chkAddlDuty = nullptr;
    QPushButton* CmdLink = nullptr;
    // The footer.
    QLineEdit *txtTransIns = nullptr, *TxtRound = nullptr, *txtInsurence = nullptr,
              *txtTaxOn = nullptr, *txtRmk = nullptr, *txtAddRmk = nullptr, *TxtTnpt = nullptr;
    QPlainTextEdit* txtNarration = nullptr;  // the bill's "txtRmk"
    QLabel *lblNote = nullptr, *LblGross = nullptr, *lblExcVal = nullptr, *lblSubTot1 = nullptr,
           *lblSubTot2 = nullptr, *LblNet = nullptr, *lblAdCol = nullptr, *lblAdColVal = nullptr,
           *lblCGSTVal = nullptr, *LblExTotal = nullptr, *LblEcessTotal = nullptr,
           *LblHecessTotal = nullptr, *LblTaxTotal = nullptr, *lblAmt = nullptr,
           *lblPrdDisc = nullptr, *lblPackCh = nullptr, *lblECess = nullptr, *lblHECess = nullptr,
           *lblTax = nullptr;
    QCheckBox* ChkUpStk = nullptr;
    QRadioButton *optSTax = nullptr, *optCST = nullptr;
};

// The fields `form` places in its header (after the number fields) or in
// its footer, in the order Tab goes through them, each to its member of
// `fields`.
QList<kit::FieldPlace> tradeHeaderFields(TradeFields& fields, TradeForm form);
QList<kit::FieldPlace> tradeFooterFields(TradeFields& fields, TradeForm form);

}  // namespace hal
