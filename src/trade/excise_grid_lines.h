// The line grids of the excise trading documents (the purchase voucher and
// the sales invoice): each line is the texts of its cells, as the clerk and
// every later step see them, the last row is always the empty entry row and
// column 0 numbers the rows. What both documents do with such a grid lives
// here once: the gates a key passes before an editor opens, the commit of
// an editor's text through the column's check, the check on leaving a row
// and the removal of a line; each document brings its own column table,
// checks, computations and messages.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <initializer_list>

#include "platform/write_result.h"

namespace hal {

struct DocumentLine;
class Session;

// A line's tax type: its name and its whole code (URD is 11).
struct LineTaxType {
    QString name;
    int code = 0;
};
// "VAT" 1, "CST" 2, "RST" 4, "URD" 11, "S.T." 9.
const QList<LineTaxType>& lineTaxTypes();
// The place in lineTaxTypes() of the type named `name`; -1 for none.
int lineTaxTypeIndex(const QString& name);
// The documents' sales tax types, numbered 1 to 10 in this order ("Taxable"
// 1, ..., "URD" 10): the number is the type's code.
const QStringList& exciseSalesTaxTypes();
// The group types of the accounts the party lists hold.
const QStringList& exciseAccountTypes();

// One gate of a key on a cell: from `fromColumn` on, the row must hold a
// product (`valueColumn` -1) or a figure in `valueColumn` that is not zero
// (or, with `positive`, above zero); else the message is the refusal.
struct LineGate {
    int fromColumn = 0;
    int valueColumn = -1;
    QString message;
    QString title;
    MsgIcon icon = MsgIcon::Information;
    bool positive = false;
};

class ExciseGridLines {
  public:
    // `productColumn` holds the line's product id: a row holds a product
    // when it is set.
    ExciseGridLines(int columns, int productColumn);
    virtual ~ExciseGridLines() = default;
    ExciseGridLines(const ExciseGridLines&) = delete;
    ExciseGridLines& operator=(const ExciseGridLines&) = delete;

    // The field of the footer typed in last; -1 none. A key that opens an
    // editor sets it back to none.
    int intFooterField = -1;
    // The footer over every line; set by the footer's owner.
    std::function<void()> calcFooter;

    int columnCount() const { return columns_; }
    // Grid rows 1 to rowCount(); the last is the empty entry row.
    int rowCount() const { return int(rows_.size()); }
    int lineCount() const { return rowCount() - 1; }
    QString text(int row, int column) const { return rows_[row - 1][column]; }
    void setText(int row, int column, const QString& text) { rows_[row - 1][column] = text; }
    bool hasProduct(int row) const { return !text(row, productColumn_).isEmpty(); }
    // The leading decimal number of the cell's text; 0 for none.
    double valueAt(int row, int column) const;
    // Only the entry row, numbered 1.
    void clear();

    // KVGridColValid: the column's check and recomputation of the entered
    // text; false keeps the editor open. What the check says (a refusal with
    // its message, a read it did without) is in `told`, for the grid's
    // window to show.
    virtual bool colValid(int row, int column, const QString& entered, WriteResult& told) = 0;
    // What the cell keeps of an accepted text.
    virtual QString committedText(int column, const QString& entered) const = 0;
    // Enter in the editor: the check, then the text stored; false when
    // refused. An empty text runs the check and stores nothing. What the
    // check says is in `told`.
    bool commit(int row, int column, const QString& entered, WriteResult& told);
    // KVGridRemRow: the rows below move up (the serials stay), the last
    // goes, the footer follows.
    void removeRow(int row);
    // A numbered row after the last when it holds a value of `column` (a
    // product or a unit id).
    void appendRowAfterFilled(int column);

    // A product code typed into line `row`: an emptied code empties the
    // line's code, name and product and takes the line out, but for the
    // entry row; true then, and nothing is left to do.
    bool codeEmptied(int row, int codeColumn, int nameColumn, const QString& entered);
    // The product `prdId` into line `row`, its name from the masters in
    // `nameColumn` (a read that fails is a note of `told`).
    void putProduct(const Session& session, int row, int nameColumn, long long prdId,
                    WriteResult& told);

  protected:
    // The key gates in their order; the first that fails is told's failure,
    // with its message. All passed: the footer marker goes back to none.
    bool gatesPass(int row, int column, std::initializer_list<LineGate> gates, WriteResult& told);
    // KVGridRowValid: a row that `marked` (its cell not empty) with an
    // amount of zero or less fails told with `message` and keeps the cursor.
    bool amountRowValid(int row, int markColumn, int amountColumn, const QString& message,
                        WriteResult& told) const;
    void runFooter() {
        if (calcFooter) calcFooter();
    }
    // A column check that took its line out of the grid says so: the text
    // it was given is then not stored.
    void lineTaken() { lineTaken_ = true; }

  private:
    int columns_;
    int productColumn_;
    QVector<QVector<QString>> rows_;
    bool lineTaken_ = false;
};

// Where a document's grid keeps each figure of a line that the store keeps.
struct ExciseLineColumns {
    int sr, prdId, qty, unitId, rate, disc1Rate, disc1Val, disc2Rate, disc2Val, taxPct, taxVal,
        exRate, exPerUnit, exTotal, eCessRate, eCessVal, heCessRate, heCessVal, entryNo, pageNo,
        taxCode;
};
// The line `row` as the store keeps it (SPDet): its figures, register entry
// and page, the whole tax code (URD 11), and no MRP, pack, article number,
// retail code, remarks or further quantities (a kind sets its own after).
DocumentLine storedExciseLine(const ExciseGridLines& lines, int row, const ExciseLineColumns& c);
// The columns of a document whose column table `C` names them alike.
template <class C>
constexpr ExciseLineColumns exciseLineColumns() {
    return {C::Sr,        C::PrdId,     C::Qty,       C::UnitId,   C::Rate,       C::Disc1Rate,
            C::Disc1Val,  C::Disc2Rate, C::Disc2Val,  C::TaxPct,   C::TaxVal,     C::ExRate,
            C::ExPerUnit, C::ExTotal,   C::ECessRate, C::ECessVal, C::HECessRate, C::HECessVal,
            C::EntryNo,   C::PageNo,    C::TaxCode};
}

}  // namespace hal
