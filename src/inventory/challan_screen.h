// The delivery challan window: one window on the shared document frame for
// the five kinds of goods sent out without a bill (for sale 128, issue to
// departments 209, for process 130, opening stock with a vendor 219, for
// resale 131), each set up by its row of the kind table. The document
// controller owns its numbering, series, search, modes, guards and close
// question; the line model owns the quantity, rate and amount rules.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "inventory/challan.h"
#include "inventory/challan_grid_screen.h"
#include "inventory/challan_lookups.h"
#include "links/link_pickers_screen.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "trade/document_controller.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hal {

class PartyFields;
class Prompter;
class Session;

class ChallanWindow : public QWidget, public LinkLinesReceiver {
    Q_OBJECT
  public:
    ChallanWindow(Session& session, const inventory::ChallanKind& kind, QWidget* parent = nullptr);
    ~ChallanWindow() override;

    QLineEdit* TxtDocPrefix = nullptr;
    QLineEdit* TxtDocNo = nullptr;
    QDateEdit* DTPDate = nullptr;
    QLabel* lblParty = nullptr;
    QLineEdit* TxtParty = nullptr;
    QComboBox* CboParty = nullptr;
    QLineEdit* txtDept = nullptr;
    QComboBox* cboDept = nullptr;
    QLineEdit* TxtOrderNo = nullptr;
    QDateEdit* DTPOrderDate = nullptr;
    QLineEdit* txtInvNo = nullptr;
    QDateEdit* DtpInvDate = nullptr;
    QLineEdit* txtLRNo = nullptr;
    QDateEdit* DTPLRDate = nullptr;
    QLineEdit* txtVehNo = nullptr;
    QLineEdit* TxtTnpt = nullptr;
    QLineEdit* txtRmk = nullptr;
    QLabel* LblNet = nullptr;
    QPushButton* CmdLink = nullptr;
    EntryGrid* fgExtra = nullptr;

    const inventory::ChallanKind& kind() const { return *kind_; }
    DocumentFrame* frame() const { return frame_; }
    EntryGrid* Fg() const { return frame_->grid(); }
    const inventory::ChallanLines& lines() const { return *lines_; }
    const inventory::ChallanSettings& settings() const { return lines_->settings; }
    DocumentController& controller() { return *doc_; }
    long long lngTrnId() const { return lngTrnId_; }
    bool blnNewDoc() const { return blnNewDoc_; }

    // ShowDocument: the saved challan in the window, in view mode.
    void showChallan(long long spId);
    // The link picker's call-back: its ticked lines become the challan's.
    void ShowGrid(frmPrdOrdSel& picker, QProgressBar* pg) override;
    // SaveDocument: true when the challan was saved (blnSaved).
    bool SaveDocument();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildHeader();
    void buildGrid();
    void buildExtraGrid();
    void buildController();
    void ClearForm();
    void applyModeExtras(DocMode mode);
    void cancel();
    void edit();
    void print();
    void loadFromLink();
    void focusFailure(const QString& focus, int row);
    bool onCommand(DocCommand command);
    void departmentCodeLeft();
    void departmentNameLeft();
    void syncGrid();
    void ShowNetTotal();
    CommitAnswer commitCell(int row, int column, QString& text);
    CommitAnswer productChosen(int row, int column, const QString& text);
    void showStoredNumber();
    void showExtraFields(long long spId);
    long long partyId() const;

    Session& session_;
    Prompter& prompter_;
    const inventory::ChallanKind* kind_;
    DocumentFrame* frame_ = nullptr;
    std::unique_ptr<inventory::ChallanLines> lines_;
    std::unique_ptr<DocumentController> doc_;
    std::unique_ptr<PartyFields> partyFields_;
    std::unique_ptr<ChallanGridRules> grid_;
    QList<QWidget*> vendorHidden_;  // what the opening stock with a vendor hides

    long long lngTrnId_ = 0;
    bool blnNewDoc_ = false;
    QString strDocSttsId_ = QStringLiteral("1");
    long long lngAgQDefId_ = 0;
    bool blnLinkLoaded_ = false;
};

// The challan windows by their form names, as the menus open them: the
// kind is the opener's `intLocDocId` (131 on the resale window).
QWidget* makeChallanWindow(Session& session, const QString& formName, int intLocDocId);
QStringList challanFormNames();

template <class Dispatcher>
void registerChallanScreens(Dispatcher& dispatcher) {
    for (const QString& name : challanFormNames())
        dispatcher.registerScreen(name, [name](Session& s, const auto& args) {
            return makeChallanWindow(s, name,
                                     args.members.value(QStringLiteral("intLocDocId")).toInt());
        });
}

}  // namespace hal
