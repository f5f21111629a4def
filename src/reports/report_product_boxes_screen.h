// The product code box and the product name list of a report window, kept
// in step: leaving the code box finds the product by its code and shows its
// name in the list, leaving the list finds it by its name and shows its code;
// a text that names no product is refused and keeps the focus.
#pragma once

#include <QObject>

class QComboBox;
class QLineEdit;
class QWidget;

namespace hal {

class Session;

class ReportProductBoxes : public QObject {
    Q_OBJECT
  public:
    // Makes "txtPrdCode" (its whole text selected on focus) and "cboProduct"
    // (reportProductCombo, dropping down on focus) on the window; neither
    // takes an apostrophe.
    ReportProductBoxes(QWidget* window, const Session& session);

    QLineEdit* code;
    QComboBox* list;

    // The product found; 0 for none.
    long long productId() const { return prdId_; }

    // The leave checks. An empty code box changes nothing; an empty list
    // empties the code box and forgets the product.
    bool codeLeft();
    bool listLeft();

    // "All Products" (off): both emptied, the product forgotten, both
    // disabled; "Selected" (on): both enabled.
    void setChoosable(bool on);

  private:
    const Session& session_;
    long long prdId_ = 0;
};

}  // namespace hal
