/*
 * Builds the window that shows a finished tax report as a list and hands it on for printing or CSV
 * export. The base constructor makes the controls and wires the commands; each derived constructor
 * then builds its report and passes it to showReport as its last step, so a caller gets a window
 * that is already filled. During the build, the functions of progressOn can drive a progress bar
 * that belongs to another screen. Printing goes through print_, which setListPrinter can replace.
 */
#include "tax/tax_list_screen.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "printing/list_print.h"
#include "printing/list_print_settings_screen.h"
#include "printing/list_window_print.h"
#include "tax/tax_detail.h"

namespace hal {

TaxListWindow::TaxListWindow(Session& session, const QString& name, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Tax Report"));
    kit::place(this, 0, 0, 15300, 8955);
    lblHd = kit::label(this, QStringLiteral("lblHd"));
    lvwsales = kit::list(this, QStringLiteral("lvwsales"), {});
    lvwsales->setAllColumnsShowFocus(true);
    lvwsales->setRootIsDecorated(false);
    kit::drawGridLines(lvwsales);
    cmdPrint = kit::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdCSV = kit::button(this, QStringLiteral("cmdCSV"), QStringLiteral("&CSV Files"));
    cmdPrnSet = kit::button(this, QStringLiteral("cmdPrnSet"), QStringLiteral("Printer &Setting"));
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    frPrMode =
        kit::named<QGroupBox>(this, QStringLiteral("frPrMode"), QStringLiteral("Print Mode"));
    optText = kit::option(frPrMode, QStringLiteral("optText"), QStringLiteral("Text Mode (A4)"));
    optWinMode = kit::option(frPrMode, QStringLiteral("optWinMode"), QStringLiteral("Window Mode"));
    frPaperMode =
        kit::named<QGroupBox>(this, QStringLiteral("frPaperMode"), QStringLiteral("Paper Mode"));
    optPortate =
        kit::option(frPaperMode, QStringLiteral("optPortate"), QStringLiteral("Por&trait"));
    optLandscape =
        kit::option(frPaperMode, QStringLiteral("optLandscape"), QStringLiteral("&Landscape"));
    optText->setChecked(true);
    optLandscape->setChecked(true);
    // The paper matters only to a print in window mode.
    frPaperMode->setEnabled(false);

    // Radio buttons exclude one another only among children of one parent. The two boxes therefore
    // keep print mode and paper as separate choices; in a shared parent, choosing Landscape would
    // clear Text Mode.
    auto* modeLayout = new QHBoxLayout(frPrMode);
    modeLayout->addWidget(optText);
    modeLayout->addWidget(optWinMode);
    auto* paperLayout = new QHBoxLayout(frPaperMode);
    paperLayout->addWidget(optPortate);
    paperLayout->addWidget(optLandscape);
    auto* commands = new QHBoxLayout;
    commands->addWidget(frPrMode);
    commands->addWidget(frPaperMode);
    commands->addStretch(1);
    for (QPushButton* b : {cmdPrint, cmdCSV, cmdPrnSet, cmdOk}) commands->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHd);
    layout->addWidget(lvwsales, 1);
    layout->addLayout(commands);
    kit::tabChain({lvwsales, optText, optWinMode, optPortate, optLandscape, cmdPrint, cmdCSV,
                   cmdPrnSet, cmdOk});
    setControlTag(lvwsales, QStringLiteral("NOENTER"));

    // Runs at the click, not here, so the list it passes on already holds the report.
    print_ = [this](int mode, int orientation) {
        PrintListWindow(session_, lvwsales, mode, appPrompter(), 0, listPaperOf(orientation));
    };
    // Fires both ways: choosing Window Mode opens the paper choice, and going back to Text Mode
    // closes it while its buttons keep their state.
    connect(optWinMode, &QRadioButton::toggled, this,
            [this](bool on) { frPaperMode->setEnabled(on); });
    connect(cmdPrint, &QPushButton::clicked, this, &TaxListWindow::printClicked);
    connect(cmdCSV, &QPushButton::clicked, this,
            [this] { ExportListWindow(lvwsales, appPrompter()); });
    connect(cmdPrnSet, &QPushButton::clicked, this,
            [this] { ShowListPrintSettings(session_, this); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void TaxListWindow::printClicked() {
    if (optText->isChecked()) {
        print_(kListPrintText, 0);
    } else if (optWinMode->isChecked()) {
        const int orientation = optLandscape->isChecked() ? kLandscape
                                : optPortate->isChecked() ? kPortrait
                                                          : 0;
        print_(kListPrintGraphic, orientation);
    }
}

void TaxListWindow::showReport(const tax::TaxListReport& report) {
    // The messages of the build come first, so the user reads them before the list changes.
    report.told.show(appPrompter());
    const ListViewModel& view = report.view;
    // The heading is the tag's text before its first '~': "Sales~x" gives "Sales", and a tag
    // without the mark is shown whole.
    lblHd->setText(view.tag.section(QLatin1Char('~'), 0, 0));
    setControlTag(lvwsales, view.tag);
    lvwsales->clear();
    if (view.columns.isEmpty()) return;
    lvwsales->setColumnCount(int(view.columns.size()));
    QStringList titles;
    for (const ListColumn& c : view.columns) titles << c.caption;
    lvwsales->setHeaderLabels(titles);
    for (int i = 0; i < view.columns.size(); ++i) {
        const ListColumn& c = view.columns[i];
        const Qt::Alignment a = c.alignment == kAlignRight    ? Qt::AlignRight
                                : c.alignment == kAlignCentre ? Qt::AlignHCenter
                                                              : Qt::AlignLeft;
        lvwsales->headerItem()->setTextAlignment(i, a | Qt::AlignVCenter);
        lvwsales->setColumnWidth(i, kit::twips(int(c.width)));
        // A column of zero width is hidden, not left out: row texts and bold cells are addressed
        // by column number and would shift otherwise.
        lvwsales->setColumnHidden(i, c.width == 0);
    }
    QList<QTreeWidgetItem*> items;
    for (int r = 0; r < view.rows.size(); ++r) {
        const ListRow& row = view.rows[r];
        // The item holds only the texts the row has.
        auto* item = new QTreeWidgetItem(ListViewModel::texts(row).mid(0, view.textsOf(row)));
        // Cells take over the alignment just given to their header. Column 0 is passed over and
        // keeps an item's default alignment.
        for (int c = 1; c < view.textsOf(row); ++c)
            item->setTextAlignment(c, Qt::Alignment(lvwsales->headerItem()->textAlignment(c)));
        // Bold cells are looked up by row number, and a row without an entry gives an empty list.
        // A row marked bold adds column 0 alone.
        QList<int> bold = report.boldCells.value(r);
        if (row.bold) bold.prepend(0);
        for (int c : bold) {
            // Setting a font past the last text would add a cell that the row does not have.
            if (c >= view.textsOf(row)) continue;
            QFont f = item->font(c);
            f.setBold(true);
            item->setFont(c, f);
        }
        items.append(item);
    }
    // The items have no parent until here, where the tree takes ownership of them in one
    // insertion.
    lvwsales->addTopLevelItems(items);
    if (!items.isEmpty()) lvwsales->setCurrentItem(items.first());
}

tax::FillProgress TaxListWindow::progressOn(QProgressBar* pg) {
    tax::FillProgress progress;
    if (!pg) return progress;
    // The bar is captured as a bare pointer, so it must outlive the fill.
    progress.setMaximum = [pg](int maximum) {
        pg->setVisible(true);
        pg->setRange(0, maximum);
        pg->setValue(0);
    };
    // A step is one hundredth of the maximum, at least 1: with 1000 documents the bar moves at 10,
    // 20 and so on, with 50 at each one. The maximum itself is drawn even when it is less than a
    // step away.
    progress.setValue = [pg](int value) {
        // The bar follows the fill without repainting for every document.
        if (value == pg->maximum() || value - pg->value() >= qMax(1, pg->maximum() / 100)) {
            // QProgressBar ignores a value above its range, and a failed count leaves a maximum of
            // 1, so the value is capped.
            pg->setValue(qMin(value, pg->maximum()));
            // Lets the bar repaint while the fill keeps this thread busy. Clicks and keys are held
            // back, so no command can start on a half-built report.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    return progress;
}

RptLvTax::RptLvTax(Session& session, const tax::SummaryRequest& request, QProgressBar* pg,
                   QWidget* parent)
    : TaxListWindow(session, QStringLiteral("RptLvTax"), parent), request_(request) {
    // The options are read, and their messages shown, before the build, which takes marketCharges
    // as an input.
    WriteResult options;
    const bool marketCharges = tax::ReadSummaryReportOptions(session, options);
    options.show(appPrompter());
    showReport(tax::BuildSummaryReport(session, request, marketCharges, progressOn(pg)));
}

RptLvTaxDetail::RptLvTaxDetail(Session& session, const tax::SummaryRequest& request,
                               QProgressBar* pg, QWidget* parent)
    : TaxListWindow(session, QStringLiteral("RptLvTaxDetail"), parent) {
    // The detail window's export command has no access key of its own.
    cmdCSV->setText(QStringLiteral("CSV Files"));
    WriteResult options;
    const bool marketCharges = tax::ReadSummaryReportOptions(session, options);
    options.show(appPrompter());
    showReport(tax::BuildDetailReport(session, request, marketCharges, progressOn(pg)));
}

RptNewTax::RptNewTax(Session& session, const tax::CustomRequest& request, QProgressBar* pg,
                     QWidget* parent)
    : TaxListWindow(session, QStringLiteral("RptNewTax"), parent) {
    setStartingSize(this, 14130, 7620);
    // Hidden buttons take no room in the row of commands, so the layout of the base class needs no
    // change.
    cmdCSV->hide();
    cmdPrnSet->hide();
    showReport(tax::BuildCustomReport(session, request, progressOn(pg)));
}

}  // namespace hal

#include "moc_tax_list_screen.cpp"
