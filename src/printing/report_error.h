// What a failed report run tells its caller: a number, a description and the
// component that failed, which the calling screen shows in its own message.
// The numbers are those the old report control gave, so that callers that
// know one (a template file that cannot be opened) still recognise it.
#pragma once

#include <QString>

namespace hal {

namespace report_error {
constexpr int kNoTableNumber = 20504;  // a data file for a table the template lacks
constexpr int kCannotOpenTemplate = 20507;
constexpr int kUnknownFormula = 20510;  // a formula value for a name the template lacks
constexpr int kFormulaError = 20515;    // a selection, sort or formula text that does not parse
constexpr int kNoDefaultPrinter = 20526;
constexpr int kDataError = 20527;  // reading the rows failed
constexpr int kCannotWriteFile = 20533;
constexpr int kNoSubreport = 20536;
constexpr int kCannotBindTable = 20599;  // a data file missing, or without the table
constexpr int kNoPreview = 20600;        // no window can be shown in this program
}  // namespace report_error

struct ReportError {
    int number = 0;
    QString description;
    QString source = QStringLiteral("Report runner");

    bool failed() const { return number != 0; }
    static ReportError make(int number, const QString& description) {
        ReportError e;
        e.number = number;
        e.description = description;
        return e;
    }
};

}  // namespace hal
