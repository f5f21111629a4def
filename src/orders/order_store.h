// The orders of a company's year (SPOrd, SPOrdDet, SPOrdTerm and their
// SpFldDet values): their numbers and series, the look-ups the order window
// and its neighbours run, the guards of an edit and a delete, the delete
// itself, and an order read back whole. Both kinds of order live here,
// told apart by their document id; every value goes in bound.
//
// An order is found only with at least one line: a header without lines
// is shown nowhere.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "core/row_writer.h"
#include "orders/order_kind.h"
#include "platform/prompter.h"
#include "store/document_load.h"

namespace hal {
class Session;
}

namespace hal::orders {

struct OrderKind;

// --- numbers and series
// Each read below fails st with the library's report when it cannot be
// read, for the window to show; the value is then as for no row.
// The prefix of the kind's newest-dated order of the year; "" when none.
QString proposedOrderPrefix(Session& session, int docId, WriteResult& st);
// The largest number of the prefix (trimmed, any case) plus one; 1 for a
// new prefix; 0 after a failed read.
long long nextOrderNo(Session& session, int docId, const QString& prefix, WriteResult& st);
// The order of that prefix (trimmed, any case) and number; 0 when none.
long long findOrder(Session& session, int docId, const QString& prefix, long long number,
                    WriteResult& st);
// The order whose prefix and number written together are the text
// (trimmed, any case): the copy from an earlier order. 0 when none.
long long findOrderByFullNumber(Session& session, int docId, const QString& text, WriteResult& st);
// The orders of the prefix (all of the kind for an empty one) in SPOrdId
// order, which the series arrows walk forward and backward.
QList<long long> orderSeries(Session& session, int docId, const QString& prefix, WriteResult& st);

// --- guards
// Why an order may not be edited, in the order of the checks (made from
// links, amended, consumed under a definition that forbids it); nothing
// when it may. A failed read refuses with its report.
std::optional<Refusal> orderEditRefusal(Session& session, int docId, long long id,
                                        const QString& sttsId);
// Why an order may not be deleted (scheduled, amended, consumed under a
// definition that forbids it); nothing when it may.
std::optional<Refusal> orderDeleteRefusal(Session& session, int docId, long long id);
// A later document took quantities from the order's offers, or a schedule
// names it: its date, account and "Open Quantity" stay as they are.
bool orderTied(Session& session, long long id);

// Deletes the order's header, lines, terms and extra-field values, its
// offers with their offered lines, its CT-3 movements with the entries they
// leave without a movement and, for an order made from links, its
// consumption rows, in one transaction.
WriteResult deleteOrder(Session& session, int docId, long long id);

// --- steps of the order's writes (inside the caller's transaction)
// The typed number of a new order, or the next of its prefix when an
// order of the kind holds it already.
long long freeOrderNo(RowWriter& w, int newId, int oldId, int docId, const QString& prefix,
                      long long typed, WriteResult& st);
// Deletes the order's offers under the definitions with their offered lines
// (a schedule's: of its family).
void removeOrderOffers(RowWriter& w, const QList<long long>& definitions, long long id, int newId,
                       int oldId, WriteResult& st, const QString& family = kOrderLinkType);
// Deletes CT-3 movements, and each entry a deleted movement leaves without
// any movement.
void removeRegisterMovements(RowWriter& w, const QList<long long>& moveIds, WriteResult& st);
// The order's own CT-3 movements: of its kind, its trimmed prefix and
// number, and its id.
QList<long long> orderMovements(RowWriter& w, int docId, long long id, const QString& prefix,
                                long long number, WriteResult& st);

// --- an order read back
struct StoredOrderLine {
    int srNo = 0;
    long long prdId = 0;
    double qty = 0;  // -1: open quantity
    long long unitId = 0;
    double rate = 0, addRate = 0, addVal = 0, discRate = 0, discVal = 0, edRate = 0, edVal = 0,
           taxRate = 0, taxVal = 0;
    QString prdExt3;
    QString ct3;  // DRemark: the CT-3 number, or the purchase line's remark
    // A purchase line's packing charges, education cess (ExRate, ExPUnit)
    // and higher-education cess.
    double packRate = 0, packVal = 0, cessRate = 0, cessVal = 0, heCessRate = 0, heCessVal = 0;
};

struct StoredOrderTerm {
    long long termId = 0;
    QString value;
};

struct StoredOrder {
    long long id = 0;
    int docId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    long long actId = 0, cntId = 0, custId = 0;
    QString jobWork, color;  // IdMark1, IdMark2
    QString ordType;         // "1" BO, "2" SC
    QDate effDate;
    double etRate = 0, etVal = 0, docAmt = 0;
    QString remarks;
    QString sttsId;
    bool open = false;  // OrdIsOpen "1"
    QString chapter;    // Ext1, else ChptNo
    long long excGoodsId = 0;
    QString orderNo;
    QDate orderDate;  // null when not stored
    long long lnkTrn1Id = 0;
    QList<StoredOrderLine> lines;
    QList<StoredOrderTerm> terms;
    QHash<long long, QString> fieldValues;  // by spFldId
};

// The statements an order is read back with: its header, then its lines
// in SrNo order (each with the order's id bound).
const DocumentSelects& orderSelects();

// The order with its lines in SrNo order; nothing when it has no line or
// its header or lines cannot be read (st fails, "(DispInfo) "). Its link
// row that cannot be read is noted in st and the order read on.
std::optional<StoredOrder> loadOrder(Session& session, long long id, WriteResult& st);
// The stored prefix and number of an order; nothing after a failed read
// (st fails, "(SPOrd) ").
std::optional<std::pair<QString, long long>> orderNumberOf(Session& session, long long id,
                                                           WriteResult& st);

// --- the settings the window reads
struct OrderSettings {
    int addMode = 0;                 // character 22 of the sales documents' Set1
    bool numberNotRequired = false;  // character 47 "1": a narrow number box
    bool strictHeader = false;       // DocValid of the kind begins with "1"
    // The purchase order's "Excise calculation is manual": character 9 of
    // the Set1 of its own settings row at the location; empty without one.
    QString exManual;
};
// A setting that cannot be read is noted in st (the library's report) and
// keeps its default; st stays ok.
OrderSettings readOrderSettings(Session& session, const OrderKind& kind, WriteResult& st);

// An extra field the company defined for orders of the kind.
struct OrderField {
    long long id = 0;
    QString name;
    QString rule;  // SpFldValid
};
// None after a failed read (st fails, "(SetFormDefault) ").
QList<OrderField> orderFields(Session& session, int docId, WriteResult& st);

// The chapter heads already used on the year's orders, each once; none
// after a failed read (st fails, "(Populating combo) ").
QStringList chapterHeads(Session& session, WriteResult& st);

}  // namespace hal::orders
