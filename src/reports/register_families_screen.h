// The rejection registers (receipt-note lines with a rejected quantity, by
// date, party, product, party and product, product and party, or as a
// summary) and the order registers (sales or purchase orders by date, party
// or product). Each is a document register window of its family: the same
// frame, lists and checks, a run of its own family.
#pragma once

#include "reports/document_register_screen.h"

namespace hal {

// The date-wise and summary windows of both families: the period alone.
class PeriodRegisterWindow : public DocumentRegisterWindow {
    Q_OBJECT
  public:
    PeriodRegisterWindow(Session& session, RegisterScreen screen, RegisterFamily family,
                         QWidget* parent = nullptr);

  protected:
    bool checkSelection() override { return !refusePeriod(); }
};

class RptRejDatewise : public PeriodRegisterWindow {
    Q_OBJECT
  public:
    explicit RptRejDatewise(Session& session, QWidget* parent = nullptr);
};

class RptRejSummary : public PeriodRegisterWindow {
    Q_OBJECT
  public:
    explicit RptRejSummary(Session& session, QWidget* parent = nullptr);
};

class RptRejPrtyWse : public RptVOKPrtyWse {
    Q_OBJECT
  public:
    explicit RptRejPrtyWse(Session& session, QWidget* parent = nullptr);
};

class RptRejPrdWse : public RptVOKPrtyWse {
    Q_OBJECT
  public:
    explicit RptRejPrdWse(Session& session, QWidget* parent = nullptr);
};

class RptRejPrtyPrdWse : public RptVOKPrtyPrdWse {
    Q_OBJECT
  public:
    explicit RptRejPrtyPrdWse(Session& session, QWidget* parent = nullptr);
};

class RptRejPrdPrtyWse : public RptVOKPrtyPrdWse {
    Q_OBJECT
  public:
    explicit RptRejPrdPrtyWse(Session& session, QWidget* parent = nullptr);
};

class RptSODatewise : public PeriodRegisterWindow {
    Q_OBJECT
  public:
    explicit RptSODatewise(Session& session, QWidget* parent = nullptr);
};

class RptSOPrtyWse : public RptVOKPrtyWse {
    Q_OBJECT
  public:
    explicit RptSOPrtyWse(Session& session, QWidget* parent = nullptr);
};

class RptSOPrdWse : public RptVOKPrtyWse {
    Q_OBJECT
  public:
    explicit RptSOPrdWse(Session& session, QWidget* parent = nullptr);
};

}  // namespace hal
