/*
 * Drills the balances of the accounts down five levels, from groups to accounts, months, days and
 * single postings, each level in its own list with one list shown at a time. Every level reads the
 * key of the next from hidden cells of the current row, and the picked group, account and month
 * stay in members, so a step back can query again. Enter or a click goes down and Esc goes back
 * up. The text in the hidden txtAct box chooses the level a caller opens and decides whether Esc
 * in the months list leaves the window. The months level also draws its balances as a bar chart.
 */
#include "reports/account_tally_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "accounts/account_master.h"
#include "accounts/account_tally.h"
#include "core/ledger_drill.h"
#include "core/result_notes.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/list_print.h"
#include "printing/list_window_print.h"

namespace hal {

namespace {

// One column of a tally list. A hidden column still holds its cell text, which is how the ids and
// dates travel with a row.
struct TallyColumn {
    const char* title;
    int width;  // twips; 0 hides the column
    bool right;
};

// Builds a list whose column numbers follow the order of the given columns. The pick methods read
// cells by these fixed numbers, so a column added or moved here must be followed there.
QTreeWidget* tallyList(QWidget* parent, const QString& name,
                       std::initializer_list<TallyColumn> columns) {
    QStringList titles;
    for (const TallyColumn& c : columns) titles << QString::fromLatin1(c.title);
    QTreeWidget* list = kit::list(parent, name, titles);
    // The figures stay under their headings: the last shown column keeps its
    // width and the room beyond it stays empty.
    list->header()->setStretchLastSection(false);
    // A narrow column (the day's 200 twips) keeps its width too.
    list->header()->setMinimumSectionSize(1);
    int i = 0;
    for (const TallyColumn& c : columns) {
        if (c.width == 0)
            list->setColumnHidden(i, true);
        else
            list->setColumnWidth(i, kit::twips(c.width));
        // Only the heading is aligned here; the cells are aligned row by row when they are filled.
        if (c.right) list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        ++i;
    }
    return list;
}

// A figure line: name, debit, credit, balance, then the hidden cells.
void addTallyLine(QTreeWidget* list, const TallyLine& l, const QStringList& hidden) {
    // The four shown cells take columns 0 to 3, so the first hidden cell always lands in column 4,
    // where the picks look for the key.
    auto* item = new QTreeWidgetItem(
        list, QStringList{l.name, FormatAmount(l.debit.toDouble(), 0),
                          FormatAmount(l.credit.toDouble(), 0), FormatDrCr(l.balance.toDouble())}
                  << hidden);
    for (int c = 1; c < 4; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// A failure while a month is picked, as the pick tells it: its label, then
// the description, the number and the source.
void tellPickFailure(const QString& label, const WriteResult& st) {
    // The pieces are joined with single blanks, and the label goes in front as given, so it must
    // bring its own trailing blank.
    appPrompter().message(label + st.error.description + u' ' + QString::number(st.error.number) +
                              u' ' + st.error.source,
                          kTitleInformation, MsgIcon::Information);
}

// Gives a filled list a current row, so Enter works at once. An empty list gets none, which the
// pick methods test for before they read a cell.
void selectFirst(QTreeWidget* list) {
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
}

// Without a current row the text is empty, which turns into 0 when the caller converts it to a
// number.
QString currentCell(const QTreeWidget* list, int column) {
    const QTreeWidgetItem* item = list->currentItem();
    return item ? item->text(column) : QString();
}

}  // namespace

TallyChart::TallyChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chrt"));
    setMinimumHeight(kit::twips(1500));
}

// The two lists run in parallel: label i belongs to bar i. The chart keeps its own copies and is
// repainted later by the event loop, not inside this call.
void TallyChart::setRows(const QStringList& labels, const QList<double>& values) {
    labels_ = labels;
    values_ = values;
    update();
}

// Draws one bar per value around a middle axis, scaled so that the largest absolute value fills
// half the height. With values 500 and -250 and a half height of 40, the first bar rises 40 pixels
// above the axis and the second hangs 20 below it.
void TallyChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.drawText(QRect(0, 0, width(), fontMetrics().height()), Qt::AlignCenter,
               QStringLiteral("Months"));
    // Leaving here also protects the slot width below, which divides by the number of values.
    if (values_.isEmpty()) return;
    double largest = 0;
    for (double v : values_) largest = qMax(largest, qAbs(v));
    const int top = fontMetrics().height() + 2, bottom = height() - fontMetrics().height() - 2;
    const int axis = (top + bottom) / 2, half = (bottom - top) / 2;
    // Whole pixels per bar: 12 values in a width of 600 give slots of 50, each with a bar 25 wide
    // that starts 12 pixels in.
    const int slot = width() / int(values_.size());
    p.drawLine(0, axis, width(), axis);
    for (int i = 0; i < values_.size(); ++i) {
        // When all values are zero there is nothing to scale by, so the bars get height 0 instead
        // of a division by zero.
        const int h = largest > 0 ? int(values_[i] / largest * half) : 0;
        // A rectangle needs its top edge and a positive height: a positive bar starts h above the
        // axis, a negative one at the axis itself.
        const QRect bar(i * slot + slot / 4, h >= 0 ? axis - h : axis, slot / 2, qAbs(h));
        p.fillRect(bar, values_[i] >= 0 ? palette().highlight() : palette().mid());
        // Names are cut to three letters to fit the slot; a missing label gives an empty text.
        p.drawText(QRect(i * slot, bottom, slot, fontMetrics().height()), Qt::AlignCenter,
                   labels_.value(i).left(3));
    }
}

// Builds all five lists at once and leaves them hidden until a level is shown. The print button is
// the frame's own cmdOk under another name, not a second button.
frmActTally::frmActTally(Session& session, QWidget* parent)
    : ReportSelectorFrame(session, stockReportKind(QStringLiteral("frmActTally")), parent),
      cmdPrint(cmdOk) {
    // Never shown to the user: it holds the level code (GRP, ACT, YER and so on) that DecideDisp
    // and the Esc key go by.
    txtAct = kit::textBox(this, QStringLiteral("txtAct"));
    txtAct->hide();
    lblGrp = kit::label(this, QStringLiteral("lblGrp"));
    lblAct = kit::label(this, QStringLiteral("lblAct"));
    lblMonth = kit::label(this, QStringLiteral("lblMonth"));
    lblDay = kit::label(this, QStringLiteral("lblDay"));
    PicMsg = kit::label(this, QStringLiteral("PicMsg"));
    lwActGrp = tallyList(this, QStringLiteral("lwActGrp"),
                         {{"Groups", 4000, false},
                          {"Dr Amt.", 1500, true},
                          {"Cr Amt.", 1500, true},
                          {"Balance", 1800, true},
                          {"GrpId", 0, false}});
    lwAct = tallyList(this, QStringLiteral("lwAct"),
                      {{"Accounts", 4000, false},
                       {"Dr Amt.", 1500, true},
                       {"Cr Amt.", 1500, true},
                       {"Balance", 1800, true},
                       {"ActId", 0, false},
                       {"GrpId", 0, false}});
    // Month and year sit in hidden columns 4 and 5, where ShowMonth reads them back as numbers.
    lwYear = tallyList(this, QStringLiteral("lwYear"),
                       {{"Months", 2300, false},
                        {"Dr Amt.", 2000, true},
                        {"Cr Amt.", 2000, true},
                        {"Balance", 2500, true},
                        {"Month", 0, false},
                        {"Year", 0, false}});
    // Two columns are headed Date: the first is for reading, the hidden one in column 4 carries
    // the ISO date that ShowDay parses.
    lwMonth = tallyList(this, QStringLiteral("lwMonth"),
                        {{"Date", 2000, false},
                         {"Dr Amt.", 2000, true},
                         {"Cr Amt.", 2000, true},
                         {"Balance", 2500, true},
                         {"Date", 0, false}});
    // This list has its own layout: File1 is column 6 and DocId column 8, the two cells that
    // opening a posting needs.
    lwDay = tallyList(this, QStringLiteral("lwDay"),
                      {{"Date", 1200, false},
                       {"Doc No.", 1000, true},
                       {"Type", 800, true},
                       {"Account", 2800, true},
                       {"Dr. Amt", 1500, true},
                       {"Cr. Amt", 1500, true},
                       {"File1", 200, false},
                       {"File2", 0, false},
                       {"DocId", 0, false}});
    chrt = new TallyChart(this);
    chrt->hide();
    framePrintMode = kit::named<QGroupBox>(this, QStringLiteral("framePrintMode"));
    framePrintMode->setTitle(QStringLiteral("Printing mode"));
    optWin = kit::option(framePrintMode, QStringLiteral("optWin"),
                         QStringLiteral("Graphics mode (Lasor, Inkjet printer)"));
    optText = kit::option(framePrintMode, QStringLiteral("optText"),
                          QStringLiteral("Text mode (Dot matrix printer)"));
    auto* modes = new QHBoxLayout(framePrintMode);
    modes->addWidget(optWin);
    modes->addWidget(optText);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));

    QGridLayout* grid = options_;
    const QList<QPair<const char*, QLabel*>> labels{
        {"Group", lblGrp}, {"Account", lblAct}, {"Month", lblMonth}, {"Day", lblDay}};
    // Two heading and value pairs per grid row: pair 0 goes to row 0, columns 0 and 1, and pair 3
    // to row 1, columns 2 and 3.
    for (int i = 0; i < labels.size(); ++i) {
        grid->addWidget(kit::label(this, QStringLiteral("lblFixed%1").arg(i),
                                   QString::fromLatin1(labels[i].first)),
                        i / 2, (i % 2) * 2);
        grid->addWidget(labels[i].second, i / 2, (i % 2) * 2 + 1);
    }
    // Enter goes a level down in every list: it never moves on from one.
    for (QTreeWidget* list : {lwActGrp, lwAct, lwYear, lwMonth, lwDay}) {
        // All five lists share this one grid cell, which works only because showOnly keeps a
        // single one visible.
        grid->addWidget(list, 2, 0, 1, 4);
        keepEnterKey(list);
        // Routes the list's key presses through eventFilter, where Enter and Esc change the level.
        list->installEventFilter(this);
        list->hide();
    }
    grid->addWidget(chrt, 3, 0, 1, 4);
    grid->addWidget(PicMsg, 4, 0, 1, 4);
    grid->addWidget(framePrintMode, 5, 0, 1, 4, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
    finishLayout({lwActGrp, lwAct, lwYear, lwMonth, lwDay, optWin, optText});
    // A group opens on a double click, while the other lists go down on a single one.
    connect(lwActGrp, &QTreeWidget::itemDoubleClicked, this, [this] { pickGroup(); });
    connect(lwAct, &QTreeWidget::itemClicked, this, [this] { pickAccount(); });
    connect(lwYear, &QTreeWidget::itemClicked, this,
            [this] { pickMonth(QStringLiteral("(Year click) ")); });
    connect(lwMonth, &QTreeWidget::itemClicked, this, [this] { ShowDay(); });
    connect(lwDay, &QTreeWidget::itemClicked, this, [this] { openPosting(); });
}

// Points the window at the level and ids a caller asks for. Without a txtAct member nothing
// changes, and an id that is not given keeps its present value. The ids must be set before
// DecideDisp, because the level it shows queries with them.
void frmActTally::retarget(const ScreenArgs& args) {
    const QVariantMap& m = args.members;
    if (!m.contains(QStringLiteral("txtAct"))) return;
    if (m.contains(QStringLiteral("actId"))) actId = m.value(QStringLiteral("actId")).toLongLong();
    if (m.contains(QStringLiteral("actGrpId")))
        actGrpId = m.value(QStringLiteral("actGrpId")).toLongLong();
    txtAct->setText(m.value(QStringLiteral("txtAct")).toString());
    DecideDisp();
}

// Opens the tally at a group's accounts for kind 'G' and at an account's months for any other
// kind. Does nothing when the session has no screen opener.
void OpenAccountTally(Session& session, char kind, long long id) {
    if (!session.screenOpener) return;
    ScreenRequest r;
    r.screen = QStringLiteral("frmActTally");
    if (kind == 'G') {
        r.members.insert(QStringLiteral("actGrpId"), id);
        r.members.insert(QStringLiteral("txtAct"), QStringLiteral("ACT"));
    } else {
        // The account is read for its group, since the months level also shows the group's name;
        // an account that cannot be read passes group 0.
        const std::optional<Account> a = ReadAccount(session, id);
        r.members.insert(QStringLiteral("actId"), id);
        r.members.insert(QStringLiteral("actGrpId"), a ? a->groupId : 0);
        r.members.insert(QStringLiteral("txtAct"), QStringLiteral("YER"));
    }
    session.screenOpener->showScreen(r);
}

// Shows the level named in txtAct, ignoring case and outer blanks. MON, DAY and TRN leave the
// window as it stands; any other text, an empty one included, closes it.
void frmActTally::DecideDisp() {
    const QString l = txtAct->text().trimmed().toUpper();
    if (l == QLatin1String("GRP"))
        ShowGrp();
    else if (l == QLatin1String("ACT"))
        ShowAct();
    else if (l == QLatin1String("YER"))
        ShowYear();
    else if (l != QLatin1String("MON") && l != QLatin1String("DAY") && l != QLatin1String("TRN"))
        closeScreen(this);
}

// Focus must follow the visible list, because Enter and Esc are handled for the list that receives
// the key.
void frmActTally::showOnly(QTreeWidget* list) {
    for (QTreeWidget* l : {lwActGrp, lwAct, lwYear, lwMonth, lwDay}) l->setVisible(l == list);
    list->setFocus();
}

// Fills the top level from a fresh query and clears the labels of all the levels, as nothing is
// picked yet.
void frmActTally::ShowGrp() {
    for (QLabel* l : {lblGrp, lblAct, lblMonth, lblDay}) l->clear();
    setControlTag(lwActGrp, QStringLiteral("Accounts groups wise summary report. ") +
                                session_.dtFinYrFr.toString(QStringLiteral("dd-MM-yyyy")) +
                                QStringLiteral(" to ") +
                                session_.dtFinYrTo.toString(QStringLiteral("dd-MM-yyyy")) + u'~');
    WriteResult st;
    int read = 0;
    const QList<TallyLine> lines = TallyGroups(session_, st, &read);
    if (!st) st.show(appPrompter());
    // Asked only after a successful read, so a failure shows its own message and not also the one
    // about missing groups.
    if (st && read == 0)
        appPrompter().message(QStringLiteral("There are no accounts groups."), kTitleInformative,
                              MsgIcon::Information);
    lwActGrp->clear();
    for (const TallyLine& l : lines) addTallyLine(lwActGrp, l, {QString::number(l.id)});
    selectFirst(lwActGrp);
    PicMsg->setText(QStringLiteral("Completed %1 A/c groups").arg(read));
    showOnly(lwActGrp);
}

// Lists the accounts of actGrpId, which must be set beforehand. It serves the way down from a
// group as well as the way back from the months, hence the chart is hidden first.
void frmActTally::ShowAct() {
    chrt->hide();
    lblGrp->setText(shownRead(appPrompter(),
                              [&](WriteResult& st) { return GroupName(session_, actGrpId, st); }));
    for (QLabel* l : {lblAct, lblMonth, lblDay}) l->clear();
    setControlTag(lwAct, QStringLiteral("Accounts summary for ") + lblGrp->text() + u'~');
    WriteResult st;
    int read = 0;
    const QList<TallyLine> lines = TallyAccounts(session_, actGrpId, st, &read);
    if (!st) st.show(appPrompter());
    if (st && read == 0)
        appPrompter().message(QStringLiteral("There are no accounts under this gruop."),
                              kTitleInformative, MsgIcon::Information);
    lwAct->clear();
    // The GrpId cell is just filled with 0; the group in use is kept in actGrpId and not read from
    // the row.
    for (const TallyLine& l : lines)
        addTallyLine(lwAct, l, {QString::number(l.id), QStringLiteral("0")});
    selectFirst(lwAct);
    PicMsg->setText(QStringLiteral("Completed %1 A/c").arg(read));
    showOnly(lwAct);
}

// Shows the months of actId with the chart beneath. The list and the chart are filled from the
// same lines, so row i and bar i are the same month.
void frmActTally::ShowYear() {
    chrt->show();
    lblGrp->setText(shownRead(appPrompter(),
                              [&](WriteResult& st) { return GroupName(session_, actGrpId, st); }));
    const std::optional<Account> a = ReadAccount(session_, actId);
    lblAct->setText(a ? a->name : QString());
    lblMonth->clear();
    lblDay->clear();
    setControlTag(lwYear, QStringLiteral("Monthly accounts summary of ") + lblAct->text() + u'~');
    WriteResult st;
    const QList<TallyLine> lines = TallyMonths(session_, actId, st);
    if (!st) st.show(appPrompter());
    lwYear->clear();
    QStringList names;
    QList<double> balances;
    for (const TallyLine& l : lines) {
        addTallyLine(lwYear, l, {QString::number(l.month), QString::number(l.year)});
        names << l.name;
        balances << l.balance.toDouble();
    }
    // Called after an empty result too, so the bars of the account shown before disappear.
    chrt->setRows(names, balances);
    selectFirst(lwYear);
    PicMsg->setText(QStringLiteral("Completed 12 months"));
    showOnly(lwYear);
}

// Shows the days of the month picked in lwYear. The query runs only while rebuildMonth_ is set;
// otherwise the list comes back as it was left, with the same day still current.
void frmActTally::ShowMonth() {
    if (rebuildMonth_) {
        txtMonthName = currentCell(lwYear, 0);
        txtMonth = currentCell(lwYear, 4).toInt();
        txtYear = currentCell(lwYear, 5).toInt();
        lblMonth->setText(txtMonthName);
        setControlTag(lwMonth, QStringLiteral("Daily accounts summary of ") + txtMonthName +
                                   QStringLiteral(" for ") + lblAct->text() + u'~');
        lblDay->clear();
        WriteResult st;
        const QList<TallyLine> lines = TallyDays(session_, actId, txtMonth, txtYear, st);
        // The failure carries the label of the gesture that picked the month, a click or the Enter
        // key.
        if (!st) tellPickFailure(monthPickLabel_, st);
        lwMonth->clear();
        for (const TallyLine& l : lines) addTallyLine(lwMonth, l, {l.date.toString(Qt::ISODate)});
        selectFirst(lwMonth);
        // Remembered so that ShowDay ignores a pick in a month that returned no days.
        monthEmpty_ = lines.isEmpty();
        PicMsg->setText(QStringLiteral("Completed %1 days").arg(lines.size()));
    }
    showOnly(lwMonth);
}

// Shows the postings of the current day for actId. With no day to pick it returns early and the
// days list stays in view.
void frmActTally::ShowDay() {
    if (monthEmpty_ || lwMonth->topLevelItemCount() == 0 || !lwMonth->currentItem()) return;
    txtDay = currentCell(lwMonth, 0);
    lblDay->setText(txtDay);
    setControlTag(lwDay, QStringLiteral("Transactions of ") + txtDay + QStringLiteral(" for ") +
                             lblAct->text() + u'~');
    // Parsed from the hidden ISO cell, so the query does not depend on how the visible date is
    // written.
    const QDate day = QDate::fromString(currentCell(lwMonth, 4), Qt::ISODate);
    WriteResult st;
    const QList<TallyPosting> postings = TallyPostings(session_, actId, day, st);
    if (!st) st.show(appPrompter());
    lwDay->clear();
    for (const TallyPosting& p : postings) {
        // The C locale gives English month names whatever the user's language is, as in
        // 05-Apr-2024.
        auto* item = new QTreeWidgetItem(
            lwDay,
            {QLocale::c().toString(p.date, QStringLiteral("dd-MMM-yyyy")), p.docNo, p.type,
             p.account, FormatAmount(p.debit.toDouble(), 0), FormatAmount(p.credit.toDouble(), 0),
             QString::number(p.file1Id), QString::number(p.file2Id), QString::number(p.docId)});
        for (int c = 1; c < 6; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    selectFirst(lwDay);
    showOnly(lwDay);
}

// Opens the document behind the current posting, found by its File1 id and document kind, and
// hands the result to the prompter.
void frmActTally::openPosting() {
    if (!lwDay->currentItem()) return;
    OpenLedgerSourceDoc(session_, currentCell(lwDay, 6).toLongLong(), currentCell(lwDay, 8).toInt(),
                        session_.cnDat, session_.cnMst)
        .show(appPrompter());
}

// Stores the group before ShowAct runs, since the account query and the group label both use it.
void frmActTally::pickGroup() {
    if (!lwActGrp->currentItem()) return;
    actGrpId = currentCell(lwActGrp, 4).toLongLong();
    txtAct->setText(QStringLiteral("ACT"));
    ShowAct();
    lwAct->setFocus();
}

// The code is set to ACT although the months are shown next: it makes Esc in the months list
// return to the accounts. A window opened straight at YER closes there instead.
void frmActTally::pickAccount() {
    if (!lwAct->currentItem()) return;
    txtAct->setText(QStringLiteral("ACT"));
    actId = currentCell(lwAct, 4).toLongLong();
    ShowYear();
}

// Forces a new query for the picked month; without the flag, ShowMonth would bring back the days
// of an earlier pick once the user had returned from a day.
void frmActTally::pickMonth(const QString& failureLabel) {
    if (!lwYear->currentItem()) return;
    chrt->hide();
    rebuildMonth_ = true;
    monthPickLabel_ = failureLabel;
    ShowMonth();
}

// Prints the list of the level now shown, in the chosen mode. With neither printing mode chosen it
// ends without printing.
void frmActTally::present(const PrintOutput&) {
    const int mode = optText->isChecked()  ? kListPrintText
                     : optWin->isChecked() ? kListPrintGraphic
                                           : -1;
    if (mode < 0) return;
    for (QTreeWidget* list : {lwActGrp, lwAct, lwYear, lwMonth, lwDay})
        if (list->isVisibleTo(this)) {
            // At most one list is visible, so the search stops at the first hit.
            PrintListWindow(session_, list, mode, appPrompter());
            return;
        }
}

// Turns Enter and Esc into steps between the levels. Returning true keeps the key from the list
// and from the window, so one press moves one level only. Other keys and events go on to the
// frame.
bool frmActTally::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return ReportSelectorFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool esc = key == Qt::Key_Escape;
    if (!enter && !esc) return ReportSelectorFrame::eventFilter(watched, event);
    if (watched == lwActGrp) {
        if (esc)
            closeScreen(this);
        else
            pickGroup();
        return true;
    }
    if (watched == lwAct) {
        if (esc) {
            // Esc goes up by naming the level and letting DecideDisp show it; the groups are
            // queried again and the first one becomes current.
            txtAct->setText(QStringLiteral("GRP"));
            DecideDisp();
        } else
            pickAccount();
        return true;
    }
    if (watched == lwYear) {
        if (enter) {
            pickMonth(QStringLiteral("(Accounts Tally) "));
        } else if (txtAct->text().trimmed().toUpper() == QLatin1String("YER")) {
            // The window was opened at this account's months, so there is no accounts list behind
            // it to return to.
            closeScreen(this);
        } else {
            chrt->hide();
            ShowAct();
        }
        return true;
    }
    if (watched == lwMonth) {
        if (esc)
            ShowYear();
        else
            ShowDay();
        return true;
    }
    if (watched == lwDay) {
        if (esc) {
            // The way back from a day keeps the days list and its current row, unlike the other
            // steps up, which query again and start at the first row.
            rebuildMonth_ = false;
            ShowMonth();
        } else {
            openPosting();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace hal

#include "moc_account_tally_screen.cpp"
