/*
 * Shows a finished report as a list under a heading and lets the user print it, export it or open
 * a row. The constructor builds the controls a ReportListKind asks for, fill then loads a
 * ListViewModel into the list, and setRowOpener may attach an action to the rows. Printing and
 * export are handed the list widget rather than the model, so fill has to come before them.
 */
#include "reports/report_list_screen.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/list_print.h"
#include "printing/list_print_settings_screen.h"
#include "printing/list_window_print.h"
#include "printing/text_primitives.h"

namespace hal {

ReportListWindow::ReportListWindow(Session& session, const ReportListKind& kind, QWidget* parent)
    : QWidget(parent), session_(session), kind_(kind) {
    setObjectName(kind.formName);
    setWindowTitle(kind.caption);
    kit::place(this, kind.left, kind.top, kind.width, kind.height);
    lblHdng = kit::label(this, QStringLiteral("lblHdng"));
    LVW = kit::list(this, kind.listName, {});
    if (kind.gridLines) kit::drawGridLines(LVW);
    // By default Qt's header stretches the last column and enforces a minimum width; both are
    // lifted so that even very narrow columns keep the width fill gives them.
    if (kind.exactColumnWidths) {
        LVW->header()->setStretchLastSection(false);
        LVW->header()->setMinimumSectionSize(1);
    }
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), kind.closeCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHdng);
    layout->addWidget(LVW, 1);
    auto* bar = new QHBoxLayout;
    if (kind.printControls) {
        cmdPrint = kit::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
        bar->addWidget(cmdPrint);
        // Export controls sit inside this branch, so a kind with exportControls but no
        // printControls gets neither.
        if (kind.exportControls) addExportControls(bar);
        auto* mode = kit::named<QGroupBox>(this, QStringLiteral("fraPrintMode"),
                                           QStringLiteral("Print Mode"));
        optTextMode = kit::option(mode, QStringLiteral("optTextMode"), kind.textModeCaption);
        optWindowMode = kit::option(mode, QStringLiteral("optWindowMode"), kind.windowModeCaption);
        // Text mode starts chosen, so cmdPrint_Click has a mode even if the user touches nothing.
        optTextMode->setChecked(true);
        auto* ml = new QHBoxLayout(mode);
        ml->addWidget(optTextMode);
        ml->addWidget(optWindowMode);
        bar->addWidget(mode);
        connect(cmdPrint, &QPushButton::clicked, this, &ReportListWindow::cmdPrint_Click);
    }
    bar->addStretch(1);
    bar->addWidget(cmdClose);
    layout->addLayout(bar);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void ReportListWindow::addExportControls(QHBoxLayout* bar) {
    cmdCSV = kit::button(this, QStringLiteral("cmdCSV"), QStringLiteral("&CSV Files"));
    cmdPrnSet = kit::button(this, QStringLiteral("cmdPrnSet"), kind_.printerSettingCaption);
    // A group box of its own keeps these radio buttons from clearing the print mode, as Qt makes
    // radio buttons exclusive per parent. Neither is checked here, which cmdPrint_Click passes on
    // as ListPaper::AsSet.
    auto* paper =
        kit::named<QGroupBox>(this, QStringLiteral("fraPaper"), QStringLiteral("Paper Style"));
    optPortrait = kit::option(paper, QStringLiteral("optPortrait"), QStringLiteral("Por&trait"));
    optLandscape = kit::option(paper, QStringLiteral("optLandscape"), QStringLiteral("&Landscape"));
    auto* pl = new QHBoxLayout(paper);
    pl->addWidget(optPortrait);
    pl->addWidget(optLandscape);
    bar->addWidget(cmdCSV);
    bar->addWidget(cmdPrnSet);
    bar->addWidget(paper);
    connect(cmdCSV, &QPushButton::clicked, this, &ReportListWindow::cmdCSV_Click);
    connect(cmdPrnSet, &QPushButton::clicked, this, [this] {
        // A window without a report id of its own shows the one set last.
        ShowListPrintSettings(session_, this,
                              kind_.printSettingId > 0
                                  ? std::optional<long long>(kind_.printSettingId)
                                  : std::nullopt);
    });
}

// Replaces the whole content, so it can be called again with a new model. The looks run parallel
// to model.rows and may be fewer: with 5 rows and 2 looks, rows 2 to 4 get a default
// ReportListLook.
void ReportListWindow::fill(const ListViewModel& model, const QList<ReportListLook>& looks) {
    // The heading is the tag up to the first tilde: "Ledger~2" shows "Ledger", and a tag without
    // one is shown whole.
    const QString heading = model.tag.section(u'~', 0, 0);
    lblHdng->setText(heading);
    setControlTag(LVW, model.tag);
    LVW->clear();
    QStringList titles;
    for (const ListColumn& c : model.columns) titles << c.caption;
    LVW->setColumnCount(int(titles.size()));
    LVW->setHeaderLabels(titles);
    for (int c = 0; c < model.columns.size(); ++c) {
        const ListColumn& col = model.columns[c];
        const Qt::Alignment a =
            col.alignment == kAlignRight ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft;
        LVW->headerItem()->setTextAlignment(c, a);
        // A column of zero or negative width is hidden, not dropped, so cell indexes still match
        // model.columns.
        LVW->setColumnHidden(c, col.width <= 0);
        if (col.width > 0) LVW->setColumnWidth(c, kit::twips(int(col.width)));
    }
    for (int r = 0; r < model.rows.size(); ++r) {
        const ListRow& row = model.rows[r];
        auto* item = new QTreeWidgetItem(LVW);
        const ReportListLook look = r < looks.size() ? looks[r] : ReportListLook{};
        // model.columns is indexed by c below, so a row must not report more texts than there are
        // columns.
        for (int c = 0; c < model.textsOf(row); ++c) {
            item->setText(c, ListViewModel::cell(row, c));
            if (model.columns[c].alignment == kAlignRight)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            QFont f = item->font(c);
            f.setBold(look.bold || row.bold);
            item->setFont(c, f);
            if (look.colour.isValid()) item->setForeground(c, look.colour);
        }
    }
}

// The paper buttons exist only with exportControls, hence the null tests before they are read;
// text mode ignores them.
void ReportListWindow::cmdPrint_Click() {
    if (optTextMode->isChecked())
        PrintListWindow(session_, LVW, kListPrintText, appPrompter());
    else if (optWindowMode->isChecked())
        // Without a paper style the printer's orientation stays as set.
        PrintListWindow(session_, LVW, kListPrintGraphic, appPrompter(), 0,
                        optLandscape && optLandscape->isChecked() ? ListPaper::Landscape
                        : optPortrait && optPortrait->isChecked() ? ListPaper::Portrait
                                                                  : ListPaper::AsSet);
}

void ReportListWindow::cmdCSV_Click() {
    ExportListWindow(LVW, appPrompter());
}

// An empty function leaves the rows without an action, though keepEnterKey has by then been
// applied to the list.
void ReportListWindow::setRowOpener(std::function<void()> open) {
    keepEnterKey(LVW);
    openRow_ = std::move(open);
    if (!openRow_) return;
    LVW->installEventFilter(this);
    connect(LVW, &QTreeWidget::itemDoubleClicked, this, [this] { openRow_(); });
}

bool ReportListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LVW && openRow_ && event->type() == QEvent::KeyPress &&
        isEnterKey(static_cast<QKeyEvent*>(event)->key())) {
        openRow_();
        // Returning true consumes Enter, so the tree does not handle the same key press as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace hal

#include "moc_report_list_screen.cpp"
