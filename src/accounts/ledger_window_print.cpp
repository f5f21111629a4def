// The ledger drawn on a page printer ("Window Mode").
#include <QList>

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

QString money(Money m) {
    return LedgerAmountText(m.toDouble());
}

// Lays the print out page by page; printer pages before the start page are
// measured but not drawn, so the pages that are drawn look exactly as in a
// full print.
class LedgerWindowWriter {
  public:
    LedgerWindowWriter(const Session& s, const LedgerPrintRequest& rq, PrinterCanvas& canvas)
        : s_(s), rq_(rq), c_(canvas), split_(rq.split.value_or(BookPeriod::None)) {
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
                carried();
                print(QString());
                broughtForward();
            }
            row(r);
            split_.after(r, number);
        }
        if (rq_.split) carried();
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
    void size(double points) {
        c_.FontSize = points;
    }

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
                             QStringLiteral(". Phone: ") + s_.strCompPhone +
                             QStringLiteral(", ") + s_.strCompPhone2));
        }
        print(QString());
        print(QStringLiteral("     ") + rq_.title + rq_.accountName);
        print(QStringLiteral("       From:") + rq_.from.toString(QStringLiteral("dd/MM/yyyy")) +
              QStringLiteral("  To:") + rq_.to.toString(QStringLiteral("dd/MM/yyyy")) +
              SpaceStr(80) + QStringLiteral("Page ") + QString::number(p) +
              QStringLiteral(" Of ") + QString::number(lastPage));
    }

    void columnHeading() {
        print(D(150));
        c_.FontBold = true;
        print(QStringLiteral("    ") + L(6, QStringLiteral("Date")) + L(6, QStringLiteral("DocNo ")) +
              L(8, QStringLiteral("DocType ")) + L(35, QStringLiteral("Particulars")) +
              R(18, QStringLiteral("InnerCol")) + R(18, QStringLiteral("Dr Amt")) +
              R(18, QStringLiteral("Cr Amt")) + R(18, QStringLiteral("Bal Amt")));
        c_.FontBold = false;
        print(D(150));
    }

    void pageEndCheck() {
        flushPage();
        if (c_.CurrentY + 3 * c_.TextHeight(QStringLiteral("A")) < c_.ScaleHeight()) return;
        pendingPage_ = true;
        columnHeading();
    }

    void row(const LedgerRow& r) {
        flushPage();
        const double y = c_.CurrentY;
        size(8);
        at(100, y, L(8, r.docDate.isValid() ? r.docDate.toString(QStringLiteral("dd/MM/yy"))
                                            : QString()));
        at(800, y, L(10, u' ' + r.docNo));
        at(1700, y, L(6, u' ' + r.docType));
        size(10);
        at(2500, y, L(35, r.particulars));
        at(4500, y, R(20, r.innerCol.isZero() ? QString() : LedgerDrCrText(r.innerCol.toDouble())));
        at(6000, y, R(20, r.drAmt.isZero() ? QString() : money(r.drAmt)));
        at(7500, y, R(20, r.crAmt.isZero() ? QString() : money(r.crAmt)));
        at(9000, y, R(20, r.balAmt == 0.0 ? QString() : LedgerDrCrText(r.balAmt)));
        print(QString());
        size(8);
        if (!r.narration.isEmpty()) {
            const QString narration = RemoveLineBreaks(r.narration);
            for (qsizetype i = 0; i < narration.size(); i += 42) {
                c_.CurrentX = 2800;
                print(narration.mid(i, 42));
                pageEndCheck();
            }
        }
        if (!r.chNo.isEmpty()) {
            c_.CurrentX = 2800;
            print(r.chBank + QStringLiteral("  Ch.No. ") + r.chNo);
            pageEndCheck();
        }
        size(10);
        running_.add(r);
        pageEndCheck();
    }

    // The cash book's C/F line: the balance on the side opposite to its own;
    // the B/F line brings it back.
    void carried() {
        const double y = c_.CurrentY;
        const double balance = split_.balance();
        const QString text = QString::number(std::abs(balance), 'g', 15) +
                             (balance < 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
        at(2500, y, L(40, kClosingCF));
        if (split_.creditBalance() != 0.0) at(6000, y, R(20, text));
        if (split_.debitBalance() != 0.0) at(7500, y, R(20, text));
        print(QString());
    }
    void broughtForward() {
        const double y = c_.CurrentY;
        at(2500, y, L(40, kOpeningBF));
        if (split_.debitBalance() != 0.0)
            at(6000, y, R(20, QString::number(split_.debitBalance(), 'g', 15) + QStringLiteral(" Dr")));
        if (split_.creditBalance() != 0.0)
            at(7500, y, R(20, QString::number(split_.creditBalance(), 'g', 15) + QStringLiteral(" Cr")));
        print(QString());
    }

    void totalsLine(const QString& label, int labelWidth, Money dr, Money cr) {
        const double y = c_.CurrentY;
        at(2800, y, R(labelWidth, label));
        at(6000, y, R(15, money(dr)));
        at(7500, y, R(15, money(cr)));
        print(QString());
    }

    void footer(bool last) {
        print(D(150));
        totalsLine(QStringLiteral("Page Total without opening balance :"), 30,
                   running_.debitsWithout, running_.creditsWithout);
        totalsLine(QStringLiteral("Page total with opening balance :"), 30, running_.debitsWith,
                   running_.creditsWith);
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
