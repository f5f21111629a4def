#include "company/company_screen.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"

namespace hal {

frmCompInfo::frmCompInfo(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmCompInfo"));
    setWindowTitle(QStringLiteral("Company Information"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    cmbState = makeStateList(this);
    addBoxes(this, grid, &row, cmbState);
    fillStateList(cmbState, session_);
    txtLBTNo->setMaxLength(20);

    const Period period = DefaultPeriod(QDate::currentDate());
    dtpFinDate = kit::named<DateBox>(this, QStringLiteral("dtpFinDate"), period.from);
    DTPToDt = kit::named<DateBox>(this, QStringLiteral("DTPToDt"), period.to);
    // Leaving "To" is refused while the period is longer than a year.
    DTPToDt->setLeaveCheck([this] {
        if (!PeriodTooLong(dtpFinDate->date(), DTPToDt->date())) return true;
        appPrompter().message(kPeriodTooLongMessage, kTitleValidation, MsgIcon::Information);
        return false;
    });
    grid->addWidget(new QLabel(QStringLiteral("Period From"), this), row, 0);
    grid->addWidget(dtpFinDate, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), this), row, 2);
    grid->addWidget(DTPToDt, row, 3);
    ++row;

    cmdsave = kit::button(this, QStringLiteral("cmdsave"), QStringLiteral("&Save"));
    cmdclose = kit::button(this, QStringLiteral("cmdclose"), QStringLiteral("C&lose"));
    grid->addWidget(cmdsave, row, 2);
    grid->addWidget(cmdclose, row, 3);

    // Save starts enabled (an empty name is refused by the save itself);
    // once the name is edited it follows whether there is one.
    connect(txtname, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdsave->setEnabled(!t.isEmpty()); });
    connect(cmdsave, &QPushButton::clicked, this, &frmCompInfo::cmdsave_Click);
    // Close saves nothing and asks nothing, nor checks the period being left.
    connect(cmdclose, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    skipLeaveChecks(cmdclose);
}

CompanyInfo frmCompInfo::info() const {
    CompanyInfo i = boxesInfo();
    i.NewState = cmbState->currentText();
    i.StateCode = chosenStateCode(cmbState);
    i.from = dtpFinDate->date();
    i.to = DTPToDt->date();
    return i;
}

void frmCompInfo::cmdsave_Click() {
    // Save pressed by its letter leaves a typed date in its box: take it first.
    if (!dtpFinDate->commitTypedText() || !DTPToDt->commitTypedText()) return;
    const CreateResult r = CreateCompany(session_, info());
    r.told.show(appPrompter());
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
            QCoreApplication::exit(1);
            break;
    }
}

}  // namespace hal

#include "moc_company_screen.cpp"
