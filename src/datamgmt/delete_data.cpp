#include "datamgmt/delete_data.h"

#include "core/session.h"
#include "datamgmt/correction.h"
#include "store/docstore.h"

namespace hal::datamgmt {

namespace {

// Every row of these year tables: the documents and vouchers, their
// postings and ties, the openings, and every register and record that hangs
// on them (satellites, work-in-process postings, generated-document rows,
// bill-wise records, party opening stock, hundis, commission entries, the
// weighted-average rates the stock documents wrote, and the excise
// registers: debit entries, PLA, the opening CENVAT credit, the E.R.-1 rows
// and the register against purchases). Rows left behind would name the ids
// the next documents take afresh, and a register would list them as new
// entries. What the year keeps besides: the orders, schedules and bookings
// with their link rows, the products' HSN codes and the register's column
// choice.
const char* const kTransactionTables[] = {
    "File1",       "File2",    "File3",    "File4",     "SF1",      "SF2",        "SP",
    "SPDet",       "SPTerm",   "MdlsDefM", "OpBal",     "OpStk",    "PrdEnt",     "PrdEntDet",
    "PSF1",        "PSF2",     "System",   "AgA1",      "AgA2",     "SP1",        "SPPrdDet",
    "SPBOCI",      "SPDetQty", "SPDetExt", "OpStkPrty", "OpStkPdn", "OpStkPrdNo", "PhysStk",
    "File1FldDet", "CommEnt",  "WTRate",   "Hundi2",    "Hundi1",   "EX1",        "PLA",
    "EXOpBal",     "ER1",      "RGAgnstD", "RGAgnst",   "Trn1Det",  "Trn1",       "Trn4",
    "ActOBDet",    "ActOpBal"};

// The masters of products, with the rows that name a product.
const char* const kProductTables[] = {
    "PrdMst",    "PrdDet",    "PrdDetFld", "PrdFld",    "PrdFldValMst", "PrdGrpMn",
    "PrdGrpMst", "PrdSetDet", "PrdSetMst", "PrdMst1",   "PrdMst2",      "PrdMst3",
    "PrdMst4",   "PrdMst5",   "PrdSource", "PrtyWRate", "PrdTax",       "PrdPack"};

// The rows that name an account, kept for the program's own accounts.
const char* const kAccountTables[] = {"ActMst", "ActLimit", "ActExt", "PrdSource", "PrtyWRate"};

QString failureLabel(DeleteOption option) {
    switch (option) {
        case DeleteOption::OpeningStock:
            return QStringLiteral("(Delete OpStk) ");
        case DeleteOption::ProductsAndTransactions:
            return QStringLiteral("(Delete Prd & Trn) ");
        case DeleteOption::AccountsAndTransactions:
            return QStringLiteral("(Delete A/c & Trn) ");
        default:
            return QStringLiteral("(Delete Trn) ");
    }
}

void deleteAll(RowWriter& store, const QString& table, WriteResult& st) {
    if (st && store.hasTable(table))
        store.exec(QStringLiteral("Delete from %1").arg(table), {}, st);
}

void deleteTransactions(RowWriter& year, WriteResult& st) {
    // Link rows of documents (DocType '1'); those of orders and schedules stay with them.
    year.exec(QStringLiteral("Delete from LnkNew2 where LnkNew1Id in (Select LnkNew1Id from "
                             "LnkNew1 where DocType = ?)"),
              {QStringLiteral("1")}, st);
    year.exec(QStringLiteral("Delete from LnkNew1 where DocType = ?"), {QStringLiteral("1")}, st);
    for (const char* table : {"LnkTrn3", "LnkTrn2"})
        year.exec(QStringLiteral("Delete from %1 where LnkTrn1Id in (Select LnkTrn1Id from "
                                 "LnkTrn1 where DocType = ?)")
                      .arg(QLatin1String(table)),
                  {QStringLiteral("1")}, st);
    year.exec(QStringLiteral("Delete from LnkTrn1 where DocType = ?"), {QStringLiteral("1")}, st);
    year.exec(QStringLiteral("Delete from SpFldDet where SPFldDocType = ?"), {QStringLiteral("1")},
              st);
    for (const char* table : kTransactionTables) deleteAll(year, QLatin1String(table), st);
}

}  // namespace

WriteResult DeleteData(Session& session, DeleteOption option) {
    if (option == DeleteOption::None) {
        WriteResult none;
        none.fail(UserMessage{kNoDeleteOptionMessage, kTitleValidation, MsgIcon::Exclamation});
        return none;
    }
    // A failed statement is told bare, by its description behind the
    // option's tag; the opening stock keeps the title it has always had.
    FailureForm form{failureLabel(option)};
    form.icon = MsgIcon::None;
    form.descriptionOnly = true;
    if (option == DeleteOption::OpeningStock) form.title = QStringLiteral("Informatio message");
    DocStore& year = docStoreOf(session);
    const WriteResult done = runCorrection(year, form, [&](WriteResult& st) {
        if (option == DeleteOption::OpeningStock)
            year.exec(QStringLiteral("Delete from OpStk where NewId = ?"), {session.intSelNewId},
                      st);
        else
            deleteTransactions(year, st);
    });
    if (!done) return done;
    if (option != DeleteOption::ProductsAndTransactions &&
        option != DeleteOption::AccountsAndTransactions)
        return done;
    RowWriter masters(session.cnMst);
    return runCorrection(masters, form, [&](WriteResult& st) {
        if (option == DeleteOption::ProductsAndTransactions) {
            for (const char* table : kProductTables) deleteAll(masters, QLatin1String(table), st);
            return;
        }
        for (const char* table : kAccountTables)
            masters.exec(QStringLiteral("Delete from %1 where ActId > ?").arg(QLatin1String(table)),
                         {kLastProgramAccount}, st);
        masters.exec(QStringLiteral("Delete from ActGrpMst where ActGrpId > ?"),
                     {kLastProgramAccount}, st);
        deleteAll(masters, QStringLiteral("ActDet"), st);
    });
}

}  // namespace hal::datamgmt
