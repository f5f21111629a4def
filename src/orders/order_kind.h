// The kinds of order one order component serves: each row gives the
// window's name and captions, the document id every query of the store and
// the pickers asks for, what the links call the kind, and the settings the
// window reads. The sales order is the first row; the purchase order joins
// as a second row of the same table.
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
    // The customisation kind of the entry form (FormDef).
    int formDocId = 0;
};

const OrderKind& salesOrderKind();
// Every kind, in the order of their document ids.
const QList<const OrderKind*>& orderKinds();
// The kind of a document id, or nullptr.
const OrderKind* orderKind(int docId);

}  // namespace hal::orders
