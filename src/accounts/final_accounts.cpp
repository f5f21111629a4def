/*
 * Builds the profit and loss statement and the balance sheet of a company year as two-sided lines
 * and stores them as runs in the work database. Both read the account balances first, then lists
 * of accounts by group type, which are cut into groups and placed in the left or right column by a
 * builder. The balance sheet depends on an order: the stock values are saved, the profit is worked
 * out from them, the lines carry that profit into the capital, and after the run is written the
 * profit and capitals go to the settings database. Failures gather in a WriteResult that is tested
 * between the steps.
 */
#include "accounts/final_accounts.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include "accounts/account_balances.h"
#include "accounts/opening_balances.h"
#include "accounts/opening_breakup.h"
#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

// --- stock values

namespace {

// Read by position: column 0 is the id writeStockRow updates by, columns 1 and 2 are the values
// ReadStockValues returns.
const QString kStkSetRowSql =
    QStringLiteral("SELECT StkSetId, OpStkVal, ClStkVal FROM StkSet WHERE NewId = ? AND OldId = ?");

// Writes the StkSet row of the company year inside the caller's transaction;
// returns its id (0 after a failure).
long long writeStockRow(RowWriter& settings, const YearContext& s, const StockValues& v,
                        const Money* profit, WriteResult& st) {
    const auto existing = settings.firstRow(kStkSetRowSql, {s.intSelNewId, s.intSelOldId}, st);
    // An empty answer can mean no row or a failed read. Without this test a failure would go on to
    // the insert branch as if the company year had no row.
    if (!st) return 0;
    RowValues row;
    row.set(QStringLiteral("OpStkVal"), v.opening).set(QStringLiteral("ClStkVal"), v.closing);
    // Without a profit the column is left out of the row, so that saving stock values alone does
    // not name a profit.
    if (profit) row.set(QStringLiteral("Prof"), *profit);
    if (existing) {
        const long long id = (*existing)[0].toLongLong();
        settings.updateRow(QStringLiteral("StkSet"), QStringLiteral("StkSetId"), id, row, st);
        return st ? id : 0;
    }
    const long long id = settings.nextKey(QStringLiteral("StkSet"), QStringLiteral("StkSetId"), st);
    if (!st) return 0;
    // The key columns are added just for a new row; the update above finds its row by id and has
    // no need to set them.
    row.set(QStringLiteral("StkSetId"), id)
        .set(QStringLiteral("NewId"), s.intSelNewId)
        .set(QStringLiteral("OldId"), s.intSelOldId);
    settings.insertRow(QStringLiteral("StkSet"), row, st);
    return st ? id : 0;
}

}  // namespace

StockValues ReadStockValues(const YearContext& s, WriteResult& st) {
    RowWriter settings(s.cnSet);
    const auto row = settings.firstRow(kStkSetRowSql, {s.intSelNewId, s.intSelOldId}, st);
    // A missing row and a failed read both give default values; the caller tells them apart by st.
    if (!row) return {};
    return {Money::fromVariant((*row)[1]), Money::fromVariant((*row)[2])};
}

WriteResult SaveStockValues(const YearContext& s, const StockValues& values, const Money* profit) {
    WriteResult st;
    Transaction tx(s.cnSet);
    if (!tx.active()) {
        st.fail(tx.error());
        return st;
    }
    RowWriter settings(s.cnSet);
    writeStockRow(settings, s, values, profit, st);
    // The commit is tried only if the row was written, and a commit that fails turns the result
    // into a failure too.
    if (st && !tx.commit()) st.fail(tx.error());
    return st;
}

namespace {

// The opening stock as the opening balances carry it on the stock account;
// 0 when the stock value was left empty there.
Money bookedOpeningStock(const YearContext& s, WriteResult& st) {
    return Money::fromDouble(GetSqlNumber(
        s.cnDat,
        QStringLiteral("SELECT SUM(OpAmt) FROM OpBal WHERE ActId = ? AND NewId = ? AND OldId = ?"),
        {kStockAccountId, s.intSelNewId, s.intSelOldId}, st));
}

}  // namespace

QString OpeningStockText(const YearContext& s, WriteResult& notes) {
    // The read gets a result of its own, so that its failure reaches the caller as a note beside
    // an empty text.
    WriteResult read;
    const Money booked = bookedOpeningStock(s, read);
    if (!read) {
        notes.noteFailure(read);
        return {};
    }
    // A booked stock other than zero wins; the value from the opening entries is asked for only
    // when nothing is booked.
    if (!booked.isZero()) return FormatAmount(booked.toDouble(), 0);
    const QString entries = GetOpeningStockValue(s, notes);
    // An empty text is passed on as it is, so that no value at all does not turn into a formatted
    // zero.
    return entries.isEmpty() ? entries : FormatAmount(TypedAmount(entries).toDouble(), 0);
}

// --- run lines

QList<PLSectionDiff> SectionDiffs(const QList<PLLine>& lines) {
    // QMap walks its keys in ascending order, which the carrying below needs: section 1 must be
    // met before section 2.
    QMap<int, std::pair<Money, Money>> sums;  // section: left, right
    for (const PLLine& l : lines) {
        auto& s = sums[l.sec];
        // Lines with an account id repeat amounts already in their group's line, so only halves
        // with account 0 count. A group of 300 with details 100 and 200 adds 300, not 600.
        if (l.actId1 == 0) s.first += Money::fromVariant(l.val1);
        if (l.actId2 == 0) s.second += Money::fromVariant(l.val2);
    }
    QList<PLSectionDiff> out;
    Money carried;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        // The section is stored before carried is renewed, so it gets the difference of the
        // section before it. With 700 left and 1000 right in section 1, section 1 stores 0 and
        // section 2 stores 300.
        out.append({it.key(), carried});
        carried = it->second - it->first;
    }
    return out;
}

QList<PLLine> ReadPLRun(const YearContext& s, long long runId, WriteResult& st) {
    QList<PLLine> out;
    QSqlQuery q = runQuery(s.cnWork,
                           QStringLiteral("SELECT SrNo, Sec, Part1, val1, GrpId1, ActId1, Part2, "
                                          "val2, GrpId2, ActId2 FROM PLStd WHERE PLStdId = ? "
                                          "ORDER BY SrNo, Sec"),
                           {runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return out;
    }
    // PLLine is filled by position, so the selected columns and its members must keep the same
    // order. The two amounts stay variants.
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), ZTISNullStr(q.value(2)), q.value(3),
                    q.value(4).toLongLong(), q.value(5).toLongLong(), ZTISNullStr(q.value(6)),
                    q.value(7), q.value(8).toLongLong(), q.value(9).toLongLong()});
    return out;
}

WriteResult DeletePLRun(const YearContext& s, long long runId) {
    WriteResult st;
    Transaction tx(s.cnWork);
    if (!tx.active()) {
        st.fail(tx.error());
        return st;
    }
    RowWriter work(s.cnWork);
    // The && skips the second delete once the first has failed, and the shared transaction keeps a
    // run's lines and differences together.
    work.exec(QStringLiteral("DELETE FROM PLStd WHERE PLStdId = ?"), {runId}, st) &&
        work.exec(QStringLiteral("DELETE FROM PLStdDiff WHERE PLStdId = ?"), {runId}, st);
    if (st && !tx.commit()) st.fail(tx.error());
    return st;
}

namespace {

// These twelve names must match, in number and order, the values writePLRun streams for a line;
// the last one, ext, gets an empty string.
const QStringList kPLColumns{
    QStringLiteral("PLStdId"), QStringLiteral("SrNo"),   QStringLiteral("Sec"),
    QStringLiteral("Part1"),   QStringLiteral("val1"),   QStringLiteral("GrpId1"),
    QStringLiteral("ActId1"),  QStringLiteral("Part2"),  QStringLiteral("val2"),
    QStringLiteral("GrpId2"),  QStringLiteral("ActId2"), QStringLiteral("ext")};

// Replaces the run by the lines and their section differences in one
// transaction; the previous run's differences go with its rows.
WriteResult writePLRun(const YearContext& s, const QList<PLLine>& lines, long long& runId) {
    // Keeps the old id for the callback, which is handed the new run's id but must delete the
    // differences stored under the old one. An id of 0 means there was no earlier run.
    const long long previous = runId;
    return ReplaceWorkRun(
        s.cnWork, kPLStdTable, runId, [&](RowWriter& work, long long run, WriteResult& st) {
            if (previous != 0 &&
                !work.exec(QStringLiteral("DELETE FROM PLStdDiff WHERE PLStdId = ?"), {previous},
                           st))
                return;
            // One flat list holds the values of the lines one after another, so a value left out
            // would shift those behind it into wrong columns.
            QVariantList rows;
            for (const PLLine& l : lines)
                rows << run << l.srNo << l.sec << l.part1 << l.val1 << l.grpId1 << l.actId1
                     << l.part2 << l.val2 << l.grpId2 << l.actId2 << QString();
            if (!rows.isEmpty() && !work.insertRows(kPLStdTable.table, kPLColumns, rows, st))
                return;
            QVariantList diffs;
            for (const PLSectionDiff& d : SectionDiffs(lines))
                diffs << run << d.sec << d.preDiff.toVariant();
            if (!diffs.isEmpty())
                work.insertRows(
                    QStringLiteral("PLStdDiff"),
                    {QStringLiteral("PLStdId"), QStringLiteral("Sec"), QStringLiteral("PreDiff")},
                    diffs, st);
        });
}

// One account of a step's list with its amount.
struct StepAccount {
    long long actId = 0;
    long long grpId = 0;
    QString name;
    QString groupName;
    // The net of the account's sides, a debit being positive: sales of 500 stand here as -500. The
    // builders turn the sign for the credit column.
    Money amount;
};

// The account lists of the final accounts, by group type; the conditions and
// orders are fixed texts of this file.
enum class FinalList { Purchases, DirectExpenses, Sales, IndirectExpenses, Incomes };

QString finalListSql(FinalList list) {
    // Takes one bound value, the NewId, and gives four columns that readStepAccounts reads by
    // position. bsListSql keeps the same shape so that it can share that reader.
    const QString head = QStringLiteral(
        "SELECT ActMst.ActId, ActMst.ActGrpId, ActMst.ActName, ActGrpMst.ActGrpName "
        "FROM ActMst JOIN ActGrpMst ON ActMst.ActGrpId = ActGrpMst.ActGrpId "
        "WHERE ActMst.NewId = ? AND ");
    switch (list) {
        case FinalList::Purchases:
            // Ordering by group id first keeps a group's accounts next to one another, so
            // forEachGroup makes one run of them.
            return head + QStringLiteral(
                              "ActGrpMst.ActGrpType = 'PURC' ORDER BY ActMst.ActGrpId, ActName");
        // The expenses come by group name, then account name: two groups of
        // one name whose accounts interleave give a line per run of one
        // group, as the statement has always shown them.
        case FinalList::DirectExpenses:
            // A first character of '1' in ActGrpExt sends an expense group to section 1.
            // IndirectExpenses tests the exact opposite, NULL included, so an expense account
            // lands in one of the two lists and not in both.
            return head + QStringLiteral(
                              "ActGrpMst.ActGrpType = 'EXPN' AND "
                              "substr(ActGrpMst.ActGrpExt, 1, 1) = '1' "
                              "ORDER BY ActGrpName, ActName, ActMst.ActId");
        case FinalList::Sales:
            return head + QStringLiteral(
                              "ActGrpMst.ActGrpType = 'SALE' ORDER BY ActMst.ActGrpId, ActName");
        case FinalList::IndirectExpenses:
            // A group without the trading mark, an empty one included.
            return head + QStringLiteral(
                              "ActGrpMst.ActGrpType = 'EXPN' AND "
                              "(ActGrpMst.ActGrpExt IS NULL OR "
                              "substr(ActGrpMst.ActGrpExt, 1, 1) IS NOT '1') "
                              "ORDER BY ActGrpName, ActName, ActMst.ActId");
        case FinalList::Incomes:
            return head + QStringLiteral(
                              "ActGrpMst.ActGrpType = 'INCO' ORDER BY ActMst.ActGrpId, ActName");
    }
    return {};
}

bool readStepAccounts(const YearContext& s, const QString& sql,
                      const QHash<long long, AccountSides>& sides, QList<StepAccount>& out,
                      WriteResult& st) {
    // Rows are appended to out without clearing it, so callers pass a fresh list.
    QSqlQuery q = runQuery(s.cnMst, sql, {s.intSelNewId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return false;
    }
    while (q.next()) {
        const long long actId = q.value(0).toLongLong();
        // An account without an entry in sides still joins the list, with the net of a default
        // AccountSides. The balance sheet needs this for a capital account that has a profit share
        // but no balance yet.
        out.append({actId, q.value(1).toLongLong(), ZTISNullStr(q.value(2)),
                    ZTISNullStr(q.value(3)), sides.value(actId).net()});
    }
    return true;
}

// The accounts of a list cut into runs of one group, in list order.
template <typename Fn>
void forEachGroup(const QList<StepAccount>& accounts, Fn&& fn) {
    // Joins neighbours only: group ids 5, 5, 7, 5 give three calls, the last for group 5 again.
    // The inner loop takes at least the account at i, so fn can rely on a group that is not empty.
    for (qsizetype i = 0; i < accounts.size();) {
        qsizetype j = i;
        Money total;
        while (j < accounts.size() && accounts[j].grpId == accounts[i].grpId)
            total += accounts[j++].amount;
        fn(accounts.mid(i, j - i), total);
        i = j;
    }
}

bool readSides(const YearContext& s, const QDate& from, const QDate& to,
               QHash<long long, AccountSides>& sides, WriteResult& st) {
    WriteResult read;
    // The last flag holds for an open start and for a start on the first day of the financial
    // year; a later start turns it off.
    sides = AllAccountSides(s.cnDat, s.intSelNewId, s.intSelOldId, from, to,
                            !from.isValid() || from == s.dtFinYrFr, read);
    if (read) return true;
    st.fail(read.error);
    return false;
}

// The run being built: left halves appended in order, right halves written
// from a cursor downwards.
class PLBuilder {
  public:
    explicit PLBuilder(QList<PLLine>& lines) : lines_(lines) {}

    // The number of the last line given out. It can run ahead of the count of lines, since a left
    // group that nets to zero uses up a number.
    int srNo = 0;
    // The cursor: an index of lines_, lines_.size() standing past the end.
    qsizetype cursor = 0;

    PLLine& appendLine(int sec) {
        PLLine l;
        l.srNo = ++srNo;
        l.sec = sec;
        lines_.append(l);
        // The cursor follows the new line, so a right half written next goes below it. To fill
        // beside existing left halves, the caller must first set the cursor back.
        cursor = lines_.size() - 1;
        // The reference points into the list and may go stale at the next append, so callers fill
        // the line at once.
        return lines_.last();
    }
    void left(int sec, const QString& caption, Money amount, long long grpId, long long actId) {
        PLLine& l = appendLine(sec);
        l.part1 = caption;
        l.val1 = amount.toVariant();
        l.grpId1 = grpId;
        l.actId1 = actId;
    }
    // Advances the cursor, past the end onto a new line with a blank left half.
    PLLine& advance(int sec) {
        // Moves before it answers: from cursor 0 the next right half lands on the second line. On
        // an existing line sec is not used; it matters only for a line appended here.
        if (cursor < lines_.size()) ++cursor;
        if (cursor >= lines_.size()) return appendLine(sec);
        return lines_[cursor];
    }
    void right(int sec, const QString& caption, Money amount, long long grpId, long long actId) {
        PLLine& l = advance(sec);
        l.part2 = caption;
        l.val2 = amount.toVariant();
        l.grpId2 = grpId;
        l.actId2 = actId;
    }
    void addLeftGroup(const QList<StepAccount>& group, Money total, int sec, bool detail) {
        // The test is on the group's total, so accounts of 100 and -100 cancel out and neither is
        // listed, even with details on.
        if (total.isZero()) {
            ++srNo;  // a left group uses its line number even when left out
            return;
        }
        const StepAccount& g = group.first();
        // The group's line carries account id 0 and the total, the detail lines their own ids.
        // SectionDiffs relies on that mark to count the total once.
        left(sec, g.groupName, total, g.grpId, 0);
        if (!detail) return;
        for (const StepAccount& a : group)
            if (!a.amount.isZero()) left(sec, a.name, a.amount, a.grpId, a.actId);
    }
    void addRightGroup(const QList<StepAccount>& group, Money total, int sec, bool detail) {
        if (total.isZero()) return;
        const StepAccount& g = group.first();
        // Credit nets are negative here, so the sign is turned: sales of -500 are shown as 500. A
        // net debit in such a group shows as a negative figure.
        right(sec, g.groupName, -total, g.grpId, 0);
        if (!detail) return;
        for (const StepAccount& a : group)
            if (!a.amount.isZero()) right(sec, a.name, -a.amount, a.grpId, a.actId);
    }

  private:
    QList<PLLine>& lines_;
};

}  // namespace

// --- profit and loss

bool ComputePNLLines(const YearContext& s, const PNLRequest& rq, QList<PLLine>& lines,
                     WriteResult& st, const PLProgress& progress) {
    lines.clear();
    QHash<long long, AccountSides> sides;
    // One read of the balances for the period serves the five lists below, so the steps work from
    // the same figures.
    if (!readSides(s, rq.from, rq.to, sides, st)) return false;
    PLBuilder run(lines);
    // An opening stock of zero or less gets no line, and the left column then starts with the
    // purchases.
    if (rq.stock.opening > Money()) {
        PLLine& l = run.appendLine(1);
        l.part1 = QStringLiteral("Opening stock");
        l.val1 = rq.stock.opening.toVariant();
    }
    const QString steps[] = {QStringLiteral("Step 1 of 5"), QStringLiteral("Step 2 of 5..."),
                             QStringLiteral("Step 3 of 5..."), QStringLiteral("Step 4 of 5..."),
                             QStringLiteral("Step 5 of 5...")};
    // Reports a step twice, with zero counts before the read and with the number of accounts after
    // it. The callback may be left empty. A failed read ends the whole computation.
    auto read = [&](int step, FinalList list, QList<StepAccount>& accounts) {
        if (progress) progress(steps[step], 0, 0);
        if (!readStepAccounts(s, finalListSql(list), sides, accounts, st)) return false;
        if (progress) progress(steps[step], int(accounts.size()), int(accounts.size()));
        return true;
    };
    QList<StepAccount> purchases, direct, sales, indirect, incomes;
    if (!read(0, FinalList::Purchases, purchases)) return false;
    forEachGroup(purchases,
                 [&](const auto& g, Money t) { run.addLeftGroup(g, t, 1, rq.withDetail); });
    if (!read(1, FinalList::DirectExpenses, direct)) return false;
    forEachGroup(direct, [&](const auto& g, Money t) { run.addLeftGroup(g, t, 1, rq.withDetail); });
    if (!read(2, FinalList::Sales, sales)) return false;
    // The left column of section 1 is complete, so the cursor returns to the top to set the sales
    // beside it. With no sales it stays on the last line, and a closing stock then goes onto a new
    // line below.
    if (!sales.isEmpty() && !lines.isEmpty()) run.cursor = 0;
    forEachGroup(sales, [&](const auto& g, Money t) { run.addRightGroup(g, t, 1, rq.withDetail); });
    if (rq.stock.closing > Money()) {
        // Account 0 makes the closing stock count in SectionDiffs like a group total. It follows
        // the sales because it is written from the same cursor.
        PLLine& l = run.advance(1);
        l.part2 = QStringLiteral("Closing stock");
        l.val2 = rq.stock.closing.toVariant();
        l.grpId2 = 0;
        l.actId2 = 0;
    }
    if (!read(3, FinalList::IndirectExpenses, indirect)) return false;
    // Left halves are appended after the last line, so section 2 starts below whichever column of
    // section 1 is longer.
    forEachGroup(indirect,
                 [&](const auto& g, Money t) { run.addLeftGroup(g, t, 2, rq.withDetail); });
    if (!read(4, FinalList::Incomes, incomes)) return false;
    // With no left half in section 2 the search runs past the last line, and the incomes then open
    // new lines of section 2 themselves.
    if (!incomes.isEmpty()) {
        // The cursor stands on section 2's first line (never the run's first).
        run.cursor = 1;
        while (run.cursor < lines.size() && lines[run.cursor].sec != 2) ++run.cursor;
    }
    forEachGroup(incomes,
                 [&](const auto& g, Money t) { run.addRightGroup(g, t, 2, rq.withDetail); });
    return true;
}

WriteResult BuildPNLRun(const YearContext& s, const PNLRequest& rq, long long& runId,
                        const PLProgress& progress) {
    WriteResult st;
    QList<PLLine> lines;
    // Nothing is written if the computation fails, so the earlier run stays in place and runId
    // keeps its value.
    if (!ComputePNLLines(s, rq, lines, st, progress)) return st;
    return writePLRun(s, lines, runId);
}

// --- balance sheet

namespace {

Money listSum(const QList<StepAccount>& accounts) {
    Money sum;
    for (const StepAccount& a : accounts) sum += a.amount;
    return sum;
}

enum class BSList { Capital, Liabilities, Assets };

QString bsListSql(BSList list) {
    // Account 13 stands once, as the closing "Opening Balance Difference"
    // line; left in its group (the opening screen files it under Current
    // Assets) it would be counted twice and the columns would not agree.
    const QString head =
        QStringLiteral(
            "SELECT ActMst.ActId, ActMst.ActGrpId, ActMst.ActName, ActGrpMst.ActGrpName "
            "FROM ActMst JOIN ActGrpMst ON ActMst.ActGrpId = ActGrpMst.ActGrpId "
            "WHERE ActMst.NewId = ? AND ActMst.ActId <> %1 AND ")
            .arg(kOpeningDifferenceAccountId);
    switch (list) {
        // Group 1 alone is the capital; the other LIAB groups form the next list. The two
        // conditions exclude each other, so no account is counted in both.
        case BSList::Capital:
            return head + QStringLiteral(
                              "ActGrpMst.ActGrpType = 'LIAB' AND ActGrpMst.ActGrpId = 1 "
                              "ORDER BY ActMst.ActGrpId, ActName");
        case BSList::Liabilities:
            return head + QStringLiteral(
                              "ActGrpMst.ActGrpType = 'LIAB' AND ActGrpMst.ActGrpId <> 1 "
                              "ORDER BY ActMst.ActGrpId, ActName");
        case BSList::Assets:
            return head + QStringLiteral(
                              "ActGrpMst.ActGrpType IN ('ASST', 'CASH', 'BANK', 'EMPY') AND "
                              "ActMst.ActId <> 14 ORDER BY ActGrpMst.ActGrpId, ActName");
    }
    return {};
}

// The two columns of a balance sheet, each filled downwards from line 1.
class BSBuilder {
  public:
    explicit BSBuilder(QList<PLLine>& lines) : lines_(lines) {}

    PLLine& slot(qsizetype& next) {
        if (next >= lines_.size()) {
            PLLine l;
            l.srNo = ++srNo_;
            lines_.append(l);
        }
        return lines_[next++];
    }
    void left(const QString& caption, const QVariant& amount, long long grpId, long long actId) {
        PLLine& l = slot(left_);
        l.part1 = caption;
        l.val1 = amount;
        l.grpId1 = grpId;
        l.actId1 = actId;
    }
    void right(const QString& caption, const QVariant& amount, long long grpId, long long actId) {
        PLLine& l = slot(right_);
        l.part2 = caption;
        l.val2 = amount;
        l.grpId2 = grpId;
        l.actId2 = actId;
    }
    // A closing line below every entry.
    void closing(const QString& caption, Money amount) {
        // Jumping to the end leaves the right halves above blank and makes slot append a line, so
        // the entry stands below both columns. A second closing line goes under the first.
        right_ = lines_.size();
        right(caption, amount.toVariant(), 0, 0);
    }

  private:
    QList<PLLine>& lines_;
    qsizetype left_ = 0, right_ = 0;
    int srNo_ = 0;
};

QString generalNumber(double value) {
    // Up to 15 significant digits without trailing zeros: 12.50 becomes 12.5 and 40 stays 40.
    return QString::number(value, 'g', 15);
}

double capitalShareOf(const YearContext& s, long long actId) {
    QSqlQuery q =
        runQuery(s.cnMst, QStringLiteral("SELECT CapShare FROM ActExt WHERE ActId = ?"), {actId});
    // An account without a row in ActExt has a share of 0.
    return q.next() ? q.value(0).toDouble() : 0.0;
}

}  // namespace

QString ProfitShareCaption(Money profit, double share) {
    // A profit of 12000 with a share of 40 gives "Add profit 40% = 4800"; a loss of 12000 gives
    // "Deduct loss 40% =-4800", the amount keeping its sign.
    const double amount = profit.toDouble() * share / 100.0;
    if (profit.isNegative())
        return QStringLiteral("Deduct loss ") + generalNumber(share) + QStringLiteral("% =") +
               generalNumber(amount);
    return QStringLiteral("Add profit ") + generalNumber(share) + QStringLiteral("% = ") +
           generalNumber(amount);
}

bool ComputeBSProfit(const YearContext& s, const BSRequest& rq, Money& profit, WriteResult& st) {
    QHash<long long, AccountSides> sides;
    // Starts at the financial year's first day, because the profit is that of the year;
    // ComputeBSLines reads its balances with no start date.
    if (!readSides(s, s.dtFinYrFr, rq.asOn, sides, st)) return false;
    // Indexed like lists below. Purchases 600, direct expenses 50, sales -1000, indirect expenses
    // 120 and incomes -30, with stock of 100 opening and 150 closing, give 1000 + 150 - 750 - 120
    // + 30 = 310.
    Money sum[5];
    const FinalList lists[] = {FinalList::Purchases, FinalList::DirectExpenses, FinalList::Sales,
                               FinalList::IndirectExpenses, FinalList::Incomes};
    for (int i = 0; i < 5; ++i) {
        QList<StepAccount> accounts;
        if (!readStepAccounts(s, finalListSql(lists[i]), sides, accounts, st)) return false;
        sum[i] = listSum(accounts);
    }
    // Debit nets of purchases and expenses; credit nets of sales and incomes.
    profit = -sum[2] + rq.stock.closing - (rq.stock.opening + sum[0] + sum[1]) - sum[3] - sum[4];
    return true;
}

bool ComputeBSLines(const YearContext& s, const BSRequest& rq, Money profit, QList<PLLine>& lines,
                    QList<CapitalShare>& capitals, bool& noCapital, WriteResult& st) {
    lines.clear();
    capitals.clear();
    QHash<long long, AccountSides> sides;
    if (!readSides(s, QDate(), rq.asOn, sides, st)) return false;
    BSBuilder run(lines);
    // The capital group carries the whole profit into the liabilities column,
    // whatever its accounts' balances net to: a new firm's capital account
    // with no balance yet, or drawings beyond the capital, would otherwise
    // drop the profit and the two columns would not agree. Each capital
    // account with a balance or a share of the profit shows its share.
    auto putCapital = [&](const QList<StepAccount>& group, Money total) {
        // Points into the group, which outlives this list because both are used within the one
        // call.
        struct Partner {
            const StepAccount* account;
            double share;
        };
        QList<Partner> partners;
        for (const StepAccount& a : group) {
            const double share = capitalShareOf(s, a.actId);
            // An account with neither balance nor share is dropped, while one with a share stays
            // even at a zero balance, since part of the profit belongs to it.
            if (!a.amount.isZero() || share != 0.0) partners.append({&a, share});
        }
        // A credit capital of -1000 and a profit of 300 give 1300; a loss of 300 gives 700. The
        // group's line takes the whole profit and not the sum of the partners' lines, so rounding
        // of the shares cannot change it.
        const Money amount = -(total - profit);
        if (amount.isZero() && partners.isEmpty()) return;
        const StepAccount& g = group.first();
        run.left(g.groupName, amount.toVariant(), g.grpId, 0);
        for (const Partner& p : partners) {
            const StepAccount& a = *p.account;
            // A balance of -600 and 40 percent of a profit of 300 give 600 + 120 = 720.
            const Money capital =
                -(a.amount - Money::fromDouble(profit.toDouble() * p.share / 100.0));
            run.left(a.name + QStringLiteral(" 's Capital"), capital.toVariant(), g.grpId, a.actId);
            capitals.append({a.actId, capital});
            // This line and the next are text with an empty amount, explaining the capital above
            // them without adding to the column.
            run.left(QStringLiteral("Balance = ") + FormatDrCr(a.amount.toDouble()), QVariant(),
                     g.grpId, a.actId);
            run.left(ProfitShareCaption(profit, p.share), QVariant(), g.grpId, a.actId);
        }
    };
    auto putLiabilities = [&](const QList<StepAccount>& group, Money total) {
        const StepAccount& g = group.first();
        // The net is a credit here, so its sign is turned to show a positive liability.
        run.left(g.groupName, (-total).toVariant(), g.grpId, 0);
        if (!rq.withDetail) return;
        for (const StepAccount& a : group)
            if (!a.amount.isZero()) run.left(a.name, (-a.amount).toVariant(), g.grpId, a.actId);
    };
    auto putAssets = [&](const QList<StepAccount>& group, Money total) {
        const StepAccount& g = group.first();
        run.right(g.groupName, total.toVariant(), g.grpId, 0);
        if (!rq.withDetail) return;
        for (const StepAccount& a : group)
            if (!a.amount.isZero()) run.right(a.name, a.amount.toVariant(), g.grpId, a.actId);
    };
    // The sign of the group's net picks the column, not the list it came from: a bank group at
    // -200 stands on the left as 200. A group that nets to zero is left out with its details.
    auto put = [&](const QList<StepAccount>& group, Money total) {
        if (total.isNegative())
            putLiabilities(group, total);
        else if (!total.isZero())
            putAssets(group, total);
    };
    // Capital comes first so that it heads the left column; the groups of the other two lists
    // follow in whichever column their sign gives.
    for (BSList list : {BSList::Capital, BSList::Liabilities, BSList::Assets}) {
        QList<StepAccount> accounts;
        if (!readStepAccounts(s, bsListSql(list), sides, accounts, st)) return false;
        if (list == BSList::Capital) {
            // Set when the capital group has no accounts at all, which differs from accounts with
            // zero balances. BuildBSRun tells the user about it.
            noCapital = accounts.isEmpty();
            forEachGroup(accounts, putCapital);
        } else {
            forEachGroup(accounts, put);
        }
    }
    run.closing(QStringLiteral("Closing stock value."), rq.stock.closing);
    const Money booked = bookedOpeningStock(s, st);
    if (!st) return false;
    // bsListSql leaves this account out, so its net is taken straight from the balances. With a
    // net of 0 and a typed opening stock of 500 that is not booked, the difference becomes -500;
    // the profit is lower by the same 500, so the columns still agree.
    Money difference = sides.value(kOpeningDifferenceAccountId).net();
    // An opening stock that the opening balances leave off the stock account
    // would have lowered account 13 by as much had it been typed there.
    if (booked.isZero()) difference -= rq.stock.opening;
    if (!difference.isZero())
        run.closing(QStringLiteral("Opening Balance Difference "), difference);
    return true;
}

WriteResult BuildBSRun(const YearContext& s, const BSRequest& rq, long long& runId,
                       Money* profitOut) {
    // The stock values first, so that the profit and the closing line use
    // the one value the user typed.
    WriteResult st = SaveStockValues(s, rq.stock);
    // The stock values are already committed at this point, so a failure further down does not
    // take them back.
    if (!st) return st;
    Money profit;
    if (!ComputeBSProfit(s, rq, profit, st)) return st;
    QList<PLLine> lines;
    QList<CapitalShare> capitals;
    bool noCapital = false;
    if (!ComputeBSLines(s, rq, profit, lines, capitals, noCapital, st)) return st;
    // A note, not a failure: the run is still written.
    if (noCapital) st.note(UserMessage{kNoCapitalText, kTitleInformative, MsgIcon::Information});
    st.take(writePLRun(s, lines, runId));
    if (!st) return st;
    // Filled once the run is stored, so the caller can have a profit even if saving it to the
    // settings below fails.
    if (profitOut) *profitOut = profit;

    // The profit and each capital account's closing capital.
    Transaction tx(s.cnSet);
    if (!tx.active()) {
        st.fail(tx.error());
        return st;
    }
    RowWriter settings(s.cnSet);
    // Writes the same stock values again, now with the profit, and gives the id that ties the
    // capital rows to the company year.
    const long long stkSetId = writeStockRow(settings, s, rq.stock, &profit, st);
    for (const CapitalShare& c : capitals) {
        // Covers a failed stock row as well as a failure in the previous pass, so no capital row
        // is written under an id of 0.
        if (!st) break;
        const auto existing = settings.firstRow(
            QStringLiteral("SELECT StkSet1Id FROM StkSet1 WHERE StkSetId = ? AND ActId = ?"),
            {stkSetId, c.actId}, st);
        if (!st) break;
        // An update needs the amount alone; the id and the two linking columns are added only when
        // a row is inserted.
        RowValues row;
        row.set(QStringLiteral("Amt"), c.capital);
        if (existing) {
            settings.updateRow(QStringLiteral("StkSet1"), QStringLiteral("StkSet1Id"),
                               (*existing)[0], row, st);
        } else {
            const long long id =
                settings.nextKey(QStringLiteral("StkSet1"), QStringLiteral("StkSet1Id"), st);
            if (!st) break;
            row.set(QStringLiteral("StkSet1Id"), id)
                .set(QStringLiteral("StkSetId"), stkSetId)
                .set(QStringLiteral("ActId"), c.actId);
            settings.insertRow(QStringLiteral("StkSet1"), row, st);
        }
    }
    // The profit and the capitals are committed together, so the settings do not hold a new profit
    // beside old capitals.
    if (st && !tx.commit()) st.fail(tx.error());
    return st;
}

}  // namespace hal
