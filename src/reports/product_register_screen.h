// The product-wise registers of one kind (reports/product_register.h): by
// product and party (RptVOKPrdPrtyWse) and by product alone, with the
// production kinds (RptVOKPrdGrpWse). They are the register windows of the
// same choices with a run of their own, on the kind the window was opened
// for.
#pragma once

#include "reports/document_register_screen.h"
#include "reports/product_register.h"

namespace hal {

class RptVOKPrdPrtyWse : public RptVOKPrtyPrdWse {
    Q_OBJECT
  public:
    RptVOKPrdPrtyWse(Session& session, int docKind, QWidget* parent = nullptr);

  protected:
    void present(const PrintOutput& output) override;
};

class RptVOKPrdGrpWse : public RptVOKPrtyWse {
    Q_OBJECT
  public:
    RptVOKPrdGrpWse(Session& session, int docKind, QWidget* parent = nullptr);

  protected:
    void present(const PrintOutput& output) override;
};

// Runs a product-wise register of the kind set last: "Please set Report
// File" for a kind without a template.
void RunProductRegister(Session& session, ProductRegisterScreen screen, int kind, const QDate& from,
                        const QDate& to, const RegisterRequest& choices, const PrintOutput& output);

}  // namespace hal
