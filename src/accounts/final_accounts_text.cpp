// The dot-matrix texts and the template runs of the final accounts' runs.
#include "accounts/final_accounts.h"
#include "accounts/final_text_pages.h"
#include "accounts/ledger_outputs.h"
#include "core/session.h"
#include "core/values.h"
#include "printing/print_settings.h"
#include "printing/text_primitives.h"
#include "printing/text_print_file.h"
#include "printing/text_print_job.h"

namespace hal {

namespace {

// Qt reads capital MM as the month; lower-case mm would print minutes instead.
const QString kDateForm = QStringLiteral("dd/MM/yyyy");

QString finalDash(int count) {
    return RepeatStr(QStringLiteral("-"), count);
}

// The widths add up to 78: a margin of 2, then 27 and 10 for the left half, a gap of 2, and 27 and
// 10 for the right. The heading prints in normal pitch after the DC2 rule, while body lines are
// 134 characters in condensed pitch, so both cover about the same width of paper.
QString headingOf(const QString& leftTitle, const QString& rightTitle) {
    return QStringLiteral("  ") + AlignText(27, leftTitle, kAlignLeft) +
           AlignText(10, QStringLiteral("Amount"), kAlignRight) + QStringLiteral("  ") +
           AlignText(27, rightTitle, kAlignLeft) +
           AlignText(10, QStringLiteral("Amount"), kAlignRight);
}

// The pages of a final account: the company heading, the title and the
// column heading on every page.
struct FinalHeads {
    // Line counts matter here, because FinalTextPages counts a header as part of its page. The
    // first header has 9 lines and the later one 7, so an A4 page of 65 holds 56 body lines on the
    // first page and 58 on the following ones.
    QStringList first, later;
};
FinalHeads finalHeads(const Session& s, const QString& title, const QString& heading) {
    const QString company = FinalCompanyLine(s.strCompName);
    FinalHeads h;
    h.first = {
        QString(),
        company,
        AlignText(80, s.strCompAdd1 + u' ' + s.strCompAdd2, kAlignCentre),
        AlignText(80,
                  s.strCompCity + u'-' + s.strCompPin + QStringLiteral(", ") + s.strCompState +
                      QStringLiteral(", ") + s.strCompCountry + QStringLiteral(". Phone: ") +
                      s.strCompPhone + QStringLiteral(", ") + s.strCompPhone2,
                  kAlignCentre),
        QString(),
        title,
        FinalDc2Rule(),
        heading,
        finalDash(80)};
    // Later pages drop the two address lines and open with a bare DC2 in place of the empty first
    // line.
    h.later = {kDC2, company, QString(), title, FinalDc2Rule(), heading, finalDash(80)};
    return h;
}

// A half's caption: an account's detail three spaces in.
QString halfCaption(const QString& part, long long actId) {
    // The indent goes in before the padding, so it uses up part of the 50 columns instead of
    // pushing the amount to the right.
    return AlignText(50, actId > 0 ? QStringLiteral("   ") + part : part, kAlignLeft);
}

QString amountField(const QString& text) {
    return AlignText(15, text, kAlignRight);
}

// An amount with "Cr" above 0 and "Dr" at 0 and below.
QString creditFirst(double v) {
    return v > 0 ? FormatAmount(v, 0) + QStringLiteral(" Cr")
                 : FormatAmount(qAbs(v), 0) + QStringLiteral(" Dr");
}

// A half's amount: blank without a caption or an amount.
QString halfAmount(const QString& part, const QVariant& value, QString (*form)(double)) {
    // Returns 15 spaces rather than an empty text, because the right half's position depends on
    // the full width of the left one.
    if (part.trimmed().isEmpty() || value.isNull()) return SpaceStr(15);
    return amountField(form(value.toDouble()));
}

// Gives FormatDrCr the plain double-to-text signature that halfAmount takes as a function pointer.
QString formDrCr(double v) {
    return FormatDrCr(v);
}

// One condensed line of 2 + 50 + 15 + 2 + 50 + 15 = 134 characters. The caller passes a form for
// each half, since the two statements treat opposite sides as the credit side. The line helpers
// below keep to the same columns, so a width changed here must change there too.
QString bodyLine(const PLLine& l, QString (*leftForm)(double), QString (*rightForm)(double)) {
    return kSI + QStringLiteral("  ") + halfCaption(l.part1, l.actId1) +
           halfAmount(l.part1, l.val1, leftForm) + QStringLiteral("  ") +
           halfCaption(l.part2, l.actId2) + halfAmount(l.part2, l.val2, rightForm);
}

// The three trailing spaces stand where creditFirst puts " Cr" or " Dr", so the digits of a total
// line up with the amounts above it.
QString totalField(Money m) {
    return amountField(FormatAmount(m.toDouble(), 0) + QStringLiteral("   "));
}
// The 52 spaces are the gap of 2 and the right caption's 50, which puts the dashes under the two
// amount columns.
QString ruleLine() {
    return kSI + QStringLiteral("  ") + SpaceStr(50) + finalDash(15) + SpaceStr(52) + finalDash(15);
}
QString totalLine(Money left, Money right) {
    return kSI + QStringLiteral("  ") + SpaceStr(50) + totalField(left) + SpaceStr(52) +
           totalField(right);
}
QString leftFigure(const QString& label, Money m) {
    return kSI + QStringLiteral("  ") + AlignText(50, label, kAlignLeft) + totalField(m);
}
// The 67 spaces skip the left caption (50), the left amount (15) and the gap (2).
QString rightFigure(const QString& label, Money m) {
    return kSI + QStringLiteral("  ") + SpaceStr(67) + AlignText(50, label, kAlignLeft) +
           totalField(m);
}

// The lambda holds its own copy of the later header, so the pages do not depend on the lifetime of
// heads. The file is held by reference and must outlive them.
FinalTextPages pagesOf(TextPrintFile& file, const PLPrintRequest& rq, const FinalHeads& heads) {
    return FinalTextPages(file, FinalPageLines(rq.paper), rq.startPage,
                          [later = heads.later] { return later; });
}

}  // namespace

// Goes through the run's rows once, adding up both sides. Each change of section closes the
// account so far with a gross figure and carries that figure into the next section; the last
// section closes with the net figure. The sums run over all rows, also when printing starts at a
// later page.
bool WritePNLText(const Session& s, const PLPrintRequest& rq, TextPrintFile& file,
                  WriteResult& st) {
    const QList<PLLine> lines = ReadPLRun(s, rq.runId, st);
    if (!st) return false;
    // A run without rows counts as success and writes neither header nor footer.
    if (lines.isEmpty()) return true;
    const FinalHeads heads = finalHeads(
        s,
        kSO + kSI + QStringLiteral("  Profit & Loss Amount   From ") + rq.from.toString(kDateForm) +
            QStringLiteral("  To ") + rq.to.toString(kDateForm),
        headingOf(QStringLiteral("Particulars"), QStringLiteral("Particulars")));
    FinalTextPages pages = pagesOf(file, rq, heads);
    pages.begin(heads.first);

    Money left, right;
    // Starting from the first row's section keeps the first row from closing an empty account.
    int sec = lines.first().sec;
    for (const PLLine& l : lines) {
        // Any change of section closes the account, so the rows of one section must stand together
        // in the run.
        if (l.sec != sec) {
            const Money d = right - left;
            // With 600 on the left and 1000 on the right, d is 400: Gross Profit 400 fills up the
            // left, both sides total 1000, and the 400 is brought down on the right as the new
            // opening sum. A difference of zero also takes this branch.
            if (!d.isNegative()) {
                pages.line(leftFigure(QStringLiteral("Gross Profit"), d));
                pages.line(ruleLine());
                pages.line(totalLine(right, right));
                pages.line(ruleLine());
                pages.line(kSI + QStringLiteral("  "));
                pages.line(rightFigure(QStringLiteral("Gross Profit"), d));
                left = Money();
                right = d;
            } else {
                // The mirror case: 1000 on the left against 700 gives Gross Loss 300 on the right,
                // totals of 1000, and 300 brought down on the left.
                pages.line(rightFigure(QStringLiteral("Gross Loss"), -d));
                pages.line(ruleLine());
                pages.line(totalLine(left, left));
                pages.line(ruleLine());
                pages.line(kSI + QStringLiteral("  "));
                pages.line(leftFigure(QStringLiteral("Gross Loss"), -d));
                left = -d;
                right = Money();
            }
            sec = l.sec;
        }
        // Only rows with id 0 are summed. The indented detail rows have a positive id and are
        // printed without being added.
        if (l.actId1 == 0) left += Money::fromVariant(l.val1);
        if (l.actId2 == 0) right += Money::fromVariant(l.val2);
        pages.line(bodyLine(l, formDrCr, creditFirst));
    }
    const Money d = right - left;
    // Continuing the 400 brought down: if the left then collects 150, Net Profit is 250 and both
    // sides total 400.
    if (!d.isNegative()) {
        pages.line(leftFigure(QStringLiteral("Net Profit"), d));
        pages.line(ruleLine());
        pages.line(totalLine(right, right));
    } else {
        pages.line(rightFigure(QStringLiteral("Net Loss"), -d));
        pages.line(ruleLine());
        pages.line(totalLine(left, left));
    }
    pages.line(ruleLine());
    pages.finish();
    return true;
}

// A single pass without sections or a balancing figure: each side shows its own sum, so sides that
// do not agree show as two different totals.
bool WriteBSText(const Session& s, const PLPrintRequest& rq, TextPrintFile& file, WriteResult& st) {
    const QList<PLLine> lines = ReadPLRun(s, rq.runId, st);
    if (!st) return false;
    if (lines.isEmpty()) return true;
    const FinalHeads heads = finalHeads(
        s, kSO + kSI + QStringLiteral("  Balance Sheet As on Date :") + rq.to.toString(kDateForm),
        headingOf(QStringLiteral("Liabilities"), QStringLiteral("Assets     ")));
    FinalTextPages pages = pagesOf(file, rq, heads);
    pages.begin(heads.first);
    Money left, right;
    for (const PLLine& l : lines) {
        if (l.actId1 == 0) left += Money::fromVariant(l.val1);
        if (l.actId2 == 0) right += Money::fromVariant(l.val2);
        // The forms are swapped against the profit and loss print: here the left half, the
        // liabilities, shows amounts above 0 as "Cr".
        pages.line(bodyLine(l, creditFirst, formDrCr));
    }
    pages.line(ruleLine());
    pages.line(totalLine(left, right));
    pages.line(ruleLine());
    pages.finish();
    return true;
}

namespace {

// The writer refers to the session and the request instead of copying them, so both must outlive
// it. The callers here pass it straight on to the write.
RunTextWriter pnlText(const Session& s, const PLPrintRequest& rq) {
    return [&](TextPrintFile& file, WriteResult& st) { return WritePNLText(s, rq, file, st); };
}
RunTextWriter bsText(const Session& s, const PLPrintRequest& rq) {
    return [&](TextPrintFile& file, WriteResult& st) { return WriteBSText(s, rq, file, st); };
}

// Fills what both templates share. For run id 42 the selection reads {PLStd.PLStdId} = 42, joined
// to PLStdDiff on the same id. Formulas 0 to 3 are quoted texts; onDate is a whole period for the
// profit and loss and a single date for the balance sheet.
ReportRunSettings finalTemplateRun(const Session& s, const QString& name, const PLPrintRequest& rq,
                                   const QString& onDate) {
    ReportRunSettings run;
    run.reportFileName = templatePath(s, name);
    run.windowState = 2;
    run.destination = ReportDestination::Window;
    run.selectionFormula = QStringLiteral("{PLStd.PLStdId} = ") + QString::number(rq.runId) +
                           QStringLiteral(" And {PLStd.PLStdId} = {PLStdDiff.PLStdId}");
    run.dataFiles.insert(0, s.strWorkDbPath);
    run.dataFiles.insert(1, s.strWorkDbPath);
    run.formulas.insert(0, QStringLiteral("CompName = '") + s.strCompName + u'\'');
    run.formulas.insert(
        1, QStringLiteral("Address = '") + s.strCompAdd1 + u' ' + s.strCompAdd2 + u'\'');
    run.formulas.insert(2, QStringLiteral("City = '") + s.strCompCity + QStringLiteral(" - ") +
                               s.strCompPin + u'\'');
    run.formulas.insert(3, QStringLiteral("OnDate = '") + onDate + u'\'');
    return run;
}

}  // namespace

WriteResult PrintPNLText(const Session& s, const PLPrintRequest& rq, TextPrinterPort& port) {
    // Written in the company's local print folder, as the schedules are.
    WriteResult st;
    // Should the folder come back empty, PrintFinalText writes in the data folder.
    const QString folder = GetLocalFolder(s, s.intSelNewId, st);
    PrintFinalText(s, kPNLTextFile, pnlText(s, rq), port, st, kPNLPrintLabel, folder,
                   DeliveryFailureMessage);
    return st;
}

WriteResult PrintBSText(const Session& s, const PLPrintRequest& rq, TextPrinterPort& port) {
    WriteResult st;
    const QString folder = GetLocalFolder(s, s.intSelNewId, st);
    PrintFinalText(s, kBSTextFile, bsText(s, rq), port, st, kBSPrintLabel, folder,
                   DeliveryFailureMessage);
    return st;
}

// Uses the same writer as the print, so a saved file and a printed one get their lines from the
// same code.
bool WritePNLFile(const Session& s, const PLPrintRequest& rq, const QString& fileName,
                  WriteResult& st) {
    return WriteRunTextFile(s, fileName, pnlText(s, rq), st);
}

bool WriteBSFile(const Session& s, const PLPrintRequest& rq, const QString& fileName,
                 WriteResult& st) {
    return WriteRunTextFile(s, fileName, bsText(s, rq), st);
}

ReportRunSettings PNLTemplateRun(const Session& s, const PLPrintRequest& rq) {
    return finalTemplateRun(s, kPNLTemplate, rq,
                            QStringLiteral("From ") + rq.from.toString(kDateForm) +
                                QStringLiteral("  To ") + rq.to.toString(kDateForm));
}

ReportRunSettings BSTemplateRun(const Session& s, const PLPrintRequest& rq) {
    ReportRunSettings run = finalTemplateRun(s, kBSTemplate, rq, rq.to.toString(kDateForm));
    // Takes the next place after the four shared formulas, and goes without quotes because it is a
    // number.
    run.formulas.insert(4, QStringLiteral("CurDiff = ") + QString::number(rq.profit.toDouble()));
    return run;
}

// The final accounts' windows tell a failed report run as any other failed
// step of Ok: its number, a line feed and its description.
QString PNLPrintFailure(const ReportError& e, const ReportRunSettings&) {
    return QString::number(e.number) + u'\n' + e.description;
}

// Both statements word a failure alike; the run is passed on only to keep the signature.
QString BSPrintFailure(const ReportError& e, const ReportRunSettings& run) {
    return PNLPrintFailure(e, run);
}

}  // namespace hal
