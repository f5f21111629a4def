#include "platform/qt_prompter.h"

#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace hal {

int titleBarWidth(const QString& title) {
    // The title's text, the window's icon before it and the three buttons
    // of the title bar after it.
    constexpr int kTitleBarExtras = 160;
    QFont font = QApplication::font();
    font.setBold(true);  // title bars commonly use a bold face
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
}

namespace {

class WholeTitles : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::WindowTitleChange)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || qobject_cast<QMessageBox*>(w) || w->windowTitle().isEmpty()) return false;
        // A window not yet shown is widened when it shows: sized now, before
        // its layout has sized it, it would keep the width of its title as
        // its minimum and cut off whatever is wider.
        if (event->type() == QEvent::WindowTitleChange && !w->isVisible()) return false;
        const bool window =
            w->isWindow() && (w->windowType() == Qt::Dialog || w->windowType() == Qt::Window);
        if (!window && !qobject_cast<QMdiSubWindow*>(w)) return false;
        const int needed = titleBarWidth(w->windowTitle());
        if (w->width() >= needed) return false;
        if (w->maximumWidth() < needed) w->setMaximumWidth(needed);
        w->setMinimumWidth(needed);
        w->resize(needed, w->height());
        return false;
    }
};

}  // namespace

void showWholeTitles(QObject* application) {
    application->installEventFilter(new WholeTitles(application));
}

void fitTitle(QMessageBox& box) {
    // A message box sizes itself to its text alone; a spanning spacer in its
    // grid keeps it as wide as its title needs.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

namespace {

// The boxes sit over the main window, which takes the keys back when one is
// answered. A window of its own beside it that asks (a settings window shown
// without waiting) owns its boxes instead and takes the keys back itself, so
// that the clerk's next keys reach the window the question was about, not a
// screen of the main window behind it.
class BoxOwner {
  public:
    explicit BoxOwner(QWidget* mainWindow) : owner_(mainWindow) {
        QWidget* asker = QApplication::activeWindow();
        if (!mainWindow || !asker || asker == mainWindow->window() || asker->isModal() ||
            QApplication::activeModalWidget())
            return;
        owner_ = asker_ = asker;
    }
    ~BoxOwner() {
        if (asker_ && asker_->isVisible() && QApplication::activeWindow() != asker_)
            asker_->activateWindow();
    }
    BoxOwner(const BoxOwner&) = delete;
    BoxOwner& operator=(const BoxOwner&) = delete;

    QWidget* widget() const { return owner_; }

  private:
    QWidget* owner_;
    QPointer<QWidget> asker_;
};

}  // namespace

MsgAnswer QtPrompter::message(const QString& text, const QString& title, MsgIcon icon,
                              MsgButtons buttons) {
    const BoxOwner owner(parent_);
    QMessageBox box(owner.widget());
    box.setWindowTitle(title);
    // The stored texts use CR line breaks; Qt shows LF.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    switch (icon) {
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::None:
            break;
    }
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNoDefaultNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            break;
    }
    fitTitle(box);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        default:
            return MsgAnswer::Ok;
    }
}

std::optional<QString> QtPrompter::input(const QString& prompt, const QString& title,
                                         const QString& defaultText, bool password) {
    const BoxOwner owner(parent_);
    QInputDialog dialog(owner.widget());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(defaultText);
    // Enter in the box answers the question instead of moving on to OK.
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>()) {
        setControlTag(box, QStringLiteral("NOENTER"));
        if (password) kit::passwordBox(box);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPrompter::askPassword(const PasswordDialog& asked) {
    QDialog dialog(parent_);
    dialog.setObjectName(asked.name);
    dialog.setWindowTitle(asked.title);
    auto* prompt = kit::label(&dialog, QStringLiteral("lblPassword"), asked.prompt);
    QLineEdit* box = kit::textBox(&dialog, QStringLiteral("txtPassword"));
    kit::passwordBox(box);
    box->setMaxLength(50);
    selectAllOnFocus(box);
    prompt->setBuddy(box);
    // Enter in the box answers, as OK does; OK is the only button.
    setControlTag(box, QStringLiteral("NOENTER"));
    QPushButton* ok = kit::button(&dialog, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(prompt);
    layout->addWidget(box);
    layout->addStretch();
    layout->addWidget(ok, 0, Qt::AlignRight);
    kit::place(&dialog, asked.leftTwips, asked.topTwips, asked.widthTwips, asked.heightTwips);
    box->setFocus();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return box->text();
}

QString QtPrompter::openFileName(const QString& title, const QString& folder,
                                 const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, title, folder, filter);
}

QString QtPrompter::saveFileName(const QString& title, const QString& folder,
                                 const QString& filter) {
    return QFileDialog::getSaveFileName(parent_, title, folder, filter);
}

QString QtPrompter::folderName(const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent_, title, folder);
}

}  // namespace hal
