/*
 * Shows a prepared list in a tree widget and offers printing, CSV export and print settings for
 * it. The caller sets the public fields, then calls load, which rebuilds header and rows and sizes
 * the columns, and may then call AddBlankRow to append a separator. The buttons work on the list
 * widget itself, so they take what it currently holds. Printing passes through the replaceable
 * print_ function, which cmdPrint_Click calls with the chosen mode and orientation.
 */
#include "tax/record_list_screen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtMath>

#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/list_print.h"
#include "printing/list_print_settings_screen.h"
#include "printing/list_window_print.h"

namespace hal {

// Builds the controls, lays them out and wires the buttons; the list stays without rows until load
// is called. The object names matter, as controls can be looked up by them.
rptZT::rptZT(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("rptZT"));
    setWindowTitle(QStringLiteral("Report"));
    kit::place(this, 0, 0, 14865, 8955);
    lblHdng = kit::label(this, QStringLiteral("lblHdng"));
    QFont bold = lblHdng->font();
    bold.setBold(true);
    lblHdng->setFont(bold);
    lvwLedger = kit::list(this, QStringLiteral("lvwLedger"), {});
    lvwLedger->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* modes = new QGroupBox(QStringLiteral("Print Mode"), this);
    optTxMode = kit::option(modes, QStringLiteral("optTxMode"), QStringLiteral("Text Mode"));
    optGrMode = kit::option(modes, QStringLiteral("optGrMode"), QStringLiteral("Graphics Mode"));
    auto* orient = new QGroupBox(QStringLiteral("Orientation"), this);
    optLandScape = kit::option(orient, QStringLiteral("optLandScape"), QStringLiteral("Landscape"));
    optPortate = kit::option(orient, QStringLiteral("optPortate"), QStringLiteral("Portrait"));
    // Neither choice is made when the window opens.
    for (auto* pair : {new QButtonGroup(modes), new QButtonGroup(orient)}) pair->setExclusive(true);
    auto* ml = new QHBoxLayout(modes);
    ml->addWidget(optTxMode);
    ml->addWidget(optGrMode);
    auto* ol = new QHBoxLayout(orient);
    ol->addWidget(optLandScape);
    ol->addWidget(optPortate);
    cmdPrint = kit::button(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"));
    cmdPrintSet =
        kit::button(this, QStringLiteral("cmdPrintSet"), QStringLiteral("Printer Settings"));
    cmdExport = kit::button(this, QStringLiteral("cmdExport"), QStringLiteral("CSV Export"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblHdng, 0, 0, 1, 6);
    grid->addWidget(lvwLedger, 1, 0, 1, 6);
    grid->addWidget(modes, 2, 0);
    grid->addWidget(orient, 2, 1);
    grid->addWidget(cmdPrint, 2, 2);
    grid->addWidget(cmdPrintSet, 2, 3);
    grid->addWidget(cmdExport, 2, 4);
    grid->addWidget(cmdClose, 2, 5);
    // Only the list's row stretches, so extra window height goes to the entries.
    grid->setRowStretch(1, 1);
    kit::tabChain({lvwLedger, optTxMode, optGrMode, optLandScape, optPortate, cmdPrint, cmdPrintSet,
                   cmdExport, cmdClose});

    // The default printer. It looks at lvwLedger when called, so it prints the rows present at
    // that moment, and listPaperOf turns the orientation into the paper setting.
    print_ = [this](int mode, int orientation) {
        PrintListWindow(session_, lvwLedger, mode, appPrompter(), 0, listPaperOf(orientation));
    };
    // Goes through cmdPrint_Click, which reads print_ at the click, so a printer set later with
    // setListPrinter takes effect without reconnecting.
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExport, &QPushButton::clicked, this,
            [this] { ExportListWindow(lvwLedger, appPrompter()); });
    connect(cmdPrintSet, &QPushButton::clicked, this,
            [this] { ShowListPrintSettings(session_, this); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    installScreenKeys(this);
}

rptZT::~rptZT() {
    detachControls(this);
}

// Replaces whatever was listed, so it can be called again with other rows. strRptTitle must be set
// by then, because the heading is copied here.
void rptZT::load(const ListViewModel& rows) {
    lblHdng->setText(strRptTitle);
    // clear removes the entries but leaves the header, which is why column count, titles and
    // alignments are all set anew below.
    lvwLedger->clear();
    lvwLedger->setColumnCount(int(rows.columns.size()));
    QStringList titles;
    for (const ListColumn& c : rows.columns) titles << c.caption;
    lvwLedger->setHeaderLabels(titles);
    for (int c = 0; c < rows.columns.size(); ++c) {
        const Qt::Alignment a =
            (rows.columns[c].alignment == kAlignRight ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter;
        lvwLedger->headerItem()->setTextAlignment(c, a);
    }
    for (const ListRow& r : rows.rows) {
        auto* item = new kit::ListItem(lvwLedger);
        // Runs over the texts the row has, which textsOf tells, rather than over the column count.
        for (int c = 0; c < rows.textsOf(r); ++c) {
            item->setText(c, ListViewModel::cell(r, c));
            // Takes the alignment from the header, so the header loop above has to come first.
            item->setTextAlignment(c, Qt::Alignment(lvwLedger->headerItem()->textAlignment(c)));
            if (r.bold) {
                QFont f = item->font(c);
                f.setBold(true);
                item->setFont(c, f);
            }
        }
    }
    // Must follow the rows, since the widths are measured from the finished texts and fonts.
    sizeColumns();
}

// Each column is as wide as the widest of its title and entries measured in
// the list's font, widened by 1.7 so that figures keep air between them.
void rptZT::sizeColumns() {
    QList<int> widths;
    // Titles are measured in the font of the first header cell, and they give each column its
    // least width.
    const QFontMetrics titles(lvwLedger->headerItem()->font(0));
    for (int c = 0; c < lvwLedger->columnCount(); ++c)
        widths << titles.horizontalAdvance(lvwLedger->headerItem()->text(c));
    for (int r = 0; r < lvwLedger->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = lvwLedger->topLevelItem(r);
        for (int c = 0; c < widths.size(); ++c)
            widths[c] =
                qMax(widths[c], QFontMetrics(item->font(c)).horizontalAdvance(item->text(c)));
    }
    // With stretching on, the last column would fill the leftover space and ignore its computed
    // width.
    lvwLedger->header()->setStretchLastSection(false);
    // Rounded up to whole pixels: a widest text of 55 gives 93.5 and so 94.
    for (int c = 0; c < widths.size(); ++c) lvwLedger->setColumnWidth(c, qCeil(widths[c] * 1.7));
}

// With intDecideScr 1 and Opening, Sales, Rate and StkValue set to 1, the count is 6 + 2 + 1 + 1 +
// 1 = 11. With all flags set it is 18, and with no choice and no ticked parent rate it is 7.
int BlankRowCells(int intDecideScr, const std::optional<StockColumnChoice>& choice,
                  bool parentRate) {
    if (intDecideScr != 1) return 9;
    const StockColumnChoice c = choice.value_or(StockColumnChoice{});
    int cells = 1 + 5;
    // A flag counts only when it is exactly 1; any other value leaves the column out.
    for (int flag : {c.Opening, c.Purchase, c.SalesRet, c.Excess, c.Received, c.Sales,
                     c.PurchaseRet, c.Shortage, c.Issued})
        if (flag == 1) ++cells;
    ++cells;
    // The parent's tick and the choice's own flag stand for the same column, so both together
    // still add one cell.
    if (parentRate || c.Rate == 1) ++cells;
    if (c.StkValue == 1) ++cells;
    return cells;
}

// Call it after load, which would otherwise clear the row away. The widths are not measured again,
// as single blanks need no more room.
void rptZT::AddBlankRow() {
    // Searches the parent's children by object name; with no parent, or no check box of that name,
    // the rate counts as unticked.
    const auto* rate =
        frmParent ? frmParent->findChild<QCheckBox*>(QStringLiteral("chRate")) : nullptr;
    const int cells = BlankRowCells(intDecideScr, columnChoice, rate && rate->isChecked());
    auto* item = new kit::ListItem(lvwLedger);
    for (int c = 0; c < cells; ++c) item->setText(c, QStringLiteral(" "));
}

void rptZT::cmdPrint_Click() {
    // Text mode passes orientation 0 whatever is ticked under Orientation. With neither mode
    // chosen the click prints nothing.
    if (optTxMode->isChecked()) {
        print_(kListPrintText, 0);
    } else if (optGrMode->isChecked()) {
        // Landscape is tested first, then portrait; with neither ticked, 0 is passed on.
        print_(kListPrintGraphic, optLandScape->isChecked() ? kLandscape
                                  : optPortate->isChecked() ? kPortrait
                                                            : 0);
    }
}

}  // namespace hal

#include "moc_record_list_screen.cpp"
