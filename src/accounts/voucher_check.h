// The voucher total check: every accounting header of the selected year
// with the total of its lines beside its own amount, so that a document
// whose lines do not add up to it stands out. It only reads.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/year_context.h"
#include "platform/database.h"
#include "platform/money.h"

namespace hal {

inline const QString kAmountNotMatching = QStringLiteral("Amount not matching");
inline const QString kTotalNotMatching = QStringLiteral("Total Amount not matching");

struct VoucherCheckRow {
    long long file1Id = 0;
    QDate docDate;
    QString docNo;        // DocPref followed by DocNo
    QString type;         // the document's type code
    QString particulars;  // the header account's name
    Money headerAmount;
    // The lines seen from the header: a line on the other side adds, one on
    // the header's own side takes away; a balanced document equals its amount.
    Money lineTotal;
    bool matches() const { return headerAmount == lineTotal; }
    Money difference() const { return headerAmount - lineTotal; }
};

struct VoucherTotals {
    QList<VoucherCheckRow> rows;  // by document date
    Money headerTotal;
    Money lineTotal;
    Money differenceTotal;  // over the rows that do not match
    bool totalMatches() const { return headerTotal == lineTotal; }
    DbError error;
    bool failed = false;
};

// The headers of the session's company and year.
VoucherTotals CheckVoucherTotals(const YearContext& session);

}  // namespace hal
