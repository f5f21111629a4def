// Delivery challans (goods sent out of the store without a bill): the kind
// table that drives the one challan window, and the headless model of its
// line grid with the rules of quantity, rate, amount and the row check.
//
// Adding a challan kind: a row of `challanKinds()` gives its window's name,
// document id, captions, whether a department takes the party's place, and
// its grid layout (the column of each role).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {
class Prompter;
}

namespace hal::inventory {

// The three designs of challan window: for sale (128, 209), for process
// (130, 219) and for resale (131).
enum class ChallanForm { Sale, Process, ReSale };

// How lines loaded from pending links are priced and which header
// references they bring, one row per family of screens: the three challan
// designs and the dispatch notes (shipped 157/158/159, rejection 156/152,
// process and return 173).
enum class LinkFill {
    SaleChallan,
    ProcessChallan,
    ResaleChallan,
    Dispatch,
    Rejection,
    ProcessReturn
};

// The grid column of each role; -1 where the kind has none.
struct ChallanColumns {
    int count = 0;
    int code = 1, name = 2;
    int stock = -1, packs = -1, method = -1, qty = -1, unit = -1;
    int conv = -1, convUnit = -1, rate = -1, amount = -1, remark = -1;
    int prdId = -1, unitId = -1, packId = -1, linkId = -1, balance = -1, srcRate = -1;
    int reason = -1, decimals = -1, unit2Id = -1, unitConv = -1, savedQty = -1;
    int srcLine = -1;   // the source line's SPDetId
    QList<int> hidden;  // never shown
};

struct ChallanKind {
    ChallanForm form = ChallanForm::Sale;
    QString formName;  // the window's object name, under which the menu opens it
    int docId = 0;
    QString menuCaption;      // the menu item that opens it; empty: none
    QString caption;          // the window's title as opened
    QString baseCaption;      // after a clearing and on a shown challan
    bool department = false;  // a department (DeptMst) in the party's place
    bool inSeries = true;     // may be in the common dispatch numbering series
    bool vendorLayout = false;
    QString gridFormat;
    ChallanColumns col;
    LinkFill linkFill = LinkFill::SaleChallan;
    // Dispatch notes: quantities written plain; the stock refused whatever
    // the company's mode unless `stockByMode` (0 no check, 1 refuse, 2 ask);
    // a row left needs its amount (`zeroByAmount`) or else its quantity;
    // a unit is taken by its short name alone.
    bool dispatch = false;
    bool stockByMode = false;
    bool zeroByAmount = false;
};

// Every kind: 128, 209, 130, 219, 131.
const QList<const ChallanKind*>& challanKinds();
// The kind of a document id; null for none of them.
const ChallanKind* challanKind(int docId);

inline const QString kChallanQuestion = QStringLiteral("Do you want to add new delivery challan?");
inline const QString kChallanSearchTitle = QStringLiteral("Search DC");
inline const QString kSeriesClashMessage =
    QStringLiteral("This number is found in other document with common series.");
inline const QString kChallanDeleteQuestion = QStringLiteral("Are you sure to delete this DC?");
inline const QString kGridTitle = QStringLiteral("Validation message");
inline const QString kChallanStockTitle = QStringLiteral("Stock control message");

// The settings a challan window reads when it loads.
struct ChallanSettings {
    QString docSet1;        // DocSet.Set1 of the company and kind
    int docSetMode = 0;     // its first character as a number
    QString stockControl;   // character 8 of NewMst.NewRes1
    int rateSource = 0;     // character 18 of NewMst.NewRes1
    QString autoEntryMode;  // of SysSet.Set1
    bool blnDocValid = false;
    bool hideRates() const { return docSet1.startsWith(QLatin1Char('2')); }
};

// Asked before a quantity in the second unit converts the first one.
inline const QString kConvertQuestion =
    QStringLiteral("Do you want to convert first quantity as per conversion factor ");
inline const QString kConfirmationTitle = QStringLiteral("Confirmation question");

// A quantity converted from a second unit held to the stock under the
// company's stock control ("1" refuses, "2" asks: No refuses silently).
std::optional<Refusal> conversionStockRefusal(const ChallanSettings& settings, double qty,
                                              double stock, Prompter& prompter);

// The lines of a challan as the grid shows them: cells of text, by column,
// rows counted from 0 (the grid's line 1). The last row is the entry row
// that waits for a new line.
class ChallanLines {
  public:
    explicit ChallanLines(const ChallanKind& kind);

    const ChallanKind& kind() const { return kind_; }
    const ChallanColumns& col() const { return kind_.col; }

    int rows() const { return int(cells_.size()); }
    void reset();  // the entry row alone
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    double number(int row, int column) const;  // leading number; empty reads 0
    bool hasProduct(int row) const { return !cell(row, col().prdId).trimmed().isEmpty(); }
    int appendRow();
    // Rows below move up (their serials stay 1, 2, 3 ...); the last row goes.
    void removeRow(int row);
    // A product in the last row gets an entry row after it.
    void keepEntryRow();

    bool linked = false;  // made from pending links (status "2")
    ChallanSettings settings;
    // The stock of a product the challan may issue on its date (its own
    // saved issue added back).
    std::function<double(long long prdId)> closingStock;
    // The stock left for the line: the product's stock less its other
    // lines (or only the lines above it), as the figure is shown.
    double stockLeft(int row, bool earlierOnly) const;
    // False where a committed quantity is not held to the stock at all.
    bool checksStock() const;
    // The stock test of a quantity by the kind and the company's stock
    // control: a refusal, or a question answered No (a silent refusal).
    std::optional<Refusal> stockRefusal(int row, double qty, double stock,
                                        Prompter& prompter) const;

    // A quantity with the line's decimals (resale, process) or plain (sale).
    QString quantityText(int row, double value) const;
    int decimals(int row) const;

    // The quantity typed: the stock and source-balance checks, then the
    // amount (and the process line's converted quantity). Questions go to
    // the prompter; a refusal says why (or nothing for zero).
    std::optional<Refusal> commitQuantity(int row, const QString& text, Prompter& prompter);
    // The second-unit quantity typed on a process line: kept, and on the
    // user's word the first quantity converted from it by the line's factor
    // (a line without a factor keeps its first quantity unasked), held to
    // the stock (not on kind 219) and to the source's balance.
    std::optional<Refusal> commitConvQty(int row, const QString& text, Prompter& prompter);
    // Rate or amount typed: the other follows from the quantity.
    std::optional<Refusal> commitRate(int row, const QString& text);
    std::optional<Refusal> commitAmount(int row, const QString& text);
    // Whether the row may be left.
    std::optional<Refusal> checkRow(int row) const;
    // The sum of the amounts, two decimals.
    QString netTotal() const;

  private:
    const ChallanKind& kind_;
    QList<QStringList> cells_;
};

}  // namespace hal::inventory
