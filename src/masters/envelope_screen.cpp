#include "masters/envelope_screen.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "printing/printer_canvas.h"

namespace hal {

namespace {

QString trueFalse(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The colour as its RGB number: red + green x 256 + blue x 65536.
long long rgbNumber(const QColor& c) {
    return c.red() + c.green() * 256LL + c.blue() * 65536LL;
}

QColor colourOf(long long rgb) {
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

}  // namespace

frmEvlopSet::frmEvlopSet(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), session_(session), prompter_(prompter) {
    setObjectName(QStringLiteral("frmEvlopSet"));
    setWindowTitle(QStringLiteral("Evlop Print Setting"));
    kit::place(this, 200, 2500, 7590, 4365);

    lblFontName_ = kit::label(this, QStringLiteral("lblFontName"));
    lblFontSize_ = kit::label(this, QStringLiteral("lblFontSize"));
    lblFontBold_ = kit::label(this, QStringLiteral("lblFontBold"));
    lblFontItalic_ = kit::label(this, QStringLiteral("lblFontItalic"));
    lblFontColor_ = kit::label(this, QStringLiteral("lblFontColor"));
    lblFontColor_->setAutoFillBackground(true);
    lblFontColor_->setMinimumWidth(kit::twips(1000));
    auto* cmdShowF = kit::button(this, QStringLiteral("cmdShowF"), QStringLiteral("&Select Font"));
    auto* cmdFColor = kit::button(this, QStringLiteral("cmdFColor"), QStringLiteral("Font Colo&r"));
    txtTopMrgn_ = kit::textBox(this, QStringLiteral("txtTopMrgn"));
    txtLeftMrgn_ = kit::textBox(this, QStringLiteral("txtLeftMrgn"));
    CmbOrientation_ = kit::combo(this, QStringLiteral("CmbOrientation"));
    CmbOrientation_->addItem(kEnvelopeLandscape, 0);
    CmbOrientation_->addItem(kEnvelopePortrait, 1);
    CmbOrientation_->setCurrentIndex(-1);
    dropDownOnFocus(CmbOrientation_);
    cmdOk_ = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    QPushButton* cmdOk = cmdOk_;
    auto* cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    for (QPushButton* b : {cmdShowF, cmdFColor, cmdOk, cmdCancel}) b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Font Name"), lblFontName_);
    form->addRow(QStringLiteral("Font Size"), lblFontSize_);
    form->addRow(QStringLiteral("Bold"), lblFontBold_);
    form->addRow(QStringLiteral("Italic"), lblFontItalic_);
    form->addRow(QStringLiteral("Colour"), lblFontColor_);
    form->addRow(QStringLiteral("Top Margin in inches"), txtTopMrgn_);
    form->addRow(QStringLiteral("Left Margin in inches"), txtLeftMrgn_);
    form->addRow(QStringLiteral("Page Oriontation "), CmbOrientation_);
    auto* fontButtons = new QHBoxLayout;
    fontButtons->addWidget(cmdShowF);
    fontButtons->addWidget(cmdFColor);
    fontButtons->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(fontButtons);
    layout->addLayout(buttons);
    kit::tabChain(
        {cmdShowF, cmdFColor, txtTopMrgn_, txtLeftMrgn_, CmbOrientation_, cmdOk, cmdCancel});

    chooseFont = [this](const QFont& current) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, current, this);
        return ok ? std::optional<QFont>(f) : std::nullopt;
    };
    chooseColour = [this](const QColor& current) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(current, this);
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };
    connect(cmdShowF, &QPushButton::clicked, this, &frmEvlopSet::selectFont);
    connect(cmdFColor, &QPushButton::clicked, this, &frmEvlopSet::selectColour);
    connect(cmdOk, &QPushButton::clicked, this, &frmEvlopSet::SaveClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Escape and the close box over settings not stored ask first; Cancel
    // drops them unasked.
    markSaveCommand(cmdOk);
    guardUnsavedWork(this);
    txtTopMrgn_->installEventFilter(this);
    txtLeftMrgn_->installEventFilter(this);
    cmdOk_->installEventFilter(this);

    LoadEnvelopeSettings();
}

void frmEvlopSet::LoadEnvelopeSettings() {
    const EnvelopeSettings s = readEnvelopeSettings(session_.cnSet, session_.intSelNewId);
    if (!s.stored) return;
    lblFontName_->setText(s.fontName);
    lblFontSize_->setText(s.fontSize);
    lblFontBold_->setText(s.fontBold);
    lblFontItalic_->setText(s.fontItalic);
    colour_ = s.fontColour.trimmed().toLongLong();
    showColour();
    txtTopMrgn_->setText(QString::number(s.topMargin));
    txtLeftMrgn_->setText(QString::number(s.leftMargin));
    if (!s.pageOrientation.isEmpty())
        CmbOrientation_->setCurrentIndex(CmbOrientation_->findText(s.pageOrientation));
}

void frmEvlopSet::showColour() {
    QPalette p = lblFontColor_->palette();
    p.setColor(QPalette::Window, colourOf(colour_));
    lblFontColor_->setPalette(p);
}

void frmEvlopSet::selectFont() {
    QFont current(lblFontName_->text());
    const double size = lblFontSize_->text().toDouble();
    if (size > 0) current.setPointSizeF(size);
    const std::optional<QFont> f = chooseFont ? chooseFont(current) : std::nullopt;
    if (!f) return;
    lblFontName_->setText(f->family());
    lblFontSize_->setText(QString::number(f->pointSizeF()));
    lblFontBold_->setText(trueFalse(f->bold()));
    lblFontItalic_->setText(trueFalse(f->italic()));
}

void frmEvlopSet::selectColour() {
    const std::optional<QColor> c = chooseColour ? chooseColour(colourOf(colour_)) : std::nullopt;
    if (!c) return;
    colour_ = rgbNumber(*c);
    showColour();
}

bool frmEvlopSet::validateMargin(QLineEdit* box) {
    const std::optional<Refusal> refusal = checkMarginText(box->text(), box == txtTopMrgn_);
    if (!refusal) return true;
    // The box takes the focus back once the message has closed.
    refusal->message.showOn(prompter_);
    takeFocusBackLater(box);
    return false;
}

// Leaving a margin box checks it, unless the focus goes to "&Cancel", to
// "&Ok" (which checks the box it was pressed from) or out of the window (a
// message box of this screen).
bool frmEvlopSet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdOk_ && event->type() == QEvent::FocusOut) boxLeftForOk_ = nullptr;
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusOut) {
        auto* focus = static_cast<QFocusEvent*>(event);
        QWidget* next = QApplication::focusWidget();
        const bool toOk = next == cmdOk_;
        const bool toButton = toOk || (next && next->window() == this &&
                                       next->objectName() == QLatin1String("cmdCancel"));
        if (focus->reason() != Qt::ActiveWindowFocusReason &&
            focus->reason() != Qt::PopupFocusReason && !toButton && isVisible() &&
            !takingFocusBack())
            validateMargin(box);
        if (toOk) boxLeftForOk_ = box;
    }
    return QDialog::eventFilter(watched, event);
}

void frmEvlopSet::SaveClicked() {
    // Only the margin box that "&Ok" was pressed from is checked: a box the
    // clerk never entered is stored as it stands (0 when empty), and the
    // envelope print refuses a margin that narrow. A click takes the focus
    // from the box to the button; the access key leaves it in the box.
    QLineEdit* from = std::exchange(boxLeftForOk_, nullptr);
    if (!from && (focusWidget() == txtTopMrgn_ || focusWidget() == txtLeftMrgn_))
        from = static_cast<QLineEdit*>(focusWidget());
    if (from && !validateMargin(from)) return;
    EnvelopeSettings s;
    s.fontName = lblFontName_->text();
    s.fontSize = lblFontSize_->text();
    s.fontColour = QString::number(colour_);
    s.fontBold = lblFontBold_->text();
    s.fontItalic = lblFontItalic_->text();
    s.topMargin = leadingNumber(txtTopMrgn_->text());
    s.leftMargin = leadingNumber(txtLeftMrgn_->text());
    s.pageOrientation = CmbOrientation_->currentText();
    const WriteResult saved = saveEnvelopeSettings(session_.cnSet, session_.intSelNewId, s);
    if (!saved.ok)
        prompter_.message(QStringLiteral("Populating ") + QString::number(saved.error.number) +
                              u' ' + saved.message(),
                          kEnvelopeMessageTitle, MsgIcon::Information);
    accept();
}

void PrintEnvelopeOnDefaultPrinter(Session& session, long long actId, Prompter& prompter) {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<PainterCanvas> canvas;
    PrintEnvelope(actId, session.intSelNewId, session.cnMst, session.cnSet,
                  [&]() -> PrinterCanvas* {
                      const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
                      if (defaultPrinter.isNull()) return nullptr;
                      printer =
                          std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);
                      canvas = std::make_unique<PainterCanvas>(printer.get());
                      return canvas->isActive() ? canvas.get() : nullptr;
                  })
        .show(prompter);
}

}  // namespace hal

#include "moc_envelope_screen.cpp"
