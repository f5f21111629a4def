// Opening the document behind a posting line of a ledger, a cash or bank book
// or the accounts drill-down. A voucher opens in its voucher screen (the one
// shared window), a sales invoice in a new sales invoice window. The request
// names the document (ScreenRequest::drillTrnId), which the screen's factory
// hands to the new window; a window that is already open only comes forward.
#pragma once

#include <QSqlDatabase>
#include <optional>

#include "core/screen_opener.h"
#include "platform/write_result.h"

namespace hal {

class Session;

// Kinds of ledger lines whose accounting document is itself the voucher.
bool IsVoucherLineKind(int kind);

// The screen to open for a ledger line, and the document it shows as it loads.
struct SourceScreen {
    ScreenRequest request;
    long long drillTrnId = 0;
};

// The voucher screen of the accounting document trnId (File1Id), from its
// File1.DocId; nothing for a kind without a voucher screen or a missing row.
// A failed read fails st (the library's report) and gives nothing.
std::optional<SourceScreen> VoucherSourceScreen(const QSqlDatabase& cnDat, long long trnId,
                                                WriteResult& st);
// The sales invoice window of the trade document spId behind the accounting
// document trnId, from its File1.DocId; nothing for every other trade kind.
std::optional<SourceScreen> DocumentSourceScreen(const QSqlDatabase& cnDat, long long trnId,
                                                 long long spId, WriteResult& st);
// The whole resolution of a ledger line: a voucher kind opens its voucher;
// any other kind opens the trade document the accounts engine's tie
// (MdlsDefM, engine 1) names, or nothing without a tie.
std::optional<SourceScreen> LedgerSourceScreen(const QSqlDatabase& cnDat, long long trnId, int kind,
                                               WriteResult& st);

// The routines the ledger screens call. They open through the session's
// screenOpener (nothing opens without one); cnMst is not read. A failed read
// comes back for the screen to show; nothing opens after it.
WriteResult OpenLedgerSourceDoc(Session& session, long long trnId, int kind,
                                const QSqlDatabase& cnDat, const QSqlDatabase& cnMst = {});
WriteResult OpenVoucherSource(Session& session, long long trnId, const QSqlDatabase& cnDat);
WriteResult OpenDocumentSource(Session& session, long long trnId, const QSqlDatabase& cnDat);

}  // namespace hal
