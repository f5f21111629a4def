// The headless side of the bill-of-material production window: its two
// kinds, the lines of a chosen bill, the quantity rules that scale them, the
// lines typed by hand, and a saved document read back for the window.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "production/bom_production.h"
#include "production/production_document.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::production {

// The columns of the line grid; the hidden ones hold ids and the quantity of
// one batch.
namespace bcol {
enum : int {
    Sr = 0,
    Code = 1,
    Name = 2,
    Qty = 3,
    Units = 4,
    Rate = 5,
    Amount = 6,
    Remark = 7,
    PrdId = 8,
    UnitId = 9,
    PerBatch = 10,
    Count = 11,
};
}  // namespace bcol

struct BomKind {
    int docId = kBomIssueKind;
    QString caption;
    bool receipt = false;
};
// 181 or 182; any other kind is taken as the issue.
const BomKind& bomKind(int docId);

// The heading format of the line grid (eleven columns).
QString bomGridFormat();

// A line of the grid: the document line and what the window shows of it.
struct BomGridLine {
    BomDocLine line;
    QString code, name, unitName;
    // A line begun by a product code has no quantity, rate or amount yet:
    // each of those cells stays empty until a figure is given for it.
    bool qtyBlank = false, rateBlank = false, amountBlank = false;
};

// The lines' quantities as the grid shows them (plain: "2.5"), the rates and
// amounts with two decimals.
QString bomQtyText(double qty);

// A bill chosen with its button.
struct BomPick {
    long long bomId = 0;
    QString number;  // prefix and number joined
    long long outPrdId = 0;
    QString outName;
    double opQty = 0;
    long long outUnitId = 0;
    QString outUnitName;
    int qtyDecimals = 0;
    // The inputs of one output quantity, by serial; a rate of 0 becomes 1.
    QList<BomGridLine> lines;
};
// Nothing for a bill without input lines (or a failed read).
std::optional<BomPick> readBomPick(const Session& session, long long bomId);

// The decimals of a product's output quantities: the third character of its
// PrdExt1 (0 when missing).
int outputDecimals(const Session& session, long long prdId);

// After a change of the batch size: every line issues its batch quantity
// times the batches.
void scaleByBatches(QList<BomGridLine>& lines, double batchSize);
// After the quantity is left: every line issues quantity x its batch
// quantity / the bill's output quantity, two decimals.
void scaleByQuantity(QList<BomGridLine>& lines, double qty, double opQty);
// The sum of the amounts, two decimals.
double bomNet(const QList<BomGridLine>& lines);

// The rules of typing a line by hand, on the window's lines. A row equal to
// the number of lines is the empty entry row: a product there adds a line.
// A refusal's message comes back for the window to show.
class BomLineEntry {
  public:
    BomLineEntry(const Session& session, QList<BomGridLine>& lines) : s_(session), lines_(lines) {}

    QDate docDate;

    // A product by its code (quantity left as it is); an empty code removes
    // the line. Refused with its message when no product has the code.
    std::optional<Refusal> productByCode(int row, const QString& code);
    // A product by its name: quantity 1 at the sale rate of the document
    // date; an empty name removes the line.
    std::optional<Refusal> productByName(int row, const QString& name);
    // Quantities, rates and amounts of 0 or less are refused silently.
    bool commitQty(int row, const QString& text);
    bool commitRate(int row, const QString& text);
    bool commitAmount(int row, const QString& text);
    // A unit by its name; an empty name clears it. Refused with its message
    // when no unit has the name.
    std::optional<Refusal> commitUnit(int row, const QString& text);
    void commitRemark(int row, const QString& text);
    void remove(int row);

  private:
    BomGridLine* lineAt(int row, bool grow);
    void fill(BomGridLine& l, long long prdId);

    const Session& s_;
    QList<BomGridLine>& lines_;
};

// A saved document of the kind as the window shows it.
struct BomShown {
    BomDocument doc;
    long long spId = 0;
    long long docNo = 0;
    QString partyCode;
    QString bomNumber;
    QString productName;
    QString unitName;
    double opQty = 0;  // the bill's output quantity
    int qtyDecimals = 0;
    QList<BomGridLine> lines;  // issue only
    bool autoEntry = false;    // an issue a receipt generated: neither edited nor deleted here
};
// A failed read of a master is told in `notes` and the document shown without it.
std::optional<BomShown> ShowBomDocument(Session& session, int docId, long long spId,
                                        WriteResult& notes);

// The document of the window's lines, as the saves take it.
QList<BomDocLine> bomDocLines(const QList<BomGridLine>& lines);

}  // namespace hal::production
