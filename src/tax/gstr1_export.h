// The GSTR-1 workbook of the government's offline tool (version 1.4) for the
// sales of a period: every sales invoice in b2b (registered parties), b2cl
// (unregistered, another state, above 250000) or b2cs (the other unregistered
// sales, summed by place of supply and rate), and the HSN summary.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/write_result.h"

namespace hal {

class Prompter;
class Session;

namespace gst {

// The sales kinds the workbook covers: sales invoices and commercial invoices.
inline const QString kGstr1SalesKinds = QStringLiteral("165,259");
// The invoice value above which an unregistered inter-state sale is b2cl.
inline constexpr double kB2clLimit = 250000;

// The sheets of the workbook, in the tool's order; b2b, b2cl, b2cs and hsn
// stand at positions 2, 4, 6 and 19.
const QStringList& gstr1SheetNames();
enum Gstr1Sheet { SheetB2b = 2, SheetB2cl = 4, SheetB2cs = 6, SheetHsn = 19 };

// "GSTR1_Excel_V1.4_Apr_Jun_2018.xlsx": the months of both ends, the year of the end.
QString gstr1FileName(const QDate& from, const QDate& to);

// Asks whether to write the workbook (No the default); true on Yes.
bool confirmGstr1Export(Prompter& prompter);

// What the screen shows while the workbook is made: its status line and
// its progress bar.
struct Gstr1Feedback {
    std::function<void(const QString&)> status;
    std::function<void(int maximum)> restart;  // the bar from 0 to maximum
    std::function<void()> step;
};

// Writes the workbook of the period into the data folder and says where (a
// note of `told`); the path, or an empty text when a step failed (the
// failure in `told`, no file left behind and no completion note).
QString exportGstr1Workbook(Session& session, const QDate& from, const QDate& to, WriteResult& told,
                            const Gstr1Feedback& feedback = {});

}  // namespace gst
}  // namespace hal
