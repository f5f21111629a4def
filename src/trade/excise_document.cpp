/*
 * Does the reading, checking and deleting that excise documents share, while each kind supplies
 * its column tables, rules and callbacks. Stored figures come back through SavedValues and are
 * shown rounded whole, so the screen can be coarser than the stored row. The checks stop at the
 * first refusal and change nothing in the database. The delete puts its own statement into the
 * transaction that deleteDocumentWith opens.
 */
#include "trade/excise_document.h"

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "store/saved_document.h"
#include "trade/document_delete.h"

namespace hal {

QString exciseWholeFigure(double value) {
    return FormatAmount(value, 0);
}

// Fifteen significant digits without trailing zeros hide binary noise: 0.1 + 0.2 gives "0.3". From
// 1e15 upwards the text turns to exponent form.
QString exciseStoredFigure(double value) {
    return QString::number(value, 'g', 15);
}

void storeExciseFigures(RowValues& more, const QList<ExciseFooterField>& fields,
                        const std::function<double(int field)>& value) {
    for (const ExciseFooterField& f : fields)
        more.set(QString::fromLatin1(f.column), value(f.field));
}

// `text` must return a reference to a string that lives on, since the figure is assigned through
// it.
void readExciseFigures(const RowValues& more, const QList<ExciseFooterField>& fields,
                       const std::function<QString&(int field)>& text) {
    const SavedValues m(more);
    for (const ExciseFooterField& f : fields) text(f.field) = exciseWholeFigure(m.number(f.column));
}

DocStore& exciseStoreOf(Session& session) {
    return docStoreOf(session);
}

void readExciseLines(
    const Document& doc, ExciseGridLines& model, SavedLineMasters& masters,
    const ExciseLineColumns& c, const ExciseNameColumns& names,
    const std::function<void(int row, const DocumentLine& line, const SavedValues& more)>& more) {
    model.clear();
    for (const DocumentLine& d : doc.lines) {
        // Taken once per line, before any cell is set, so that every put and the kind's `more`
        // address the same row.
        const int row = model.rowCount();
        const SavedValues x(d.more);
        auto put = [&](int column, const QString& text) { model.setText(row, column, text); };
        auto whole = [&](int column, double value) { put(column, exciseWholeFigure(value)); };
        const SavedProduct p = masters.product(d.prdId);
        put(names.code, p.code);
        put(names.name, p.name);
        whole(c.qty, d.qty);
        put(names.unit, masters.unitName(d.unitId));
        put(c.unitId, QString::number(d.unitId));
        // The header keeps its line columns by this same list, so each figure asked for here is
        // among those loaded.
        eachExciseLineFigure(
            c, [&](int column, const char* stored) { whole(column, x.number(stored)); });
        put(c.entryNo, x.text("RgEntNo"));
        put(c.pageNo, x.text("RgPgNo"));
        put(c.prdId, QString::number(d.prdId));
        // Called without a test, so a callback must be given. It comes after the shared cells and
        // may overwrite them.
        more(row, d, x);
        // Comes after the product id is in its cell, because that is the column it is told to go
        // by.
        model.appendRowAfterFilled(c.prdId);
    }
}

std::optional<Refusal> checkExciseDocument(Session& session, const ExciseGridLines& model,
                                           const TypedDocument& h, const ExciseCheckRules& rules,
                                           WriteResult& told) {
    // `row` is the model's line, from 1 (0 for none).
    auto refuse = [](const QString& text, const QString& focus, const QString& title, int row = 0) {
        // The refusal counts lines from 0: the third line gives 2, and the default 0 gives -1,
        // meaning no line.
        return Refusal{UserMessage{text, title, MsgIcon::Information}, focus, row - 1};
    };
    // The order's party that cannot be read is told, and then counts as
    // another party's.
    auto orderParty = [&] {
        return GetSqlTextNoted(session.cnDat,
                               QStringLiteral("Select ActId from SPOrd where SPOrdId = ?"),
                               {rules.orderId}, told)
            .toLongLong();
    };
    const QString grid = QStringLiteral("Fg");
    const QString caption = QStringLiteral("Validation Message");
    // Must precede the order check: an order whose party cannot be read counts as party 0, which
    // would match a document without a party.
    if (h.partyId == 0)
        return refuse(kExciseSelectParty, QStringLiteral("TxtParty"), kTitleValidation);
    if (h.docNo.trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the document number."),
                      QStringLiteral("TxtDocNo"), kTitleValidation);
    if (rules.orderId != 0 && orderParty() != h.partyId)
        return refuse(rules.orderOfOtherParty, QStringLiteral("CmbParty"), caption);
    if (model.lineCount() < 1)
        return refuse(QStringLiteral("Please select at least one product."), grid,
                      kTitleValidation);
    for (int row = 1; row <= model.lineCount(); ++row)
        if (model.valueAt(row, rules.valueColumn) <= 0)
            return refuse(rules.valueNotPositive, grid, caption, row);
    if (rules.linePasses)
        for (int row = 1; row <= model.lineCount(); ++row)
            if (!rules.linePasses(row, told))
                return refuse(rules.lineRefused, grid, kTitleValidation, row);
    if (rules.gross <= 0)
        return refuse(QStringLiteral("The gross value of voucher is zero."), grid,
                      kTitleValidation);
    if (rules.net <= 0)
        return refuse(QStringLiteral("The net value is zero."), grid, kTitleValidation);
    // A missing due date passes, and so does one equal to the document's date.
    if (h.dueDate.isValid() && h.dueDate < h.docDate)
        return refuse(kExciseDueDateMessage, QStringLiteral("DTPDueDate"), kTitleValidation);
    return std::nullopt;
}

WriteResult deleteExciseDocument(Session& session, long long spId, int docId, const QString& label,
                                 const std::function<void(DocStore&, WriteResult&)>& before) {
    const WriteResult deleted =
        deleteDocumentWith(session, spId, [&](DocStore& store, WriteResult& st) {
            if (before) before(store, st);
            // Skipped when `before` has failed; the failure in `st` then makes deleteDocumentWith
            // roll back.
            if (st)
                store.exec(QStringLiteral("Delete from PrdEntDet where SPId = ? And DocId = ?"),
                           {spId, docId}, st);
        });
    // A fresh result, so a failure carries only the labelled message and a success carries
    // nothing.
    WriteResult out;
    if (!deleted)
        out.fail(UserMessage{label + deleted.message(), kTitleInformation, MsgIcon::Information});
    return out;
}

}  // namespace hal
