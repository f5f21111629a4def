/*
 * Checks, saves and deletes the sale, process and resale challans, turning the lines and typed
 * header of the challan window into stored rows. checkChallanSave comes first: it lends the lines
 * one shared ChallanStock, then runs ValidateDocument and, except on resale, CheckAllIssueQty.
 * SaveChallan does not repeat those checks; it builds a ChallanSave, whose constructor maps the
 * header and lines and whose run queues the steps by stage: reads and questions, document, stock,
 * links, extras, automatic production, weighted rates. The steps share the document being saved,
 * the messages to tell and the refusal title. DeleteChallan reads what the weighted rates need
 * before the document goes.
 */
#include "inventory/challan_save.h"

#include <QSqlQuery>

#include "accounts/bill_items.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "inventory/goods_note.h"
#include "inventory/goods_note_save.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "production/auto_production.h"
#include "stock/store_stock.h"
#include "stock/weighted_rate.h"
#include "store/docstore.h"
#include "store/postings.h"

namespace hal::inventory {
namespace {

// The group goes into every challan's second group. The account goes into its second account
// except on a process challan, which keeps its output product there.
constexpr long long kChallanSalesGroup = 6, kChallanSalesAccount = 2;

// Ends in "Id:" because challanFailureTold adds a line break and the challan's id to it.
const QString kLockedMessage = QStringLiteral(
    "Someone else on network is working on same bill. Please save this bill after some time. "
    "Id:");

// The lines before the entry row.
int challanLineCount(const ChallanLines& lines) {
    // The last grid row is the one still being typed, so 5 rows mean 4 lines. The floor of 0 keeps
    // a grid with no rows from giving -1.
    return std::max(0, lines.rows() - 1);
}

// A negative column stands for one the kind's grid does not have. It reads as id 0, so the callers
// need no test of their own.
long long cellId(const ChallanLines& lines, int r, int column) {
    return column < 0 ? 0 : static_cast<long long>(lines.number(r, column));
}

// The "Sorry, In n row for product ..." start of the save's line messages.
QString rowOfProduct(const ChallanLines& lines, int r) {
    // Rows count from 0 here and from 1 in the message, so r = 2 reads "In 3 row".
    return QStringLiteral("Sorry, In ") + QString::number(r + 1) +
           QStringLiteral(" row for product ") + lines.cell(r, lines.col().name);
}

// Shared by CheckAllIssueQty before the save and checkChallanSources during it, so a balance
// overrun reads the same whichever of them finds it.
QString balanceRefusal(const ChallanLines& lines, int r) {
    return rowOfProduct(lines, r) +
           (lines.kind().form == ChallanForm::Sale
                ? QStringLiteral(" Quantity is becoming more than balance "
                                 "quantity of based document.")
                : QStringLiteral(" Quantity is becoming more than balance."));
}

// A date that was not filled in is stored as null, not as an empty text.
QVariant isoDate(const QDate& d) {
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

// Builds the header columns that go into the document's `more` values. The three kinds write the
// same set of columns; what a kind does not use gets a neutral value instead of being left out.
RowValues challanHeaderMore(const ChallanKind& kind, const ChallanTyped& t, const QDate& today) {
    const bool sale = kind.form == ChallanForm::Sale;
    const bool process = kind.form == ChallanForm::Process;
    RowValues m;
    // No kind of challan gives these columns a figure, so each is written as 0. The text columns
    // in the next loop get an empty string in the same way.
    for (const char* zero :
         {"SManId",      "GdnId",   "cntid",      "CustId",     "NatRmvId",  "CatId",
          "DiscRate",    "DiscVal", "STaxType",   "STaxRate",   "STaxVal",   "SurRate",
          "SurVal",      "TOTRate", "TOTVal",     "AddOthRate", "AddOthVal", "LessOthRate",
          "LessOthVal",  "RoundUp", "FreightVal", "LinkId",     "DCGRN",     "PackChrgRate",
          "PackChrgVal", "ExcRate", "ExcVal",     "TransIns"})
        m.set(QString::fromLatin1(zero), 0);
    for (const char* blank : {"IdMark1", "IdMark2", "DueDays", "DcNo", "DispThrough", "DispDocNo",
                              "Destination", "TermsDelevary", "FreightType"})
        m.set(QString::fromLatin1(blank), QStringLiteral(""));
    // Three columns depend on the kind. A sale stores the typed bill number and date, while the
    // others store a blank number and today's date. A process challan keeps its output quantity in
    // AmtRct and its bill of material in File1Id, which are 0 on the others.
    m.set(QStringLiteral("DcDate"), today)
        .set(QStringLiteral("PONo"), t.orderNo)
        .set(QStringLiteral("PODate"), isoDate(t.orderDate))
        .set(QStringLiteral("DispDocDate"), today)
        .set(QStringLiteral("BillNo"), sale ? t.billNo : QStringLiteral(""))
        .set(QStringLiteral("BillDate"), sale ? isoDate(t.billDate) : isoDate(today))
        .set(QStringLiteral("AmtRct"), process ? t.outQty : 0.0)
        .set(QStringLiteral("IssDate"), today)
        .set(QStringLiteral("RemvDate"), today)
        .set(QStringLiteral("IssTime"), QStringLiteral("00:00"))
        .set(QStringLiteral("RemvTime"), QStringLiteral("00:00"))
        .set(QStringLiteral("DocRmk"), t.remark)
        .set(QStringLiteral("File1Id"), QVariant(process ? t.bomId : 0LL))
        .set(QStringLiteral("VehNo"), t.vehNo)
        .set(QStringLiteral("LRNo"), t.lrNo)
        .set(QStringLiteral("LRDate"), isoDate(t.lrDate))
        .set(QStringLiteral("TPTName"), t.transport);
    return m;
}

// Maps one grid row to its stored line. Columns that only some kinds have are read under a test of
// the form, or through cellId, which gives 0 for a missing column.
DocumentLine challanStoredLine(const ChallanLines& lines, int r) {
    const ChallanColumns& c = lines.col();
    const ChallanForm form = lines.kind().form;
    DocumentLine d;
    d.srNo = static_cast<int>(lines.number(r, 0));
    d.prdId = cellId(lines, r, c.prdId);
    d.qty = lines.number(r, c.qty);
    d.unitId = cellId(lines, r, c.unitId);
    // Resale lines are stored without a rate, in step with the zero net total the ChallanSave
    // constructor sets for that kind.
    d.rate = form == ChallanForm::ReSale ? 0.0 : lines.number(r, c.rate);
    for (const char* zero :
         {"Disc1Rate", "Disc1Val", "Disc2Rate", "Disc2Val", "ExRate", "ExPUnit", "Qty2", "Qty3"})
        d.more.set(QString::fromLatin1(zero), 0);
    d.more
        .set(QStringLiteral("RgEntNo"),
             form == ChallanForm::Sale ? storedText(lines.cell(r, c.reason)) : QStringLiteral(""))
        .set(QStringLiteral("RgPgNo"), QStringLiteral(""))
        .set(QStringLiteral("PrdExt4"), QStringLiteral(""))
        .set(QStringLiteral("PrdExt5"), QStringLiteral(""))
        .set(QStringLiteral("PrdExt3"), storedText(lines.cell(r, c.remark)))
        .set(QStringLiteral("Qty4"),
             form == ChallanForm::Process ? lines.number(r, c.balance) : 0.0)
        .set(QStringLiteral("PackId"), QVariant(cellId(lines, r, c.packId)))
        .set(QStringLiteral("ArtNo"), lines.number(r, c.packs));
    // Only the process challan has a conversion and a second unit, so only its rows carry these
    // two columns. The other kinds leave them unset.
    if (form == ChallanForm::Process)
        d.more.set(QStringLiteral("Qty5"), lines.number(r, c.conv))
            .set(QStringLiteral("Unit2Id"), QVariant(cellId(lines, r, c.unit2Id)));
    return d;
}

// Each line as the offers and the consumption take it: its position, and
// on the resale challan no rate and no amount.
LinkLine challanLinkLine(const ChallanLines& lines, int r) {
    // The position set here matters later: checkChallanSources takes srNo - 1 as the grid row when
    // it names a line in a refusal.
    const ChallanColumns& c = lines.col();
    LinkLine l;
    l.srNo = r + 1;
    l.prdId = cellId(lines, r, c.prdId);
    l.qty = lines.number(r, c.qty);
    if (lines.kind().form != ChallanForm::ReSale) {
        // The rate is cut to its two-decimal text before it is multiplied, so the amount agrees
        // with the rate as shown. A rate of 12.346 for 10 pieces becomes 12.35 and the amount
        // 123.5, not 123.46.
        l.rate = postext::valueOf(FormatAmount(lines.number(r, c.rate), 2));
        l.amt = l.rate * l.qty;
    }
    l.ext = lines.cell(r, c.remark);
    return l;
}

// The quantities of the products on stored documents of a day up to `date`.
QHash<long long, double> savedQuantities(const Session& s, const QList<long long>& spIds,
                                         const QDate& date) {
    // Ids of 0 or less are skipped, so a new challan or a missing earlier issue can be passed as
    // it is and adds nothing. A document dated after `date` gives no rows, because stock up to
    // that day does not contain its issue either.
    QHash<long long, double> out;
    for (long long spId : spIds) {
        if (spId <= 0) continue;
        QSqlQuery q = runQuery(s.cnDat,
                               QStringLiteral("Select D.PrdId, Sum(D.Qty) from SPDet D Inner Join "
                                              "SP S on S.SPId = D.SPId where D.SPId = ? And "
                                              "S.DocDate <= ? Group By D.PrdId"),
                               {spId, date.toString(Qt::ISODate)});
        while (q.next()) out[q.value(0).toLongLong()] += q.value(1).toDouble();
    }
    return out;
}

// Used only for message text; a product that is not found gives an empty name instead of an error.
QString productName(const Session& s, long long prdId) {
    QSqlQuery q =
        runQuery(s.cnMst, QStringLiteral("Select PrdName from PrdMst where PrdId = ?"), {prdId});
    return q.next() ? q.value(0).toString() : QString();
}

// The raw materials the automatic issue takes, against the stock the save
// will leave: the challan's own lines and the inputs above counted, the
// challan's and its earlier issue's saved quantities given back. Asked or
// refused (the refusal in `told`) before anything is written; a stock figure
// that cannot be read is told as it is met, before the question it leads to.
bool rawMaterialsAllowed(Session& s, const ChallanLines& lines, const QDate& date,
                         const QList<production::AutoLine>& issue, long long spId,
                         long long earlierIssue, WriteResult& told, Prompter& prompter) {
    // Mode "1" refuses an issue above the stock and mode "2" asks about it. With any other setting
    // the raw materials are not tested at all.
    const QString mode = lines.settings.stockControl;
    if (mode != QLatin1String("1") && mode != QLatin1String("2")) return true;
    // With the challan's id, this stock already has the challan's own saved quantities added back.
    // Only the earlier automatic issue, a separate document, still has to be returned below.
    ChallanStock stock(s, date, spId);
    const QHash<long long, double> earlier = savedQuantities(s, {earlierIssue}, date);
    // Running total by product, started with the challan's own lines and raised by each input in
    // turn, so a material that occurs twice in the plan is tested against what the first one left.
    QHash<long long, double> taken;
    for (int r = 0; r < challanLineCount(lines); ++r)
        taken[cellId(lines, r, lines.col().prdId)] += lines.number(r, lines.col().qty);
    for (const production::AutoLine& a : issue) {
        WriteResult read;
        const double have = stock.of(a.prdId, read);
        read.show(prompter);
        // With 100 in stock, 10 saved on the earlier issue and 30 on the challan's own lines, 80
        // are left. A first input of 50 passes; a second input of 40 of the same product then
        // finds only 30.
        const double left =
            postext::valueOf(FormatAmount(have + earlier.value(a.prdId) - taken.value(a.prdId), 2));
        taken[a.prdId] += a.qty;
        // Issuing exactly what is left is allowed. The input was added to `taken` before this
        // test, so later inputs count it whatever the answer.
        if (a.qty <= left) continue;
        const QString text = QStringLiteral("The stock of raw material ") +
                             productName(s, a.prdId) + QStringLiteral(" is ") +
                             FormatAmount(left, 2) +
                             QStringLiteral(" and you are trying to issue quantity is ") +
                             plainNumber(a.qty) + QStringLiteral(".\r");
        if (mode == QLatin1String("1")) {
            told.fail(UserMessage{text + QStringLiteral("Can not issue more than stock?"),
                                  kChallanStockTitle, MsgIcon::Exclamation});
            return false;
        }
        // A No ends the save with no message added to `told`; the refusal of mode "1" above does
        // leave one.
        if (prompter.message(text + QStringLiteral("Do you want to issue more than stock?"),
                             kChallanStockTitle, MsgIcon::Question,
                             MsgButtons::YesNo) != MsgAnswer::Yes)
            return false;
    }
    return true;
}

// A failure as the challan window tells it: the network conflict with the
// challan's id, any other error twice (what failed, then what to do). A key
// drawn without a context of its own, and any other error, name the step
// of the save that failed when it has a label.
WriteResult challanFailureTold(const WriteResult& st, const QString& step, long long spId,
                               const QString& refusalTitle) {
    // The order of the tests sets which message wins: a refusal first, then a document deleted
    // meanwhile, a network conflict, a ready report, and last the bare database error. A result
    // that is ok comes back with nothing to tell.
    WriteResult told;
    if (st.ok) return told;
    if (!st.refusal.isEmpty()) {
        told.fail(UserMessage{st.refusal, refusalTitle, MsgIcon::Information});
    } else if (st.deletedMeanwhile) {
        told.fail(UserMessage{kDeletedMeanwhileMessage, kAppTitle, MsgIcon::Exclamation});
    } else if (st.error.isConcurrency()) {
        told.fail(UserMessage{kLockedMessage + QStringLiteral("\r\n") + QString::number(spId),
                              kTitleSaveLater, MsgIcon::Information});
    } else if (st.report) {
        UserMessage report = *st.report;
        // A title that ends in "[]" has a place for the step. Inserting one character before the
        // end puts it between the brackets, so step "3" turns "[]" into "[3]". Without a label the
        // title stays as it is.
        if (!step.isEmpty() && report.title.endsWith(QLatin1String("[]")))
            report.title.insert(report.title.size() - 1, step);
        told.fail(report);
    } else {
        QString what = st.error.description + QLatin1Char(' ') + QString::number(st.error.number) +
                       QLatin1Char(' ') + st.error.source;
        if (!step.isEmpty()) what += QStringLiteral(" [") + step + QLatin1Char(']');
        // The note carries what failed and the failure after it repeats that with the advice to
        // save again, which makes the two messages.
        told.note(UserMessage{QStringLiteral("Saving: ") + what, kTitleInformative,
                              MsgIcon::Exclamation});
        told.fail(UserMessage{what + QStringLiteral("\r\n\r\nPlease save this bill once again"),
                              kChallanHelpTitle, MsgIcon::Information});
    }
    return told;
}

// The quantities of a stored challan's lines, by product.
QHash<long long, double> storedLineQuantities(const Session& s, long long spId) {
    // Lines of the same product are added together, since the weighted rates are corrected by
    // product and not by line.
    QHash<long long, double> out;
    QSqlQuery q = runQuery(s.cnDat,
                           QStringLiteral("Select PrdId, Qty from SPDet where SPId = ? Order By "
                                          "SrNo, SPDetId"),
                           {spId});
    while (q.next()) out[q.value(0).toLongLong()] += q.value(1).toDouble();
    return out;
}

// A rate that cannot be updated is noted in `told` and the rest go on.
void updateRate(const Session& s, const QDate& date, long long prdId, double qty,
                WriteResult& told) {
    // The quantity is a change, not a total: a positive one counts as issued, a negative one gives
    // back what an earlier save had issued.
    const WriteResult r = UpdateWTRate(s, date, prdId, kWTIssue, qty);
    if (!r) told.noteFailure(r, kUpdatingRatesTitle);
}

}  // namespace

// --- stock

ChallanStock::ChallanStock(Session& session, const QDate& date, long long spId)
    : s_(session), date_(date), spId_(spId) {}

// Gives the stock available to this challan on its date. Each product is read once and then
// answered from `known_`, so repeated checks of a grid do not query again.
double ChallanStock::of(long long prdId, WriteResult& told) {
    auto it = known_.constFind(prdId);
    if (it != known_.constEnd()) return *it;
    // A figure that cannot be read is noted and counts 0.
    WriteResult read;
    double stock = GetOpenCloseStock(s_, date_, date_, prdId, s_.cnDat, QStringLiteral("Cl"),
                                     s_.intSelNewId, s_.intSelOldId, read);
    told.noteFailure(read);
    // The stock read above is already reduced by the edited challan's saved issue, so that issue
    // is added back. With 40 in stock and 15 saved on this challan, up to 55 can be typed. A new
    // challan has id 0 and nothing to return.
    if (spId_ > 0)
        stock += GetSqlNumberNoted(s_.cnDat,
                                   QStringLiteral("Select Sum(D.Qty) from SPDet D Inner Join SP S "
                                                  "on S.SPId = D.SPId where D.SPId = ? And "
                                                  "D.PrdId = ? And S.DocDate <= ?"),
                                   {spId_, prdId, date_.toString(Qt::ISODate)}, told);
    // A figure that could not be read is kept as well, so its failure is told once and later calls
    // quietly get the same value.
    known_.insert(prdId, stock);
    return stock;
}

// Fills the cache for a whole grid with one stock read and one read of the saved quantities, where
// `of` would query for each product. Products already known or listed twice are left out.
void ChallanStock::preload(const QList<long long>& prdIds, WriteResult& told) {
    QList<long long> wanted;
    for (long long prdId : prdIds)
        if (!known_.contains(prdId) && !wanted.contains(prdId)) wanted << prdId;
    if (wanted.isEmpty()) return;
    WriteResult read;
    const QHash<long long, double> stock =
        storeStockOfProducts(s_, date_, date_, wanted, s_.cnDat, QStringLiteral("Cl"),
                             s_.intSelNewId, s_.intSelOldId, read);
    told.noteFailure(read);
    const QHash<long long, double> saved = savedQuantities(s_, {spId_}, date_);
    // Every wanted product gets an entry, with 0 for one that neither read returned, so `of` does
    // not go back to the database for it.
    for (long long prdId : wanted) known_.insert(prdId, stock.value(prdId) + saved.value(prdId));
}

// --- checks

std::optional<Refusal> ValidateDocument(const ChallanLines& lines, const ChallanTyped& t,
                                        const QList<GoodsExtraField>& extra, Prompter& prompter) {
    // Returns the first thing that is wrong, with the field or row to go to, or nothing when the
    // challan may be saved. It goes from the header to the lines and then to the extra fields.
    const ChallanKind& kind = lines.kind();
    const ChallanColumns& c = lines.col();
    if (t.partyId <= 0)
        return kind.department ? goodsRefusal(QStringLiteral("Please select the department."),
                                              kGridTitle, QStringLiteral("txtDept"))
                               : goodsRefusal(QStringLiteral("Please select the party."),
                                              kGridTitle, QStringLiteral("TxtParty"));
    if (t.docNo.trimmed().isEmpty())
        return goodsRefusal(QStringLiteral("Please enter the document number."), kGridTitle,
                            QStringLiteral("TxtDocNo"));
    const ChallanSettings& set = lines.settings;
    if (set.blnDocValid) {
        const bool sale = kind.form == ChallanForm::Sale;
        // `text` refers into the typed values without copying them, so this table is only good
        // while `t` lives. A row with `asked` false is passed over, which frees the process and
        // resale challans from the invoice number.
        const struct {
            bool asked;
            const QString& text;
            const char *message, *focus;
        } compulsory[] = {
            {true, t.orderNo, "Enter Order No.", "TxtOrderNo"},
            {sale, t.billNo, "Enter invoice No.", "txtInvNo"},
            {true, t.lrNo, "Enter LR No.", "txtLRNo"},
            {true, t.vehNo, "Enter Vehicle No.", "txtVehNo"},
            {true, t.transport, "Enter Transport name.", "TxtTnpt"},
            {true, t.remark, "Enter document remark.", "txtRmk"},
        };
        for (const auto& f : compulsory)
            if (f.asked && f.text.trimmed().isEmpty())
                return goodsRefusal(QString::fromLatin1(f.message), kValidationTitle,
                                    QString::fromLatin1(f.focus));
    }
    const int n = challanLineCount(lines);
    if (n < 1)
        return goodsRefusal(QStringLiteral("Please select at least one product."), kGridTitle,
                            QStringLiteral("Fg"));
    // The first line with a fault ends the check. Within a line the first matching test gives the
    // message, so missing packing details are told before a zero amount or rate.
    for (int r = 0; r < n; ++r) {
        QString message;
        // The packing and unit tests depend on the setting, but the tests by kind below them do
        // not: a sale needs an amount above 0, a process challan a rate above 0 unless docSetMode
        // is 2, and a resale a quantity above 0.
        if (set.blnDocValid && lines.number(r, c.packs) == 0)
            message = QStringLiteral("Enter Packing Nos.");
        else if (set.blnDocValid && lines.number(r, c.packId) == 0)
            message = QStringLiteral("Enter Packing Method.");
        else if (set.blnDocValid && lines.number(r, c.unitId) == 0)
            message = QStringLiteral("Select Unit of product.");
        else if (kind.form == ChallanForm::Sale && lines.number(r, c.amount) <= 0)
            message = QStringLiteral("Amount can not be zero.");
        else if (kind.form == ChallanForm::Process && lines.number(r, c.rate) <= 0 &&
                 set.docSetMode != 2)
            message = QStringLiteral("Rate and Amount should not be zero");
        else if (kind.form == ChallanForm::ReSale && lines.number(r, c.qty) <= 0)
            message = QStringLiteral("Quantity can not be zero.");
        if (!message.isEmpty())
            return goodsRefusal(message, kValidationTitle, QStringLiteral("Fg"), r);
        // Only the sale asks about stock at this point. The process challan's stock is left to
        // CheckAllIssueQty.
        if (kind.form != ChallanForm::Sale) continue;
        std::optional<Refusal> stock =
            lines.stockRefusal(r, lines.number(r, c.qty), lines.stockLeft(r, true), prompter);
        // The row is set here so that the window can go to the line the refusal is about.
        if (stock) {
            stock->row = r;
            return stock;
        }
    }
    // Here the row counts within the extra fields' own grid, as the focus name shows, not within
    // the product lines.
    for (int r = 0; r < extra.size(); ++r) {
        const QString refusal = extraFieldRefusal(extra[r].valid, extra[r].value);
        if (!refusal.isEmpty())
            return goodsRefusal(refusal, kValidationTitle, QStringLiteral("fgExtra"), r);
    }
    return std::nullopt;
}

// Runs the checks with a stock source shared between them. `lines` is not const because its
// closingStock function is replaced for the time of the checks and put back before returning; a
// return added in between would have to restore it too.
std::optional<Refusal> checkChallanSave(Session& session, ChallanLines& lines,
                                        const ChallanTyped& typed,
                                        const QList<GoodsExtraField>& extra, long long editedSpId,
                                        Prompter& prompter, int& lineColumn) {
    const auto perCheck = lines.closingStock;
    // Held by a shared pointer because the function stored in `lines` keeps its own hold on it
    // while it is in place.
    auto stock = std::make_shared<ChallanStock>(session, typed.docDate, editedSpId);
    QList<long long> products;
    // Leaves out the entry row, as challanLineCount does.
    for (int r = 0; r + 1 < lines.rows(); ++r)
        products << static_cast<long long>(lines.number(r, lines.col().prdId));
    WriteResult read;
    stock->preload(products, read);
    read.show(prompter);
    // Refers to the caller's prompter, which is one more reason why the function must not stay in
    // `lines` after this call.
    lines.closingStock = [stock, &prompter](long long prdId) {
        WriteResult told;
        const double left = stock->of(prdId, told);
        told.show(prompter);
        return left;
    };
    std::optional<Refusal> refusal = ValidateDocument(lines, typed, extra, prompter);
    // Tells the window which column to select in the refused row: column 1 for a refusal of
    // ValidateDocument, the quantity column once CheckAllIssueQty has run.
    lineColumn = 1;
    // The quantity check asks questions of its own, so it starts only when validation found
    // nothing to refuse.
    if (!refusal && lines.kind().form != ChallanForm::ReSale) {
        refusal = CheckAllIssueQty(lines, prompter);
        lineColumn = lines.col().qty;
    }
    lines.closingStock = perCheck;
    return refusal;
}

// Tests each line against the stock and, on a challan made from links, against the balance of its
// source. The first refusal ends the loop, but a Yes to the stock question lets it go on to the
// balance and the next line.
std::optional<Refusal> CheckAllIssueQty(const ChallanLines& lines, Prompter& prompter) {
    const ChallanKind& kind = lines.kind();
    const ChallanColumns& c = lines.col();
    const QString mode = lines.settings.stockControl;
    // No stock test for document kind 219, for a resale, or for a sale in automatic entry mode
    // "3". These are freed from the stock test only; the balance test below still applies to their
    // linked lines.
    const bool tested =
        kind.docId != 219 && kind.form != ChallanForm::ReSale &&
        !(kind.form == ChallanForm::Sale && lines.settings.autoEntryMode == QLatin1String("3"));
    for (int r = 0; r < challanLineCount(lines); ++r) {
        const double qty = lines.number(r, c.qty);
        if (tested && (mode == QLatin1String("1") || mode == QLatin1String("2"))) {
            const double stock = lines.stockLeft(r, true);
            // A quantity equal to the stock passes. With 10 in stock, 12 is refused in mode "1"
            // and asked about in mode "2".
            if (qty > stock) {
                if (mode == QLatin1String("1"))
                    return goodsRefusal(
                        rowOfProduct(lines, r) + QStringLiteral("  quantity in stock is ") +
                            FormatAmount(stock, 2) + QStringLiteral(" and quantity entered is ") +
                            FormatAmount(qty, 2) + QStringLiteral(", hence can not be issued!"),
                        kChallanStockTitle, QStringLiteral("Fg"), r);
                const QString text = QStringLiteral("In ") + QString::number(r + 1) +
                                     QStringLiteral(" row for product ") + lines.cell(r, c.name) +
                                     QStringLiteral(" quantity in stock is ") +
                                     FormatAmount(stock, 2) + QStringLiteral(" and quantity is ") +
                                     plainNumber(qty) +
                                     QStringLiteral(".\rDo you want to issue more than stock?");
                // A No comes back as a refusal with an empty message: the save stops and the row
                // is still named, but there is no text to tell.
                if (prompter.message(text, kChallanStockTitle, MsgIcon::Question,
                                     MsgButtons::YesNo) != MsgAnswer::Yes)
                    return goodsRefusal({}, kChallanStockTitle, QStringLiteral("Fg"), r);
            }
        }
        // Stands outside the stock test on purpose of order: a line whose stock overrun was
        // accepted can still be refused for its balance.
        if (lines.linked && lines.number(r, c.balance) < qty)
            return goodsRefusal(balanceRefusal(lines, r), kChallanStockTitle, QStringLiteral("Fg"),
                                r);
    }
    return std::nullopt;
}

namespace {

// --- the save's own steps

// The automatic production documents of a sale challan, planned before the
// transaction: refused (in `told`) when the plan cannot be made or when an
// edited challan lost the documents its plan needs; then the raw materials
// asked about. False ends the save.
bool challanAutoProductionAllowed(Session& s, DocStore& store, const ChallanLines& lines,
                                  const ChallanTyped& t, const ChallanState& state,
                                  const production::AutoProductionMode& autoMode,
                                  production::AutoProductionPlan& autoPlan, WriteResult& told,
                                  Prompter& prompter, WriteResult& st) {
    // Goes from the plan to the earlier documents to the raw materials, because each part needs
    // the result of the one before. A refusal goes into `told` and a failed read into `st`; either
    // one returns false.
    const ChallanKind& kind = lines.kind();
    const ChallanColumns& c = lines.col();
    const int n = challanLineCount(lines);
    QList<production::AutoSource> sources;
    for (int r = 0; r < n; ++r)
        sources << production::AutoSource{static_cast<int>(lines.number(r, 0)),
                                          cellId(lines, r, c.prdId),
                                          lines.number(r, c.qty),
                                          cellId(lines, r, c.unitId),
                                          lines.number(r, c.rate),
                                          lines.cell(r, c.remark),
                                          lines.cell(r, c.name)};
    QString refusal;
    if (!production::planAutoProduction(s, autoMode, sources, t.docDate, autoPlan, refusal)) {
        told.fail(UserMessage{refusal, kValidationTitle, MsgIcon::Information});
        return false;
    }
    // Stays 0 for a new challan, which has no earlier issue to give back.
    long long earlierIssue = 0;
    if (!state.isNew) {
        earlierIssue = production::autoDocumentOf(store, state.spId, kind.docId,
                                                  production::kAutoIssueKind, st);
        if (!st) return false;
        // A missing document matters only when the new plan has lines for it. An edited challan
        // whose plan no longer issues anything passes without one, and the receipt is treated the
        // same way below.
        if (!autoPlan.issueLines.isEmpty() && earlierIssue == 0) {
            told.fail(UserMessage{kAutoIssueMissing, kAppTitle, MsgIcon::Exclamation});
            return false;
        }
        const long long earlierReceipt = production::autoDocumentOf(
            store, state.spId, kind.docId, production::kAutoReceiptKind, st);
        if (!st) return false;
        if (!autoPlan.receiptLines.isEmpty() && earlierReceipt == 0) {
            told.fail(UserMessage{kAutoReceiptMissing, kAppTitle, MsgIcon::Exclamation});
            return false;
        }
    }
    return rawMaterialsAllowed(s, lines, t.docDate, autoPlan.issueLines,
                               state.isNew ? 0 : state.spId, earlierIssue, told, prompter);
}

// What a challan made from links consumes, each source read again: refused
// when gone or taken meanwhile by another save (refusalTitle says under
// which title).
void checkChallanSources(Session& s, DocStore& store, const ChallanLines& lines,
                         const QList<ConsumedOffer>& offers, QString& refusalTitle,
                         WriteResult& st) {
    // Runs inside the save, after the window's own checks, so it sees what other users have taken
    // since. `st` ends it at the first failed read or refusal.
    for (const ConsumedOffer& o : offers) {
        auto row =
            store.firstRow(QStringLiteral("Select AgQDefId, NewId, OldId, DocId, DocPref, DocNo, "
                                          "DocDate, ActId from LnkNew1 where LnkNew1Id = ?"),
                           {o.lnkNew1Id}, st);
        if (!st) return;
        if (!row) {
            refusalTitle = kGoodsSaveErrorTitle;
            st.refuse(kGoodsSaveProblem);
            return;
        }
        PendingLinkQuery q;
        // The indexes follow the column order of the select above, so the two have to be changed
        // together.
        q.agQDefId = (*row)[0].toLongLong();
        q.newId = (*row)[1].toInt();
        q.oldId = (*row)[2].toInt();
        q.docId = (*row)[3].toInt();
        q.docPref = (*row)[4].toString();
        q.docNo = (*row)[5].toLongLong();
        // Keeps the date part when the column also holds a time: "2024-04-01T00:00:00" is read as
        // "2024-04-01".
        q.docDate = QDate::fromString((*row)[6].toString().left(10), Qt::ISODate);
        q.actId = (*row)[7].toLongLong();
        // The lines of one offer are added up by product before the test. Two lines of 6 and 5
        // against a pending 10 are refused for their total of 11, though each alone would fit.
        QHash<long long, double> wanted;
        for (const LinkLine& l : o.lines) wanted[l.prdId] += l.qty;
        for (const LinkLine& l : o.lines) {
            q.prdId = l.prdId;
            const double pending = GetPendLnkQty(s, q, st);
            if (!st) return;
            // The small allowance keeps sums of decimals from being refused for a rounding error:
            // 0.1 + 0.2 comes out slightly above 0.3 in a double.
            if (wanted.value(l.prdId) <= pending + 1e-9) continue;
            refusalTitle = kChallanStockTitle;
            st.refuse(balanceRefusal(lines, l.srNo - 1));
            return;
        }
    }
}

// The save of a challan: the shared steps with the challan's mapping of its
// lines, and its own steps.
class ChallanSave {
  public:
    // Maps the whole challan before run queues a step. The object keeps references to its
    // arguments, so they have to live until run has returned.
    ChallanSave(Session& s, const ChallanLines& lines, const ChallanTyped& t,
                const QList<GoodsExtraField>& extra, const ChallanState& state, Prompter& prompter)
        : s_(s),
          lines_(lines),
          t_(t),
          extra_(extra),
          state_(state),
          kind_(lines.kind()),
          sale_(kind_.form == ChallanForm::Sale),
          process_(kind_.form == ChallanForm::Process),
          vendor_(kind_.docId == 219),
          n_(challanLineCount(lines)),
          store_(docStoreOf(s)),
          recipe_(prompter),
          prompter_(prompter),
          autoMode_(production::AutoProductionMode::of(
              sale_ ? lines.settings.autoEntryMode : QString(), false)) {
        save_.start(s, DocumentIds::of(state.isNew ? 0 : state.spId), kind_.docId,
                    TypedDocument::of(t.docPref, t.docNo, t.docDate, t.partyId));
        DocumentHeader& dh = save_.doc.header;
        // The status follows fromLinks and not the typed state alone, so kind 219 is stored as a
        // normal document even when its state says it came from a link.
        dh.sttsId = fromLinks() ? kStatusFromLink : kStatusNormal;
        dh.grp2Id = kChallanSalesGroup;
        dh.act2Id = process_ ? t.outPrdId : kChallanSalesAccount;
        dh.upStk = kMovesStock;
        dh.more = challanHeaderMore(kind_, t, save_.today);
        // Stored lines are added in grid order, so line r of the document is row r of the grid.
        // The link mapping relies on this.
        for (int r = 0; r < n_; ++r) save_.doc.lines << challanStoredLine(lines, r);
        save_.net = kind_.form == ChallanForm::ReSale
                        ? Money()
                        : Money::fromDouble(lines.netTotal().toDouble());
    }

    ChallanSaved run() {
        // The sale screen names the step a save failed in; the process and
        // resale screens do not.
        recipe_.stageLabel(SaveStage::Number, label("3"))
            .stageLabel(SaveStage::Document, label(state_.isNew ? "1" : "2"))
            .stageLabel(SaveStage::Stock, label("4"))
            .stageLabel(SaveStage::Links, label("5"))
            .stageLabel(SaveStage::Registers, label("14"));
        recipe_.add(SaveStage::Read, [this](WriteResult& st) { readPartyGroup(st); });
        // A gate can end the save by returning false, which is how a No to the raw material
        // question stops it before anything is written.
        if (autoMode_.issue)
            recipe_.gate(SaveStage::Read,
                         [this](WriteResult& st) { return autoProductionAllowed(st); });
        // Has to read the stored lines before the document step replaces them; afterwards the
        // removed lines could no longer be found.
        if (process_ && !state_.isNew)
            recipe_.add(SaveStage::Read, [this](WriteResult&) { readRemovedQuantities(); });
        addDocumentSteps(recipe_, store_, save_);
        if (!vendor_) addStockStep(recipe_, store_, save_, stock());
        addLinkSteps(recipe_, store_, s_.cnMst, save_, links());
        recipe_.add(SaveStage::Registers, [this](WriteResult& st) { writeExtras(st); });
        if (autoMode_.issue)
            recipe_.add(SaveStage::Generated,
                        [this](WriteResult& st) { writeAutoProductionDocuments(st); });
        // Queued for the last stage, so a rate that cannot be updated is told as a note and does
        // not undo the saved challan.
        if (process_) recipe_.add(SaveStage::Done, [this](WriteResult&) { updateRates(); });

        ChallanSaved out;
        // Fills only the SaveOutcome part of `out`; the messages, id and number are added below.
        static_cast<SaveOutcome&>(out) = recipe_.run(s_.cnDat);
        const DocumentHeader& dh = save_.doc.header;
        // The failure comes back in `told`, in the kind's own words, for the
        // window to show (not in the recipe's words).
        if (!out.saved)
            told_.take(challanFailureTold(out.failure, out.failedStep, dh.spId, refusalTitle_));
        // Copied on success as well, because the weighted rate updates may have left notes.
        out.told = told_;
        // After a failure the caller gets no id or number, since the document was not saved.
        if (!out.saved) return out;
        out.spId = dh.spId;
        out.docNo = dh.docNo;
        out.docPref = dh.docPref;
        return out;
    }

  private:
    bool fromLinks() const { return state_.sttsId.trimmed() == kStatusFromLink && !vendor_; }
    QString label(const char* step) const { return sale_ ? QString::fromLatin1(step) : QString(); }

    void readPartyGroup(WriteResult& st) {
        // For a department kind partyId is the id of a department, so looking up an account group
        // with it would be meaningless and 0 is stored.
        save_.doc.header.grp1Id = kind_.department ? 0 : AccountGroupOf(s_.cnMst, t_.partyId, st);
    }

    // The automatic production documents of a sale challan: planned, their
    // absence on an edit refused and their raw materials asked about, all
    // before the transaction.
    bool autoProductionAllowed(WriteResult& st) {
        return challanAutoProductionAllowed(s_, store_, lines_, t_, state_, autoMode_, autoPlan_,
                                            told_, prompter_, st);
    }

    // A process challan's lines removed by an edit give their quantity back
    // to the weighted rates after the commit.
    void readRemovedQuantities() {
        // Starts from the stored quantities and takes off what the remaining rows were saved with,
        // so what is left belongs to removed rows. With 10 of product A and 4 of B stored, and
        // only A's row still there, A falls to 0 and B keeps 4.
        const ChallanColumns& c = lines_.col();
        removed_ = storedLineQuantities(s_, state_.spId);
        for (int r = 0; r < n_; ++r)
            removed_[cellId(lines_, r, c.prdId)] -= lines_.number(r, c.savedQty);
    }

    // The store issue of each line at its rate; the process challan's lines
    // in no unit.
    StockMapping stock() const {
        StockMapping m = StockMapping::linesAsStored();
        if (process_)
            m.lines = [](const DocumentLine& d, int) {
                StockLine l = StockMapping::asStored(d);
                l.unitId = 0;
                return QList<StockLine>{l};
            };
        return m;
    }

    // Offers under the definitions of the kind (the process challan's for
    // the opening stock with a vendor): each line, or the product a bill of
    // material gives; made from links, what the lines took, their sources
    // read again first.
    LinkMapping links() {
        // The mapping's functions hold `this` and run later with the recipe, so they see the
        // object's state at that time.
        const ChallanColumns& c = lines_.col();
        LinkMapping m;
        m.offered = [this](const DocumentLine&, int r) {
            return std::optional(challanLinkLine(lines_, r));
        };
        // With a bill of material the challan offers its single output product, at the output's
        // quantity and rate, in place of its lines.
        if (process_ && t_.bomId > 0)
            m.offeredInstead = {billOutputOffered(t_.outPrdId, t_.outBillQty, t_.outRate)};
        m.baseDocId = vendor_ ? 130 : 0;
        m.guardConsumedBase = false;
        m.consumes = fromLinks();
        m.agQDefId = state_.agQDefId;
        // One entry for each line, in line order; 0 where the grid has no link column.
        for (int r = 0; r < n_; ++r) m.offerOfLine << cellId(lines_, r, c.linkId);
        // Passes refusalTitle_ by reference: the title chosen there is the one run later gives to
        // the refusal.
        m.checkSources = [this](const QList<ConsumedOffer>& offers, WriteResult& st) {
            checkChallanSources(s_, store_, lines_, offers, refusalTitle_, st);
        };
        m.consumptionLabel = label("6");
        return m;
    }

    // The id is read when the step runs, not when it is queued, because a new challan gets its id
    // only during the save. Kind 219 passes an empty list whatever was typed.
    void writeExtras(WriteResult& st) {
        writeExtraValues(store_, save_.doc.header.spId, !save_.isNew,
                         vendor_ ? QList<GoodsExtraField>{} : extra_, st);
    }

    void writeAutoProductionDocuments(WriteResult& st) {
        // An issue to departments names no party on its automatic documents.
        DocumentHeader source = save_.doc.header;
        // Clears the party on the copy only, so the challan's own header keeps its department.
        if (kind_.department) source.act1Id = source.grp1Id = 0;
        production::writeAutoProduction(store_, autoPlan_, source, t_.remark, save_.isNew, st);
    }

    // Sends only the difference from the last save: a line saved with 10 and now 14 issues 4 more,
    // and one now at 7 gives 3 back. An unchanged line sends 0.
    void updateRates() {
        const ChallanColumns& c = lines_.col();
        for (int r = 0; r < n_; ++r)
            updateRate(s_, t_.docDate, cellId(lines_, r, c.prdId),
                       lines_.number(r, c.qty) - lines_.number(r, c.savedQty), told_);
        // Products whose rows all stayed are left at 0 or a tiny remainder, which the threshold
        // skips. What remains was on removed rows and is given back as a negative issue.
        for (auto it = removed_.constBegin(); it != removed_.constEnd(); ++it)
            if (it.value() > 1e-9) updateRate(s_, t_.docDate, it.key(), -it.value(), told_);
    }

    // Members are set up in the order declared here, not in the order of the constructor's list.
    // kind_ has to stay before sale_, process_ and vendor_, and sale_ before autoMode_, since each
    // is worked out from the earlier one.
    Session& s_;
    const ChallanLines& lines_;
    const ChallanTyped& t_;
    const QList<GoodsExtraField>& extra_;
    const ChallanState& state_;
    const ChallanKind& kind_;
    const bool sale_, process_, vendor_;
    const int n_;
    DocStore& store_;
    SaveRecipe recipe_;
    Prompter& prompter_;
    const production::AutoProductionMode autoMode_;
    DocumentSave save_;
    WriteResult told_;  // what the save tells, in the kind's own words
    // The title for refusals that choose none of their own; checkChallanSources replaces it for a
    // lost source or an exceeded balance.
    QString refusalTitle_ = kValidationTitle;
    production::AutoProductionPlan autoPlan_;
    // Quantity to give back by product. Filled only when a process challan is edited, and
    // otherwise empty, so the second loop of updateRates does nothing.
    QHash<long long, double> removed_;
};

}  // namespace

// --- the save

ChallanSaved SaveChallan(Session& s, const ChallanLines& lines, const ChallanTyped& t,
                         const QList<GoodsExtraField>& extra, const ChallanState& state,
                         Prompter& prompter) {
    // Expects checkChallanSave to have passed already. The temporary object lives until run
    // returns, and its references to the arguments hold for that time.
    return ChallanSave(s, lines, t, extra, state, prompter).run();
}

// Reads the date and, for a process challan, the quantities before deleting, because the rate
// corrections afterwards need both and the rows are then gone.
WriteResult DeleteChallan(Session& s, const ChallanKind& kind, long long spId) {
    QSqlQuery head =
        runQuery(s.cnDat, QStringLiteral("Select DocDate from SP where SPId = ?"), {spId});
    const QDate date =
        head.next() ? QDate::fromString(head.value(0).toString().left(10), Qt::ISODate) : QDate();
    const QHash<long long, double> stored = kind.form == ChallanForm::Process
                                                ? storedLineQuantities(s, spId)
                                                : QHash<long long, double>{};
    WriteResult st = deleteDocument(s, spId);
    if (!st) return st;
    // Reached only after a successful delete. The map is empty for other kinds, so only process
    // challans give quantities back. A failed update is noted and the rest go on.
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        st.noteFailure(UpdateWTRate(s, date, it.key(), kWTIssue, -it.value()), kUpdatingRatesTitle);
    return st;
}

}  // namespace hal::inventory
