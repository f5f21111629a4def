#include "masters/product_tax_screen.h"

#include <QKeyEvent>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

enum TaxColumn { kTaxName = 1, kRate = 2, kValue = 3, kTaxId = 4 };

const QString kTaxRateKeys = QStringLiteral("./0123456789");

}  // namespace

frmPrdTax::frmPrdTax(Session& session, long long prdId, QWidget* parent)
    : DatedEntryScreen(session, DatedEntries::Taxes, prdId, parent) {
    setObjectName(QStringLiteral("frmPrdTax"));
    setWindowTitle(QStringLiteral("Product Tax"));
    kit::place(this, 1500, 2000, 8250, 4845);
    Fg->setFormatString(QStringLiteral(
        "Sr.|Tax Name                          |>Tax Rate     |>Tax Value    |TaxId"));
    Fg->setColumnKind(kTaxName, CellKind::Locked);
    // The figure editor left without Enter hides and hands the focus back to
    // the grid: what was typed is dropped.
    CellEditing figure{CellKind::Numeric, kTaxRateKeys, kTaxRateKeys, 0};
    figure.focusBackOnLeave = true;
    Fg->setColumnEditing(kRate, figure);
    Fg->setColumnEditing(kValue, figure);
    Fg->setColumnKind(kTaxId, CellKind::Locked);
    Fg->setColumnHidden(kTaxId, true);
    Fg->setEditorName(kRate, QStringLiteral("txtGrid"));
    Fg->setEditorName(kValue, QStringLiteral("txtGrid"));
    Fg->setKeepsEmptyLastRow(false);
    // A row for each tax: a figure taken goes on along its tax and back to
    // its start. Enter on the grid itself moves on to the window's next
    // control, as on a box.
    Fg->setEnterWrapsToNextRow(false);
    Fg->enterLeaves = [](int, int) { return true; };
    Fg->keyCheck = [this](int row, int column, const QKeyEvent&) {
        if (column == kValue && Fg->text(row, kTaxId).isEmpty()) {
            appPrompter().message(QStringLiteral("Please select the tax first."), kTitleValidation,
                                  MsgIcon::Information);
            return false;
        }
        return true;
    };
    Fg->commitCheck = [this](int row, int column, QString& text) {
        if (text.isEmpty()) return CommitAnswer::Stay;  // the cell keeps its value
        TaxLine line = lineOf(row);
        EnterTaxCell(line, column, text);
        Fg->setText(row, kRate, line.rate);
        Fg->setText(row, kValue, line.value);
        return CommitAnswer::Done;
    };
    buildLayout(nullptr);
    closeOnEscape(this);
    resetScreen();
}

TaxLine frmPrdTax::lineOf(int row) const {
    TaxLine line;
    line.taxId = Fg->text(row, kTaxId).toLongLong();
    line.name = Fg->text(row, kTaxName);
    line.rate = Fg->text(row, kRate);
    line.value = Fg->text(row, kValue);
    return line;
}

void frmPrdTax::showLines(const QList<TaxLine>& lines) {
    Fg->setRows(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        Fg->setText(r, kTaxName, lines[r].name);
        Fg->setText(r, kRate, lines[r].rate);
        Fg->setText(r, kValue, lines[r].value);
        Fg->setText(r, kTaxId, QString::number(lines[r].taxId));
    }
}

void frmPrdTax::FillTaxGrid() {
    showLines(CatalogueTaxLines(session()));
}

void frmPrdTax::resetScreen() {
    setViewing(false);
    showEntriesOfDate();
}

void frmPrdTax::showEntriesOfDate() {
    setShownDate(DTPDate->date());
    showLines(ReadTaxLines(session(), productId(), shownDate()));
    setViewing(true);  // also for a date without rows
}

void frmPrdTax::dateWithoutEntries() {
    FillTaxGrid();
}

void frmPrdTax::startNewDate() {
    FillTaxGrid();
}

std::optional<WriteResult> frmPrdTax::saveEntries() {
    QList<TaxLine> lines;
    for (int r = 0; r < Fg->rows(); ++r) lines.append(lineOf(r));
    return SaveTaxes(session(), productId(), DTPDate->date(), lines);
}

}  // namespace hal

#include "moc_product_tax_screen.cpp"
