// The production documents a sale books by itself: an issue to production
// of the bill-of-material inputs of what was sold or dispatched (kind 179),
// a receipt from production of what was sold or dispatched (kind 180), and,
// for invoices, an automatic issue of what an auto-issue definition ties to
// a product sold (kind 500). Invoices and sale challans share the planner
// and the writer. What the documents hold is read from the masters before
// the save's transaction (a definition that cannot be used stops the save
// there); the save writes them inside its transaction. On an edit each
// keeps its id and number.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "core/row_writer.h"

namespace hal {
class DocStore;
class Session;
struct Document;
struct DocumentHeader;
}  // namespace hal

namespace hal::production {

inline constexpr int kAutoIssueKind = 179;
inline constexpr int kAutoReceiptKind = 180;
inline constexpr int kAutoMaterialIssueKind = 500;

// One line of the selling document as the automatic documents take it.
struct AutoSource {
    int srNo = 0;  // the serial its automatic lines carry
    long long prdId = 0;
    double qty = 0;  // what leaves the store, free quantity included
    long long unitId = 0;
    double rate = 0;
    QString remark;
    QString name;          // the product's name, for a refusal
    long long prdId2 = 0;  // the product the line was made for, carried to its issue lines
};

// One line of an automatic document: the SPDet, SF2 and PSF2 rows alike.
struct AutoLine {
    int srNo = 0;
    long long prdId = 0;
    double qty = 0;
    long long unitId = 0;
    double rate = 0;
    QString remark;
    long long prdId2 = 0;  // SPDet.PrdId2 (0, the column's default, when none)
};

struct AutoProductionPlan {
    bool issue = false;          // the setting books an issue to production
    bool receipt = false;        // ... and a receipt from production
    bool materialIssue = false;  // auto-issue definitions are read (invoices)
    QList<AutoLine> issueLines, receiptLines, materialLines;
};

// What the setting books: mode "2" an issue, "3" an issue and a receipt;
// any other mode nothing.
struct AutoProductionMode {
    bool issue = false, receipt = false, materialIssue = false;
    // Levels of bills the issue follows: 1 takes the inputs of the line's
    // own bill; 2 also the inputs of each input's bill, and so on. Every
    // level finds its bill by date and divides by that bill's output
    // quantity.
    int issueLevels = 1;
    static AutoProductionMode of(const QString& mode, bool materialIssue);
};

// The automatic-issue switch of receipts from production: the first
// character of the company's SysSet.Set1, except that "2" gives way ("")
// when its second character hands the consumption to the sales invoice ("1")
// or the sale challan ("2"), whose own automatic issues take the materials.
QString receiptAutoIssueSwitch(const QString& sysSet1);

// The lines of each automatic document on the date as the masters give
// them. False with `refusal` set when a bill of material or an auto-issue
// definition in use has an output quantity of 0, or the masters cannot be
// read.
bool planAutoProduction(const Session& session, const AutoProductionMode& mode,
                        const QList<AutoSource>& lines, const QDate& date, AutoProductionPlan& plan,
                        QString& refusal);

// planAutoProduction for one source document after another (a reprocess
// over a period): each bill of material and auto-issue definition is read
// once for the planner's life.
class AutoPlanner {
  public:
    AutoPlanner(const Session& session, const AutoProductionMode& mode);
    ~AutoPlanner();
    AutoPlanner(const AutoPlanner&) = delete;
    AutoPlanner& operator=(const AutoPlanner&) = delete;
    bool plan(const QList<AutoSource>& lines, const QDate& date, AutoProductionPlan& plan,
              QString& refusal);

    class DefinitionReader;

  private:
    AutoProductionMode mode_;
    std::unique_ptr<DefinitionReader> read_;
};

// Writes the automatic documents of the saved document `source` (its SPId
// set) inside the caller's transaction: a document it had is written again
// in place (only the columns and lines that changed, lines under their
// keys), with its stock headers, stock lines and ties likewise;
// a document left without lines goes with its rows, ties and System row.
// An edited document finds its documents through their System rows.
void writeAutoProduction(DocStore& store, const AutoProductionPlan& plan,
                         const DocumentHeader& source, const QString& remark, bool isNew,
                         WriteResult& st);

// What a writer of its own changes of an automatic document.
struct AutoDocumentShape {
    std::function<void(Document&)> adjust;  // changes the built header and lines
    QString stockLineExt;                   // SF2Ext/PSF2Ext of its stock lines
    bool stockWithoutParty = false;         // its stock headers name no party
};

// One automatic document of `kind` as writeAutoProduction writes each.
void writeAutoDocument(DocStore& store, const DocumentHeader& source, int kind,
                       const QString& remark, const QList<AutoLine>& lines, bool isNew,
                       WriteResult& st, const AutoDocumentShape& shape = {});

// The automatic document of a kind that the document `spId` of kind
// `docId` has; 0 when none.
long long autoDocumentOf(DocStore& store, long long spId, int docId, int kind, WriteResult& st);

// The message of a definition that cannot be used.
QString zeroOutputMessage(const QString& productName);

}  // namespace hal::production
