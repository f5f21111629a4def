// A sales invoice going to and from the year data file: the checks before a
// save, the save of the header, lines, stock, link offers, excise register,
// accounts and the party's open item in one transaction, the reading of a
// saved invoice back into the model, and its deletion with everything its
// save wrote. The screen hands its fields over as an InvoiceHeader; nothing
// here touches a widget.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

#include "accounts/bill_postings.h"
#include "core/row_writer.h"
#include "sales/invoice_model.h"
#include "store/postings.h"
#include "store/save_recipe.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::sales {

// The header fields of the invoice as typed or chosen on the screen.
struct InvoiceHeader : TypedDocument {
    int docId = 165;  // the kind
    long long custId = 0, cngeId = 0;
    long long exGoodId = 0;  // CboExGood's tag
    long long dcSpId = 0;    // the delivery challan it was made from
    QString jobName, colour;
    QString dcNo, poNo;
    QDate dcDate, poDate;
    QString booking, newDocNo, destination, chapterHead, hundi;
    int sTaxType = 0;
    QDate issDate, remDate;
    QTime issTime, remTime;
    QString remark, addRemark;
    QString vehNo, lrNo, transport, trptMode;
    QDate lrDate;
    QString custOrdNo;
    QDate custOrdDate;
    double distKm = 0;
    QString balQty;                         // a trading bill's balance quantity, as typed
    long long purBillId = 0, purPrdId = 0;  // a trading bill's purchase bill and product
};

// What a shown invoice is tied to; 0 for a new one. The save and the
// delete work from these.
struct InvoiceIds : DocumentIds {
    Money savedNet;  // the net as saved, for the activity log
};

inline const QString kGrossZeroMessage = QStringLiteral("Gross amount of bill can not be zero!");
inline const QString kNetZeroMessage = QStringLiteral("Net amount of bill can not be zero!");
inline const QString kAddNewBillQuestion = QStringLiteral("Do you want to add new Sales bill?");
inline const QString kDeleteBillQuestion = QStringLiteral("Are you sure to delete the bill?");
// A saved invoice that carries excise duty, shown while the company works
// without excise.
inline const QString kExciseResaveWarning = QStringLiteral(
    "This invoice was saved with excise duty, now your setting is without excise "
    "duty.\rYou must edit and save this invoice to correct this invoice.");
inline const QString kExciseResaveTitle = QStringLiteral("You must resave");
// A saved line with an addition before its taxes, shown while the
// additional column is off: once for each such line.
inline const QString kAddColumnGoneWarning = QStringLiteral(
    "This entry was saved with one more column before taxes, and now you are not having that "
    "column. Therefore calculation may not be correct.");
inline const QString kAddColumnGoneTitle = QStringLiteral("This was saved in different setting");

// Which fields the screen shows: the strict checks and the date checks only
// test fields that are there to be filled.
struct ShownFields {
    bool customer = false, dcNo = false, orderNo = false, job = false, colour = false, lrNo = false,
         chapterHead = false, vehNo = false, dutyRate = false, exGood = false, issRemDates = false;
};

// The gate of every save, in the fixed order of its checks; the first that
// fails ends it with its refusal (without text when the clerk answered a
// question No: he was told already). May move the document date
// into the selected year. `savedSpId` is the invoice being edited (0 for a
// new one): its own saved quantities count as stock left. It asks on the
// prompter (tax on a part of the amount, stock short of the lines), so what
// it tells and goes on from (the date it moved, a failed read) is shown
// there at once, before a question that may follow.
std::optional<Refusal> ValidateInvoice(Session& session, const InvoiceModel& model,
                                       InvoiceHeader& header, const ShownFields& shown,
                                       long long savedSpId, Prompter& prompter);

// The amounts of an invoice as its account lines take them (billPostingLines
// with the posting definition in force): the line discounts with the
// footer's, the line additions with the footer's add-other, each tax by its
// kind, each GST part with an account to it. The round-off leaves the sales
// line only when a discount, tax or add-other goes to an account of its
// own; otherwise it stays inside it.
BillAmounts invoiceAmounts(const InvoiceModel& model, const PostingAccounts& accounts,
                           const QDate& billDate);

// SP.Ext1: the balance quantity padded to 12, then the excise-only and
// additional-duty marks.
QString invoiceExt1(const QString& balQty, bool exciseOnly, bool addlDuty);

struct SaveResult : SaveOutcome {
    InvoiceIds ids;  // the ids of the saved invoice (the caller's kept until then)
};

// Whether a kind's invoice posts accounts (a proforma does not).
bool invoicePosts(int docId);

// Saves the invoice in one transaction and commits (the caller logs an
// edit once it is saved); on any failure writes nothing, its one message in
// the result's told for the window to show. The prompter carries the
// save's questions. `ids` are the shown invoice's (all 0 for a
// new one) and are left as they were: the result holds the new ones.
SaveResult SaveInvoice(Session& session, const InvoiceModel& model, const InvoiceHeader& header,
                       const InvoiceIds& ids, Prompter& prompter);

// Reads a saved invoice into the model (lines computed again, footer as
// stored) and its header fields; false when there is no such invoice or its
// header could not be read (the failure in st). A read of the lines' masters,
// ties or extra fields that fails, and the warning of a duty the present
// setting drops, are notes of st in the order met, and the load goes on.
bool LoadInvoice(Session& session, long long spId, InvoiceModel& model, InvoiceHeader& header,
                 InvoiceIds& ids, WriteResult& st);

// True when the shown invoice may be edited: the links' refusal is shown,
// then the edit password is asked for on the same prompter.
bool CanEditInvoice(Session& session, const InvoiceIds& ids, int docId, Prompter& prompter);
// Refused when a link definition keeps the consumed invoice.
WriteResult CanDeleteLinked(Session& session, const InvoiceIds& ids, int docId);
// Deletes the invoice with everything its save wrote (its register rows and
// the party's open item with it), all or nothing; the failure (or the hundi
// that holds the invoice) comes back for the caller to show once. A party's
// group that cannot be read is a note, and the party's open item goes.
WriteResult DeleteInvoice(Session& session, const InvoiceIds& ids);
// The open item a sold document (an invoice, an excise trading invoice)
// keeps of its party, as its delete drops it: the party debited by the
// document of the year (`newId`, `oldId`), kind, prefix, number and date,
// under its account voucher `file1Id`.
BillWiseDoc soldDocumentItem(int newId, int oldId, long long party, int docId, const QString& pref,
                             long long docNo, const QDate& date, long long file1Id);

}  // namespace hal::sales
