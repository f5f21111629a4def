/*
 * Brings the stored data of the selected company and year into order by a fixed series of
 * corrections and checks. Each correction runs in a transaction of its own, on either the year's
 * document store or the masters, and its result is gathered in one WriteResult. That result also
 * steers the run: after a failure that counts, the later corrections are skipped, while the two
 * voucher removals only leave a note and let the run go on. Removals come first, so the stock,
 * account and duplicate checks see only what is left, and the bill check comes last.
 */
#include "datamgmt/value_update.h"

#include <QSet>
#include <algorithm>

#include "core/session.h"
#include "datamgmt/bill_checks.h"
#include "datamgmt/posting_checks.h"
#include "platform/database.h"
#include "store/docstore.h"

namespace hal::datamgmt {

namespace {

constexpr int kProductionIssue = 179;
constexpr int kSalesInvoiceDoc = 165;
// The fixed key of the FACTOR row, by which addFactorField tells whether the row is already there.
constexpr int kFactorField = 9;

// A failure that ends the run names the step's work and the error alone.
const FailureForm kValuesForm{QStringLiteral("(Updating Data values) "), kTitleInformation,
                              MsgIcon::Information, false, true};
// These two forms serve the steps whose failure is only told; their title and icon go into the
// note as well.
const FailureForm kAccountsForm{QStringLiteral("(Updating Accounts) ")};
const FailureForm kMissingAccountsForm{QStringLiteral("(Checking accounts) "),
                                       QStringLiteral("information message")};

// One step in one transaction on the store's file, after an earlier step
// that succeeded; a failure is rolled back and kept in `done`.
void runStep(WriteResult& done, RowWriter& store, const FailureForm& form,
             const std::function<void(WriteResult&)>& step) {
    // The test of `done` is what ends the series: once a step has failed, the calls after it do
    // nothing.
    if (done) done.take(runCorrection(store, form, step));
}

// As runStep for a step whose failure is told and rolled back whole, the
// run going on with the next step.
void runToldStep(WriteResult& done, RowWriter& store, const FailureForm& form,
                 const std::function<void(WriteResult&)>& step) {
    if (done) done.noteFailure(runCorrection(store, form, step), form.title, form.icon);
}

// Lines go before their header, so no line is left pointing to a header that is gone. Both deletes
// belong to the caller's transaction.
void deleteVoucherRows(RowWriter& store, const QVariant& file1Id, WriteResult& st) {
    store.exec(QStringLiteral("Delete from File2 where File1Id = ?"), {file1Id}, st);
    store.exec(QStringLiteral("Delete from File1 where File1Id = ?"), {file1Id}, st);
}

// Automatic issues to production that no longer belong to a source. A live
// one is tied on the store engine to its automatic document, and a System
// row names that document as generated.
void removeOrphanedAutoIssues(const Session& s, RowWriter& store, WriteResult& st) {
    // An issue is kept only if both rows exist: one in MdlsDefM that ties its SF1Id under engine 2
    // to an automatic document, and one in System that names that document as generated with kind
    // 179. If either is missing, the issue goes. The prefix, company and year limit this to
    // automatic issues, so those entered under another prefix are not touched. The values must
    // stand in the order of the question marks, with the join's two before the engine.
    const QVariantList ids = store.column(
        QStringLiteral(
            "Select H.SF1Id from SF1 H where H.NewId = ? and H.OldId = ? and H.DocPrefix = ? and "
            "H.DocId = ? and not exists (Select 1 from MdlsDefM M join System Y on Y.DstId = "
            "M.MdlFrTrnId and Y.DstType = ? and Y.DstDocId = ? where M.EngnFrTrnId = H.SF1Id and "
            "M.EngnId = ?) order by H.SF1Id"),
        {s.intSelNewId, s.intSelOldId, QStringLiteral("Auto"), kProductionIssue,
         QStringLiteral("1"), kProductionIssue, 2},
        st);
    for (const QVariant& id : ids) {
        store.exec(QStringLiteral("Delete from SF2 where SF1Id = ?"), {id}, st);
        store.exec(QStringLiteral("Delete from SF1 where SF1Id = ?"), {id}, st);
    }
}

// There is no test of company or year here: headers without lines go from the whole file. Nothing
// else needs deleting with them, since having no lines is what picks them.
void removeEmptyDocuments(RowWriter& store, WriteResult& st) {
    store.exec(QStringLiteral("Delete from SP where not exists (Select 1 from SPDet D where "
                              "D.SPId = SP.SPId)"),
               {}, st);
    store.exec(QStringLiteral("Delete from SF1 where not exists (Select 1 from SF2 D where "
                              "D.SF1Id = SF1.SF1Id)"),
               {}, st);
}

// Each name is written under its place in the list as SPFldId, by update first and by insert when
// there was no such row. A second run therefore writes the same rows again and adds none.
void writeExportFields(const Session& s, RowWriter& masters, WriteResult& st) {
    const QStringList columns{QStringLiteral("SpFldNewId"), QStringLiteral("SPFldDocType"),
                              QStringLiteral("SpFldDocId"), QStringLiteral("SPFldName"),
                              QStringLiteral("SpFldValid")};
    const QStringList& names = exportFieldNames();
    for (int k = 1; k <= names.size() && st; ++k) {
        // k counts from 1 as the key does, so key 1 takes names[0]. Names are cut to 50
        // characters.
        const QVariantList values{s.intSelNewId, QStringLiteral("1"), kSalesInvoiceDoc,
                                  names[k - 1].left(50), QStringLiteral("0")};
        int updated = 0;
        masters.updateRow(QStringLiteral("SPFldMst"), QStringLiteral("SPFldId"), k, columns, values,
                          st, &updated);
        // st is tested along with the count, because a failed update also leaves the count at 0
        // and must not be taken for a missing row.
        if (st && updated == 0)
            masters.insertRow(QStringLiteral("SPFldMst"),
                              QStringList{QStringLiteral("SPFldId")} + columns,
                              QVariantList{k} + values, st);
    }
}

// The first ten characters hold the date in ISO form, which sorts as text in date order, so plain
// comparison works and a time after it does not matter. Both end days belong to the year. The join
// picks only vouchers that have lines, and distinct keeps one row where a voucher has several.
void removeVouchersOutsideYear(const Session& s, RowWriter& store, WriteResult& st) {
    const QVariantList ids = store.column(
        QStringLiteral("Select distinct F.File1Id from File1 F join File2 L on L.File1Id = "
                       "F.File1Id where F.NewId = ? and F.OldId = ? and (substr(F.DocDate,1,10) "
                       "< ? or substr(F.DocDate,1,10) > ?) order by F.File1Id"),
        {s.intSelNewId, s.intSelOldId, s.dtFinYrFr.toString(Qt::ISODate),
         s.dtFinYrTo.toString(Qt::ISODate)},
        st);
    for (const QVariant& id : ids) deleteVoucherRows(store, id, st);
}

// Vouchers on accounts the chart no longer has: a header of the company on
// such an account, or any voucher with a line on one.
void removeVouchersOfMissingAccounts(const Session& s, RowWriter& masters, RowWriter& store,
                                     WriteResult& st) {
    // The chart is read through the masters and the vouchers through the year's store, so the two
    // are matched here in memory instead of by a join.
    QSet<long long> accounts;
    for (const QVariant& v : masters.column(QStringLiteral("Select ActId from ActMst"), {}, st))
        accounts.insert(v.toLongLong());
    // A set, since the same voucher can turn up by its header and again by one or more of its
    // lines, yet is to be deleted once.
    QSet<long long> vouchers;
    // The account is added after the shared values, so it must be the last question mark of
    // voucherSql.
    const auto collect = [&](const QString& accountSql, const QString& voucherSql,
                             const QVariantList& values) {
        for (const QVariant& account : store.column(accountSql, values, st)) {
            if (accounts.contains(account.toLongLong())) continue;
            for (const QVariant& id : store.column(voucherSql, values + QVariantList{account}, st))
                vouchers.insert(id.toLongLong());
        }
    };
    collect(QStringLiteral("Select distinct ActId from File1 where NewId = ?"),
            QStringLiteral("Select File1Id from File1 where NewId = ? and ActId = ?"),
            {s.intSelNewId});
    collect(QStringLiteral("Select distinct ActId from File2"),
            QStringLiteral("Select distinct File1Id from File2 where ActId = ?"), {});
    // A QSet has no fixed order; sorting makes the deletes run by rising id each time.
    QList<long long> ordered = vouchers.values();
    std::sort(ordered.begin(), ordered.end());
    for (long long id : ordered) deleteVoucherRows(store, id, st);
}

// Only the key is looked up, so a row 9 of any company counts as present and is left as it is. A
// failed read finds no row either, hence the test of st before the insert.
void addFactorField(const Session& s, RowWriter& masters, WriteResult& st) {
    const auto found = masters.firstRow(
        QStringLiteral("Select PrdFldId from PrdFld where PrdFldId = ?"), {kFactorField}, st);
    if (found || !st) return;
    masters.insertRow(QStringLiteral("PrdFld"),
                      {QStringLiteral("PrdFldId"), QStringLiteral("NewId"),
                       QStringLiteral("PrdFldName"), QStringLiteral("PrdFldValId")},
                      {kFactorField, s.intSelNewId, QStringLiteral("FACTOR"), 0}, st);
}

void codeTaxedLines(RowWriter& store, WriteResult& st) {
    // A Null code is as empty as an empty one.
    store.exec(QStringLiteral("Update SPDet set PrdExt5 = ? where coalesce(PrdExt5, ?) = ? and "
                              "STax1Val > 0"),
               {QStringLiteral("01"), QStringLiteral(""), QStringLiteral("")}, st);
}

}  // namespace

// The order is part of the data: writeExportFields uses the position as the key, so a name put in
// the middle would move all later names to other keys. New names belong at the end.
const QStringList& exportFieldNames() {
    static const QStringList names{QStringLiteral("Pre carriage by"),
                                   QStringLiteral("Place of rct of pre carriage"),
                                   QStringLiteral("Country of origin on goods"),
                                   QStringLiteral("Country of final destination"),
                                   QStringLiteral("Vessel flight No."),
                                   QStringLiteral("Port of loading"),
                                   QStringLiteral("Port of discharge"),
                                   QStringLiteral("Final destination"),
                                   QStringLiteral("Gross weight"),
                                   QStringLiteral("Net weight"),
                                   QStringLiteral("Marks & Nos/Container No")};
    return names;
}

WriteResult UpdateDatabaseValues(Session& session, CheckProgress& progress) {
    DocStore& year = docStoreOf(session);
    RowWriter masters(session.cnMst);
    const Session& s = session;
    WriteResult done;
    // The header taxes of sales invoices are left as they are: the lines
    // carry the taxes, and zeroing every invoice's header would lose them.
    runStep(done, year, kValuesForm,
            [&](WriteResult& st) { removeOrphanedAutoIssues(s, year, st); });
    runStep(done, year, kValuesForm, [&](WriteResult& st) { removeEmptyDocuments(year, st); });
    runStep(done, masters, kValuesForm,
            [&](WriteResult& st) { writeExportFields(s, masters, st); });
    // A failure in either voucher removal takes back that removal alone, and the next step still
    // runs.
    runToldStep(done, year, kAccountsForm,
                [&](WriteResult& st) { removeVouchersOutsideYear(s, year, st); });
    runToldStep(done, year, kMissingAccountsForm,
                [&](WriteResult& st) { removeVouchersOfMissingAccounts(s, masters, year, st); });
    // The three checks below do not test `done` themselves, so a failed correction has to stop the
    // run here.
    if (!done) return done;
    done.take(CheckStockEntries(session, progress));
    done.take(CheckAccountEntries(session, progress));
    done.take(CheckDuplicateEntries(session, progress));
    // Skipped, like the step after it, when one of the checks above has failed.
    runStep(done, masters, kValuesForm, [&](WriteResult& st) { addFactorField(s, masters, st); });
    runStep(done, year, kValuesForm, [&](WriteResult& st) { codeTaxedLines(year, st); });
    if (!done) return done;
    // Runs after the tax codes are filled in, and only if every step that counts has succeeded so
    // far.
    done.take(CheckBillAdjustments(session, progress));
    done.note(UserMessage{kValuesUpdatedMessage, kTitleInformative, MsgIcon::Information});
    return done;
}

}  // namespace hal::datamgmt
