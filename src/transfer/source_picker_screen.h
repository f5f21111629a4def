// The source company and year picker: the companies of another data folder's
// system file with their years, one year to be chosen.
#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QString>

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

}  // namespace hal
