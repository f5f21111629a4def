/*
 * Fills one of three tree lists at a time from the tally functions and moves between them on
 * Enter, Esc and mouse clicks. Going down a level, a handler first stores the chosen row's id in
 * actGrpId or actId and then calls the Show method, which reads that member, so the two steps
 * can't be swapped. Each Show method reads its lines again, refills its list and ends in showOnly.
 * The text of txtAct picks the first level and later decides what Esc does in the months list.
 */
#include "accounts/account_tally_screen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "accounts/account_master.h"
#include "accounts/account_tally.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

// Column 4 is hidden and carries the row's key as text; fillTally writes it and currentId reads it
// back, so the column order here binds all three functions.
QTreeWidget* tallyList(QWidget* parent, const QString& name, const QString& first, int width) {
    QTreeWidget* list = kit::list(parent, name,
                                  {first, QStringLiteral("Dr Amt."), QStringLiteral("Cr Amt."),
                                   QStringLiteral("Balance"), QStringLiteral("Id")});
    list->setColumnWidth(0, kit::twips(width));
    list->setColumnHidden(4, true);
    return list;
}

// Replaces the list's rows and makes the first one current, so that Enter works at once without
// the user picking a row. An empty result leaves the list with no current item.
void fillTally(QTreeWidget* list, const QList<TallyLine>& lines) {
    list->clear();
    for (const TallyLine& l : lines) {
        // The key is the line's id, or its month number when the id is 0: a month line with id 0
        // and month 4 stores "4", an account with id 57 stores "57".
        auto* item = new QTreeWidgetItem(
            list,
            {l.name, FormatAmount(l.debit.toDouble(), 0), FormatAmount(l.credit.toDouble(), 0),
             FormatDrCr(l.balance.toDouble()), QString::number(l.id != 0 ? l.id : l.month)});
        for (int c = 1; c < 4; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
}

// Gives 0 when no row is current, which the key handler takes as nothing to open.
long long currentId(const QTreeWidget* list) {
    const QTreeWidgetItem* item = list->currentItem();
    return item ? item->text(4).toLongLong() : 0;
}

}  // namespace

frmActTally::frmActTally(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmActTally"));
    setWindowTitle(QStringLiteral("Drill Down"));
    kit::place(this, 0, 0, 11930, 7290);
    txtAct = kit::textBox(this, QStringLiteral("txtAct"));
    txtAct->hide();
    lblGrp = kit::label(this, QStringLiteral("lblGrp"));
    lblAct = kit::label(this, QStringLiteral("lblAct"));
    PicMsg = kit::label(this, QStringLiteral("PicMsg"));
    lwActGrp = tallyList(this, QStringLiteral("lwActGrp"), QStringLiteral("Groups"), 4000);
    lwAct = tallyList(this, QStringLiteral("lwAct"), QStringLiteral("Accounts"), 4000);
    lwYear = tallyList(this, QStringLiteral("lwYear"), QStringLiteral("Months"), 2300);
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(kit::label(this, QStringLiteral("lblGroup"), QStringLiteral("Group")), 0, 0);
    grid->addWidget(lblGrp, 0, 1);
    grid->addWidget(kit::label(this, QStringLiteral("lblAccount"), QStringLiteral("Account")), 1,
                    0);
    grid->addWidget(lblAct, 1, 1);
    // The three lists share one grid cell and start hidden, so no list is seen until a Show method
    // picks one. The event filter lets this window see their keys before they do.
    for (QTreeWidget* list : {lwActGrp, lwAct, lwYear}) {
        grid->addWidget(list, 2, 0, 1, 3);
        list->installEventFilter(this);
        list->hide();
    }
    grid->addWidget(PicMsg, 3, 0, 1, 2);
    grid->addWidget(cmdClose, 3, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // Groups open on a double click but accounts on a single one; both do the same as Enter on the
    // row.
    connect(lwActGrp, &QTreeWidget::itemDoubleClicked, this, [this] {
        actGrpId = currentId(lwActGrp);
        ShowAct();
    });
    connect(lwAct, &QTreeWidget::itemClicked, this, [this] {
        actId = currentId(lwAct);
        ShowYear();
    });
}

frmActTally::~frmActTally() {
    detachControls(this);
}

// The level text and the id must be set before DecideDisp, which loads the list straight away. The
// window is made without a parent and returned unshown, so showing it is left to the caller.
frmActTally* frmActTally::forGroup(Session& session, long long grpId) {
    auto* w = new frmActTally(session);
    w->txtAct->setText(QStringLiteral("ACT"));
    w->actGrpId = grpId;
    w->DecideDisp();
    return w;
}

frmActTally* frmActTally::forAccount(Session& session, long long actId) {
    auto* w = new frmActTally(session);
    w->txtAct->setText(QStringLiteral("YER"));
    w->actId = actId;
    // The group is looked up only for its label, as Esc closes a window opened at the months. An
    // account that can't be read leaves the group at 0.
    const std::optional<Account> a = ReadAccount(session, actId);
    w->actGrpId = a ? a->groupId : 0;
    w->DecideDisp();
    return w;
}

// Case and outer blanks don't matter, so " yer " opens the months. With any other text nothing is
// loaded and the lists stay as they are.
void frmActTally::DecideDisp() {
    const QString l = txtAct->text().trimmed().toUpper();
    if (l == QLatin1String("GRP"))
        ShowGrp();
    else if (l == QLatin1String("ACT"))
        ShowAct();
    else if (l == QLatin1String("YER"))
        ShowYear();
}

// The focus is set last because Qt moves it elsewhere when the list holding it is hidden, and
// eventFilter acts on keys by the list that receives them.
void frmActTally::showOnly(QTreeWidget* list) {
    for (QTreeWidget* l : {lwActGrp, lwAct, lwYear}) l->setVisible(l == list);
    list->setFocus();
}

void frmActTally::ShowGrp() {
    lblGrp->clear();
    lblAct->clear();
    WriteResult st;
    const QList<TallyLine> lines = TallyGroups(session_, st);
    // A failed read shows its own message and skips the one for an empty result, so the user gets
    // one or the other. The list is refilled in both cases.
    if (!st) st.show(appPrompter());
    if (st && lines.isEmpty())
        appPrompter().message(QStringLiteral("There are no accounts groups."), kTitleInformative,
                              MsgIcon::Information);
    fillTally(lwActGrp, lines);
    // Counts the rows listed; groups without a figure are left out by TallyGroups and so aren't
    // counted.
    PicMsg->setText(QStringLiteral("Completed %1 A/c groups").arg(lines.size()));
    showOnly(lwActGrp);
}

// Needs actGrpId set beforehand. Coming back from the months reloads the accounts and selects the
// first row, not the one left.
void frmActTally::ShowAct() {
    lblGrp->setText(GroupName(session_, actGrpId, appPrompter()));
    lblAct->clear();
    WriteResult st;
    const QList<TallyLine> lines = TallyAccounts(session_, actGrpId, st);
    if (!st) st.show(appPrompter());
    if (st && lines.isEmpty())
        appPrompter().message(QStringLiteral("There are no accounts under this gruop."),
                              kTitleInformative, MsgIcon::Information);
    fillTally(lwAct, lines);
    PicMsg->setText(QStringLiteral("Completed %1 A/c").arg(lines.size()));
    showOnly(lwAct);
}

// Needs both actId and actGrpId; an account that can't be read leaves its label blank.
void frmActTally::ShowYear() {
    lblGrp->setText(GroupName(session_, actGrpId, appPrompter()));
    const std::optional<Account> a = ReadAccount(session_, actId);
    lblAct->setText(a ? a->name : QString());
    WriteResult st;
    const QList<TallyLine> lines = TallyMonths(session_, actId, st);
    if (!st) st.show(appPrompter());
    fillTally(lwYear, lines);
    PicMsg->setText(QStringLiteral("Completed 12 months"));
    showOnly(lwYear);
}

bool frmActTally::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool esc = key == Qt::Key_Escape;
    if (watched == lwActGrp && enter) {
        if (const long long id = currentId(lwActGrp)) {
            actGrpId = id;
            ShowAct();
        }
        // Enter is consumed even when no row was current, so it goes no further than this filter.
        return true;
    }
    if (watched == lwActGrp && esc) {
        closeScreen(this);
        return true;
    }
    if (watched == lwAct && enter) {
        if (const long long id = currentId(lwAct)) {
            actId = id;
            ShowYear();
        }
        return true;
    }
    if (watched == lwAct && esc) {
        // Works in a window opened on one group too, so Esc there leads up to all the groups
        // rather than closing.
        ShowGrp();
        return true;
    }
    if (watched == lwYear && esc) {
        // txtAct keeps its opening value while the user moves about, so a window opened at the
        // months closes here, while one opened higher returns to the accounts of actGrpId.
        if (txtAct->text().trimmed().toUpper() == QLatin1String("YER"))
            closeScreen(this);
        else
            ShowAct();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace hal
