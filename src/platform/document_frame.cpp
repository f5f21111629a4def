#include "platform/document_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

constexpr const char* kKeepLocked = "halKeepLocked";
constexpr const char* kEnabledByWindow = "halEnabledByWindow";

bool commandOn(DocMode mode, DocCommand c) {
    const bool entering = mode == DocMode::New || mode == DocMode::Edit;
    switch (c) {
        case DocCommand::Save:
        case DocCommand::SaveAndPrint:
            return entering;
        case DocCommand::Cancel:
        case DocCommand::Close:
            return true;
        case DocCommand::Edit:
        case DocCommand::Delete:
        case DocCommand::Print:
            return mode == DocMode::Showing;
        case DocCommand::New:
        case DocCommand::Search:
        case DocCommand::Next:
        case DocCommand::Previous:
            return !entering;
    }
    return false;
}

}  // namespace

// The command bar's area. Fitted to its buttons, it asks for the height of
// its rows of buttons and of the room they keep below them for the sideways
// scroll bar; a scroll area asks as well for the room of its upright scroll
// bar's arrows, which this bar never shows.
class CommandBarArea : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    bool fitsButtons = false;

    QSize minimumSizeHint() const override {
        QSize least = QScrollArea::minimumSizeHint();
        if (fitsButtons && widget())
            least.setHeight(widget()->sizeHint().height() + 2 * frameWidth());
        return least;
    }
};

QList<DocCommandButton> DocumentFrame::defaultCommands() {
    return {
        {DocCommand::New, QStringLiteral("CmdNew"), QStringLiteral("&New")},
        {DocCommand::Edit, QStringLiteral("CmdEdit"), QStringLiteral("&Edit")},
        {DocCommand::Save, QStringLiteral("CmdSave"), QStringLiteral("&Save")},
        {DocCommand::SaveAndPrint, QStringLiteral("CmdsavePrint"),
         QStringLiteral("S&ave && Print")},
        {DocCommand::Delete, QStringLiteral("CmdDelete"), QStringLiteral("&Delete")},
        {DocCommand::Search, QStringLiteral("CmdSearch"), QStringLiteral("Sea&rch")},
        {DocCommand::Cancel, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel")},
        {DocCommand::Close, QStringLiteral("cmdClose"), QStringLiteral("C&lose")},
        {DocCommand::Previous, QStringLiteral("cmdDown"), QStringLiteral("<")},
        {DocCommand::Next, QStringLiteral("cmdUp"), QStringLiteral(">")},
    };
}

QList<DocCommandButton> DocumentFrame::commandsWithPrint() {
    return defaultCommands() << DocCommandButton{DocCommand::Print, QStringLiteral("cmdPrint"),
                                                 QStringLiteral("&Print")};
}

DocumentFrame::DocumentFrame(QWidget* parent, const QList<DocCommandButton>& commands)
    : QWidget(parent) {
    setObjectName(QStringLiteral("documentFrame"));
    auto* outer = new QVBoxLayout(this);
    // A document has more fields than a small main window shows at once: the
    // header, lines and footer scroll, the command bar stays in view.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollDocument"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes from field to field; the areas follow the focus themselves.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* body = new QWidget(scroll);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(0, 0, 0, 0);

    headerArea_ = new QWidget(body);
    header_ = new QGridLayout(headerArea_);
    header_->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(headerArea_);

    grid_ = kit::named<EntryGrid>(body, QStringLiteral("Fg"));
    // The lines keep room for a few rows; the fields scroll instead.
    grid_->setMinimumHeight(kit::twips(1500));
    fields->addWidget(grid_, 1);

    footerArea_ = new QWidget(body);
    footer_ = new QGridLayout(footerArea_);
    footer_->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(footerArea_);
    scroll->setWidget(body);
    showWholeAtStart(scroll);
    outer->addWidget(scroll, 1);

    // The command bar stays in view below the fields. Its buttons narrow to
    // their captions where the window's given width needs it
    // (sizeFrameToScreen); a window made narrower still scrolls the bar
    // sideways, and Tab brings the button it reaches into view.
    QScrollArea* barArea = barArea_ = new CommandBarArea(this);
    barArea->setObjectName(QStringLiteral("scrollCommands"));
    barArea->setWidgetResizable(true);
    barArea->setFrameShape(QFrame::NoFrame);
    barArea->setFocusPolicy(Qt::NoFocus);
    barArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* barWidget = new QWidget(barArea);
    barWidget->setObjectName(QStringLiteral("commandBar"));
    auto* rows = new QVBoxLayout(barWidget);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    rows->addLayout(bar);
    secondRow_ = new QHBoxLayout;
    secondRow_->addStretch(1);
    rows->addLayout(secondRow_);
    firstRow_ = bar;
    for (const DocCommandButton& c : commands) {
        QPushButton* b = kit::button(barWidget, c.name, c.caption);
        b->setAutoDefault(false);
        buttons_.insert(c.command, b);
        if (c.command == DocCommand::Save) markSaveCommand(b);
        // Cancel and Close abandon the entry: they work while a field holds
        // what its own check would refuse.
        if (c.command == DocCommand::Cancel || c.command == DocCommand::Close) skipLeaveChecks(b);
        bar->addWidget(b);
        const DocCommand command = c.command;
        connect(b, &QPushButton::clicked, this,
                [this, command] { Q_EMIT commandRequested(command); });
    }
    extra_ = new QHBoxLayout;
    bar->addLayout(extra_);
    bar->addStretch(1);
    barArea->setWidget(barWidget);
    // Room below the buttons for the sideways scroll bar when it shows.
    rows->setContentsMargins(0, 0, 0, barArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    barArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    showWholeAtStart(barArea);
    outer->addWidget(barArea);

    // Enter moves the focus from field to field by itself, not through Tab:
    // whichever way the focus arrives, the field it reaches scrolls into view,
    // and so does the line's cell the cursor moves to.
    connect(qApp, &QApplication::focusChanged, this, [scroll, barArea](QWidget*, QWidget* now) {
        if (!now) return;
        for (QScrollArea* area : {scroll, barArea})
            if (area->widget()->isAncestorOf(now)) area->ensureWidgetVisible(now);
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, scroll](const QModelIndex& current) {
                if (!current.isValid() || !grid_->isVisible()) return;
                const QRect cell = grid_->visualRect(current);
                const QPoint centre = grid_->viewport()->mapTo(scroll->widget(), cell.center());
                scroll->ensureVisible(centre.x(), centre.y(), cell.width() / 2 + 4,
                                      cell.height() / 2 + 4);
            });

    setMode(DocMode::Idle);
}

void DocumentFrame::closeUpAreas() {
    layout()->setSpacing(0);
    grid_->parentWidget()->layout()->setSpacing(0);
    barArea_->fitsButtons = true;
    barArea_->updateGeometry();
}

void DocumentFrame::keepLocked(QWidget* field) {
    field->setProperty(kKeepLocked, true);
    // A label takes no input and is never locked: a figure shown in one (a
    // window's net) is not drawn greyed.
    if (qobject_cast<QLabel*>(field)) return;
    field->setEnabled(false);
}

bool DocumentFrame::leftForCancelOrClose(QWidget* control) {
    return leftFor(control, {DocCommand::Cancel, DocCommand::Close});
}

bool DocumentFrame::leftFor(QWidget* control, std::initializer_list<DocCommand> commands) {
    const auto* frame = screenOf(control)->findChild<DocumentFrame*>();
    const QWidget* now = QApplication::focusWidget();
    if (!frame || !now) return false;
    for (DocCommand c : commands)
        if (now == frame->button(c)) return true;
    return false;
}

void DocumentFrame::enabledByWindow(QWidget* field) {
    field->setProperty(kEnabledByWindow, true);
}

void DocumentFrame::releaseLocked(QWidget* field) {
    field->setProperty(kKeepLocked, false);
    field->setEnabled(isEditing());
}

void DocumentFrame::showEvent(QShowEvent* event) {
    if (!chainPlaced_) {
        chainPlaced_ = true;
        placeGridInFocusChain();
        fitCommandsToWidth();
    }
    QWidget::showEvent(event);
}

// The command bar fits the width given to the window: its buttons narrow to
// their captions, and where one row still needs more room the window's own
// commands go to a second row below the common ones.
void DocumentFrame::fitCommandsToWidth() {
    QWidget* screen = screenOf(this);
    const QSize start = screen ? startingSize(screen) : QSize();
    auto* bar = findChild<QWidget*>(QStringLiteral("commandBar"));
    if (!start.isValid() || !bar) return;
    fitButtonsToCaptions(bar);
    int room = start.width();
    for (const QWidget* w = this; w && w != screen->parentWidget(); w = w->parentWidget())
        if (const QLayout* l = w->layout())
            room -= l->contentsMargins().left() + l->contentsMargins().right();
    if (bar->layout()) bar->layout()->activate();
    if (bar->minimumSizeHint().width() <= room || extra_->count() == 0) return;
    firstRow_->removeItem(extra_);
    // The second row's stretch stands before its buttons where the bar
    // keeps them at the right, after them otherwise.
    secondRow_->insertLayout(commandsAtRight_ ? secondRow_->count() : 0, extra_);
    barArea_->updateGeometry();
}

void DocumentFrame::placeCommandsAtRight() {
    if (commandsAtRight_) return;
    commandsAtRight_ = true;
    // The first row's room goes before the buttons instead of after them.
    delete firstRow_->takeAt(firstRow_->count() - 1);
    firstRow_->insertStretch(0, 1);
}

// The grid is made before the screen adds its fields, and a screen adds
// header controls (its buttons beside the fields) after the footer's, so the
// focus chain would reach the lines first and mix header and footer. Tab and
// Enter run header fields, lines, footer, header buttons, each area in its
// own order. A screen that
// placed the grid in its chain itself (after a header field, or onto a tab
// of its own) keeps its order.
void DocumentFrame::placeGridInFocusChain() {
    if (grid_->parentWidget() != headerArea_->parentWidget()) return;
    // The controls that take Tab themselves, not the editors inside a date
    // box or a list, which follow their control.
    auto ownControl = [](QWidget* w, QWidget* area) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !area->isAncestorOf(w)) return false;
        for (QWidget* up = w->parentWidget(); up && up != area; up = up->parentWidget())
            if (up->focusPolicy() & Qt::TabFocus) return false;
        return true;
    };
    QList<QWidget*> header;
    QList<QWidget*> headerButtons;
    QList<QWidget*> footer;
    bool gridFirst = false;
    for (QWidget* w = headerArea_->nextInFocusChain(); w && w != headerArea_;
         w = w->nextInFocusChain()) {
        if (w == grid_ && header.isEmpty() && headerButtons.isEmpty()) gridFirst = true;
        if (ownControl(w, headerArea_))
            (qobject_cast<QPushButton*>(w) ? headerButtons : header) << w;
        if (ownControl(w, footerArea_)) footer << w;
    }
    if (!gridFirst || header.isEmpty()) return;
    // The header's buttons (links, pickers) follow the footer: Enter, which
    // presses a button it reaches, goes from the last header field to the
    // lines; the buttons keep their access keys.
    QWidget* previous = header.first();
    for (QWidget* w : header.mid(1) + QList<QWidget*>{grid_} + footer + headerButtons) {
        setTabOrder(previous, w);
        previous = w;
    }
}

void DocumentFrame::lockFields(QWidget* area, bool locked) {
    for (QWidget* w : area->findChildren<QWidget*>()) {
        // A several-line box (the narration) is a field too: an edited
        // document opens it as it opens the one-line boxes.
        const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QDateEdit*>(w) ||
                           (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QPushButton*>(w));
        if (!field) continue;
        if (w->parentWidget() && qobject_cast<QComboBox*>(w->parentWidget())) continue;
        if (w->property(kEnabledByWindow).toBool()) continue;
        w->setEnabled(!locked && !w->property(kKeepLocked).toBool());
        // F4 drops a list down (installing twice keeps one filter).
        if (auto* c = qobject_cast<QComboBox*>(w)) c->installEventFilter(this);
    }
}

void DocumentFrame::setMode(DocMode mode) {
    mode_ = mode;
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
        it.value()->setEnabled(commandOn(mode, it.key()));
    const bool locked = !isEditing();
    // The grid can always be walked; the screen's key check refuses typing
    // into a document that is only shown.
    grid_->setEnabled(true);
    lockFields(headerArea_, locked);
    lockFields(footerArea_, locked);
    Q_EMIT modeChanged(mode);
}

bool DocumentFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (auto* c = qobject_cast<QComboBox*>(watched);
            c && key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) {
            c->showPopup();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace hal

#include "moc_document_frame.cpp"
