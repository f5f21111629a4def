// "Print Format Setting": printer, paper orientation, margins, five font sets
// and page range with which a report list is to be printed, per report id.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "printing/list_print_settings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hal {

class Session;
class TextPrinterPort;

class FrmPrnFrmtSet : public QDialog {
    Q_OBJECT
  public:
    // Asks for a font, starting from the set's font; nothing when cancelled.
    using FontChooser = std::function<std::optional<PrintFontSet>(const PrintFontSet&)>;

    explicit FrmPrnFrmtSet(Session& session, QWidget* parent = nullptr);

    // The report id whose settings the dialog shows and stores; set it before
    // the dialog is shown.
    long long intOptTypePub = 0;

    // The font dialog (the platform's, unless replaced).
    void setFontChooser(FontChooser chooser) { chooseFont_ = std::move(chooser); }
    // Where the installed printers come from (the program's port by default).
    void setPrinterPort(TextPrinterPort* port) { port_ = port; }

    // "Set Font Style" of a font set.
    void setFontStyle(int set);

    Session& session() const { return session_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void load();
    void showFont(int set);
    void ok();

    Session& session_;
    TextPrinterPort* port_ = nullptr;
    FontChooser chooseFont_;
    bool loaded_ = false;
    ListPrintSettings settings_;

    QComboBox* cmbPrnName_;
    QRadioButton* optPortait_;
    QRadioButton* optLandScape_;
    QLineEdit* txtTopMargin_;
    QLineEdit* txtBotMargin_;
    QLineEdit* txtFrPg_;
    QLineEdit* txtToPg_;
    struct FontLabels {
        QPushButton* button;
        QLabel* name;
        QLabel* size;
        QLabel* bold;
        QLabel* italic;
    };
    std::array<FontLabels, 5> fontLabels_;
};

// Shows the one "Print Format Setting" dialog without waiting for it; a
// dialog already open only comes forward and reads nothing again. A caller
// that names a report id sets it; one that names none shows the dialog for
// the id set last (0 before any).
FrmPrnFrmtSet* ShowListPrintSettings(Session& session, QWidget* from,
                                     std::optional<long long> reportId = std::nullopt);

}  // namespace hal
