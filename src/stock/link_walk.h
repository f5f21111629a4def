// Walks back along material links: from a document made from the pending
// quantities of an earlier one (LnkTrn1/LnkTrn2/LnkTrn3) to the offer of that
// earlier document (LnkNew1/LnkNew2), as many steps back as the kind's
// "Pick up information from link steps" says.
//
// A step count below 2 walks nowhere (0, without reading). Each level that
// finds its offer replaces the result; a level without a consumption ends the
// walk with what the levels before it found. Where several rows qualify at a
// level, the one with the lowest key counts. A failing read ends the walk as
// a missing row does, with the reason in *error.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include "platform/database.h"
#include "platform/write_result.h"

namespace hal {

// The serial number (LnkNew2.SrNo) of the product's line in the document
// that many steps back; 0 when none was found. A failed read ends the walk
// and fails st.
int GetOrgLnkSrNo(const QSqlDatabase& cnYear, int steps, long long prdId, long long trnId,
                  const QString& docType, WriteResult& st);

// The offer (LnkNew1Id) of the document that many steps back; 0 when none
// (the form without st: also when a read fails).
long long GetOrgLnkNew1Id(const QSqlDatabase& cnYear, int steps, long long trnId,
                          const QString& docType, WriteResult& st);
long long GetOrgLnkNew1Id(const QSqlDatabase& cnYear, int steps, long long trnId,
                          const QString& docType);

}  // namespace hal
