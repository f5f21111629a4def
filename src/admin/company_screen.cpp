/*
 * Lets the user enter a new company's details and financial period, and creates the company from
 * them. The shared boxes and two date fields are gathered by info() into one CompanyInfo, which
 * cmdsave_Click passes to CreateCompany. The outcome decides whether the screen closes, stays open
 * with the focus on the field to correct, or ends the program. The length of the period is also
 * checked earlier, by an event filter on the "To" date.
 */
#include "admin/company_screen.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

frmCompInfo::frmCompInfo(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmCompInfo"));
    setWindowTitle(QStringLiteral("Company Information"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    // addBoxes receives the row counter by address, and the period and the buttons go in from
    // whatever row it holds afterwards.
    addBoxes(this, grid, &row);
    txtLBTNo->setMaxLength(20);

    const Period period = DefaultPeriod(QDate::currentDate());
    dtpFinDate = kit::named<QDateEdit>(this, QStringLiteral("dtpFinDate"), period.from);
    DTPToDt = kit::named<QDateEdit>(this, QStringLiteral("DTPToDt"), period.to);
    for (QDateEdit* d : {dtpFinDate, DTPToDt}) {
        d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
        d->setCalendarPopup(true);
    }
    grid->addWidget(new QLabel(QStringLiteral("Period From"), this), row, 0);
    grid->addWidget(dtpFinDate, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), this), row, 2);
    grid->addWidget(DTPToDt, row, 3);
    ++row;

    cmdsave = kit::button(this, QStringLiteral("cmdsave"), QStringLiteral("&Save"));
    cmdclose = kit::button(this, QStringLiteral("cmdclose"), QStringLiteral("C&lose"));
    grid->addWidget(cmdsave, row, 2);
    grid->addWidget(cmdclose, row, 3);

    // A company needs a name: Save waits for one.
    cmdsave->setEnabled(false);
    connect(txtname, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdsave->setEnabled(!t.isEmpty()); });
    connect(cmdsave, &QPushButton::clicked, this, &frmCompInfo::cmdsave_Click);
    connect(cmdclose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // The filter sits on "To" alone, so changing "From" is not checked until "To" is next left.
    DTPToDt->installEventFilter(this);
}

CompanyInfo frmCompInfo::info() const {
    CompanyInfo i = boxesInfo();
    i.from = dtpFinDate->date();
    i.to = DTPToDt->date();
    return i;
}

bool frmCompInfo::eventFilter(QObject* watched, QEvent* event) {
    // Leaving "To" is refused while the period is longer than a year.
    if (watched == DTPToDt && event->type() == QEvent::FocusOut && !checkingPeriod_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to a popup, such as the field's own calendar, or to another window has a
        // different reason and is let through, so opening the calendar does not bring up the
        // message.
        const bool moving = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason;
        if (moving && PeriodTooLong(dtpFinDate->date(), DTPToDt->date())) {
            // The message box and the setFocus call can cause further focus events on this field.
            // The flag keeps them from starting the check again inside itself.
            checkingPeriod_ = true;
            appPrompter().message(kPeriodTooLongMessage, kTitleValidation, MsgIcon::Information);
            DTPToDt->setFocus();
            checkingPeriod_ = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A failed creation closes the screen just as a successful one does, but without companyCreated. A
// bad period or an empty name keeps it open with the entries intact.
void frmCompInfo::cmdsave_Click() {
    const CreateResult r = CreateCompany(session_, info(), appPrompter());
    switch (r.outcome) {
        case CreateOutcome::Created:
            Q_EMIT companyCreated();
            closeScreen(this);
            break;
        case CreateOutcome::Failed:
            closeScreen(this);
            break;
        case CreateOutcome::BadPeriod:
            DTPToDt->setFocus();
            break;
        case CreateOutcome::EmptyName:
            txtname->setFocus();
            break;
        case CreateOutcome::NoFilesList:
            // This asks the event loop to end with code 1; the call itself returns here.
            QCoreApplication::exit(1);
            break;
    }
}

}  // namespace hal
