// The ledger as dot-matrix text.
#include <QList>

#include <limits>

#include "accounts/ledger_print.h"
#include "accounts/ledger_run.h"
#include "core/session.h"
#include "core/values.h"
#include "printing/text_columns.h"
#include "printing/text_primitives.h"
#include "printing/text_print_file.h"

namespace hal {

using namespace textcols;

namespace {

QString money(Money m) {
    return LedgerAmountText(m.toDouble());
}

class LedgerTextWriter {
  public:
    LedgerTextWriter(const Session& s, const LedgerPrintRequest& rq, TextPrintFile& file)
        : s_(s), rq_(rq), file_(file) {
        pageLength_ = !rq.countLines  ? std::numeric_limits<int>::max()
                      : rq.twelveInch ? kLedgerTwelveInchLines
                                      : kLedgerA4Lines;
        printing_ = rq.startPage <= 1;
    }

    void page(int p, int lastPage, const QList<LedgerRow>& rows) {
        totals_ = {};
        onFirstPage_ = p == 1;
        if (rows.isEmpty()) return;
        if (p == 1)
            firstHeader(p, lastPage);
        else
            pageHeader();
        for (const LedgerRow& r : rows) row(r);
        footer(p == lastPage);
    }

  private:
    void out(const QString& line = QString()) {
        if (printing_) file_.writeLine(line);
    }
    // A counted line; the page breaks when the count reaches the page length.
    void counted(const QString& line) {
        out(line);
        if (++lines_ >= pageLength_) breakPage();
    }

    void firstHeader(int p, int lastPage) {
        ++printedPages_;
        for (const QString& line : LedgerTextHeading(s_, rq_, true, p, lastPage)) out(line);
        out(D(80));
        out(kSI + u' ' + L(8, QStringLiteral("Date")) + L(6, QStringLiteral("DocNo ")) +
            L(8, QStringLiteral("DocType ")) + kDC2 + L(25, QStringLiteral("Particulars")) +
            R(7, QStringLiteral("InnerCol")) + R(13, QStringLiteral("Dr Amt ")) +
            R(12, QStringLiteral("Cr Amt")) + R(8, QStringLiteral("Bal Amt")));
        out(D(80));
        lines_ = 10;
    }

    void pageHeader() {
        ++printedPages_;
        if (printedPages_ == rq_.startPage) printing_ = true;
        for (const QString& line : LedgerTextHeading(s_, rq_, false, 0, 0)) out(line);
        out(D(80));
        out(kSI + u' ' + L(8, QStringLiteral("Date")) + u' ' + L(12, QStringLiteral("DocNo ")) +
            u' ' + L(5, QStringLiteral("Type ")) + kDC2 + L(23, QStringLiteral("Particulars")) +
            R(7, QStringLiteral("InnerCol")) + R(13, QStringLiteral("Dr Amt ")) +
            R(12, QStringLiteral("Cr Amt")) + R(8, QStringLiteral("Bal Amt")));
        out(D(80));
        lines_ = 8;
    }

    void row(const LedgerRow& r) {
        totals_.add(r);
        const QString inner =
            r.innerCol.isZero() ? QString() : LedgerDrCrText(r.innerCol.toDouble());
        const QString dr = r.drAmt.isZero() ? QString() : money(r.drAmt);
        const QString cr = r.crAmt.isZero() ? QString() : money(r.crAmt);
        const QString bal = r.balAmt == 0.0 ? QString() : LedgerDrCrText(r.balAmt);
        counted(
            kSI + u' ' +
            L(8, r.docDate.isValid() ? r.docDate.toString(QStringLiteral("dd/MM/yy")) : QString()) +
            L(9, u' ' + r.docNo) + L(5, r.docType) + kDC2 + L(25, r.particulars.left(25)) + kSI +
            R(13, inner + u' ') + kDC2 + R(12, dr) + u' ' + R(12, cr) + kSI + R(15, u' ' + bal));
        if (!r.narration.isEmpty()) {
            const QString narration = RemoveLineBreaks(r.narration);
            for (qsizetype at = 0; at < narration.size(); at += 42)
                counted(kSI + SpaceStr(23) + narration.mid(at, 42));
        }
        if (!r.chNo.isEmpty())
            counted(kSI + SpaceStr(23) + r.chBank + QStringLiteral("  Ch.No ") + r.chNo);
    }

    void breakPage() {
        if (onFirstPage_) {
            out(kDC2 + D(80));
            out(R(47, QStringLiteral("Page Total without opening balance :")) +
                R(12, money(totals_.debitsWithout)) + u' ' + R(12, money(totals_.creditsWithout)));
            out(R(47, QStringLiteral("Page Total with opening balance :")) +
                R(12, money(totals_.debitsWith)) + u' ' + R(12, money(totals_.creditsWith)));
        }
        out(kDC2 + D(80));
        out(SpaceStr(60) + R(18, QStringLiteral("Page No : ") + QString::number(printedPages_)));
        out();
        pageHeader();
    }

    void footer(bool last) {
        out(kDC2 + D(80));
        out(R(45, QStringLiteral("Page Total without opening balance :")) +
            R(13, money(totals_.debitsWithout)) + u' ' + R(13, money(totals_.creditsWithout)));
        out(R(45, QStringLiteral("Page Total with opening balance :")) +
            R(13, money(totals_.debitsWith)) + u' ' + R(13, money(totals_.creditsWith)));
        out(D(80));
        if (!last) return;
        out(kSI + kSO + R(36, QStringLiteral("Period Total:")) +
            R(13, money(totals_.debitsWithout)) + u' ' + R(13, money(totals_.creditsWithout)));
        out(kSI + kSO + R(36, QStringLiteral("Grand Total:")) + R(13, money(totals_.debitsWith)) +
            u' ' + R(13, money(totals_.creditsWith)));
    }

    const Session& s_;
    const LedgerPrintRequest& rq_;
    TextPrintFile& file_;
    bool printing_ = true;
    bool onFirstPage_ = true;
    int printedPages_ = 0;
    int lines_ = 0;
    int pageLength_ = kLedgerA4Lines;
    LedgerTotals totals_;
};

}  // namespace

QStringList LedgerTextHeading(const Session& s, const LedgerPrintRequest& rq, bool full, int page,
                              int lastPage) {
    const QString company = SpaceStr(40 - int(s.strCompName.size())) + kSO + s.strCompName;
    const QString period = QStringLiteral("  From:") +
                           rq.from.toString(QStringLiteral("dd/MM/yyyy")) +
                           QStringLiteral("  To:") + rq.to.toString(QStringLiteral("dd/MM/yyyy"));
    const QString title = rq.title + rq.accountName;
    if (!full) return {QString(), company, QString(), title, period};
    return {QString(),
            company,
            C(80, s.strCompAdd1 + u' ' + s.strCompAdd2),
            C(80, s.strCompCity + u'-' + s.strCompPin + QStringLiteral(", ") + s.strCompState +
                      QStringLiteral(", ") + s.strCompCountry + QStringLiteral(". Phone: ") +
                      s.strCompPhone + QStringLiteral(", ") + s.strCompPhone2),
            QString(),
            title,
            period + QStringLiteral("   Page ") + QString::number(page) + QStringLiteral(" Of ") +
                QString::number(lastPage)};
}

bool WriteLedgerText(const Session& session, const QSqlDatabase& cnWork,
                     const LedgerPrintRequest& request, TextPrintFile& file, WriteResult& st) {
    LedgerTextWriter writer(session, request, file);
    const int lastPage = LedgerRunPages(cnWork, request.runId);
    for (int p = 1; p <= lastPage; ++p) {
        QList<LedgerRow> rows;
        if (!ReadLedgerRun(cnWork, request.runId, rows, st, p)) return false;
        writer.page(p, lastPage, rows);
    }
    return true;
}

}  // namespace hal
