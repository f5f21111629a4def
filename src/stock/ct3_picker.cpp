/*
 * Builds the rows of a product's CT-3 picker from the year database and remembers which one was
 * taken. ct3PickRows reads the entries in PrdEntId order and asks BalQtyCT3 for the balance of
 * each; Ct3Choice then holds that list, with take moving the taken index and enter turning it into
 * the answer.
 */
#include "stock/ct3_picker.h"

#include <QSqlQuery>

#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "stock/excise_quantities.h"

namespace hal::excise {

QList<Ct3PickRow> ct3PickRows(const YearContext& s, long long prdId, WriteResult& st) {
    QList<Ct3PickRow> rows;
    QSqlQuery q = runQuery(
        s.cnDat,
        QStringLiteral("Select E.PrdEntId, E.RgEntNo, E.PrdId From PrdEnt E Where E.PrdId = ? "
                       "And Exists (Select 1 From PrdEntDet D Where D.PrdEntId = E.PrdEntId And "
                       "D.DocId = ?) Order By E.PrdEntId"),
        {prdId, kCt3Recorded});
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), s.cnDat);
        st.fail(UserMessage{QStringLiteral("Poplvw ") + QString::number(e.number) +
                                QStringLiteral(" - ") + e.description,
                            QStringLiteral("Information"), MsgIcon::Information});
        return rows;
    }
    bool anyLeft = false;
    while (q.next()) {
        Ct3PickRow row;
        row.prdEntId = q.value(0).toLongLong();
        row.ct3 = q.value(1).toString();
        row.prdId = q.value(2).toLongLong();
        const double balance = BalQtyCT3(row.prdId, row.ct3, s.cnDat, st);
        anyLeft = anyLeft || balance > 0;
        row.stock = PlainNumber(balance);
        rows.append(row);
    }
    // One positive balance keeps the whole list, spent entries included: balances 0, 5 and -2 give
    // three rows, while 0 and -2 give none.
    if (!anyLeft) rows.clear();
    return rows;
}

void Ct3Choice::take(int row) {
    // An index outside the list leaves the earlier row taken, so enter needs to check only for the
    // initial -1.
    if (row >= 0 && row < rows_.size()) taken_ = row;
}

Ct3Pick Ct3Choice::enter() const {
    if (taken_ < 0) return {};
    const Ct3PickRow& r = rows_[taken_];
    return Ct3Pick{r.ct3, r.stock, r.prdEntId};
}

}  // namespace hal::excise
