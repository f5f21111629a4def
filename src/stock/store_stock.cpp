/*
 * Works out the stock of products at the start or the end of a day. The public routines all come
 * down to one engine, stockOf, which adds the opening quantities to the movements since the year's
 * first day and gives a sum by product. They differ in the products asked for, the kinds counted,
 * stock or pack quantity, the section and the wording of failures, which reach the engine as a
 * scope, a Routine, a section number and a failure sink. A failed read counts 0 and does not stop
 * the engine, so a figure means little until the WriteResult has been looked at.
 */
#include "stock/store_stock.h"

#include <functional>

#include "core/result_notes.h"
#include "core/session.h"
#include "platform/prompter.h"
#include "stock/stock_sums.h"

namespace hal {

using stock::KindLists;
using stock::ProductScope;
using stock::Quantity;
using stock::Sums;

namespace {

// How a routine words its failures: the label, then the description, the
// number and the source; the section routines give the description alone.
enum class ErrorForm { Full, DescriptionOnly };

// Holds what sets one routine apart from another. It is filled by position in brace lists, so a
// field added or moved here must be matched in each of them.
struct Routine {
    QString label;
    ErrorForm form;
    Quantity quantity;
    KindLists kinds;
    // Handed on as it is to the movement request; the opening read does not get it.
    bool sectionAdjustments;
};

// The settings shared by the routines that take neither a group nor a section. Asking for Pack
// changes the quantity that is summed and nothing else.
Routine openClose(Quantity q = Quantity::Stock) {
    return {QStringLiteral("(Get open/close stock) "), ErrorForm::Full, q, stock::mainKinds(),
            false};
}

using FailureSink = std::function<void(const DbError&)>;

// The opening and closing stock of the scope's products, the engine of
// every member of this family. Each failing read goes to `failed` and counts 0.
QHash<long long, double> stockOf(const YearContext& s, const QDate& from, const QDate& to,
                                 const ProductScope& scope, const QSqlDatabase& cn,
                                 const QString& mode, int newId, int oldId, int section,
                                 const Routine& routine, const FailureSink& failed,
                                 RowWriter* kept = nullptr) {
    QHash<long long, double> result;
    // Merges one read into the result, where a product not met before starts at 0: an opening sum
    // of 10 and a movement sum of -3 give 7. A failed read is told and adds nothing, so the sums
    // of the other read stay.
    auto add = [&](const Sums& sums) {
        if (sums.error) {
            failed(*sums.error);
            return;
        }
        for (auto it = sums.byProduct.cbegin(); it != sums.byProduct.cend(); ++it)
            result[it.key()] += it.value();
    };
    // Upper and lower case are the same here, but spaces are not trimmed, so " OP" counts as an
    // unknown mode.
    const QString m = mode.toUpper();
    const bool opening = m == QLatin1String("OP");
    // On the year's first day no movement of the year lies before the date, so the opening
    // quantities are the whole answer. This branch uses the session's ids and not the newId and
    // oldId passed in.
    if (opening && from == s.dtFinYrFr) {
        add(stock::openingSums(cn, routine.quantity, scope, s.intSelNewId, s.intSelOldId, section,
                               kept));
        return result;
    }
    // The ids passed in choose these opening rows only; the movements below are read for the
    // session's ids.
    add(stock::openingSums(cn, routine.quantity, scope, newId, oldId, section, kept));
    // The mode is tested after the opening read, so the result returned with this failure still
    // holds the opening sums.
    if (!opening && m != QLatin1String("CL")) {
        DbError e;
        e.description = QStringLiteral("The stock mode \"%1\" is neither OP nor CL.").arg(mode);
        e.source = cn.connectionName();
        failed(e);
        return result;
    }
    stock::MovementRequest r;
    r.quantity = routine.quantity;
    r.products = scope;
    r.newId = s.intSelNewId;
    r.oldId = s.intSelOldId;
    r.from = s.dtFinYrFr;
    // The end is the first day not counted. With a year from 1 April, "CL" to 10 June runs from 1
    // April until 11 June, and "OP" from 10 June runs until 10 June and so leaves that day out.
    // "CL" makes no use of from, and "OP" none of to.
    r.until = opening ? from : to.addDays(1);
    r.kinds = routine.kinds;
    r.section = section;
    r.sectionAdjustments = routine.sectionAdjustments;
    add(stock::movementSums(cn, r, kept));
    return result;
}

QHash<long long, double> stockOf(const YearContext& s, const QDate& from, const QDate& to,
                                 const ProductScope& scope, const QSqlDatabase& cn,
                                 const QString& mode, int newId, int oldId, int section,
                                 const Routine& routine, WriteResult& st,
                                 RowWriter* kept = nullptr) {
    return stockOf(
        s, from, to, scope, cn, mode, newId, oldId, section, routine,
        [&](const DbError& e) {
            // This can run twice in one call, once for the opening read and once for the
            // movements. The references it holds are good because the sink is used only while the
            // call lasts.
            failAgain(st, stock::labelledReport(routine.label, e, routine.form == ErrorForm::Full));
        },
        kept);
}

ProductScope groupScope(const YearContext& s, stock::GroupLevel level, long long groupId,
                        const Routine& routine, WriteResult& st) {
    // The group read gets its own result so that its error can be given the routine's label before
    // it reaches st. The scope is returned after a failure too, and the caller goes on to read
    // stock with it.
    WriteResult read;
    ProductScope scope = stock::groupProducts(s.cnMst, level, groupId, read);
    if (!read)
        failAgain(
            st, stock::labelledReport(routine.label, read.error, routine.form == ErrorForm::Full));
    return scope;
}

double sectionStock(const YearContext& s, const QDate& from, const QDate& to, long long prdId,
                    const QSqlDatabase& cn, const QString& mode, int newId, int oldId, int gdnId,
                    const Routine& routine, WriteResult& st) {
    // Any gdnId below 1 becomes 0, the section number that the routines without a section pass.
    return stock::totalOf(stockOf(s, from, to, ProductScope::one(prdId), cn, mode, newId, oldId,
                                  gdnId < 1 ? 0 : gdnId, routine, st));
}

// The first failure of a read that stops at it, as it came.
FailureSink firstFailure(WriteResult& st) {
    // The error goes on without a label, so a Routine's label and form have no effect with this
    // sink. st is held by reference and must outlive it.
    return [&st](const DbError& e) { st.fail(e); };
}

}  // namespace

double GetOpenCloseStock(const YearContext& s, const QDate& from, const QDate& to, long long prdId,
                         const QSqlDatabase& cn, const QString& mode, int newId, int oldId,
                         WriteResult& st, RowWriter* kept) {
    // kept is handed to both the opening and the movement read; the default null reaches them as
    // null.
    return stock::totalOf(stockOf(s, from, to, ProductScope::one(prdId), cn, mode, newId, oldId, 0,
                                  openClose(), st, kept));
}

QHash<long long, double> storeStockOfProducts(const YearContext& s, const QDate& from,
                                              const QDate& to, const QList<long long>& prdIds,
                                              const QSqlDatabase& cn, const QString& mode,
                                              int newId, int oldId, WriteResult& st) {
    // One call covers the whole list. A product without any sum has no entry in the hash, so look
    // it up with a default of 0.
    return stockOf(s, from, to, ProductScope::set(prdIds), cn, mode, newId, oldId, 0, openClose(),
                   st);
}

double GetOpenCloseStockAlt(const YearContext& s, const QDate& from, const QDate& to,
                            long long prdId, const QSqlDatabase& cn, const QString& mode, int newId,
                            int oldId, WriteResult& st) {
    // Differs from GetOpenCloseStock in summing the pack quantity; the kinds and the error label
    // are the same.
    return stock::totalOf(stockOf(s, from, to, ProductScope::one(prdId), cn, mode, newId, oldId, 0,
                                  openClose(Quantity::Pack), st));
}

namespace {

// The stock of every product of a sub group or main group, reported under label.
double groupStock(const YearContext& s, const QDate& from, const QDate& to, stock::GroupLevel level,
                  long long groupId, const QString& label, const QSqlDatabase& cn,
                  const QString& mode, int newId, int oldId, WriteResult& st) {
    const Routine routine{label, ErrorForm::Full, Quantity::Stock, stock::mainKinds(), false};
    // The products of the group are found first, then their stock is read in one call and summed
    // to a single figure. Both steps report under the same label.
    const ProductScope scope = groupScope(s, level, groupId, routine, st);
    return stock::totalOf(stockOf(s, from, to, scope, cn, mode, newId, oldId, 0, routine, st));
}

}  // namespace

double GetPrdSubGrpOpStk(const YearContext& s, const QDate& from, const QDate& to,
                         long long prdGrpId, const QSqlDatabase& cn, const QString& mode, int newId,
                         int oldId, WriteResult& st) {
    return groupStock(s, from, to, stock::GroupLevel::Group, prdGrpId,
                      QStringLiteral("(Get product sub group Op Stk) "), cn, mode, newId, oldId,
                      st);
}

double GetPrdMainGrpOpStk(const YearContext& s, const QDate& from, const QDate& to,
                          long long prdGrpMnId, const QSqlDatabase& cn, const QString& mode,
                          int newId, int oldId, WriteResult& st) {
    return groupStock(s, from, to, stock::GroupLevel::MainGroup, prdGrpMnId,
                      QStringLiteral("(Get prod main Grp Op Stk) "), cn, mode, newId, oldId, st);
}

double GetPOSBSec(const YearContext& s, const QDate& from, const QDate& to, long long prdId,
                  const QSqlDatabase& cn, const QString& mode, int newId, int oldId, int gdnId,
                  WriteResult& st) {
    // Uses the section kinds and turns the section adjustments on, unlike the store-wide routines.
    const Routine routine{QStringLiteral("(GetPOSBSec) "), ErrorForm::DescriptionOnly,
                          Quantity::Stock, stock::sectionKinds(), true};
    return sectionStock(s, from, to, prdId, cn, mode, newId, oldId, gdnId, routine, st);
}

double GetStockSection(const YearContext& s, const QDate& from, const QDate& to, long long prdId,
                       const QSqlDatabase& cn, const QString& mode, int newId, int oldId, int gdnId,
                       WriteResult& st) {
    // Mode 1 counts the kinds of GetPOSBSec; any other value counts the stock-section kinds below.
    // Both ways turn the section adjustments on.
    if (s.intABMode == 1) return GetPOSBSec(s, from, to, prdId, cn, mode, newId, oldId, gdnId, st);
    const Routine routine{QStringLiteral("(Get stock section) "), ErrorForm::DescriptionOnly,
                          Quantity::Stock, stock::stockSectionKinds(), true};
    return sectionStock(s, from, to, prdId, cn, mode, newId, oldId, gdnId, routine, st);
}

double storeStockBefore(const YearContext& s, const QDate& day, long long prdId,
                        const QSqlDatabase& cn, WriteResult& st) {
    // With "OP" the day itself is not counted: for 10 June the movements end with 9 June. On the
    // year's first day the opening quantities alone are given.
    return stock::totalOf(stockOf(s, day, day, ProductScope::one(prdId), cn, QStringLiteral("OP"),
                                  s.intSelNewId, s.intSelOldId, 0, openClose(), firstFailure(st)));
}

QHash<long long, double> storeStockByProduct(const YearContext& s, const QDate& from,
                                             const QDate& to, const QSqlDatabase& cn,
                                             const QString& mode, int newId, int oldId,
                                             WriteResult& st) {
    // The scope of all products lets one opening read and one movement read serve everything,
    // instead of a pair for each product.
    return stockOf(s, from, to, ProductScope::all(), cn, mode, newId, oldId, 0, openClose(), st);
}

QHash<long long, double> storeStockByProduct(const YearContext& s, const QDate& from,
                                             const QDate& to, const QSqlDatabase& cn,
                                             const QString& mode, int newId, int oldId,
                                             bool packQty, WriteResult& st) {
    // Besides the choice of quantity, this overload differs in how failures are told: the error
    // reaches st as it came, while the overload without packQty puts it into a labelled report.
    return stockOf(s, from, to, ProductScope::all(), cn, mode, newId, oldId, 0,
                   openClose(packQty ? Quantity::Pack : Quantity::Stock), firstFailure(st));
}

}  // namespace hal
