/*
 * Builds the set of callbacks and texts through which a document window works with one kind of
 * order. The texts come from the OrderKind, and the callbacks pass on to the order store with that
 * kind's docId. Messages go straight to the prompter, so the WriteResult parameters of the
 * callbacks are left unnamed and untouched.
 */
#include "orders/order_document_screen.h"

#include "core/shown.h"
#include "orders/order_store.h"
#include "platform/prompter.h"
#include "security/passwords.h"

namespace hal::orders {

DocumentKind orderDocumentKind(Session& session, Prompter& prompter, const OrderKind& kind,
                               std::function<QString()> status) {
    // The callbacks run after this function has returned, so they hold pointers and a copy of
    // docId, not the `kind` reference. The session and the prompter must outlive the returned
    // DocumentKind.
    Session* s = &session;
    Prompter* p = &prompter;
    const int docId = kind.docId;
    DocumentKind k;
    k.formName = kind.formName;
    k.docId = docId;
    k.caption = kind.caption;
    k.proposedPrefix = [s, p, docId](WriteResult&) {
        return shownRead(*p, [&](WriteResult& st) { return proposedOrderPrefix(*s, docId, st); });
    };
    k.nextNumber = [s, p, docId](const QString& prefix, WriteResult&) {
        return shownRead(*p, [&](WriteResult& st) { return nextOrderNo(*s, docId, prefix, st); });
    };
    k.find = [s, p, docId](const QString& prefix, long long number, WriteResult&) {
        return shownRead(*p,
                         [&](WriteResult& st) { return findOrder(*s, docId, prefix, number, st); });
    };
    k.series = [s, p, docId](const QString& prefix) {
        return shownRead(*p, [&](WriteResult& st) { return orderSeries(*s, docId, prefix, st); });
    };
    k.addQuestion = kind.addQuestion;
    k.noRecordsTitle = kind.seriesTitle;
    k.noRecordsIcon = MsgIcon::Information;
    k.lastOfSeries = kind.lastOfSeries;
    k.firstOfSeries = kind.firstOfSeries;
    k.password = [s, p] { return CheckEditDeletePassword(*s, *p); };
    // `status` is asked at each attempt to edit, so it must hold a callable. The refusal comes
    // before the password, which is not requested for an order that cannot be edited anyway.
    k.mayEdit = [s, p, docId, status = std::move(status)](long long id, WriteResult&) {
        if (const auto refusal = orderEditRefusal(*s, docId, id, status())) {
            refusal->message.showOn(*p);
            return false;
        }
        return CheckEditDeletePassword(*s, *p);
    };
    k.consumed = [s](long long id, WriteResult&) { return orderTied(*s, id); };
    // Asks for no password itself; that check is the separate `password` callback.
    k.mayDelete = [s, p, docId](long long id, WriteResult&) {
        if (const auto refusal = orderDeleteRefusal(*s, docId, id)) {
            refusal->message.showOn(*p);
            return false;
        }
        return true;
    };
    // A failed delete is shown here, and the caller learns of it from the false result.
    k.erase = [s, p, docId](long long id, WriteResult&) {
        const WriteResult st = deleteOrder(*s, docId, id);
        if (!st) st.show(*p, kTitleInformation);
        return bool(st);
    };
    k.deleteQuestion = kind.deleteQuestion;
    k.closeQuestion = QStringLiteral("Are you sure to Quit?");
    return k;
}

}  // namespace hal::orders
