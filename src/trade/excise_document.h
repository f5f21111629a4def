// What the saves and loads of the excise trading documents (the purchase
// voucher, the sales invoice) do alike: their footer figures stored and read
// back by one table per kind, the figures' texts, the header fields a saved
// document brings, the check of an order's party, and the delete.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/positional_text.h"
#include "store/docstore.h"
#include "store/document_columns.h"
#include "store/document_load.h"
#include "store/save_recipe.h"
#include "store/saved_document.h"
#include "trade/excise_grid_lines.h"

namespace hal {

class Prompter;
class Session;

// A footer figure: its field (the footer's number of it), the box it is
// typed in and the header column that stores it.
struct ExciseFooterField {
    int field;
    const char* box;
    const char* column;
};

// A figure as a line's cell shows it, rounded whole: 12.6 to "13".
QString exciseWholeFigure(double value);
// The decimal text of a figure as stored: 12, 2.5.
QString exciseStoredFigure(double value);

// The footer's figures into the header's more values by the kind's table.
void storeExciseFigures(RowValues& more, const QList<ExciseFooterField>& fields,
                        const std::function<double(int field)>& value);
// The stored figures back into the footer's texts, whole.
void readExciseFigures(const RowValues& more, const QList<ExciseFooterField>& fields,
                       const std::function<QString&(int field)>& text);

// Calls each(column, member) for the header columns both kinds keep alike:
// the order copied in (its id, number and date) and the narration.
template <class Header, class Each>
void eachExciseHeaderColumn(Header& h, Each&& each) {
    each("LinkId", h.orderId);
    eachReference(each, "PONo", "PODate", h.orderNo, h.orderDate);
    each("DocRmk", h.remark);
}

// Those columns into a header's more values, with the due days as a figure
// and the sales tax type ("Taxable" 1 when none is chosen).
template <class Header>
void storeExciseHeader(RowValues& more, const Header& h) {
    more.set(QStringLiteral("DueDays"), exciseStoredFigure(postext::valueOf(h.dueDays)))
        .set(QStringLiteral("STaxType"), QString::number(h.sTaxType > 0 ? h.sTaxType : 1));
    eachExciseHeaderColumn(h, ColumnWriter{more});
}

// The store of the session's year, for the loads below.
DocStore& exciseStoreOf(Session& session);

// Calls each(gridColumn, storedColumn) for the figures of a line the grid
// shows whole: the discounts, the duty's rate and per unit and the cesses.
template <class Each>
void eachExciseLineFigure(const ExciseLineColumns& c, Each&& each) {
    each(c.disc1Rate, "Disc1Rate");
    each(c.disc1Val, "Disc1Val");
    each(c.disc2Rate, "Disc2Rate");
    each(c.disc2Val, "Disc2Val");
    each(c.exRate, "ExRate");
    each(c.exPerUnit, "ExPUnit");
    each(c.eCessRate, "EcessRate");
    each(c.eCessVal, "ECessVal");
    each(c.heCessRate, "HECessRate");
    each(c.heCessVal, "HECessVal");
}

// The columns both kinds read back besides the store's own, and those the
// kind names (Kind::header(keep), Kind::line(keep)).
template <class Kind>
struct ExciseKeptColumns {
    template <class Keep>
    static void header(Keep&& keep) {
        struct {
            long long orderId = 0;
            QString orderNo, remark;
            QDate orderDate;
        } probe;
        eachExciseHeaderColumn(probe, [&](const char* column, auto&&) { keep(column); });
        keep("DueDays");
        keep("STaxType");
        Kind::header(keep);
    }
    template <class Keep>
    static void line(Keep&& keep) {
        eachExciseLineFigure(ExciseLineColumns{}, [&](int, const char* column) { keep(column); });
        keep("RgEntNo");
        keep("RgPgNo");
        Kind::line(keep);
    }
};

// A saved document of kind `docId` with its lines, its typed header read
// into `h` with the due days as stored; none when there is none such. Its
// `more` values hold the columns ExciseKeptColumns<Kind> names.
template <class Kind>
std::optional<Document> loadTypedDocument(Session& session, long long spId, int docId,
                                          TypedDocument& h) {
    WriteResult read;
    std::optional<Document> doc =
        loadKeptDocument<ExciseKeptColumns<Kind>>(exciseStoreOf(session), spId, read);
    if (!doc || doc->header.docId != docId || doc->lines.isEmpty()) return std::nullopt;
    const QString dueDays = SavedValues(doc->header.more).text("DueDays");
    readTypedDocument(doc->header, h, int(postext::valueOf(dueDays)));
    h.dueDays = dueDays;
    return doc;
}
// The same for a header that names the order copied in, its sales tax type
// and its narration as both kinds store them.
template <class Kind, class Header>
std::optional<Document> loadExciseDocument(Session& session, long long spId, int docId, Header& h) {
    std::optional<Document> doc = loadTypedDocument<Kind>(session, spId, docId, h);
    if (!doc) return doc;
    const SavedValues m(doc->header.more);
    eachExciseHeaderColumn(h, ColumnReader{m});
    h.sTaxType = int(m.number("STaxType"));
    return doc;
}

// The stored figures into the footer (emptied first), whole.
template <class Footer>
void readExciseFooter(const RowValues& more, const QList<ExciseFooterField>& fields,
                      Footer& footer) {
    footer.reset();
    readExciseFigures(more, fields,
                      [&](int field) -> QString& { return footer.text[size_t(field)]; });
}

// Where a document's grid shows a saved line's product and unit.
struct ExciseNameColumns {
    int code, name, unit;
};
// The model emptied, then each saved line into its next row: the product's
// code and name, the figures the store keeps in the columns `c` (whole: the
// quantity, the discounts, the duty's rate and per unit, the cesses), the
// unit, the entry and page and the product; `more` puts what the kind shows
// besides, then a numbered row follows.
void readExciseLines(
    const Document& doc, ExciseGridLines& model, SavedLineMasters& masters,
    const ExciseLineColumns& c, const ExciseNameColumns& names,
    const std::function<void(int row, const DocumentLine& line, const SavedValues& more)>& more);

inline const QString kExciseSelectParty = QStringLiteral("Please select the party.");
inline const QString kExciseDueDateMessage =
    QStringLiteral("The due date should be greather than or equal to document date");

// What a kind's checks take: the order copied in (0 none) and what is said
// when it is another party's; the column each line's figure must be above
// zero in and what is said when it is not; a further rule every line must
// pass after that (optional; what its reads tell goes to `told`) and what it
// says; the gross and the net.
struct ExciseCheckRules {
    long long orderId = 0;
    QString orderOfOtherParty;
    int valueColumn = 0;
    QString valueNotPositive;
    std::function<bool(int row, WriteResult& told)> linePasses;
    QString lineRefused;
    double gross = 0, net = 0;
};

// The checks in their order, the first that fails refusing and ending them:
// the party, the document number, the order's party, a line at least, each
// line's figure, the further line rule, the gross, the net and the due date
// not before the document's. A read that failed on the way is a note of
// `told`, shown before the refusal.
std::optional<Refusal> checkExciseDocument(Session& session, const ExciseGridLines& model,
                                           const TypedDocument& h, const ExciseCheckRules& rules,
                                           WriteResult& told);

// The document deleted in one transaction: what `before` removes first, its
// register movements, then the document with its stock, account voucher and
// ties. A failure leaves everything as it was and is reported under `label`
// (title "Information"), for the caller to show.
WriteResult deleteExciseDocument(Session& session, long long spId, int docId, const QString& label,
                                 const std::function<void(DocStore&, WriteResult&)>& before = {});

}  // namespace hal
