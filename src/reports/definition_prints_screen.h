// The print windows of one stored definition: "Report View" (RptAutoIsue)
// for an automatic-issue definition and the order amendment print (RptSOA).
// One design on the report frame: no period, the output choice with its file
// name, "&Ok" and "&Close". The opener gives the document to print (spId),
// the order kind (intDocId) and the amount in words (amountInWords) with the
// request; the session's document kind counts where the request gives none.
#pragma once

#include "reports/definition_prints.h"
#include "reports/report_kinds_screen.h"

namespace hal {

class DefinitionPrintWindow : public ReportSelectorFrame {
    Q_OBJECT
    Q_PROPERTY(qlonglong spId MEMBER spId)
    Q_PROPERTY(int intDocId MEMBER intDocId)
    Q_PROPERTY(QString amountInWords MEMBER amountInWords)
  public:
    qlonglong spId = 0;
    int intDocId = 0;
    QString amountInWords;

  protected:
    DefinitionPrintWindow(Session& session, int docKind, const QString& formName, QWidget* parent);
    bool computeRun(const RunProgress&) override { return true; }
    void present(const PrintOutput& output) override;
    // The run of one Ok.
    virtual PrintRun printRun(const PrintOutput& output) = 0;
};

class RptAutoIsue : public DefinitionPrintWindow {
    Q_OBJECT
  public:
    RptAutoIsue(Session& session, int docKind, QWidget* parent = nullptr);

  protected:
    PrintRun printRun(const PrintOutput& output) override;
};

class RptSOA : public DefinitionPrintWindow {
    Q_OBJECT
  public:
    RptSOA(Session& session, int docKind, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    PrintRun printRun(const PrintOutput& output) override;
};

}  // namespace hal
