/*
 * Shows the choice of print destination, print mode and file name, and reads it back as a
 * `PrintOutput`. The constructor builds the widgets from the options and keeps the few flags
 * needed later; after that, toggling a destination runs `optionChosen()`, which enables, greys or
 * hides the dependent controls. The choice is not stored: `output()` reads it from the buttons
 * when asked, and `check()` judges that reading. The Screen, Printer and File buttons and the name
 * box exist even when not offered, merely hidden, while the email, preview and mode controls stay
 * null and must be tested before use.
 */
#include "printing/print_output_frame_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

// The braces set the first field of the options and leave the rest at their defaults, so
// `withEmail` has to stay the first field.
PrintOutputFrame::PrintOutputFrame(bool withEmail, QWidget* parent)
    : PrintOutputFrame(PrintOutputOptions{withEmail}, parent) {}

PrintOutputFrame::PrintOutputFrame(const PrintOutputOptions& options, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("fraOutput"));
    auto* destination =
        kit::named<QGroupBox>(this, QStringLiteral("fraDestination"), options.destinationCaption);
    // The text is taken by value because `remove` edits it: "&File" becomes "File" when access
    // keys are off. The captions for email, the file name and the print modes do not pass through
    // here.
    const auto caption = [&options](QString text) {
        return options.accessKeys ? text : text.remove(QLatin1Char('&'));
    };
    optScreen_ =
        kit::option(destination, QStringLiteral("optScreen"), caption(options.screenCaption));
    optPrinter_ =
        kit::option(destination, QStringLiteral("optPrinter"), caption(options.printerCaption));
    optFile_ = kit::option(destination, QStringLiteral("optFile"), caption(options.fileCaption));
    // The cast gives both branches of the conditional a common type, which two different layout
    // pointers lack.
    QBoxLayout* destLayout = options.destinationsInRow
                                 ? static_cast<QBoxLayout*>(new QHBoxLayout(destination))
                                 : new QVBoxLayout(destination);
    destLayout->addWidget(optScreen_);
    destLayout->addWidget(optPrinter_);
    destLayout->addWidget(optFile_);
    if (options.withEmail) {
        optEmail_ = kit::option(destination, QStringLiteral("OptEmail"), QStringLiteral("&Email"));
        destLayout->addWidget(optEmail_);
    }
    // The position is worked out while the printer button is still in the layout. With a printer,
    // preview goes last; without one, index 1 gives Screen, Preview, Printer, File, and removing
    // Printer below leaves Screen, Preview, File. Moving that removal up would not change this
    // order, but adding buttons before this point could.
    if (options.withPreview) {
        optPreview_ =
            kit::option(destination, QStringLiteral("optPreview"), caption(options.previewCaption));
        // Without the printer, preview takes its place.
        destLayout->insertWidget(options.withPrinter ? destLayout->count() : 1, optPreview_);
    }
    if (!options.withPrinter) {
        destLayout->removeWidget(optPrinter_);
        optPrinter_->hide();
    }

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(destination, 0, 0);
    if (options.withPrintMode) {
        fraPrintMode_ = kit::named<QGroupBox>(this, QStringLiteral("fraPrintMode"),
                                              QStringLiteral("Print Mode"));
        auto* modeLayout = new QVBoxLayout(fraPrintMode_);
        // The buttons are appended in the order of `options.textModes`, so an index in
        // `optTextModes_` is the number `output()` reports as `textMode`. Inside the loop
        // `caption` is the pair's text and hides the lambda above.
        for (const auto& [name, caption] : options.textModes) {
            optTextModes_.append(kit::option(fraPrintMode_, name, caption));
            modeLayout->addWidget(optTextModes_.last());
        }
        optWinMode_ =
            kit::option(fraPrintMode_, QStringLiteral("optWinMode"), options.windowModeCaption);
        // Window Mode goes below the text modes when the first of them is preselected, otherwise
        // above them.
        modeLayout->insertWidget(options.firstTextModeChosen ? modeLayout->count() : 0,
                                 optWinMode_);
        // In the other case no mode is checked here, and `output()` reports `PrinterMode::None`
        // until the user picks one.
        if (options.firstTextModeChosen && !optTextModes_.isEmpty())
            optTextModes_.first()->setChecked(true);
        // Tab comes to the modes in the order they stand, whichever was made first.
        for (int i = 1; i < modeLayout->count(); ++i)
            setTabOrder(modeLayout->itemAt(i - 1)->widget(), modeLayout->itemAt(i)->widget());
        grid->addWidget(fraPrintMode_, 0, 1);
    }

    txtFileName_ = kit::textBox(this, QStringLiteral("txtFileName"));
    lblFileName_ = kit::label(this, QStringLiteral("lblFileName"), options.fileNameCaption);
    lblFileName_->setBuddy(txtFileName_);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(lblFileName_);
    fileRow->addWidget(txtFileName_, 1);
    grid->addLayout(fileRow, 1, 0, 1, 2);
    // A name box makes sense only where File is offered, so both options must agree. The flags for
    // showing and clearing the box build on this result.
    withFileName_ = options.withFileName && options.withFile;
    if (!options.withFile) {
        destLayout->removeWidget(optFile_);
        optFile_->hide();
    }
    fileNameOnlyForFile_ = withFileName_ && options.fileNameOnlyForFile;
    fileNameAlwaysEnabled_ = options.fileNameAlwaysEnabled;
    fileNameClearedOnChoice_ = withFileName_ && options.fileNameClearedOnChoice;
    previewKeepsTheOthers_ = options.previewKeepsTheOthers;
    if (fileNameOnlyForFile_) {
        kit::keepPlaceWhenHidden(lblFileName_);
        kit::keepPlaceWhenHidden(txtFileName_);
    }
    if (!withFileName_) {
        lblFileName_->hide();
        txtFileName_->hide();
    }

    // A change of destination reports twice, once for the button switched off and once for the one
    // switched on. That does no harm, as `optionChosen()` works from the current state.
    for (QRadioButton* o : {optScreen_, optPrinter_, optFile_})
        connect(o, &QRadioButton::toggled, this, &PrintOutputFrame::optionChosen);
    if (fileNameClearedOnChoice_) selectAllOnFocus(txtFileName_);
    if (fileNameClearedOnChoice_)
        for (QRadioButton* o : {optScreen_, optPrinter_, optFile_})
            connect(o, &QRadioButton::toggled, this, [this](bool on) {
                if (on) txtFileName_->clear();
            });
    // Slots run in the order they were connected, so this must follow the connection to
    // `optionChosen()`: the box has to be shown and enabled before it can take the focus.
    if (withFileName_ && (options.fileNameFocusedOnFile || fileNameClearedOnChoice_))
        focusFileNameOnFile();
    if (optEmail_)
        connect(optEmail_, &QRadioButton::toggled, this, &PrintOutputFrame::optionChosen);
    // With `screenChosen` false this changes nothing and sends no signal, hence the direct call
    // that follows to set the initial state of the controls.
    optScreen_->setChecked(options.screenChosen);
    optionChosen();
}

void PrintOutputFrame::focusFileNameOnFile() {
    connect(optFile_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        txtFileName_->setFocus();
        // An arrow key that chose "File" gives the focus to the option once
        // the option has told it is chosen: the name box takes it back then.
        QTimer::singleShot(0, txtFileName_, [this] {
            // Both conditions are tested again because the user may have moved on by then; the
            // focus is taken only from the File option itself.
            if (optFile_->isChecked() && optFile_->hasFocus()) txtFileName_->setFocus();
        });
    });
}

// Brings the print mode box and the file name controls in line with the destination. Preview is
// not connected to it; it is reached through the signal of the button that preview switches off.
void PrintOutputFrame::optionChosen() {
    // The destination left for the preview says so once the preview is
    // already chosen.
    if (previewKeepsTheOthers_ && optPreview_ && optPreview_->isChecked()) return;
    if (fraPrintMode_) fraPrintMode_->setEnabled(optPrinter_->isChecked());
    if (fileNameOnlyForFile_) {
        lblFileName_->setVisible(optFile_->isChecked());
        txtFileName_->setVisible(optFile_->isChecked());
    } else {
        txtFileName_->setEnabled(fileNameAlwaysEnabled_ || optFile_->isChecked());
    }
}

// With nothing chosen, or with preview chosen, the destination keeps its default, Screen;
// `preview` tells these two apart.
PrintOutput PrintOutputFrame::output() const {
    PrintOutput out;
    if (optPrinter_->isChecked())
        out.destination = OutputDestination::Printer;
    else if (optFile_->isChecked())
        out.destination = OutputDestination::File;
    else if (optEmail_ && optEmail_->isChecked())
        out.destination = OutputDestination::Email;
    // The mode is read even when its box is greyed, and so is the file name below, so a caller
    // must look at the destination first. With the second text mode checked, the result is `Text`
    // with `textMode` 1.
    if (optWinMode_ && optWinMode_->isChecked()) out.mode = PrinterMode::Window;
    for (int i = 0; i < optTextModes_.size(); ++i) {
        if (!optTextModes_[i]->isChecked()) continue;
        out.mode = PrinterMode::Text;
        out.textMode = i;
    }
    out.fileName = txtFileName_->text();
    out.preview = optPreview_ && optPreview_->isChecked();
    return out;
}

bool PrintOutputFrame::check(Prompter& prompter) {
    if (!withFileName_) return true;  // the window names its file itself
    if (std::optional<PrintMessage> m = CheckPrintOutput(output())) {
        prompter.message(m->text, m->title, m->icon);
        focusFileName();
        return false;
    }
    return true;
}

void PrintOutputFrame::focusFileName() {
    txtFileName_->setFocus();
}

}  // namespace hal

#include "moc_print_output_frame_screen.cpp"
