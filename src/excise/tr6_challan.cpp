/*
 * Describes the TR-6 challan as one kind of voucher and supplies the steps that are its own. The
 * kind carries texts, options and hooks, and the hooks lead to the functions here that propose the
 * opening lines, check, save, delete and print. A save stores the voucher and then writes its duty
 * credits to PLA under the same File1Id; a deletion removes both in one transaction. The check has
 * to come before the save, because it also corrects the date and cheque fields that are then
 * stored.
 */
#include "excise/tr6_challan.h"

#include <QSqlQuery>

#include "core/dates.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "store/docstore.h"
#include "store/postings.h"
#include "store/save_recipe.h"

namespace hal::excise {

using namespace vouchers;

// Built on the first call and kept for the rest of the run, so callers may hold on to the
// reference.
const VoucherKind& challanKind() {
    static const VoucherKind k = [] {
        VoucherKind v;
        v.docId = kChallanKind;
        v.classCode = QStringLiteral("");
        v.screenName = QStringLiteral("FrmTR6Chl");
        v.caption = QStringLiteral("TR-6 Challan");
        v.ownEffect = QStringLiteral("2");
        v.ownGroupTypes = {QStringLiteral("CASH"), QStringLiteral("BANK")};
        v.ownLabel = QStringLiteral("Pay By Account :");
        v.gridFormat = QStringLiteral(
            "Sr.|Acct. Code     |Paid to                                                           "
            "      |>Balance Amount     |>Debit Amount            |Under Acct. Code|Under Account "
            "Name                  |Balance Amount|Act Id|Under Act Id|Grp Type");
        v.noLineMessage = QStringLiteral("Enter atleast one debit transaction.");
        v.zeroAmountMessage = QStringLiteral("Enter amount for atleast one entry.");
        v.savedMessage = QStringLiteral("Voucher Saved.");
        v.refusesRepeatedAccount = true;
        v.cheque = true;
        v.screenHeight = 6480;
        v.addNewQuestion = kAddNewChallanQuestion;
        v.deleteQuestion = kDeleteChallanQuestion;
        v.noRecordsTitle = kChallanSearchTitle;
        v.zeroLinesAllowed = true;
        v.searchWithAccount = false;
        // The hooks capture nothing and get the session with each call, so the one shared kind can
        // serve any session.
        auto hooks = std::make_shared<VoucherKindHooks>();
        hooks->openingLines = [](Session& s, WriteResult& notes) {
            QList<VoucherLine> lines;
            // Code and name are left behind here: a voucher line takes the account's id and group
            // type, and starts with a zero amount.
            for (const ChallanOpeningLine& l : challanOpeningLines(s, notes))
                lines << VoucherLine{l.actId, 0, l.grpType, Money()};
            return lines;
        };
        hooks->validate = [](Session& s, Voucher& v, const QString& grpType, WriteResult& st) {
            return ValidateChallan(s, v, grpType, st);
        };
        hooks->post = [](Session& s, const Voucher& v) { return PostChallan(s, v); };
        hooks->remove = [](Session& s, long long file1Id) { return DeleteChallan(s, file1Id); };
        hooks->printRun = [](Session& s, long long file1Id, WriteResult& notes) {
            return challanPrintRun(s, file1Id, notes);
        };
        hooks->printFailure = [](const ReportRunSettings& run, int number,
                                 const QString& description, const QString& source) {
            return challanPrintFailure(run, number, description, source);
        };
        v.hooks = hooks;
        return v;
    }();
    return k;
}

// The account is found by its reserve mark, not by a fixed id as the other duties are. The order
// makes the lowest id win if several carry the mark. With no such account the result is 0, which
// callers treat as none.
long long shCessAccount(Session& session, WriteResult& st) {
    return GetSqlValue(
               session.cnMst,
               QStringLiteral("Select ActId from ActMst where ActReserve = ? Order By ActId"),
               {kSHCessReserve}, st)
        .toLongLong();
}

QList<ChallanOpeningLine> challanOpeningLines(Session& session, WriteResult& notes) {
    QList<ChallanOpeningLine> out;
    const long long sh =
        notedRead(notes, [&](WriteResult& st) { return shCessAccount(session, st); });
    // This order is the order of the proposed lines. The third id is looked up and may be 0, which
    // the next test skips; an account that cannot be found is left out in the same way, so fewer
    // than four lines may come back.
    for (long long actId : {kExciseDutyActId, kEduCessActId, sh, kOtherDutyActId}) {
        if (actId <= 0) continue;
        if (auto a =
                notedRead(notes, [&](WriteResult& st) { return accountById(session, actId, st); }))
            out << ChallanOpeningLine{a->actId, a->code, a->name, a->grpType};
    }
    return out;
}

// Adds up the lines by duty account, so several lines on one account are summed. Lines of 1000 on
// excise duty, 20 on education cess, 10 on the looked-up cess account and 5 on other duty give ex
// 1000, et 20 and he 10; the 5 is credited nowhere. The test for a positive id keeps lines without
// an account from matching when the cess account is missing.
DutyAmounts challanCredits(const Voucher& v, long long shCessActId) {
    DutyAmounts d;
    for (const VoucherLine& l : v.lines) {
        if (l.actId == kExciseDutyActId)
            d.ex += l.amt;
        else if (l.actId == kEduCessActId)
            d.et += l.amt;
        else if (shCessActId > 0 && l.actId == shCessActId)
            d.he += l.amt;
    }
    return d;
}

// Returns the first refusal found, with the field to focus and, for the grid, the row. The voucher
// is changed on the way, even when a later check refuses it.
std::optional<Refusal> ValidateChallan(Session& session, Voucher& v, const QString& ownGrpType,
                                       WriteResult& st) {
    std::optional<UserMessage> moved;
    // A date outside the financial year is moved and the user told, rather than the voucher
    // refused.
    v.docDate = FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, v.docDate, moved);
    if (moved) st.note(*moved);
    auto refuse = [](const QString& text, const QString& title, const QString& focus,
                     int row = -1) {
        return Refusal{UserMessage{text, title, MsgIcon::Exclamation}, focus, row};
    };
    if (v.actId <= 0)
        return refuse(QStringLiteral("Enter Account name."), kTitleValidationUpper,
                      QStringLiteral("txtActCode"));
    // Only a bank account needs a cheque number. For other accounts whatever was entered is
    // cleared and the cheque date set to today, so no leftover cheque details are stored.
    if (ownGrpType.trimmed().toUpper() == QLatin1String("BANK")) {
        if (v.chqNo.trimmed().isEmpty())
            return refuse(QStringLiteral("Enter Cheque No."), kTitleValidationUpper,
                          QStringLiteral("txtChqNo"));
    } else {
        v.chqNo = QStringLiteral("");
        v.chqDate = QDate::currentDate();
    }
    const VoucherKind& kind = challanKind();
    if (v.lines.isEmpty())
        return refuse(kind.noLineMessage, kTitleValidationLower, QStringLiteral("Fg"));
    // One amount above zero is enough; the other lines may stay at zero, as the proposed lines do
    // at first.
    bool anyAmount = false;
    for (const VoucherLine& l : v.lines) anyAmount = anyAmount || l.amt > Money();
    if (!anyAmount)
        return refuse(kind.zeroAmountMessage, kTitleValidationUpper, QStringLiteral("Fg"), 0);
    // The paying account must not be debited by its own voucher; the row of the first such line
    // goes with the refusal.
    for (int i = 0; i < v.lines.size(); ++i)
        if (v.lines[i].actId == v.actId)
            return refuse(kOwnAccountSelected, kTitleValidationUpper, QStringLiteral("Fg"), i);
    return std::nullopt;
}

PostResult PostChallan(Session& session, const Voucher& v) {
    const VoucherKind& kind = challanKind();
    DocStore& store = docStoreOf(session);
    AccountHeader h = headerOf(session, kind, v);
    QList<AccountLine> lines;
    long long shCess = 0;
    // Holds the id passed in until the document stage replaces it with the id that storeVoucher
    // returns.
    long long id = v.file1Id;
    WriteResult told;  // what the save tells on its way
    // The stages hand their results on through the local variables they capture by reference, so
    // the recipe has to run before this function returns.
    SaveRecipe recipe;
    recipe.add(SaveStage::Read, [&](WriteResult& st) {
        upgradeExciseTables(session, st);
        if (st) lines = linesOf(session, kind, v, st);
        // An account that cannot be read is told, and counts none: before
        // the save's failure or "Voucher Saved.".
        if (st) {
            // A result of its own keeps a failure here from stopping the save: st stays good,
            // shCess stays 0 and challanCredits then gives no such credit.
            WriteResult read;
            shCess = shCessAccount(session, read);
            told.noteFailure(read);
        }
    });
    recipe.add(SaveStage::Document, [&](WriteResult& st) {
        id = storeVoucher(session, store, kind, h, v.file1Id, lines, st);
    });
    // Comes after the document stage because the PLA entry carries the stored voucher's id, and
    // needs shCess from the read stage.
    recipe.add(SaveStage::Registers, [&](WriteResult& st) {
        writeChallanPla(store, session, id, h.docDate, challanCredits(v, shCess), st);
    });
    const SaveOutcome outcome = recipe.run(session.cnDat);
    return postedVoucher(outcome, kind, h, id, told);
}

// Each step runs only while st is good, so the first failure skips the rest and reaches the commit
// step as the reason.
WriteResult DeleteChallan(Session& session, long long file1Id) {
    DocStore& store = docStoreOf(session);
    WriteResult st;
    Transaction tx(session.cnDat);
    if (!tx.active()) st.fail(tx.error());
    if (st) {
        // Looked up inside the transaction, so a voucher that is already gone is reported as
        // deleted instead of passing as a successful deletion of nothing.
        auto row = store.firstRow(QStringLiteral("Select File1Id from File1 where File1Id = ?"),
                                  {file1Id}, st);
        if (st && !row) st.failDeleted();
    }
    if (st) deleteVoucher(store, file1Id, st);
    // The duty credits were written with the voucher; left behind, they would still count in PLA
    // without a challan.
    if (st) store.exec(QStringLiteral("Delete from PLA where File1Id = ?"), {file1Id}, st);
    if (commitOrKeep(tx, st))
        st.note(UserMessage{kVoucherDeleted, kAppTitle, MsgIcon::Information});
    return st;
}

// A template that cannot be opened is reported by its file name; other errors join description and
// source after the "(Printing)" mark.
QString challanPrintFailure(const ReportRunSettings& run, int number, const QString& description,
                            const QString& source) {
    if (number == report_error::kCannotOpenTemplate)
        return QStringLiteral("Following file is missing.\r\r") + run.reportFileName;
    return QStringLiteral("(Printing) ") + description + QLatin1Char(' ') + source;
}

ReportRunSettings challanPrintRun(Session& session, long long file1Id, WriteResult& notes) {
    ReportRunSettings r;
    r.reportFileName = templatePath(session, kChallanTemplate);
    // Limits the report to one voucher: id 42 gives "{File1.File1Id} = 42".
    r.selectionFormula = QStringLiteral("{File1.File1Id} = ") + QString::number(file1Id);
    companyAddressFormulas(session, r.formulas);
    // The challan's template spells its first slot without a blank.
    r.formulas.insert(1, QStringLiteral("CompName='") + session.strCompName + u'\'');
    r.formulas.insert(5, formulaSlot(QStringLiteral("CompState"), session.strCompState));
    // Only the length of this list is used below. Its order, that of the slot names and that of
    // the Select columns must agree, because all are matched by position.
    const QStringList registration{QStringLiteral("ExComm"), QStringLiteral("ExDiv"),
                                   QStringLiteral("ExRange"), QStringLiteral("ECCNo")};
    const QStringList names{QStringLiteral("valCommissioner"), QStringLiteral("valDivision"),
                            QStringLiteral("valRange"), QStringLiteral("valECCNo ")};
    QSqlQuery q(session.cnSys);
    q.prepare(QStringLiteral("Select ExComm, ExDiv, ExRange, ECCNo from NewMst where NewId = ?"));
    q.addBindValue(session.intSelNewId);
    // With no company row, or a failed read, the four slots are still set, with empty text.
    const bool found = q.exec() && q.next();
    // The four values go to slots 6 to 9, from ExComm at 6 to ECCNo at 9, just ahead of the amount
    // in words at 10.
    for (int i = 0; i < registration.size(); ++i)
        r.formulas.insert(6 + i, formulaSlot(names[i], found ? q.value(i).toString() : QString()));
    // The amount comes from the stored voucher, so a challan has to be saved before it is printed.
    const Money docAmt = Money::fromVariant(GetSqlValueNoted(
        session.cnDat, QStringLiteral("Select DocAmt from File1 where File1Id = ?"), {file1Id},
        notes));
    r.formulas.insert(10,
                      formulaSlot(QStringLiteral("AmtInWords"), DigitsInWords(docAmt.toDouble())));
    // The template reads the voucher and its lines from the year file and
    // the lines' accounts from the masters.
    addDataFiles(r.dataFiles, session, DataFile::Year, 0, 1);
    addDataFiles(r.dataFiles, session, DataFile::Masters, 2, 2);
    return r;
}

}  // namespace hal::excise
