/*
 * Turns a payment advice into an ordinary payment voucher and back, checks, saves and deletes it,
 * and prints the advice to the party. The fields pass through paymentOf, so the bill-wise grid and
 * the stored voucher are built from the same header and the same single line. A save runs as one
 * staged recipe in which later stages use the lines, old postings and id that earlier stages leave
 * in local variables. A print copies the bills the voucher settled into a numbered run of a work
 * table, points the report at that run and then deletes its rows.
 */
#include "vouchers/payment_advice.h"

#include "core/dates.h"
#include "core/dockinds.h"
#include "core/session.h"
#include "core/work_run.h"
#include "platform/prompter.h"
#include "platform/raw_rows.h"
#include "printing/report_runner.h"
#include "printing/text_primitives.h"
#include "store/docstore.h"
#include "store/postings.h"
#include "store/save_recipe.h"
#include "vouchers/voucher_print.h"
#include "vouchers/voucher_save.h"

namespace hal::vouchers {

namespace {

// Titles the refusals made in ValidateAdviceVoucher itself; a refusal from the grid keeps the
// title it came with.
const QString kAdviceCheckTitle = QStringLiteral("Validation Message");
// The side the payment takes on the party, and the side of the items it settles.
const QString kPartySide = QStringLiteral("1");

// The payment voucher the advice is stored as: the pay-by account on the
// header, one line on the party with its memo.
Voucher paymentOf(const AdviceVoucher& a) {
    // The values go over as typed, without checks, because adviceBillWise also needs this voucher
    // before anything has been validated or saved.
    Voucher v;
    v.file1Id = a.file1Id;
    v.docPref = a.docPref;
    v.docNo = a.docNo;
    v.docDate = a.docDate;
    v.actId = a.payById;
    v.grpId = a.payByGrpId;
    v.narration = a.narration;
    v.chqNo = a.chqNo;
    v.chqDate = a.chqDate;
    v.tie = a.tie;
    // The line is added even while partyId is 0, so a caller that needs a party has to test for
    // it; ValidateAdviceVoucher does so before a save.
    v.lines << VoucherLine{a.partyId, a.partyId, QStringLiteral("PERS"), a.amount};
    return v;
}

}  // namespace

// The same types fill the party box of the window and decide in LoadAdviceVoucher whether a saved
// line's account counts as a party. A type added here therefore changes both the accounts offered
// and the vouchers shown with a party.
const QStringList& adviceParties() {
    static const QStringList types{QStringLiteral("ASST"), QStringLiteral("LIAB"),
                                   QStringLiteral("EMPLY"), QStringLiteral("PRTY")};
    return types;
}

// Used both for the names offered as pay-by account and for the look-up when that box is left, so
// the two accept the same accounts.
const QStringList& advicePayBy() {
    static const QStringList types{QStringLiteral("CASH"), QStringLiteral("BANK")};
    return types;
}

// Works on an unsaved voucher too: file1Id is then 0, and the header is made from the typed fields
// rather than read from the store.
BillWiseDoc adviceBillWise(const Session& session, const AdviceVoucher& v) {
    const Voucher pv = paymentOf(v);
    return billWiseOf(session, paymentKind(), headerOf(session, paymentKind(), pv), v.file1Id,
                      v.partyId, kPartySide, v.amount);
}

bool LoadAdviceVoucher(Session& session, long long file1Id, AdviceVoucher& v, WriteResult& st) {
    Voucher pv;
    // A failed load returns before v is assigned, so the caller's voucher stays as it was. The
    // result is likewise built in a separate object and copied over only at the end.
    if (!LoadVoucher(session, paymentKind(), file1Id, pv, st)) return false;
    AdviceVoucher out;
    out.file1Id = file1Id;
    out.docPref = pv.docPref;
    out.docNo = pv.docNo;
    out.docDate = pv.docDate;
    out.payById = pv.actId;
    out.payByGrpId = pv.grpId;
    out.chqNo = pv.chqNo;
    out.chqDate = pv.chqDate;
    out.narration = pv.narration;
    out.tie = pv.tie;
    // Counts every line although only the first one is shown. The window needs the count to refuse
    // an edit that would drop the others.
    out.lineCount = int(pv.lines.size());
    if (!pv.lines.isEmpty()) {
        // A line on an account that is no party (an expense paid on the
        // payment voucher screen) leaves the voucher without a party.
        const VoucherLine& first = pv.lines.first();
        // A failed account read is recorded in st but does not stop the load: partyId stays 0, the
        // amount is still taken and the function returns true. Callers must therefore show st on
        // success as well.
        const auto account = accountById(session, first.postedAccount(), st);
        if (account && adviceParties().contains(account->grpType))
            out.partyId = first.postedAccount();
        out.amount = first.amt;
    }
    v = out;
    return true;
}

std::optional<Refusal> ValidateAdviceVoucher(Session& session, AdviceVoucher& v,
                                             const AdjustmentGrid& grid, WriteResult& st) {
    std::optional<UserMessage> moved;
    // Runs before the checks and changes the caller's voucher, so the save uses the fitted date.
    // The window then has to copy that date back into its date box.
    v.docDate = FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, v.docDate, moved);
    if (moved) st.note(*moved);
    auto refuse = [](const QString& text, const QString& focus) {
        return Refusal{UserMessage{text, kAdviceCheckTitle, MsgIcon::Information}, focus};
    };
    // The grid's refusal, on the window's grid whether or not it names a row.
    if (std::optional<Refusal> r = grid.validate()) {
        // Only the focus is replaced; the row in the refusal stays, and the window uses it to
        // bring the right tab to the front. As the grid is checked first, its fault is reported
        // ahead of a missing party or amount.
        r->focus = QStringLiteral("Fg");
        return r;
    }
    if (v.partyId <= 0)
        return refuse(QStringLiteral("Please select the Account properly"),
                      QStringLiteral("cmbAct"));
    // The test refuses negative amounts as well as zero.
    if (v.amount <= Money())
        return refuse(QStringLiteral("Amount should not be zero."), QStringLiteral("txtAmount"));
    if (v.payById <= 0)
        return refuse(QStringLiteral("Please select the Account Name"),
                      QStringLiteral("cmbActName"));
    return std::nullopt;
}

// The stages share the locals below by reference: Read fills the account lines, Document stores
// the voucher and sets its id, BillWise needs that id and the old postings, and Ties uses the
// header total. A stage moved ahead of the one that fills its data would work on empty values.
AdviceSaved SaveAdviceVoucher(Session& session, const AdviceVoucher& v,
                              const AdjustmentGrid& grid) {
    const VoucherKind& kind = paymentKind();
    const bool isNew = v.file1Id <= 0;
    const Voucher pv = paymentOf(v);
    AccountHeader h = headerOf(session, kind, pv);
    DocStore& store = docStoreOf(session);
    // The grid's split counts only when it is the party's; a voucher saved
    // without Show leaves the whole amount on account.
    const bool gridOfParty = v.partyId > 0 && grid.document().actId == v.partyId;
    BillWiseChoice answer;
    if (gridOfParty) {
        answer = grid.answer();
    } else {
        // Without a split of this party the answer names only the account and its side and lists
        // no settled items.
        answer.actId = v.partyId;
        answer.ownEffect = kPartySide;
    }
    // The saved split of the same party, shown and corrected: kept in place.
    const bool keep = !isNew && gridOfParty && !grid.newDocument();
    QList<AccountLine> lines;
    QList<StoredLine> before;
    long long id = v.file1Id;
    SaveRecipe recipe;
    recipe.add(SaveStage::Read, [&](WriteResult& st) { lines = linesOf(session, kind, pv, st); });
    recipe.add(SaveStage::Document, [&](WriteResult& st) {
        // Passing v.file1Id tells a new voucher (0) from an edit. The callback reads the lines
        // stored so far into `before`, which the next stage needs to give back their adjustments.
        id = storeVoucher(session, store, kind, h, v.file1Id, lines, st,
                          [&] { before = storedLines(store, v.file1Id, st); });
    });
    recipe.add(SaveStage::BillWise, [&](WriteResult& st) {
        for (const StoredLine& old : before) {
            // This posting's split is kept and corrected by the PopGrid call in Edited mode
            // further down; dropping it here would lose what other documents adjusted against it.
            if (keep && old.actId == v.partyId && old.effect == kPartySide) continue;
            // A false result means either that the account is no party or that the read failed,
            // and only st tells them apart. A failure ends the stage, while an account that is no
            // party has no split to give back and is passed over.
            if (!isPartyAccount(session, old.actId, st)) {
                if (!st) return;
                continue;
            }
            PopGrid(store, session.cnMst,
                    billWiseOf(session, kind, h, id, old.actId, old.effect, old.amt),
                    PopGridMode::Dropped, st);
            if (!st) return;
        }
        if (!isPartyAccount(session, v.partyId, st)) return;
        BillWiseAnswers answers;
        answers.add(answer);
        // PopGrid is not handed the split as an argument. The scope object holds the answer while
        // the call is made, so it has to be created before PopGrid and live until it returns.
        const BillWiseAnswerScope scope(answers);
        // The party's group, read with the line: not again for every adjustment.
        BillWiseDoc doc = billWiseOf(session, kind, h, id, v.partyId, kPartySide, v.amount);
        doc.grpId = lines.isEmpty() ? 0 : lines.first().grpId;
        PopGrid(store, session.cnMst, doc, keep ? PopGridMode::Edited : PopGridMode::NewDocument,
                st);
    });
    recipe.add(SaveStage::Ties, [&](WriteResult& st) {
        // The amount written is the header total of the voucher being stored, so an edit that
        // changes the payment changes the commission in the same run.
        if (v.tie.isCommission())
            store.exec(QStringLiteral("Update CommEnt set Commission = ? where CommEntId = ?"),
                       {h.docAmt.toVariant(), v.tie.sourceId}, st);
    });
    AdviceSaved out;
    // Assigns only the SaveOutcome part of the result. After a failure file1Id stays 0 and the
    // words stay empty, so a caller must test `saved` before using either.
    static_cast<SaveOutcome&>(out) = recipe.run(session.cnDat);
    if (!out.saved) return out;
    out.file1Id = id;
    // Read from the header after the run, not from v, because the number stored can differ from
    // the one typed.
    out.docNo = h.docNo;
    out.amountInWords = voucherAmountInWords(h.docAmt.toDouble());
    return out;
}

bool DeleteAdviceVoucher(Session& session, long long file1Id, Prompter& prompter) {
    Voucher pv;
    WriteResult read;
    const bool found = LoadVoucher(session, paymentKind(), file1Id, pv, read);
    // Each step's notes are shown before the next question is asked, so the clerk answers knowing
    // what the reads reported. Any refusal along the way returns false before anything is deleted.
    read.show(prompter);
    if (!found) return false;
    WriteResult tie;
    const bool goOn = CheckDeleteTie(paymentKind(), pv, prompter, tie);
    tie.show(prompter);
    if (!goOn) return false;
    if (prompter.message(paymentKind().deleteQuestion, QStringLiteral("Confirmation Message"),
                         MsgIcon::Question, MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
        return false;
    // A delete made here writes no activity row.
    VoucherKind unlogged = paymentKind();
    // The flag is cleared on a local copy, which leaves paymentKind() as other callers read it.
    unlogged.logsActivity = false;
    const WriteResult st = DeleteVoucher(session, unlogged, pv);
    st.show(prompter);
    return st.ok;
}

// --- the advice to the party

const WorkTable& adviceWorkTable() {
    static const WorkTable table{QStringLiteral("BWAdjR"), QStringLiteral("BWAdjRId")};
    return table;
}

WriteResult FillAdviceRows(Session& session, const AdviceVoucher& v, long long& run) {
    // The rows of the previous print go first. If that fails nothing new is written, and run keeps
    // its number.
    WriteResult st = DeleteWorkRun(session.cnWork, adviceWorkTable(), run);
    if (!st) return st;
    struct Bill {
        int docId;
        QString pref;
        long long no;
        QString date;
        Money amount, paid;
    };
    // The bills are read completely before any work row is written. They are matched by year ids,
    // prefix, number and document kind, not by file1Id; the prefix is trimmed and upper-cased on
    // both sides, so a typed "pa " finds "PA".
    QList<Bill> bills;
    {
        // The adjustments whose open item still stands, as they were written.
        RawRows q(session.cnDat,
                  QStringLiteral(
                      "SELECT I.DocId, COALESCE(I.DocPref, ''), I.DocNo, I.DocDate, I.DocAmt, "
                      "A.AdjAmt FROM AgA2 A JOIN AgA1 I ON I.AgA1Id = A.AgA1Id WHERE A.NewId = ? "
                      "AND A.OldId = ? AND UPPER(TRIM(COALESCE(A.DocPref, ''))) = ? AND A.DocNo = "
                      "? AND A.DocId = ? ORDER BY A.AgA2Id"),
                  {session.intSelNewId, session.intSelOldId, v.docPref.trimmed().toUpper(),
                   v.docNo.trimmed().toLongLong(), paymentKind().docId});
        // Only the first ten characters of the date are kept, so "2024-03-31 00:00:00" becomes
        // "2024-03-31".
        while (q.next())
            bills.append({int(q.int64(0)), q.text(1), q.int64(2), q.text(3).left(10),
                          Money::fromDouble(q.real(4)), Money::fromDouble(q.real(5))});
        if (!q.ok()) {
            st.fail(q.error());
            return st;
        }
    }
    if (bills.isEmpty()) return st;
    return ReplaceWorkRun(session.cnWork, adviceWorkTable(), run,
                          [&](RowWriter& work, long long id, WriteResult& w) {
                              // One row is written for each bill, with the voucher's own fields
                              // repeated on each. A failed insert leaves its reason in w and ends
                              // the loop.
                              for (const Bill& b : bills) {
                                  RowValues row;
                                  row.set(QStringLiteral("BWAdjRId"), id)
                                      .set(QStringLiteral("RctText"), QStringLiteral("Reciept"))
                                      .set(QStringLiteral("VchPref"), v.docPref.trimmed())
                                      .set(QStringLiteral("VchNo"), v.docNo.trimmed().toLongLong())
                                      .set(QStringLiteral("VchDate"), v.docDate)
                                      .set(QStringLiteral("VchAmt"), v.amount)
                                      .set(QStringLiteral("BillClass"), GetDocTypeCode(b.docId))
                                      .set(QStringLiteral("BillPref"), b.pref)
                                      .set(QStringLiteral("BillNo"), b.no)
                                      .set(QStringLiteral("BillDate"), b.date)
                                      .set(QStringLiteral("BillAmt"), b.amount)
                                      .set(QStringLiteral("AdjAmt"), b.paid)
                                      .set(QStringLiteral("ActId"), v.partyId);
                                  if (!work.insertRow(adviceWorkTable().table, row, w)) return;
                              }
                          });
}

ReportRunSettings adviceRunSettings(const Session& session, const AdviceVoucher& v,
                                    const AdviceNames& names, long long run) {
    ReportRunSettings r;
    r.windowState = 2;  // the viewer options: a maximised preview
    r.reportFileName = templatePath(session, QStringLiteral("RptPayAdvice.rpt"));
    companyFormulas(session, r.formulas);
    // The head already carries the opening quote and this adds the closing one: "ChqNo='" with
    // 000123 gives ChqNo='000123'.
    const auto quoted = [](const QString& head, const QString& value) {
        return head + value + QLatin1Char('\'');
    };
    r.formulas.insert(8, quoted(QStringLiteral("LST='"), session.strCompSSTNo));
    r.formulas.insert(9, quoted(QStringLiteral("CST='"), session.strCompCSTNo));
    r.formulas.insert(
        10, quoted(QStringLiteral("TopAmtinWrd= '"), NumberInWords(v.amount.toDouble(), 0)));
    r.formulas.insert(11, quoted(QStringLiteral("ChqNo='"), v.chqNo));
    r.formulas.insert(
        12, quoted(QStringLiteral("ChqDate='"), v.chqDate.toString(QStringLiteral("dd-MMM-yyyy"))));
    r.formulas.insert(13, quoted(QStringLiteral("ChqBank='"), names.payBy));
    r.formulas.insert(14, quoted(QStringLiteral("Vendore = '"), names.party));
    r.formulas.insert(15, quoted(QStringLiteral("Narration = '"), v.narration));
    addDataFiles(r.dataFiles, session, DataFile::Work, 0, 0);
    addDataFiles(r.dataFiles, session, DataFile::Masters, 1, 2);
    // Restricts the report to the rows of one run, so rows of other runs in the same work table
    // stay out. For run 57 the text ends in "= 57".
    r.selectionFormula = QStringLiteral("{BWAdjR.BWadjRId} = ") + QString::number(run);
    return r;
}

WriteResult PrintAdvice(Session& session, const AdviceVoucher& v, const AdviceNames& names,
                        long long& run, ReportRunner& runner) {
    WriteResult told;
    // A failed fill is only noted and the report still runs. The fill may change run, so the
    // settings below must be made after it.
    const WriteResult st = FillAdviceRows(session, v, run);
    if (!st)
        told.note({QStringLiteral("(Processing advice) ") + st.message(), kTitleInformation,
                   MsgIcon::Information});
    runner.Reset();
    adviceRunSettings(session, v, names, run).applyTo(runner);
    const ReportError e = runner.run();
    if (e.failed())
        told.note({QStringLiteral("Printing ") + QString::number(e.number) + QLatin1Char(' ') +
                       e.description,
                   QStringLiteral("Information Message"), MsgIcon::Information});
    // Done after a failed print too, so that its rows do not stay behind. The number in run is
    // kept, and the next fill starts by deleting under it.
    const WriteResult gone = DeleteWorkRun(session.cnWork, adviceWorkTable(), run);
    if (!gone)
        told.note({QStringLiteral("Printing ") + gone.message(),
                   QStringLiteral("Information Message"), MsgIcon::Information});
    return told;
}

}  // namespace hal::vouchers
