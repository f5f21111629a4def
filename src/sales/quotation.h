// Sales quotations (kind 77): a party, product lines with two discounts and
// four taxes, and a list of commercial terms with their values. A quotation
// is stored in the year file's document store (SP, SPDet, SPTerm) and moves
// no stock, posts nothing and offers nothing to later documents.
//
// The lines are kept as the grid shows them: text cells, every computed
// value written with two decimals the moment it is computed, and each later
// step working from the written text. The last row is always the empty
// entry row.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/money.h"
#include "platform/prompter.h"
#include "platform/write_result.h"
#include "store/save_recipe.h"

namespace hal {
class Session;
}

namespace hal::sales {

inline constexpr int kQuotationKind = 77;

// The columns of the line grid.
namespace qcol {
enum : int {
    Sr = 0,
    Code,
    Name,
    Qty,
    Unit,
    Rate,
    Amount,
    Disc1Rate,
    Disc1Val,
    Disc2Rate,
    Disc2Val,
    TaxType,
    Tax1Rate,
    Tax1Val,
    SGSTRate,
    SGSTVal,
    IGSTRate,
    IGSTVal,
    CESSRate,
    CESSVal,
    Total,
    PrdId,
    UnitId,
    TaxCode,
    Count
};
}

// The grid's titles and widths.
QString quotationGridFormat();
QString quotationTermsFormat();
// From 1 July 2017 the first tax is the CGST and the tax kind is GST.
bool quotationInGst(const QDate& docDate);
// The titles of the first tax's two columns for the date.
QStringList firstTaxTitles(const QDate& docDate);

// The tax kinds a line can be labelled with, in list order.
struct QuotationTaxKind {
    QString name;
    int code = 0;
};
const QList<QuotationTaxKind>& quotationTaxKinds();
inline constexpr int kGstTaxCode = 4;
// The name of a kind's code; empty when the code is no kind.
QString quotationTaxName(int code);

// What the master says of a product chosen for a line.
struct QuotationProduct {
    long long prdId = 0;
    QString code, name;
    long long unitId = 0;
    QString unitName;  // the unit's short name
    double rate = 0;   // the sales rate on the quotation's date
};
// The newest general tax entry of a product with a first-tax rate.
struct QuotationTaxEntry {
    int taxType = 0;
    double taxRate = 0, sgstRate = 0, igstRate = 0, cessRate = 0;
};

class QuotationLines {
  public:
    QuotationLines();

    // One empty entry row numbered 1.
    void clear();
    // Rows counted with the entry row; row 0 is the first line.
    int rows() const { return int(cells_.size()); }
    // The lines: every row but the entry row.
    int lineCount() const { return rows() - 1; }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    double number(int row, int column) const;
    bool hasProduct(int row) const;

    // After the last row got a product, a new entry row numbered after it.
    void keepEntryRow();
    // The rows below move up (columns 1 to the last; the numbers stay) and
    // the last row goes; the entry row is only emptied.
    void removeRow(int row);
    // A product's name or code emptied: the row goes, or is emptied when it
    // is the entry row.
    void clearProduct(int row);

    // The entry routine of a number column for the typed text: false when it
    // refuses (nothing changed). On acceptance the cell holds the typed
    // value (the quantity as typed, the others with two decimals; an empty
    // text leaves what the routine wrote) and the line and net follow. A
    // rate it cannot derive (a base of 0) is a note of `told`.
    bool enter(int row, int column, const QString& typed, WriteResult& told);

    // A product chosen for a row, by name (the discounts start at 0 and the
    // tax kind and rates come from the tax entry, "GST" and a first tax of 0
    // without one) or by code (discounts, kind and rates as the row held).
    void fillProduct(int row, const QuotationProduct& product,
                     const std::optional<QuotationTaxEntry>& tax, bool byName);
    // A unit or a tax kind chosen for a row.
    void setUnit(int row, long long unitId, const QString& shortName);
    void setTaxKind(int row, int code);

    // The four tax values and the total from the cells as they stand.
    void calcLineTax(int row);
    // The sum of the rows' totals.
    Money net() const;
    // The row check: a line with a product needs an amount above 0.
    bool amountOk(int row) const;

  private:
    void write(int row, int column, double value);
    double taxable(int row) const;
    void discounts(int row);
    void total(int row);
    // A rate derived from a typed value over a base; a base of 0 is noted
    // under `label` and leaves the rate as it was.
    void deriveRate(int row, int column, double value, double base, const QString& label,
                    WriteResult& told);

    QList<QStringList> cells_;
};

struct QuotationTerm {
    long long termId = 0;
    QString name;
    QString value;
};

struct QuotationHeader {
    QString docPref;
    QString docNo;  // as typed
    QDate docDate;
    long long partyId = 0;
    QString billNo;
    QDate billDate;
    QString remark;
};

// The checks before a save, in their order; a line's total refused names
// its grid row.
std::optional<Refusal> CheckQuotation(const QuotationHeader& header, const QuotationLines& lines);

struct QuotationSaved : SaveOutcome {
    long long spId = 0;
};
// Writes the quotation (spId 0: a new one, under the next free number of
// its prefix) with its lines and terms in one transaction; an edited one
// keeps its id, prefix and number and has its lines and terms replaced. Any
// failure writes nothing. A party's group that cannot be read is told and
// the save goes on; what it tells is in `told` for the caller to show.
QuotationSaved SaveQuotation(const YearContext& session, const QuotationHeader& header,
                             const QuotationLines& lines, const QList<QuotationTerm>& terms,
                             long long spId);
// Removes the quotation with its lines and terms, all or nothing; a failure
// ("(Deleting): " or the network conflict) comes back as its report, for
// the caller to show.
WriteResult DeleteQuotation(Session& session, long long spId);
// Reads a stored quotation back; false when there is none or it has no line.
// A read of the lines' or the terms' names that fails is a note of `told`
// (once for the lines, once for the terms) and the load goes on.
bool LoadQuotation(Session& session, long long spId, QuotationHeader& header, QuotationLines& lines,
                   QList<QuotationTerm>& terms, WriteResult& told);

// --- the masters a quotation reads
// The product's code, name, first unit and its sales rate for the date and
// party; nothing when the product is not in the master.
std::optional<QuotationProduct> QuotationProductOf(const Session& session, long long prdId,
                                                   const QDate& date, long long partyId);
std::optional<QuotationTaxEntry> QuotationTaxOf(const Session& session, long long prdId,
                                                const QDate& date);
// The terms' names, in name order.
QStringList quotationTermNames(const Session& session);
// The term of that name (trimmed, any case); 0 when none.
long long QuotationTermByName(const Session& session, const QString& name);

inline const QString kAddQuotationQuestion = QStringLiteral("Do you want to add new Quotation?");
QString termNotFoundMessage(const QString& typed);

}  // namespace hal::sales
