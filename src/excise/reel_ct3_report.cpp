/*
 * Turns a request for the reel or CT-3 register into the columns and rows of a list, with the
 * messages met on the way. BuildReelCt3Report first settles the cases that need no reading, then
 * reads movements for the detail form or movement entries for the short one, then the figures, and
 * hands them to the row builder of that form. Rows fit the titles by position alone. The main
 * reads report into results of their own, which noteFailure copies into the outcome, so a failed
 * read is told and the build carries on.
 */
#include "excise/reel_ct3_report.h"

#include <QHash>
#include <algorithm>
#include <optional>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "excise/register_entries.h"
#include "platform/prompter.h"
#include "stock/excise_quantities.h"

namespace hal::excise {
namespace {

ListColumn stockColumn(const char* caption, int width) {
    return ListColumn{QString::fromLatin1(caption), double(width), kAlignLeft};
}

// A read that failed is told, and the report goes on without it.
void noteFailure(const WriteResult& read, WriteResult& told) {
    if (read) return;
    const DbError& e = read.error;
    told.note(UserMessage{QStringLiteral("(show Click) ") + QString::number(e.number) +
                              QLatin1Char(' ') + e.description,
                          kInformationMessage, MsgIcon::Information});
}

// The name of a movement's party: the account its document was made for.
class Ct3PartyNames {
  public:
    Ct3PartyNames(const QSqlDatabase& cnMst, WriteResult& notes) : cn_(cnMst), notes_(notes) {}
    QString of(const RegisterMovement& m) {
        // An issue to production has no party.
        if (m.kind == kReelIssued || m.partyId <= 0) return QString();
        // Each party is queried once per report: with movements of parties 7, 9 and 7, the third
        // takes its name from the hash. An empty name is kept as well and is not asked for again.
        auto found = names_.constFind(m.partyId);
        if (found != names_.constEnd()) return *found;
        const QString name = GetSqlTextNoted(
            cn_, QStringLiteral("Select ActName From ActMst Where ActId = ?"), {m.partyId}, notes_);
        names_.insert(m.partyId, name);
        return name;
    }

  private:
    const QSqlDatabase& cn_;
    WriteResult& notes_;
    QHash<long long, QString> names_;
};

// A full row has one cell fewer than the form has columns, seven for the eight of the detail form,
// as the hidden SrNo column gets none.
ListRow stockRow(const QStringList& cells) {
    return ListRow{QString(), false, cells};
}

// Opening, movement and total rows of one group of the detail form.
struct DetailSums {
    double in = 0, out = 0, balance = 0;
    ListRow totalRow() const {
        return stockRow({QString(), QString(), QString(), QStringLiteral("Total"), PlainNumber(in),
                         PlainNumber(out), PlainNumber(balance)});
    }
};

// A short form: a row per movement, each with its entry's cells, which
// repeat on every movement of the entry and so are written out once.
void addShortRows(ReelCt3Outcome& out, const MovementEntries& found, bool reel,
                  const RegisterFigures& figures, const ProductNames& products) {
    // Cells by entry id. Ids 5, 5 and 8 give three rows in that order, but figures and product
    // name are looked up only for the first 5 and for 8.
    QHash<long long, QStringList> written;
    out.list.rows.reserve(found.entryIds.size());
    for (long long id : found.entryIds) {
        auto cells = written.find(id);
        if (cells == written.end()) {
            const RegisterEntry e = found.entries.value(id);
            QStringList row{products.name(e.prdId)};
            if (reel) {
                const ReelFigures f = figures.reel(e.prdId, e.reelNo);
                row << e.entryNo << e.pageNo << e.size << e.reelNo << PlainNumber(f.opening)
                    << PlainNumber(f.received) << PlainNumber(f.issued) << PlainNumber(f.balance);
            } else {
                const Ct3Figures f = figures.certificate(e.prdId, e.entryNo);
                row << e.entryNo << PlainNumber(f.ordered) << PlainNumber(f.issued)
                    << PlainNumber(f.balance());
            }
            cells = written.insert(id, row);
        }
        out.list.rows << stockRow(*cells);
    }
}

void addReelDetail(ReelCt3Outcome& out, QList<RegisterMovement> moves,
                   const RegisterFigures& figures, Ct3PartyNames& parties) {
    // Equal reel numbers must stand together for the grouping below, and the stable sort keeps the
    // order read within a reel. B, A, B becomes A, B, B and so two groups. The numbers compare as
    // text, which puts 10 before 9. The list is this function's own copy, so the caller's order is
    // untouched.
    std::stable_sort(
        moves.begin(), moves.end(),
        [](const RegisterMovement& a, const RegisterMovement& b) { return a.reelNo < b.reelNo; });
    // No step here: the inner loop moves i on. It takes at least one movement each time, since the
    // first has the very number it is compared with, so the outer loop ends.
    for (int i = 0; i < moves.size();) {
        const QString reelNo = moves[i].reelNo;
        const ReelFigures first = figures.reel(moves[i].prdId, reelNo);
        out.list.rows << stockRow(
            {QString(), QString(), QString(), QStringLiteral("ReelNo"), reelNo});
        out.list.rows << stockRow({QString(), QString(), QString(), QStringLiteral("Opening"),
                                   PlainNumber(first.received), QString(),
                                   PlainNumber(first.opening)});
        DetailSums sums;
        for (; i < moves.size() && moves[i].reelNo == reelNo; ++i) {
            const RegisterMovement& m = moves[i];
            const ReelFigures f = figures.reel(m.prdId, m.reelNo);
            out.list.rows << stockRow(
                {registerDate(m.docDate),
                 m.kind == kReelReceived ? QStringLiteral("Purchase") : QStringLiteral("Issue"),
                 QString::number(m.docNo), parties.of(m), PlainNumber(f.received),
                 PlainNumber(f.issued), PlainNumber(f.balance)});
            sums.in += f.received;
            sums.out += f.issued;
            sums.balance += f.balance;
        }
        out.list.rows << sums.totalRow();
    }
}

// moves must not be empty, as its first movement supplies the opening row; BuildReelCt3Report
// returns earlier when nothing was found.
void addCt3Detail(ReelCt3Outcome& out, const QList<RegisterMovement>& moves,
                  const RegisterFigures& figures, Ct3PartyNames& parties) {
    const RegisterMovement& head = moves.first();
    out.list.rows << stockRow({QString(), QString(), QString(), QStringLiteral("Opening"),
                               PlainNumber(figures.certificate(head.prdId, head.entryNo).ordered)});
    DetailSums sums;
    for (const RegisterMovement& m : moves) {
        const Ct3Figures f = figures.certificate(m.prdId, m.entryNo);
        // An order row shows its own quantity and adds it to the inward sum; a sale leaves that
        // cell blank. Orders of 100 and 50 with a sale between them total 150.
        const bool order = m.kind == kCt3Recorded;
        out.list.rows << stockRow({registerDate(m.docDate),
                                   order ? QStringLiteral("Order") : QStringLiteral("Sale"),
                                   m.entryNo, parties.of(m), order ? PlainNumber(m.qty) : QString(),
                                   PlainNumber(f.issued), PlainNumber(f.balance())});
        if (order) sums.in += m.qty;
        sums.out += f.issued;
        sums.balance += f.balance();
    }
    out.list.rows << sums.totalRow();
}

}  // namespace

QString registerDate(const QDate& date) {
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

// A column added, dropped or moved here needs the same change in the cells of addShortRows,
// addReelDetail or addCt3Detail. The detail form serves both registers and differs in one caption.
ListViewModel reelCt3Columns(RegisterChoice reg, ReportForm form) {
    ListViewModel list;
    const bool reel = reg == RegisterChoice::Reel;
    if (form == ReportForm::Short && reel) {
        list.columns = {stockColumn("SrNo", 0),           stockColumn("Product", 3500),
                        stockColumn("BF", 1200),          stockColumn("GSM", 1200),
                        stockColumn("Size", 1200),        stockColumn("ReelNo", 1500),
                        stockColumn("Opening Qty", 1500), stockColumn("Receive Qty", 1500),
                        stockColumn("Issue Qty", 1500),   stockColumn("Bal Qty", 1500)};
    } else if (form == ReportForm::Short) {
        list.columns = {stockColumn("SrNo", 0),         stockColumn("Product", 3500),
                        stockColumn("CT-3", 1500),      stockColumn("Order Qty", 1500),
                        stockColumn("Issue Qty", 1500), stockColumn("Bal Qty", 1500)};
    } else {
        list.columns = {
            stockColumn("SrNo", 0),         stockColumn("Date", 1500),
            stockColumn("Type", 1200),      stockColumn("No", 1000),
            stockColumn("Party", 3500),     stockColumn(reel ? "Recipt Qty" : "Order Qty", 1500),
            stockColumn("Issue Qty", 1500), stockColumn("Bal Qty", 1500)};
    }
    return list;
}

ReelCt3Outcome BuildReelCt3Report(const Session& s, const ReelCt3Request& r) {
    ReelCt3Outcome out;
    out.list = reelCt3Columns(r.reg, r.form);
    const bool reel = r.reg == RegisterChoice::Reel;
    const bool detail = r.form == ReportForm::Detail;
    // Without a scope nothing is read. The short form of the reels asks the caller to keep its
    // rows under the titles; the other combinations come back empty.
    if (r.scope == ReportScope::None) {
        out.keepRows = reel && !detail;
        return out;
    }
    if (r.scope == ReportScope::Product && r.prdId <= 0) {
        out.refusal =
            Refusal{UserMessage{kSelectProduct, kInformationMessage, MsgIcon::Information}, {}};
        out.keepRows = true;
        return out;
    }
    // A number is required for both detail forms and for the short CT-3 form; the short reel form
    // goes on with an empty one. keepRows stays false here, so the caller's rows go.
    if (r.scope == ReportScope::Number && r.number.isEmpty() && (detail || !reel)) {
        out.refusal = Refusal{UserMessage{detail ? QStringLiteral("Please Enter CT3")
                                                 : QStringLiteral("Please Enter CT3 No "),
                                          kAppTitle},
                              QStringLiteral("txtNo")};
        return out;
    }

    MovementFilter filter;
    filter.kinds =
        reel ? QList<int>{kReelReceived, kReelIssued} : QList<int>{kCt3Recorded, kCt3Issued};
    filter.from = r.from;
    filter.to = r.to;
    filter.withDocuments = detail;
    if (r.scope == ReportScope::Product) filter.prdId = r.prdId;
    // The conditional yields the field itself, so the number goes to reelNo or to entryNo and the
    // other keeps its default.
    if (r.scope == ReportScope::Number) (reel ? filter.reelNo : filter.entryNo) = r.number;
    WriteResult read;
    MovementEntries found;
    QList<RegisterMovement> moves;
    // The reels' short form reads its entries and their figures in one pass.
    std::optional<RegisterFigures> shortReels;
    // Only one of the two results is filled: moves for the detail form, found for the short ones.
    // The test below therefore asks for both to be empty.
    if (detail)
        moves = readRegisterMovements(s.cnDat, filter, read);
    else if (reel)
        shortReels = RegisterFigures::reelsListing(s.cnDat, s.dtFinYrFr, filter, found, read);
    else
        found = readMovementEntries(s.cnDat, filter, read);
    noteFailure(read, out.told);

    if (moves.isEmpty() && found.entryIds.isEmpty()) {
        // With nothing found, a product or a number gets the message, and so do all products in
        // the short CT-3 form. All products in detail give a lone Opening row instead, and in the
        // short reel form just the titles with no message.
        if (r.scope != ReportScope::AllProducts || (!reel && !detail)) {
            out.told.fail(UserMessage{kNoRecord, kInformationMessage, MsgIcon::Information});
        } else if (detail) {
            out.list.rows << stockRow({QString(), QString(), QString(), QStringLiteral("Opening")});
        }
        return out;
    }

    // A fresh result, since reusing the first would tell its failure a second time. The reels'
    // short form already has its figures and needs no further read.
    WriteResult figuresRead;
    const RegisterFigures figures =
        shortReels ? *shortReels
        : reel     ? RegisterFigures::reels(s.cnDat, s.dtFinYrFr, r.from, r.to, figuresRead)
                   : RegisterFigures::ct3(s.cnDat, figuresRead);
    noteFailure(figuresRead, out.told);
    if (!detail) {
        WriteResult namesRead;
        const ProductNames products = ProductNames::read(s.cnMst, namesRead);
        noteFailure(namesRead, out.told);
        addShortRows(out, found, reel, figures, products);
        return out;
    }
    Ct3PartyNames parties(s.cnMst, out.told);
    if (reel)
        addReelDetail(out, moves, figures, parties);
    else
        addCt3Detail(out, moves, figures, parties);
    return out;
}

}  // namespace hal::excise
