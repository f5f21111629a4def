// The job-work material reconciliation of one party and a period: for each
// product, what lay with the party (process-out: the firm's material at a
// processor) or with the firm (process-in: a party's material in for
// processing) at the start, the net movement of the period, what the
// processed goods used up and the balance. The figures are those of the
// job-work routines (stock/job_work.h), computed for many products at once;
// the detail lists the document lines that consumed one product.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "platform/database.h"
#include "platform/write_result.h"
#include "printing/list_view_model.h"

namespace hal {

class Session;

enum class JobWorkMode { ProcessOut = 1, ProcessIn = 2 };

// A product the selector lists for the party, with its name.
struct ReconProduct {
    long long prdId = 0;
    QString prdName;
};

// The products of the party's job-work documents of the selected year,
// whatever their dates (process-out: kinds 130 and 219; process-in: 172), by
// id; in process-in, then the products of the party's opening stock with the
// firm not yet listed. A failed read gives what was read and fails st.
QList<ReconProduct> ReconProducts(const Session& session, JobWorkMode mode, long long partyId,
                                  WriteResult& st);

struct ReconFigures {
    long long prdId = 0;
    QString prdName;
    double opening = 0;   // rounded to the hundredth
    double movement = 0;  // dispatched (process-out) or received (process-in), net
    double consumed = 0;
    double balance() const { return opening + movement - consumed; }
};

// The figures of the products, in the order given, equal to what
// GetPrtyOpBal, GetPrtyNetIssue and GetRMConsRec (process-out) or
// GetPrtyOpStk, GetPrtyNetReceipt and GetRMConsIss (process-in) give one
// product at a time, read once for all of them. Failing reads are notes of
// `notes`, in order, under the routines' labels, and count 0.
QList<ReconFigures> ReconFiguresOf(const Session& session, JobWorkMode mode, long long partyId,
                                   const QDate& from, const QDate& to,
                                   const QList<long long>& prdIds, const QSqlDatabase& cnYear,
                                   const QSqlDatabase& cnMst, WriteResult& notes);

// A document line of the party that consumed the product: a receipt
// (process-out) or issue (process-in) of a product whose bill uses it.
struct ReconDetailLine {
    QDate docDate;
    QString docNo;  // prefix and number, joined and trimmed
    long long prdId = 0;
    QString prdName;
    double qty = 0;  // accepted quantity on receipt notes
    QString unitName;
    double consumed = 0;
};

// The consuming lines of the period, in date order; their consumed
// quantities add up to the product's consumed figure.
QList<ReconDetailLine> ReconDetailLines(const Session& session, JobWorkMode mode, long long partyId,
                                        const QDate& from, const QDate& to, long long inputPrdId,
                                        const QSqlDatabase& cnYear, const QSqlDatabase& cnMst,
                                        WriteResult& notes);

// The headings of the list window and of the detail window.
QString ReconListHeading(JobWorkMode mode, const QString& partyName, const QDate& from,
                         const QDate& to);
QString ReconDetailHeading(JobWorkMode mode, const QString& partyName, const QDate& from,
                           const QDate& to);

// The list window's lines: one row per product with its four figures as
// "#########0.00" and its id in a hidden last column; the heading as the
// print's one heading line.
ListViewModel ReconListModel(JobWorkMode mode, const QString& heading,
                             const QList<ReconFigures>& rows);

// The detail window's "Consumption Details of <product>." line.
QString ReconDetailCaption(const QString& prdName);
// The detail of one product: its consuming lines, and as the print's
// heading lines the heading, the four totals in two columns of 30 and the
// consumption caption.
ListViewModel ReconDetailModel(JobWorkMode mode, const QString& heading, const ReconFigures& totals,
                               const QList<ReconDetailLine>& lines);

// "<k> of <n>." of the detail window's product counter.
QString ReconProductCounter(int index, int count);
inline const QString kLastSelectedProduct = QStringLiteral("This is Last selected Product");
inline const QString kFirstSelectedProduct = QStringLiteral("This is first selected Product");

// The ids of a list "id,id,…," (each followed by a comma); a text that does
// not end with one still gives its last id, blanks and empty parts none.
QList<long long> SplitProductIds(const QString& ids);

}  // namespace hal
