#include "trade/excise_grid_lines.h"

#include "core/positional_text.h"

namespace hal {

const QList<LineTaxType>& lineTaxTypes() {
    static const QList<LineTaxType> types = {{QStringLiteral("VAT"), 1},
                                             {QStringLiteral("CST"), 2},
                                             {QStringLiteral("RST"), 4},
                                             {QStringLiteral("URD"), 11},
                                             {QStringLiteral("S.T."), 9}};
    return types;
}

const QStringList& exciseSalesTaxTypes() {
    static const QStringList types = {QStringLiteral("Taxable"),
                                      QStringLiteral("Stock Transfer"),
                                      QStringLiteral("Against Form1"),
                                      QStringLiteral("Against BC Form"),
                                      QStringLiteral("Form 31"),
                                      QStringLiteral("15 EC Form"),
                                      QStringLiteral("MS"),
                                      QStringLiteral("OMS"),
                                      QStringLiteral("RD"),
                                      QStringLiteral("URD")};
    return types;
}

const QStringList& exciseAccountTypes() {
    static const QStringList types = {QStringLiteral("ASST"),  QStringLiteral("LIAB"),
                                      QStringLiteral("EMPLY"), QStringLiteral("SUPL"),
                                      QStringLiteral("CUST"),  QStringLiteral("CASH")};
    return types;
}

ExciseGridLines::ExciseGridLines(Prompter& prompter, int columns, int productColumn)
    : prompter_(&prompter), columns_(columns), productColumn_(productColumn) {
    clear();
}

double ExciseGridLines::valueAt(int row, int column) const {
    return postext::valueOf(text(row, column));
}

void ExciseGridLines::clear() {
    rows_.clear();
    rows_.append(QVector<QString>(columns_));
    rows_[0][0] = QStringLiteral("1");
}

bool ExciseGridLines::commit(int row, int column, const QString& entered) {
    if (entered.isEmpty()) {
        colValid(row, column, entered);
        return true;
    }
    lineTaken_ = false;
    if (!colValid(row, column, entered)) return false;
    if (!lineTaken_) setText(row, column, committedText(column, entered));
    return true;
}

void ExciseGridLines::removeRow(int row) {
    if (row < 1 || row >= rowCount()) return;
    for (int r = row; r < rowCount(); ++r)
        for (int c = 1; c < columns_; ++c) setText(r, c, text(r + 1, c));
    rows_.removeLast();
    runFooter();
}

void ExciseGridLines::appendRowAfterFilled(int column) {
    if (text(rowCount(), column).isEmpty()) return;
    rows_.append(QVector<QString>(columns_));
    rows_.last()[0] = QString::number(rowCount());
}

bool ExciseGridLines::gatesPass(int row, int column, std::initializer_list<LineGate> gates) {
    for (const LineGate& g : gates) {
        if (column < g.fromColumn) continue;
        bool fails = false;
        if (g.valueColumn < 0) {
            fails = !hasProduct(row);
        } else {
            const double v = valueAt(row, g.valueColumn);
            fails = g.positive ? v <= 0 : v == 0;
        }
        if (fails) {
            prompter_->message(g.message, g.title, g.icon);
            return false;
        }
    }
    intFooterField = -1;
    return true;
}

bool ExciseGridLines::amountRowValid(int row, int markColumn, int amountColumn,
                                     const QString& message) {
    if (row < 1 || row > rowCount()) return true;
    if (!text(row, markColumn).isEmpty() && valueAt(row, amountColumn) <= 0) {
        prompter_->message(message, kTitleValidation, MsgIcon::Information);
        return false;
    }
    return true;
}

}  // namespace hal
