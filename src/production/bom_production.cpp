/*
 * Checks and saves the issues to and receipts from production that follow a bill of material.
 * After ValidateBomDocument, SaveBomIssue or SaveBomReceipt fixes the kind on a copy of the
 * document and hands it to one BomSave. That object builds a recipe: its read stage gathers the
 * party's group, the stock consumption and the automatic issue's lines, and later stages write the
 * document, stock, extra fields and generated issue from them. The stages share save_,
 * consumption_ and autoLines_, so whatever fills one of these must run before the stage that uses
 * it.
 */
#include "production/bom_production.h"

#include <QSet>
#include <QSqlQuery>

#include "core/query.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "production/auto_production.h"
#include "production/bom.h"
#include "production/production_save.h"
#include "store/postings.h"
#include "store/save_recipe.h"

namespace hal::production {
namespace {

// Goes into a receipt's header through startPdnSave, at the place where an issue passes its output
// product.
constexpr long long kBomReceiptAccount = 2;

// The first value a read gives; empty when none or after a failure.
QVariant firstValue(const QSqlDatabase& db, const QString& sql, const QVariantList& args) {
    QSqlQuery q = runQuery(db, sql, args);
    return q.next() ? q.value(0) : QVariant();
}

QString productName(const YearContext& s, long long prdId) {
    return firstValue(s.cnMst, QStringLiteral("Select PrdName from PrdMst where PrdId = ?"),
                      {prdId})
        .toString()
        .trimmed();
}

// The automatic issue's lines: the chosen bill's inputs for the batches,
// then below each input that has a bill of its own (the newest with inputs,
// whatever its date) that bill's inputs for the quantity above, as far as
// bills go. A bill that reaches a product above it again is refused.
bool explodeBill(const YearContext& s, const BomDocument& doc, QList<AutoLine>& out,
                 QString& refusal, WriteResult& st) {
    // With the limit at the end of the year 9999, a bill dated after the document still counts as
    // the newest.
    BillFinder newest(s, QDate(9999, 12, 31));
    struct Entry {
        long long prdId;
        double qty;
        QSet<long long> above;  // the products this entry is made for
    };
    // Serves as a queue: addBill appends the inputs it finds while the loop below walks it by
    // index, so the bills are opened level by level.
    QList<Entry> work;
    auto addBill = [&](long long bomId, double factor, const QSet<long long>& above) {
        WriteResult e;
        const BillQuantities q = billQuantities(s.cnMst, bomId, e);
        if (!e.error.description.isEmpty()) {
            st.fail(e.error);
            return false;
        }
        for (const BillQuantities::Row& r : q.rows) {
            // The factor is how many times the bill is made: 3 batches of a bill taking 4 of an
            // input give 12. An input with a bill of its own is booked in full here as well, and a
            // product used in two places stays two lines.
            const double qty = factor * r.qty;
            out << AutoLine{1, r.prdId, qty, r.unitId, r.rate, QString(), 0};
            work << Entry{r.prdId, qty, above};
        }
        return true;
    };
    QSet<long long> top{doc.outPrdId};
    if (!addBill(doc.bomId, doc.batchSize, top)) return false;
    for (int i = 0; i < work.size(); ++i) {
        // A copy, because addBill appends to the list during this pass and a reference into it
        // could be left dangling.
        const Entry entry = work[i];
        // If A needs B and B needs A, the second A arrives with A and B above it and is refused;
        // without this test the queue would never run out. Each entry carries its own set, so one
        // product used on two separate branches is no loop.
        if (entry.above.contains(entry.prdId)) {
            refusal = QStringLiteral("The bill of material of ") + productName(s, entry.prdId) +
                      QStringLiteral(" uses itself as an input.");
            return false;
        }
        const long long sub = newest.billOf(entry.prdId);
        if (newest.failed()) {
            st.fail(newest.error());
            return false;
        }
        if (sub == 0) continue;
        WriteResult e;
        const BillQuantities q = billQuantities(s.cnMst, sub, e);
        if (!e.error.description.isEmpty()) {
            st.fail(e.error);
            return false;
        }
        // Without an output quantity there is nothing to scale by, so the branch ends here instead
        // of dividing by zero.
        if (q.outQty == 0) continue;
        QSet<long long> above = entry.above;
        above.insert(entry.prdId);
        // Needing 12 of an input whose bill yields 6 makes the factor 2, so a part that bill lists
        // with 5 is booked with 10.
        if (!addBill(sub, entry.qty / q.outQty, above)) return false;
    }
    return true;
}

// One save of one document: the constructor prepares the header, then run() adds the steps and
// executes them. It keeps references to the year and the document, so both must outlive it.
// receipt_ has to be declared before autoIssue_, which is initialised from it.
class BomSave {
  public:
    BomSave(const YearContext& s, const BomDocument& doc, const QString& autoIssueSwitch,
            long long spId)
        : s_(s),
          doc_(doc),
          receipt_(doc.docId == kBomReceiptKind),
          autoIssue_(receipt_ && autoIssueSwitch == QLatin1String("2")),
          store_(docStoreOf(s)) {
        startPdnSave(s, save_, spId, doc.docId,
                     TypedDocument::of(doc.docPref, doc.docNo, doc.docDate, doc.partyId),
                     receipt_ ? kBomReceiptAccount : doc.outPrdId, doc.remark);
        setBatchFigures(save_.doc.header.more);
    }

    PdnSaved run() {
        recipe_.add(SaveStage::Read, [this](WriteResult& st) { read(st); });
        recipe_.add(SaveStage::Document, [this](WriteResult&) { buildLines(); });
        addDocumentSteps(recipe_, store_, save_);
        // A receipt's stock lines carry its batches and batch number, an
        // issue's neither; the stock headers name no party.
        addPdnStockSteps(
            recipe_, store_, save_, s_, receipt_,
            [this](const DocumentLine& d, int) {
                StockLine l = StockMapping::asStored(d);
                if (receipt_) l.batchSize = doc_.batchSize;
                return QList<StockLine>{l};
            },
            [this](const DocumentLine&, int) { return consumption_; },
            receipt_ ? stockBatchText() : QString(), [](DocumentHeader& h) { h.act1Id = 0; });
        recipe_.add(SaveStage::Registers, [this](WriteResult& st) {
            writePdnExtras(store_, save_.doc.header.spId, save_.isNew, doc_.extras, st);
        });
        if (autoIssue_)
            recipe_.add(SaveStage::Generated, [this](WriteResult& st) { writeAutoIssue(st); });
        PdnSaved out;
        // Fills only the outcome part that PdnSaved inherits. The id, number and prefix are copied
        // further down for a successful save alone, so a caller must look at `saved` before using
        // them.
        static_cast<SaveOutcome&>(out) = recipe_.run(s_.cnDat);
        if (!out.saved) return out;
        const DocumentHeader& dh = save_.doc.header;
        out.spId = dh.spId;
        out.docNo = dh.docNo;
        out.docPref = dh.docPref;
        return out;
    }

  private:
    // The header's rate, batches, good quantity and bill.
    void setBatchFigures(RowValues& m) const {
        m.set(QStringLiteral("TOTRate"), doc_.rate)
            .set(QStringLiteral("TOTVal"), doc_.batchSize)
            .set(QStringLiteral("AmtRct"), doc_.qty)
            .set(QStringLiteral("File1Id"), doc_.bomId);
    }

    void read(WriteResult& st) {
        save_.doc.header.grp1Id = partyGroupOf(s_, doc_.partyId, st);
        // An issue needs only the party's group from this stage, as its lines come from the
        // window. The rest works out what a receipt consumes and issues.
        if (!st || !receipt_) return;
        // The consumption follows the newest bill of the output product,
        // whatever its date and whichever bill was chosen.
        WriteResult e;
        const long long bom = newestBillOf(s_, doc_.outPrdId, e);
        if (!e.error.description.isEmpty()) return st.fail(e.error);
        if (bom != 0) {
            const BillQuantities bill = billQuantities(s_.cnMst, bom, e);
            if (!e.error.description.isEmpty()) return st.fail(e.error);
            // A good quantity of 50, on a bill that yields 20 from 4 of an input, consumes 50 x 4
            // / 20 = 10. With no bill, or one without an output quantity, consumption_ stays empty
            // and the save goes on.
            if (bill.outQty != 0)
                for (const BillQuantities::Row& r : bill.rows)
                    consumption_ << StockLine{1,        r.prdId, doc_.qty * r.qty / bill.outQty,
                                              r.unitId, r.rate,  0};
        }
        if (autoIssue_) {
            QString refusal;
            // explodeBill returns false in two cases: a failed read, which is already in st, and a
            // bill that loops, which only fills the refusal. Testing st keeps the read's error
            // from being replaced by an empty refusal.
            if (!explodeBill(s_, doc_, autoLines_, refusal, st) && st) st.refuse(refusal);
        }
    }

    void buildLines() {
        save_.doc.lines.clear();
        // Sets what the lines of both kinds have in common. The produced and rejected quantities
        // are those of the whole batch and are repeated on every line, while d.qty stays the
        // line's own.
        auto common = [this](DocumentLine& d) {
            RowValues& m = d.more;
            for (const char* c : {"Disc1Rate", "Disc1Val", "Disc2Rate", "Disc2Val", "ExRate",
                                  "ExPUnit", "PackId", "ArtNo"})
                m.set(QString::fromLatin1(c), 0);
            for (const char* c : {"RgEntNo", "RgPgNo", "PrdExt4", "PrdExt5"})
                m.set(QString::fromLatin1(c), QStringLiteral(""));
            d.qty1 = doc_.qtyProduced;
            m.set(QStringLiteral("Qty2"), doc_.qtyRejected);
        };
        // A receipt has exactly one line, the good quantity of the output product; the document's
        // own line list is not read for it.
        if (receipt_) {
            DocumentLine d;
            d.srNo = 1;
            d.prdId = doc_.outPrdId;
            d.qty = doc_.qty;
            d.unitId = doc_.outUnitId;
            d.rate = doc_.rate;
            common(d);
            d.more.set(QStringLiteral("PrdExt3"), QStringLiteral("1"))
                .set(QStringLiteral("Qty3"), 0)
                .set(QStringLiteral("Qty4"), 0)
                .set(QStringLiteral("SPDetExt"), receiptBatchText());
            save_.doc.lines << d;
            return;
        }
        for (const BomDocLine& l : doc_.lines) {
            DocumentLine d;
            d.srNo = l.srNo;
            d.prdId = l.prdId;
            d.qty = l.qty;
            d.unitId = l.unitId;
            d.rate = l.rate;
            common(d);
            d.more.set(QStringLiteral("DRemark"), l.remark)
                .set(QStringLiteral("Qty4"), l.perBatch)
                .set(QStringLiteral("SPDetExt"), doc_.batchNo);
            save_.doc.lines << d;
        }
    }

    // The blank is added before the cut, so "B7" is stored as "B7 " while a number of 20 or more
    // characters fills the field without it. The search for used batch numbers trims the column
    // and is not disturbed by the blank.
    QString receiptBatchText() const { return (doc_.batchNo + QStringLiteral(" ")).left(20); }
    // The batch as the receipt's stock lines and its automatic issue's carry it.
    QString stockBatchText() const { return doc_.batchNo.left(20); }

    void writeAutoIssue(WriteResult& st) {
        const DocumentHeader& dh = save_.doc.header;
        QString billText;
        QSqlQuery bill = runQuery(
            s_.cnMst, QStringLiteral("Select DocPref, DocNo, OpQty from BOM1 where BOM1Id = ?"),
            {doc_.bomId});
        if (bill.next())
            billText = bill.value(0).toString() + bill.value(1).toString().trimmed() +
                       QStringLiteral(",") + productName(s_, doc_.outPrdId) + QStringLiteral("(") +
                       QString::number(bill.value(2).toDouble()) + QStringLiteral(")");
        // Bill 12 with prefix "B", for 10 of Paint, gives "BOM: B12,Paint(10)". The cut to 50
        // characters takes the end, so a long product name may lose the quantity.
        const QString lineRemark = (QStringLiteral("BOM: ") + billText).left(50);
        const QString batch = receiptBatchText();
        // The issue names the receipt's party, bill, rate, batches and
        // quantity as the receipt does; its stock headers name no party.
        AutoDocumentShape shape;
        // Adds to the generated document what the exploded lines do not carry. It captures locals
        // by reference, so it must not be kept beyond this method.
        shape.adjust = [&](Document& d) {
            d.header.act2Id = doc_.outPrdId;
            setBatchFigures(d.header.more);
            for (DocumentLine& l : d.lines)
                l.more.set(QStringLiteral("DRemark"), lineRemark)
                    .set(QStringLiteral("PrdExt3"), QStringLiteral("1"))
                    .set(QStringLiteral("SPDetExt"), batch);
        };
        shape.stockLineExt = stockBatchText();
        shape.stockWithoutParty = true;
        writeAutoDocument(store_, dh, kBomIssueKind, bomAutoIssueRemark(dh.docPref, dh.docNo),
                          autoLines_, save_.isNew, st, shape);
    }

    const YearContext& s_;
    const BomDocument& doc_;
    const bool receipt_, autoIssue_;
    DocStore& store_;
    SaveRecipe recipe_;
    DocumentSave save_;
    QList<StockLine> consumption_;
    QList<AutoLine> autoLines_;
};

}  // namespace

QString bomAutoIssueRemark(const QString& receiptPref, long long receiptNo) {
    return QStringLiteral(
               "This is automatic generated entry by 'Receipt from production-BOM' No. ") +
           receiptPref + QString::number(receiptNo);
}

std::optional<Refusal> ValidateBomDocument(const Session& s, const BomDocument& doc, bool docValid,
                                           long long spId, Prompter& prompter) {
    // The checks run in a fixed order and the first refusal ends them. The batch question comes
    // after the plain field checks, so nobody is asked about a document that they would turn down.
    const bool receipt = doc.docId == kBomReceiptKind;
    const QString grid = QStringLiteral("Fg"), batchNo = QStringLiteral("txtBatchNo");
    if (doc.docNo.trimmed().isEmpty())
        return pdnRefusal(QStringLiteral("Please enter the document number."), kPdnValidationTitle,
                          QStringLiteral("TxtDocNo"));
    if (docValid && doc.remark.trimmed().isEmpty())
        return pdnRefusal(QStringLiteral("Enter document remark."), kPdnValidationTitleUpper,
                          QStringLiteral("txtRmk"));
    if (!receipt) {
        if (doc.lines.isEmpty())
            return pdnRefusal(QStringLiteral("Please select at least one product."),
                              kPdnValidationTitle, grid, 0);
        for (int i = 0; i < doc.lines.size(); ++i) {
            if (docValid && doc.lines[i].unitId == 0)
                return pdnRefusal(QStringLiteral("Select Unit of product."),
                                  kPdnValidationTitleUpper, grid, i);
            // Unlike the unit and the remark, the amount is checked whatever docValid says.
            if (doc.lines[i].amount <= 0)
                return pdnRefusal(QStringLiteral("Amount can not be zero."),
                                  kPdnValidationTitleUpper, grid, i);
        }
    }
    if (doc.batchNo.isEmpty())
        return pdnRefusal(QStringLiteral("Please Enter Batch No!"), kPdnValidationTitleUpper,
                          batchNo);
    if (doc.qtyRejected > doc.qtyProduced)
        return pdnRefusal(kRejectedAboveProduced, kPdnValidationTitleUpper,
                          QStringLiteral("txtQtyRej"));
    // An edited document is left out because it would find its own lines. The search keeps to one
    // kind, so a receipt may carry the batch number of its issue without a question.
    if (spId == 0) {
        QSqlQuery q =
            runQuery(s.cnDat,
                     QStringLiteral("Select S.DocDate from SP S join SPDet D on D.SPId = "
                                    "S.SPId where S.DocId = ? And Upper(Trim(D.SPDetExt)) "
                                    "= ? Limit 1"),
                     {doc.docId, doc.batchNo.trimmed().toUpper()});
        if (q.next()) {
            // The first ten characters are read as an ISO date: 2024-03-05 is shown as 05-03-2024.
            const QString date = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate)
                                     .toString(QStringLiteral("dd-MM-yyyy"));
            const QString question =
                receipt ? QStringLiteral("This batch number '") + doc.batchNo +
                              QStringLiteral("' is already produced on date ") + date +
                              QStringLiteral(". Do you want to continue?")
                        : QStringLiteral("To this Batch No '") + doc.batchNo +
                              QStringLiteral("' material is already dispatched on date ") + date +
                              QStringLiteral(". Do you want to continue?");
            if (prompter.message(question, kPdnValidationTitleUpper, MsgIcon::Question,
                                 MsgButtons::YesNo) != MsgAnswer::Yes)
                return pdnRefusal({}, kPdnValidationTitleUpper, batchNo);
        }
    }
    return refusedExtraField(doc.extras);
}

PdnSaved SaveBomIssue(const YearContext& year, const BomDocument& doc, long long spId) {
    // The kind is set on a copy, whatever the caller left in docId, and the copy lives until run()
    // returns. The switch has no effect here, since autoIssue_ also requires a receipt.
    BomDocument issue = doc;
    issue.docId = kBomIssueKind;
    return BomSave(year, issue, QString(), spId).run();
}

PdnSaved SaveBomReceipt(const YearContext& year, const BomDocument& doc,
                        const QString& autoIssueSwitch, long long spId) {
    BomDocument receipt = doc;
    receipt.docId = kBomReceiptKind;
    return BomSave(year, receipt, autoIssueSwitch, spId).run();
}

}  // namespace hal::production
