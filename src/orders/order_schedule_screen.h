// The delivery schedule window of an order kind (frmSOSch for sales orders,
// frmPOSch for purchase orders): the header with the order picked through
// the open-order picker, the product grid of the order's lines with their
// schedule types and totals, the period grid of the current line, and the
// commands New, Edit, Delete, Search, Print, Save, Save & Print, Cancel and
// Close. The model (order_schedule.h) holds the schedule and its checks.
#pragma once

#include <QWidget>
#include <memory>

#include "orders/order_schedule.h"
#include "platform/doc_mode.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace hal {

class DocumentController;
class EntryGrid;
class Prompter;
class Session;

namespace orders {

class ScheduleLineGrid;
class SchedulePeriodGrid;

class ScheduleWindow : public QWidget {
    Q_OBJECT
  public:
    ScheduleWindow(Session& session, const ScheduleKind& kind, QWidget* parent = nullptr);
    ~ScheduleWindow() override;

    enum class Mode { View, New, Edit };

    QLineEdit* txtShedule;
    QDateEdit* DTPShedule;
    QLabel* lblSoNo;
    QLineEdit* txtSoNo;
    QPushButton* CmdSO;
    QDateEdit* DTPSoNo;
    QLabel* lblCustomer;
    QLineEdit* txtCustomer;
    QComboBox* cboCustomer;
    QDateEdit* DTPFrDt;
    QDateEdit* DTPToDt;
    EntryGrid* fg;
    EntryGrid* fgSch;
    QPlainTextEdit* txtRemarks;
    QPushButton* cmdNew;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdSearch;
    QPushButton* CmdPrint;
    QPushButton* cmdSave;
    QPushButton* cmdSavePrint;
    QPushButton* cmdCancel;
    QPushButton* cmdClose;

    Mode mode() const;
    long long scheduleId() const { return lngTrnId_; }
    const ScheduleModel& model() const { return model_; }
    // The schedule of the last successful save.
    long long printedId() const { return printedId_; }

    void newSchedule();
    void pickOrder();
    void search();
    void showSchedule(long long id);
    void editSchedule();
    void cancel();
    // Save, and Save & Print; true when it saved.
    bool save(bool andPrint);
    void print();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildGrids();
    void buildController();
    // A schedule being entered (new or edited).
    bool entering() const;
    void setIdle();
    // What the mode enables of the header, the grids and the commands.
    void modeShown(DocMode mode);
    void clearControls();
    void resetSchedule();
    void setEditing(bool on);
    void showHeader();
    bool numberLeft();
    bool customerCodeLeft();
    bool customerNameLeft();
    ScheduleModel formFromScreen() const;

    Session& session_;
    Prompter& prompter_;
    const ScheduleKind& kind_;
    ScheduleModel model_;
    std::unique_ptr<DocumentController> doc_;
    std::unique_ptr<SchedulePeriodGrid> periods_;
    std::unique_ptr<ScheduleLineGrid> lines_;
    long long lngTrnId_ = 0;
    long long printedId_ = 0;
    bool saved_ = false;
};

}  // namespace orders
}  // namespace hal
