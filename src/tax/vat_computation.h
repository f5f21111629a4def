// The VAT computation statement of a period: every trade-document line of
// the period is added into the figures of its category (purchases, purchase
// returns, sales, sales returns) by VAT rate, CST and excise, and the
// statement is laid out as a list, as a dot-matrix text file and as a
// printed page, each with the VAT payable per rate.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

#include "platform/money.h"
#include "platform/write_result.h"
#include "printing/list_view_model.h"

namespace hal {

class PrinterCanvas;
class Session;

namespace tax {

// The VAT rate buckets of the statement.
enum VatBucket { kVat0 = 0, kVat4 = 1, kVat125 = 2, kVatOther = 3 };
constexpr int kVatBuckets = 4;

// The eighteen figures of one category (dblPurVat0Bas ... dblPurHECessVal
// for purchases, and alike for the other three), in rupees. They add the
// lines unrounded and are rounded to the paisa once, when shown: two lines
// of 1.5 x 10.33 make 30.99, not 15.50 twice.
struct VatCategory {
    std::array<double, kVatBuckets> vatBas{}, vatVal{};
    double cst0Bas = 0, cstBas = 0, cst0Val = 0, cstVal = 0;  // cstBas/cstVal: every CST line
    double exBas = 0, exVal = 0;                              // assessable value and excise duty
    double eCessBas = 0, eCessVal = 0, heCessBas = 0, heCessVal = 0;
};

enum class VatCategoryKind { Purchase, PurchaseReturn, Sales, SalesReturn, None };

struct VatFigures {
    VatCategory pur, purRet, sal, salRet;

    VatCategory* category(VatCategoryKind kind);
    // (sales - sales returns) - (purchases - purchase returns) of the bucket's VAT.
    double payable(VatBucket bucket) const;
};

// The category of a document kind.
VatCategoryKind vatCategoryOf(int docId);

// One document line as the statement reads it; a missing (Null) column is
// an empty optional.
struct VatLine {
    int docId = 0;
    std::optional<QString> prdExt5;
    std::optional<double> qty, rate, disc1Val, edVal, eCessVal, heCessVal, sTax1Rate, sTax1Val;
};

// The figures and the line tax type that a run leaves behind. A line whose
// PrdExt5 is missing keeps the tax type of the line before it.
struct VatComputation {
    VatFigures figures;
    QString lineTaxType;
    // Additions that could not be made because a column was missing.
    int failedAdditions = 0;

    void reset() {
        figures = {};
        failedAdditions = 0;
    }
    void accumulate(const VatLine& line);
};

struct VatProgress {
    std::function<void(int)> setMaximum;
    std::function<void(int)> setValue;
};

// Zeroes the figures and adds every line of the period's documents of the
// selected company and year (both dates included). A failed read, or
// additions lost to missing columns, are handed back, each once, in order,
// under "Information message" ("(Displaying) ", the number and the
// description).
WriteResult ComputeVatFigures(Session& session, const QDate& from, const QDate& to,
                              VatComputation& run, const VatProgress& progress = {});

// --- the statement as a list: 75 rows of three columns

struct VatStatement {
    ListViewModel view;
    QList<QList<int>> boldCells;  // per row, the columns shown bold
    QList<int> blueRows;          // rows whose first column is blue
};
// The columns the list is designed with: "Percent", "Basic Amount", "Amount".
QList<ListColumn> vatListColumns();
VatStatement FillVatListView(const VatFigures& figures);

// --- the statement as a dot-matrix text file

struct VatCompany {
    QString name, add1, add2, city, pin, state, country, phone, phone2;
};
VatCompany vatCompanyOf(const Session& session);

QStringList WriteVatFileHeader(const VatCompany& company, const QDate& from, const QDate& to);
QStringList WriteVatFileBody(const VatFigures& figures);
QStringList WriteVatFileFooter();
// The whole file, lines ended by CR LF, in the printers' single-byte code page.
QByteArray vatTextFile(const VatCompany& company, const QDate& from, const QDate& to,
                       const VatFigures& figures);
// Writes the file to the path: to a temporary file first, which replaces an
// earlier file of that name only once it is written whole. An empty text, or
// why it failed.
QString saveVatTextFile(const QString& path, const QByteArray& content);

// --- the statement printed on a page (twips); what the placing of a text
// tells is a note of `notes`

void PrintVatPageHeader(PrinterCanvas& printer, const VatCompany& company, const QDate& from,
                        const QDate& to, WriteResult& notes);
void PrintVatPageBody(PrinterCanvas& printer, const VatFigures& figures, WriteResult& notes);
void PrintVatPageFooter(PrinterCanvas& printer, WriteResult& notes);

// The credit line under the statement.
QString vatCreditLine();

}  // namespace tax
}  // namespace hal
