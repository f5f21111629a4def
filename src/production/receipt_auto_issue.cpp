/*
 * Turns the product lines of a production receipt into sources for automatic production, has them
 * planned as an issue dated as the receipt, and writes that plan through the same document store.
 * Both public functions run the same routine and differ in the number of bill levels and in
 * whether the "For Product" name is looked up. The caller's WriteResult runs through every step,
 * and a failure or refusal in it stops the work before anything is written here.
 */
#include "production/receipt_auto_issue.h"

#include <QHash>

#include "core/query.h"
#include "core/session.h"
#include "production/auto_production.h"
#include "production/production_document.h"
#include "store/docstore.h"

namespace hal::production {
namespace {

// The company's product named by a "For Product" cell, compared trimmed and
// upper-cased; 0 when none.
long long productByName(const Session& s, const QString& name, QHash<QString, long long>& seen,
                        WriteResult& st) {
    const QString key = name.trimmed().toUpper();
    if (key.isEmpty()) return 0;
    auto it = seen.constFind(key);
    // A name not found is kept as 0 too, so a repeated name costs one query; a failed query is not
    // kept.
    if (it != seen.constEnd()) return *it;
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("Select PrdId from PrdMst where NewId = ? And "
                                          "Upper(Trim(PrdName)) = ? Order By PrdId Limit 1"),
                           {s.intSelNewId, key});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        // This 0 looks like "no such product", so the caller must test st after each look-up.
        return 0;
    }
    const long long id = q.next() ? q.value(0).toLongLong() : 0;
    seen.insert(key, id);
    return id;
}

void writeReceiptIssue(Session& s, DocStore& store, const Document& receipt, const PdnLines& lines,
                       bool isNew, int levels, bool forProduct, WriteResult& st) {
    // When the save has already failed, no issue is planned.
    if (!st) return;
    QList<AutoSource> sources;
    QHash<QString, long long> names;
    for (int r = 1; r <= lines.lineCount(); ++r) {
        const long long prdId = lines.id(r, pcol::PrdId);
        if (prdId <= 0) continue;
        AutoSource a;
        // The serial the receipt's own line is stored under.
        const int sr = int(lines.number(r, pcol::Sr));
        // Without a positive serial the row's position stands in: serial 0 on row 3 gives 3.
        a.srNo = sr > 0 ? sr : r;
        a.prdId = prdId;
        a.qty = lines.number(r, pcol::Qty);  // Qty Produced
        a.remark = lines.cell(r, pcol::Remark);
        a.name = lines.cell(r, pcol::Name);
        if (forProduct) a.prdId2 = productByName(s, lines.cell(r, pcol::ForProduct), names, st);
        if (!st) return;
        sources << a;
    }
    AutoProductionMode mode;
    mode.issue = true;
    mode.issueLevels = levels;
    AutoProductionPlan plan;
    QString refusal;
    const DocumentHeader& h = receipt.header;
    if (!planAutoProduction(s, mode, sources, h.docDate, plan, refusal)) {
        st.refuse(refusal);
        return;
    }
    // The issue has no party; it carries the receipt's narration.
    DocumentHeader source = h;
    // Cleared on the copy, so the receipt's own header keeps its party.
    source.grp1Id = 0;
    source.act1Id = 0;
    writeAutoProduction(store, plan, source, h.more.value(QStringLiteral("DocRmk")).toString(),
                        isNew, st);
}

}  // namespace

void SaveReceiptAutoIssue(Session& session, DocStore& store, const Document& receipt,
                          const PdnLines& lines, bool isNew, bool forProduct, WriteResult& st) {
    writeReceiptIssue(session, store, receipt, lines, isNew, 3, forProduct, st);
}

void SaveByProductAutoIssue(Session& session, DocStore& store, const Document& receipt,
                            const PdnLines& lines, bool isNew, WriteResult& st) {
    writeReceiptIssue(session, store, receipt, lines, isNew, 1, true, st);
}

}  // namespace hal::production
