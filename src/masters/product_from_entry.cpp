#include "masters/product_from_entry.h"

#include <QHash>
#include <QSqlQuery>
#include <array>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "masters/master_store.h"
#include "masters/product_entry.h"
#include "masters/product_lookup.h"
#include "masters/product_parts.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

namespace {

using masters::compareForm;

const QString kReportLabel = QStringLiteral("Adding product in master: ");
const QString kReportTitle = QStringLiteral("Informtive message");

// The part id of a piece of the name in list part, added when missing.
long long partId(RowWriter& w, int companyId, int part, const QString& piece, WriteResult& st) {
    const PartTable t = partTable(part);
    const QString &table = t.table, &key = t.key, &column = t.name;
    const std::optional<QVariantList> found =
        w.firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE UCase(Trim(%3)) = ? AND NewId = ?")
                       .arg(key, table, column),
                   {compareForm(piece), companyId}, st);
    if (!st) return 0;
    if (found) return found->value(0).toLongLong();
    const long long id = w.nextKey(table, key, st);
    if (st) w.insertRow(table, {key, QStringLiteral("NewId"), column}, {id, companyId, piece}, st);
    return st ? id : 0;
}

// The most characters of a product's name (PrdMst.PrdName) and of each of
// the five parts it is split into (PrdName1 to PrdName5).
constexpr int kNameWidth = 200;
constexpr int kPartWidth = 40;

// The ids of the five name parts of a product's name, each found in or
// added to its list: the name without its outer blanks cut into pieces of
// 40 characters (a leading blank moves no character into another part); a
// name too short for a piece gives that part id 0.
std::array<long long, 5> namePartIds(RowWriter& w, int companyId, const QString& name,
                                     WriteResult& st) {
    const QString cut = name.trimmed().left(kNameWidth);
    std::array<long long, 5> parts{};
    for (int k = 0; k < 5; ++k) {
        if (k > 0 && cut.size() < kPartWidth * k + 1) break;
        parts[k] = partId(w, companyId, k + 1, cut.mid(kPartWidth * k, kPartWidth), st);
        if (!st) break;
    }
    return parts;
}

// A text as a product's column stores it. A null text is bound as Null, and
// a blank column of a product holds an empty text ("" below for the same
// reason).
QString stored(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// A new product row: its key, the fixed values of a product added from a
// line, and the caller's.
long long addProduct(RowWriter& w, RowValues row, WriteResult& st) {
    const long long id = w.nextKey(QStringLiteral("PrdMst"), QStringLiteral("PrdId"), st);
    if (!st) return 0;
    row.set(QStringLiteral("PrdId"), id);
    for (const char* blank :
         {"PrdSpec", "PrdTerifCls", "PrdIdMark", "PrdChaptHead", "PrdExt1", "PrdExt2"})
        row.set(QString::fromLatin1(blank), QStringLiteral(""));
    for (const char* zero : {"PrdMinLevel", "PrdMaxLevel", "PrdReOrd"})
        row.set(QString::fromLatin1(zero), 0);
    return w.insertRow(QStringLiteral("PrdMst"), row, st) ? id : 0;
}

UserMessage reportOf(const WriteResult& st, const QString& label = kReportLabel,
                     const QString& title = kReportTitle, MsgIcon icon = MsgIcon::Exclamation) {
    const DbError& e = st.error;
    return {label + (st.report ? st.report->text : e.description) + QLatin1Char(' ') +
                QString::number(e.number) + QLatin1Char(' ') + e.source,
            title, icon};
}

void report(Prompter& prompter, const WriteResult& st) {
    reportOf(st).showOn(prompter);
}

// The listeners of "product added", by their tokens.
QHash<int, ProductAddedListener>& productListeners() {
    static QHash<int, ProductAddedListener> listeners;
    return listeners;
}

void report(Prompter& prompter, const DbError& e) {
    prompter.message(kReportLabel + e.description + QLatin1Char(' ') + QString::number(e.number) +
                         QLatin1Char(' ') + e.source,
                     kReportTitle, MsgIcon::Exclamation);
}

}  // namespace

long long FindProductByName(const Session& session, const QString& name, WriteResult& st) {
    return qint64(GetSqlNumber(
        session.cnMst,
        QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND UCase(Trim(PrdName)) = ? "
                       "ORDER BY PrdId"),
        {session.intSelNewId, compareForm(name.left(kNameWidth))}, st));
}

QString AddProductQuestion(const QString& name) {
    return productNotFoundMessage(name, TypedBreak::Lf) +
           QStringLiteral("\n\nDo you want to add in master?");
}

// The prompter shows what comes around chooseGroup's question in its place:
// a defaults' read that failed before it, the report after it.
long long AddProductFromEntry(Session& session, const QString& name,
                              const SubGroupChooser& chooseGroup, Prompter& prompter) {
    WriteResult read;
    const bool numberControl = ReadPrdDefaults(session, read).numberControl;
    read.show(prompter);
    // The question comes before the transaction: nothing waits for the user
    // while the masters file is locked.
    const long long groupId = chooseGroup ? chooseGroup() : 0;
    if (groupId <= 0) {
        report(prompter, DbError{0, QStringLiteral("No product sub group was selected."),
                                 QStringLiteral("AddProductFromEntry")});
        return 0;
    }
    long long id = 0;
    const WriteResult st = writeInTransaction(session.cnMst, [&](RowWriter& w, WriteResult& st) {
        const std::array<long long, 5> parts = namePartIds(w, session.intSelNewId, name, st);
        if (!st) return;
        RowValues row;
        row.set(QStringLiteral("NewId"), session.intSelNewId)
            .set(QStringLiteral("PrdName"), name.left(kNameWidth))
            .set(QStringLiteral("PrdCode"), QStringLiteral(""))
            .set(QStringLiteral("Prdtype"), "3")
            .set(QStringLiteral("PrdGrpId"), groupId)
            .set(QStringLiteral("PrdUnit1Id"), 1)
            .set(QStringLiteral("PrdNoCtrl"), numberControl ? "1" : "0");
        for (int k = 0; k < 5; ++k) row.set(QStringLiteral("PrdId%1").arg(k + 1), parts[k]);
        id = addProduct(w, row, st);
    });
    if (!st) {
        report(prompter, st);
        return 0;
    }
    AddPrdToOpenCombos(id, name.left(kNameWidth));
    return id;
}

long long OfferProductFromEntry(Session& session, const QString& name,
                                const SubGroupChooser& chooseGroup, Prompter& prompter) {
    WriteResult read;
    if (const long long id = FindProductByName(session, name, read); id > 0) return id;
    read.show(prompter);
    if (prompter.message(AddProductQuestion(name), QStringLiteral("Confirmation question"),
                         MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return 0;
    return AddProductFromEntry(session, name, chooseGroup, prompter);
}

AskedResult<long long> AddProductPrompt(Session& session, const QString& code, const QString& name,
                                        Prompter& prompter) {
    AskedResult<long long> r;
    WriteResult read;
    r.outcome = FindProductByName(session, name, read);
    if (r.outcome > 0) return r;
    read.show(prompter);
    if (prompter.message(QStringLiteral("Product not found in the master.\nDo you want to add new "
                                        "product?"),
                         kAppTitle, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return r;
    r.outcome =
        AddNamedProduct(session, session.intSelNewId,
                        {code, name, QStringLiteral("1"), NamedProductGroup::Lowest, 0}, r.st);
    return r;
}

long long AddNamedProduct(Session& session, int companyId, const NamedProduct& product,
                          WriteResult& told, const QString& failureLabel) {
    long long id = 0;
    // A group or unit that cannot be read is told (after the transaction)
    // and counts 0.
    WriteResult reads;
    const WriteResult st = writeInTransaction(session.cnMst, [&](RowWriter& w, WriteResult& st) {
        const QString group = GetSqlTextNoted(
            session.cnMst,
            product.group == NamedProductGroup::Lowest
                ? QStringLiteral("SELECT PrdGrpId FROM PrdGrpMst WHERE NewId = ? ORDER BY PrdGrpId")
                : QStringLiteral("SELECT PrdGrpId FROM PrdGrpMst WHERE NewId = ?"),
            {companyId}, reads);
        const long long unit =
            product.unitId > 0
                ? product.unitId
                : GetSqlTextNoted(session.cnMst,
                                  QStringLiteral("SELECT UnitId FROM UnitMst ORDER BY UnitId"), {},
                                  reads)
                      .toLongLong();
        // The name and its parts as a product added from a line has them,
        // each within its column.
        const std::array<long long, 5> parts = namePartIds(w, companyId, product.name, st);
        if (!st) return;
        RowValues row;
        row.set(QStringLiteral("NewId"), companyId)
            .set(QStringLiteral("PrdCode"), stored(product.code))
            .set(QStringLiteral("PrdName"), product.name.left(kNameWidth))
            .set(QStringLiteral("Prdtype"), product.type)
            .set(QStringLiteral("PrdGrpId"), QVariant(group.toLongLong()))
            .set(QStringLiteral("PrdNoCtrl"), "0")
            .set(QStringLiteral("PrdUnit1Id"), QVariant(unit));
        for (int k = 0; k < 5; ++k) row.set(QStringLiteral("PrdId%1").arg(k + 1), parts[k]);
        id = addProduct(w, row, st);
    });
    told.take(reads);
    if (!st) {
        told.fail(failureLabel.isEmpty()
                      ? reportOf(st)
                      : reportOf(st, failureLabel, kTitleInformative, MsgIcon::Information));
        return 0;
    }
    AddPrdToOpenCombos(id, product.name.left(kNameWidth));
    return id;
}

int ListenForAddedProducts(ProductAddedListener listener) {
    static int lastToken = 0;
    productListeners().insert(++lastToken, std::move(listener));
    return lastToken;
}

void StopListeningForAddedProducts(int token) {
    productListeners().remove(token);
}

void AddPrdToOpenCombos(long long prdId, const QString& name) {
    // A copy: a listener may stop listening while it is told.
    const QList<ProductAddedListener> listeners = productListeners().values();
    for (const ProductAddedListener& listener : listeners) listener(prdId, name);
}

}  // namespace hal
