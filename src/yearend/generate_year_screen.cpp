/*
 * Lets the clerk choose a next or previous year, generates it and, for a next year only, carries
 * the ticked balances, stock and links into it. The choices meet in refreshNextPeriod, which keeps
 * the period shown and the period generated the same. Carries start only once the year is made and
 * its file is found. The first one that fails ends the run, but those before it stay done, since
 * each commits its own transaction.
 */
#include "yearend/generate_year_screen.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "yearend/carry_feedback_screen.h"
#include "yearend/carry_forward.h"

namespace hal {
namespace {

QString dayText(const QDate& d) {
    return d.toString(QStringLiteral("dd-MMM-yyyy"));
}

}  // namespace

frmGenYear::frmGenYear(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmGenYear"));
    setWindowTitle(QStringLiteral("Generate Year"));
    setStartingSize(this, 7200, 6600);
    closeOnEscape(this);
    auto* layout = new QVBoxLayout(this);

    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Company Name :"), this), 0, 0);
    lblCompName =
        kit::label(this, QStringLiteral("lblCompName"), QLatin1Char(' ') + session.strCompName);
    header->addWidget(lblCompName, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Current Period :"), this), 1, 0);
    lblCurDate = kit::label(this, QStringLiteral("lblCurDate"),
                            QLatin1Char(' ') + dayText(session.dtFinYrFr) + QStringLiteral(" To ") +
                                dayText(session.dtFinYrTo));
    header->addWidget(lblCurDate, 1, 1);
    layout->addLayout(header);

    auto* kind = new QGroupBox(QStringLiteral("Select Option"), this);
    auto* kindLayout = new QVBoxLayout(kind);
    optYear[0] = kit::option(kind, QStringLiteral("optYear(0)"),
                             QStringLiteral("Generate Next Financial Year"));
    optYear[1] = kit::option(kind, QStringLiteral("optYear(1)"),
                             QStringLiteral("Generate Previous Financial Year"));
    kindLayout->addWidget(optYear[0]);
    kindLayout->addWidget(optYear[1]);
    layout->addWidget(kind);

    ChOvrWrt =
        kit::check(this, QStringLiteral("ChOvrWrt"), QStringLiteral("Overwrite Existing Data"));
    layout->addWidget(ChOvrWrt);
    auto* close = new QHBoxLayout;
    ChClD = kit::check(this, QStringLiteral("ChClD"), QStringLiteral("Close on Date"));
    DTPClDate = kit::dateBox(this, QStringLiteral("DTPClDate"));
    DTPClDate->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    const Period range = yearend::CloseDateRange(session.dtFinYrTo);
    // The box is limited to the closing dates allowed for this year's end and starts at the latest
    // of them.
    DTPClDate->setDateRange(range.from, range.to);
    DTPClDate->setDate(range.to);
    // It opens only when "Close on Date" is ticked.
    DTPClDate->setEnabled(false);
    close->addWidget(ChClD);
    close->addWidget(DTPClDate);
    close->addStretch();
    layout->addLayout(close);

    auto* carry = new QGroupBox(QStringLiteral("Carry Balances / Stock"), this);
    auto* carryLayout = new QVBoxLayout(carry);
    chActBal =
        kit::check(carry, QStringLiteral("chActBal"), QStringLiteral("Carry Account Balances"));
    chPrdStk = kit::check(carry, QStringLiteral("chPrdStk"), QStringLiteral("Carry Product Stock"));
    ChLink = kit::check(carry, QStringLiteral("ChLink"), QStringLiteral("Carry Links"));
    carryLayout->addWidget(chActBal);
    carryLayout->addWidget(chPrdStk);
    carryLayout->addWidget(ChLink);
    layout->addWidget(carry);

    auto* rate = new QGroupBox(QStringLiteral("Get Rate by"), this);
    auto* rateLayout = new QVBoxLayout(rate);
    const char* sources[] = {"Last Purchase Rate", "Last Sales Rate", "As Per Master Purchase Rate",
                             "As Per Master Sales Rate", "Last Revised Purchase Rate"};
    // The index of each option is the RateSource value that carryForward casts it back to, so the
    // texts must stay in that order. The two sources meant for Update only are not offered here.
    for (int i = 0; i < 5; ++i) {
        OptVal[i] =
            kit::option(rate, QStringLiteral("OptVal(%1)").arg(i), QString::fromLatin1(sources[i]));
        rateLayout->addWidget(OptVal[i]);
    }
    OptVal[0]->setChecked(true);
    layout->addWidget(rate);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Next Period"), this));
    lblNextDate = kit::label(this, QStringLiteral("lblNextDate"));
    period->addWidget(lblNextDate, 1);
    layout->addLayout(period);

    PicPrg = kit::named<QPlainTextEdit>(this, QStringLiteral("PicPrg"));
    PicPrg->setReadOnly(true);
    PicPrg->setFixedHeight(kit::twips(700));  // a few lines of progress
    kit::keepPlaceWhenHidden(PicPrg);
    PicPrg->hide();
    layout->addWidget(PicPrg);
    auto* progress = new QHBoxLayout;
    pic = kit::label(this, QStringLiteral("pic"));
    progress->addWidget(pic);
    PrgBar = kit::named<QProgressBar>(this, QStringLiteral("PrgBar"));
    kit::keepPlaceWhenHidden(PrgBar);
    PrgBar->hide();
    progress->addWidget(PrgBar, 1);
    layout->addLayout(progress);

    auto* buttons = new QHBoxLayout;
    cmdGenerate = kit::button(this, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    CmdHelp = kit::button(this, QStringLiteral("CmdHelp"), QStringLiteral("&Help"));
    buttons->addStretch();
    buttons->addWidget(cmdGenerate);
    buttons->addWidget(cmdClose);
    buttons->addWidget(CmdHelp);
    layout->addLayout(buttons);
    // Nothing is generated before the kind of year is chosen.
    cmdGenerate->setEnabled(false);

    buttonLettersBeforeMenus(this);
    // The clicked signal comes from the user and not from setChecked, so the handlers can set one
    // another's boxes without setting off further handlers. A switch to toggled would lose that.
    for (int i = 0; i < 2; ++i)
        connect(optYear[i], &QRadioButton::clicked, this, [this, i] { optYear_Click(i); });
    connect(ChClD, &QCheckBox::clicked, this, [this] { ChClD_Click(); });
    connect(ChOvrWrt, &QCheckBox::clicked, this, [this] { ChOvrWrt_Click(); });
    // Unlike clicked, dateChanged also fires when code sets the date; connecting it after the
    // setDate above keeps it quiet during construction.
    connect(DTPClDate, &QDateEdit::dateChanged, this, [this] { refreshNextPeriod(); });
    connect(cmdGenerate, &QPushButton::clicked, this, &frmGenYear::cmdGenerate_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frmGenYear::optYear_Click(int index) {
    const bool next = index == 0;
    choice_.kind = next ? yearend::YearKind::Next : yearend::YearKind::Previous;
    // The boxes are cleared as well as disabled because a disabled box still reports its tick, and
    // refreshNextPeriod reads the one for closing on a date.
    for (QCheckBox* box : {chActBal, chPrdStk, ChClD}) {
        box->setEnabled(next);
        if (!next) box->setChecked(false);
    }
    if (!next) {
        // Clearing ChClD in code does not run ChClD_Click, so its effects on the date box and the
        // overwrite box are undone here.
        DTPClDate->setEnabled(false);
        ChOvrWrt->setEnabled(true);
    }
    cmdGenerate->setEnabled(true);
    refreshNextPeriod();
}

void frmGenYear::ChClD_Click() {
    // Closing on a date and overwriting exclude each other: a tick here clears and locks the
    // overwrite box, and removing it only unlocks that box, without restoring an earlier tick.
    const bool ticked = ChClD->isChecked();
    DTPClDate->setEnabled(ticked);
    ChOvrWrt->setEnabled(!ticked);
    if (ticked) ChOvrWrt->setChecked(false);
    refreshNextPeriod();
}

void frmGenYear::ChOvrWrt_Click() {
    // Only ticking the box needs confirming; taking the tick away goes through without a question.
    if (!ChOvrWrt->isChecked()) return;
    // The question has no title of its own: it goes under the program's.
    const MsgAnswer a = appPrompter().message(yearend::kOverwriteQuestion, kAppTitle,
                                              MsgIcon::Exclamation, MsgButtons::YesNo);
    // An answer other than Yes takes the tick back. As setChecked emits no clicked signal, the
    // question is not asked a second time.
    ChOvrWrt->setChecked(a == MsgAnswer::Yes);
}

// Copies the closing choice from the controls and derives next_ from it, the period that
// cmdGenerate_Click passes on. Call it after a change to the kind of year, the closing tick or the
// date.
void frmGenYear::refreshNextPeriod() {
    choice_.closeOnDate = ChClD->isChecked();
    choice_.closeDate = DTPClDate->date();
    next_ = yearend::NewPeriod(session_.dtFinYrFr, session_.dtFinYrTo, choice_);
    // A period without a valid first day leaves the label empty instead of showing half a range.
    lblNextDate->setText(next_.from.isValid() ? QLatin1Char(' ') + dayText(next_.from) +
                                                    QStringLiteral(" To ") + dayText(next_.to)
                                              : QString());
}

void frmGenYear::print(const QString& line) {
    PicPrg->appendPlainText(line);
}

void frmGenYear::hideProgress() {
    PicPrg->clear();
    PicPrg->hide();
    PrgBar->hide();
    pic->clear();
}

void frmGenYear::cmdGenerate_Click() {
    // The button stays disabled until a kind is chosen; this test keeps the handler itself from
    // generating without one.
    if (choice_.kind == yearend::YearKind::None) return;
    const bool next = choice_.kind == yearend::YearKind::Next;
    // Derived once more so that the year is made from the controls as they stand at the click.
    refreshNextPeriod();
    PicPrg->clear();
    PicPrg->show();
    print(next ? QStringLiteral("Generating Next Financial year ...")
               : QStringLiteral("Generating Previous Financial year ..."));
    Prompter& prompter = appPrompter();
    const yearend::GeneratedYear made = shownRead(prompter, [&](WriteResult& st) {
        return yearend::GenerateYear(session_, next_, ChOvrWrt->isChecked(), st);
    });
    // Without a year there is nothing to carry, and the progress lines go at once.
    if (!made.ok) {
        hideProgress();
        return;
    }
    // A failed carry keeps the progress lines and says no more.
    if (next && !carryForward()) return;
    // Under the program's title, as every box with no title of its own.
    prompter.message(yearend::kCompletedMessage, kAppTitle, MsgIcon::Information);
    // Done after the closing message, so the progress lines stay readable while it is shown.
    hideProgress();
}

// Runs the ticked carries in a fixed order and returns false as soon as one fails or the year's
// file is not found. With no box ticked it still looks for the file and then returns true.
bool frmGenYear::carryForward() {
    using namespace yearend;
    Prompter& prompter = appPrompter();
    const std::optional<NextYear> found = shownRead(prompter, [&](WriteResult& st) {
        return FindNextYearFile(session_, CarryMode::Generate, st);
    });
    if (!found) return false;
    // This screen has no second bar, so the null drops the progress over a definition's offers.
    // Definition names appear in pic and closing lines among the progress lines.
    ScreenFeedback feedback(PrgBar, nullptr, pic, [this](const QString& l) { print(l); });
    if (chActBal->isChecked()) {
        print(QStringLiteral("Updating Account Balances ..."));
        const WriteResult carried =
            CarryAccountBalances(session_, *found, CarryMode::Generate, &feedback);
        // Shown before the test for failure, because a carry that succeeded may also have notes to
        // tell.
        carried.show(prompter);
        if (!carried) return false;
    }
    if (chPrdStk->isChecked()) {
        print(QStringLiteral("Updating Product Balances ..."));
        // Stands if none of the options is checked; otherwise the index of the checked one is the
        // source, so option 3 gives MasterSales.
        RateSource source = RateSource::LastPurchase;
        for (int i = 0; i < 5; ++i)
            if (OptVal[i]->isChecked()) source = RateSource(i);
        // Coming after the account carry, this one ends by writing the stock value account's
        // opening balance, which therefore rests on the stock just carried.
        const WriteResult carried =
            CarryProductStock(session_, *found, CarryMode::Generate, source, &feedback);
        carried.show(prompter);
        if (!carried) return false;
    }
    if (ChLink->isChecked()) {
        print(QStringLiteral("Updating Links ..."));
        const WriteResult carried =
            CarryOpenLinks(session_, *found, CarryMode::Generate, &feedback);
        carried.show(prompter);
        if (!carried) return false;
    }
    // Asked once after both carries, since each of them changes the opening balances. Links do
    // not, so carrying them alone skips it. What it reports does not affect the return value.
    if (chActBal->isChecked() || chPrdStk->isChecked())
        OpeningDifference(session_, *found).show(prompter);
    return true;
}

}  // namespace hal

#include "moc_generate_year_screen.cpp"
