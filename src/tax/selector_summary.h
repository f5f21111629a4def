// The tax report selector's own summary: the query of the document lines of
// the chosen transaction option and period (optionally of one tax rate), and
// the walk that gathers each document's figures from its lines and hands the
// finished document to a row writer (the text pages, the printer pages or the
// worksheet).
#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

#include "tax/tax_custom.h"
#include "tax/tax_parties.h"
#include "tax/tax_summary.h"

namespace hal {

class Prompter;
class Session;

namespace tax {

// Where the summary goes: the "Text Mode (A4)" file, the printer ("Window
// Mode"), or, with neither selected, nowhere (the figures are still summed).
enum class SummaryPrintMode { None, Text, Window };

// What the selector hands the summary.
struct SelectorRequest {
    int optType = 0;  // the transaction option, 1 to 7; 0 before any was chosen
    QDate from, to;
    bool custom = false;  // "Custom" rather than "Standadrd"
    QString taxPerText;   // the "Tax %" box as typed
    // The tax code of the tax type box: "All Tax", "1" (VAT), "2" (CST) or
    // "Excise"; and the box's text, whose "Excise" picks the worksheet's
    // excise layout.
    QString taxCode = QStringLiteral("All Tax");
    QString taxTypeText = QStringLiteral("All Tax");
    SummaryPrintMode printMode = SummaryPrintMode::Text;
};

// The query of the document lines: one row per line, a document's lines
// together and in their order, documents by date and id.
struct TaxDocQuery {
    QString sql;
    QVariantList values;
};
// Nothing for an option outside 1 to 7. "Purchase All" is chosen and ordered
// by the bill date, except when a tax percentage filters it; "Custom" with a
// percentage typed takes only the lines at that rate (the number the text
// begins with, 0 when none).
std::optional<TaxDocQuery> GetQry(const Session& session, const SelectorRequest& request);
// The number of lines the query selects, for a progress bar (a failed count
// is a note of `notes` and counts 0).
long long countTaxDocLines(const Session& session, const TaxDocQuery& query, WriteResult& notes);

// The document being gathered: its header, the tax kind and rate of its last
// line, and its figures.
struct SelectorDocument {
    long long spId = 0;
    int docId = 0;
    QDate docDate, billDate;
    QString docPref, docNo, billNo;
    long long act1 = 0, act2 = 0, cnt = 0;
    QChar taxKind;    // "1" VAT, "2" CST
    QString taxRate;  // as stored ("12.5")

    // The figures of the summary's columns; the row writers clear them.
    SummaryFigures figures;
    double gross = 0;  // the lines' values and taxes
    // The custom report's sums under the request's tax code.
    CustomFigures custom;
    // Counted afresh for every document by the walk.
    long long lineCount = 0;
    double edRateSum = 0, packs = 0;

    // Clears what the summary's row writer prints.
    void clearFigures();
};

// The party of a document: the name and LST and CST numbers of its Act2Id
// for kind 1 (an excise trading purchase, whose Act1Id is the purchase
// account); otherwise those of Act1Id, named by the consignee (cntid) when
// Act1Id is the cash account 1.
PartyTexts selectorParty(PartyBook& book, const SelectorDocument& doc);

// One document line as the summary reads it.
struct SelectorLine {
    double qty = 0, freeQty = 0, packs = 0, rate = 0, edRate = 0;
    QVariant taxRate;  // STax1Rate; Null counts as an unlisted rate
    double disc1 = 0, edVal = 0, ecess = 0, hecess = 0, packChrg = 0, add1 = 0, taxVal = 0;
    QChar kind;  // the line's tax type
};
// The header's additions and deductions, the same on every line.
struct SelectorFooter {
    double totVal = 0, addOthVal = 0, transIns = 0, discVal = 0, lessOthVal = 0, roundUp = 0;
};

// Adds the line to the document: its value (quantity times rate less the
// line discount, plus excise, cesses, packing and addition) to the VAT figure
// of its rate (0, 4, 12.5, any other) or to CST at 2%, value and tax to the
// gross, the excise figures, and the header's amounts to the additions,
// deductions, round-off and net amount. Nothing is rounded: the figures
// are rounded to the paisa once, when a row or a total is written.
void addSelectorLine(SelectorDocument& doc, const SelectorLine& line, const SelectorFooter& footer);

// Takes each finished document; false ends the walk.
class SummaryRowWriter {
  public:
    virtual ~SummaryRowWriter() = default;
    virtual bool PrintSummaryRow(SelectorDocument& doc) = 0;
};

inline const QString kSelectorTitle = QStringLiteral("Information Message");

// Walks the request's lines and hands every document that has one to the
// writer, in the query's order. False when the lines cannot be read (told
// in `told` after what it held, "(GetQry) " or "(Displaying) ") or the
// writer ended the walk.
bool DisplaySummary(Session& session, const SelectorRequest& request, SummaryRowWriter& writer,
                    WriteResult& told, const FillProgress& progress = {});

}  // namespace tax
}  // namespace hal
