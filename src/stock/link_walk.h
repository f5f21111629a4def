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

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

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

// A line of a document about to be saved, as its origin serial is found:
// its product, the offer it was taken from (0 for a line typed by hand) and
// the serial it keeps otherwise.
struct LinkedLine {
    long long prdId = 0;
    long long lnkNew1Id = 0;
    QString ownSerial;
};

// The serial each line stores as its product's place in the origin document
// (PrdExt4): for a new document of a kind whose link steps are more than 1,
// GetOrgLnkSrNo from the document of the line's offer (0 for a line without
// one, or when nothing is found); otherwise the line's own serial. A failed
// read fails st.
QStringList OriginSerials(const QSqlDatabase& cnYear, const QList<LinkedLine>& lines, bool isNew,
                          int steps, WriteResult& st);

}  // namespace hal
