// The payment voucher's two photographs in its footer: the payee's (the
// account of the grid line under the cursor) and the voucher's own, each
// above its "Start Camera" button, which is open only while a voucher is
// entered. Where no photograph was taken, the placeholder shows.
#pragma once

#include <QString>
#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace hal {

class Prompter;
class Session;

class VoucherPhotos {
  public:
    // The images and buttons go into `layout` on `area` at `row` and the
    // row after it. `payee` answers the account of the line under the grid's
    // cursor (0: none), `voucherKey` the key of the voucher's photograph.
    VoucherPhotos(Session& session, Prompter& prompter, QWidget* screen, QWidget* area,
                  QGridLayout* layout, int row, std::function<long long()> payee,
                  std::function<QString()> voucherKey);

    void showPlaceholders();
    void showPayee();
    void showVoucher();
    // The cameras start only while a voucher is entered.
    void setEntering(bool entering);

  private:
    void take(bool voucher);

    Session& session_;
    Prompter& prompter_;
    QWidget* screen_;
    std::function<long long()> payee_;
    std::function<QString()> voucherKey_;
    QLabel *img1 = nullptr, *img2 = nullptr;
    QPushButton *btnStart = nullptr, *btnStart2 = nullptr;
};

}  // namespace hal
