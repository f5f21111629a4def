// Product labels: which lines of a saved stock or sales document become label
// lines of the "Print Label" dialog, the rows of the work table TblPrintLbl
// that a print run writes (one per label), the layout each company printed
// last, and the label templates.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "core/row_writer.h"
#include "platform/prompter.h"

namespace hal {

class ReportRunner;
class Session;

// What the calling screen sets before the labels of a document are listed.
struct LabelRequest {
    int docId = 0;          // kind of the document (intDocId)
    long long spId = 0;     // the document
    bool packCode = false;  // pack codes and numbers of packs in place of codes and quantities
    QDate date;             // the document date, as of which the tax is asked
    QString billNo;         // prefix and number, joined and trimmed
    long long extSpId = 0;  // document of the line extra fields; 0: the document itself
};

// The request of a saved document as its screen's label button makes it:
// kind, date, and prefix and number joined and trimmed; docId 0 when the
// document is gone.
LabelRequest labelRequestOf(const Session& session, long long spId, bool packCode = false);

// One line of the dialog's list, every column held as text.
struct LabelLine {
    bool ticked = true;
    QString quantity;     // "Quantity": the number of labels, editable
    QString productName;  // "Product Name"
    QString prdId;        // "PrdId" (hidden)
    QString detId;        // "DetId": SPDetId of the document line (hidden)
    QString retailCode;   // "Retail Code"
    QString wsQty;        // "WS Qty" (hidden)
    QString wsRate;       // "WS Rate" (hidden)
    QString productCode;  // "Product code"
};

// The label lines of the document, in line order. A failed read of the lines
// fails st and gives none; a product's read that fails is a note of st and
// leaves its text empty.
QList<LabelLine> PopLabelLines(const Session& session, const LabelRequest& request,
                               WriteResult& st);

// A count typed as text, rounded to a whole number (halves to the even
// number); a text that is no number counts 0.
int labelCount(const QString& text);

// One print run's rows in TblPrintLbl. They carry the run's number, so that
// two running copies printing at once keep their own labels.
struct LabelRun {
    WriteResult result;
    long long runNo = 0;  // 0: nothing written
    int rows = 0;
};

// Writes the blank labels, then the labels of every ticked line, in one
// transaction on the work database; the rows of the earlier run of the same
// dialog (previousRunNo) go first. progress(done, total) is told after each
// list line, ticked or not. A product's read that fails on the way is a note
// of the run's result.
LabelRun buildLabelRows(const Session& session, const LabelRequest& request,
                        const QList<LabelLine>& lines, const QString& blankLabels,
                        long long previousRunNo,
                        const std::function<void(int, int)>& progress = {});

// Removes a run's rows (the dialog's close, a failed report).
WriteResult deleteLabelRun(const QSqlDatabase& cnWork, long long runNo);

// --- layouts
constexpr int kLabelLayouts = 8;
// The template of a layout 1-8; empty for any other.
QString labelTemplate(int layout);
// The layout the company printed last, 0 when none is remembered or the read
// failed (st failing with the database's error).
int readLabelLayout(const QSqlDatabase& cnSet, int company, WriteResult& st);
// Remembers the layout for the company: its row updated, or added.
WriteResult saveLabelLayout(const QSqlDatabase& cnSet, int company, int layout);

inline const QString kChooseLabelLayoutMessage = QStringLiteral("Please select a label layout.");

// Points the runner at a run's rows: the layout's template, the company name
// formula, the masters and work databases, and the run's rows only.
void prepareLabelReport(const Session& session, int layout, long long runNo, ReportRunner& runner);

// The failure of a label run as the user is told it.
UserMessage labelPrintFailure(int number, const QString& description, const QString& source);

}  // namespace hal
