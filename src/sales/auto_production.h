// The production documents a sales invoice books by itself: an issue to
// production of the bill-of-material inputs of what was sold (kind 179), a
// receipt from production of what was sold (kind 180), and an automatic
// issue of what an auto-issue definition ties to a product sold (kind 500).
// What they hold is read from the masters before the save's transaction
// (a definition that cannot be used stops the save there); the save writes
// them inside its transaction. On an edit each keeps its id and number.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/row_writer.h"

namespace hal {
class DocStore;
class Session;
struct DocumentHeader;
}  // namespace hal

namespace hal::sales {

class InvoiceModel;
struct InvoiceHeader;

inline constexpr int kAutoIssueKind = 179;
inline constexpr int kAutoReceiptKind = 180;
inline constexpr int kAutoMaterialIssueKind = 500;

// One line of an automatic document: the SPDet, SF2 and PSF2 rows alike.
struct AutoLine {
    int srNo = 0;  // the serial of the invoice line it comes from
    long long prdId = 0;
    double qty = 0;
    long long unitId = 0;
    double rate = 0;
    QString remark;  // the invoice line's remark
};

struct AutoProductionPlan {
    bool issue = false;    // the setting books an issue to production
    bool receipt = false;  // ... and a receipt from production
    QList<AutoLine> issueLines, receiptLines, materialLines;
};

// Whether invoices of the kind book automatic documents (a proforma does not).
bool booksAutoProduction(int docId);

// The lines of each automatic document of the invoice as the masters give
// them on its date. False with `refusal` set when a bill of material or an
// auto-issue definition in use has an output quantity of 0.
bool planAutoProduction(const Session& session, const InvoiceModel& model, const QDate& date,
                        AutoProductionPlan& plan, QString& refusal);

// Writes the automatic documents of the saved invoice `invoice` (its SPId
// set) inside the caller's transaction: headers rewritten in place when the
// invoice had them, lines replaced, stock headers and ties kept up to date;
// a document left without lines goes with its ties and System row. An
// edited invoice finds its documents through their System rows.
void writeAutoProduction(DocStore& store, const AutoProductionPlan& plan,
                         const DocumentHeader& invoice, const QString& remark, bool isNew,
                         WriteResult& st);

// The message of a definition that cannot be used.
QString zeroOutputMessage(const QString& productName);

}  // namespace hal::sales
