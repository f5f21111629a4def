// "Bill wise break up of opening balance" (frmOpBalDEt): the bills that make
// up one account's opening balance. The window edits a copy; Ok hands the
// lines back to the opening screen, which writes them with its save.
#pragma once

#include <QDialog>

#include "accounts/opening_breakup.h"
#include "platform/entry_grid.h"

class QLabel;
class QPushButton;

namespace hal {

class Session;

class frmOpBalDEt : public QDialog {
    Q_OBJECT
  public:
    explicit frmOpBalDEt(Session& session, QWidget* parent = nullptr);

    enum Col {
        ColType = 1,
        ColPref,
        ColNo,
        ColDate,
        ColDue,
        ColAmount,
        ColSide,
        ColKind,
        ColItemId,
        ColSign,
        ColExt
    };

    EntryGrid* Fg;
    QLabel* lblValActName;
    QLabel* lblActId;
    QLabel* lblOpAmt;
    QLabel* lblDrCr1;
    QLabel* lblOpAmtTot;
    QLabel* lblDrCr2;
    QLabel* lblValOnAct;
    QLabel* lblDrCr3;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    // The caller's part: the account and its opening (amount without sign,
    // "Dr" or "Cr").
    void setOpening(long long actId, const QString& name, Money amount, const QString& side);
    // Shows the break-up: the lines staged by an earlier Ok when given, else
    // the stored ones.
    void DispInfo(const BreakUp* staged = nullptr);
    void OpDetCalNet();

    // The lines as confirmed, and their net (debit positive).
    BreakUp breakUp() const;
    Money billsTotal() const;

    void cmdOk_Click();
    // Cancel, Escape and the close box: the lines must still match.
    void reject() override;

  private:
    void buildGrid();
    QList<BreakUpItem> gridItems() const;
    // The line check: a line with a kind needs an amount above zero.
    bool rowAccepted(int row);
    CommitAnswer commit(int row, int column, QString& text);
    bool totalAccepted();

    Session& session_;
    Money opening_;
    QList<long long> removedIds_;
};

}  // namespace hal
