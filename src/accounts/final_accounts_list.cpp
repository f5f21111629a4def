/*
 * Turns a stored run into the rows of a four-column, two-sided list and reads a clicked row's ids
 * back. FillPLBSList walks the lines once, keeping a running total per side, and PLBSFiller
 * appends each line and each computed row together with its looks. Where the section changes, the
 * difference of the totals is shown and carried into the next section. PLBSRowOffer relies on the
 * column order set up here.
 */
#include "accounts/final_accounts_list.h"

#include "accounts/final_accounts.h"
#include "core/row_writer.h"
#include "core/values.h"

namespace hal {

namespace {

QString listFigure(Money m) {
    return FormatAmount(m.toDouble(), 0);
}

// An amount with "Cr" above 0, "Dr" below 0 and a blank at 0.
QString creditAbove(double v) {
    if (v == 0) return QStringLiteral(" ");
    // The suffix alone carries the sign: -250 is formatted as 250 followed by " Dr".
    return v > 0 ? FormatAmount(v, 0) + QStringLiteral(" Cr")
                 : FormatAmount(-v, 0) + QStringLiteral(" Dr");
}
QString drCrUnlessZero(double v) {
    return v == 0 ? QStringLiteral(" ") : FormatDrCr(v);
}

struct PLBSFiller {
    PLBSList out;

    // The one place where rows are appended, so that the looks stay in step with the model's rows.
    // The ids follow the four visible cells and so land in columns 4 to 7; computed rows pass
    // none.
    void add(const QStringList& cells, const std::array<PLCellLook, 4>& looks,
             const QStringList& ids = {}) {
        ListRow r;
        r.text = cells[0];
        r.subItems = cells.mid(1) + ids;
        out.model.rows.append(r);
        out.looks.append(looks);
    }
    void figures(const QString& label, Money m, bool left, PLInk ink) {
        const PLCellLook boldLabel{true, PLInk::Plain}, figure{true, ink}, plain{};
        const QString blank = QStringLiteral(" ");
        if (left)
            add({label, listFigure(m), blank, blank}, {boldLabel, figure, plain, plain});
        else
            add({blank, blank, label, listFigure(m)}, {plain, plain, boldLabel, figure});
    }
    void totals(Money left, Money right) {
        const PLCellLook magenta{true, PLInk::Magenta}, plain{};
        add({QStringLiteral(" "), listFigure(left), QStringLiteral(" "), listFigure(right)},
            {plain, magenta, plain, magenta});
    }
    void blankRow() {
        const QString blank = QStringLiteral(" ");
        add({blank, blank, blank, blank}, {});
    }
};

}  // namespace

PLBSList FillPLBSList(const YearContext& s, PLBSKind kind, long long runId, WriteResult& st) {
    const bool pnl = kind == PLBSKind::ProfitAndLoss;
    PLBSFiller f;
    // PLBSRowOffer reads the ids by position, so a column added or moved here must be matched
    // there.
    f.out.model.columns = {
        {pnl ? QStringLiteral("Particulars") : QStringLiteral("Liabilities"), 4000, kAlignLeft},
        {QStringLiteral("Amount"), 1500, kAlignRight},
        {pnl ? QStringLiteral("Particulars") : QStringLiteral("Assets"), 4000, kAlignLeft},
        {QStringLiteral("Amount"), 1500, kAlignRight},
        // The profit and loss view leaves a sliver of its first id column.
        {QStringLiteral("GrpId1"), pnl ? 100.0 : 0.0, kAlignLeft},
        {QStringLiteral("ActId1"), 0, kAlignLeft},
        {QStringLiteral("GrpId2"), 0, kAlignLeft},
        {QStringLiteral("ActId2"), 0, kAlignLeft}};
    const QList<PLLine> lines = ReadPLRun(s, runId, st);
    // After a failed read the list has its columns but no rows, and the failure is in st.
    if (!st) return f.out;

    Money left, right;
    int sec = 0;
    for (const PLLine& l : lines) {
        // Relies on the lines arriving grouped by section; sec is 0 until the first line has been
        // taken. With 700 left and 1000 right, d is 300: "Gross Profit" 300 goes left, both totals
        // show 1000, and the next section starts with 300 on the right and 0 on the left.
        if (sec != 0 && l.sec != sec) {
            const Money d = right - left;
            if (!d.isNegative()) {
                f.figures(QStringLiteral("Gross Profit"), d, true, PLInk::Blue);
                f.totals(right, right);
                f.blankRow();
                f.figures(QStringLiteral("Gross Profit"), d, false, PLInk::Blue);
                left = Money();
                right = d;
            } else {
                f.figures(QStringLiteral("Gross Loss"), -d, false, PLInk::Red);
                f.totals(left, left);
                f.blankRow();
                f.figures(QStringLiteral("Gross Loss"), -d, true, PLInk::Red);
                left = -d;
                right = Money();
            }
        }
        const double v1 = l.val1.toDouble(), v2 = l.val2.toDouble();
        // Account detail lines stay out of the totals, as their group's line already holds the
        // amount.
        if (l.actId1 == 0) left += Money::fromVariant(l.val1);
        if (l.actId2 == 0) right += Money::fromVariant(l.val2);
        sec = l.sec;

        // A null value is a caption without an amount, so its cell stays blank rather than showing
        // a figure.
        const bool blank1 = l.part1.trimmed().isEmpty() || l.val1.isNull();
        const bool blank2 = l.part2.trimmed().isEmpty() || l.val2.isNull();
        std::array<PLCellLook, 4> looks{};
        if (l.actId1 == 0 && l.grpId1 > 0) {
            looks[0].bold = looks[1].bold = true;
            looks[1].ink = v1 < 0 ? PLInk::Red : PLInk::Blue;
        }
        if (l.actId2 == 0 && l.grpId2 > 0) {
            looks[2].bold = looks[3].bold = true;
            looks[3].ink = v2 > 0 ? PLInk::Red : PLInk::Blue;
        }
        const QString indent = QStringLiteral("    ");
        f.add({l.actId1 > 0 ? indent + l.part1 : l.part1,
               blank1 ? QStringLiteral(" ") : (pnl ? drCrUnlessZero(v1) : creditAbove(v1)),
               l.actId2 > 0 ? indent + l.part2 : l.part2,
               blank2 ? QStringLiteral(" ") : (pnl ? creditAbove(v2) : drCrUnlessZero(v2))},
              looks,
              {QString::number(l.grpId1), QString::number(l.actId1), QString::number(l.grpId2),
               QString::number(l.actId2)});
    }
    // The balance sheet gets no balancing row, so sides that do not tally show as two different
    // totals.
    if (!pnl) {
        f.totals(left, right);
        return f.out;
    }
    const Money d = right - left;
    if (!d.isNegative()) {
        f.figures(QStringLiteral("Net Profit"), d, true, PLInk::Blue);
        f.totals(left + d, right);
    } else {
        f.figures(QStringLiteral("Net Loss"), -d, false, PLInk::Red);
        // d is negative here, so subtracting it raises the right total to the left one: 100
        // against 80 gives 80 + 20.
        f.totals(left, right - d);
    }
    return f.out;
}

PLBSOffer PLBSRowOffer(const ListRow& row) {
    auto id = [&](int column) { return ListViewModel::cell(row, column).toLongLong(); };
    auto entry = [&](int grpColumn, int actColumn) {
        // The account is tried first because a detail line can carry its group's id as well: group
        // 5 with account 12 yields 'A' and 12.
        if (const long long a = id(actColumn); a > 0) return PLBSEntry{'A', a};
        if (const long long g = id(grpColumn); g > 0) return PLBSEntry{'G', g};
        return PLBSEntry{};
    };
    return {entry(4, 5), entry(6, 7)};
}

}  // namespace hal
