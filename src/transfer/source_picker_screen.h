// The source company and year picker: the companies of another data folder's
// system file with their years, one year to be chosen.
#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QString>

#include "transfer/master_merge.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hal {

class Session;

class frmSelCompVOK : public QDialog {
    Q_OBJECT
  public:
    explicit frmSelCompVOK(Session& session, QWidget* parent = nullptr);
    ~frmSelCompVOK() override;

    // Opens the system file of the folder, read-only; false (after a
    // message) when it cannot be read.
    bool OpenConnection(const QString& folder);

    // The chosen company and year; both 0 until a year is confirmed.
    int intSrcNewId = 0;
    int intSrcOldId = 0;

    QTreeWidget* TvwNewOld;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FillCompanyTree();
    void cmdOk_Click();
    void addTdsAccount();

    Session& session_;
    QString connection_;
    QSqlDatabase sys_;
    QString rememberedKey_;
};

// What a merge or import shows of its progress: the title in a box (none
// when null), the table's rows on one bar and a product's steps on the other.
class ScreenProgress : public transfer::MergeProgress {
  public:
    ScreenProgress(QLabel* box, QProgressBar* rowBar, QProgressBar* stepBar)
        : box_(box), rowBar_(rowBar), stepBar_(stepBar) {}
    void title(const QString& text) override;
    void rows(int maximum) override;
    void advanceRow() override;
    void productStep(int step) override;

  private:
    QLabel* box_;
    QProgressBar* rowBar_;
    QProgressBar* stepBar_;
};

// A source chosen on a screen: the folder, company and year, and its system
// and masters files opened read-only until the next choice or the end.
class ChosenSource {
  public:
    // role: the stem of the connections' names.
    ChosenSource(Session& session, const QString& role);
    ~ChosenSource();
    ChosenSource(const ChosenSource&) = delete;
    ChosenSource& operator=(const ChosenSource&) = delete;

    // Checks the folder holds a system file, shows the picker over parent
    // and opens the chosen company's files. False (after a message when
    // something is missing) when nothing new was chosen: the earlier choice
    // then stays in force.
    bool choose(const QString& folder, QWidget* parent);

    QString folder;
    int companyId = 0;
    int yearId = 0;
    QSqlDatabase system, masters;

  private:
    void close();

    Session& session_;
    QString role_, sysConnection_, mstConnection_;
    int choices_ = 0;
};

}  // namespace hal
