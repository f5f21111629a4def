// Sums of the taxable base and of the tax of stored sales and purchase lines
// by GST kind and rate: over the documents of a list of kinds in a period, or
// within one document. Every GST return figure of the program comes from here.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "platform/write_result.h"

namespace hal {

class Prompter;
class Session;

namespace gst {

// The code of this program's column layout of document lines; the entry
// routines answer 0 for any other code.
inline const QString kTaxLayout = QStringLiteral("HALCYRA");

// Which lines of a qualifying document count.
enum class TaxLines {
    All,
    // Only lines that carry no IGST: the intra-state lines whose CGST and
    // SGST a return reports, kept apart from inter-state lines at rate 0.
    WithoutIgst,
};

// What one sum is asked over. A document id above 0 selects that document
// (the one-document form); otherwise the documents of `docKinds` (a comma
// list of kinds, "165,259,228") dated from..to, both included.
struct TaxSumQuery {
    QString kind;  // "VAT", "CGST", "SGST", "IGST", "CESS"
    double rate = 0;
    QDate from, to;
    QString docKinds;
    long long docId = 0;
    QString mode = QStringLiteral("E");  // rates exclusive of tax; the only mode in use
    TaxLines lines = TaxLines::All;
};

// The taxable base: quantity times rate, less the line discount, plus the
// additional value, the packing charge, both education cesses and the excise
// duty, of the lines at the kind's rate. An empty column counts 0. A failure
// is told in `notes` (its labelled report) and counts 0.
double ZTBasic(Session& session, const QString& layout, const TaxSumQuery& q, WriteResult& notes);
// The tax of the kind at the rate; in the one-document form a rate of 0 or
// below gives the document's whole tax of that kind.
double ZTTax(Session& session, const QString& layout, const TaxSumQuery& q, WriteResult& notes);

double BasicHalcyra(Session& session, const TaxSumQuery& q, WriteResult& notes);
double TaxHalcyra(Session& session, const TaxSumQuery& q, WriteResult& notes);

// The lines of the documents of `docKinds` dated from..to summed by their
// four rates at once: one pass over the period for a whole return. Rates
// and sums of empty columns read 0.
struct TaxRateGroup {
    double cgstRate = 0, sgstRate = 0, igstRate = 0, cessRate = 0;
    double base = 0, cgst = 0, sgst = 0, igst = 0, cess = 0;
};
// Nothing, and st failed with the labelled report under `label`, when the
// sums cannot be read.
QList<TaxRateGroup> taxSumsByRate(Session& session, const QDate& from, const QDate& to,
                                  const QString& docKinds, const QString& label, WriteResult& st);

// The rate and value columns of a line that a kind reads; false for a kind
// that is none of the five (compared with its letter case).
struct TaxColumns {
    const char* rate;
    const char* value;
};
bool taxColumnsOf(const QString& kind, TaxColumns* out);

}  // namespace gst
}  // namespace hal
