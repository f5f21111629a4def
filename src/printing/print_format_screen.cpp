/*
 * Lets the user pick a document and choose its graphic and text print formats. Choosing a document
 * fills both format combos from the catalogue and selects the company's stored choices; choosing a
 * graphic format fills its description, file and heading. docId_ and graphicFormatId_ carry the
 * current document and graphic format between these steps, so documentChosen has to set docId_
 * before graphicChosen reads a heading. save() gathers the widgets into one PrintFormatChoice,
 * leaves the writing to SavePrintFormatChoice and reports the outcome.
 */
#include "printing/print_format_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "printing/print_formats.h"
#include "printing/print_settings.h"
#include "schema/column_limits_screen.h"

namespace hal {
namespace {

void fillFormats(QComboBox* combo, const QList<FormatEntry>& formats) {
    combo->clear();
    for (const FormatEntry& f : formats) combo->addItem(f.userName, f.frmtListId);
    // A combo selects the first item added to it while empty; -1 undoes this, so that a document
    // without a stored choice does not seem to have one.
    combo->setCurrentIndex(-1);
}

}  // namespace

FrmPrntFrmt::FrmPrntFrmt(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmPrntFrmt"));
    setWindowTitle(QStringLiteral("Document Print Format Definition"));
    kit::place(this, 1800, 1800, 8295, 4775);

    lstPrnt_ = kit::named<QListWidget>(this, QStringLiteral("lstPrnt"));
    cboPrnt_ = kit::combo(this, QStringLiteral("cboPrnt"));
    cboPrnt_->setEditable(true);  // its text is the format's new display name
    cboPrnt_->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is the new name as it stands: no completion from the
    // other formats' names.
    cboPrnt_->setCompleter(nullptr);
    txtPrnt_ = kit::textBox(this, QStringLiteral("txtPrnt"));
    txtPrnt_->setReadOnly(true);
    lblFile_ = kit::named<QLabel>(this, QStringLiteral("lblFile"));
    txtNewName_ = kit::textBox(this, QStringLiteral("txtNewName"));
    limitToColumn(txtNewName_, schema::Role::CompanySettings, QStringLiteral("PrnFrmt"),
                  QStringLiteral("RptHdng"));
    cboText_ = kit::combo(this, QStringLiteral("cboText"));
    cmdSave_ = kit::button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdClose_ = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Document Name"), this), 0, 0);
    grid->addWidget(lstPrnt_, 1, 0, 7, 1);
    grid->addWidget(new QLabel(QStringLiteral("Graphics Print Format"), this), 0, 1);
    grid->addWidget(cboPrnt_, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Print Format Description"), this), 2, 1);
    grid->addWidget(txtPrnt_, 3, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("File:"), this), 4, 1);
    grid->addWidget(lblFile_, 4, 2);
    grid->addWidget(new QLabel(QStringLiteral("New Name"), this), 5, 1);
    grid->addWidget(txtNewName_, 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("Text Print Format"), this), 6, 1);
    grid->addWidget(cboText_, 6, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdClose_);
    grid->addLayout(buttons, 8, 0, 1, 3);

    connect(cmdSave_, &QPushButton::clicked, this, [this] { save(); });
    // Closes whatever the window holds, without a question.
    connect(cmdClose_, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(cmdClose_);
    loadDocuments();
    // Connected only after the names are loaded, so filling the list cannot call documentChosen.
    connect(lstPrnt_, &QListWidget::currentRowChanged, this, [this] { documentChosen(); });
    connect(cboPrnt_, &QComboBox::currentIndexChanged, this, [this] { graphicChosen(); });
    if (lstPrnt_->count() > 0) {
        lstPrnt_->setCurrentRow(0);
        documentChosen();
    }
}

void FrmPrntFrmt::loadDocuments() {
    const QStringList names = ReadFormListNames(session_.cnDatSet);
    // A failed read gives an empty list too, so it ends in this same message.
    if (names.isEmpty()) {
        appPrompter().message(QStringLiteral("Sorry no records"), QStringLiteral("Print Format"),
                              MsgIcon::Information);
        return;
    }
    lstPrnt_->addItems(names);
}

void FrmPrntFrmt::documentChosen() {
    QListWidgetItem* item = lstPrnt_->currentItem();
    if (!item) return;
    const std::optional<FormListEntry> doc = FindFormListEntry(session_.cnDatSet, item->text());
    if (!doc) {
        appPrompter().message(QStringLiteral("NO records"), kAppTitle, MsgIcon::Information);
        return;
    }
    docId_ = doc->docId;
    {
        // Clearing, filling and selecting can each change the current index; with signals on,
        // graphicChosen would run for those passing states and query the database for them.
        const QSignalBlocker block(cboPrnt_);
        fillFormats(cboPrnt_, ReadFormats(session_.cnDatSet, docId_, QStringLiteral("W")));
        WriteResult read;
        // findData gives -1 for an id no item carries, such as the 0 that stands for no stored
        // choice, and the combo then stays unselected.
        cboPrnt_->setCurrentIndex(cboPrnt_->findData(ReadChosenFormatId(
            session_.cnSet, session_.intSelNewId, kFormatTemplate, docId_, read)));
        read.show(appPrompter());
    }
    // Called directly because the signal was blocked; it also has to run when nothing is selected,
    // to empty the previous document's details.
    graphicChosen();
    fillFormats(cboText_, ReadFormats(session_.cnDatSet, docId_, QStringLiteral("T")));
    WriteResult read;
    cboText_->setCurrentIndex(cboText_->findData(
        ReadChosenFormatId(session_.cnSet, session_.intSelNewId, kFormatText, docId_, read)));
    read.show(appPrompter());
}

void FrmPrntFrmt::graphicChosen() {
    // Each item's data is its FrmtListId. No selection gives 0, which skips the catalogue read and
    // clears the details below.
    graphicFormatId_ = cboPrnt_->currentIndex() >= 0 ? cboPrnt_->currentData().toLongLong() : 0;
    const std::optional<FormatEntry> format =
        graphicFormatId_ != 0 ? ReadFormat(session_.cnDatSet, graphicFormatId_) : std::nullopt;
    if (!format) {
        // save() sends the combo's text as the format's new name, so text left over without a
        // selected item is blanked. With an item selected whose format cannot be read, the text
        // stays.
        if (cboPrnt_->currentIndex() < 0) cboPrnt_->setEditText(QString());
        txtPrnt_->clear();
        txtNewName_->clear();
        lblFile_->clear();
        return;
    }
    txtPrnt_->setText(format->description);
    lblFile_->setText(format->fileName);
    WriteResult read;
    txtNewName_->setText(ReadReportHeading(session_.cnSet, docId_, graphicFormatId_, read));
    read.show(appPrompter());
    // A long description or heading shows from its beginning.
    txtPrnt_->setCursorPosition(0);
    txtNewName_->setCursorPosition(0);
}

void FrmPrntFrmt::save() {
    QListWidgetItem* item = lstPrnt_->currentItem();
    if (!item) {
        appPrompter().message(QStringLiteral("Select one item form list "), kAppTitle,
                              MsgIcon::Information);
        return;
    }
    PrintFormatChoice choice;
    choice.companyId = session_.intSelNewId;
    choice.documentName = item->text();
    choice.graphicName = cboPrnt_->currentText();
    // Typing in the combo leaves the current index alone, so the text can be a new name while the
    // id still tells which format it is for: with format 12 chosen and its text retyped, the new
    // text goes out with id 12.
    choice.graphicFormatId = cboPrnt_->currentIndex() >= 0 ? graphicFormatId_ : 0;
    choice.heading = txtNewName_->text();
    choice.textFormatId = cboText_->currentIndex() >= 0 ? cboText_->currentData().toLongLong() : 0;
    const WriteResult saved = SavePrintFormatChoice(session_.cnDatSet, session_.cnSet, choice);
    if (!saved) {
        // A failure changes nothing in the window, so the entries can be corrected and saved
        // again.
        appPrompter().message(formatSaveFailure(saved), kTitleInformation, MsgIcon::Information);
        return;
    }
    // The list shows the name the catalogue now holds: an emptied combo renamed nothing.
    if (choice.graphicFormatId != 0 && !choice.graphicName.trimmed().isEmpty())
        cboPrnt_->setItemText(cboPrnt_->currentIndex(), choice.graphicName);
    appPrompter().message(QStringLiteral("Record saved"), kAppTitle, MsgIcon::Information);
}

}  // namespace hal

#include "moc_print_format_screen.cpp"
