/*
 * Stores, reads, lists and deletes hundis, each a Hundi1 header with its Hundi2 lines. Invoices
 * offered by UnhundiedInvoices turn into lines through PickerInvoice::line, and SaveHundi writes
 * them after the header in one recipe whose steps share the new key. Because time passes between
 * picking and saving, each invoice is looked up again just before its line is written. The same
 * lookup guards the deletion of an invoice. SaveHundi does not call ValidateHundi, so a caller has
 * to run those checks first.
 */
#include "sales/hundi.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "store/postings.h"
#include "store/save_recipe.h"

namespace hal::sales {

namespace {

// Text widths of Hundi2.
constexpr int kPoNoWidth = 20;
// Serves both GRNO and CENVATNO. A longer text in either is refused by SaveHundi, whereas a PONo
// is cut to its width.
constexpr int kGrNoWidth = 30;

// Only the first ten characters count, so "2018-04-01T00:00:00" gives 1 April 2018. A Null or a
// text in another form gives an invalid QDate.
QDate storedDate(const QVariant& v) {
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// An empty text is stored as typed, not as Null.
QString typed(const QString& text) {
    // Qt SQL binds a null QString as Null, but an empty one that is not null as an empty text.
    return text.isNull() ? QStringLiteral("") : text;
}

// Prefix " A/ " with number 12 gives "A/12"; an empty prefix leaves the bare number. The number is
// not padded.
QString numberText(const QString& prefix, long long no) {
    return prefix.trimmed() + QString::number(no);
}

// The controls a refused check sends the focus to.
const QString kHundiDocNo = QStringLiteral("TxtDocNo");
const QString kHundiGrid = QStringLiteral("fg");
const QString kHundiParty = QStringLiteral("CboParty");
const QString kHundiFinancer = QStringLiteral("cboFinancer");

Refusal validation(const QString& text, const QString& focus) {
    return {UserMessage{text, kTitleValidation, MsgIcon::Information}, focus};
}

// Differs from validation() only in its title; the checks before the picker use it.
Refusal information(const QString& text, const QString& focus) {
    return {UserMessage{text, QStringLiteral("Information"), MsgIcon::Information}, focus};
}

// The invoice already on a hundi: its number, for the refusals.
std::optional<QString> hundiOfInvoice(RowWriter& w, long long spId, WriteResult& st) {
    // The inner join finds only lines that still have a header. With several such lines the lowest
    // Hundi2Id decides which number is named. Neither company nor year limits the search.
    auto row = w.firstRow(QStringLiteral("Select H.DocPref, H.DocNo from Hundi2 L Join Hundi1 H "
                                         "On H.Hundi1Id = L.Hundi1Id where L.SPid = ? Order By "
                                         "L.Hundi2Id"),
                          {spId}, st);
    if (!row) {
        // A line whose header is gone still holds the invoice.
        auto line =
            w.firstRow(QStringLiteral("Select Hundi1Id from Hundi2 where SPid = ?"), {spId}, st);
        // No value means that no line was found, an empty text that a line exists without its
        // header. Callers must also look at st before they take a missing value as "free", since a
        // read can fail.
        if (!line) return std::nullopt;
        return QString();
    }
    return numberText((*row)[0].toString(), (*row)[1].toLongLong());
}

// The hundi's header under its key.
void writeHundiHeader(RowWriter& w, const YearContext& year, const Hundi& hundi, long long id,
                      WriteResult& st) {
    // The prefix is stored trimmed and in capitals, the same form FindHundi compares with. NewId
    // and OldId tie the hundi to the selected company and year, and FindHundi and ListHundis
    // filter on NewId.
    w.insertRow(QStringLiteral("Hundi1"),
                RowValues()
                    .set(QStringLiteral("Hundi1Id"), QVariant(id))
                    .set(QStringLiteral("NewId"), year.intSelNewId)
                    .set(QStringLiteral("OldId"), year.intSelOldId)
                    .set(QStringLiteral("LocId"), 0)
                    .set(QStringLiteral("GdnId"), 0)
                    .set(QStringLiteral("DocPref"), hundi.docPref.trimmed().toUpper())
                    .set(QStringLiteral("DocNo"), QVariant(hundi.docNo))
                    .set(QStringLiteral("DocDate"), hundi.docDate)
                    .set(QStringLiteral("ActId1"), QVariant(hundi.partyId))
                    .set(QStringLiteral("ActId2"), QVariant(hundi.financerId)),
                st);
}

// One line per invoice, each refused when another user put the invoice on a
// hundi since it was picked.
void writeHundiLines(RowWriter& w, const Hundi& hundi, long long id, WriteResult& st) {
    // SrNo follows the order of hundi.lines and starts at 1, as it is raised before use.
    int srNo = 0;
    for (const HundiLine& l : hundi.lines) {
        if (!st) return;
        // The lookup runs on the connection that writes, so it also sees lines inserted earlier in
        // this loop. An invoice listed twice in one hundi is therefore refused at its second line,
        // with this hundi's own number in the message.
        if (auto other = hundiOfInvoice(w, l.spId, st)) {
            st.refuse(
                QStringLiteral("Invoice %1 is already on hundi %2.").arg(l.invoiceNo(), *other));
            return;
        }
        // The key is asked for line by line, after the line before has been inserted. The test of
        // st that follows also catches a failed lookup above, so no line is written on an
        // unanswered question.
        const long long lineId =
            w.nextKey(QStringLiteral("Hundi2"), QStringLiteral("Hundi2Id"), st);
        if (!st) return;
        const QString pref = l.docPref.trimmed().toUpper();
        // An empty prefix goes in as one blank, which LoadHundi trims away again. PONo is cut to
        // 20 characters, while GRNO and CENVATNO go in whole because SaveHundi has already refused
        // those above 30.
        w.insertRow(QStringLiteral("Hundi2"),
                    RowValues()
                        .set(QStringLiteral("Hundi2Id"), QVariant(lineId))
                        .set(QStringLiteral("Hundi1Id"), QVariant(id))
                        .set(QStringLiteral("SrNo"), ++srNo)
                        .set(QStringLiteral("DocId"), kHundiInvoiceKind)
                        .set(QStringLiteral("DocPref"), pref.isEmpty() ? QStringLiteral(" ") : pref)
                        .set(QStringLiteral("DocNo"), QVariant(l.docNo))
                        .set(QStringLiteral("DocDate"), l.docDate)
                        .set(QStringLiteral("DocAmt"), l.amount)
                        .set(QStringLiteral("SPid"), QVariant(l.spId))
                        .set(QStringLiteral("PONo"), typed(l.poNo.left(kPoNoWidth)))
                        .set(QStringLiteral("GRNO"), typed(l.grNo))
                        .set(QStringLiteral("CENVATNO"), typed(l.cenvatNo)),
                    st);
    }
}

}  // namespace

QString HundiLine::invoiceNo() const {
    return numberText(docPref, docNo);
}

Money Hundi::total() const {
    Money sum;
    for (const HundiLine& l : lines) sum += l.amount;
    return sum;
}

long long NextHundiNo(Session& session, WriteResult& st) {
    return GetNextId(session.cnDat, QStringLiteral("Select Max(DocNo) from Hundi1"), st,
                     QStringLiteral("Text DocPrefix Valide"));
}

// Both sides are trimmed and in capitals, and a stored Null counts as an empty prefix, so " a/ "
// finds "A/". If several headers match, the lowest Hundi1Id is taken.
long long FindHundi(Session& session, const QString& prefix, long long docNo, WriteResult& st) {
    return GetSqlValue(session.cnDat,
                       QStringLiteral("Select Hundi1Id from Hundi1 where "
                                      "UCase(Trim(Coalesce(DocPref,''))) = ? And DocNo = ? And "
                                      "NewId = ? Order By Hundi1Id"),
                       {prefix.trimmed().toUpper(), docNo, session.intSelNewId}, st)
        .toLongLong();
}

// Everything is read into a local hundi and copied out only at the end, so the caller's object
// stays as it was when the header is missing or either read fails.
bool LoadHundi(Session& session, long long id, Hundi& hundi, WriteResult& st) {
    QSqlQuery h = runQuery(session.cnDat,
                           QStringLiteral("Select DocPref, DocNo, DocDate, ActId1, ActId2 from "
                                          "Hundi1 where Hundi1Id = ?"),
                           {id});
    if (!h.isActive()) {
        st.fail(UserMessage{QStringLiteral("(Displaying) ") + h.lastError().text(),
                            QStringLiteral("INformation message"), MsgIcon::Information});
        return false;
    }
    // Returns false without touching st, which is how a caller tells a hundi that is not there
    // from a read that failed.
    if (!h.next()) return false;
    Hundi out;
    out.id = id;
    out.docPref = ZTISNullStr(h.value(0));
    out.docNo = h.value(1).toLongLong();
    out.docDate = storedDate(h.value(2));
    out.partyId = h.value(3).toLongLong();
    out.financerId = h.value(4).toLongLong();
    // Ordered by the line's own key rather than by SrNo.
    QSqlQuery l = runQuery(session.cnDat,
                           QStringLiteral("Select SPid, DocPref, DocNo, DocDate, DocAmt, PONo, "
                                          "GRNO, CENVATNO from Hundi2 where Hundi1Id = ? Order "
                                          "By Hundi2Id"),
                           {id});
    if (!l.isActive()) {
        st.fail(UserMessage{QStringLiteral("(Display1 body) ") + l.lastError().text(),
                            kTitleInformation, MsgIcon::Information});
        return false;
    }
    while (l.next()) {
        HundiLine line;
        line.spId = l.value(0).toLongLong();
        line.docPref = ZTISNullStr(l.value(1)).trimmed();
        line.docNo = l.value(2).toLongLong();
        line.docDate = storedDate(l.value(3));
        line.amount = Money::fromVariant(l.value(4));
        line.poNo = ZTISNullStr(l.value(5));
        line.grNo = ZTISNullStr(l.value(6));
        line.cenvatNo = ZTISNullStr(l.value(7));
        out.lines.append(line);
    }
    hundi = out;
    return true;
}

// Only the first failed check is reported, along with the control to go to. The typed text is
// passed beside the hundi because docNo alone could not tell an empty box from a typed 0; a text
// of blanks counts as empty.
std::optional<Refusal> ValidateHundi(const QString& typedDocNo, const Hundi& hundi) {
    if (typedDocNo.trimmed().isEmpty())
        return validation(QStringLiteral("Please enter the document number."), kHundiDocNo);
    if (hundi.lines.isEmpty())
        return validation(QStringLiteral("Please select at least one Invoice."), kHundiGrid);
    if (hundi.partyId <= 0)
        return validation(QStringLiteral("Please Select the Party Name."), kHundiParty);
    if (hundi.financerId <= 0)
        return validation(QStringLiteral("Please Select the Financer Name."), kHundiFinancer);
    return std::nullopt;
}

// The party is checked before the financer, so with neither chosen only the party is asked for.
std::optional<Refusal> CheckPickerChoice(long long partyId, long long financerId) {
    if (partyId <= 0) return information(QStringLiteral("Please select Party Name"), kHundiParty);
    if (financerId <= 0)
        return information(QStringLiteral("Please select Financer Name"), kHundiFinancer);
    return std::nullopt;
}

// Both refusals come before the recipe is built, so they write nothing. Afterwards the key, the
// header and the lines follow in that order, and the caller's hundi changes only when the recipe
// reports it as saved.
WriteResult SaveHundi(const YearContext& year, Hundi& hundi) {
    if (hundi.id > 0) {
        WriteResult refused;
        refused.refuse(QStringLiteral("This hundi is already saved."));
        return refused;
    }
    for (const HundiLine& l : hundi.lines) {
        // The limit itself is allowed: 30 characters pass, 31 are refused. The first line that is
        // too long ends the check and names its invoice.
        if (l.grNo.size() > kGrNoWidth || l.cenvatNo.size() > kGrNoWidth) {
            WriteResult refused;
            refused.refuse(QStringLiteral("GRNo and CENVATNo take at most %1 characters (invoice "
                                          "%2).")
                               .arg(kGrNoWidth)
                               .arg(l.invoiceNo()));
            return refused;
        }
    }
    RowWriter w(year.cnDat);
    long long id = 0;
    SaveRecipe recipe;
    // The lambdas capture id by reference: this step fills it while the recipe runs, and the two
    // document steps read it then. Capturing it by value would give them the 0 it holds now.
    recipe.add(SaveStage::Number, [&](WriteResult& st) {
        id = w.nextKey(QStringLiteral("Hundi1"), QStringLiteral("Hundi1Id"), st);
    });
    recipe.add(SaveStage::Document,
               [&](WriteResult& st) { writeHundiHeader(w, year, hundi, id, st); });
    // Added after the header, so that hundiOfInvoice can join a line just written to its header
    // and name the number.
    recipe.add(SaveStage::Document, [&](WriteResult& st) { writeHundiLines(w, hundi, id, st); });
    const SaveOutcome out = recipe.run(year.cnDat);
    // After a failed save the id stays 0, so the same hundi is not refused as already saved when
    // the user tries again.
    if (out.saved) hundi.id = id;
    return out.failure;
}

WriteResult DeleteHundi(Session& session, long long id) {
    // An id of 0 is that of a hundi not yet saved.
    if (id <= 0) {
        WriteResult refused;
        refused.refuse(QStringLiteral("Only a saved hundi can be deleted."));
        return refused;
    }
    return writeInTransaction(session.cnDat, [&](RowWriter& w, WriteResult& st) {
        // Lines go before their header, so that no line is left without one. No invoice row has to
        // change: the picker looks for the absence of a Hundi2 line, so the invoices are offered
        // again.
        w.exec(QStringLiteral("Delete from Hundi2 where Hundi1Id = ?"), {id}, st);
        int n = 0;
        w.exec(QStringLiteral("Delete from Hundi1 where Hundi1Id = ?"), {id}, st, &n);
        // No header removed means the hundi was already gone, which is reported as a failure. st
        // is tested first because n also stays 0 when the statement itself fails.
        if (st && n == 0) st.failDeleted();
    });
}

QString PickerInvoice::text() const {
    return numberText(docPref, docNo);
}

// grNo and cenvatNo are not taken from the invoice; if they stay unset, typed() stores them as
// empty texts.
HundiLine PickerInvoice::line() const {
    HundiLine l;
    l.spId = spId;
    l.docPref = docPref.trimmed();
    l.docNo = docNo;
    l.docDate = docDate;
    l.amount = amount;
    l.poNo = poNo;
    return l;
}

// The amount is a subquery, so an invoice without a matching voucher is still listed, with a Null
// handed to Money. The kind is bound as a text for F.DocId, which is compared as trimmed text, and
// as a number for S.DocId. The exclusion looks at Hundi2 alone, so even a line without its header
// keeps an invoice out of the list.
QList<PickerInvoice> UnhundiedInvoices(Session& session, long long partyId, WriteResult& st) {
    QList<PickerInvoice> out;
    // The party's index leads (the unary plus keeps the kind's indexes out:
    // they hold the whole year). The net is the amount of the invoice's own voucher (its tie of the
    // accounts engine), as the save posted it.
    QSqlQuery q = runQuery(
        session.cnDat,
        QStringLiteral(
            "Select S.SPId, S.DocPref, S.DocNo, S.DocDate, S.PONo, (Select F.DocAmt from MdlsDefM "
            "M Join File1 F On F.File1Id = M.EngnFrTrnId where M.MdlId = ? And M.EngnId = 1 And "
            "M.MdlFrTrnId = S.SPId And Trim(F.DocId) = ? Order By M.MdlDefMId Limit 1) from SP S "
            "where S.Act1Id = ? And +S.NewId = ? And +S.OldId = ? And +S.DocId = ? And Not Exists "
            "(Select 1 from Hundi2 L where L.SPid = S.SPId) Order By S.SPId"),
        {moduleOfKind(kHundiInvoiceKind), QString::number(kHundiInvoiceKind), partyId,
         session.intSelNewId, session.intSelOldId, kHundiInvoiceKind});
    if (!q.isActive()) {
        st.fail(UserMessage{QStringLiteral("(Popup list) ") + q.lastError().text(),
                            QStringLiteral("Information"), MsgIcon::Information});
        return out;
    }
    while (q.next()) {
        PickerInvoice i;
        i.spId = q.value(0).toLongLong();
        i.docPref = ZTISNullStr(q.value(1));
        i.docNo = q.value(2).toLongLong();
        i.docDate = storedDate(q.value(3));
        i.poNo = ZTISNullStr(q.value(4));
        i.amount = Money::fromVariant(q.value(5));
        out.append(i);
    }
    return out;
}

// The grouped subquery gives each hundi its lowest and highest Hundi2Id, and the joins fetch those
// two lines. As the joins are inner ones, a hundi without lines drops out.
QList<HundiListEntry> ListHundis(Session& session, WriteResult& st) {
    QList<HundiListEntry> out;
    QSqlQuery q = runQuery(
        session.cnDat,
        QStringLiteral("Select H.Hundi1Id, H.DocPref, H.DocNo, H.DocDate, F.DocPref, F.DocNo, "
                       "L.DocPref, L.DocNo from Hundi1 H Join (Select Hundi1Id, Min(Hundi2Id) As "
                       "FirstId, Max(Hundi2Id) As LastId from Hundi2 Group By Hundi1Id) X On "
                       "X.Hundi1Id = H.Hundi1Id Join Hundi2 F On F.Hundi2Id = X.FirstId Join "
                       "Hundi2 L On L.Hundi2Id = X.LastId where H.NewId = ? Order By H.Hundi1Id"),
        {session.intSelNewId});
    if (!q.isActive()) {
        st.fail(UserMessage{QStringLiteral("(Loading List) ") + q.lastError().text(),
                            QStringLiteral("Information"), MsgIcon::Information});
        return out;
    }
    while (q.next()) {
        HundiListEntry e;
        e.id = q.value(0).toLongLong();
        e.docNo = numberText(ZTISNullStr(q.value(1)), q.value(2).toLongLong());
        e.docDate = storedDate(q.value(3));
        // Lines A/5, A/7 and A/9 show as "A/5 to A/9", and a single line A/5 as "A/5 to A/5".
        // First and last go by the line keys, not by the invoice numbers.
        e.billNos = numberText(ZTISNullStr(q.value(4)), q.value(5).toLongLong()) +
                    QStringLiteral(" to ") +
                    numberText(ZTISNullStr(q.value(6)), q.value(7).toLongLong());
        out.append(e);
    }
    return out;
}

// The row writer is used here for reading only, as hundiOfInvoice needs one. No refusal is
// returned only after a lookup that succeeded and found no line.
std::optional<Refusal> InvoiceOnHundi(Session& session, long long spId) {
    RowWriter w(session.cnDat);
    WriteResult st;
    std::optional<QString> hundi = hundiOfInvoice(w, spId, st);
    // A failed read is no licence to delete: its text is the refusal.
    if (!st) return Refusal{UserMessage{st.message(), kTitleInformation, MsgIcon::Information}};
    if (!hundi) return std::nullopt;
    return Refusal{UserMessage{QStringLiteral("This invoice is on hundi ") + *hundi +
                                   QStringLiteral(". Delete the hundi first."),
                               kTitleValidation, MsgIcon::Information}};
}

}  // namespace hal::sales
