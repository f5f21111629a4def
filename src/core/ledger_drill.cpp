#include "core/ledger_drill.h"

#include "core/query.h"
#include "core/session.h"

namespace hal {

namespace {

// The ledger line's own accounting document, File1.DocId (stored as text);
// 0 when the row is missing or the read failed.
int accountingKindOf(const QSqlDatabase& cnDat, long long trnId, Prompter& prompter) {
    bool ok = false;
    const int kind =
        GetSqlText(prompter, cnDat, QStringLiteral("Select DocId from File1 where File1Id = ?"),
                   {trnId})
            .trimmed()
            .toInt(&ok);
    return ok ? kind : 0;
}

// The trade document (SPId) the accounts engine tied the accounting document
// to; nothing without a tie, with an empty one or after a failed read.
std::optional<long long> tradeDocumentOf(const QSqlDatabase& cnDat, long long trnId,
                                         Prompter& prompter) {
    const QVariant spId = GetSqlValue(
        prompter, cnDat,
        QStringLiteral("Select MdlFrTrnId from MdlsDefM where EngnFrTrnId = ? and EngnId = 1"),
        {trnId});
    if (!spId.isValid() || spId.toString().isEmpty()) return std::nullopt;
    return spId.toLongLong();
}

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
    ScreenRequest request = source->request;
    request.drillTrnId = source->drillTrnId;
    session.screenOpener->showScreen(request);
}

}  // namespace

bool IsVoucherLineKind(int kind) {
    return kind == 15 || kind == 16 || (kind >= 62 && kind <= 71) || (kind >= 136 && kind <= 139) ||
           kind == 160;
}

std::optional<SourceScreen> VoucherSourceScreen(const QSqlDatabase& cnDat, long long trnId,
                                                Prompter& prompter) {
    const QString screen = voucherScreenOf(accountingKindOf(cnDat, trnId, prompter));
    if (screen.isEmpty()) return std::nullopt;
    SourceScreen s;
    s.request.screen = screen;
    s.drillTrnId = trnId;
    return s;
}

std::optional<SourceScreen> DocumentSourceScreen(const QSqlDatabase& cnDat, long long trnId,
                                                 long long spId, Prompter& prompter) {
    int decide = 0;
    QString caption;
    switch (accountingKindOf(cnDat, trnId, prompter)) {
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
    s.request.screen = QStringLiteral("frmSales165");
    s.request.newInstance = true;
    s.request.members.insert(QStringLiteral("intDecide"), decide);
    s.request.members.insert(QStringLiteral("Frm_lngTrnId"), spId);
    s.request.caption = caption;
    s.drillTrnId = spId;
    return s;
}

std::optional<SourceScreen> LedgerSourceScreen(const QSqlDatabase& cnDat, long long trnId, int kind,
                                               Prompter& prompter) {
    if (IsVoucherLineKind(kind)) return VoucherSourceScreen(cnDat, trnId, prompter);
    const std::optional<long long> spId = tradeDocumentOf(cnDat, trnId, prompter);
    if (!spId) return std::nullopt;
    return DocumentSourceScreen(cnDat, trnId, *spId, prompter);
}

void OpenLedgerSourceDoc(Session& session, long long trnId, int kind, const QSqlDatabase& cnDat,
                         Prompter& prompter, const QSqlDatabase&) {
    openSource(session, LedgerSourceScreen(cnDat, trnId, kind, prompter));
}

void OpenVoucherSource(Session& session, long long trnId, const QSqlDatabase& cnDat,
                       Prompter& prompter) {
    openSource(session, VoucherSourceScreen(cnDat, trnId, prompter));
}

void OpenDocumentSource(Session& session, long long trnId, const QSqlDatabase& cnDat,
                        Prompter& prompter) {
    const std::optional<long long> spId = tradeDocumentOf(cnDat, trnId, prompter);
    openSource(session, spId ? DocumentSourceScreen(cnDat, trnId, *spId, prompter) : std::nullopt);
}

}  // namespace hal
