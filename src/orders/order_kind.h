// The kinds of order one order component serves: each row gives the
// window's name and captions, the document id every query of the store and
// the pickers asks for, what the links call the kind, the settings the
// window reads and the layout of its line grid. The sales order is the
// first row, the purchase order the second.
#pragma once

#include <QList>
#include <QString>

namespace hal::orders {

// SPOrd.DocId of the kinds.
constexpr int kSalesOrder = 1;
constexpr int kPurchaseOrder = 2;

// Link rows of orders carry this document type (LnkNew1, LnkTrn1-3, AgQDef.DocType1).
inline const QString kOrderLinkType = QStringLiteral("2");
// SpFldDet.SPFldDocType and SPFldMst.SpFldDocType of orders.
inline const QString kOrderFieldType = QStringLiteral("2");

// Where a line grid keeps what every kind reads of a line.
struct LineLayout {
    int count;      // columns
    int prdId;      // the product's id; a row with one is a line
    int qty;        // the quantity, or "Open"
    int rate;       // the rate
    int unitId;     // the unit's id
    int baseOffer;  // LnkNew1Id of the offer a linked line came from
    int amount;     // quantity x rate
    int taxType;    // "VAT", "CST" or another text
    int taxRate;    // the sales tax per cent
    // The value columns an open-quantity line keeps closed (-1 pads).
    int closedWhenOpen[5];
};
// The sales order's 28 columns and the purchase order's 33.
inline constexpr LineLayout kSalesLines{28, 20, 5, 6, 19, 22, 9, 15, 16, {9, 11, 13, 17, -1}};
inline constexpr LineLayout kPurchaseLines{33, 23, 4, 5, 22, 25, 6, 18, 19, {6, 8, 13, 15, 20}};

struct OrderKind {
    int docId = 0;
    QString formName;          // the window's object name
    QString caption;           // its title, and the kind's name in its questions
    QString addQuestion;       // a typed number that finds no order
    QString deleteQuestion;    // before a delete
    QString seriesTitle;       // title of "No records" for an empty series
    QString lastOfSeries;      // the series walked past its last order
    QString firstOfSeries;     // ... before its first
    QString oldNumberCaption;  // the box an earlier order is copied from
    // The document settings (DocSet.Set1) whose add-column mode and number
    // layout the window follows.
    QList<int> settingsDocIds;
    // The customisation kind of the entry form (FormDef); 0: none.
    int formDocId = 0;
    const LineLayout* lines = &kSalesLines;
    int width = 0, height = 0;  // starting size, twips
    // What the party is called in its messages ("account", "vendor").
    QString partyWord;
    // The sales order's customer, consignee, chapter head, excisable goods,
    // CT-3 column, copy from an old order and amendments.
    bool salesHeader = false;
};

const OrderKind& salesOrderKind();
const OrderKind& purchaseOrderKind();
// Every kind, in the order of their document ids.
const QList<const OrderKind*>& orderKinds();
// The kind of a document id, or nullptr.
const OrderKind* orderKind(int docId);

}  // namespace hal::orders
