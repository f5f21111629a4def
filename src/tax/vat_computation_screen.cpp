/*
 * Runs the VAT computation report from its selector window. The constructor picks up the
 * destination and mode controls already present in FrDest, adds the statement list and progress
 * bar, and sets the starting period. computeRun fills run_ for the dates in the boxes, and present
 * turns run_ into a text file or into list rows that are shown or printed, so the computation has
 * to come first. The text file takes its dates from the boxes again when it is written.
 */
#include "tax/vat_computation_screen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/list_print.h"
#include "printing/list_window_print.h"
#include "printing/print_output_frame_screen.h"
#include "printing/print_run.h"
#include "tax/tax_report_kinds_screen.h"

namespace hal {

RptVatComputation::RptVatComputation(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, taxReportKind(QStringLiteral("RptVatComputation")), parent),
      DTPFrDt(dtpStartDate),
      DTPToDt(dtpEndDate) {
    // findChild gives null for a name it does not find, and optWinMode is used straight away
    // below, so these names must match the object names inside FrDest.
    auto option = [this](const char* name) {
        return FrDest->findChild<QRadioButton*>(QLatin1String(name));
    };
    frDest = FrDest->findChild<QGroupBox*>(QStringLiteral("fraDestination"));
    optScreen = option("optScreen");
    optPrinter = option("optPrinter");
    optFile = option("optFile");
    frPrMode = FrDest->findChild<QGroupBox*>(QStringLiteral("fraPrintMode"));
    optWinMode = option("optWinMode");
    optWinMode->setText(QStringLiteral("Window Mode"));
    optText = option("optText");
    TxtFile = FrDest->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
    lvwsales = kit::list(this, QStringLiteral("lvwsales"), {});
    kit::drawGridLines(lvwsales);
    Pg = kit::named<QProgressBar>(this, QStringLiteral("Pg"));
    kit::keepPlaceWhenHidden(Pg);
    options_->addWidget(lvwsales, 0, 0);
    besideColumn_->addWidget(Pg);
    finishLayout({});
    kit::tabChain({cmdClose, lvwsales});

    // The load.
    DTPFrDt->setDate(session_.dtFinYrFr);
    DTPToDt->setDate(ReportDefaultEnd(session_));
    // An empty statement still sets the captions and widths, so the list has its columns before
    // the first run.
    showStatement({});
    optWinMode->setChecked(true);
    Pg->setVisible(false);
}

// boldCells and blueRows are looked up by a row's index in view.rows, so the rows are walked by
// index and none is skipped. Bold goes to single cells, blue to the first column only.
void RptVatComputation::showStatement(const tax::VatStatement& statement) {
    lvwsales->clear();
    const QList<ListColumn> columns = tax::vatListColumns();
    QStringList titles;
    for (const ListColumn& c : columns) titles << c.caption;
    lvwsales->setHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i) {
        lvwsales->setColumnWidth(i, kit::twips(int(columns[i].width)));
        lvwsales->headerItem()->setTextAlignment(
            i, (columns[i].alignment == kAlignRight ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    }
    QList<QTreeWidgetItem*> items;
    for (int r = 0; r < statement.view.rows.size(); ++r) {
        const ListRow& row = statement.view.rows[r];
        auto* item = new QTreeWidgetItem(ListViewModel::texts(row));
        // Cell alignment is fixed here for columns 1 and 2; the alignment in the column list
        // reaches the headers alone.
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        for (int c : statement.boldCells.value(r)) {
            QFont f = item->font(c);
            f.setBold(true);
            item->setFont(c, f);
        }
        if (statement.blueRows.contains(r)) item->setForeground(0, QBrush(Qt::blue));
        items << item;
    }
    lvwsales->addTopLevelItems(items);
}

bool RptVatComputation::computeRun(const RunProgress&) {
    tax::VatProgress progress;
    progress.setMaximum = [this](int n) {
        Pg->setVisible(true);
        Pg->setRange(0, n);
        Pg->setValue(0);
    };
    progress.setValue = [this](int v) {
        // With a maximum of 1000 the bar waits for a gain of 10, and below 200 it moves at a gain
        // of 1. The maximum itself passes whatever the gain, so the last step is shown.
        if (v == Pg->maximum() || v - Pg->value() >= qMax(1, Pg->maximum() / 100)) {
            Pg->setValue(qMin(v, Pg->maximum()));
            // Lets the bar repaint during the computation while clicks and keys wait, so the user
            // cannot change the dates midway.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    tax::ComputeVatFigures(session_, DTPFrDt->date(), DTPToDt->date(), run_, progress)
        .show(appPrompter());
    return true;
}

void RptVatComputation::present(const PrintOutput& out) {
    Prompter& prompter = appPrompter();
    if (out.destination == OutputDestination::File) {
        const QString why =
            tax::saveVatTextFile(QDir(session_.dataFolder()).filePath(out.fileName),
                                 tax::vatTextFile(tax::vatCompanyOf(session_), DTPFrDt->date(),
                                                  DTPToDt->date(), run_.figures));
        if (!why.isEmpty())
            prompter.message(QStringLiteral("(Displaying) ") + why, kTitleInformation,
                             MsgIcon::Information);
        return;
    }
    // The list is refilled before printing because PrintListWindow is given the list widget, not
    // the figures. The file branch returns earlier and leaves the list as it was.
    showStatement(tax::FillVatListView(run_.figures));
    if (out.destination == OutputDestination::Printer) {
        PrintListWindow(session_, lvwsales,
                        optWinMode->isChecked() ? kListPrintGraphic : kListPrintText, prompter);
        return;
    }
    lvwsales->setFocus();
}

}  // namespace hal

#include "moc_vat_computation_screen.cpp"
