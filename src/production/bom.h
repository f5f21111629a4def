// Bills of material: a header (BOM1) with one output product and the
// quantity it makes, its input lines (BOM2) and its by-product lines (BOM3),
// all in the company masters file. The ways a document finds a bill, the
// checks before a bill is saved, its save, its deletion and the quantities
// its readers take.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>

#include "core/row_writer.h"
#include "core/year_context.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {
class Session;
}

namespace hal::production {

// An input line: gross quantity as entered, the waste it includes, and the
// net quantity (gross less waste, to the product's decimals) every reader
// consumes, all per the bill's output quantity.
struct BomInput {
    long long prdId = 0;
    long long unitId = 0;
    double qty = 0;    // IPQty2, gross
    double waste = 0;  // IPQty1
    double net = 0;    // IPQty
    double rate = 0;
    int srNo = 0;  // the line's own number
};

// A by-product line: its quantity per the bill's output quantity.
struct BomByProduct {
    long long prdId = 0;
    long long unitId = 0;
    double qty = 0;  // BPQty2
    double rate = 0;
};

struct Bom {
    long long id = 0;  // BOM1Id; 0 for a bill not yet saved
    QString docPref;   // as typed
    long long docNo = 0;
    QDate docDate;
    long long outPrdId = 0;
    double outQty = 0;
    long long outUnitId = 0;
    double outQty2 = 0;  // in the output product's second unit
    long long outUnit2Id = 0;
    bool secondUnitForPending = false;  // BOM1Ext2 "2"
    QString remark;
    QList<BomInput> inputs;
    QList<BomByProduct> byProducts;
};

// --- the rules by which documents find a bill

// Rule 1, the bill of a product on a date: of the company's bills of the
// location for the product that have input lines, the newest dated on or
// before the date; of two on one date the one with the larger id. A
// product's bills are read newest first down to the one that answers, and
// kept for the reader's life: a later look-up that those bills answer reads
// nothing, so that a run over many documents and dates reads each product's
// bills about once. 0 when there is none (or after a failure, in error(),
// which tells of the last look-up).
class DatedBills {
  public:
    explicit DatedBills(const Session& session);
    long long billOf(long long prdId, const QDate& date);
    const DbError& error() const { return error_; }
    bool failed() const { return error_.number != 0 || !error_.description.isEmpty(); }

  private:
    struct Dated {
        QByteArray date;  // DocDate as stored
        long long id = 0;
    };
    // A product's bills newest first: every one of them, or the newest ones
    // down to the first that answered a look-up.
    struct Bills {
        QList<Dated> newest;
        bool complete = false;
    };
    QSqlDatabase cnMst_;
    int newId_ = 0, locId_ = 0;
    QHash<long long, Bills> byProduct_;
    QDate textDate_;       // the date dateText_ gives
    QByteArray dateText_;  // as ISO text, as the stored dates are compared with it
    DbError error_;
};

// Rule 1 on one date: each product's bill is looked up once for the
// finder's life, straight at the newest bill on or before the date.
class BillFinder {
  public:
    BillFinder(const YearContext& year, const QDate& date);
    long long billOf(long long prdId);
    const DbError& error() const { return error_; }
    bool failed() const { return error_.number != 0 || !error_.description.isEmpty(); }

  private:
    QSqlDatabase cnMst_;
    int newId_ = 0, locId_ = 0;
    QString dateText_;  // the date as ISO text, as the stored dates are compared with it
    QHash<long long, long long> byProduct_;
    DbError error_;
};

// Rule 2, the newest bill of a product regardless of date: newest date
// first, then the larger id. 0 when none; a failure gives 0 and fails st.
long long newestBillOf(const YearContext& year, long long prdId, WriteResult& st);

// Rule 4, the bill that takes a product in: of the company's bills dated on
// or before the date that have the product as an input, the newest (latest
// date, then the larger id), with the quantities of its first line of that
// input. Nothing when there is none or the read fails.
struct InputBill {
    long long bomId = 0;
    long long outPrdId = 0;
    double outQty = 0;  // OpQty
    double inQty = 0;   // IPQty of the input line
};
std::optional<InputBill> billTakingIn(const Session& session, long long prdId, const QDate& date);

// Rule 3, a chosen bill with its input and by-product lines in line order.
// Nothing when it is not there or has no input lines (a failure gives
// nothing and fails st; the form without st does not tell it).
std::optional<Bom> readBom(const QSqlDatabase& cnMst, long long bomId, WriteResult& st);
std::optional<Bom> readBom(const QSqlDatabase& cnMst, long long bomId);

// The company's bill of a prefix (compared trimmed and upper-cased) and
// number, read as readBom reads it; nothing after a failed read.
std::optional<Bom> findBom(const Session& session, const QString& docPref, long long docNo);

// The bill as the documents that name it show it: prefix followed by number.
QString billNumberText(const Bom& bom);

// A stored entry as the search windows list it: the bills of material, or
// the automatic issue entries, of the company in id order, each with the
// code and name of its output (issued) product.
struct BomListRow {
    long long id = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    QString prdCode, prdName;
};
enum class BomListKind { Bills, AutoIssues };
// A failed read gives none and fails st.
QList<BomListRow> listBoms(const Session& session, BomListKind kind, WriteResult& st);

// --- quantities a consumer takes

// A bill's output quantity and its inputs: product, net quantity per the
// output quantity, unit and rate, in line order.
struct BillQuantities {
    bool found = false;
    double outQty = 0;
    struct Row {
        long long prdId = 0;
        double qty = 0;
        long long unitId = 0;
        double rate = 0;
    };
    QList<Row> rows;
};
// A failed read gives found false and fails st.
BillQuantities billQuantities(const QSqlDatabase& cnMst, long long bomId, WriteResult& st);

// --- entry

// A product of the company as the entry's lists and look-ups use it.
struct BomProduct {
    long long id = 0;
    QString code, name;
    long long unitId = 0;  // PrdUnit1Id
    QString unitName;      // its short name
    long long unit2Id = 0;
    QString unit2Name;
    double unitConv = 0;
    int qtyDecimals = 0;  // third character of PrdExt1
};
// The company's products in name order (none after a failed read).
QList<BomProduct> bomProducts(const Session& session);

// The next number of a prefix: the company's largest number of the prefix
// (trimmed, upper-cased) plus one; 1 for a new prefix; 0 after a failure.
long long nextBomNo(const Session& session, const QString& docPref);

// Gross less waste, to the product's quantity decimals.
double netInputQty(double qty, double waste, int decimals);

inline const QString kWasteMessage =
    QStringLiteral("Qty Waste can not be more than or equal to Qty.");
// A waste the line cannot hold: kWasteMessage when it is not below the
// quantity (or negative); empty when fine.
QString wasteRefusal(double qty, double waste);

// The rate proposed for an input line: the product's newest general
// purchase rate on or before the bill's date; 0 when none.
double proposedInputRate(const Session& session, long long prdId, const QDate& date);

// The ids of the company's bills of a prefix (trimmed, any case; all of
// them for an empty one) in id order, the series the window walks; none
// after a failed read.
QList<long long> bomSeries(const Session& session, const QString& prefix);

// --- the bill window's lines

// The columns of the window's two grids: the inputs', and the by-products',
// which have no waste and net.
namespace bomcol {
constexpr int Code = 1, Name = 2, Qty = 3, Unit = 4, Waste = 5, Net = 6, Rate = 7, PrdId = 8,
              UnitId = 9, Count = 10;
constexpr int ByRate = 5, ByPrdId = 6, ByUnitId = 7, ByCount = 8;
}  // namespace bomcol
inline const QString kBomInputFormat = QStringLiteral(
    "Sr.|Prod.Code      |Product Name                         |>Qty           |Unit     "
    "|>Qty Waste     |>Qty Net       |>Rate          | | ");
inline const QString kBomByProductFormat = QStringLiteral(
    "Sr.|Prod.Code      |Product Name                         |>Qty           |Unit     "
    "|>Rate          | | ");

// A bill's input lines (or its by-product lines) as the window's grid shows
// them, a list of cells by column a line (the number column left empty):
// the product's code and name, each quantity to its product's decimals, the
// unit's short name, the rate to two decimals, the product's and the unit's
// ids. A product not among `products` shows no code or name.
QList<QStringList> bomLineCells(const Bom& bom, bool byProducts, const QList<BomProduct>& products);
// The input lines (or by-product lines) of the grid's cells, figures read as
// typed.
void readBomLineCells(const QList<QStringList>& cells, bool byProducts, Bom& bom);

// The question of a second quantity left that is not the first times the
// output's conversion factor: whether to convert the first; empty when the
// second is not above 0, there is no factor, or they agree.
QString conversionQuestion(double first, double second, double factor);

// A quantity typed on a line, or a waste typed on an input line, against
// the line's other figure (its waste, or its quantity): a quantity not above
// 0 and a negative waste are refused silently, a waste not below the
// quantity with kWasteMessage. Accepted, the cell's text and an input line's
// net, both to the product's decimals.
struct BomLineFigure {
    bool accepted = false;
    QString refusal;  // what is said of a refused figure; empty: nothing
    QString text, net;
};
BomLineFigure bomLineFigure(bool waste, double typed, double other, bool byProduct, int decimals);

// The first check a bill fails before it is saved, with the control the
// focus goes to (the number, the output product's code, its quantity, or
// the inputs' grid "Fg" at the input line); nothing when it may be saved.
// A failed read of the other bills refuses with the read's failure text.
std::optional<Refusal> ValidateBom(const Session& session, const Bom& bom, bool numberEmpty);

// Saves the bill in one transaction: a new one (id 0) under the next id,
// its number moved on to the next free one when another user took it
// meanwhile; an existing one rewritten (prefix and number kept), its lines
// written again. Net input quantities and by-product quantities are put to
// their products' decimals (a product that cannot be read counts 0 of them).
// On success bom holds what was saved, its id and number included.
WriteResult SaveBom(const YearContext& year, Bom& bom);

// Deletes the bill's input lines, by-product lines and header in one transaction.
WriteResult DeleteBom(const Session& session, long long bomId);

}  // namespace hal::production
