/*
 * Turns a posting line into a request for the screen that shows its source, and hands that request
 * to the session's opener. The Open routines start a fresh WriteResult, resolve the line to an
 * optional SourceScreen and pass it to openSource. Resolution depends on File1.DocId, and for
 * trade lines first on the tie in MdlsDefM. A failed read leaves its report in the WriteResult and
 * gives no screen, so the caller learns of it from the returned result.
 */
#include "core/ledger_drill.h"

#include "core/query.h"
#include "core/session.h"

namespace hal {

namespace {

// The ledger line's own accounting document, File1.DocId (stored as text);
// 0 when the row is missing or the read failed.
int accountingKindOf(const QSqlDatabase& cnDat, long long trnId, WriteResult& st) {
    bool ok = false;
    // An empty text does not convert, so a missing row ends as 0, a kind that neither switch below
    // has a case for.
    const int kind =
        GetSqlText(cnDat, QStringLiteral("Select DocId from File1 where File1Id = ?"), {trnId}, st)
            .trimmed()
            .toInt(&ok);
    return ok ? kind : 0;
}

// The trade document (SPId) the accounts engine tied the accounting document
// to; nothing without a tie, with an empty one or after a failed read.
std::optional<long long> tradeDocumentOf(const QSqlDatabase& cnDat, long long trnId,
                                         WriteResult& st) {
    const QVariant spId = GetSqlValue(
        cnDat,
        QStringLiteral("Select MdlFrTrnId from MdlsDefM where EngnFrTrnId = ? and EngnId = 1"),
        {trnId}, st);
    // GetSqlValue gives an invalid value after a failed read and an empty text for no row or a
    // Null; both tests are needed to keep either from being taken for id 0.
    if (!spId.isValid() || spId.toString().isEmpty()) return std::nullopt;
    return spId.toLongLong();
}

// Several kinds can share a screen, as 69, 138 and 139 do. A kind without a case gives an empty
// name, which VoucherSourceScreen turns into no screen.
QString voucherScreenOf(int docId) {
    switch (docId) {
        case 62:
            return QStringLiteral("frmCashDep");
        case 63:
            return QStringLiteral("frmCashWi");
        case 67:
        case 136:
            return QStringLiteral("frmRecVchrVQ");
        case 68:
            return QStringLiteral("frmPayVchrVQ");
        case 69:
        case 138:
        case 139:
            return QStringLiteral("frmJVVQ");
        case 70:
        case 137:
            return QStringLiteral("frmJVDbtVQ");
        case 71:
            return QStringLiteral("frmJVCdtVQ");
        default:
            return {};
    }
}

void openSource(Session& session, const std::optional<SourceScreen>& source) {
    if (!source || !session.screenOpener) return;
    // The source is const, so the request is copied before the document's id is put into it.
    ScreenRequest request = source->request;
    request.drillTrnId = source->drillTrnId;
    session.screenOpener->showScreen(request);
}

}  // namespace

bool IsVoucherLineKind(int kind) {
    // This only selects the voucher path in LedgerSourceScreen. The screen itself follows
    // File1.DocId, so a line of kind 15 opens the receipt screen if its document's DocId is 67.
    return kind == 15 || kind == 16 || (kind >= 62 && kind <= 71) || (kind >= 136 && kind <= 139) ||
           kind == 160;
}

std::optional<SourceScreen> VoucherSourceScreen(const QSqlDatabase& cnDat, long long trnId,
                                                WriteResult& st) {
    const QString screen = voucherScreenOf(accountingKindOf(cnDat, trnId, st));
    if (screen.isEmpty()) return std::nullopt;
    SourceScreen s;
    s.request.screen = screen;
    s.drillTrnId = trnId;
    return s;
}

std::optional<SourceScreen> DocumentSourceScreen(const QSqlDatabase& cnDat, long long trnId,
                                                 long long spId, WriteResult& st) {
    int decide = 0;
    QString caption;
    switch (accountingKindOf(cnDat, trnId, st)) {
        case 165:
            decide = 1;
            caption = QStringLiteral("Sales invoice");
            break;
        case 228:
            decide = 2;
            caption = QStringLiteral("Sales Invoice labour charges");
            break;
        default:
            return std::nullopt;
    }
    SourceScreen s;
    // Kinds 165 and 228 open the same screen; intDecide (1 or 2) and the caption tell them apart.
    s.request.screen = QStringLiteral("frmSales165");
    s.request.newInstance = true;
    s.request.members.insert(QStringLiteral("intDecide"), decide);
    // The window gets the trade document's id, not trnId, which served only to look up the kind.
    s.request.members.insert(QStringLiteral("Frm_lngTrnId"), spId);
    s.request.caption = caption;
    s.drillTrnId = spId;
    return s;
}

std::optional<SourceScreen> LedgerSourceScreen(const QSqlDatabase& cnDat, long long trnId, int kind,
                                               WriteResult& st) {
    if (IsVoucherLineKind(kind)) return VoucherSourceScreen(cnDat, trnId, st);
    const std::optional<long long> spId = tradeDocumentOf(cnDat, trnId, st);
    if (!spId) return std::nullopt;
    return DocumentSourceScreen(cnDat, trnId, *spId, st);
}

WriteResult OpenLedgerSourceDoc(Session& session, long long trnId, int kind,
                                const QSqlDatabase& cnDat, const QSqlDatabase&) {
    WriteResult st;
    openSource(session, LedgerSourceScreen(cnDat, trnId, kind, st));
    return st;
}

WriteResult OpenVoucherSource(Session& session, long long trnId, const QSqlDatabase& cnDat) {
    WriteResult st;
    openSource(session, VoucherSourceScreen(cnDat, trnId, st));
    return st;
}

WriteResult OpenDocumentSource(Session& session, long long trnId, const QSqlDatabase& cnDat) {
    WriteResult st;
    const std::optional<long long> spId = tradeDocumentOf(cnDat, trnId, st);
    // Without a tie the DocId is not read at all.
    openSource(session, spId ? DocumentSourceScreen(cnDat, trnId, *spId, st) : std::nullopt);
    return st;
}

}  // namespace hal
