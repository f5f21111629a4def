/*
 * Builds the window for reprocessing and deleting automatic entries and passes its choices to the
 * two commands of auto_entry_reprocess. The constructor fills both source lists from
 * autoEntrySources, sets the period from the financial year and connects the buttons. A click
 * reads the code and dates, runs the command to its end on the window's own thread, and then shows
 * the returned messages. Meanwhile the progress bar is moved by a callback that also lets the
 * window repaint.
 */
#include "production/auto_entry_reprocess_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "core/dates.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "production/auto_entry_reprocess.h"

namespace hal::production {

frmAutoEntRep::frmAutoEntRep(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmAutoEntRep"));
    setWindowTitle(QStringLiteral("Auto Entry Reprocess"));
    kit::place(this, 2500, 0, 7305, 5610);

    DTPFrDt = kit::dateBox(this, QStringLiteral("DTPFrDt"));
    DTPToDt = kit::dateBox(this, QStringLiteral("DTPToDt"));
    auto* frame1 = new QGroupBox(QStringLiteral("Auto Entry Reporcess"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    optSel1 = kit::option(frame1, QStringLiteral("optSel1"), QStringLiteral("Select"));
    optRM2 = kit::option(frame1, QStringLiteral("optRM2"),
                         QStringLiteral("Auto consume RM by document"));
    cmbDoc2 = kit::combo(frame1, QStringLiteral("cmbDoc2"));
    cmdReproc = kit::button(frame1, QStringLiteral("cmdReproc"), QStringLiteral("&Reprocess"));
    auto* frame2 = new QGroupBox(QStringLiteral("Delete Auto Entry"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    optSel2 = kit::option(frame2, QStringLiteral("optSel2"), QStringLiteral("Select"));
    optRMDel1 = kit::option(frame2, QStringLiteral("optRMDel1"),
                            QStringLiteral("&2. Auto consume RM by document"));
    cmbDoc3 = kit::combo(frame2, QStringLiteral("cmbDoc3"));
    cmdDel = kit::button(frame2, QStringLiteral("cmdDel"), QStringLiteral("&Delete"));
    pg = new QProgressBar(this);
    pg->setObjectName(QStringLiteral("pg"));
    pg->setValue(0);
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("X C&lose"));

    // Both frames have the same layout, so one loop arranges them. Radio buttons exclude one
    // another only among siblings, so the choice in one frame leaves the other alone.
    for (auto [frame, sel, rm, list, command] :
         {std::tuple{frame1, optSel1, optRM2, cmbDoc2, cmdReproc},
          std::tuple{frame2, optSel2, optRMDel1, cmbDoc3, cmdDel}}) {
        auto* g = new QGridLayout(frame);
        g->addWidget(sel, 0, 0);
        g->addWidget(rm, 1, 0);
        g->addWidget(list, 2, 0);
        g->addWidget(command, 2, 1);
        sel->setChecked(true);
        list->setEditable(false);
        for (const AutoEntrySource& s : autoEntrySources()) list->addItem(s.text, s.code);
        // Qt makes the first item added to an empty combo box current. Clearing that leaves the
        // user to choose, and chosenCode gives 0 until then.
        list->setCurrentIndex(-1);
    }
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("From date"), this), 0, 0);
    grid->addWidget(DTPFrDt, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("To date"), this), 0, 2);
    grid->addWidget(DTPToDt, 0, 3);
    grid->addWidget(frame1, 1, 0, 1, 4);
    grid->addWidget(frame2, 2, 0, 1, 4);
    grid->addWidget(pg, 3, 0, 1, 4);
    grid->addWidget(cmdClose, 4, 3);
    kit::tabChain({DTPFrDt, DTPToDt, optSel1, optRM2, cmbDoc2, cmdReproc, optSel2, optRMDel1,
                   cmbDoc3, cmdDel, cmdClose});

    DTPFrDt->setDate(session_.dtFinYrFr);
    // Filled by FitDateInYear when it has something to tell about the date; the message then
    // appears while the window is still being constructed.
    std::optional<UserMessage> moved;
    const QDate to =
        FitDateInYear(session_.dtFinYrFr, session_.dtFinYrTo, QDate::currentDate(), moved);
    if (moved) moved->showOn(appPrompter());
    DTPToDt->setDate(to);
    connect(cmdReproc, &QPushButton::clicked, this, &frmAutoEntRep::cmdReproc_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmAutoEntRep::cmdDel_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    installScreenKeys(this);
}

namespace {
// Without a selection this gives 0, which both commands answer with a message instead of a run.
int chosenCode(const QComboBox* list) {
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}
// The callback keeps a plain pointer to the bar, so it must not outlive the window. The commands
// use it only during their call.
AutoEntryProgress progressOn(QProgressBar* bar) {
    bar->setValue(0);
    return [bar](int done, int total) {
        // The total is at least 1 here, because runEach reports only from inside its loop; a range
        // of 0 to 0 would turn the bar into a busy indicator.
        bar->setRange(0, total);
        bar->setValue(done);
        // Repaints the bar during the run. Mouse and key input is held back until later, so a
        // click cannot start a second command in the middle of the open transaction.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}
}  // namespace

void frmAutoEntRep::cmdReproc_Click() {
    ReprocessAutoEntries(session_, chosenCode(cmbDoc2), DTPFrDt->date(), DTPToDt->date(),
                         progressOn(pg))
        .show(appPrompter());
}

// The prompter serves twice: inside the command for the question before deleting, and here for the
// outcome. After a No there is no message to show.
void frmAutoEntRep::cmdDel_Click() {
    DeleteAutoEntriesOf(session_, chosenCode(cmbDoc3), DTPFrDt->date(), DTPToDt->date(),
                        appPrompter(), progressOn(pg))
        .show(appPrompter());
}

}  // namespace hal::production

#include "moc_auto_entry_reprocess_screen.cpp"
