/*
 * Keeps the lines of an excise document as cell texts and turns a line into the record the store
 * takes. An editor's text goes through commit(), which asks the document's own colValid() before
 * storing it; that check may itself fill in a product or take the line out. Rows count from 1 and
 * removal stops short of the last, so at least the entry row remains. Figures are parsed from the
 * texts whenever they are needed, so there is no second copy to keep in step.
 */
#include "trade/excise_grid_lines.h"

#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "store/docstore.h"

namespace hal {

// A code is not a place in the list: "URD" stands at index 3 but has code 11.
const QList<LineTaxType>& lineTaxTypes() {
    static const QList<LineTaxType> types = {{QStringLiteral("VAT"), 1},
                                             {QStringLiteral("CST"), 2},
                                             {QStringLiteral("RST"), 4},
                                             {QStringLiteral("URD"), 11},
                                             {QStringLiteral("S.T."), 9}};
    return types;
}

int lineTaxTypeIndex(const QString& name) {
    int index = -1;
    for (int i = 0; i < lineTaxTypes().size(); ++i)
        if (lineTaxTypes()[i].name == name) index = i;
    return index;
}

// The codes come from the order alone, so a name put in the middle would shift the code of each
// one after it. "URD" is 10 here but 11 as a line's tax type.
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

ExciseGridLines::ExciseGridLines(int columns, int productColumn)
    : columns_(columns), productColumn_(productColumn) {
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

bool ExciseGridLines::commit(int row, int column, const QString& entered, WriteResult& told) {
    if (entered.isEmpty()) {
        // The check's answer is dropped: an empty text is accepted even if the check refuses it,
        // though what it said stays in `told`.
        colValid(row, column, entered, told);
        return true;
    }
    lineTaken_ = false;
    if (!colValid(row, column, entered, told)) return false;
    // A check that removed its line has moved the next one up to `row`, so storing now would write
    // the text into the wrong line.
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
    // rowCount() already includes the new row, so the one added after row 3 gets "4".
    rows_.last()[0] = QString::number(rowCount());
}

// Blanks count as emptied too. A column check that uses this must call lineTaken() itself, or
// commit() would go on to store those blanks.
bool ExciseGridLines::codeEmptied(int row, int codeColumn, int nameColumn, const QString& entered) {
    if (!entered.trimmed().isEmpty()) return false;
    for (int c : {codeColumn, nameColumn, productColumn_}) setText(row, c, QString());
    if (row < rowCount()) removeRow(row);
    return true;
}

void ExciseGridLines::putProduct(const Session& session, int row, int nameColumn, long long prdId,
                                 WriteResult& told) {
    // Set before the name is read, so hasProduct() holds even if that read fails.
    setText(row, productColumn_, QString::number(prdId));
    setText(row, nameColumn, notedRead(told, [&](WriteResult& st) {
                return GetSqlText(session.cnMst,
                                  QStringLiteral("Select PrdName from PrdMst where PrdId = ?"),
                                  {prdId}, st);
            }));
}

bool ExciseGridLines::gatesPass(int row, int column, std::initializer_list<LineGate> gates,
                                WriteResult& told) {
    for (const LineGate& g : gates) {
        if (column < g.fromColumn) continue;
        bool fails = false;
        if (g.valueColumn < 0) {
            fails = !hasProduct(row);
        } else {
            const double v = valueAt(row, g.valueColumn);
            // Without `positive` only zero fails, so -2 passes; with it both 0 and -2 fail.
            fails = g.positive ? v <= 0 : v == 0;
        }
        if (fails) {
            told.fail(UserMessage{g.message, g.title, g.icon});
            return false;
        }
    }
    intFooterField = -1;
    return true;
}

bool ExciseGridLines::amountRowValid(int row, int markColumn, int amountColumn,
                                     const QString& message, WriteResult& told) const {
    // text() indexes the rows unchecked, so a row outside the grid has to leave here.
    if (row < 1 || row > rowCount()) return true;
    if (!text(row, markColumn).isEmpty() && valueAt(row, amountColumn) <= 0) {
        told.fail(UserMessage{message, kTitleValidation, MsgIcon::Information});
        return false;
    }
    return true;
}

// Figures pass through valueAt(), so an empty cell is stored as 0. Ids are read with toLongLong()
// instead, because a double cannot hold every large whole number exactly.
DocumentLine storedExciseLine(const ExciseGridLines& m, int row, const ExciseLineColumns& c) {
    auto v = [&](int column) { return m.valueAt(row, column); };
    DocumentLine d;
    d.srNo = int(v(c.sr));
    d.prdId = m.text(row, c.prdId).toLongLong();
    d.qty = v(c.qty);
    d.unitId = m.text(row, c.unitId).toLongLong();
    d.rate = v(c.rate);
    const int code = int(v(c.taxCode));
    d.more.set(QStringLiteral("MrpRate"), 0)
        .set(QStringLiteral("Qty2"), 0)
        .set(QStringLiteral("Qty3"), 0)
        .set(QStringLiteral("Qty4"), 0)
        .set(QStringLiteral("PackId"), 0)
        .set(QStringLiteral("ArtNo"), 0)
        .set(QStringLiteral("RetlCode"), QStringLiteral(""))
        .set(QStringLiteral("PrdExt3"), QStringLiteral(""))
        .set(QStringLiteral("PrdExt4"), QStringLiteral(""))
        .set(QStringLiteral("Disc1Rate"), v(c.disc1Rate))
        .set(QStringLiteral("Disc1Val"), v(c.disc1Val))
        .set(QStringLiteral("Disc2Rate"), v(c.disc2Rate))
        .set(QStringLiteral("Disc2Val"), v(c.disc2Val))
        .set(QStringLiteral("STax1Rate"), v(c.taxPct))
        .set(QStringLiteral("STax1Val"), v(c.taxVal))
        .set(QStringLiteral("ExRate"), v(c.exRate))
        .set(QStringLiteral("ExPUnit"), v(c.exPerUnit))
        .set(QStringLiteral("EDVal"), v(c.exTotal))
        .set(QStringLiteral("EcessRate"), v(c.eCessRate))
        .set(QStringLiteral("ECessVal"), v(c.eCessVal))
        .set(QStringLiteral("HECessRate"), v(c.heCessRate))
        .set(QStringLiteral("HECessVal"), v(c.heCessVal))
        .set(QStringLiteral("RgEntNo"), m.text(row, c.entryNo))
        .set(QStringLiteral("RgPgNo"), m.text(row, c.pageNo))
        // The whole code: URD is 11.
        .set(QStringLiteral("PrdExt5"), QString::number(code > 0 ? code : 0));
    return d;
}

}  // namespace hal
