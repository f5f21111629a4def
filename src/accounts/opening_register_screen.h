// "Report of Opening Balance" (RptOpBal): the output is chosen, Ok prints the
// stored opening balances of the year, the window stays open.
#pragma once

#include <QWidget>

class QPushButton;

namespace hal {

class PrintOutputFrame;
class Session;

class RptOpBal : public QWidget {
    Q_OBJECT
  public:
    explicit RptOpBal(Session& session, QWidget* parent = nullptr);

    PrintOutputFrame* output;
    QPushButton* cmdOk;
    QPushButton* cmdClose;

    void cmdOk_Click();

  private:
    Session& session_;
};

}  // namespace hal
