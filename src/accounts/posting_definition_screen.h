// "Account Posting Definition": the ledgers of a bill's taxes and charges per
// document kind and effective day, its search window and the reposting
// utility it opens.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>

#include "accounts/posting_definitions.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace hal {

class Session;

class frmActSetHalc : public QWidget {
    Q_OBJECT
  public:
    explicit frmActSetHalc(Session& session, QWidget* parent = nullptr);

    void cmdShow_Click();
    void cmdSearch_Click();
    void cmdSave_Click();
    void cmdRepost_Click();

    QComboBox* list(PostingKind kind) const { return lists_[size_t(kind)]; }

    QComboBox* cboDocId;
    QDateEdit* DTPDate;
    QLabel* lblId;
    QLabel* lblDocId;
    QPushButton *cmdShow, *cmdSearch, *cmdSave, *cmdRepost, *cmdClose;

  private:
    void PopCombo();
    int chosenKind() const;
    void clearTenLists();
    void showDefinition(const PostingDefinition& def);

    Session& session_;
    std::array<QComboBox*, kPostingKindCount> lists_{};
};

// "Search Accounts Defnition": the definitions of the company and year; the
// choice goes to the two labels the caller passes.
class frmSrchActSet : public QDialog {
    Q_OBJECT
  public:
    frmSrchActSet(Session& session, QLabel* callerId, QLabel* callerDocId,
                  QWidget* parent = nullptr);

    QTreeWidget* lvS;
    QPushButton *cmdSelect, *cmdClose;

    void select();
    void reject() override;

  private:
    QLabel* callerId_;
    QLabel* callerDocId_;
    QList<PostingDefinition> rows_;
};

// "Split Amount Utility": writes the accounting lines of the year's sales and
// purchase invoices again by the definitions in force.
class FrmSplitAmtUtil : public QWidget {
    Q_OBJECT
  public:
    explicit FrmSplitAmtUtil(Session& session, QWidget* parent = nullptr);
    void CmdUpdate_Click();

    QPushButton *CmdUpdate, *CmdCancel;

  private:
    Session& session_;
};

}  // namespace hal
