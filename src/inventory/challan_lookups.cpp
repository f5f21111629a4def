/*
 * Gives the challan window what it reads from the databases: settings, numbers, departments,
 * rates, a saved challan and the search list. challanDocumentKind ties these reads to the document
 * controller by filling a DocumentKind with hooks that call the numbering functions here, the link
 * guards and the delete. When a product is chosen, putChallanProduct fills the grid row and asks
 * challanDefaultRate for the starting rate; loadChallan fills the same grid from a saved document.
 * Most reads that fail do not stop the work: they leave an empty or default value and add a note
 * to the caller's WriteResult, so callers must pass that result on to be shown.
 */
#include "inventory/challan_lookups.h"

#include "inventory/challan_save.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/values.h"
#include "inventory/goods_note.h"
#include "links/link_guards.h"
#include "links/link_records.h"
#include "printing/product_rates.h"
#include "security/passwords.h"
#include "settings/settings_company.h"
#include "settings/settings_document.h"
#include "stock/doc_lookups.h"
#include "store/doc_search.h"
#include "store/docstore.h"
#include "store/document_load.h"
#include "store/last_values.h"
#include "trade/trade_kind.h"

namespace hal::inventory {

namespace {

// Positions count from 1, as the settings texts are described: position 2 of "31" is "1". A text
// too short for the position gives an empty string, so a setting that was never written reads as
// not set. pos must be at least 1, since only the upper end is checked.
QString challanChar(const QString& text, int pos) {
    return pos <= text.size() ? QString(text.at(pos - 1)) : QString();
}

// The statement must select id, code and name in that order and take two bound values, the company
// first and then the text. The text is trimmed and lowered here because the callers' statements do
// the same to the column. When several rows match, the first one wins, so the callers' "order by
// DeptId" settles duplicates in favour of the lowest id. No match gives id 0.
Department departmentWhere(const Session& s, const QString& sql, const QString& typed) {
    Department d;
    QSqlQuery q = runQuery(s.cnMst, sql, {s.intSelNewId, typed.trimmed().toLower()});
    if (!q.next()) return d;
    d.id = q.value(0).toLongLong();
    d.code = q.value(1).toString();
    d.name = q.value(2).toString();
    return d;
}

}  // namespace

ChallanSettings readChallanSettings(Session& s, const ChallanKind& kind, WriteResult& told) {
    ChallanSettings st;
    WriteResult read;
    st.docSet1 = settings::readDocSetTexts(s.cnSet, s.intSelNewId, kind.docId, read).set1;
    told.noteFailure(read);
    st.docSetMode = postext::readInt(st.docSet1, 1);
    // Starts from a clean result, so that a failure of the first read is not noted a second time
    // with the next one.
    read = WriteResult();
    const QString newRes1 = settings::readNewRes1(s.cnSys, s.intSelNewId, read);
    told.noteFailure(read);
    st.stockControl = challanChar(newRes1, 8);
    st.rateSource = postext::readInt(newRes1, 18);
    const QString set1 = GetSqlTextNoted(
        s.cnSet, QStringLiteral("select Set1 from SYSSet where NewId = ?"), {s.intSelNewId}, told);
    // The second character switches the mode on and the first one names it: "32" gives "3", while
    // "31" or a lone "3" gives "0". An empty text skips this and leaves the default of
    // ChallanSettings.
    if (!set1.isEmpty())
        st.autoEntryMode =
            challanChar(set1, 2) == QLatin1String("2") ? challanChar(set1, 1) : QStringLiteral("0");
    // No answer counts as not valid.
    st.blnDocValid =
        GetDocValid(s.cnMst, s.intSelNewId, QStringLiteral("1"), kind.docId).value_or(false);
    return st;
}

long long nextChallanNo(Session& s, int docId, const QString& prefix, WriteResult& st) {
    const QList<int> series = GetGDNSeriesDocs(s.cnSet, s.intSelNewId, docId);
    if (series.isEmpty()) return nextDocumentNo(s, docId, prefix, st);
    long long next = 0;
    // Kinds that share a series must not hand out the same number, so the highest of their next
    // numbers is taken: 12, 15 and 9 give 15.
    for (int kind : series) {
        const long long n = nextDocumentNo(s, kind, prefix, st);
        // One kind without a number ends the search with 0, because a maximum over the remaining
        // kinds could be a number already used by the one that failed.
        if (n <= 0) return 0;
        next = std::max(next, n);
    }
    return next;
}

bool numberInOtherSeriesKind(Session& s, int docId, const QString& prefix, long long docNo,
                             WriteResult& st) {
    for (int kind : GetOtherGDNDocs(s.cnSet, s.intSelNewId, docId)) {
        // Each kind gets its own result, so a failure is noted once and does not colour the
        // look-up of the next kind.
        WriteResult read;
        const long long found = findDocument(s, kind, prefix, docNo, read);
        st.noteFailure(read);
        if (found > 0) return true;
    }
    return false;
}

// The hooks outlive this call. They hold session, prompter and, for the delete, kind by reference,
// so all three must live as long as the returned DocumentKind; docId and linksAllow are copied
// into them.
DocumentKind challanDocumentKind(Session& session, const ChallanKind& kind, Prompter& prompter) {
    const int docId = kind.docId;
    DocumentKind k = tradeDocumentKind(session, prompter, [docId] { return docId; });
    k.formName = kind.formName;
    k.caption = kind.caption;
    k.closeDefaultsToNo = true;
    k.nextNumber = [&session, docId](const QString& prefix, WriteResult& told) {
        return nextChallanNo(session, docId, prefix, told);
    };
    k.numberTaken = [&session, docId](const QString& prefix, long long number, WriteResult& told) {
        // The message is added only when a clash is found; a free number passes without one.
        if (!numberInOtherSeriesKind(session, docId, prefix, number, told)) return false;
        told.note(UserMessage{kSeriesClashMessage, QStringLiteral("Informative message"),
                              MsgIcon::Information});
        return true;
    };
    k.addQuestion = kChallanQuestion;
    k.noRecordsTitle = kChallanSearchTitle;
    k.lastOfSeries = QStringLiteral("Last DC of the series");
    k.firstOfSeries = QStringLiteral("First DC of the series");
    // A linked or consumed challan is refused before the password is asked: a
    // status that cannot be read is told first, then the guards' refusal.
    auto linksAllow = [&session, docId](long long spId, BaseChange change) {
        WriteResult st;
        const QString stts =
            GetSqlTextNoted(session.cnDat, QStringLiteral("Select SttsId from SP where SPId = ?"),
                            {spId}, st)
                .trimmed();
        st.take(linksAllowChange(session, spId, docId, stts, change));
        return st;
    };
    k.mayEdit = [&session, &prompter, linksAllow](long long spId, WriteResult& told) {
        // The guards run first, so nobody is asked for a password for a challan that cannot be
        // changed anyway.
        const WriteResult links = linksAllow(spId, BaseChange::Edit);
        if (!links) {
            told.take(links);
            return false;
        }
        // What the guards told is heard before the password is asked.
        links.show(prompter);
        return CheckEditDeletePassword(session, prompter);
    };
    k.mayDelete = [linksAllow](long long spId, WriteResult& told) {
        // No password is asked in this hook, so the notes stay in told for the controller instead
        // of being shown on the prompter at once.
        told.take(linksAllow(spId, BaseChange::Delete));
        return told.ok;
    };
    k.erase = [&session, &kind](long long spId, WriteResult& told) {
        told.take(DeleteChallan(session, kind, spId));
        return told.ok;
    };
    k.deleteQuestion = kChallanDeleteQuestion;
    return k;
}

Department departmentByCode(const Session& s, const QString& code) {
    return departmentWhere(
        s,
        QStringLiteral("Select DeptId, DeptCode, DeptName from DeptMst where NewId "
                       "= ? and lower(trim(DeptCode)) = ? order by DeptId"),
        code);
}

Department departmentByName(const Session& s, const QString& name) {
    return departmentWhere(
        s,
        QStringLiteral("Select DeptId, DeptCode, DeptName from DeptMst where NewId "
                       "= ? and lower(trim(DeptName)) = ? order by DeptId"),
        name);
}

QList<Department> departments(const Session& s) {
    QList<Department> out;
    // A department without a location counts as location 0, so it is listed only when the
    // session's location is 0. The look-ups by code and by name do not filter by location.
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("Select DeptId, DeptCode, DeptName from DeptMst where "
                                          "NewId = ? and coalesce(LocId, 0) = ? order by DeptName"),
                           {s.intSelNewId, s.intLocId});
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

void putLineProduct(ChallanLines& lines, int row, const GoodsProduct& p, const QString& typed,
                    bool byCode) {
    const ChallanColumns& c = lines.col();
    lines.setCell(row, c.prdId, QString::number(p.prdId));
    // The cell the user typed in keeps the text as typed, and only the other one is filled from
    // the master. Typing "ab1" for the code AB1 leaves "ab1" in the code cell.
    lines.setCell(row, c.code, byCode ? typed : p.code);
    lines.setCell(row, c.name, byCode ? p.name : typed);
    lines.setCell(row, c.unitId, QString::number(p.unitId));
    lines.setCell(row, c.unit, p.unitName);
}

void putChallanProduct(Session& session, ChallanLines& lines, int row, const GoodsProduct& p,
                       const QString& typed, bool byCode, const QDate& date, long long partyId,
                       WriteResult& told, bool byEnter) {
    const ChallanColumns& c = lines.col();
    const ChallanForm form = lines.kind().form;
    putLineProduct(lines, row, p, typed, byCode);
    // A negative column index means that this kind's grid has no such column.
    if (c.stock >= 0) lines.setCell(row, c.stock, FormatAmount(lines.closingStock(p.prdId), 2));
    // The process screen counts a product without decimals to two.
    if (c.decimals >= 0 && (form == ChallanForm::ReSale || !byCode))
        lines.setCell(
            row, c.decimals,
            QString::number(form == ChallanForm::Process && p.decimals <= 0 ? 2 : p.decimals));
    // A product entered by code stops short of this block: its quantity, rate and amount cells are
    // left as they are.
    if (!byCode) {
        if (form == ChallanForm::Process) {
            lines.setCell(row, c.unit2Id, QString::number(p.unit2Id));
            lines.setCell(row, c.convUnit, p.unit2Name);
            lines.setCell(row, c.unitConv, plainNumber(p.unitConv));
            lines.setCell(row, c.conv, lines.quantityText(row, p.unitConv));
        }
        lines.setCell(row, c.qty, lines.quantityText(row, 1));
        // Only the sale screen takes its rate by the company's rate source;
        // the others take the rate list's.
        const QString rate = challanDefaultRate(session, lines.settings, date, p.prdId, partyId,
                                                form == ChallanForm::Sale && byEnter, told);
        lines.setCell(row, c.rate, rate);
        // The quantity has just been set to 1, so the amount equals the rate.
        lines.setCell(row, c.amount, rate);
    }
    lines.keepEntryRow();
}

QString challanDefaultRate(Session& s, const ChallanSettings& settings, const QDate& date,
                           long long prdId, long long partyId, bool byEnter, WriteResult& told) {
    double rate = 0;
    // Both conditions are needed. putChallanProduct passes byEnter as true only for the sale form,
    // which is how the other forms reach the rate list even under rate source 7. The two sources
    // are not combined: a 0 from the order look-up stays 0.
    if (byEnter && settings.rateSource == 7) {
        rate = notedRead(told, [&](WriteResult& read) {
            return GetLastDocValue(s.cnDat, prdId, 1, s.intSelNewId, s.intSelOldId, kLastDocLatest,
                                   kLastDocOrderRate, read);
        });
    } else
        rate = GetProductRate(s, date, prdId, partyId, kRateSales);
    return FormatAmount(rate, 2);
}

namespace {

// A saved challan line as the grid shows it.
struct ChallanSavedLine {
    long long prdId = 0, unitId = 0, packId = 0, unit2Id = 0;
    // On the process form qty4 is shown as the balance and qty5 as the quantity in the second
    // unit.
    double qty = 0, rate = 0, qty4 = 0, qty5 = 0, packs = 0;
    QString remark, reason;
};

// Where a challan keeps its header and lines.
struct ChallanColumnMap {
    static constexpr DocumentTables tables = kTradeDocumentTables;
    template <class Each>
    static void header(ChallanHeader& h, Each&& each) {
        eachNumberColumn(each, h.docPref, h.docNo, h.docDate);
        eachStockNoteColumn(h, each, h.act1Id, h.bomId, h.outPrdId, h.outQty);
    }
    template <class Each>
    static void line(ChallanSavedLine& l, Each&& each) {
        eachLineQuantityColumn(l, each);
        eachStockLineColumn(each, l.packId, l.packs, l.remark, l.qty4, l.qty5, l.unit2Id);
        // The line's reason is stored in the column RgEntNo.
        each("RgEntNo", l.reason);
    }
};

}  // namespace

bool loadChallan(Session& s, const ChallanKind& kind, long long spId, ChallanHeader& shown,
                 ChallanLines& lines) {
    // Everything is read into locals first, so a challan that cannot be loaded or has no lines
    // leaves the caller's header and grid untouched.
    ChallanHeader h;
    QList<ChallanSavedLine> rows;
    WriteResult read;
    if (!loadDocument(docStoreOf(s), spId, ChallanColumnMap{}, h, rows, read,
                      DocumentScope{s.intSelNewId, s.intSelOldId, kind.docId}) ||
        rows.isEmpty())
        return false;
    h.spId = spId;
    // act1Id points into DeptMst for a department kind and into ActMst otherwise, so the kind must
    // match the document or a wrong name would be shown.
    QSqlQuery party = runQuery(
        s.cnMst,
        kind.department ? QStringLiteral("Select DeptCode, DeptName from DeptMst where DeptId = ?")
                        : QStringLiteral("Select ActUsrCode1, ActName from ActMst where ActId = ?"),
        {h.act1Id});
    if (party.next()) {
        h.partyCode = party.value(0).toString();
        h.partyName = party.value(1).toString();
    }
    shown = h;

    const ChallanColumns& c = lines.col();
    lines.reset();
    // Set after reset(), so that the flag holds this challan's state whatever reset() clears.
    lines.linked = h.linked();
    // A missing master row gives an empty text, which leaves one cell blank instead of ending the
    // load.
    auto text = [&s](const QString& sql, long long id, int column = 0) {
        QSqlQuery q = runQuery(s.cnMst, sql, {id});
        return q.next() ? q.value(column).toString() : QString();
    };
    for (int r = 0; r < rows.size(); ++r) {
        const ChallanSavedLine& l = rows[r];
        // The grid already has its first row after reset(), so only the later lines append one.
        if (r > 0) lines.appendRow();
        QSqlQuery p =
            runQuery(s.cnMst,
                     QStringLiteral(
                         "Select PrdCode, PrdName, PrdExt1, UnitConv from PrdMst where PrdId = ?"),
                     {l.prdId});
        // A product no longer in the master loses its code and name here, but its id, quantity and
        // rate still come from the saved line.
        const bool found = p.next();
        lines.setCell(r, c.code, found ? p.value(0).toString() : QString());
        lines.setCell(r, c.name, found ? p.value(1).toString() : QString());
        if (c.decimals >= 0) {
            const int d = found ? postext::readInt(p.value(2).toString(), 3) : 0;
            // The process screen counts a product without decimals to two.
            lines.setCell(r, c.decimals,
                          QString::number(kind.form == ChallanForm::Process && d <= 0 ? 2 : d));
        }
        lines.setCell(r, c.prdId, QString::number(l.prdId));
        lines.setCell(r, c.unitId, QString::number(l.unitId));
        lines.setCell(r, c.packId, QString::number(l.packId));
        lines.setCell(
            r, c.qty,
            kind.form == ChallanForm::Sale ? plainNumber(l.qty) : lines.quantityText(r, l.qty));
        lines.setCell(r, c.rate, FormatAmount(l.rate, 2));
        lines.setCell(r, c.srcRate, FormatAmount(l.rate, 2));
        // Worked out again from quantity and rate: 3 at 12.5 gives 37.5, shown with two decimals.
        lines.setCell(r, c.amount, FormatAmount(l.qty * l.rate, 2));
        lines.setCell(
            r, c.unit,
            text(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), l.unitId));
        lines.setCell(r, c.packs, plainNumber(l.packs));
        lines.setCell(
            r, c.method,
            text(QStringLiteral("Select PackType from PackMst where TypeId = ?"), l.packId));
        lines.setCell(r, c.remark, l.remark);
        lines.setCell(r, c.reason, l.reason);
        if (kind.form == ChallanForm::Process) {
            // Copies the text of the quantity cell, not l.qty, so it must come after that cell is
            // filled; both then start out identical.
            lines.setCell(r, c.savedQty, lines.cell(r, c.qty));
            lines.setCell(r, c.balance, plainNumber(l.qty4));
            lines.setCell(r, c.unit2Id, QString::number(l.unit2Id));
            lines.setCell(
                r, c.convUnit,
                text(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), l.unit2Id));
            lines.setCell(r, c.conv, lines.quantityText(r, l.qty5));
            // The conversion factor comes from the product master as it stands now, not from the
            // saved line, while the converted quantity above is the saved one.
            lines.setCell(r, c.unitConv, plainNumber(found ? p.value(3).toDouble() : 0.0));
        }
    }
    lines.appendRow();
    return true;
}

QString shownChallanCaption(const ChallanKind& kind, bool linked) {
    // Built from baseCaption each time, so repeated calls cannot pile up the suffix.
    return linked ? kind.baseCaption + QStringLiteral("   (Linked)") : kind.baseCaption;
}

QList<ChallanSearchRow> challanSearchRows(Session& s, const ChallanKind& kind, WriteResult& told) {
    QList<ChallanSearchRow> out;
    QHash<long long, QString> departments;
    const QList<DocSearchRow> found =
        notedRead(told, [&](WriteResult& read) { return searchDocuments(s, kind.docId, read); });
    // Taken by value because the party is replaced below before the cells are made from the row.
    for (DocSearchRow d : found) {
        // An issue to a department names the department, not an account.
        if (kind.department) {
            // Tests for the key, not for a non-empty name, so a department whose name is empty or
            // cannot be read is asked for once, and its failure noted once, however many challans
            // it has.
            if (!departments.contains(d.act1Id))
                departments.insert(
                    d.act1Id,
                    GetSqlTextNoted(s.cnMst,
                                    QStringLiteral("Select DeptName from DeptMst where DeptId = ?"),
                                    {d.act1Id}, told));
            d.party = departments.value(d.act1Id);
        }
        out.append({d.spId, searchCells(d)});
    }
    return out;
}

}  // namespace hal::inventory
