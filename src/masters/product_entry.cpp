/*
 * Loads a product into a ProductForm, checks what the clerk entered, saves it, and answers the
 * lookups made while the form is filled in. ReadProduct gathers the product row, its extra field
 * values, supplier lines and packs, with numbers and dates turned into display text. SaveProduct
 * runs checkPacks, checkHeader and checkDetails in that order, and the first refusal ends the save
 * before anything is written. After that writeProduct, writeDetails and writePacks run inside one
 * transaction and share one WriteResult, so a step runs only while the earlier ones succeeded. The
 * product's key is settled first because the child rows carry it.
 */
#include "masters/product_entry.h"

#include <QLocale>
#include <QSqlQuery>
#include <cmath>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "masters/master_messages.h"
#include "masters/master_store.h"
#include "masters/product_parts.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/typed_date.h"

namespace hal {

namespace {

using masters::compareForm;

// gridDateText writes dates in this form and gridDateValue tries it first when reading them back,
// so a loaded date survives a save unchanged, for example 05/Mar/2024.
const QString kGridDateFormat = QStringLiteral("dd/MMM/yyyy");
// The same five types stand in kTypes inside findSupplier. Change both together, or the supplier
// list and the typed lookup will accept different accounts.
const QString kSupplierGroupTypes =
    QStringLiteral("ActGrpType IN ('ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH')");

// A number as a clerk reads it: no exponent, no trailing zeros.
QString plainNumber(double x) {
    // Whole numbers take the integer path, so 12.0 gives "12". The bound of 1e15 is checked before
    // the cast and keeps the value well inside the range of qint64.
    if (std::fabs(x) < 1e15 && x == std::floor(x)) return QString::number(qint64(x));
    // Ten decimals are written and the zeros at the end removed: 12.5 becomes "12.5000000000" and
    // then "12.5". The decimal point stops the loop, so zeros of the whole part are never cut.
    QString s = QString::number(x, 'f', 10);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    // When all decimals were zero the point is left at the end, as in "0." for a value too small
    // for ten decimals, and it goes too.
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

// Reads a date cell in the grid's own format first and falls back to the looser typed forms of
// ParseTypedDate. An invalid QDate means that neither could read it.
QDate gridDateValue(const QString& text) {
    // The C locale fixes English month names, so reading does not depend on the language set on
    // the machine. gridDateText uses the same locale for writing.
    const QDate d = QLocale::c().toDate(text.trimmed(), kGridDateFormat);
    return d.isValid() ? d : ParseTypedDate(text);
}

QString gridDateText(const QVariant& stored) {
    // Only the first ten characters are read, so a stored "2024-03-05 00:00:00" still gives its
    // date and is shown as 05/Mar/2024. A value that is no ISO date is shown as it is stored.
    const QDate d = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    return d.isValid() ? QLocale::c().toString(d, kGridDateFormat) : stored.toString();
}

// The reverse of gridDateText: a readable date is stored as ISO text, 05/Mar/2024 as 2024-03-05.
// Text that cannot be read as a date is stored trimmed instead of being dropped.
QVariant storedDate(const QString& gridText) {
    const QDate d = gridDateValue(gridText);
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(gridText.trimmed());
}

// Looks up one account of the selected company by the given column. The result has three cases: no
// match leaves found false, a match of a type that may not supply gives no account but sets found
// true, and a usable match gives both. The caller can thus tell an unknown account from an
// unsuitable one. The column name is put into the SQL text, so pass only fixed names; the typed
// text is bound.
std::optional<SupplierAccount> findSupplier(const Session& s, const QString& column,
                                            const QString& text, bool* found) {
    QSqlQuery q =
        runQuery(s.cnMst,
                 QStringLiteral("SELECT ActMst.ActId, ActMst.ActUsrCode1, ActMst.ActName, "
                                "ActGrpMst.ActGrpType FROM ActMst LEFT JOIN ActGrpMst "
                                "ON ActMst.ActGrpId = ActGrpMst.ActGrpId "
                                "WHERE UCase(Trim(ActMst.%1)) = ? AND ActMst.NewId = ?")
                     .arg(column),
                 {compareForm(text), s.intSelNewId});
    if (found) *found = false;
    if (!q.next()) return std::nullopt;
    if (found) *found = true;
    static const QStringList kTypes = {"ASST", "LIAB", "EMPY", "PRTY", "CASH"};
    // The LEFT JOIN keeps an account that has no group, so such an account counts as found but
    // fails this type test.
    if (!kTypes.contains(ZTISNullStr(q.value(3)).trimmed())) return std::nullopt;
    return SupplierAccount{q.value(0).toLongLong(), ZTISNullStr(q.value(1)),
                           ZTISNullStr(q.value(2))};
}

// A refusal of the checks before anything is written: its text, title,
// the control it sends the focus to and the grid row at fault.
Refusal entryRefused(const QString& text, const QString& title, const QString& focus, int row = -1,
                     MsgIcon icon = MsgIcon::Information) {
    // The default row of -1 means that no grid row is at fault, as for the header checks.
    return Refusal{UserMessage{text, title, icon}, focus, row};
}

// Checks the pack rows from the top and reports the first bad one with its row index.
std::optional<Refusal> checkPacks(const ProductForm& f) {
    for (int i = 0; i < f.packs.size(); ++i) {
        const PackLine& p = f.packs[i];
        // A row with all three cells empty is an unused grid row and is passed over. The cells are
        // not trimmed here, so a row holding only a blank counts as used and must be complete.
        if (p.date.isEmpty() && p.method.isEmpty() && p.qty.isEmpty()) continue;
        // The date is tested before the other cells, so a row with both a bad date and a missing
        // quantity is refused for its date.
        if (!gridDateValue(p.date).isValid())
            return entryRefused(QStringLiteral("Please Enter Date in Proper Format"), kAppTitle,
                                QStringLiteral("FgPack"), i, MsgIcon::None);
        if (p.date.trimmed().isEmpty() || p.method.trimmed().isEmpty() || p.qty.trimmed().isEmpty())
            return entryRefused(QStringLiteral("Please Enter All Data"), kAppTitle,
                                QStringLiteral("FgPack"), i, MsgIcon::None);
    }
    return std::nullopt;
}

// A check whose read failed ends the click before anything is written, as
// any unexpected error of the save does: a duplicate or a register movement
// that could not be looked for is not taken for none.
Refusal unreadCheck(const WriteResult& read) {
    return entryRefused(QStringLiteral("(Save) ") + read.error.description, kTitleInformation,
                        QString());
}

// The duplicate checks; `read` fails when one cannot be read.
bool exists(const Session& s, const QString& sql, const QVariantList& values, WriteResult& read) {
    return RecordExists(s.cnMst, sql, values, read);
}

// Checks the name, code, levels, group and unit, in the order the messages should appear. The name
// and code must be unique within the company, ignoring case and outer blanks.
std::optional<Refusal> checkHeader(const Session& s, const ProductForm& f) {
    // The product's own row is left out of the duplicate search, otherwise an edit that keeps the
    // name would clash with itself. A new product has no row yet, hence 0.
    const long long self = f.adding ? 0 : f.prdId;
    if (f.name.trimmed().isEmpty())
        return entryRefused(QStringLiteral("Please enter Product name"), kTitleValidation,
                            QStringLiteral("TxtName"));
    WriteResult read;
    const bool nameTaken =
        exists(s,
               QStringLiteral("SELECT PrdId FROM PrdMst WHERE UCase(Trim(PrdName)) = ? "
                              "AND NewId = ? AND PrdId <> ?"),
               {compareForm(f.name), s.intSelNewId, self}, read);
    // The read result is tested before the answer is used, because nameTaken means nothing when
    // the query failed. The code check below follows the same order.
    if (!read) return unreadCheck(read);
    if (nameTaken)
        return entryRefused(QStringLiteral("This name already exists."), kTitleValidation,
                            QStringLiteral("TxtName"));
    // The code is optional: a blank one skips the query, so several products may have no code.
    const bool codeTaken =
        !f.code.trimmed().isEmpty() &&
        exists(s,
               QStringLiteral("SELECT PrdId FROM PrdMst WHERE UCase(Trim(PrdCode)) = ? "
                              "AND NewId = ? AND PrdId <> ?"),
               {compareForm(f.code), s.intSelNewId, self}, read);
    if (!read) return unreadCheck(read);
    if (codeTaken)
        return entryRefused(QStringLiteral("This code already exists."), kTitleValidation,
                            QStringLiteral("txtCode"));
    const QString levels = CheckLevels(f.minLevel, f.maxLevel);
    if (!levels.isEmpty())
        return entryRefused(levels, masters::kTitleValidationCapital, QStringLiteral("txtMaxLvl"));
    if (f.groupId <= 0)
        return entryRefused(QStringLiteral("Please select group."), kTitleValidation,
                            QStringLiteral("CboGroup"));
    if (f.unitId <= 0)
        return entryRefused(QStringLiteral("Please select Unit."), kTitleValidation,
                            QStringLiteral("CboUnit"));
    return std::nullopt;
}

// Checks what depends on the product's history, its parts and the grid lines. Field and supplier
// refusals carry the index of the first line at fault.
std::optional<Refusal> checkDetails(const Session& s, const ProductForm& f,
                                    const QString& part1Caption) {
    // The search for movements runs only when number control was on at load and is now off. New
    // products and unchanged settings need no look at the transaction database.
    if (!f.adding && f.loadedNumberControl && !f.numberControl) {
        WriteResult read;
        const double movement = GetSqlNumber(
            s.cnDat,
            QStringLiteral("SELECT PrdEntDetId FROM PrdEntDet, PrdEnt WHERE "
                           "PrdEnt.PrdEntId = PrdEntDet.PrdEntId AND PrdEnt.PrdId = ?"),
            {f.prdId}, read);
        if (!read) return unreadCheck(read);
        if (movement > 0)
            return entryRefused(
                QStringLiteral("Transactions found for product. Can not remove Product Control."),
                masters::kTitleValidationCapital, QStringLiteral("ChEnbCtrl"));
    }
    // Only the first of the five parts is required; the caption comes from the caller so that the
    // message names it as the form does.
    if (f.partIds[0] <= 0)
        return entryRefused(
            QStringLiteral("Please select ") + part1Caption + QStringLiteral(" of the product."),
            masters::kTitleMessage, QStringLiteral("cmbPrd1"));
    // The kind of a field sets its rule: "1" must not be blank, "2" must not be below zero, "3"
    // must be above zero. A value of 0 therefore passes kind "2" and is refused for kind "3".
    // Other kinds are not checked.
    for (int i = 0; i < f.fields.size(); ++i) {
        const ExtraFieldValue& v = f.fields[i];
        const double n = accessVal(v.value);
        QString text;
        if (v.kind == QLatin1String("1") && v.value.trimmed().isEmpty())
            text = QStringLiteral("Blank Value is not allowded.");
        else if (v.kind == QLatin1String("2") && n < 0)
            text = QStringLiteral("Value less than zero is not allowded.");
        else if (v.kind == QLatin1String("3") && n <= 0)
            text = QStringLiteral("Value can not be Less than or equal to zero or blank.");
        if (!text.isEmpty())
            return entryRefused(text, masters::kTitleValidationCapital, QStringLiteral("Fg"), i);
    }
    // Every supplier line must have an account here, even one without a date, which
    // CheckSupplierLine lets pass.
    for (int i = 0; i < f.suppliers.size(); ++i)
        if (f.suppliers[i].actId <= 0)
            return entryRefused(QStringLiteral("Enter Account Name."),
                                QStringLiteral("validation Message"), QStringLiteral("fgSource"),
                                i);
    return std::nullopt;
}

// A text column left blank holds empty text: a null QString would bind as
// Null.
QString storedText(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// The order must match the values that productValues lists, since the two are paired by position.
// Add, remove or move an entry in both places. Prdtype is absent because it is set only in some
// cases.
const QStringList kProductColumns = {
    "NewId",        "PrdName",     "PrdSpec",     "PrdCode",  "PrdGrpId",  "PrdUnit1Id",
    "PrdTerifCls",  "PrdMinLevel", "PrdMaxLevel", "PrdReOrd", "PrdIdMark", "PrdNoCtrl",
    "PrdChaptHead", "PrdExt1",     "PrdExt2",     "PrdId1",   "PrdId2",    "PrdId3",
    "PrdId4",       "PrdId5",      "Unit2Id",     "UnitConv", "PrdSpec2"};

// Builds the PrdMst row shared by insert and update. It leaves out PrdId, which writeProduct adds
// for an insert and uses as the condition for an update.
RowValues productValues(const Session& s, const ProductForm& f) {
    QVariantList v{s.intSelNewId,
                   f.name,
                   f.specifications,
                   f.code,
                   f.groupId,
                   f.unitId,
                   f.tariff,
                   accessVal(f.minLevel),
                   accessVal(f.maxLevel),
                   accessVal(f.reorder),
                   f.hsn.trimmed().left(25),
                   f.numberControl ? QStringLiteral("1") : QStringLiteral("0"),
                   f.chapter,
                   BuildPrdExt1(f.productTypeId, f.decimalQty, f.decimalRate,
                                f.adding ? QString() : f.storedExt1),
                   storedText(QString())};
    // The five part keys fill PrdId1 to PrdId5 in order. A negative key, like the one of the
    // second unit below, is stored as 0.
    for (long long id : f.partIds) v << qMax(0LL, id);
    v << qMax(0LL, f.unit2Id) << accessVal(f.conversion) << QStringLiteral(" ");
    RowValues row(kProductColumns, v);
    // Prdtype is written only when the text is a known kind. For any other text the column stays
    // out of the row, so an update keeps the stored value that ProductKindText showed unchanged.
    if (const QString kind = ProductKindCode(f.typeText); !kind.isEmpty())
        row.set(QStringLiteral("Prdtype"), kind);
    return row;
}

bool writeProduct(RowWriter& w, const Session& s, const ProductForm& f, long long id,
                  WriteResult& st) {
    const RowValues row = productValues(s, f);
    if (f.adding)
        return w.insertRow(QStringLiteral("PrdMst"),
                           QStringList{QStringLiteral("PrdId")} + row.columns(),
                           QVariantList{id} + row.values(), st);
    int n = 0;
    // An update that succeeds but changes no row means that the product was deleted after it was
    // loaded. Without this test the save would go on to write child rows for a product that is
    // gone.
    if (w.updateRow(QStringLiteral("PrdMst"), QStringLiteral("PrdId"), id, row, st, &n) && n == 0)
        st.failDeleted();
    return st.ok;
}

// Replaces the extra field values and supplier lines as a whole: the old rows are deleted and the
// form's lines inserted with new keys. The form must therefore hold the complete lists, because a
// line missing from it is gone after the save. The surrounding transaction keeps a failed insert
// from losing the deleted rows.
bool writeDetails(RowWriter& w, const ProductForm& f, long long id, WriteResult& st) {
    if (!w.exec(QStringLiteral("DELETE FROM PrdDetFld WHERE PrdId = ?"), {id}, st) ||
        !w.exec(QStringLiteral("DELETE FROM PrdSource WHERE PrdId = ?"), {id}, st))
        return false;
    for (const ExtraFieldValue& v : f.fields) {
        const long long key =
            w.nextKey(QStringLiteral("PrdDetFld"), QStringLiteral("PrdDetFldId"), st);
        // The status is tested before the insert, so a key that could not be obtained is never
        // used.
        if (!st || !w.insertRow(QStringLiteral("PrdDetFld"),
                                RowValues()
                                    .set(QStringLiteral("PrdDetFldId"), key)
                                    .set(QStringLiteral("PrdId"), id)
                                    .set(QStringLiteral("PrdFldId"), v.fieldId)
                                    .set(QStringLiteral("PrdFldVal"), storedText(v.value)),
                                st))
            return false;
    }
    for (const SupplierLine& l : f.suppliers) {
        const long long key =
            w.nextKey(QStringLiteral("PrdSource"), QStringLiteral("PrdSourceId"), st);
        if (!st || !w.insertRow(QStringLiteral("PrdSource"),
                                RowValues()
                                    .set(QStringLiteral("PrdSourceId"), key)
                                    .set(QStringLiteral("PrdSourceDt"), storedDate(l.date))
                                    .set(QStringLiteral("PrdId"), id)
                                    .set(QStringLiteral("ActId"), l.actId)
                                    .set(QStringLiteral("SupplCode"), storedText(l.supplierCode)),
                                st))
            return false;
    }
    return true;
}

// Unlike the other child rows, packs keep their keys: removed ones are deleted, those with a
// packId are updated and the rest are inserted. A stored pack leaves the table only through
// removedPackIds.
bool writePacks(RowWriter& w, const Session& s, const ProductForm& f, long long id,
                WriteResult& st) {
    for (long long packId : f.removedPackIds)
        if (!w.exec(QStringLiteral("DELETE FROM PrdPack WHERE PrdPackId = ?"), {packId}, st))
            return false;
    for (const PackLine& p : f.packs) {
        // Unused grid rows have passed checkPacks and are skipped here.
        if (p.date.trimmed().isEmpty()) continue;
        RowValues row;
        row.set(QStringLiteral("NewId"), s.intSelNewId)
            .set(QStringLiteral("PrdPackDate"), storedDate(p.date))
            .set(QStringLiteral("PackQty"), accessVal(p.qty))
            .set(QStringLiteral("TypeId"), p.typeId)
            .set(QStringLiteral("PrdId"), id);
        if (p.packId > 0) {
            if (!w.updateRow(QStringLiteral("PrdPack"), QStringLiteral("PrdPackId"), p.packId, row,
                             st))
                return false;
            continue;
        }
        // The key joins the row only after the update branch has left the loop, so an update never
        // sets its own key column.
        row.set(QStringLiteral("PrdPackId"),
                w.nextKey(QStringLiteral("PrdPack"), QStringLiteral("PrdPackId"), st));
        if (!st || !w.insertRow(QStringLiteral("PrdPack"), row, st)) return false;
    }
    return true;
}

}  // namespace

// The code is the position in kProductKinds counted from 1, so the third kind gives "3".
// Reordering that list would change the meaning of stored codes. Unknown text gives an empty
// string, which productValues takes as nothing to write.
QString ProductKindCode(const QString& typeText) {
    const int i = int(kProductKinds.indexOf(typeText));
    return i < 0 ? QString() : QString::number(i + 1);
}

QString ProductKindText(const QString& stored) {
    const int n = stored.trimmed().toInt();
    // Comparing with the number written back accepts only the plain form: " 2 " gives the second
    // kind, while "02" or "9" is returned unchanged.
    return n >= 1 && n <= 4 && stored.trimmed() == QString::number(n) ? kProductKinds[n - 1]
                                                                      : stored;
}

ProductDefaults ReadPrdDefaults(const Session& session, WriteResult& st) {
    const QString res1 =
        GetSqlText(session.cnSys2, QStringLiteral("SELECT NewRes1 FROM NewMst WHERE NewId = ?"),
                   {session.intSelNewId}, st);
    // The first two characters are separate flags, so "10" gives true and false. mid returns an
    // empty string past the end, so a shorter text reads as false.
    return {res1.mid(0, 1) == QLatin1String("1"), res1.mid(1, 1) == QLatin1String("1")};
}

QList<ProductTypeEntry> ReadProductTypes(const Session& session) {
    QList<ProductTypeEntry> out;
    QSqlQuery q = runQuery(session.cnDatSet, QStringLiteral("SELECT PrdTypeId, PrdTypeName FROM "
                                                            "PrdType ORDER BY PrdType"));
    while (q.next()) out.append({q.value(0).toLongLong(), ZTISNullStr(q.value(1))});
    return out;
}

// The first type named OTHER in any case wins. 0 means there is none, and SaveProduct replaces a
// type of 0 with 1.
long long OtherProductTypeId(const QList<ProductTypeEntry>& types) {
    for (const ProductTypeEntry& t : types)
        if (t.name.toUpper() == QLatin1String("OTHER")) return t.id;
    return 0;
}

long long ProductTypeIdOf(const Session& session, const QString& name, WriteResult& st) {
    return qint64(GetSqlNumber(
        session.cnDatSet,
        QStringLiteral("SELECT PrdTypeId FROM PrdType WHERE UCase(Trim(PrdTypeName)) = ?"),
        {compareForm(name)}, st));
}

// Lists the fields defined for the company with their values still empty; ReadProduct fills these
// in for a stored product. The kind is trimmed and put in upper case because the checks compare it
// exactly.
QList<ExtraFieldValue> ReadExtraFields(const Session& session) {
    QList<ExtraFieldValue> out;
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("SELECT PrdFldId, PrdFldName, PrdFldValId FROM PrdFld "
                                          "WHERE NewId = ? ORDER BY PrdFldId"),
                           {session.intSelNewId});
    while (q.next())
        out.append({q.value(0).toLongLong(), ZTISNullStr(q.value(1)), QString(),
                    ZTISNullStr(q.value(2)).trimmed().toUpper()});
    return out;
}

// Returns nothing when the product row cannot be fetched. The values are read by position, so a
// column added to the SELECT must go at the end or every index after it shifts.
std::optional<ProductForm> ReadProduct(const Session& session, long long prdId, WriteResult& told) {
    QSqlQuery q = runQuery(
        session.cnMst,
        QStringLiteral("SELECT PrdMst.PrdGrpId, PrdGrpMst.PrdGrpMnId, PrdUnit1Id, Unit2Id, "
                       "UnitConv, PrdName, PrdSpec, PrdCode, PrdMaxLevel, PrdMinLevel, PrdReOrd, "
                       "PrdTerifCls, PrdChaptHead, PrdIdMark, PrdExt1, Prdtype, PrdNoCtrl, "
                       "PrdId1, PrdId2, PrdId3, PrdId4, PrdId5 FROM PrdMst LEFT JOIN PrdGrpMst "
                       "ON PrdGrpMst.PrdGrpId = PrdMst.PrdGrpId WHERE PrdMst.PrdId = ?"),
        {prdId});
    if (!q.next()) return std::nullopt;
    ProductForm f;
    f.adding = false;
    f.prdId = prdId;
    f.groupId = q.value(0).toLongLong();
    // A product whose group no longer exists still loads through the LEFT JOIN; its main group is
    // then null and becomes 0.
    f.mainGroupId = q.value(1).toLongLong();
    f.unitId = q.value(2).toLongLong();
    f.unit2Id = q.value(3).toLongLong();
    f.conversion = plainNumber(ZTISNullNum(q.value(4)));
    f.name = ZTISNullStr(q.value(5));
    f.specifications = ZTISNullStr(q.value(6));
    f.code = ZTISNullStr(q.value(7));
    f.maxLevel = plainNumber(ZTISNullNum(q.value(8)));
    f.minLevel = plainNumber(ZTISNullNum(q.value(9)));
    f.reorder = plainNumber(ZTISNullNum(q.value(10)));
    f.tariff = ZTISNullStr(q.value(11));
    f.chapter = ZTISNullStr(q.value(12));
    f.hsn = ZTISNullStr(q.value(13));
    f.storedExt1 = ZTISNullStr(q.value(14));
    // PrdExt1 is packed by position: two characters of type, one of quantity decimals, one of rate
    // decimals. "0223AB" gives type 2, decimals 2 and 3, and a remainder "AB" that BuildPrdExt1
    // carries over from storedExt1.
    f.productTypeId = qint64(accessVal(f.storedExt1.left(2)));
    f.decimalQty = plainNumber(accessVal(f.storedExt1.mid(2, 1)));
    f.decimalRate = plainNumber(accessVal(f.storedExt1.mid(3, 1)));
    f.typeText = ProductKindText(ZTISNullStr(q.value(15)));
    // The loaded setting is kept beside the editable one so that checkDetails can tell when number
    // control has been switched off.
    f.numberControl = f.loadedNumberControl = ZTISNullStr(q.value(16)) == QLatin1String("1");
    for (int k = 0; k < 5; ++k) {
        f.partIds[k] = q.value(17 + k).toLongLong();
        // Parts are numbered from 1 in partTable but from 0 in the form's arrays.
        const PartTable t = partTable(k + 1);
        f.partTexts[k] =
            f.partIds[k] > 0
                ? GetSqlTextNoted(
                      session.cnMst,
                      QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.name, t.table, t.key),
                      {f.partIds[k]}, told)
                : QString();
    }
    f.fields = ReadExtraFields(session);
    // A separate read per field keeps a defined field in the form even when the product has no
    // value stored for it.
    for (ExtraFieldValue& v : f.fields)
        v.value = GetSqlTextNoted(
            session.cnMst,
            QStringLiteral("SELECT PrdFldVal FROM PrdDetFld WHERE PrdId = ? AND PrdFldId = ?"),
            {prdId, v.fieldId}, told);
    // The LEFT JOIN keeps a supplier line whose account is gone, with its name and code empty, so
    // the line stays visible.
    QSqlQuery s = runQuery(
        session.cnMst,
        QStringLiteral("SELECT PrdSource.PrdSourceDt, ActMst.ActUsrCode1, ActMst.ActName, "
                       "PrdSource.SupplCode, PrdSource.ActId FROM PrdSource LEFT JOIN ActMst "
                       "ON ActMst.ActId = PrdSource.ActId WHERE PrdSource.PrdId = ? "
                       "ORDER BY PrdSource.PrdSourceId"),
        {prdId});
    while (s.next())
        f.suppliers.append({gridDateText(s.value(0)), ZTISNullStr(s.value(1)),
                            ZTISNullStr(s.value(2)), ZTISNullStr(s.value(3)),
                            s.value(4).toLongLong()});
    // Only packs whose method still exists in PackMst are loaded. Others stay untouched by a save,
    // since writePacks works by key and not by product.
    QSqlQuery p = runQuery(
        session.cnMst,
        QStringLiteral("SELECT PackMst.PackType, PrdPack.PrdPackDate, PrdPack.PackQty, "
                       "PrdPack.PrdId, PrdPack.TypeId, PrdPack.PrdPackId FROM PrdPack, PackMst "
                       "WHERE PrdPack.PrdId = ? AND PrdPack.NewId = ? AND PrdPack.TypeId = "
                       "PackMst.TypeId ORDER BY PrdPack.PrdPackDate"),
        {prdId, session.intSelNewId});
    // The query's column order differs from the order of PackLine: the date is column 1 and the
    // method column 0.
    while (p.next())
        f.packs.append({gridDateText(p.value(1)), ZTISNullStr(p.value(0)),
                        plainNumber(ZTISNullNum(p.value(2))), p.value(3).toLongLong(),
                        p.value(4).toLongLong(), p.value(5).toLongLong()});
    return f;
}

QString NameFromParts(const std::array<QString, 5>& parts) {
    QString name = parts[0];
    // Empty parts add no hyphen: "Bolt", "", "M8" gives "Bolt-M8". The first part is taken as it
    // is.
    for (int k = 1; k < 5; ++k)
        if (!parts[k].isEmpty()) name += QLatin1Char('-') + parts[k];
    return name;
}

// Multiplies fields 3, 4 and 5 and writes the result into field 8, if the list has one. Values of
// 10, 20 and 100 give 20000: type 1 turns this into 20000 * 7.85 / 100000 = 1.57, type 2 keeps
// 20000, and other types give 0. A factor missing from the list counts as 0 and makes the weight
// 0.
double ComputeProductWeight(QList<ExtraFieldValue>& fields, long long productTypeId) {
    double d = 0, c = 0, b = 0;
    for (const ExtraFieldValue& v : fields) {
        if (v.fieldId == 3) d = accessVal(v.value);
        if (v.fieldId == 4) c = accessVal(v.value);
        if (v.fieldId == 5) b = accessVal(v.value);
    }
    double w = d * c * b;
    if (productTypeId == 1)
        w = w * 7.85 / 100000;
    else if (productTypeId != 2)
        w = 0;
    for (ExtraFieldValue& v : fields) {
        if (v.fieldId == 8) {
            v.value = plainNumber(w);
            break;
        }
    }
    return w;
}

// Rebuilds the packed text that ReadProduct takes apart: type 2 with decimals "2" and "3" over
// "0223AB" gives "0223AB" again. The type must fit two digits and each decimal count one, because
// everything behind them is found by position.
QString BuildPrdExt1(long long productTypeId, const QString& decimalQty, const QString& decimalRate,
                     const QString& storedExt1) {
    const QString type = productTypeId < 10 ? QStringLiteral("0") + QString::number(productTypeId)
                                            : QString::number(productTypeId);
    // Everything from the fifth character on is copied from the stored text, so an edit does not
    // lose it. For a new product that text is empty.
    return type + plainNumber(accessVal(decimalQty)) + plainNumber(accessVal(decimalRate)) +
           storedExt1.mid(4);
}

QString CheckLevels(const QString& minLevel, const QString& maxLevel) {
    // Equal levels are accepted; a minimum of 10 with a maximum of 5 is refused.
    return accessVal(minLevel) > accessVal(maxLevel)
               ? QStringLiteral("Maximum level can not be less than minimum level.")
               : QString();
}

// Applies the same rules as checkDetails to a single value, with its own wording for kind "3". An
// empty result means accepted. Keep the two in step, or a value accepted here could be refused at
// the save.
QString CheckFieldValueTyped(const QString& kind, const QString& value) {
    const double n = accessVal(value);
    if (kind == QLatin1String("1") && value.trimmed().isEmpty())
        return QStringLiteral("Blank Value is not allowded.");
    if (kind == QLatin1String("2") && n < 0)
        return QStringLiteral("Value less than zero is not allowded.");
    if (kind == QLatin1String("3") && n <= 0)
        return QStringLiteral("Value less than or equal to zero or blank is not allowded.");
    return {};
}

ProductSaveResult SaveProduct(Session& session, ProductForm& form, const QString& part1Caption) {
    ProductSaveResult out;
    out.refusal = checkPacks(form);
    if (!out.refusal) out.refusal = checkHeader(session, form);
    if (!out.refusal) out.refusal = checkDetails(session, form, part1Caption);
    if (out.refusal) return out;
    // productValues packs the type into PrdExt1, so the default must be in place before the write.
    // The form is changed here and keeps the 1 even if the save then fails.
    if (form.productTypeId <= 0) form.productTypeId = 1;

    long long id = form.adding ? 0 : form.prdId;
    // The lambda takes id by reference so that a new key reaches the code below. The result of
    // writePacks needs no test because a failure is already recorded in st.
    const WriteResult st = writeInTransaction(session.cnMst, [&](RowWriter& w, WriteResult& st) {
        if (form.adding) id = w.nextKey(QStringLiteral("PrdMst"), QStringLiteral("PrdId"), st);
        if (st && writeProduct(w, session, form, id, st) && writeDetails(w, form, id, st))
            writePacks(w, session, form, id, st);
    });
    if (!st) {
        // The most specific cause is shown: a deleted product first, then a prepared report, then
        // the plain error description.
        const QString why = st.deletedMeanwhile ? kDeletedMeanwhileMessage
                            : st.report         ? st.report->text
                                                : st.error.description;
        out.result.fail(
            UserMessage{QStringLiteral("(Save) ") + why, kTitleInformation, MsgIcon::Information});
        out.outcome = ProductSaveResult::Failed;
        return out;
    }
    // The form receives its key only after success, so a failed insert leaves no unused key in it.
    // form.adding is not changed here.
    form.prdId = id;
    out.outcome = ProductSaveResult::Saved;
    out.prdId = id;
    return out;
}

std::optional<FoundName> FindPartValue(const Session& session, int part, const QString& text) {
    // The part number from 1 to 5 selects the table and its columns. Their names go into the SQL
    // text, while the typed text and the company are bound.
    const PartTable t = partTable(part);
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("SELECT %1, %2 FROM %3 WHERE UCase(Trim(%2)) = ? "
                                          "AND NewId = ?")
                               .arg(t.key, t.name, t.table),
                           {compareForm(text), session.intSelNewId});
    if (!q.next()) return std::nullopt;
    return FoundName{q.value(0).toLongLong(), ZTISNullStr(q.value(1))};
}

long long AddPartValue(Session& session, int part, const QString& text, WriteResult& st) {
    const PartTable t = partTable(part);
    long long id = 0;
    // The value is cut to 40 characters and belongs to the selected company. The outcome goes into
    // st, which the caller must test before using the returned key.
    st.take(saveKeyedRow(
        session.cnMst, t.table, t.key, 0,
        RowValues({QStringLiteral("NewId"), t.name}, {session.intSelNewId, text.left(40)}), &id));
    return id;
}

QStringList AllowedFieldValues(const Session& session, long long fieldId) {
    QStringList out;
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("SELECT PrdFldVal FROM PrdFldValMst WHERE PrdFldId = ? "
                                          "ORDER BY PrdFldValId"),
                           {fieldId});
    while (q.next()) out << ZTISNullStr(q.value(0));
    return out;
}

// Ignores case and outer blanks. A failed read is reported in st, so false means "not allowed"
// only while st is still good.
bool IsAllowedFieldValue(const Session& session, long long fieldId, const QString& value,
                         WriteResult& st) {
    return RecordExists(session.cnMst,
                        QStringLiteral("SELECT PrdFldValId FROM PrdFldValMst WHERE PrdFldId = ? "
                                       "AND UCase(Trim(PrdFldVal)) = ?"),
                        {fieldId, compareForm(value)}, st);
}

// Stores the value as given and makes no duplicate test first; IsAllowedFieldValue answers that
// question.
WriteResult AddAllowedFieldValue(Session& session, long long fieldId, const QString& value) {
    return hal::saveKeyedRow(
        session.cnMst, QStringLiteral("PrdFldValMst"), QStringLiteral("PrdFldValId"), 0,
        RowValues({QStringLiteral("PrdFldId"), QStringLiteral("PrdFldVal")}, {fieldId, value}));
}

std::optional<SupplierAccount> FindSupplierByCode(const Session& session, const QString& code,
                                                  bool* found) {
    return findSupplier(session, QStringLiteral("ActUsrCode1"), code, found);
}

std::optional<SupplierAccount> FindSupplierByName(const Session& session, const QString& name,
                                                  bool* found) {
    return findSupplier(session, QStringLiteral("ActName"), name, found);
}

// Lists the accounts a supplier line may use. The inner join leaves out accounts without a group,
// which findSupplier does not accept either.
QList<SupplierAccount> ReadSupplierAccounts(const Session& session) {
    QList<SupplierAccount> out;
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("SELECT ActMst.ActId, ActMst.ActUsrCode1, ActMst.ActName "
                                          "FROM ActMst, ActGrpMst WHERE ActMst.ActGrpId = "
                                          "ActGrpMst.ActGrpId AND ") +
                               kSupplierGroupTypes +
                               QStringLiteral(" AND ActMst.NewId = ? ORDER BY ActMst.ActName"),
                           {session.intSelNewId});
    while (q.next())
        out.append({q.value(0).toLongLong(), ZTISNullStr(q.value(1)), ZTISNullStr(q.value(2))});
    return out;
}

// Pack methods are looked up without a company condition, matching the join in ReadProduct. The
// returned key is what PrdPack stores as TypeId.
std::optional<FoundName> FindPackMethod(const Session& session, const QString& name) {
    QSqlQuery q = runQuery(
        session.cnMst,
        QStringLiteral("SELECT TypeId, PackType FROM PackMst WHERE UCase(Trim(PackType)) = ?"),
        {compareForm(name)});
    if (!q.next()) return std::nullopt;
    return FoundName{q.value(0).toLongLong(), ZTISNullStr(q.value(1))};
}

// Checks one line by itself: without a date it passes, with a date it needs an account. An empty
// result means accepted.
QString CheckSupplierLine(const SupplierLine& line) {
    return !line.date.trimmed().isEmpty() && line.actId <= 0 ? QStringLiteral("Enter Account Name.")
                                                             : QString();
}

QString CheckPackLine(const PackLine& line) {
    return !line.date.trimmed().isEmpty() && line.qty.trimmed().isEmpty()
               ? QStringLiteral("Enter Pack Method Name.")
               : QString();
}

}  // namespace hal
