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
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

frmCompInfo::frmCompInfo(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmCompInfo"));
    setWindowTitle(QStringLiteral("Company Information"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    auto box = [&](QLineEdit*& edit, const char* name, const QString& caption, int column = 0) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        if (column == 0) {
            auto* label = new QLabel(caption, this);
            label->setBuddy(edit);
            grid->addWidget(label, row, 0);
            grid->addWidget(edit, row, 1);
        } else {
            if (!caption.isEmpty()) grid->addWidget(new QLabel(caption, this), row, 2);
            grid->addWidget(edit, row, 3);
        }
    };
    // Tab visits the boxes in the order they are made.
    box(txtname, "txtname", QStringLiteral("Name"));
    box(txtsname, "txtsname", QStringLiteral("Short Name"), 1);
    ++row;
    box(txtaddr, "txtaddr", QStringLiteral("Address"));
    box(txtAddr2, "txtAddr2", QString(), 1);
    ++row;
    box(txtcity, "txtcity", QStringLiteral("City"));
    box(txtpin, "txtpin", QStringLiteral("Pin Code"), 1);
    ++row;
    box(txtstate, "txtstate", QStringLiteral("State"));
    box(txtphone, "txtphone", QStringLiteral("Phone"), 1);
    ++row;
    box(txtfax, "txtfax", QStringLiteral("Fax"));
    box(txtemail, "txtemail", QStringLiteral("Email"), 1);
    ++row;
    box(txturl, "txturl", QStringLiteral("URL"));
    ++row;
    box(txtregadd, "txtregadd", QStringLiteral("Registered Office Address"));
    box(txtRegAdd2, "txtRegAdd2", QString(), 1);
    ++row;
    box(txtregcity, "txtregcity", QStringLiteral("City"));
    box(txtregpin, "txtregpin", QStringLiteral("Pin Code"), 1);
    ++row;
    box(txtcstno, "txtcstno", QStringLiteral("CST No."));
    box(txtmstno, "txtmstno", QStringLiteral("LST No."), 1);
    ++row;
    box(txtexrgno, "txtexrgno", QStringLiteral("Excise Reg No"));
    box(txteccno, "txteccno", QStringLiteral("ECC No."), 1);
    ++row;
    box(txtexrange, "txtexrange", QStringLiteral("Excise Range"));
    box(txtexdiv, "txtexdiv", QStringLiteral("Excise Division"), 1);
    ++row;
    box(txtexcomm, "txtexcomm", QStringLiteral("Excise Commisionarate"));
    box(txtLBTNo, "txtLBTNo", QStringLiteral("LBT Number"), 1);
    txtLBTNo->setMaxLength(20);
    ++row;

    const Period period = DefaultPeriod(QDate::currentDate());
    dtpFinDate = new QDateEdit(period.from, this);
    dtpFinDate->setObjectName(QStringLiteral("dtpFinDate"));
    DTPToDt = new QDateEdit(period.to, this);
    DTPToDt->setObjectName(QStringLiteral("DTPToDt"));
    for (QDateEdit* d : {dtpFinDate, DTPToDt}) {
        d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
        d->setCalendarPopup(true);
    }
    grid->addWidget(new QLabel(QStringLiteral("Period From"), this), row, 0);
    grid->addWidget(dtpFinDate, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), this), row, 2);
    grid->addWidget(DTPToDt, row, 3);
    ++row;

    cmdsave = new QPushButton(QStringLiteral("&Save"), this);
    cmdsave->setObjectName(QStringLiteral("cmdsave"));
    cmdclose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    grid->addWidget(cmdsave, row, 2);
    grid->addWidget(cmdclose, row, 3);

    // A company needs a name: Save waits for one.
    cmdsave->setEnabled(false);
    connect(txtname, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdsave->setEnabled(!t.isEmpty()); });
    connect(cmdsave, &QPushButton::clicked, this, &frmCompInfo::cmdsave_Click);
    connect(cmdclose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    DTPToDt->installEventFilter(this);
}

CompanyInfo frmCompInfo::info() const {
    CompanyInfo i;
    i.NewName = txtname->text();
    i.NewSName = txtsname->text();
    i.NewAdd1 = txtaddr->text();
    i.NewAdd2 = txtAddr2->text();
    i.NewCity = txtcity->text();
    i.NewZip = txtpin->text();
    i.NewState = txtstate->text();
    i.NewPhone = txtphone->text();
    i.NewFax = txtfax->text();
    i.NewEmail = txtemail->text();
    i.NewURL = txturl->text();
    i.NewROAdd1 = txtregadd->text();
    i.NewROAdd2 = txtRegAdd2->text();
    i.NewROCity = txtregcity->text();
    i.NewROZip = txtregpin->text();
    i.CSTNo = txtcstno->text();
    i.SSTNo = txtmstno->text();
    i.ExRegNo = txtexrgno->text();
    i.EccNo = txteccno->text();
    i.ExRange = txtexrange->text();
    i.ExDiv = txtexdiv->text();
    i.ExComm = txtexcomm->text();
    i.LBTNo = txtLBTNo->text();
    i.from = dtpFinDate->date();
    i.to = DTPToDt->date();
    return i;
}

bool frmCompInfo::eventFilter(QObject* watched, QEvent* event) {
    // Leaving "To" is refused while the period is longer than a year.
    if (watched == DTPToDt && event->type() == QEvent::FocusOut && !checkingPeriod_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool moving = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason;
        if (moving && PeriodTooLong(dtpFinDate->date(), DTPToDt->date())) {
            checkingPeriod_ = true;
            appPrompter().message(kPeriodTooLongMessage, kTitleValidation, MsgIcon::Information);
            DTPToDt->setFocus();
            checkingPeriod_ = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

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
            QCoreApplication::exit(1);
            break;
    }
}

}  // namespace hal
