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
#include "printing/print_run.h"

namespace hal {

RptVatComputation::RptVatComputation(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("RptVatComputation"));
    setWindowTitle(QStringLiteral("VAT Computation Report"));
    kit::place(this, 80, 0, 11745, 7230);

    DTPFrDt = kit::named<DateBox>(this, QStringLiteral("DTPFrDt"));
    DTPToDt = kit::named<DateBox>(this, QStringLiteral("DTPToDt"));
    for (QDateEdit* d : {DTPFrDt, DTPToDt}) d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    frDest = kit::named<QGroupBox>(this, QStringLiteral("frDest"), QStringLiteral("Destination"));
    optScreen = kit::option(frDest, QStringLiteral("optScreen"), QStringLiteral("&Screen"));
    optPrinter = kit::option(frDest, QStringLiteral("optPrinter"), QStringLiteral("Printer"));
    optFile = kit::option(frDest, QStringLiteral("optFile"), QStringLiteral("&File"));
    frPrMode =
        kit::named<QGroupBox>(this, QStringLiteral("frPrMode"), QStringLiteral("Print Mode"));
    optWinMode = kit::option(frPrMode, QStringLiteral("optWinMode"), QStringLiteral("Window Mode"));
    optText = kit::option(frPrMode, QStringLiteral("optText"), QStringLiteral("Text Mode (A4)"));
    TxtFile = kit::textBox(this, QStringLiteral("TxtFile"));
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    lvwsales = kit::list(this, QStringLiteral("lvwsales"), {});
    Pg = kit::named<QProgressBar>(this, QStringLiteral("Pg"));
    kit::keepPlaceWhenHidden(Pg);

    for (QGroupBox* box : {frDest, frPrMode}) {
        auto* layout = new QVBoxLayout(box);
        auto* group = new QButtonGroup(box);
        for (QRadioButton* o : box->findChildren<QRadioButton*>()) {
            layout->addWidget(o);
            group->addButton(o);
        }
    }
    auto* side = new QGridLayout;
    side->addWidget(kit::label(this, QStringLiteral("Label1"), QStringLiteral("From Date")), 0, 0);
    side->addWidget(kit::label(this, QStringLiteral("Label2"), QStringLiteral("To Date")), 0, 1);
    side->addWidget(DTPFrDt, 1, 0);
    side->addWidget(DTPToDt, 1, 1);
    side->addWidget(frDest, 2, 0);
    side->addWidget(frPrMode, 2, 1);
    side->addWidget(TxtFile, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    side->addLayout(buttons, 4, 0, 1, 2);
    side->addWidget(Pg, 5, 0, 1, 2);
    side->setRowStretch(6, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lvwsales, 1);
    layout->addLayout(side);

    kit::tabChain({DTPFrDt, DTPToDt, optScreen, optPrinter, optFile, optWinMode, optText, TxtFile,
                   cmdOk, cmdClose, lvwsales});
    for (QRadioButton* o : {optScreen, optPrinter, optFile})
        connect(o, &QRadioButton::clicked, this, &RptVatComputation::destinationChosen);
    connect(cmdOk, &QPushButton::clicked, this, &RptVatComputation::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    closeOnEscape(this);

    // The load.
    DTPFrDt->setDate(session_.dtFinYrFr);
    DTPToDt->setDate(FitDateToYear(session_, QDate::currentDate()));
    showStatement({});
    optScreen->setChecked(true);
    optWinMode->setChecked(true);
    Pg->setVisible(false);
    TxtFile->setEnabled(false);
    frPrMode->setEnabled(false);
}

void RptVatComputation::destinationChosen() {
    TxtFile->setEnabled(optFile->isChecked());
    frPrMode->setEnabled(optPrinter->isChecked());
    if (optFile->isChecked()) TxtFile->setFocus();
}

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

void RptVatComputation::cmdOk_Click() {
    Prompter& prompter = appPrompter();
    tax::VatProgress progress;
    progress.setMaximum = [this](int n) {
        Pg->setVisible(true);
        Pg->setRange(0, n);
        Pg->setValue(0);
    };
    progress.setValue = [this](int v) {
        if (v == Pg->maximum() || v - Pg->value() >= qMax(1, Pg->maximum() / 100)) {
            Pg->setValue(qMin(v, Pg->maximum()));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    const QDate from = DTPFrDt->date(), to = DTPToDt->date();
    tax::ComputeVatFigures(session_, from, to, run_, progress).show(prompter);

    if (optFile->isChecked()) {
        PrintOutput out;
        out.destination = OutputDestination::File;
        out.fileName = TxtFile->text();
        if (std::optional<PrintMessage> m = CheckPrintOutput(out)) {
            prompter.message(m->text, m->title, m->icon);
            TxtFile->setFocus();
            return;
        }
        const QString why = tax::saveVatTextFile(
            QDir(session_.dataFolder()).filePath(out.fileName),
            tax::vatTextFile(tax::vatCompanyOf(session_), from, to, run_.figures));
        if (!why.isEmpty())
            prompter.message(QStringLiteral("(Displaying) ") + why, kTitleInformation,
                             MsgIcon::Information);
        return;
    }
    showStatement(tax::FillVatListView(run_.figures));
    if (optPrinter->isChecked()) {
        PrintListWindow(session_, lvwsales,
                        optWinMode->isChecked() ? kListPrintGraphic : kListPrintText, prompter);
        return;
    }
    lvwsales->setFocus();
}

}  // namespace hal

#include "moc_vat_computation_screen.cpp"
