// The reverse tax lookup of the tax registers: for bills saved without a tax
// type and rate, the type and rate that the dated rate definitions of the
// product masters give each product of a period (the product's own, else its
// group's, else its main group's), written into the work table TempTax
// under the register window's own run.
#pragma once

#include <QDate>
#include <QList>
#include <QVariant>
#include <functional>

#include "core/row_writer.h"

namespace hal {

class Prompter;
class Session;

namespace tax {

inline const QString kReverseLookupTitle = QStringLiteral("It may take some time");
// The question before the search, for that many products.
QString reverseLookupQuestion(int products);

struct ReverseTaxRow {
    long long prdId = 0;
    QVariant taxType, taxRate;
    QVariant prdGrpId;  // the product's own group, whichever level defined the rate
};

// The products of the period's documents of every kind (company and year
// of the session), each once.
QList<long long> periodProducts(const Session& session, const QDate& from, const QDate& to,
                                WriteResult& st);

// The definition in force for the product on the date: rate rows dated on
// or before it with a rate above 0, general and party-wise alike, at the
// product level, else the group level, else the main-group level; of the
// rows of one level the latest dated (then the last entered) counts. The
// reader runs on the company masters of company newId and keeps its
// statements from one product to the next.
std::optional<ReverseTaxRow> lookUpProductTax(RowWriter& masters, int newId, long long prdId,
                                              const QDate& on, WriteResult& st);

struct ReverseTaxProgress {
    std::function<void(int)> setMaximum;  // the number of products
    std::function<void(int)> setValue;
};

// The lookup of a register run: the period's products, the question (No is
// the default; No leaves the run without rows), the definitions as of the
// period's start, and the rows written as a new run of TempTax in one
// transaction that also deletes runId's earlier rows. runId becomes the new
// run (also for a period without products or a No). The question is asked
// on `asker`; a failure is handed back under "Informative message" and
// runId keeps its earlier run.
WriteResult ReverseTaxLookup(Session& session, const QDate& from, const QDate& to, long long& runId,
                             Prompter& asker, const ReverseTaxProgress& progress = {});

// Deletes the rows of a register window's run (when it closes); a failure as
// the lookup's.
WriteResult DeleteReverseTaxRun(Session& session, long long runId);

}  // namespace tax
}  // namespace hal
