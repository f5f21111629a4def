#include "accounts/account_delete.h"

#include <QSqlError>
#include <QSqlQuery>

#include "accounts/account_ids.h"
#include "core/dockinds.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "masters/year_files.h"
#include "platform/database.h"

namespace hal {

namespace {

// A query that names the account in a year file. Those with a document
// name the first document found (kind, prefix, number); the others refuse
// in general words.
struct UsageQuery {
    const char* table;  // skipped when the year file has no such table
    const char* sql;    // values: company, year, then the account once per '?' left
    int accountMarks;
    bool namesDocument;
};

const QList<UsageQuery>& yearQueries() {
    static const QList<UsageQuery> queries = {
        {"SP",
         "SELECT DocId, DocPref, DocNo FROM SP WHERE NewId = ? AND OldId = ? AND "
         "(Act1Id = ? OR Act2Id = ? OR cntid = ?) LIMIT 1",
         3, true},
        {"File1",
         "SELECT DocId, DocPref, DocNo FROM File1 WHERE NewId = ? AND OldId = ? AND "
         "(ActId = ? OR SManId = ?) LIMIT 1",
         2, true},
        {"File2",
         "SELECT File1.DocId, File1.DocPref, File1.DocNo FROM File2 JOIN File1 ON "
         "File1.File1Id = File2.File1Id WHERE File1.NewId = ? AND File1.OldId = ? AND "
         "File2.ActId = ? LIMIT 1",
         1, true},
        {"File3",
         "SELECT File1.DocId, File1.DocPref, File1.DocNo FROM File3 JOIN File1 ON "
         "File1.File1Id = File3.File1Id WHERE File1.NewId = ? AND File1.OldId = ? AND "
         "File3.PersId = ? LIMIT 1",
         1, true},
        {"SF1",
         "SELECT DocId, DocPrefix, DocNo FROM SF1 WHERE NewId = ? AND OldId = ? AND "
         "PartyId = ? LIMIT 1",
         1, true},
        {"Book1", "SELECT 1 FROM Book1 WHERE NewId = ? AND OldId = ? AND ActId = ? LIMIT 1", 1,
         false},
        {"OpBal", "SELECT 1 FROM OpBal WHERE NewId = ? AND OldId = ? AND ActId = ? LIMIT 1", 1,
         false},
        {"AgA1", "SELECT 1 FROM AgA1 WHERE NewId = ? AND OldId = ? AND ActId = ? LIMIT 1", 1,
         false},
        {"AgA2", "SELECT 1 FROM AgA2 WHERE NewId = ? AND OldId = ? AND ActId = ? LIMIT 1", 1,
         false},
        {"SPOrd",
         "SELECT 1 FROM SPOrd WHERE NewId = ? AND OldId = ? AND (ActId = ? OR cntid = ?) LIMIT 1",
         2, false},
        {"OpStkPrty", "SELECT 1 FROM OpStkPrty WHERE NewId = ? AND OldId = ? AND ActId = ? LIMIT 1",
         1, false},
    };
    return queries;
}

QString documentFound(const QSqlQuery& q, const YearFile& year) {
    const QString dates = year.from.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" - ") +
                          year.to.toString(QStringLiteral("dd-MM-yyyy"));
    return GetDocTypeCode(ZTISNullStr(q.value(0)).toInt()) + QStringLiteral(" prefix ") +
           ZTISNullStr(q.value(1)) + QStringLiteral(" number ") + ZTISNullStr(q.value(2)) +
           QStringLiteral(" contains this account in financial year ") + dates +
           QStringLiteral(" , therefore it can't be delete");
}

enum class Found { Nothing, Named, Failed };

Found yearNames(const YearContext& session, const QSqlDatabase& db, const YearFile& year,
                long long actId, WriteResult& st) {
    for (const UsageQuery& u : yearQueries()) {
        if (!tableExists(db, QString::fromLatin1(u.table))) continue;
        QVariantList values{session.intSelNewId, year.oldId};
        for (int i = 0; i < u.accountMarks; ++i) values << actId;
        QSqlQuery q = runQuery(db, QString::fromLatin1(u.sql), values);
        if (!q.isActive()) {
            st.note(UsageCheckFailed(year.dbName + QStringLiteral(": ") + q.lastError().text()));
            return Found::Failed;
        }
        if (!q.next()) continue;
        // A row without a document is told in the general words, which the
        // delete then repeats as its own refusal.
        st.note({u.namesDocument ? documentFound(q, year) : kPostedToAccount, kDeletionTitle,
                 MsgIcon::Critical});
        return Found::Named;
    }
    return Found::Nothing;
}

// True when one of the company's account defaults names the account, or
// when they cannot be read (the read's report then a note of st).
bool defaultsName(const YearContext& session, long long actId, WriteResult& st) {
    WriteResult read;
    const bool named =
        RecordExists(session.cnMst2,
                     QStringLiteral("SELECT 1 FROM ActDef1 WHERE NewId = ? AND "
                                    "(SupActId = ? OR ByDnActId = ?)"),
                     {session.intSelNewId, actId, actId}, read) ||
        (read && RecordExists(session.cnMst2,
                              QStringLiteral("SELECT 1 FROM ActDef2 WHERE NewId = ? AND "
                                             "(CrdActId1 = ? OR CrdActId2 = ?)"),
                              {session.intSelNewId, actId, actId}, read));
    st.noteFailure(read);
    if (named) st.note({kPostedToAccount, kDeletionTitle, MsgIcon::Critical});
    return named || !read;
}

}  // namespace

std::optional<Refusal> ReservedAccountRefusal(long long actId) {
    if (!isReservedId(actId)) return std::nullopt;
    return Refusal{{QStringLiteral("Upto 30 are reserved accounts, those cannot be deleted, it "
                                   "can be edited but can not be deleted."),
                    kTitleValidation, MsgIcon::Exclamation},
                   {}};
}

WriteResult AccountMayBeDeleted(const Session& session, long long actId) {
    WriteResult st;
    const auto refuse = [&st] {
        st.fail(UserMessage{kPostedToAccount, kDeletionTitle, MsgIcon::Critical});
        return st;
    };
    WriteResult yearsRead;
    const std::optional<QList<YearFile>> years = CompanyYearFiles(session, yearsRead);
    if (!years) {
        st.note(UsageCheckFailed(yearsRead.error.description));
        return refuse();
    }
    bool defaultsAsked = false;
    for (const YearFile& year : *years) {
        YearFileConnection cn(session, year);
        WriteResult ready;
        if (YearFileReady(cn, year, ready) != UsageResult::Free) {
            st.noteFailure(ready);
            return refuse();
        }
        if (yearNames(session, cn.db(), year, actId, st) != Found::Nothing) return refuse();
        // The defaults are the same for every year: asked once, after the
        // first year's documents, before the next year is opened.
        if (!defaultsAsked && defaultsName(session, actId, st)) return refuse();
        defaultsAsked = true;
    }
    if (!defaultsAsked && defaultsName(session, actId, st)) return refuse();
    return st;
}

WriteResult DeleteAccount(const YearContext& session, long long actId) {
    WriteResult st;
    Transaction tx(session.cnMst2);
    if (!tx.active()) {
        st.fail(tx.error());
        return st;
    }
    RowWriter w(session.cnMst2);
    int rows = 0;
    if (!w.exec(QStringLiteral("DELETE FROM ActMst WHERE ActId = ?"), {actId}, st, &rows))
        return st;
    if (rows == 0) {
        st.refuse(twoLines(QStringLiteral("Please search again."),
                           QStringLiteral("Current record is deleted.")));
        return st;
    }
    for (const char* table : {"ActExt", "ActDet", "ActLimit", "PrdSource", "PrtyWRate"}) {
        if (!w.hasTable(QString::fromLatin1(table))) continue;
        if (!w.exec(QStringLiteral("DELETE FROM %1 WHERE ActId = ?").arg(QLatin1String(table)),
                    {actId}, st))
            return st;
    }
    if (!tx.commit()) st.fail(tx.error());
    return st;
}

}  // namespace hal
