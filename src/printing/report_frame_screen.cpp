/*
 * Builds a report window from one ReportKind row and drives its Ok button. The constructor lays
 * out the controls the row asks for and leaves options_, head_ and besideColumn_ to the derived
 * window, which fills them and ends with finishLayout(). cmdOk_Click then runs the checks in
 * order, has computeRun() compute the run and passes the chosen output to present(). Ticks in the
 * group tree and the tag of cmbSource carry the selection, read back through checkedGroupIds() and
 * sourceId(). The rows themselves sit in one list shared by the whole program.
 */
#include "printing/report_frame_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/screen_routines.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/date_box.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/report_frame.h"

namespace hal {

QComboBox* reportProductCombo(QWidget* parent, const Session& session) {
    QComboBox* combo = kit::combo(parent, QStringLiteral("cboProduct"));
    combo->setEditable(true);
    QSqlQuery q =
        runQuery(session.cnMst,
                 QStringLiteral("SELECT PrdName FROM PrdMst WHERE NewId = ? ORDER BY PrdName"),
                 {session.intSelNewId});
    while (q.next()) combo->addItem(q.value(0).toString());
    // Qt selects the first item added to an empty combo, so the choice is cleared after filling;
    // otherwise the first product would appear chosen.
    combo->setCurrentIndex(-1);
    // The line edit exists only once the combo is editable, so this must follow setEditable(true).
    kit::refuseApostrophe(combo->lineEdit());
    return combo;
}

namespace {

// A static inside the function is built on first use, so a folder can register its rows at any
// point of start-up without depending on initialisation order.
QList<ReportKind>& registeredKinds() {
    static QList<ReportKind> kinds;
    return kinds;
}

}  // namespace

void registerReportKinds(const QList<ReportKind>& kinds) {
    QList<ReportKind>& all = registeredKinds();
    for (const ReportKind& k : kinds) {
        // The search runs against the growing list, so a form name repeated within one call is
        // dropped just like one from an earlier call: the first row wins.
        const auto known = std::find_if(
            all.begin(), all.end(), [&](const ReportKind& r) { return r.formName == k.formName; });
        if (known == all.end()) all.append(k);
    }
}

// This is the live list, not a copy: a later registration can move its rows, so don't hold a
// pointer or reference to one across registerReportKinds().
const QList<ReportKind>& reportKinds() {
    return registeredKinds();
}

ReportKind kindNamed(const QList<ReportKind>& kinds, const QString& formName) {
    for (const ReportKind& k : kinds)
        if (k.formName == formName) return k;
    // The empty row still carries the defaults of ReportKind, such as periodInYear being true; an
    // empty formName is what tells it apart.
    return {};
}

ReportSelectorFrame::ReportSelectorFrame(Session& session, const ReportKind& kind, QWidget* parent)
    : QWidget(parent), session_(session), kind_(kind) {
    setObjectName(kind.formName);
    setWindowTitle(kind.caption);
    kit::place(this, kind.left, kind.top, kind.width, kind.height);

    dtpStartDate = kit::dateBox(this, kind.startName);
    dtpEndDate = kit::dateBox(this, kind.endName);
    for (QDateEdit* d : {dtpStartDate, dtpEndDate}) d->setDisplayFormat(kind.dateFormat);
    if (kind.periodInYear) {
        dtpStartDate->setDate(session.dtFinYrFr);
        dtpEndDate->setDate(ReportDefaultEnd(session));
        if (kind.periodFittedOnLeaving)
            for (QDateEdit* d : {dtpStartDate, dtpEndDate})
                fitOnLeaving(d, [this](const QDate& date) {
                    return FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, date,
                                         appPrompter());
                });
    } else {
        SetDefaultDates(this, session);
    }
    // Replaces the dates SetDefaultDates has just put in, so it has to come after that call.
    if (!kind.periodInYear && kind.periodOpensOnYear) {
        dtpStartDate->setDate(session.dtFinYrFr);
        dtpEndDate->setDate(ReportDefaultEnd(session));
    }
    // Comes last so that today replaces the year-fitted end date set above.
    if (kind.asOnOpensOnToday) dtpEndDate->setDate(QDate::currentDate());

    auto* grid = new QGridLayout(this);
    int row = 0;
    if (kind.headOptions) {
        head_ = new QGridLayout;
        grid->addLayout(head_, row++, 0, 1, 2);
    }
    auto* start = kit::label(this, QStringLiteral("lblStartDate"), kind.startCaption);
    start->setBuddy(dtpStartDate);
    auto* end = kit::label(this, QStringLiteral("lblEndDate"), kind.endCaption);
    end->setBuddy(dtpEndDate);
    periodRow_ = new QHBoxLayout;
    if (kind.optionsBeside) {
        auto* dates = new QGridLayout;
        dates->addWidget(start, 0, 0);
        dates->addWidget(end, 0, 1);
        dates->addWidget(dtpStartDate, 1, 0);
        dates->addWidget(dtpEndDate, 1, 1);
        periodRow_->addLayout(dates);
    } else if (kind.periodStacked) {
        auto* dates = new QGridLayout;
        dates->addWidget(start, 0, 0);
        dates->addWidget(dtpStartDate, 0, 1);
        dates->addWidget(end, 1, 0);
        dates->addWidget(dtpEndDate, 1, 1);
        periodRow_->addLayout(dates);
    } else {
        periodRow_->addWidget(start);
        periodRow_->addWidget(dtpStartDate);
        periodRow_->addSpacing(12);
        periodRow_->addWidget(end);
        periodRow_->addWidget(dtpEndDate);
    }
    periodRow_->addStretch(1);
    if (kind.optionsBeside) {
        besideColumn_ = new QVBoxLayout;
        besideColumn_->addLayout(periodRow_);
    } else if (!kind.periodAmongOptions) {
        grid->addLayout(periodRow_, row, 0, 1, 2);
    }
    // The row is counted even when the period is placed elsewhere. With headOptions the head is
    // row 0, the period 1, the options 2 to 4 and the destination 5; without it each moves up by
    // one.
    ++row;
    const int optionsRow = row;
    if (!kind.asOnCaption.isEmpty()) {
        // The start date is hidden but still exists: cmdOk_Click copies the as-on date into it, so
        // the later steps can go on reading two dates.
        start->hide();
        dtpStartDate->hide();
        end->setText(kind.asOnCaption);
        if (!kind.asOnFormat.isEmpty()) dtpEndDate->setDisplayFormat(kind.asOnFormat);
    }
    if (!kind.withPeriod)
        for (QWidget* w : std::initializer_list<QWidget*>{start, dtpStartDate, end, dtpEndDate})
            w->hide();

    // Left: the group tree, "Select All" and the product source; right: the
    // window's own options; below: the destination beside the run's message,
    // progress and buttons.
    if (kind.groupTree) {
        TvwPrd = kit::keyedTree(this, QStringLiteral("TvwPrd"));
        QList<kit::TreeNode> nodes;
        for (const GroupTreeNode& m : LoadGroupTree(session)) {
            kit::TreeNode node{m.text, m.key, {}};
            for (const GroupTreeNode& g : m.children) node.children.append({g.text, g.key, {}});
            nodes.append(node);
        }
        kit::fillKeyedTree(TvwPrd, nodes);
        // Giving each item a check state is what makes Qt draw its box. This is done before
        // itemChanged is connected, so filling the tree does not count as ticking by hand.
        for (QTreeWidgetItemIterator it(TvwPrd); *it; ++it) (*it)->setCheckState(0, Qt::Unchecked);
        TvwPrd->expandAll();
        chSel = kit::check(this, QStringLiteral("chSel"), QStringLiteral("Select All"));
        grid->addWidget(TvwPrd, row, 0);
        grid->addWidget(chSel, row + 1, 0);
        connect(TvwPrd, &QTreeWidget::itemChanged, this, &ReportSelectorFrame::nodeChanged);
        connect(chSel, &QCheckBox::toggled, this, &ReportSelectorFrame::selectAll);
    }
    if (kind.productSource) {
        cmbSource = kit::combo(this, QStringLiteral("cmbSource"));
        cmbSource->setEditable(true);
        cmbSource->addItems(ProductSourceNames(session));
        cmbSource->setCurrentIndex(-1);
        kit::refuseApostrophe(cmbSource->lineEdit());
        dropDownOnFocus(cmbSource);
        setLeaveCheck(cmbSource, [this] { return cmbSource_Validate(); });
        // No access key: Alt+C is no way to this list (nor to Close).
        auto* label =
            kit::label(this, QStringLiteral("lblSource"), QStringLiteral("Product Source "));
        label->setBuddy(cmbSource);
        auto* line = new QHBoxLayout;
        line->addWidget(label);
        line->addWidget(cmbSource, 1);
        grid->addLayout(line, row + 2, 0);
    }
    // Without a tree or a source on the left, the window's own options take
    // the whole width.
    options_ = new QGridLayout;
    // Beside the tree or source the options span the three rows those use (tree, Select All,
    // source); alone they span the same rows over both columns, so the rows below are numbered
    // alike in either case.
    if (kind.optionsBeside)
        grid->addLayout(options_, 0, 0);
    else if (TvwPrd || cmbSource)
        grid->addLayout(options_, row, 1, 3, 1);
    else
        grid->addLayout(options_, row, 0, 3, 2);
    row += 3;

    FrDest = new PrintOutputFrame(kind.destinations, this);
    FrDest->setObjectName(kind.destinationName);
    FrDest->setVisible(kind.withDestination);
    Picture1 = kit::label(this, QStringLiteral("Picture1"));
    PrgBar = kit::named<QProgressBar>(this, QStringLiteral("PrgBar"));
    kit::keepPlaceWhenHidden(PrgBar);
    PrgBar->hide();
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), kind.okCaption);
    cmdClose = kit::button(this, kind.closeName, kind.closeCaption);
    // Close is exempt from the leave checks, so a source name that is not found does not keep the
    // user from closing the window.
    skipLeaveChecks(cmdClose);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    if (besideColumn_) {
        besideColumn_->addWidget(FrDest);
        besideColumn_->addWidget(Picture1);
        besideColumn_->addWidget(PrgBar);
        besideColumn_->addLayout(buttons);
        grid->addLayout(besideColumn_, 0, 1);
    } else if (kind.commandsBelowDestination) {
        grid->addWidget(FrDest, row, 0, 1, 2);
        buttons->insertWidget(0, Picture1);
        // The bar takes the room the buttons leave, none of its own.
        PrgBar->setMinimumWidth(1);
        buttons->insertWidget(1, PrgBar, 1);
        grid->addLayout(buttons, row + 1, 0, 1, 2);
    } else {
        grid->addWidget(FrDest, row, 0);
        auto* run = new QVBoxLayout;
        run->addWidget(Picture1);
        run->addWidget(PrgBar);
        run->addLayout(buttons);
        grid->addLayout(run, row, 1, Qt::AlignBottom);
    }
    grid->setRowStretch(besideColumn_ ? 0 : optionsRow, 1);
    // Beside the column, the options take what the window gains.
    grid->setColumnStretch(besideColumn_ ? 0 : 1, 2);

    connect(cmdOk, &QPushButton::clicked, this, &ReportSelectorFrame::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

ReportSelectorFrame::~ReportSelectorFrame() {
    detachControls(this);
    // Needs a run, a named work table and an open connection; a window that never computed, or
    // whose kind fills no table, has nothing to delete.
    if (runId_ != 0 && !kind_.workTable.table.isEmpty() && session_.cnWork.isOpen())
        DeleteWorkRun(session_.cnWork, kind_.workTable, runId_);
}

// Call this once the window's own controls exist. Each neighbouring pair of the chain is linked in
// turn, so `own` lands between the frame's selection controls and the destination. With
// periodAmongOptions the dates are left out here and belong in `own`.
void ReportSelectorFrame::finishLayout(const QList<QWidget*>& own) {
    QList<QWidget*> chain;
    if (!kind_.periodAmongOptions) chain << dtpStartDate << dtpEndDate;
    if (TvwPrd) chain << TvwPrd << chSel;
    if (cmbSource) chain << cmbSource;
    chain << own;
    if (kind_.withDestination) chain << FrDest;
    chain << cmdOk << cmdClose;
    for (int i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
    // The column at the right keeps its controls at its top.
    if (besideColumn_) besideColumn_->addStretch(1);
    // A window in the main window gives the focus on opening to the first
    // control of its focus chain that takes it, shown or not. Made after the
    // frame's controls, the window's first own control takes it only when
    // the period does not head the window; without a period or an own
    // control, the first control shown takes it.
    const bool periodHeads = kind_.withPeriod && !kind_.periodAmongOptions;
    if (!periodHeads && !own.isEmpty()) {
        own.first()->setFocus();
    } else if (!kind_.withPeriod) {
        // The window is not yet shown, so isVisible() would be false for every control;
        // isVisibleTo(this) tells whether one will appear with the window. The focus chain is a
        // ring, and coming back to the frame ends the search.
        for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) {
                w->setFocus();
                break;
            }
    }
}

QList<long long> ReportSelectorFrame::checkedGroupIds() const {
    QList<long long> ids;
    if (!TvwPrd) return ids;
    for (QTreeWidgetItemIterator it(TvwPrd); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            if (const long long id = GroupIdOfKey(kit::keyOf(*it))) ids << id;
    return ids;
}

long long ReportSelectorFrame::sourceId() const {
    return cmbSource ? controlTag(cmbSource).toLongLong() : 0;
}

// Turns the typed name into the supplier's id in the tag. A blank text is valid and means no
// supplier. A refused text leaves the tag untouched, so sourceId() speaks for the text only after
// this has returned true.
bool ReportSelectorFrame::cmbSource_Validate() {
    const QString text = cmbSource->currentText();
    if (text.trimmed().isEmpty()) {
        // Clears the id of an earlier choice, which sourceId() would otherwise still return for an
        // empty box.
        setControlTag(cmbSource, QString());
        return true;
    }
    QString stored;
    const long long id = FindProductSource(session_, text, &stored);
    if (id == 0) {
        appPrompter().message(kSourceNotFoundText, kReportValidationTitle, MsgIcon::Information);
        return false;
    }
    setControlTag(cmbSource, QString::number(id));
    cmbSource->setEditText(stored);
    return true;
}

// Qt also sends itemChanged for ticks set by code, hence the settingTicks_ guard. A group's tick
// does not travel up: ticking every group leaves its main group as it was.
void ReportSelectorFrame::nodeChanged(QTreeWidgetItem* node, int column) {
    if (settingTicks_ || column != 0) return;
    // Called before the tick is passed down, so an override that looks at a main group's children
    // still sees their old ticks.
    nodeTickedByHand(node);
    if (node->parent()) return;
    // A main group's tick goes to its groups.
    settingTicks_ = true;
    for (int i = 0; i < node->childCount(); ++i)
        node->child(i)->setCheckState(0, node->checkState(0));
    settingTicks_ = false;
}

void ReportSelectorFrame::selectAll(bool on) {
    // Sets main groups and groups alike in one pass, with the flag up so that nodeTickedByHand()
    // is not called for any of them.
    settingTicks_ = true;
    for (QTreeWidgetItemIterator it(TvwPrd); *it; ++it)
        (*it)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    settingTicks_ = false;
}

// Has three outcomes: no check without a period, fitting into the year, or just the order of the
// dates. An as-on window that opens on today skips the fitting, and its two equal dates pass the
// order check.
std::optional<Refusal> ReportSelectorFrame::checkPeriod(QDate& from, QDate& to) {
    if (!kind_.withPeriod) return std::nullopt;
    if (kind_.periodInYear && !kind_.asOnOpensOnToday) {
        WriteResult notes;
        // The one date of an as-on window is fitted once, not as both ends.
        const bool asOn = !kind_.asOnCaption.isEmpty();
        // For an as-on window both parameters refer to the same date, so the second fitting finds
        // it already fitted and the start cannot lie after the end.
        std::optional<Refusal> refusal =
            CheckReportPeriod(session_, asOn ? to : from, to, notes, kind_.reversedText,
                              kind_.reversedTitle, kind_.reversedIcon);
        if (asOn) from = to;
        notes.show(appPrompter());
        return refusal;
    }
    // Equal dates pass, giving a one-day period: 05/04 to 05/04 runs, 06/04 to 05/04 is refused.
    if (kind_.periodChecked && from > to)
        return Refusal{UserMessage{kind_.reversedText, kind_.reversedTitle, kind_.reversedIcon},
                       {}};
    return std::nullopt;
}

void ReportSelectorFrame::cmdOk_Click() {
    Prompter& p = appPrompter();
    // Checked again here so that the tag matches the text in the box when the run is computed,
    // however Ok was reached.
    if (cmbSource && !cmbSource_Validate()) {
        cmbSource->setFocus();
        return;
    }
    if (!kind_.asOnCaption.isEmpty()) dtpStartDate->setDate(dtpEndDate->date());
    if (!checkSelection()) return;
    QDate from = dtpStartDate->date(), to = dtpEndDate->date();
    const std::optional<Refusal> refusal = checkPeriod(from, to);
    // Written back before the refusal is looked at, so the user sees the fitted dates even when
    // the run stops.
    dtpStartDate->setDate(from);
    dtpEndDate->setDate(to);
    if (refusal) {
        showRefusal(this, p, *refusal);
        return;
    }
    if (!kind_.optionsCheckedAfterRun && !checkOptions()) return;
    if (!kind_.destinationCheckedAfterRun && !FrDest->check(p)) return;
    if (!kind_.runProgress) {
        // computeRun() always gets a callable progress function; here it simply does nothing.
        if (!computeRun([](int, int) {})) return;
    } else {
        Picture1->setText(kind_.generatingText);
        PrgBar->setValue(0);
        PrgBar->show();
        const bool computed = computeRun([this](int done, int total) {
            // A maximum of 0 would turn the bar into Qt's busy indicator, so a total of 0 becomes
            // 1. The maximum goes first because QProgressBar ignores a value outside its range:
            // 150 of 200 would be lost while the maximum is still 100.
            PrgBar->setMaximum(qMax(total, 1));
            PrgBar->setValue(done);
        });
        // The bar and message are cleared before the result is tested, so a failed run does not
        // leave the waiting text behind.
        PrgBar->hide();
        Picture1->clear();
        if (!computed) return;
    }
    if (kind_.optionsCheckedAfterRun && !checkOptions()) return;
    if (kind_.destinationCheckedAfterRun && !FrDest->check(p)) return;
    // Reached only after a computed run and passed checks, so a failure or refusal leaves Ok
    // enabled for another try.
    if (kind_.onePerOpening) cmdOk->setEnabled(false);
    present(FrDest->output());
}

}  // namespace hal

#include "moc_report_frame_screen.cpp"
