/*
 * Keeps which entry form a menu item opens, and with which options, as FormDef rows per company
 * and year. Menu items and forms are read from the catalogue, while the options are packed into
 * Ext1, a text in which each option has a fixed position. StoreFormChoice is the common write:
 * StoreFirstFormChoices repeats it for the menu items of a year, and SaveFormChoice wraps a single
 * one in its own transaction. CopyFormChoices instead carries the rows of one year over to
 * another. Apart from SaveFormChoice, the writers leave the commit to their caller.
 */
#include "company/entry_form_setting.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/query.h"
#include "core/row_writer.h"
#include "platform/database.h"

namespace hal::entryform {

namespace {

// Gives exactly one character whatever the value, since a longer number would shift the positions
// after it: 7 gives '7', while 12 and -1 give '0'.
QChar digit(int v) {
    return QChar(QLatin1Char('0' + (v >= 0 && v <= 9 ? v : 0)));
}

// Positions count from 1, so 1 is the lowest allowed. Past the end of the text the result is a
// null character, which the readers below take as not set.
QChar at(const QString& text, int position) {
    return position <= text.size() ? text.at(position - 1) : QChar();
}

}  // namespace

// The text is 50 characters long: six options, 14 blanks, rate protection at position 21, then 29
// blanks. The entry columns stand at both 1 and 3, and free quantity is '1' or '2', not '0'. With
// 2 entry columns, discount 1, tax position 2, no free quantity and taxOnWhat 0 it starts
// "212220". Rows already stored are read by position, so a new option may replace a blank but must
// not move the others.
QString BuildFormExt1(const FormOptions& o) {
    QString s;
    s += digit(o.entryColumns);
    s += digit(o.discount);
    s += digit(o.entryColumns);
    s += digit(o.taxPosition);
    s += o.freeQty ? QLatin1Char('1') : QLatin1Char('2');
    s += digit(o.taxOnWhat);
    s += QString(14, QLatin1Char(' '));
    s += o.rateProtect ? QLatin1Char('1') : QLatin1Char('0');
    s += QString(29, QLatin1Char(' '));
    return s;
}

// Returns 0 when position 4 is missing or not a digit; that value matches neither entry of
// taxPositionList.
int Ext1TaxPosition(const QString& ext1) {
    const QChar c = at(ext1, 4);
    return c.isDigit() ? c.digitValue() : 0;
}

// Any character other than '0' at position 21 counts as on, a blank included; a text shorter than
// 21 characters counts as off.
bool Ext1RateProtect(const QString& ext1) {
    const QChar c = at(ext1, 21);
    return !c.isNull() && c != QLatin1Char('0');
}

const QList<ListEntry>& taxPositionList() {
    static const QList<ListEntry> list = {{QStringLiteral("Tax in footer."), 1},
                                          {QStringLiteral("Tax in products"), 2}};
    return list;
}

// The match is exact, case included. FormsOfDocType drops the forms that are not named here, so a
// new form has to be added to this list before it can be offered or stored as a first choice.
bool EntryFormOpens(const QString& formName) {
    static const QStringList opened = {QStringLiteral("frmSales165"), QStringLiteral("frmPO"),
                                       QStringLiteral("frmPur170EX")};
    return opened.contains(formName);
}

QList<MenuChoice> FillMenuItems(const QSqlDatabase& catalogue) {
    QList<MenuChoice> out;
    QSqlQuery q =
        runQuery(catalogue, QStringLiteral("select MenuListId, MenuName, MenuUsrName, DocType "
                                           "from MenuList where ProdId=19 order by MenuListId"));
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).toString()});
    return out;
}

// Types are compared without outer blanks or case, so " po" finds "PO". The order by FormListId
// matters: StoreFirstFormChoices takes the first form as the default.
QList<FormChoice> FormsOfDocType(const QSqlDatabase& catalogue, const QString& docType) {
    QList<FormChoice> out;
    QSqlQuery q = runQuery(catalogue,
                           QStringLiteral("Select FormListId, FormName, FormUsrName, FormDesc, "
                                          "DocType from FormList where upper(trim(DocType)) = "
                                          "upper(trim(?)) order by FormListId"),
                           {docType});
    while (q.next())
        if (EntryFormOpens(q.value(1).toString()))
            out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString()});
    return out;
}

// Where several rows share the key, the one with the lowest FormDefId counts, the same row that
// StoreFormChoice updates when it looks up by the menu key alone.
std::optional<SavedForm> LoadMenuFormChoice(const QSqlDatabase& settings, long long menuListId,
                                            int newId, int oldId) {
    QSqlQuery q =
        runQuery(settings,
                 QStringLiteral("select FormListId, FormName, Ext1 from FormDef where "
                                "MenuListId=? and NewId=? and OldId=? order by FormDefId"),
                 {menuListId, newId, oldId});
    if (!q.next()) return std::nullopt;
    return SavedForm{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

bool StoreFormChoice(RowWriter& w, int newId, int oldId, const MenuChoice& menu,
                     const FormChoice& form, const QString& ext1, const RowValues& more,
                     WriteResult& st, FormRowKey key) {
    // Decided inside the caller's transaction, so that two users saving the
    // same new menu key at once still leave one row. A failed look-up stops
    // the save: it must not add a second row for the key.
    QString where = QStringLiteral("MenuListId=? and NewId=? and OldId=?");
    QVariantList values{menu.menuListId, newId, oldId};
    // With the longer key, another form for the same menu item gets a row of its own instead of
    // replacing the first. The values must be appended in the order of their placeholders.
    if (key == FormRowKey::MenuAndForm) {
        where += QStringLiteral(" and MenuName=? and FormListId=? and FormName=?");
        values << menu.menuName << form.formListId << form.formName;
    }
    const auto found = w.firstRow(QStringLiteral("select FormDefId from FormDef where ") + where +
                                      QStringLiteral(" order by FormDefId"),
                                  values, st);
    if (!st) return false;
    RowValues row = more;
    row.set(QStringLiteral("MenuName"), menu.menuName)
        .set(QStringLiteral("FormName"), form.formName)
        .set(QStringLiteral("FormListId"), form.formListId)
        .set(QStringLiteral("Ext1"), ext1);
    if (found)
        return w.updateRow(QStringLiteral("FormDef"), QStringLiteral("FormDefId"), (*found)[0], row,
                           st);
    // Only a new row needs its id and key columns set; a row that was found already matches them.
    // A failure to get the next id lands in st and is checked before the insert.
    row.set(QStringLiteral("FormDefId"),
            w.nextKey(QStringLiteral("FormDef"), QStringLiteral("FormDefId"), st))
        .set(QStringLiteral("NewId"), newId)
        .set(QStringLiteral("OldId"), oldId)
        .set(QStringLiteral("MenuListId"), menu.menuListId);
    return st && w.insertRow(QStringLiteral("FormDef"), row, st);
}

// Menu items without a form that can be opened get no row. A failed store ends the loop, and the
// rows stored before it are left to the caller's transaction.
bool StoreFirstFormChoices(RowWriter& w, const QSqlDatabase& catalogue, int newId, int oldId,
                           WriteResult& st) {
    for (const MenuChoice& menu : FillMenuItems(catalogue)) {
        const QList<FormChoice> forms = FormsOfDocType(catalogue, menu.docType);
        if (forms.isEmpty()) continue;
        if (!StoreFormChoice(w, newId, oldId, menu, forms.first(), BuildFormExt1({}), {}, st))
            return false;
    }
    return st.ok;
}

// Menu items that the target year already has are left out by the query, so its own choices
// survive and a second copy adds nothing.
bool CopyFormChoices(RowWriter& w, int newId, int fromOldId, int toOldId, WriteResult& st) {
    QList<QSqlRecord> rows;
    {
        // The rows are gathered first and the query ends with this block, before the inserts go
        // into the same table it reads.
        QSqlQuery q = runQuery(w.db(),
                               QStringLiteral("select * from FormDef where NewId = ? and OldId = ? "
                                              "and MenuListId not in (select MenuListId from "
                                              "FormDef where NewId = ? and OldId = ?) order by "
                                              "FormDefId"),
                               {newId, fromOldId, newId, toOldId});
        if (!q.isActive()) {
            st.fail(DbError::from(q.lastError(), w.db()));
            return false;
        }
        while (q.next()) rows << q.record();
    }
    // The query compares with the target year as it was before the first insert, so two old rows
    // for menu 7 both come back; the one with the lower FormDefId is copied.
    QSet<long long> copied;  // one row per menu key, the first
    for (const QSqlRecord& r : rows) {
        const long long menuListId = r.value(QStringLiteral("MenuListId")).toLongLong();
        if (copied.contains(menuListId)) continue;
        copied.insert(menuListId);
        RowValues row;
        for (int i = 0; i < r.count(); ++i) row.set(r.fieldName(i), r.value(i));
        // Set after the loop, which has just filled in the old row's values: the copy needs its
        // own id and the new year, while the company stays the same.
        row.set(QStringLiteral("FormDefId"),
                w.nextKey(QStringLiteral("FormDef"), QStringLiteral("FormDefId"), st))
            .set(QStringLiteral("OldId"), toOldId);
        if (!st || !w.insertRow(QStringLiteral("FormDef"), row, st)) return false;
    }
    return true;
}

WriteResult SaveFormChoice(const QSqlDatabase& settings, int newId, int oldId,
                           const MenuChoice& menu, const FormChoice& form, const QString& ext1) {
    WriteResult st;
    // Begun before StoreFormChoice, so that its look-up and its write fall in one transaction.
    Transaction tx(settings);
    if (!tx.active()) {
        st.fail(tx.error());
        return st;
    }
    {
        RowWriter w(settings);
        StoreFormChoice(w, newId, oldId, menu, form, ext1, {}, st);
    }
    // Committed only when the store succeeded; a failed commit is put into st as well, so a good
    // result means that the choice has been committed.
    if (st && !tx.commit()) st.fail(tx.error());
    return st;
}

}  // namespace hal::entryform
