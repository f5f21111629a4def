#include "printing/list_print_settings_screen.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "printing/printer_port.h"
#include "schema/column_limits_screen.h"

namespace hal {
namespace {

struct FontFrame {
    const char* caption;
    const char* button;
    const char* nameLabel;
    const char* sizeLabel;
    const char* boldLabel;
    const char* italicLabel;
};

const FontFrame kFontFrames[5] = {
    {"Company Font Settig", "cmdCompSet", "lblCompNameFnt", "lblCompNameFntSize",
     "lblCompNameFntBold", "lblCompNameFntItlc"},
    {"Company Address Font Setting", "cmdCompAddFntSet", "lblCompAddFnt", "lblCompAddFntSize",
     "lblCompAddFntBold", "lblCompAddFntItlc"},
    {"Report Font Setting", "cmdRptFntSet", "lblRptNameFnt", "lblRptNameFntSize",
     "lblRptNameFntBold", "lblRptNameFntItlc"},
    {"Column Head Font Setting", "cmdColHeadSet", "lblColHeadFnt", "lblColHeadFntSize",
     "lblColHeadFntBold", "lblColHeadFntItlc"},
    {"Column Detail Font Setting", "cmdColBodySet", "lblColBodyFnt", "lblColBodyFntSize",
     "lblColBodyFntBold", "lblColBodyFntItlc"},
};

QString yesNo(bool flag) {
    return flag ? QStringLiteral("Yes") : QStringLiteral("No");
}

// A stored margin comes back with every digit it was typed with, so that OK
// on an unchanged box stores the same figure again.
QString numberText(const std::optional<double>& v) {
    return v ? QString::number(*v, 'g', 15) : QString();
}

QString numberText(const std::optional<long long>& v) {
    return v ? QString::number(*v) : QString();
}

std::optional<PrintFontSet> platformFontDialog(QWidget* parent, const PrintFontSet& current) {
    QFont font(current.name);
    font.setPointSizeF(current.size);
    font.setBold(current.bold);
    font.setItalic(current.italic);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (!ok) return std::nullopt;
    return PrintFontSet{chosen.family(), chosen.pointSizeF(), chosen.bold(), chosen.italic()};
}

}  // namespace

FrmPrnFrmtSet::FrmPrnFrmtSet(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmPrnFrmtSet"));
    setWindowTitle(QStringLiteral("Print Format Setting"));
    kit::place(this, 250, 0, 9495, 6240);
    chooseFont_ = [this](const PrintFontSet& current) { return platformFontDialog(this, current); };

    auto* grid = new QGridLayout(this);
    auto* printerFrame = new QGroupBox(QStringLiteral("Printer Setting"), this);
    auto* printerLayout = new QHBoxLayout(printerFrame);
    cmbPrnName_ = kit::combo(printerFrame, QStringLiteral("cmbPrnName"));
    cmbPrnName_->setEditable(true);
    limitToColumn(cmbPrnName_, schema::Role::CompanySettings, QStringLiteral("RptPrnSet"),
                  QStringLiteral("PrnName"));
    printerLayout->addWidget(new QLabel(QStringLiteral("Printer Name :"), printerFrame));
    printerLayout->addWidget(cmbPrnName_, 1);
    dropDownOnFocus(cmbPrnName_);
    grid->addWidget(printerFrame, 0, 0, 1, 2);

    auto* orientationFrame = new QGroupBox(QStringLiteral("Paper Orentation"), this);
    auto* orientationLayout = new QHBoxLayout(orientationFrame);
    optPortait_ =
        kit::option(orientationFrame, QStringLiteral("optPortait"), QStringLiteral("&Portait"));
    optLandScape_ =
        kit::option(orientationFrame, QStringLiteral("optLandScape"), QStringLiteral("&Landscape"));
    orientationLayout->addWidget(optPortait_);
    orientationLayout->addWidget(optLandScape_);
    grid->addWidget(orientationFrame, 0, 2);

    auto* marginFrame = new QGroupBox(QStringLiteral("Paper Margin"), this);
    auto* marginLayout = new QGridLayout(marginFrame);
    txtTopMargin_ = kit::textBox(marginFrame, QStringLiteral("txtTopMargin"));
    txtBotMargin_ = kit::textBox(marginFrame, QStringLiteral("txtBotMargin"));
    marginLayout->addWidget(new QLabel(QStringLiteral("Top Margin :"), marginFrame), 0, 0);
    marginLayout->addWidget(txtTopMargin_, 0, 1);
    marginLayout->addWidget(new QLabel(QStringLiteral("Left Margin :"), marginFrame), 1, 0);
    marginLayout->addWidget(txtBotMargin_, 1, 1);
    grid->addWidget(marginFrame, 1, 0);

    for (int set = 0; set < 5; ++set) {
        const FontFrame& f = kFontFrames[set];
        auto* frame = new QGroupBox(QString::fromLatin1(f.caption), this);
        auto* layout = new QGridLayout(frame);
        FontLabels& labels = fontLabels_[set];
        labels.button =
            kit::button(frame, QString::fromLatin1(f.button), QStringLiteral("Set Font Style"));
        labels.name = kit::label(frame, QString::fromLatin1(f.nameLabel));
        labels.size = kit::label(frame, QString::fromLatin1(f.sizeLabel));
        labels.bold = kit::label(frame, QString::fromLatin1(f.boldLabel));
        labels.italic = kit::label(frame, QString::fromLatin1(f.italicLabel));
        layout->addWidget(new QLabel(QStringLiteral("Font Name :"), frame), 0, 0);
        layout->addWidget(labels.name, 0, 1);
        layout->addWidget(new QLabel(QStringLiteral("Font Size :"), frame), 1, 0);
        layout->addWidget(labels.size, 1, 1);
        layout->addWidget(
            new QLabel(set == 0 ? QStringLiteral("Font Bold :") : QStringLiteral("Font Bold"),
                       frame),
            2, 0);
        layout->addWidget(labels.bold, 2, 1);
        layout->addWidget(new QLabel(QStringLiteral("Font Italic :"), frame), 3, 0);
        layout->addWidget(labels.italic, 3, 1);
        layout->addWidget(labels.button, 4, 0, 1, 2);
        grid->addWidget(frame, 1 + (set + 1) / 3, (set + 1) % 3);
        connect(labels.button, &QPushButton::clicked, this, [this, set] { setFontStyle(set); });
    }

    auto* pageFrame = new QGroupBox(QStringLiteral("Page Range"), this);
    auto* pageLayout = new QHBoxLayout(pageFrame);
    txtFrPg_ = kit::textBox(pageFrame, QStringLiteral("txtFrPg"));
    txtToPg_ = kit::textBox(pageFrame, QStringLiteral("txtToPg"));
    pageLayout->addWidget(new QLabel(QStringLiteral("From :"), pageFrame));
    pageLayout->addWidget(txtFrPg_);
    pageLayout->addWidget(new QLabel(QStringLiteral("To :"), pageFrame));
    pageLayout->addWidget(txtToPg_);
    grid->addWidget(pageFrame, 3, 0, 1, 2);

    auto* cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&OK"));
    auto* cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 2);
    connect(cmdOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Escape and the close box over settings not stored ask first; Cancel
    // drops them unasked.
    markSaveCommand(cmdOk);
    guardUnsavedWork(this);
}

void FrmPrnFrmtSet::showEvent(QShowEvent* event) {
    // Shown again while open, the dialog is only brought forward.
    if (!loaded_) {
        loaded_ = true;
        load();
    }
    QDialog::showEvent(event);
}

void FrmPrnFrmtSet::load() {
    const TextPrinterPort& port = port_ ? *port_ : textPrinterPort();
    cmbPrnName_->addItems(port.installedPrinters());
    WriteResult read;
    settings_ = LoadListPrintSettings(session_.cnSet, intOptTypePub, read);
    if (!read)
        appPrompter().message(QStringLiteral("DispInfo ") + listSettingsError(read),
                              QStringLiteral("Information"), MsgIcon::None);
    cmbPrnName_->setEditText(settings_.printerName);
    optPortait_->setChecked(settings_.orientation == kPortrait);
    optLandScape_->setChecked(settings_.orientation != kPortrait);
    txtTopMargin_->setText(numberText(settings_.topMargin));
    txtBotMargin_->setText(numberText(settings_.leftMargin));
    txtFrPg_->setText(numberText(settings_.fromPage));
    txtToPg_->setText(numberText(settings_.toPage));
    for (int set = 0; set < 5; ++set) showFont(set);
}

void FrmPrnFrmtSet::showFont(int set) {
    const PrintFontSet& f = settings_.fonts[set];
    fontLabels_[set].name->setText(f.name);
    fontLabels_[set].size->setText(QString::number(f.size));
    fontLabels_[set].bold->setText(yesNo(f.bold));
    fontLabels_[set].italic->setText(yesNo(f.italic));
}

void FrmPrnFrmtSet::setFontStyle(int set) {
    if (set < 0 || set >= 5) return;
    if (std::optional<PrintFontSet> chosen = chooseFont_(settings_.fonts[set])) {
        settings_.fonts[set] = *chosen;
        showFont(set);
    }
}

void FrmPrnFrmtSet::ok() {
    settings_.reportId = intOptTypePub;
    settings_.printerName = cmbPrnName_->currentText();
    settings_.orientation = optLandScape_->isChecked() ? kLandscape : kPortrait;
    settings_.topMargin = boxNumber(txtTopMargin_->text());
    settings_.leftMargin = boxNumber(txtBotMargin_->text());
    settings_.fromPage = static_cast<long long>(boxNumber(txtFrPg_->text()));
    settings_.toPage = static_cast<long long>(boxNumber(txtToPg_->text()));
    const WriteResult stored = StoreListPrintSettings(session_.cnSet, settings_);
    if (!stored)
        appPrompter().message(QStringLiteral("Ok Click ") + listSettingsError(stored),
                              QStringLiteral("Information"), MsgIcon::None);
    accept();
}

FrmPrnFrmtSet* ShowListPrintSettings(Session& session, QWidget* from,
                                     std::optional<long long> reportId) {
    static QPointer<FrmPrnFrmtSet> open;
    static long long lastReportId = 0;
    if (reportId) lastReportId = *reportId;
    if (open && &open->session() != &session) open = nullptr;
    if (!open) {
        // The program's window keeps it, whichever screen opened it first.
        open = new FrmPrnFrmtSet(session, from ? from->window() : nullptr);
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    open->intOptTypePub = lastReportId;
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

}  // namespace hal

#include "moc_list_print_settings_screen.cpp"
