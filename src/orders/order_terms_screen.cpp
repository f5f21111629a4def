/*
 * Runs the two grids beside an order, one for its terms and one for its extra fields. The
 * constructor sets up columns and callbacks, fillLists and the show methods load the grids, and
 * storedTerms and fieldValues read them back for the caller. In the terms grid the hidden Id
 * column ties everything together: commitTerm writes it once a name is recognized, and the key
 * check, the row check and storedTerms go by it and not by the visible name.
 */
#include "orders/order_terms_screen.h"

#include "orders/order_save.h"
#include "orders/order_screen_grids.h"
#include "platform/prompter.h"
#include "sales/quotation.h"
#include "trade/extra_fields_screen.h"

namespace hal::orders {

namespace {

const QString kTermFormat = QStringLiteral(
    "Sr.No|Terms                                  |Value                                    |   ");
const QString kFieldFormat = QStringLiteral(
    "Sr.|Field Name                             |Field Value                                    "
    "|Field Id|Valid");

}  // namespace

OrderTermGrids::OrderTermGrids(Session& session, Prompter& prompter, QWidget* area, Window around)
    : session_(session),
      prompter_(prompter),
      around_(std::move(around)),
      terms_(new EntryGrid(area)),
      fields_(new EntryGrid(area)) {
    terms_->setObjectName(QStringLiteral("fgTerm"));
    terms_->setFormatString(kTermFormat);
    terms_->setColumnHidden(termcol::Id, true);
    fields_->setObjectName(QStringLiteral("fgExtra"));
    fields_->setFormatString(kFieldFormat);
    fields_->setColumnHidden(fieldcol::Id, true);
    fields_->setColumnHidden(fieldcol::Rule, true);
    buildTerms();
    buildFields();
}

void OrderTermGrids::buildTerms() {
    EntryGrid* g = terms_;
    // Both editors left without Enter give the focus back to the grid.
    for (auto [c, kind] :
         {std::pair{termcol::Name, CellKind::List}, std::pair{termcol::Value, CellKind::Text}}) {
        CellEditing e;
        e.kind = kind;
        e.focusBackOnLeave = true;
        g->setColumnEditing(c, e);
    }
    g->setListsDropDown(true);
    g->setColumnKind(termcol::Id, CellKind::Locked);
    g->setEditorName(termcol::Name, QStringLiteral("CboTerm"));
    g->setEditorName(termcol::Value, QStringLiteral("txtValue"));
    g->rowFilled = [g](int row) { return !g->text(row, termcol::Id).trimmed().isEmpty(); };
    // This callback and those after it hold `this`, so the object must stay alive and in place as
    // long as the grid can call them.
    g->keyCheck = [this](int row, int column, const QKeyEvent&) { return termKey(row, column); };
    g->commitCheck = [this](int row, int column, QString& text) {
        return commitTerm(row, column, text);
    };
    // Lets a row pass while an order is being shown, when no term is chosen, or when a value is
    // there. The value is not trimmed, so a single blank is enough.
    g->rowCheck = [this, g](int row) {
        if (around_.showing() || g->text(row, termcol::Id).trimmed().isEmpty() ||
            !g->text(row, termcol::Value).isEmpty())
            return true;
        prompter_.message(QStringLiteral("Value should not be blank."), kTitleValidation,
                          MsgIcon::Information);
        return false;
    };
    // Nor can the terms be left for another control from such a row.
    g->checkRowOnLeaving();
}

void OrderTermGrids::buildFields() {
    fields_->setEditorName(fieldcol::Value, QStringLiteral("TxtExtra"));
    editExtraFieldsByCode(fields_);
    fields_->commitCheck = [this](int row, int, QString& text) { return commitField(row, text); };
}

void OrderTermGrids::fillLists() {
    terms_->setListItems(termcol::Name, sales::quotationTermNames(session_));
}

void OrderTermGrids::showTerms(const QList<ShownTerm>& terms) {
    // One row more than the terms, left blank for the next entry: three terms make four rows.
    terms_->setRows(int(terms.size()) + 1);
    for (int r = 0; r < terms.size(); ++r) {
        terms_->setText(r, termcol::Name, terms[r].name);
        terms_->setText(r, termcol::Value, terms[r].value);
        terms_->setText(r, termcol::Id, QString::number(terms[r].termId));
    }
}

void OrderTermGrids::showFields(const QList<ShownField>& fields) {
    // The rows are exactly the defined fields, so the grid must not offer an empty one for adding
    // more.
    fields_->setKeepsEmptyLastRow(false);
    fields_->setRows(int(fields.size()));
    for (int r = 0; r < fields.size(); ++r) {
        fields_->setText(r, fieldcol::Name, fields[r].field.name);
        fields_->setText(r, fieldcol::Value, fields[r].value);
        fields_->setText(r, fieldcol::Id, QString::number(fields[r].field.id));
        fields_->setText(r, fieldcol::Rule, fields[r].field.rule);
    }
}

QList<StoredOrderTerm> OrderTermGrids::storedTerms() const {
    QList<StoredOrderTerm> out;
    for (int r = 0; r < terms_->rows(); ++r) {
        const long long id = terms_->text(r, termcol::Id).toLongLong();
        // A row without a recognized term, such as the blank last one, reads as id 0 and is left
        // out.
        if (id > 0) out << StoredOrderTerm{id, terms_->text(r, termcol::Value)};
    }
    return out;
}

// Returns a row for each field, including those with an empty value; dropping blanks is left to
// the caller.
QList<ShownField> OrderTermGrids::fieldValues() const {
    QList<ShownField> out;
    for (int r = 0; r < fields_->rows(); ++r)
        out << ShownField{
            OrderField{fields_->text(r, fieldcol::Id).toLongLong(),
                       fields_->text(r, fieldcol::Name), fields_->text(r, fieldcol::Rule)},
            fields_->text(r, fieldcol::Value)};
    return out;
}

// Answers whether a key may start editing a cell. Nothing starts outside editing, and a value
// needs its term first, so the cursor is sent back to the name column of that row.
bool OrderTermGrids::termKey(int row, int column) {
    if (!around_.editing()) return false;
    if (column >= termcol::Value && terms_->text(row, termcol::Id).trimmed().isEmpty()) {
        prompter_.message(QStringLiteral("Please select the term first."), kTitleValidation,
                          MsgIcon::Information);
        terms_->setFocus();
        terms_->placeCursor(row, termcol::Name);
        return false;
    }
    return true;
}

CommitAnswer OrderTermGrids::commitTerm(int row, int column, QString& text) {
    if (column == termcol::Value) return text.isEmpty() ? CommitAnswer::Stay : CommitAnswer::Write;
    if (text.trimmed().isEmpty()) {
        // Clearing the name drops the whole term. With three rows, clearing row 0 or 1 removes it,
        // while row 2, the entry row, stays and is only emptied. Its Id must be emptied too, or
        // the old term would still count as chosen.
        if (row < terms_->rows() - 1) {
            terms_->removeGridRow(row);
            around_.changed();
        } else {
            terms_->setText(row, termcol::Name, QString());
            terms_->setText(row, termcol::Id, QString());
        }
        return CommitAnswer::Stay;
    }
    // An unknown name is refused before the Id is touched, so the row keeps the term it had.
    const long long id = sales::QuotationTermByName(session_, text);
    if (id <= 0) {
        prompter_.message(sales::termNotFoundMessage(text), kTitleInformative,
                          MsgIcon::Information);
        return CommitAnswer::Refuse;
    }
    // The Id has to change along with the name, because storedTerms hands on the Id and not the
    // name.
    terms_->setText(row, termcol::Id, QString::number(id));
    return CommitAnswer::Write;
}

// The field's rule comes from the hidden column that showFields filled; an empty refusal means the
// text fits it.
CommitAnswer OrderTermGrids::commitField(int row, QString& text) {
    const QString refusal = extraFieldRefusal(fields_->text(row, fieldcol::Rule), text, false);
    if (refusal.isEmpty()) return CommitAnswer::Write;
    prompter_.message(refusal, QStringLiteral("Validaiton Message"), MsgIcon::Information);
    return CommitAnswer::Refuse;
}

}  // namespace hal::orders
