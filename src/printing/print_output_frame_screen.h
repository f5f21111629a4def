// The output frame of the document print dialogs: "&Screen", "&Printer" with
// its "Print Mode" ("Window Mode" or "Text Mode"), "&File" with its file
// name, and, where a dialog mails, "&Email". A dialog places the frame, reads
// it as a PrintOutput and lets it check the file name before a run.
#pragma once

#include <QList>
#include <QPair>
#include <QWidget>

#include "printing/print_run.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace hal {

class Prompter;

// What a dialog's frame offers beside Screen, Printer and File.
struct PrintOutputOptions {
    bool withEmail = false;
    bool withPrintMode = true;  // "Print Mode": Window Mode and the text modes
    QString destinationCaption = QStringLiteral("Destination");
    // The text modes: object name and caption of each.
    QList<QPair<QString, QString>> textModes = {
        {QStringLiteral("optTextMode"), QStringLiteral("Text Mode")}};
    bool firstTextModeChosen = false;
    // "Screen" chosen as the window opens; without it no output is chosen
    // and OK shows the report on the screen.
    bool screenChosen = true;
    bool withPreview = false;  // "&Print Preview" after the other destinations
    // Choosing the preview leaves the print mode and the file name enabled
    // or greyed as the destination chosen before left them.
    bool previewKeepsTheOthers = false;
    // A report window whose file has a fixed name offers "&Screen", "&Print
    // Preview" and "&File" alone: no Printer and no file name box.
    bool withPrinter = true;
    bool withFileName = true;
    // A window that writes no file offers "&Screen" and "&Printer" alone.
    bool withFile = true;
    // The file name's label and box show only while "&File" is chosen (and
    // keep their place meanwhile), where other windows grey the box.
    bool fileNameOnlyForFile = false;
    // The file name box takes a name whatever is chosen (it is read for
    // "File" alone), where other windows grey it.
    bool fileNameAlwaysEnabled = false;
    // Each change of destination empties the file name; choosing "File"
    // puts the cursor there, and the box selects its text on focus.
    bool fileNameClearedOnChoice = false;
    // Choosing "File" (by mouse, access key or arrow key) puts the cursor in
    // the file name box; else the focus stays on the option chosen.
    bool fileNameFocusedOnFile = false;
    QString screenCaption = QStringLiteral("&Screen");
    QString printerCaption = QStringLiteral("&Printer");
    QString fileCaption = QStringLiteral("&File");
    QString fileNameCaption = QStringLiteral("File Name");
    QString previewCaption = QStringLiteral("&Print Preview");
    // A few dialogs show it without an access key.
    QString windowModeCaption = QStringLiteral("&Window Mode");
    // The destinations carry their access keys; a few report windows show
    // them bare ("Screen", "Print Preview", "File").
    bool accessKeys = true;
    // The destinations stand side by side in one row, where a short window
    // has no room for them one under another.
    bool destinationsInRow = false;
};

class PrintOutputFrame : public QWidget {
    Q_OBJECT
  public:
    explicit PrintOutputFrame(bool withEmail, QWidget* parent = nullptr);
    explicit PrintOutputFrame(const PrintOutputOptions& options, QWidget* parent = nullptr);

    PrintOutput output() const;
    // File with an empty name, or one with a folder part or "..": "Please
    // enter correct file name." and the focus to the file name box. False
    // when the run must not go on.
    bool check(Prompter& prompter);
    void focusFileName();

  private:
    void optionChosen();
    void focusFileNameOnFile();

    QRadioButton* optScreen_;
    QRadioButton* optPrinter_;
    QRadioButton* optFile_;
    QRadioButton* optEmail_ = nullptr;
    QRadioButton* optPreview_ = nullptr;
    QGroupBox* fraPrintMode_ = nullptr;
    QRadioButton* optWinMode_ = nullptr;
    QList<QRadioButton*> optTextModes_;
    QLabel* lblFileName_;
    QLineEdit* txtFileName_;
    bool withFileName_ = true;
    bool fileNameOnlyForFile_ = false;
    bool fileNameAlwaysEnabled_ = false;
    bool fileNameClearedOnChoice_ = false;
    bool previewKeepsTheOthers_ = false;
};

}  // namespace hal
