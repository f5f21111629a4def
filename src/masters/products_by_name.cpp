/*
 * Fills gaps in the masters from a bare name and reads back single figures. Both product routines
 * hand over to AddNamedProduct and differ in the defaults they pass and in whether they look for
 * the name first; units are written here directly. Failures go into the caller's st while the
 * return value falls back to something plain, so a caller must look at st to tell a failed read
 * from a real 0.
 */
#include "masters/products_by_name.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/row_writer.h"
#include "masters/dated_rates.h"
#include "masters/product_from_entry.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/text_primitives.h"

namespace hal {

long long AddPrdByName(Session& session, const QString& name, int companyId, WriteResult& st) {
    return AddNamedProduct(session, companyId,
                           {QString(), name, QStringLiteral("3"), NamedProductGroup::First, 1}, st,
                           QStringLiteral("(Util-01/05) "));
}

// The look-up gets no companyId and works through the session, so companyId decides only where a
// missing product is added.
long long GetAddPrdId(Session& session, int companyId, const QString& code, const QString& name,
                      WriteResult& st) {
    // The look-up reports into a result of its own, so that its failure can be noted in st without
    // ending the routine.
    WriteResult found;
    const long long id = FindProductByName(session, name, found);
    // A failed look-up is told and the product added, as for an unknown name.
    st.noteFailure(found);
    if (id > 0) return id;
    return AddNamedProduct(session, companyId,
                           {code, name, QStringLiteral("1"), NamedProductGroup::Lowest, 0}, st);
}

long long AddUnitByName(const QSqlDatabase& cnMst, const QString& name, WriteResult& st) {
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    long long id = 0;
    // Names and values pair up by position: a column added to one list needs its value at the same
    // place in the other. EDT and MDT both start as today.
    const WriteResult saved = saveKeyedRow(
        cnMst, QStringLiteral("UnitMst"), QStringLiteral("UnitId"), 0,
        RowValues(
            {QStringLiteral("UnitName"), QStringLiteral("UnitsName"), QStringLiteral("Unit2Id"),
             QStringLiteral("UnitConv"), QStringLiteral("MOut"), QStringLiteral("WID"),
             QStringLiteral("EDT"), QStringLiteral("MDT"), QStringLiteral("LocIdD"),
             QStringLiteral("LocIdS"), QStringLiteral("LocId"), QStringLiteral("UnitIdOL")},
            {name, QString(), 0, 0, QStringLiteral("0"), 0, today, today, 0, 0, 0, 0}),
        &id);
    if (!saved) {
        // Told under the label of this routine, whatever the writer reported.
        const DbError& e = saved.error;
        st.fail(LabelledErrorMessage(QStringLiteral("(Adding unit in master) "),
                                     QStringLiteral("Informaiton message"), MsgIcon::Information,
                                     e.number, e.description, e.source));
        return 0;
    }
    return id;
}

int GetPrdQtyDecimals(const QSqlDatabase& cnMst, long long prdId, WriteResult& st) {
    return PrdExt1Digit(cnMst, prdId, 3, st);
}

std::optional<double> GetBOMQty(const QSqlDatabase& cnMst, long long bom1Id, long long materialId,
                                int selector, int companyId, WriteResult& st) {
    // The output quantity belongs to the bill's head, so materialId and companyId play no part
    // here.
    if (selector == kBomOutputQty)
        return GetSqlNumber(cnMst, QStringLiteral("Select OpQty from BOM1 where BOM1Id = ?"),
                            {bom1Id}, st);
    if (selector == kBomInputQty)
        return GetSqlNumber(cnMst,
                            QStringLiteral("Select BOM2.IPQty from BOM1, BOM2 where BOM1.BOM1Id = "
                                           "BOM2.BOM1Id and BOM1.BOM1Id = ? and BOM2.IPPrdId = ? "
                                           "and BOM1.NewId = ?"),
                            {bom1Id, materialId, companyId}, st);
    // An unknown selector leaves st untouched; only the empty optional tells it from a quantity of
    // 0.
    return std::nullopt;
}

// With the alphabet ABCDEFGHIJ, "Red Cotton", 120.5 and width 2 give RC, then 120 and its letters
// BCA: RCBCA.
QString GetPurCode(const QString& name, double amount, int width, const QString& alphabet,
                   WriteResult& st) {
    QString initials;
    // Doubled or outer blanks split into empty words, which have no first character to take.
    for (const QString& word : name.split(QLatin1Char(' ')))
        if (!word.isEmpty()) initials += word.at(0);
    if (initials.size() > width)
        initials = AlignText(width, initials, kAlignLeft);
    else
        initials = postext::padTo(initials, width);
    const double whole = std::nearbyint(amount);  // halves to the even number
    const QString digits = QString::number(static_cast<long long>(whole));
    QString code;
    for (const QChar d : digits) {
        // The minus sign of a negative amount is no digit and is written like a 0.
        const int index = d.isDigit() ? d.digitValue() : 0;
        // Checked digit by digit: a five-character alphabet still serves 120 and fails only at a
        // digit above 4. The letters gathered so far are then dropped.
        if (index >= alphabet.size()) {
            st.fail(UserMessage{QStringLiteral("(GetPurCode) 5 The code alphabet needs ten "
                                               "characters."),
                                QStringLiteral("Information Message"), MsgIcon::Information});
            return initials;
        }
        code += alphabet.at(index);
    }
    return initials + code;
}

}  // namespace hal
