/*
 * Gathers what the invoice's output buttons need from the saved SP row and from the caption texts
 * of the screen, and runs the e-way bill export. The print requests are only filled here and
 * handed back to the caller. The export goes through checkEwayBill first and then through one
 * writer function shared by the whole program, which setEwayBillWriter must have set beforehand;
 * otherwise the export ends with the message that the screen is not available.
 */
#include "sales/invoice_commands.h"

#include <QSqlQuery>

#include "core/common_messages.h"
#include "core/positional_text.h"
#include "core/session.h"
#include "platform/database.h"
#include "printing/text_primitives.h"
#include "sales/invoice_entry.h"

namespace hal::sales {
namespace {

QString inWords(const QString& caption) {
    return AmountInWords(postext::valueOf(caption), kWordsIndian);
}

const QString kEwayTitle = QStringLiteral("Validation message");

// One slot for the whole program, created empty on the first call, so it can be set during
// start-up whatever the order of static initialisation. The reference lets setEwayBillWriter
// replace its content.
EwayBillWriter& ewayBillWriter() {
    static EwayBillWriter writer;
    return writer;
}

}  // namespace

StoredNumber storedNumberOf(Session& session, long long spId) {
    StoredNumber out;
    QSqlQuery q = runQuery(session.cnDat,
                           QStringLiteral("Select DocPref, DocNo from SP where SPId = ?"), {spId});
    // When the invoice has no row, found stays false and the caller must not use the prefix and
    // number.
    if (!q.next()) return out;
    out.found = true;
    out.docPref = q.value(0).toString();
    out.docNo = q.value(1).toLongLong();
    return out;
}

InvoicePrintRequest invoicePrintRequest(int docId, long long spId, const InvoiceTotalsText& t) {
    InvoicePrintRequest r;
    r.intDocId = docId;
    r.spId = spId;
    // The words are made from the number in each caption, while net, gross and remark are also
    // passed on below as plain text.
    r.amountInWords = inWords(t.net);
    r.strEXInWord = inWords(t.exciseTotal);
    r.strECessInWord = inWords(t.eduCessTotal);
    r.strHECessInWord = inWords(t.heCessTotal);
    r.strTaxInWord = inWords(t.tax);
    r.figures = InvoiceFigures{t.net, t.gross, t.remark};
    return r;
}

ExciseBillRequest tradingBillRequest(Session& session, long long spId) {
    ExciseBillRequest r;
    r.intDocId = 165;
    r.lngSalId = spId;
    QSqlQuery q =
        runQuery(session.cnDat, QStringLiteral("Select SpExt from SP where SPId = ?"), {spId});
    // SpExt is read as text: " 42 " gives 42, and an empty or non-numeric text gives 0. Without a
    // row the field keeps its default.
    if (q.next()) r.lngPurBId = q.value(0).toString().trimmed().toLongLong();
    return r;
}

// Returns at the first check that fails, so the user is told of one lack at a time. The company's
// data come from the session and are tested before any query runs.
std::optional<Refusal> checkEwayBill(Session& session, long long spId, long long consigneeId) {
    auto fail = [](const QString& text) {
        return Refusal{UserMessage{text, kEwayTitle, MsgIcon::Information}};
    };
    if (session.strCompStateCode.trimmed().isEmpty())
        return fail(QStringLiteral("Please enter State") + kCompanyInfoPlace);
    if (session.strCompPin.trimmed().isEmpty())
        return fail(QStringLiteral("Please enter PIN code") + kCompanyInfoPlace);
    QSqlQuery sp = runQuery(
        session.cnDat, QStringLiteral("Select DistKM, TrptMode from SP where SPId = ?"), {spId});
    const bool saved = sp.next();
    // A missing row is reported like a missing distance. Testing saved first also keeps the values
    // from being read without a row, here and in the next check.
    if (!saved || sp.value(0).toDouble() <= 0)
        return fail(QStringLiteral("Please enter distance in KM."));
    if (sp.value(1).toString().trimmed().isEmpty())
        return fail(QStringLiteral("Please select mode of transport."));
    QSqlQuery c = runQuery(session.cnMst,
                           QStringLiteral("Select ActDet.GSTIN, ActDet.MPin, ActMst.GSTStateCode "
                                          "from ActMst left join ActDet on ActDet.ActId = "
                                          "ActMst.ActId where ActMst.ActId = ?"),
                           {consigneeId});
    // An id of 0 or less counts as not found. Because of the left join, an account without details
    // is still found, with an empty GSTIN and PIN.
    const bool found = consigneeId > 0 && c.next();
    auto empty = [&](int i) { return !found || c.value(i).toString().trimmed().isEmpty(); };
    // Where the clerk puts right what is missing: the invoice's consignee,
    // or the consignee's account.
    const QString chooseConsignee = QStringLiteral(
        "\r\nChoose the consignee in the invoice's \"Consignee\" box and save the invoice. "
        "The box is shown while \"Consignee and customer not required in sales invoice\" is "
        "clear under Administration > Settings & Definitions > Document Setting, Sales "
        "Invoice.");
    const QString inAccount = QStringLiteral(
        "\r\nEnter it in the consignee's account under Administration > Masters > Accounts "
        "Master.");
    // A consignee that was not found always stops here, since empty() is then true for every
    // column. The two checks below can therefore point straight to the account.
    if (empty(0))
        return fail(
            QStringLiteral("The GSTIN of Consignee is not entered. JSON file not generated") +
            (found ? inAccount : chooseConsignee));
    if (empty(1))
        return fail(
            QStringLiteral("The PIN code of Consignee is not entered. JSON file not generated") +
            inAccount);
    if (empty(2))
        return fail(
            QStringLiteral("The State code of Consignee is not entered. JSON file not generated") +
            inAccount);
    return std::nullopt;
}

void setEwayBillWriter(EwayBillWriter writer) {
    ewayBillWriter() = std::move(writer);
}

WriteResult ExportEwayBill(Session& session, long long spId, long long consigneeId) {
    WriteResult st;
    // The checks run before the test for a writer, so missing data are reported even when no
    // writer is set.
    if (const auto refusal = checkEwayBill(session, spId, consigneeId)) {
        st.fail(refusal->message);
        return st;
    }
    const EwayBillWriter& writer = ewayBillWriter();
    if (!writer) {
        st.fail(UserMessage{kScreenNotAvailableMessage, kAppTitle, MsgIcon::Information});
        return st;
    }
    // When the writer returns false, st goes back with whatever the writer put into it and without
    // the success note.
    if (!writer(session, spId, st)) return st;
    st.note(
        UserMessage{QStringLiteral("JSON file for E-Way bill GST has been created at location ") +
                        session.dataFolder() + QStringLiteral("\\EWAY_BILL"),
                    QStringLiteral("Information message'"), MsgIcon::Information});
    return st;
}

bool confirmEnvelope(const QString& accountName, Prompter& prompter) {
    return prompter.message(QStringLiteral("Are you ready to Print Envolop for ") + accountName +
                                QStringLiteral("."),
                            kAppTitle, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
}

}  // namespace hal::sales
