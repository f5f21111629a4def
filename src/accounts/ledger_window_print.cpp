// The ledger drawn on a page printer ("Window Mode").
#include <QList>

#include <algorithm>
#include <cmath>

#include "accounts/ledger_print.h"
#include "accounts/ledger_run.h"
#include "core/session.h"
#include "core/values.h"
#include "printing/printer_canvas.h"
#include "printing/text_columns.h"
#include "printing/text_primitives.h"

namespace hal {

using namespace textcols;

namespace {

// The places and widths of one layout's columns (twips, characters).
struct Place {
    double x;
    int width;
};
struct WindowColumns {
    Place date, docNo, docType, particulars, inner, dr, cr, bal;  // bal.x 0: none
    double codeSize;             // font size of the date, number and type
    double noteX;                // narration and cheque lines
    bool wholeNarration;         // the narration whole, or in pieces of 42
    bool plainNumbers;           // stored numbers without fixed decimals
    bool checkAfterRowLine;      // the books look for the page's end before a narration
    Place carriedDr, carriedCr;  // the footer's C/F line
    double labelX, totalDrX, totalCrX;
    QString withOpeningLabel;
};

const WindowColumns& columnsOf(WindowLayout layout) {
    static const WindowColumns ledger{{100, 8},
                                      {800, 10},
                                      {1700, 6},
                                      {2500, 35},
                                      {4500, 20},
                                      {6000, 20},
                                      {7500, 20},
                                      {9000, 20},
                                      8,
                                      2800,
                                      false,
                                      false,
                                      false,
                                      {6000, 20},
                                      {7500, 20},
                                      2800,
                                      6000,
                                      7500,
                                      QStringLiteral("Page total with opening balance :")};
    static const WindowColumns cash{{400, 10},
                                    {1300, 9},
                                    {2700, 6},
                                    {3500, 40},
                                    {6600, 15},
                                    {8000, 15},
                                    {9400, 15},
                                    {0, 0},
                                    10,
                                    3500,
                                    true,
                                    true,
                                    true,
                                    {8100, 15},
                                    {9400, 15},
                                    2800,
                                    6800,
                                    8100,
                                    QStringLiteral("PAge total with opening balance :")};
    static const WindowColumns bank{{400, 10},
                                    {1300, 6},
                                    {1800, 6},
                                    {2800, 40},
                                    {5500, 15},
                                    {6800, 15},
                                    {8100, 15},
                                    {9400, 15},
                                    10,
                                    2800,
                                    true,
                                    true,
                                    true,
                                    {6800, 15},
                                    {8100, 15},
                                    2800,
                                    6800,
                                    8100,
                                    QStringLiteral("PAge total with opening balance :")};
    switch (layout) {
        case WindowLayout::CashBook:
            return cash;
        case WindowLayout::BankBook:
            return bank;
        case WindowLayout::Ledger:
            break;
    }
    return ledger;
}

QString plain(double v) {
    return QString::number(v, 'g', 15);
}

// Lays the print out page by page; printer pages before the start page are
// measured but not drawn, so the pages that are drawn look exactly as in a
// full print.
class LedgerWindowWriter {
  public:
    LedgerWindowWriter(const Session& s, const LedgerPrintRequest& rq, PrinterCanvas& canvas)
        : s_(s),
          rq_(rq),
          c_(canvas),
          k_(columnsOf(rq.layout)),
          split_(rq.split.value_or(BookPeriod::None)) {
        drawing_ = rq.startPage <= 1;
    }

    void page(int p, int lastPage, const QList<LedgerRow>& rows) {
        running_ = {};
        if (rows.isEmpty()) return;
        header(p, lastPage);
        columnHeading();
        int number = 0;
        for (const LedgerRow& r : rows) {
            ++number;
            if (rq_.split && split_.breaksBefore(r, number)) {
                carried(k_.dr, k_.cr);
                print(QString());
                broughtForward();
            }
            row(r);
            split_.after(r, number);
        }
        if (rq_.split) carried(k_.carriedDr, k_.carriedCr);
        footer(p == lastPage);
        pendingPage_ = true;  // the next work-table page starts on a new printer page
    }
    void end() {
        if (printerPage_ >= rq_.startPage) c_.EndDoc();
    }

  private:
    void flushPage() {
        if (!pendingPage_) return;
        pendingPage_ = false;
        if (drawing_) {
            c_.NewPage();
        } else {
            c_.CurrentX = c_.CurrentY = 0;
        }
        ++printerPage_;
        drawing_ = printerPage_ >= rq_.startPage;
    }
    void print(const QString& text, bool stayOnLine = false) {
        flushPage();
        if (drawing_) {
            c_.Print(text, stayOnLine);
        } else if (stayOnLine) {
            c_.CurrentX += c_.TextWidth(text);
        } else {
            c_.NewLine();
        }
    }
    void at(double x, double y, const QString& text) {
        flushPage();
        c_.CurrentX = x;
        c_.CurrentY = y;
        print(text, true);
    }
    void size(double points) { c_.FontSize = points; }

    void header(int p, int lastPage) {
        print(QString());
        c_.FontBold = true;
        size(12);
        print(C(120, s_.strCompName));
        size(10);
        c_.FontBold = false;
        if (p == 1) {
            print(C(140, s_.strCompAdd1 + u' ' + s_.strCompAdd2));
            print(C(140, s_.strCompCity + u'-' + s_.strCompPin + QStringLiteral(", ") +
                             s_.strCompState + QStringLiteral(", ") + s_.strCompCountry +
                             QStringLiteral(". Phone: ") + s_.strCompPhone + QStringLiteral(", ") +
                             s_.strCompPhone2));
        }
        print(QString());
        print(QStringLiteral("     ") + rq_.title + rq_.accountName);
        print(QStringLiteral("       From:") + rq_.from.toString(QStringLiteral("dd/MM/yyyy")) +
              QStringLiteral("  To:") + rq_.to.toString(QStringLiteral("dd/MM/yyyy")) +
              SpaceStr(80) + QStringLiteral("Page ") + QString::number(p) + QStringLiteral(" Of ") +
              QString::number(lastPage));
    }

    // The titles under the heading; `again` on a new printer page, where the
    // books repeat the ledger's narrower titles.
    void columnHeading(bool again = false) {
        print(D(150));
        c_.FontBold = true;
        const QString amounts = R(15, QStringLiteral("InnerCol")) +
                                R(15, QStringLiteral("Dr Amt")) + R(15, QStringLiteral("Cr Amt"));
        if (again || rq_.layout == WindowLayout::Ledger) {
            print(QStringLiteral("    ") + L(6, QStringLiteral("Date")) +
                  L(6, QStringLiteral("DocNo ")) + L(8, QStringLiteral("DocType ")) +
                  L(35, QStringLiteral("Particulars")) + R(18, QStringLiteral("InnerCol")) +
                  R(18, QStringLiteral("Dr Amt")) + R(18, QStringLiteral("Cr Amt")) +
                  (rq_.layout == WindowLayout::CashBook ? QString()
                                                        : R(18, QStringLiteral("Bal Amt"))));
        } else if (rq_.layout == WindowLayout::CashBook) {
            print(SpaceStr(7) + L(10, QStringLiteral("Date")) + L(12, QStringLiteral(" DocNo ")) +
                  R(11, QStringLiteral("DocType ")) + L(50, QStringLiteral("Particulars")) +
                  amounts);
        } else {
            print(SpaceStr(7) + L(10, QStringLiteral("Date")) + L(6, QStringLiteral("DocNo ")) +
                  L(9, QStringLiteral("DocType ")) + L(40, QStringLiteral("Particulars")) +
                  amounts + R(15, QStringLiteral("Bal Amt")));
        }
        c_.FontBold = false;
        print(D(150));
    }

    void pageEndCheck() {
        flushPage();
        if (c_.CurrentY + 3 * c_.TextHeight(QStringLiteral("A")) < c_.ScaleHeight()) return;
        pendingPage_ = true;
        columnHeading(true);
    }

    QString money(Money m) const {
        return k_.plainNumbers ? plain(m.toDouble()) : LedgerAmountText(m.toDouble());
    }
    QString innerText(Money inner) const {
        if (inner.isZero()) return QString();
        const double v = inner.toDouble();
        switch (rq_.layout) {
            case WindowLayout::CashBook:
                return plain(std::abs(v)) + (v < 0 ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
            case WindowLayout::BankBook:
                return plain(v);
            case WindowLayout::Ledger:
                break;
        }
        return LedgerDrCrText(v);
    }
    QString balanceText(double balance) const {
        if (balance == 0.0) return QString();
        if (!k_.plainNumbers) return LedgerDrCrText(balance);
        return plain(std::abs(balance)) +
               (balance < 0 ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
    }

    void at(const Place& p, double y, const QString& text, bool right) {
        at(p.x, y, right ? R(p.width, text) : L(p.width, text));
    }

    void row(const LedgerRow& r) {
        flushPage();
        const double y = c_.CurrentY;
        size(k_.codeSize);
        at(k_.date, y,
           r.docDate.isValid() ? r.docDate.toString(QStringLiteral("dd/MM/yy")) : QString(), false);
        at(k_.docNo, y, u' ' + r.docNo, false);
        at(k_.docType, y, u' ' + r.docType, false);
        size(10);
        at(k_.particulars, y, r.particulars, false);
        at(k_.inner, y, innerText(r.innerCol), true);
        at(k_.dr, y, r.drAmt.isZero() ? QString() : money(r.drAmt), true);
        at(k_.cr, y, r.crAmt.isZero() ? QString() : money(r.crAmt), true);
        if (k_.bal.x > 0) at(k_.bal, y, balanceText(r.balAmt), true);
        print(QString());
        if (k_.checkAfterRowLine) pageEndCheck();
        size(8);
        if (!r.narration.isEmpty()) {
            const QString narration =
                k_.wholeNarration ? r.narration : RemoveLineBreaks(r.narration);
            const qsizetype piece = k_.wholeNarration ? narration.size() : 42;
            for (qsizetype i = 0; i < narration.size(); i += piece) {
                c_.CurrentX = k_.noteX;
                print(narration.mid(i, piece));
                pageEndCheck();
            }
        }
        if (!r.chNo.isEmpty()) {
            c_.CurrentX = k_.noteX;
            print(r.chBank + QStringLiteral("  Ch.No. ") + r.chNo);
            pageEndCheck();
        }
        size(10);
        running_.add(r);
        pageEndCheck();
    }

    // The cash book's C/F line: the balance on the side opposite to its own;
    // the B/F line brings it back.
    // `left` and `right` are the two amount places the line uses.
    void carried(const Place& left, const Place& right) {
        const double y = c_.CurrentY;
        const double balance = split_.balance();
        const QString text = plain(std::abs(balance)) +
                             (balance < 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
        at(k_.particulars.x, y, L(40, kClosingCF));
        if (split_.creditBalance() != 0.0) at(left, y, text, true);
        if (split_.debitBalance() != 0.0) at(right, y, text, true);
        print(QString());
    }
    void broughtForward() {
        const double y = c_.CurrentY;
        at(k_.particulars.x, y, L(40, kOpeningBF));
        if (split_.debitBalance() != 0.0)
            at(k_.dr, y, plain(split_.debitBalance()) + QStringLiteral(" Dr"), true);
        if (split_.creditBalance() != 0.0)
            at(k_.cr, y, plain(split_.creditBalance()) + QStringLiteral(" Cr"), true);
        print(QString());
    }

    // The books print a label whole, padded on the left to 15 characters.
    void totalsLine(const QString& label, int labelWidth, Money dr, Money cr) {
        const double y = c_.CurrentY;
        const int width = k_.plainNumbers ? std::max<int>(15, int(label.size())) : labelWidth;
        at(k_.labelX, y, R(width, label));
        at(k_.totalDrX, y, R(15, money(dr)));
        at(k_.totalCrX, y, R(15, money(cr)));
        print(QString());
    }

    void footer(bool last) {
        print(D(150));
        totalsLine(QStringLiteral("Page Total without opening balance :"), 30,
                   running_.debitsWithout, running_.creditsWithout);
        totalsLine(k_.withOpeningLabel, 30, running_.debitsWith, running_.creditsWith);
        cumulative_.debitsWithout += running_.debitsWithout;
        cumulative_.creditsWithout += running_.creditsWithout;
        cumulative_.debitsWith += running_.debitsWith;
        cumulative_.creditsWith += running_.creditsWith;
        print(D(150));
        c_.FontBold = true;
        if (last) {
            totalsLine(QStringLiteral("Periodic Total :"), 40, cumulative_.debitsWithout,
                       cumulative_.creditsWithout);
            totalsLine(QStringLiteral("Grand Total :"), 40, cumulative_.debitsWith,
                       cumulative_.creditsWith);
        }
        c_.FontBold = false;
    }

    const Session& s_;
    const LedgerPrintRequest& rq_;
    PrinterCanvas& c_;
    const WindowColumns& k_;
    bool drawing_ = true;
    bool pendingPage_ = false;
    int printerPage_ = 1;
    LedgerTotals running_, cumulative_;
    BookPeriodSplit split_;
};

}  // namespace

bool PrintLedgerWindow(const Session& session, const QSqlDatabase& cnWork,
                       const LedgerPrintRequest& request, PrinterCanvas& canvas, WriteResult& st) {
    canvas.FontSize = 10;
    LedgerWindowWriter writer(session, request, canvas);
    const int lastPage = LedgerRunPages(cnWork, request.runId);
    for (int p = 1; p <= lastPage; ++p) {
        QList<LedgerRow> rows;
        if (!ReadLedgerRun(cnWork, request.runId, rows, st, p)) return false;
        writer.page(p, lastPage, rows);
    }
    writer.end();
    return true;
}

}  // namespace hal
