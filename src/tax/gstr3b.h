// The GSTR-3B figures of a period: the taxable value and the tax of inward
// supplies (purchase invoices, the input tax) and of outward supplies (sales,
// labour-charge and commercial invoices, the output tax) by GST kind and
// rate, and the difference, output less input, written as the rows of one
// run in the work table Tax3B.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>

#include "platform/money.h"
#include "platform/write_result.h"

namespace hal {

class Session;

namespace gst {

// One row of the return, in the column order of Tax3B: CGST base and tax,
// SGST base and tax, IGST base and tax, cess base and tax.
struct Tax3BRow {
    QString description;
    std::array<Money, 8> amounts{};
};

// The rows of the period in their order: "Input Tax ", the input rate rows,
// " ", "Output Tax ", the output rate rows, "  ", "Difference ".
// A section whose sums cannot be read is left without rows, its failure a
// note of `notes`.
QList<Tax3BRow> Gstr3BRows(Session& session, const QDate& from, const QDate& to,
                           WriteResult& notes);

// "18 %", "2.5 %", "0 %".
QString rateDescription(double rate);

// Computes the period and writes its rows under a new run number, taken in
// the same transaction as the rows, so that two screens never share a run.
// Returns the run number, 0 when nothing was written (the failure in st,
// after the notes of the sums).
long long Pros3BVOK(Session& session, const QDate& from, const QDate& to, WriteResult& st);

// The query the GST screen lists a run by.
QString tax3BListSql();
// Removes a run's rows once they are shown.
void deleteTax3BRun(Session& session, long long taxId);

}  // namespace gst
}  // namespace hal
