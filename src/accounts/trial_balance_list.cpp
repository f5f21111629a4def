/*
 * Turns one run of the work table TBStd into rows for a list window, and turns a row's hidden id
 * back into a drill-down target. FillTotBalList and FillScheduleList both go through
 * fillBalanceList, which reads the run from cnWork, looks names up in cnMst and hands each row to
 * a TBListFiller. The filler holds the growing list and the two grand totals, so the grand total
 * row has to come after the last account. Query failures and unreadable names are reported in the
 * caller's WriteResult.
 */
#include "accounts/trial_balance_list.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "core/values.h"
#include "core/year_context.h"
#include "platform/database.h"
#include "platform/money.h"

namespace hal {

namespace {

// With blankZero a zero becomes a single space, so an account shows an amount on one side only.
// The grand totals pass false and print their zero with its side.
QString listAmount(Money m, const char* side, bool blankZero) {
    if (blankZero && m.isZero()) return QStringLiteral(" ");
    return FormatAmount(m.toDouble(), 0) + QLatin1String(side);
}

// A name that cannot be read is told (a note of `told`) and reads as empty
// text: the list goes on without it.
QString listName(const YearContext& s, const QString& sql, long long id, WriteResult& told) {
    return GetSqlTextNoted(s.cnMst, sql, {id}, told);
}

// Initialised by position in fillBalanceList, so the order of the fields matters. told is the
// caller's own WriteResult, held by reference.
struct TBListFiller {
    const Session& s;
    WriteResult& told;
    TBList out;
    Money grandDr, grandCr;

    // Appends to the rows and to the kinds together, which keeps kinds[i] describing row i;
    // frmTotBal colours its rows by that index. The text is column 0 and the sub-items are columns
    // 1 to 3, so the id lands where TBRowTarget looks for it.
    void add(TBListRow kind, const QString& text, const QString& dr, const QString& cr,
             const QString& id) {
        ListRow r;
        r.text = text;
        r.bold = kind != TBListRow::Account && kind != TBListRow::Blank;
        r.subItems = {dr, cr, id};
        out.model.rows.append(r);
        out.kinds.append(kind);
    }
    void blank() {
        add(TBListRow::Blank, QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), {});
    }
    // Splits a balance into its debit and credit parts and adds them to the
    // grand totals.
    std::pair<Money, Money> split(Money amt) {
        // A balance of -250 gives debit 0 and credit 250, one of 250 the reverse. A zero gives
        // zero on both sides.
        const Money dr = amt.isNegative() ? Money() : amt;
        const Money cr = amt.isNegative() ? -amt : Money();
        grandDr += dr;
        grandCr += cr;
        return {dr, cr};
    }
    void grandTotal() {
        add(TBListRow::GrandTotal, SpaceStr(90) + QStringLiteral("   Total Amount :"),
            listAmount(grandDr, "Dr", false), listAmount(grandCr, "Cr", false), {});
    }
    QString accountName(long long actId) {
        return listName(s, QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"), actId,
                        told);
    }
};

}  // namespace

namespace {

// The trial balance's list, or with `schedule` a schedule's: every row in one
// pass by group, group totals without an id and no ungrouped accounts.
TBList fillBalanceList(const Session& s, long long runId, bool schedule, WriteResult& st) {
    TBListFiller f{s, st, {}, {}, {}};
    f.out.model.columns = {
        {QStringLiteral("Particulars"), 6000, kAlignLeft},
        {schedule ? QStringLiteral("Debit Balance") : QStringLiteral("Debit Amt"), 2000,
         kAlignRight},
        {schedule ? QStringLiteral("Credit Balance") : QStringLiteral("Credit Amt"), 2000,
         kAlignRight},
        {QStringLiteral("ActId"), 0, kAlignLeft}};
    // The schedule sorts by group itself. The trial balance relies on SrNo alone to bring the
    // accounts of a group one after another, and leaves group 0 to the second query.
    QSqlQuery q = runQuery(
        s.cnWork,
        schedule ? QStringLiteral("SELECT ActId, ActGrpId, Amt FROM TBStd WHERE TBStdId = ? "
                                  "ORDER BY ActGrpId, SrNo")
                 : QStringLiteral("SELECT ActId, ActGrpId, Amt FROM TBStd WHERE TBStdId = ? "
                                  "AND ActGrpId <> 0 ORDER BY SrNo"),
        {runId});
    // The caller still gets the columns, with no rows under them.
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return f.out;
    }
    QList<long long> opened;
    long long group = 0;
    QString groupName;
    Money net;
    // Works on the net, group and groupName current at the call, so it must run before the next
    // group overwrites them. Accounts of 300 and -500 close as a single credit of 200, while the
    // grand totals have already taken 300 debit and 500 credit.
    auto closeGroup = [&] {
        const Money dr = net.isNegative() ? Money() : net;
        const Money cr = net.isNegative() ? -net : Money();
        f.add(TBListRow::GroupTotal, SpaceStr(10) + QStringLiteral("Total(") + groupName + u')',
              listAmount(dr, "Dr", true), listAmount(cr, "Cr", true),
              schedule ? QString() : u'G' + QString::number(group));
    };
    while (q.next()) {
        const long long actId = q.value(0).toLongLong();
        const long long grpId = q.value(1).toLongLong();
        const Money amt = Money::fromVariant(q.value(2));
        // A group gets its heading the first time its id turns up. Any group already opened means
        // there is one before it to close first.
        if (!opened.contains(grpId)) {
            if (!opened.isEmpty()) {
                closeGroup();
                if (!schedule) f.blank();
            }
            opened.append(grpId);
            group = grpId;
            net = Money();
            groupName =
                listName(s, QStringLiteral("SELECT ActGrpName FROM ActGrpMst WHERE ActGrpId = ?"),
                         grpId, st);
            f.add(TBListRow::GroupHeading, groupName, QStringLiteral(" "), QStringLiteral(" "),
                  u'G' + QString::number(grpId));
        }
        const auto [dr, cr] = f.split(amt);
        // The net keeps the sign of each balance; the split into sides is made once, when the
        // group closes.
        net += amt;
        f.add(TBListRow::Account, SpaceStr(10) + f.accountName(actId), listAmount(dr, "Dr", true),
              listAmount(cr, "Cr", true), u'A' + QString::number(actId));
    }
    // The last group has no following row to close it. An empty run opened none and gets no total.
    if (!opened.isEmpty()) closeGroup();
    f.blank();
    if (schedule) {
        f.grandTotal();
        return f.out;
    }

    QSqlQuery u = runQuery(s.cnWork,
                           QStringLiteral("SELECT ActId, Amt FROM TBStd WHERE TBStdId = ? AND "
                                          "ActGrpId = 0 ORDER BY ActGrpId, SrNo"),
                           {runId});
    // The group rows read so far are returned without a grand total, which would lack the
    // ungrouped balances.
    if (!u.isActive()) {
        st.fail(DbError::from(u.lastError(), s.cnWork));
        return f.out;
    }
    while (u.next()) {
        const long long actId = u.value(0).toLongLong();
        // Ungrouped balances count towards the grand totals but towards no group's net.
        const auto [dr, cr] = f.split(Money::fromVariant(u.value(1)));
        f.add(TBListRow::Ungrouped, f.accountName(actId), listAmount(dr, "Dr", true),
              listAmount(cr, "Cr", true), u'A' + QString::number(actId));
    }
    f.grandTotal();
    return f.out;
}

}  // namespace

TBList FillTotBalList(const Session& s, long long runId, WriteResult& st) {
    return fillBalanceList(s, runId, false, st);
}

TBList FillScheduleList(const Session& s, long long runId, WriteResult& st) {
    return fillBalanceList(s, runId, true, st);
}

// "G12" gives {'G', 12} and "A7" gives {'A', 7}. An empty id, a letter without a number or a rest
// that is not a number gives the default target with kind 0, so callers can test kind alone.
TBListTarget TBRowTarget(const ListRow& row) {
    const QString id = ListViewModel::cell(row, 3);
    if (id.size() < 2 || (id[0] != u'G' && id[0] != u'A')) return {};
    bool ok = false;
    const long long n = id.mid(1).toLongLong(&ok);
    if (!ok) return {};
    return {char(id[0].unicode()), n};
}

}  // namespace hal
