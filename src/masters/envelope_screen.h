// "Evlop Print Setting": the font, colour, margins and orientation of the
// company's envelopes, opened from the company preferences; and the envelope
// print on the default printer.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <functional>
#include <optional>

#include "printing/envelope_print.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hal {

class Prompter;
class Session;

class frmEvlopSet : public QDialog {
    Q_OBJECT
  public:
    frmEvlopSet(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    // The font and colour dialogs; tests answer them.
    std::function<std::optional<QFont>(const QFont& current)> chooseFont;
    std::function<std::optional<QColor>(const QColor& current)> chooseColour;

    // Checks a margin box as leaving it does: the message shown and the
    // focus kept in the box when the text is refused.
    bool validateMargin(QLineEdit* box);
    // "&Ok": checks the margin box it was pressed from, saves the company's
    // row and closes.
    void SaveClicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LoadEnvelopeSettings();
    void showColour();
    void selectFont();
    void selectColour();

    Session& session_;
    Prompter& prompter_;
    long long colour_ = 0;  // the RGB number to store

    QLabel* lblFontName_ = nullptr;
    QLabel* lblFontSize_ = nullptr;
    QLabel* lblFontBold_ = nullptr;
    QLabel* lblFontItalic_ = nullptr;
    QLabel* lblFontColor_ = nullptr;
    QLineEdit* txtTopMrgn_ = nullptr;
    QLineEdit* txtLeftMrgn_ = nullptr;
    QComboBox* CmbOrientation_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    // The margin box the focus left for "&Ok", whose check the press runs.
    QLineEdit* boxLeftForOk_ = nullptr;
};

// Prints the account's address on an envelope on the default printer.
void PrintEnvelopeOnDefaultPrinter(Session& session, long long actId, Prompter& prompter);

}  // namespace hal
