#include "inventory/stock_note_screen.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>

#include "core/dates.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "inventory/goods_note_save.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "store/docstore.h"
#include "trade/extra_fields_screen.h"
#include "trade/trade_document_screen.h"

namespace hal {

using namespace inventory;

// The extra fields: only the value takes keys, as its validity code allows
// (a code the grid does not know opens no editor); Enter checks the value.
void setUpExtraGrid(EntryGrid* grid, Prompter& prompter) {
    grid->setObjectName(QStringLiteral("fgExtra"));
    grid->setEditorName(2, QStringLiteral("TxtExtra"));
    editExtraFieldsByCode(grid);
    grid->commitCheck = [grid, &prompter](int row, int, QString& text) {
        const std::optional<Refusal> refusal = CheckExtraValue(grid->text(row, 4), text);
        if (!refusal) return CommitAnswer::Write;
        refusal->message.showOn(prompter);
        return CommitAnswer::Refuse;
    };
}

void showStockRefusal(QWidget* window, Prompter& prompter, const Refusal& refusal, int lineColumn) {
    showRefusal(window, prompter, refusal,
                refusal.focus == QLatin1String("fgExtra") ? 2 : lineColumn);
}

void showExtraFieldRows(EntryGrid* grid, const QList<GoodsExtraField>& fields) {
    grid->setRows(int(fields.size()));
    for (int r = 0; r < fields.size(); ++r) {
        grid->setText(r, 1, fields[r].name);
        grid->setText(r, 2, fields[r].value);
        grid->setText(r, 3, QString::number(fields[r].id));
        grid->setText(r, 4, fields[r].valid);
    }
}

QList<GoodsExtraField> extraFieldValues(const EntryGrid* grid) {
    QList<GoodsExtraField> out;
    for (int r = 0; r < grid->rows(); ++r)
        out.append(
            {grid->text(r, 3).toLongLong(), grid->text(r, 1), grid->text(r, 4), grid->text(r, 2)});
    return out;
}

DocumentWindowParts stockNoteParts(Session& session, Prompter& prompter, int docId, QWidget* window,
                                   DocumentFrame* frame, QLineEdit* prefix, QLineEdit* number,
                                   QWidget* date, std::function<long long()> shown) {
    DocumentWindowParts parts(window, frame, prefix, number, date);
    parts.shown = shown;
    parts.unlocksOnNew = true;
    parts.session = &session;
    parts.docId = docId;
    Session* s = &session;
    Prompter* p = &prompter;
    parts.showStoredNumber = [s, p, prefix, number, shown = std::move(shown)] {
        showStoredDocNumber(*s, *p, shown(), prefix, number);
    };
    return parts;
}

DocumentWindowParts stockNoteParts(Session& session, Prompter& prompter, int docId, QWidget* window,
                                   DocumentFrame* frame, QLineEdit* prefix, QLineEdit* number,
                                   QWidget* date, const StockNoteWindow& own) {
    const long long* shownId = own.shownId;
    DocumentWindowParts parts = stockNoteParts(session, prompter, docId, window, frame, prefix,
                                               number, date, [shownId] { return *shownId; });
    parts.show = own.show;
    parts.clear = [window, clearForm = own.clearForm] {
        ClearControls(window);
        clearForm();
    };
    parts.cancel = own.cancel;
    parts.modeShown = own.modeShown;
    parts.markNew = [newDoc = own.newDoc](bool isNew) { *newDoc = isNew; };
    return parts;
}

void showProposedPrefix(Session& session, Prompter& prompter, int docId, QLineEdit* prefix,
                        QLineEdit* number) {
    prefix->setText(shownRead(prompter, [&](WriteResult& st) {
        return docStoreOf(session).proposedPrefix(session.intSelNewId, session.intSelOldId, docId,
                                                  st);
    }));
    number->setEnabled(true);
    prefix->setEnabled(true);
}

void showChallanLinkHeader(const inventory::ChallanLinkHeader& h, const ChallanHeaderBoxes& b) {
    auto text = [](QLineEdit* box, const std::optional<QString>& v) {
        if (box && v) box->setText(*v);
    };
    auto date = [](QDateEdit* box, const std::optional<QDate>& v) {
        if (box && v && v->isValid()) box->setDate(*v);
    };
    text(b.orderNo, h.orderNo);
    date(b.orderDate, h.orderDate);
    text(b.billNo, h.billNo);
    date(b.billDate, h.billDate);
    text(b.dcNo, h.dcNo);
    date(b.dcDate, h.dcDate);
    text(b.lrNo, h.lrNo);
    date(b.lrDate, h.lrDate);
    text(b.vehNo, h.vehNo);
    text(b.transport, h.transport);
}

void fitDateInYear(Session& session, Prompter& prompter, QDateEdit* date) {
    const QDate fitted =
        FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, date->date(), prompter);
    if (fitted.isValid() && fitted != date->date()) date->setDate(fitted);
}

LinkLoad loadStockNoteLinks(Session& session, Prompter& prompter, QWidget* window,
                            LinkLinesReceiver* receiver, QLineEdit* party, int docId,
                            const QDate& date, bool& loaded, long long& linkDefId,
                            const QList<QWidget*>& lockedWhenLoaded) {
    long long chosen = 0;
    loaded = false;
    const LinkPick pick = openLinkPicker(session, prompter, window, receiver, party, docId, date,
                                         QStringLiteral("Select name of Party."), chosen);
    if (pick == LinkPick::NoParty) return LinkLoad::NoParty;
    if (pick != LinkPick::Picked || !loaded) return LinkLoad::NoLines;
    linkDefId = chosen;
    for (QWidget* w : lockedWhenLoaded) {
        if (!w) continue;
        DocumentFrame::keepLocked(w);
        w->setEnabled(false);
    }
    return LinkLoad::Loaded;
}

}  // namespace hal
