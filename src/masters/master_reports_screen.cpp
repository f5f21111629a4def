#include "masters/master_reports_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

QString formName(MasterReport r) {
    switch (r) {
        case MasterReport::Unit:
            return QStringLiteral("RptUnitMst");
        case MasterReport::Pack:
            return QStringLiteral("RptPackMst");
        case MasterReport::Term:
            return QStringLiteral("RptTermMst");
        case MasterReport::Product:
            break;
    }
    return QStringLiteral("RptPrdMst");
}

QPoint placeOf(MasterReport r) {
    switch (r) {
        case MasterReport::Pack:
            return kit::twipsPoint(3000, 2500);
        case MasterReport::Product:
            return kit::twipsPoint(3000, 2000);
        default:
            return kit::twipsPoint(1000, 1000);
    }
}

}  // namespace

MasterReportScreen::MasterReportScreen(Session& session, MasterReport report, QWidget* parent)
    : QWidget(parent), session_(session), report_(report) {
    setObjectName(formName(report));
    setWindowTitle(MasterReportCaption(report));
    setStartingSize(this, 5340, 3120);
    move(placeOf(report));
    auto* frame = kit::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Out Put"));
    optScreen = kit::option(frame, QStringLiteral("optScreen"), QStringLiteral("&Screen"));
    optPrinter = kit::option(frame, QStringLiteral("optPrinter"), QStringLiteral("&Printer"));
    optFile = kit::option(frame, QStringLiteral("optFile"), QStringLiteral("&File"));
    txtFileName = kit::textBox(frame, QStringLiteral("txtFileName"));
    // With no output chosen a report goes to the screen.
    optScreen->setChecked(true);
    auto* inner = new QGridLayout(frame);
    inner->addWidget(optScreen, 0, 0);
    inner->addWidget(optPrinter, 0, 1);
    inner->addWidget(optFile, 0, 2);
    inner->addWidget(txtFileName, 1, 0, 1, 3);
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(frame, 0, 0, 1, 3);
    grid->addWidget(cmdOk, 1, 1);
    grid->addWidget(cmdClose, 1, 2);
    connect(cmdOk, &QPushButton::clicked, this, &MasterReportScreen::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
    for (QRadioButton* option : {optScreen, optPrinter, optFile}) option->installEventFilter(this);
}

// Enter on the chosen output moves on to the file name, as from any other
// control; the options are one stop, as Tab treats them.
bool MasterReportScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<QRadioButton*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtFileName->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MasterReportScreen::cmdOk_Click() {
    const ReportDestination d = optPrinter->isChecked() ? ReportDestination::Printer
                                : optFile->isChecked()  ? ReportDestination::File
                                                        : ReportDestination::Window;
    RunMasterReport(session_, report_, d, txtFileName->text()).show(appPrompter());
    if (d == ReportDestination::File && txtFileName->text().trimmed().isEmpty())
        txtFileName->setFocus();
}

}  // namespace hal

#include "moc_master_reports_screen.cpp"
