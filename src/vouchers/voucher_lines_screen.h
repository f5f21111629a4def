// The account lines of an accounting voucher on its frame's entry grid: a
// line's account taken by its code or name (with its balance on the voucher
// date), its amount on the side the kind's lines take, the refusals a line's
// account, amount and row meet, and the lines' total. What the checks weigh
// of the rest of the voucher (the own account, the other lines, the date),
// and whether the window takes keys at all, the window answers through the
// hooks.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "platform/entry_grid.h"
#include "platform/money.h"
#include "vouchers/voucher_model.h"
#include "vouchers/voucher_save.h"

class QKeyEvent;

namespace hal {

class Prompter;
class Session;

class VoucherLinesGrid {
  public:
    struct Hooks {
        // True while a voucher is entered: a voucher only shown takes no key.
        std::function<bool()> entering;
        // True while an edit may change only the amounts.
        std::function<bool()> amountsOnly;
        // The voucher on screen, whose own account and other lines a line's
        // checks weigh.
        std::function<vouchers::Voucher()> voucher;
        // The date a taken account's balance is shown on.
        std::function<QDate()> date;
        // The lines' total after a line changed or the lines were shown.
        std::function<void(Money total)> totalChanged;
        // A line's account was taken.
        std::function<void()> accountTaken;
    };

    // Sets up `grid` with the kind's columns (the accounts' list holds every
    // account but the personal ones) and takes its checks.
    VoucherLinesGrid(Session& session, const vouchers::VoucherKind& kind, Prompter& prompter,
                     EntryGrid* grid, Hooks hooks);
    // The grid's checks are dropped with the lines.
    ~VoucherLinesGrid();
    VoucherLinesGrid(const VoucherLinesGrid&) = delete;
    VoucherLinesGrid& operator=(const VoucherLinesGrid&) = delete;

    // The lines with their accounts, and one empty line after them. A line
    // of a new voucher (no date) shows no balance and, without an amount, no
    // amount.
    void show(const QList<vouchers::VoucherLine>& lines, const QDate& date);
    // The rows with an account, as the voucher's lines.
    QList<vouchers::VoucherLine> lines() const;
    // The account of a row; 0 for a row without one.
    long long account(int row) const;
    // True when a line has the account.
    bool holds(long long actId) const;
    // The amount column's title: the side opposite the own account's effect.
    void showSideOf(const QString& ownEffect);

  private:
    bool keyAllowed(int row, int column, const QKeyEvent& key);
    CommitAnswer commitCell(int row, int column, QString& text);
    CommitAnswer commitAccount(int row, vouchers::AccountBy by, QString& text);
    CommitAnswer commitAmount(int row, QString& text);
    bool rowCheck(int row);
    void clearLine(int row);
    void showTotal();
    int lineOfRow(int row) const;

    Session& session_;
    const vouchers::VoucherKind& kind_;
    Prompter& prompter_;
    EntryGrid* grid_;
    Hooks hooks_;
};

}  // namespace hal
