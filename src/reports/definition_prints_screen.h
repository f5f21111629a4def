// The print windows of one stored definition: "Report View" (RptAutoIsue)
// for an automatic-issue definition and the order amendment print (RptSOA).
// One design: the output choice with its file name, "&Ok" and "&Close".
// The opener gives the document to print (spId), the order kind (intDocId)
// and the amount in words (amountInWords) with the request; the session's
// document kind counts where the request gives none.
#pragma once

#include <QWidget>

#include "reports/definition_prints.h"

class QPushButton;

namespace hal {

class PrintOutputFrame;
class Session;

class DefinitionPrintWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qlonglong spId MEMBER spId)
    Q_PROPERTY(int intDocId MEMBER intDocId)
    Q_PROPERTY(QString amountInWords MEMBER amountInWords)
  public:
    ~DefinitionPrintWindow() override;

    qlonglong spId = 0;
    int intDocId = 0;
    QString amountInWords;

    PrintOutputFrame* fraOutPut;
    QPushButton* cmdOk;
    QPushButton* cmdClose;

    void cmdOk_Click();

  protected:
    DefinitionPrintWindow(Session& session, int docKind, const QString& formName, QWidget* parent);
    // The run of one Ok.
    virtual PrintRun printRun(const PrintOutput& output) = 0;

    Session& session_;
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
