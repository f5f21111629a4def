// "Print Label": the label lines of one saved document with check boxes and
// editable label counts, blank labels ahead of the first label, the eight
// label layouts, and the print run into the preview window. The receipt
// note, production and sales invoice screens call PrintProductLabels.
#pragma once

#include <QDialog>
#include <QList>

#include "printing/label_data.h"
#include "printing/report_runner.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hal {

class Prompter;
class Session;

class frmLabel : public QDialog {
    Q_OBJECT
  public:
    frmLabel(Session& session, const LabelRequest& request, Prompter& prompter,
             QWidget* parent = nullptr);
    ~frmLabel() override;

    // "&Print": remembers the layout, writes the label rows and runs the
    // layout's template to the preview window.
    void cmdOk_Click();
    // The layout chosen, 1-8, or 0.
    int selectedLayout() const;
    // The run whose rows are in the work table, 0 when none.
    long long runNo() const { return runNo_; }

    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillList();
    QList<LabelLine> listedLines() const;
    void tickAll(bool ticked);
    // Ends an open label count's edit, keeping what was typed.
    void endCountEdit();
    // Removes this dialog's label rows (closing the dialog).
    void unloadRows();

    Session& session_;
    LabelRequest request_;
    Prompter& prompter_;
    ReportRunner CRLbl_;
    long long runNo_ = 0;

    QTreeWidget* lvwPrd_ = nullptr;
    QLineEdit* txtBlnkLbl_ = nullptr;
    QCheckBox* ChkAll_ = nullptr;
    QList<QRadioButton*> layouts_;  // in the order of the layout numbers
    QProgressBar* PrgBar_ = nullptr;
    QLabel* lblRpt_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

// What a label button of an entry screen does: by the company's label print
// mode, shows the dialog (0), prints every line at once with the remembered
// layout without showing it (1), or does nothing.
void PrintProductLabels(Session& session, const LabelRequest& request, Prompter& prompter,
                        QWidget* parent = nullptr);

}  // namespace hal
