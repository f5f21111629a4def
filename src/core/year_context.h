// What the engine's routines (saves, stock, links, accounts) work in: the
// open year's and the masters' connections, the company, the year and its
// dates, and the user. A routine that takes a YearContext needs nothing
// else of the session: not its screens' requests, its paths or the
// company's address. Every Session is the context of the year it has open,
// so a caller passes its session as it is.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <memory>

#include "core/session.h"

namespace hal {

class YearContext {
  public:
    // The session's open year, as the session holds it at the time of the
    // call (the context reads through to it; it is made per call and not kept).
    YearContext(const Session& session)  // implicit: a session is the context of its year
        : cnDat(session.cnDat),
          cnDat2(session.cnDat2),
          cnMst(session.cnMst),
          cnMst2(session.cnMst2),
          cnWork(session.cnWork),
          cnWork2(session.cnWork2),
          cnCode(session.cnCode),
          cnSet(session.cnSet),
          cnFrmt(session.cnFrmt),
          cnDatSet(session.cnDatSet),
          intSelNewId(session.intSelNewId),
          intSelOldId(session.intSelOldId),
          intUserId(session.intUserId),
          dtFinYrFr(session.dtFinYrFr),
          dtFinYrTo(session.dtFinYrTo),
          strSttsFilter(session.strSttsFilter),
          intABMode(session.intABMode),
          session_(&session) {}

    // The year's data file and its second handle; the company's masters;
    // the work file; the codes, company settings and print formats files;
    // the data settings.
    const QSqlDatabase &cnDat, &cnDat2, &cnMst, &cnMst2, &cnWork, &cnWork2, &cnCode, &cnSet,
        &cnFrmt, &cnDatSet;
    const int& intSelNewId;  // the company
    const int& intSelOldId;  // the year
    const int& intUserId;    // -1 super user, a UserMst.UserId, 0 nobody
    const QDate &dtFinYrFr, &dtFinYrTo;
    const QString& strSttsFilter;  // the statuses the year's reports count
    const int& intABMode;          // 1: stock sections by GetPOSBSec
    static constexpr int intLocId = Session::intLocId;
    static inline const QString& strSttsId = Session::strSttsId;

    // What a higher layer keeps for the open year connection (the document
    // store): Session::yearKeep.
    YearConnectionKeep* yearKeep() const { return session_->yearKeep(); }
    void setYearKeep(std::unique_ptr<YearConnectionKeep> keep) const {
        session_->setYearKeep(std::move(keep));
    }

  private:
    const Session* session_;
};

}  // namespace hal
