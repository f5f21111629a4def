#include "datamgmt/posting_checks.h"

#include "core/session.h"
#include "datamgmt/kind_lists.h"
#include "store/docstore.h"
#include "store/postings.h"

namespace hal::datamgmt {

namespace {

// One engine's postings as a pass sees them.
struct EnginePass {
    PostingEngine engine;
    QString header, lines, key, prefix;  // table and column names, fixed below
    std::span<const int> kinds;
    bool kindsAsText = false;
    bool examineUntied = true;    // the value update; the entry check leaves them
    bool compareNumbers = false;  // the stock check of the value update
    FailureForm form;
    bool retieUntied = true;     // an untied posting of a unique document gets its tie back
    bool stopOnFailure = false;  // a failed look-up ends the pass: nothing more is deleted
    // The bar walks every header of the kinds, not only those corrected, so
    // that a year needing no correction still shows its pass run to the end.
    bool barOverEveryHeader = false;
};

EnginePass stockPass(std::span<const int> kinds) {
    return {PostingEngine::Store,
            QStringLiteral("SF1"),
            QStringLiteral("SF2"),
            QStringLiteral("SF1Id"),
            QStringLiteral("DocPrefix"),
            kinds,
            false,
            true,
            true,
            FailureForm{kStockEntriesLabel}};
}

EnginePass accountPass(std::span<const int> kinds) {
    return {PostingEngine::Accounts,
            QStringLiteral("File1"),
            QStringLiteral("File2"),
            QStringLiteral("File1Id"),
            QStringLiteral("DocPref"),
            kinds,
            true,
            true,
            false,
            FailureForm{kAccountEntriesLabel}};
}

// The headers of the pass that may need a correction, oldest first.
QList<long long> candidates(DocStore& store, const Session& session, const EnginePass& p,
                            WriteResult& st) {
    QVariantList values{static_cast<int>(p.engine), session.intSelNewId, session.intSelOldId};
    const QString kinds = bindKinds(p.kinds, &values, p.kindsAsText);
    // C.Src: the source of the header's first tie (0 when the tie names
    // none), Null when it has no tie. The kinds are tested row by row: they
    // are most of the year, and a look-up by kind would reach every header
    // out of order. The limit keeps the inner select whole, so that each
    // header's tie is read once.
    QString wrong = QStringLiteral("(C.Src is not null and SP.SPId is null)");
    if (p.examineUntied) wrong += QStringLiteral(" or C.Src is null");
    if (p.compareNumbers)
        wrong += QStringLiteral(
            " or upper(trim(coalesce(SP.DocPref,''))) <> upper(trim(coalesce(C.Pref,'')))"
            " or coalesce(SP.DocNo,0) <> coalesce(C.No,0)");
    const QString sql =
        QStringLiteral(
            "Select C.Id from (Select H.%1 as Id, H.DocDate as D, H.%4 as Pref, H.DocNo as No, "
            "(Select coalesce(T.MdlFrTrnId, 0) from MdlsDefM T where T.EngnFrTrnId = H.%1 and "
            "T.EngnId = ? order by T.MdlDefMId limit 1) as Src "
            "from %2 H where H.NewId = ? and H.OldId = ? and +H.DocId in (%3) limit -1) C "
            "left join SP on SP.SPId = C.Src where (%5) order by C.D, C.Id")
            .arg(p.key, p.header, kinds, p.prefix, wrong);
    return idsOf(store, sql, values, p.form, st);
}

// How many headers of the pass's kinds the year holds.
int headerCount(DocStore& store, const Session& session, const EnginePass& p, WriteResult& st) {
    QVariantList values{session.intSelNewId, session.intSelOldId};
    const QString kinds = bindKinds(p.kinds, &values, p.kindsAsText);
    const QString sql =
        QStringLiteral("Select count(%1) from %2 where NewId = ? and OldId = ? and DocId in (%3)")
            .arg(p.key, p.header, kinds);
    WriteResult read;
    const QVariantList counted = store.column(sql, values, read);
    if (!read.ok && st.ok) st = inForm(p.form, read);
    return counted.isEmpty() ? 0 : counted.first().toInt();
}

void deletePosting(DocStore& store, const EnginePass& p, long long headerId, WriteResult& st) {
    store.exec(QStringLiteral("Delete from %1 where %2 = ?").arg(p.lines, p.key), {headerId}, st);
    store.exec(QStringLiteral("Delete from %1 where %2 = ?").arg(p.header, p.key), {headerId}, st);
}

// The one document an untied posting can belong to: its kind, prefix and
// number exist once in the year, with no posting to this engine yet.
long long documentToRetie(DocStore& store, const EnginePass& p, const QVariantList& h,
                          WriteResult& st) {
    const int docId = h[0].toInt();
    const QString prefix = normalizedPrefix(h[1].toString());
    QVariantList docs;
    for (const QVariant& id : store.column(
             QStringLiteral("Select SPId from SP where DocId = ? and DocNo = ? and NewId = ? and "
                            "OldId = ? order by SPId"),
             {docId, h[2], h[4], h[5]}, st)) {
        const auto doc =
            store.firstRow(QStringLiteral("Select DocPref from SP where SPId = ?"), {id}, st);
        if (doc && normalizedPrefix((*doc)[0].toString()) == prefix) docs << id;
    }
    if (docs.size() != 1) return 0;
    const long long spId = docs[0].toLongLong();
    if (findTie(store, moduleOfKind(docId), p.engine, spId, st)) return 0;
    return spId;
}

void correctPosting(DocStore& store, const EnginePass& p, long long headerId, WriteResult& st) {
    const auto h = store.firstRow(
        QStringLiteral("Select DocId, %1, DocNo, DocDate, NewId, OldId from %2 where %3 = ?")
            .arg(p.prefix, p.header, p.key),
        {headerId}, st);
    if (!h) return;  // gone meanwhile
    const auto tie = store.firstRow(
        QStringLiteral("Select MdlDefMId, MdlFrTrnId from MdlsDefM where EngnFrTrnId = ? and "
                       "EngnId = ? order by MdlDefMId"),
        {headerId, static_cast<int>(p.engine)}, st);
    if (!st) return;
    if (!tie) {
        if (!p.examineUntied) return;
        if (!p.retieUntied) {
            deletePosting(store, p, headerId, st);
            return;
        }
        if (const long long spId = documentToRetie(store, p, *h, st)) {
            writeTie(store, moduleOfKind((*h)[0].toInt()), spId, (*h)[3].toDate(), p.engine,
                     headerId, st);
            return;
        }
        if (st) deletePosting(store, p, headerId, st);
        return;
    }
    const auto doc = store.firstRow(QStringLiteral("Select DocPref, DocNo from SP where SPId = ?"),
                                    {(*tie)[1]}, st);
    if (!st) return;
    if (doc) {
        if (!p.compareNumbers) return;
        if (normalizedPrefix((*doc)[0].toString()) == normalizedPrefix((*h)[1].toString()) &&
            (*doc)[1].toLongLong() == (*h)[2].toLongLong())
            return;
    }
    deletePosting(store, p, headerId, st);
    store.exec(QStringLiteral("Delete from MdlsDefM where MdlDefMId = ?"), {(*tie)[0]}, st);
}

// Each failure a note of `told` in order; with stopOnFailure a failed read
// or correction is the failure and ends the pass.
void runPass(Session& session, const EnginePass& p, CheckProgress& progress, WriteResult& told) {
    const auto tell = [&](const WriteResult& r) {
        if (p.stopOnFailure)
            told.take(r);
        else
            told.noteFailure(r);
        return r.ok;
    };
    DocStore& store = docStoreOf(session);
    WriteResult read;
    const QList<long long> ids = candidates(store, session, p, read);
    if (!tell(read) && p.stopOnFailure) return;
    int headers = int(ids.size());
    if (p.barOverEveryHeader) {
        WriteResult counted;
        headers = qMax(headers, headerCount(store, session, p, counted));
        tell(counted);
    }
    if (headers == 0) return;
    progress.range(headers);
    for (long long id : ids) {
        if (!tell(runCorrection(store, p.form,
                                [&](WriteResult& st) { correctPosting(store, p, id, st); })) &&
            p.stopOnFailure)
            return;
        progress.advance();
    }
    // The headers that needed nothing were passed over as well.
    if (headers > ids.size()) progress.advance(headers - int(ids.size()));
}

// A second or later tie of one source document to the accounts or store
// engine, in the order of source, engine and key.
void removeDuplicates(Session& session, int mdlId, CheckProgress& progress, WriteResult& told) {
    DocStore& store = docStoreOf(session);
    const FailureForm form{kDuplicateEntriesLabel};
    WriteResult read;
    const QList<long long> ids = idsOf(
        store,
        QStringLiteral(
            "Select T.MdlDefMId from MdlsDefM T where T.MdlId = ? and T.EngnId in (?, ?) "
            "and exists (Select 1 from MdlsDefM E where E.MdlFrTrnId = T.MdlFrTrnId "
            "and E.MdlId = T.MdlId and E.EngnId = T.EngnId and E.MdlDefMId < "
            "T.MdlDefMId) order by T.MdlFrTrnId, T.EngnId, T.MdlDefMId"),
        {mdlId, static_cast<int>(PostingEngine::Accounts), static_cast<int>(PostingEngine::Store)},
        form, read);
    told.noteFailure(read);
    if (ids.isEmpty()) return;
    progress.range(int(ids.size()));
    for (long long id : ids) {
        told.noteFailure(runCorrection(store, form, [&](WriteResult& st) {
            const auto tie = store.firstRow(
                QStringLiteral("Select EngnId, EngnFrTrnId from MdlsDefM where MdlDefMId = ?"),
                {id}, st);
            if (!tie) return;
            const EnginePass p = (*tie)[0].toInt() == static_cast<int>(PostingEngine::Accounts)
                                     ? accountPass({})
                                     : stockPass({});
            deletePosting(store, p, (*tie)[1].toLongLong(), st);
            store.exec(QStringLiteral("Delete from MdlsDefM where MdlDefMId = ?"), {id}, st);
        }));
        progress.advance();
    }
}

}  // namespace

WriteResult CheckStockEntries(Session& session, CheckProgress& progress) {
    WriteResult told;
    runPass(session, stockPass(stockCheckKinds()), progress, told);
    return told;
}

WriteResult CheckAccountEntries(Session& session, CheckProgress& progress) {
    WriteResult told;
    runPass(session, accountPass(accountCheckKinds()), progress, told);
    return told;
}

WriteResult CheckDuplicateEntries(Session& session, CheckProgress& progress) {
    constexpr int kModuleTwo = 2, kModuleTwentySix = 26;
    WriteResult told, st;
    const bool any = docStoreOf(session)
                         .firstRow(QStringLiteral("Select MdlDefMId from MdlsDefM where MdlId = ? "
                                                  "limit 1"),
                                   {kModuleTwo}, st)
                         .has_value();
    if (!st) {
        told.noteFailure(inForm(FailureForm{kDuplicateEntriesLabel}, st));
        return told;
    }
    if (!any) return told;  // as the check always did: without module 2, module 26 is not examined
    removeDuplicates(session, kModuleTwo, progress, told);
    removeDuplicates(session, kModuleTwentySix, progress, told);
    return told;
}

WriteResult CheckAndCorrectEntries(Session& session, CheckProgress& progress) {
    EnginePass stock = stockPass(receiptDispatchKinds());
    stock.examineUntied = false;
    stock.compareNumbers = false;
    stock.barOverEveryHeader = true;
    EnginePass accounts = accountPass(entryCheckAccountKinds());
    accounts.examineUntied = false;
    accounts.barOverEveryHeader = true;
    WriteResult told;
    runPass(session, stock, progress, told);
    runPass(session, accounts, progress, told);
    return told;
}

// The purges: every posting of the kinds whose tie or tied document is
// missing goes; untied postings are not tied again and numbers are not
// compared. The bar counts every posting of the kinds.
namespace {
WriteResult purgePass(Session& session, EnginePass p, CheckProgress& progress) {
    p.compareNumbers = false;
    p.retieUntied = false;
    p.stopOnFailure = true;
    p.barOverEveryHeader = true;
    WriteResult told;
    runPass(session, p, progress, told);
    return told;
}
}  // namespace

WriteResult PurgeOrphanAccountPostings(Session& session, CheckProgress& progress) {
    return purgePass(session, accountPass(accountCheckKinds()), progress);
}

WriteResult PurgeOrphanStockPostings(Session& session, CheckProgress& progress) {
    return purgePass(session, stockPass(receiptDispatchKinds()), progress);
}

}  // namespace hal::datamgmt
