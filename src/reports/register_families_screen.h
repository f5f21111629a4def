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
    PeriodRegisterWindow(Session& session, int docKind, RegisterScreen screen,
                         RegisterFamily family, QWidget* parent = nullptr);

  protected:
    bool checkSelection() override { return !refusePeriod(); }
};

class RptRejDatewise : public PeriodRegisterWindow {
    Q_OBJECT
  public:
    RptRejDatewise(Session& session, int docKind, QWidget* parent = nullptr);
};

class RptRejSummary : public PeriodRegisterWindow {
    Q_OBJECT
  public:
    RptRejSummary(Session& session, int docKind, QWidget* parent = nullptr);
};

class RptRejPrtyWse : public RptVOKPrtyWse {
    Q_OBJECT
  public:
    RptRejPrtyWse(Session& session, int docKind, QWidget* parent = nullptr);
};

class RptRejPrdWse : public RptVOKPrtyWse {
    Q_OBJECT
  public:
    RptRejPrdWse(Session& session, int docKind, QWidget* parent = nullptr);
};

class RptRejPrtyPrdWse : public RptVOKPrtyPrdWse {
    Q_OBJECT
  public:
    RptRejPrtyPrdWse(Session& session, int docKind, QWidget* parent = nullptr);
};

class RptRejPrdPrtyWse : public RptVOKPrtyPrdWse {
    Q_OBJECT
  public:
    RptRejPrdPrtyWse(Session& session, int docKind, QWidget* parent = nullptr);
};

class RptSODatewise : public PeriodRegisterWindow {
    Q_OBJECT
  public:
    RptSODatewise(Session& session, int docKind, QWidget* parent = nullptr);
};

class RptSOPrtyWse : public RptVOKPrtyWse {
    Q_OBJECT
  public:
    RptSOPrtyWse(Session& session, int docKind, QWidget* parent = nullptr);
};

class RptSOPrdWse : public RptVOKPrtyWse {
    Q_OBJECT
  public:
    RptSOPrdWse(Session& session, int docKind, QWidget* parent = nullptr);
};

}  // namespace hal
