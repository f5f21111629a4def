// "Excise Opening Balance" (FrmExOpBal): the opening CENVAT credit of the
// selected year, one amount per duty head, from a date.
#pragma once

#include <QWidget>

class QDateEdit;
class QLineEdit;

namespace hal {

class Prompter;
class Session;

class FrmExOpBal : public QWidget {
    Q_OBJECT
  public:
    explicit FrmExOpBal(Session& session, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void save();

    Session& session_;
    Prompter& prompter_;
    QDateEdit* DTPOpDate = nullptr;
    QLineEdit *TxtExAmt = nullptr, *TxtETAmt = nullptr, *txtHECAmt = nullptr;
};

}  // namespace hal
