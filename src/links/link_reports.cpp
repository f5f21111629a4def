/*
 * Fills the work tables behind the pending, executed and adjustment reports of link offers, and
 * builds the settings their report templates run with. A fill opens a WorkRun, reads the offers
 * and their document headers, works out quantities, and writes head and detail rows that share one
 * run number. The settings functions then select rows by that number, so a fill has to succeed
 * before its settings are used. A caller hands the number back as the previous run, or to a delete
 * function, to clear the rows. Failures are collected in the run's st, and a failed run is not
 * committed.
 */
#include "links/link_reports.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>
#include <memory>

#include "core/query.h"
#include "core/session.h"
#include "links/link_records.h"
#include "links/pending_links.h"
#include "masters/master_store.h"
#include "masters/year_files.h"
#include "platform/database.h"
#include "stock/doc_lookups.h"

namespace hal {

using masters::compareForm;
namespace {

// The yyyy-MM-dd text form, whose alphabetical order is also date order; the SQL below and
// CheckLinkSelection compare dates as such text. An invalid date gives an empty text, so the row
// writers test isValid() first and store Null instead.
QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

UserMessage validation(const QString& text,
                       const QString& title = QStringLiteral("Validation Message")) {
    return {text, title, MsgIcon::Information};
}

// Rows of a table by key, a chunk of keys per statement.
QHash<long long, QVariantList> rowsById(const QSqlDatabase& db, const QString& table,
                                        const QString& key, const QString& columns,
                                        const QList<long long>& ids, WriteResult& st) {
    // An id that is not in the table has no entry here, so callers look rows up with constFind and
    // treat a miss as "document not found".
    QHash<long long, QVariantList> out;
    // Bounds the number of bound values in one statement: 1200 ids run as three statements of 500,
    // 500 and 200 keys. No ids, or an st that failed earlier, run none.
    constexpr int kChunk = 500;
    for (int from = 0; from < ids.size() && st; from += kChunk) {
        QVariantList values;
        QStringList marks;
        for (int i = from; i < std::min<int>(from + kChunk, ids.size()); ++i) {
            values << ids[i];
            marks << QStringLiteral("?");
        }
        QSqlQuery q = runQuery(db,
                               QStringLiteral("Select ") + key + QStringLiteral(", ") + columns +
                                   QStringLiteral(" from ") + table + QStringLiteral(" where ") +
                                   key + QStringLiteral(" In (") + marks.join(QLatin1Char(',')) +
                                   QStringLiteral(")"),
                               values);
        // A failure stops the remaining chunks; the rows of earlier chunks are returned, with the
        // error in st.
        if (!q.isActive()) {
            st.fail(DbError::from(q.lastError(), db));
            return out;
        }
        while (q.next()) {
            QVariantList row;
            // The key in column 0 is left out, so index 0 of a stored row is the first name in
            // `columns`. Readers of these rows use fixed positions, and changing a column list
            // means changing them too.
            for (int c = 1; c < q.record().count(); ++c) row << q.value(c);
            out.insert(q.value(0).toLongLong(), row);
        }
    }
    return out;
}

// The headers of the base documents in one year file: SP rows, orders, and
// the orders behind schedules.
struct Headers {
    // Row positions in sp: 0 IdMark1, 1 IdMark2, 2 Act1Id, 3 CustId. In ord: 0 IdMark1, 1 IdMark2,
    // 2 DocId, 3 cntid, 4 ActId. orderOf, matchesMarks and headerOf depend on them.
    QHash<long long, QVariantList> sp, ord;
    QHash<long long, long long> schOrder;  // SPOrdSchId -> SPOrdId
};

// Sorts the offers' TrnIds by family, since the same number can be a document, an order or a
// schedule, then reads each table once. An offer of another family adds no id and finds no header
// later.
Headers readHeaders(const QSqlDatabase& db, const QList<LinkOfferRow>& offers, WriteResult& st) {
    QList<long long> docs, ords, schs;
    for (const LinkOfferRow& o : offers) {
        if (o.docType == kLinkFamilyDocument)
            docs << o.trnId;
        else if (o.docType == kLinkFamilyOrder)
            ords << o.trnId;
        else if (o.docType == kLinkFamilySchedule)
            schs << o.trnId;
    }
    Headers h;
    h.sp = rowsById(db, QStringLiteral("SP"), QStringLiteral("SPId"),
                    QStringLiteral("IdMark1, IdMark2, Act1Id, CustId"), docs, st);
    // Schedules are read before the orders because they carry no marks or party here: they lead to
    // an order id, which has to be in ords by the time SPOrd is read.
    const auto sch = rowsById(db, QStringLiteral("SPOrdSch"), QStringLiteral("SPOrdSchId"),
                              QStringLiteral("SPOrdId"), schs, st);
    for (auto it = sch.cbegin(); it != sch.cend(); ++it) {
        h.schOrder.insert(it.key(), it.value()[0].toLongLong());
        // An order reached both directly and through its schedules is listed more than once; the
        // result is keyed by id, so it still ends up as one row.
        ords << it.value()[0].toLongLong();
    }
    h.ord = rowsById(db, QStringLiteral("SPOrd"), QStringLiteral("SPOrdId"),
                     QStringLiteral("IdMark1, IdMark2, DocId, cntid, ActId"), ords, st);
    return h;
}

// The order of an order or schedule offer; null when it is not found.
const QVariantList* orderOf(const Headers& h, const LinkOfferRow& o) {
    // Stays 0 for a document offer, and for a schedule that was not found, because value() gives 0
    // for a missing key; both then return null.
    long long ordId = 0;
    if (o.docType == kLinkFamilyOrder)
        ordId = o.trnId;
    else if (o.docType == kLinkFamilySchedule)
        ordId = h.schOrder.value(o.trnId);
    if (ordId <= 0) return nullptr;
    const auto it = h.ord.constFind(ordId);
    // The pointer leads into h.ord, so it holds only as long as that Headers lives and its hash is
    // not changed.
    return it == h.ord.cend() ? nullptr : &*it;
}

// Whether an offer passes the job work and color choice. Blank choices accept all offers, and
// document offers pass whatever was chosen, as the marks are tested on orders alone. Once a mark
// is asked for, an order or schedule whose order is not found is left out. When both marks are
// given, both must match.
bool matchesMarks(const Headers& h, const LinkOfferRow& o, const QString& jobWork,
                  const QString& color) {
    if (jobWork.trimmed().isEmpty() && color.trimmed().isEmpty()) return true;
    if (o.docType == kLinkFamilyDocument) return true;
    const QVariantList* ord = orderOf(h, o);
    if (!ord) return false;
    if (!jobWork.trimmed().isEmpty() && compareForm((*ord)[0].toString()) != compareForm(jobWork))
        return false;
    if (!color.trimmed().isEmpty() && compareForm((*ord)[1].toString()) != compareForm(color))
        return false;
    return true;
}

// What a head row shows of the base document. When the document is not found, the marks stay empty
// texts, actId stays Null and the number still comes from the offer.
struct TrnHeader {
    QString mark1, mark2;
    QVariant actId;
    QString ordNo;
};

// Builds the head's marks, party and number from the headers read earlier, without a query. The
// party rule depends on the family, on the order's DocId and, for some schedules, on the report
// kind.
TrnHeader headerOf(const Headers& h, const LinkOfferRow& o, LinkReportKind kind) {
    TrnHeader t;
    t.ordNo = o.number();
    // Sets a schedule apart from an order with the same number: 15 is shown as Sch15.
    if (o.docType == kLinkFamilySchedule) t.ordNo = QStringLiteral("Sch") + t.ordNo;
    if (o.docType == kLinkFamilyDocument) {
        const auto it = h.sp.constFind(o.trnId);
        if (it == h.sp.cend()) return t;
        t.mark1 = ZTISNullStr((*it)[0]);
        t.mark2 = ZTISNullStr((*it)[1]);
        // The customer when there is one, else the document's own account: CustId 0 with Act1Id 42
        // gives 42.
        t.actId = (*it)[3].toLongLong() == 0 ? (*it)[2] : (*it)[3];
        return t;
    }
    const QVariantList* ord = orderOf(h, o);
    if (!ord) return t;
    t.mark1 = ZTISNullStr((*ord)[0]);
    t.mark2 = ZTISNullStr((*ord)[1]);
    const int docId = (*ord)[2].toInt();
    // DocId 1 is the sales order, with its consignee rule. DocId 2, and an order offer of any
    // other DocId, take the order's account. What remains is a schedule of another kind of order:
    // the pending report shows its cntid, while the executed report leaves the party Null.
    if (docId == 1)
        t.actId = salesOrderParty((*ord)[3], (*ord)[4]);
    else if (docId == 2 || o.docType == kLinkFamilyOrder)
        t.actId = (*ord)[4];
    else if (kind == LinkReportKind::Pending)
        t.actId = (*ord)[3];
    return t;
}

// The work transaction of a run: the previous run's rows deleted and
// committed first, then a run number and the keys of both tables.
class WorkRun {
  public:
    // The old rows go in a transaction of their own, so they stay deleted even if the new run
    // fails later. If that delete or the new transaction fails, w_ stays null and ok() is false:
    // callers test ok() before they use the writer or take keys.
    WorkRun(const QSqlDatabase& cnWork, const QString& head, const QString& detail,
            const QString& headKey, const QString& detailKey, int previous, LinkRun& run)
        : db_(cnWork), run_(run) {
        // A previous number of 0 or less means there is no earlier run to clear.
        if (previous > 0) {
            run.st = writeInTransaction(cnWork, [&](RowWriter& w, WriteResult& st) {
                w.exec(QStringLiteral("Delete from ") + head + QStringLiteral(" where TmpId = ?"),
                       {previous}, st);
                w.exec(QStringLiteral("Delete from ") + detail + QStringLiteral(" where TmpId = ?"),
                       {previous}, st);
            });
            if (!run.st) return;
        }
        // Stays open for the whole fill. A caller that returns early without finish() leaves its
        // rows uncommitted.
        tx_ = std::make_unique<Transaction>(cnWork);
        if (!tx_->active()) {
            run.st.fail(tx_->error());
            return;
        }
        w_ = std::make_unique<RowWriter>(cnWork);
        // The run number comes from the head table's TmpId, read after the previous run's rows are
        // gone, and is stored in the caller's run for the rows and for the settings functions.
        run.runNumber = int(w_->nextKey(head, QStringLiteral("TmpId"), run.st));
        // Both first keys are read once and then counted up in memory: if the table gives 120,
        // nextHead() returns 120, 121, 122. This spares a key query per row.
        headKey_ = w_->nextKey(head, headKey, run.st);
        detailKey_ = w_->nextKey(detail, detailKey, run.st);
    }
    // False after any failure recorded in the run, before the transaction is open, and again once
    // finish() has released the writer. writer() dereferences w_ unchecked, so it needs ok()
    // first.
    bool ok() const { return run_.st.ok && w_; }
    RowWriter& writer() { return *w_; }
    long long nextHead() { return headKey_++; }
    long long nextDetail() { return detailKey_++; }
    // Commits the run, or does nothing when it has failed, so callers may call it at the end
    // without testing st. The writer is released before the commit; no rows can be written through
    // this object afterwards.
    void finish() {
        if (!ok()) return;
        w_.reset();
        if (!tx_->commit()) run_.st.fail(tx_->error());
    }

  private:
    QSqlDatabase db_;
    // The caller's own run: errors and the run number are written straight into it, so it has to
    // outlive this object.
    LinkRun& run_;
    // Declared before w_, so on an early return the writer is destroyed first and the transaction
    // after it.
    std::unique_ptr<Transaction> tx_;
    std::unique_ptr<RowWriter> w_;
    long long headKey_ = 0, detailKey_ = 0;
};

// The order is that of the values fillRun and FillDocRun write, position by position. The length
// also tells fillRun's flush how many values make a row, so a column added here needs a value in
// both functions.
const QStringList kTrnTmpColumns = {
    QStringLiteral("TmpId"),   QStringLiteral("TrnId"),   QStringLiteral("IdMark1"),
    QStringLiteral("IdMark2"), QStringLiteral("ActId"),   QStringLiteral("CustId"),
    QStringLiteral("OrdNo"),   QStringLiteral("DocDate"), QStringLiteral("LnkNew1Id")};
// The same agreement for detail rows: six values each, tied to their head by TrnId and to the run
// by TmpId.
const QStringList kTrnDetTmpColumns = {QStringLiteral("TrnDetTmpId"), QStringLiteral("TmpId"),
                                       QStringLiteral("TrnId"),       QStringLiteral("PrdId"),
                                       QStringLiteral("Qty"),         QStringLiteral("Rate")};

// Headers of carried offers come from their own year's file.
class HeaderFiles {
  public:
    explicit HeaderFiles(const Session& s) : s_(s) {}
    // Reads the headers of the offers carried from other years.
    void read(const QList<LinkOfferRow>& offers) {
        // Grouped by year so that a year file is opened once for all its offers. Offers of the
        // selected year are left out, as the caller has read their headers already.
        QHash<int, QList<LinkOfferRow>> byYear;
        for (const LinkOfferRow& o : offers)
            if (o.oldId != s_.intSelOldId) byYear[o.oldId] << o;
        // Without carried offers the list of year files is not even asked for.
        if (byYear.isEmpty()) return;
        WriteResult yearsRead;  // a list that cannot be read leaves the headers empty
        const auto years = CompanyYearFiles(s_, yearsRead);
        for (auto it = byYear.cbegin(); it != byYear.cend() && years; ++it) {
            for (const YearFile& y : *years) {
                if (y.oldId != it.key()) continue;
                YearFileConnection cn(s_, y);
                if (!cn.isOpen()) continue;  // its headers stay empty
                // Kept apart from the run's result: a failed header read costs the report some
                // marks or parties but does not stop it. The quantities are stricter, see the
                // pending check in fillRun.
                WriteResult own;
                carried_.insert(it.key(), readHeaders(cn.db(), it.value(), own));
            }
        }
    }
    // The headers to look an offer up in. TrnIds belong to one year's file, so a carried offer
    // needs the headers read from its own year.
    const Headers& of(const LinkOfferRow& o, const Headers& selected) const {
        if (o.oldId == s_.intSelOldId) return selected;
        const auto it = carried_.constFind(o.oldId);
        return it == carried_.cend() ? selected : *it;
    }

  private:
    // Held by reference: the session has to outlive this object.
    const Session& s_;
    QHash<int, Headers> carried_;  // by year
};

// The common path of the pending and executed reports. They differ in which offers are read, in
// whose headers are used for carried offers, and in which part of each offered quantity is
// written.
LinkRun fillRun(const Session& s, const LinkReportChoice& c, int previousRun, LinkReportKind kind) {
    LinkRun run;
    run.from = c.from;
    run.to = c.to;
    OfferFilter f;
    f.agQDefId = c.agQDefId;
    f.newId = s.intSelNewId;
    // A single pending document is found by its number alone, without date or party, and the
    // heading then shows the whole financial year. The executed report does not look at `single`
    // and filters by dates and party.
    if (kind == LinkReportKind::Pending && c.single) {
        run.from = s.dtFinYrFr;
        run.to = s.dtFinYrTo;
        f.number = c.docNo;
    } else {
        f.from = c.from;
        f.to = c.to;
        if (!c.allParties) f.actId = c.actId;
        // The executed report takes offers of the selected year; the pending report sets no year,
        // so offers carried from earlier years come too and HeaderFiles is needed for them.
        if (kind == LinkReportKind::Executed) f.oldId = s.intSelOldId;
    }
    WorkRun work(s.cnWork, QStringLiteral("TrnTmp"), QStringLiteral("TrnDetTmp"),
                 QStringLiteral("TrnId"), QStringLiteral("TrnDetTmpId"), previousRun, run);
    if (!work.ok()) return run;
    // A result of its own, whose description is passed on to the run together with the
    // connection's name.
    WriteResult read;
    const QList<LinkOfferRow> offers = readOffers(s.cnDat, f, read);
    if (!read) {
        run.st.fail(DbError{-1, read.error.description, s.cnDat.connectionName()});
        return run;
    }
    // Nothing to report is a success, told by nothingPending. finish() still commits the
    // transaction, with no rows in it. An executed run without offers goes on and ends as an
    // ordinary run with no rows.
    if (offers.isEmpty() && kind == LinkReportKind::Pending) {
        run.nothingPending = true;
        work.finish();
        return run;
    }
    const Headers selected = readHeaders(s.cnDat, offers, run.st);
    HeaderFiles files(s);
    if (kind == LinkReportKind::Pending) files.read(offers);
    QList<LinkOfferRow> reported;
    // Filtered by marks before the pending quantities are read, so consumption is not worked out
    // for offers that will not be shown.
    for (const LinkOfferRow& o : offers)
        if (matchesMarks(selected, o, c.jobWork, c.color)) reported << o;
    const PendingRead pending = readPending(s, s.cnDat, reported, c.allProducts ? 0 : c.prdId);
    // One year file that cannot be read fails the whole run: its consumption would be missing, and
    // goods already taken would be reported as pending.
    if (!pending.error.isEmpty() || !pending.unreadableFiles.isEmpty()) {
        run.st.fail(DbError{-1,
                            (QStringList{pending.error} + pending.unreadableFiles)
                                .join(QLatin1Char('\n'))
                                .trimmed(),
                            s.cnDat.connectionName()});
        return run;
    }
    RowWriter& w = work.writer();
    // Written a few hundred rows at a time.
    constexpr qsizetype kRowsPerWrite = 500;
    // Flat lists of values, not of rows: nine values make a head and six a detail, so 500 rows are
    // 4500 and 3000 values. Values must be appended in whole rows.
    QVariantList heads, details;
    // Writes a list once it holds 500 rows, or whatever is left when `all` is set. It runs after
    // each offer, so a batch can exceed 500. Details may fill up first and be inserted before
    // their heads; both are in one transaction, so no reader sees them apart.
    const auto flush = [&](bool all) {
        if (heads.size() >= kRowsPerWrite * kTrnTmpColumns.size() || (all && !heads.isEmpty())) {
            w.insertRows(QStringLiteral("TrnTmp"), kTrnTmpColumns, heads, run.st);
            heads.clear();
        }
        if (details.size() >= kRowsPerWrite * kTrnDetTmpColumns.size() ||
            (all && !details.isEmpty())) {
            w.insertRows(QStringLiteral("TrnDetTmp"), kTrnDetTmpColumns, details, run.st);
            details.clear();
        }
    };
    for (const PendingOffer& p : pending.offers) {
        if (!run.st) break;
        const LinkOfferRow& o = p.offer;
        const Headers& h = kind == LinkReportKind::Pending ? files.of(o, selected) : selected;
        const TrnHeader t = headerOf(h, o, kind);
        const long long trnId = work.nextHead();
        // The empty QVariant holds the CustId place: this report writes Null there, and leaving it
        // out would shift the values after it.
        heads << run.runNumber << trnId << t.mark1 << t.mark2 << t.actId << QVariant() << t.ordNo
              << (o.docDate.isValid() ? QVariant(iso(o.docDate)) : QVariant()) << o.lnkNew1Id;
        for (const OfferedProduct& op : p.products) {
            const double pend = roundQuantity(op.pending);
            // With 10 offered and 4 pending, the pending report writes 4 and the executed report
            // 6. The pending side is rounded first, so both reports split the offer at the same
            // point.
            const double qty = kind == LinkReportKind::Pending ? pend : op.offered - pend;
            // Skips what is fully taken (pending) or untouched (executed). An offer of 10 with 12
            // taken has pending -2: the pending report drops it and the executed report writes 12.
            // A head may so end up without details; the TrnId condition in LinkReportSettings
            // keeps it off the report.
            if (qty <= 0) continue;
            details << work.nextDetail() << run.runNumber << trnId << op.prdId << qty << op.rate;
        }
        flush(false);
    }
    // Writes the rows left below the batch size; without it a run of fewer than 500 rows would
    // store nothing.
    if (run.st) flush(true);
    work.finish();
    return run;
}

// Opens a quoted formula text and leaves the quote open: the caller adds the rest of the heading
// and has to end it with the closing quote.
QString heading(LinkReportKind kind) {
    return kind == LinkReportKind::Pending ? QStringLiteral("RptHdng=' Pending ")
                                           : QStringLiteral("RptHdng=' Executed ");
}

// Fills slots 5 and 6 after the address formulas. The report heading goes into slot 7, which the
// settings functions add themselves.
void companyFormulas6(const Session& s, QMap<int, QString>& f) {
    companyAddressFormulas(s, f);
    f.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    f.insert(6, QStringLiteral("CompPhone='") + s.strCompPhone + QStringLiteral(" / ") +
                    s.strCompPhone2 + u'\'');
}

// The part the report settings share: template, destination and company formulas. Callers still
// have to set the selection formula, the heading in slot 7 and the data files.
ReportRunSettings baseSettings(const Session& s, const QString& templ, const PrintOutput& output) {
    ReportRunSettings r;
    r.reportFileName = templatePath(s, templ);
    r.windowState = 2;
    setReportDestination(output, r, false);
    companyFormulas6(s, r.formulas);
    return r;
}

}  // namespace

// Returns the first refusal found, with the name of the control to go to, or nothing when the
// choice can be run. The order of the tests decides which message a user with several mistakes
// sees. The two flags let a form leave out the tests that do not apply to it.
std::optional<Refusal> CheckLinkSelection(const YearContext& s, const LinkReportChoice& c,
                                          bool singleCheck, bool yearBounds) {
    if (singleCheck && c.single && c.docNo.trimmed().isEmpty())
        return Refusal{
            validation(QStringLiteral("You have selected single document report and you had not "
                                      "given the document number.Please enter the document "
                                      "number."),
                       QStringLiteral("Validation message")),
            QStringLiteral("txtDocNo")};
    if (yearBounds) {
        // An end date before the year is reported on the from field as well; only an end date
        // after the year points to the to field.
        if (c.from < s.dtFinYrFr || c.from > s.dtFinYrTo || c.to < s.dtFinYrFr)
            return Refusal{validation(kOutOfYearText), QStringLiteral("DTPFrDt")};
        if (c.to > s.dtFinYrTo)
            return Refusal{validation(kOutOfYearText), QStringLiteral("DTPToDt")};
    }
    // Equal dates pass, giving a report of one day. No control is named in this refusal.
    if (iso(c.from) > iso(c.to))
        return Refusal{validation(QStringLiteral("From Date Should not be Greater than To Date"),
                                  QStringLiteral("Vlidation Messgae")),
                       {}};
    // An id of 0 means that no party was picked although "all parties" is off; the product test
    // below works the same way.
    if (!c.allParties && c.actId == 0)
        return Refusal{validation(QStringLiteral("Select Party / Account Name.")),
                       QStringLiteral("TxtParty")};
    if (!c.allProducts && c.prdId == 0)
        return Refusal{validation(QStringLiteral("Select Product Name.")),
                       QStringLiteral("TxtPrdCode")};
    return std::nullopt;
}

// A previousRun above 0 names rows to delete first. The caller keeps the returned run number for
// LinkReportSettings and for DeleteLinkRun.
LinkRun FillPendingRun(const Session& s, const LinkReportChoice& c, int previousRun) {
    return fillRun(s, c, previousRun, LinkReportKind::Pending);
}

LinkRun FillExecutedRun(const Session& s, const LinkReportChoice& c, int previousRun) {
    return fillRun(s, c, previousRun, LinkReportKind::Executed);
}

// Clears both tables in one transaction, so no details are left without their heads. A number of 0
// or less is no run and returns an untouched result.
WriteResult DeleteLinkRun(const QSqlDatabase& cnWork, int run) {
    if (run <= 0) return {};
    return writeInTransaction(cnWork, [&](RowWriter& w, WriteResult& st) {
        w.exec(QStringLiteral("Delete from TrnTmp where TmpId = ?"), {run}, st);
        w.exec(QStringLiteral("Delete from TrnDetTmp where TmpId = ?"), {run}, st);
    });
}

ReportRunSettings LinkReportSettings(const Session& s, LinkReportKind kind, const QString& baseName,
                                     const QDate& from, const QDate& to, int run,
                                     const PrintOutput& output) {
    ReportRunSettings r = baseSettings(s, QStringLiteral("RptPend_NonPend.rpt"), output);
    // arg() puts the run number in both places of %1. Rows of other runs can stand in the same
    // tables, so both are limited to this run and each detail is tied to its head.
    r.selectionFormula = QStringLiteral(
                             "{TrnTmp.TmpId} = %1 and {TrnDetTmp.TmpId} = %1 And "
                             "{TrnTmp.TrnId} = {TrnDetTmp.TrnId}")
                             .arg(run);
    // The heading and its two dates form one quoted text; the last character closes the quote
    // opened in heading(). The dates are those given by the caller, which for a single document
    // are the year's bounds kept in the run.
    r.formulas.insert(7, heading(kind) + baseName + QStringLiteral(" Report         From Date ") +
                             from.toString(QStringLiteral("dd-MM-yyyy")) +
                             QStringLiteral(" To Date ") +
                             to.toString(QStringLiteral("dd-MM-yyyy")) + u'\'');
    addDataFiles(r.dataFiles, s, DataFile::Work, 0, 1);
    addDataFiles(r.dataFiles, s, DataFile::Masters, 2, 3);
    return r;
}

// --- single documents

LinkDocument FindLinkDocument(const YearContext& s, const QString& family, int docId1,
                              const QString& number) {
    // Returned as constructed when the number matches no document, and for a family other than
    // documents and orders, such as schedules.
    LinkDocument d;
    const QString f = family.trimmed();
    // Prefix and number are matched as one text: a prefix " inv " with number 25 is compared as
    // INV25. The SQL trims and upper-cases the stored prefix, and compareForm brings the typed
    // text to its form.
    const QVariantList key = {s.intSelNewId, s.intSelOldId, docId1, compareForm(number)};
    if (f == kLinkFamilyDocument) {
        QSqlQuery q = runQuery(
            s.cnDat,
            QStringLiteral("Select SPId, CustId, Act1Id, IdMark1 from SP where NewId = ? And "
                           "OldId = ? And DocId = ? And UCase(Trim(Coalesce(DocPref,''))) || "
                           "Coalesce(DocNo,'') = ? Order By SPId"),
            key);
        // Several documents can carry the same text; the one with the lowest id is taken.
        if (q.next()) {
            d.id = q.value(0).toLongLong();
            // The same party rule as headerOf: the customer, or the document's account when CustId
            // is 0.
            d.actId =
                q.value(1).toLongLong() == 0 ? q.value(2).toLongLong() : q.value(1).toLongLong();
            d.jobWork = ZTISNullStr(q.value(3));
        }
    } else if (f == kLinkFamilyOrder) {
        QSqlQuery q = runQuery(
            s.cnDat,
            QStringLiteral("Select SPOrdId, cntid, ActId, IdMark1 from SPOrd where NewId = ? And "
                           "OldId = ? And DocId = ? And UCase(Trim(Coalesce(DocPref,''))) || "
                           "Coalesce(DocNo,'') = ? Order By SPOrdId"),
            key);
        if (q.next()) {
            d.id = q.value(0).toLongLong();
            // A sales order (DocId 1) gives its consignee, or its account when there is none;
            // other orders give their account.
            d.actId = docId1 == 1 ? salesOrderParty(q.value(1), q.value(2)).toLongLong()
                                  : q.value(2).toLongLong();
            d.jobWork = ZTISNullStr(q.value(3));
        }
    }
    return d;
}

// Reports the offers one document made under the chosen definition, without date, party or product
// filters. `doc` is what FindLinkDocument returned; its id selects the offers, and its party and
// job work go into the heads.
LinkRun FillDocRun(const Session& s, LinkReportKind kind, const LinkReportChoice& c,
                   const LinkDocument& doc, int previousRun) {
    LinkRun run;
    WorkRun work(s.cnWork, QStringLiteral("TrnTmp"), QStringLiteral("TrnDetTmp"),
                 QStringLiteral("TrnId"), QStringLiteral("TrnDetTmpId"), previousRun, run);
    if (!work.ok()) return run;
    QList<LinkOfferRow> offers;
    {
        QSqlQuery q = runQuery(s.cnDat,
                               QStringLiteral("Select LnkNew1Id from LnkNew1 where AgQDefId = ? "
                                              "And Trim(UCase(DocType)) = ? And TrnId = ? Order "
                                              "By LnkNew1Id"),
                               {c.agQDefId, compareForm(c.baseFamily), doc.id});
        // Two steps: this query tells which offers are the document's, and readOffers supplies the
        // full rows that readPending needs. What is in both is kept, in the order of readOffers.
        QSet<long long> ids;
        while (q.next()) ids << q.value(0).toLongLong();
        OfferFilter f;
        f.agQDefId = c.agQDefId;
        f.newId = s.intSelNewId;
        WriteResult unread;  // an unreadable list adds no offers
        for (const LinkOfferRow& o : readOffers(s.cnDat, f, unread))
            if (ids.contains(o.lnkNew1Id)) offers << o;
    }
    const PendingRead pending = readPending(s, s.cnDat, offers);
    // As in fillRun, missing consumption would make the quantities wrong, so an unreadable year
    // file fails the run.
    if (!pending.error.isEmpty() || !pending.unreadableFiles.isEmpty()) {
        run.st.fail(DbError{-1,
                            (QStringList{pending.error} + pending.unreadableFiles)
                                .join(QLatin1Char('\n'))
                                .trimmed(),
                            s.cnDat.connectionName()});
        return run;
    }
    RowWriter& w = work.writer();
    // Both statements are built once and reused per row. A single document has few rows, so they
    // are written one by one without fillRun's batches.
    const QString headSql = w.insertSql(QStringLiteral("TrnTmp"), kTrnTmpColumns, run.st);
    const QString detSql = w.insertSql(QStringLiteral("TrnDetTmp"), kTrnDetTmpColumns, run.st);
    for (const PendingOffer& p : pending.offers) {
        if (!run.st) break;
        const LinkOfferRow& o = p.offer;
        const long long trnId = work.nextHead();
        QString ordNo = o.number();
        if (o.docType == kLinkFamilySchedule) ordNo.prepend(QStringLiteral("Sch"));
        // Both marks are texts in the work table, empty where the document
        // has none, so that the report's comparisons never meet a Null.
        w.exec(
            headSql,
            {run.runNumber, trnId, doc.jobWork.isNull() ? QStringLiteral("") : doc.jobWork,
             QStringLiteral(""), kind == LinkReportKind::Pending ? o.actId : doc.actId, doc.actId,
             ordNo, o.docDate.isValid() ? QVariant(iso(o.docDate)) : QVariant(), o.lnkNew1Id},
            run.st);
        for (const OfferedProduct& op : p.products) {
            // Consumption of every year, rounded as the run reports round it.
            const double pend = roundQuantity(op.pending);
            const double taken = op.offered - pend;
            double qty = 0;
            if (kind == LinkReportKind::Pending) {
                // A product fully taken, or taken beyond the offer, has nothing pending and gets
                // no line.
                if (pend <= 0) continue;
                qty = pend;
            } else {
                // For 10 offered: pending 10 means 0 taken and is skipped, pending 4 writes 6, and
                // pending -2 means 12 taken and is skipped. This differs from fillRun, which
                // writes the 12.
                if (taken == 0 || taken > op.offered) continue;
                qty = taken;
            }
            w.exec(detSql, {work.nextDetail(), run.runNumber, trnId, op.prdId, qty, op.rate},
                   run.st);
        }
    }
    work.finish();
    return run;
}

ReportRunSettings LinkDocReportSettings(const Session& s, LinkReportKind kind,
                                        const QString& baseName, int run,
                                        const PrintOutput& output) {
    ReportRunSettings r = baseSettings(s, QStringLiteral("RptPend_NonPendDoc.rpt"), output);
    r.selectionFormula = QStringLiteral("{TrnTmp.TmpId} = %1 and {TrnDetTmp.TmpId} = %1").arg(run);
    // The executed report's formula also ties details to heads by TrnId; for the pending report
    // the formula limits both tables to the run and no more.
    if (kind == LinkReportKind::Executed)
        r.selectionFormula += QStringLiteral(" And {TrnTmp.TrnId} = {TrnDetTmp.TrnId}");
    r.formulas.insert(7, heading(kind) + baseName + QStringLiteral(" Report of Document'"));
    addDataFiles(r.dataFiles, s, DataFile::Work, 0, 1);
    addDataFiles(r.dataFiles, s, DataFile::Masters, 2, 4);
    return r;
}

// --- adjustment

LinkRun FillAdjustmentRun(const YearContext& s, const LinkReportChoice& c, int previousRun) {
    // Writes one head per offered product line and, under it, one detail per line of a later
    // document that took the product. Unlike the other fills it shows the takings themselves, not
    // a balance, and reads them from the selected year's file alone.
    LinkRun run;
    run.from = c.from;
    run.to = c.to;
    OfferFilter f;
    f.agQDefId = c.agQDefId;
    f.newId = s.intSelNewId;
    f.oldId = s.intSelOldId;
    if (c.single) {
        f.number = c.docNo;
        // These dates are more than the heading: they also bound the taking documents in
        // takingSql. A single document therefore lists what was taken from it over the whole year.
        run.from = s.dtFinYrFr;
        run.to = s.dtFinYrTo;
    } else {
        f.from = c.from;
        f.to = c.to;
        if (!c.allParties) f.actId = c.actId;
    }
    WorkRun work(s.cnWork, QStringLiteral("TrnTemN"), QStringLiteral("TrnDetTemN"),
                 QStringLiteral("TId"), QStringLiteral("TdId"), previousRun, run);
    if (!work.ok()) return run;
    WriteResult unread;  // an unreadable list reports nothing
    const QList<LinkOfferRow> offers = readOffers(s.cnDat, f, unread);
    const Headers h = readHeaders(s.cnDat, offers, run.st);
    // Names are loaded once for the company because they live in the masters database, on another
    // connection than the offers, and cannot be joined in the line query. An id without a name
    // gives an empty text.
    QHash<long long, QString> products, parties;
    {
        QSqlQuery q = runQuery(s.cnMst,
                               QStringLiteral("Select PrdId, PrdName from PrdMst where "
                                              "NewId = ?"),
                               {s.intSelNewId});
        while (q.next()) products.insert(q.value(0).toLongLong(), ZTISNullStr(q.value(1)));
        QSqlQuery a = runQuery(s.cnMst,
                               QStringLiteral("Select ActId, ActName from ActMst where "
                                              "NewId = ?"),
                               {s.intSelNewId});
        while (a.next()) parties.insert(a.value(0).toLongLong(), ZTISNullStr(a.value(1)));
    }
    RowWriter& w = work.writer();
    const QString headSql =
        w.insertSql(QStringLiteral("TrnTemN"),
                    {QStringLiteral("TId"), QStringLiteral("TmpId"), QStringLiteral("DocDate"),
                     QStringLiteral("DocNo"), QStringLiteral("PrdName"), QStringLiteral("Qty"),
                     QStringLiteral("Rate"), QStringLiteral("party")},
                    run.st);
    const QString detSql =
        w.insertSql(QStringLiteral("TrnDetTemN"),
                    {QStringLiteral("TdId"), QStringLiteral("TmpId"), QStringLiteral("TId"),
                     QStringLiteral("DocDate"), QStringLiteral("DocNo"), QStringLiteral("Qty")},
                    run.st);
    // Finds takings by the base document's id, family and definition, together with the product,
    // not by the offer's LnkNew1Id. substr keeps the date part: a stored text with a time after it
    // would sort behind the bare end date, and the last day would be lost.
    const QString takingSql = QStringLiteral(
        "Select LnkTrn1.DocDate, Coalesce(LnkTrn1.DocPref,'') || Coalesce(LnkTrn1.DocNo,''), "
        "LnkTrn3.Qty from LnkTrn3 Inner Join LnkTrn2 On LnkTrn2.LnkTrn2Id = LnkTrn3.LnkTrn2Id "
        "Inner Join LnkTrn1 On LnkTrn1.LnkTrn1Id = LnkTrn2.LnkTrn1Id where LnkTrn3.PrdId = ? And "
        "LnkTrn2.TrnId = ? And Trim(UCase(LnkTrn2.DocType)) = ? And LnkTrn2.AgQDefId = ? And "
        "substr(LnkTrn1.DocDate,1,10) >= ? And substr(LnkTrn1.DocDate,1,10) <= ? Order By "
        "LnkTrn1.DocDate, LnkTrn3.LnkTrn3Id");
    for (const LinkOfferRow& o : offers) {
        if (!run.st) break;
        // An order or schedule offer is shown only while its order can be found; document offers
        // are not checked.
        const bool exists = o.docType == kLinkFamilyDocument || orderOf(h, o) != nullptr;
        if (!exists) continue;
        QString lineSql =
            QStringLiteral("Select PrdId, Qty, Rate from LnkNew2 where LnkNew1Id = ?");
        QVariantList lineArgs = {o.lnkNew1Id};
        if (!c.allProducts) {
            lineSql += QStringLiteral(" And PrdId = ?");
            lineArgs << c.prdId;
        }
        // Follows the document's own line order, which also decides the line of a repeated product
        // that gets the takings.
        lineSql += QStringLiteral(" Order By SrNo, LnkNew2Id");
        QSqlQuery lines = runQuery(s.cnDat, lineSql, lineArgs);
        QSet<long long> listed;  // products whose taking lines are shown already
        while (lines.next() && run.st) {
            const long long prd = lines.value(0).toLongLong();
            const long long tId = work.nextHead();
            w.exec(headSql,
                   {tId, run.runNumber, o.docDate.isValid() ? QVariant(iso(o.docDate)) : QVariant(),
                    o.number().trimmed(), products.value(prd), lines.value(1).toDouble(),
                    lines.value(2).toDouble(), parties.value(o.actId)},
                   run.st);
            if (listed.contains(prd)) continue;
            listed << prd;
            QSqlQuery t =
                runQuery(s.cnDat, takingSql,
                         {prd, o.trnId, o.docType, o.agQDefId, iso(run.from), iso(run.to)});
            if (!t.isActive()) {
                // The break leaves this offer's lines, the test at the top of the outer loop ends
                // the rest, and finish() then does not commit.
                run.st.fail(DbError::from(t.lastError(), s.cnDat));
                break;
            }
            while (t.next())
                w.exec(detSql,
                       {work.nextDetail(), run.runNumber, tId, t.value(0),
                        t.value(1).toString().trimmed(), t.value(2).toDouble()},
                       run.st);
        }
    }
    work.finish();
    return run;
}

// The counterpart of DeleteLinkRun for the adjustment tables: heads and details go together, and a
// number of 0 or less deletes nothing.
WriteResult DeleteAdjustmentRun(const QSqlDatabase& cnWork, int run) {
    if (run <= 0) return {};
    return writeInTransaction(cnWork, [&](RowWriter& w, WriteResult& st) {
        w.exec(QStringLiteral("Delete from TrnTemN where TmpId = ?"), {run}, st);
        w.exec(QStringLiteral("Delete from TrnDetTemN where TmpId = ?"), {run}, st);
    });
}

ReportRunSettings AdjustmentReportSettings(const Session& s, bool customised, const QDate& from,
                                           const QDate& to, int run, const PrintOutput& output) {
    ReportRunSettings r = baseSettings(s,
                                       customised ? QStringLiteral("RptDocBillAdjNewCust.rpt")
                                                  : QStringLiteral("RptDocBillAdjNew.rpt"),
                                       output);
    // Limits the heads alone to the run; the formula says nothing of the detail table. Only the
    // template differs for a customised report, so both templates have to accept the same tables
    // and formulas.
    r.selectionFormula = QStringLiteral("{TrnTemN.TmpId} = %1").arg(run);
    r.formulas.insert(7, QStringLiteral("RptHdng='Document Bill Adjestment Report         From "
                                        "Date ") +
                             from.toString(QStringLiteral("dd-MM-yyyy")) +
                             QStringLiteral(" To Date ") +
                             to.toString(QStringLiteral("dd-MM-yyyy")) + u'\'');
    addDataFiles(r.dataFiles, s, DataFile::Work, 0, 1);
    return r;
}

// The link definitions of the company to choose from; a baseDocId of 0 lists them all. DocId1 is
// filtered without its family, so an order and a document kind with the same number both come, and
// the returned DocType1 tells them apart.
QList<LinkListEntry> LinkReportLinks(const YearContext& s, int baseDocId) {
    QList<LinkListEntry> out;
    QString sql =
        QStringLiteral("Select LinkName, AgQDefId, DocId1, DocType1 from AgQDef where NewId = ?");
    QVariantList values = {s.intSelNewId};
    if (baseDocId != 0) {
        sql += QStringLiteral(" And DocId1 = ?");
        values << baseDocId;
    }
    sql += QStringLiteral(" Order By AgQDefId");
    QSqlQuery q = runQuery(s.cnMst, sql, values);
    while (q.next())
        out << LinkListEntry{ZTISNullStr(q.value(0)), q.value(1).toLongLong(), q.value(2).toInt(),
                             ZTISNullStr(q.value(3)).trimmed()};
    return out;
}

QString LinkBaseName(const YearContext& s, int docId1, const QString& docType1, WriteResult& st) {
    return GetDocName(s.cnDatSet, docId1, docType1, st);
}

// The list is built on the first call and lives until the program ends, so the returned reference
// may be kept.
const QStringList& LinkPartyGroupTypes() {
    static const QStringList types = {QStringLiteral("ASST"), QStringLiteral("LIAB"),
                                      QStringLiteral("EMPY"), QStringLiteral("PRTY"),
                                      QStringLiteral("CASH")};
    return types;
}

}  // namespace hal
