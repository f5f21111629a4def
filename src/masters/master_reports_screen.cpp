/*
 * Describes the four master report windows and runs the report chosen in them. The kinds table is
 * built from masterReportKind, and the screen's constructor looks its own row up there by form
 * name before the base frame builds the controls. The constructor then picks up those controls and
 * changes how the file name box and the Enter key behave. On Ok, present turns the frame's output
 * choice into a report destination and passes it to RunMasterReport.
 */
#include "masters/master_reports_screen.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"

namespace hal {

namespace {

// The name is the key between table and screen: masterReportKinds stores it and the constructor
// searches by it, so both must take it from here.
QString masterReportFormName(MasterReport r) {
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

ReportKind masterReportKind(MasterReport report, int left, int top) {
    ReportKind k;
    k.formName = masterReportFormName(report);
    k.caption = MasterReportCaption(report);
    k.left = left;
    k.top = top;
    k.width = 5340;
    k.height = 3120;
    k.withPeriod = false;
    k.destinations.destinationCaption = QStringLiteral("Out Put");
    k.destinations.withPrintMode = false;
    k.okCaption = QStringLiteral("&Ok");
    k.closeCaption = QStringLiteral("&Close");
    // The product list opens with no output chosen; OK then shows it.
    k.destinations.screenChosen = report != MasterReport::Product;
    return k;
}

}  // namespace

// The list is built on the first call and kept, so the returned reference stays valid afterwards.
const QList<ReportKind>& masterReportKinds() {
    static const QList<ReportKind> kinds = {
        masterReportKind(MasterReport::Product, 3000, 2000),
        masterReportKind(MasterReport::Unit, 1000, 1000),
        masterReportKind(MasterReport::Pack, 3000, 2500),
        masterReportKind(MasterReport::Term, 1000, 1000),
    };
    return kinds;
}

void registerMasterReportKinds() {
    registerReportKinds(masterReportKinds());
}

MasterReportScreen::MasterReportScreen(Session& session, MasterReport report, QWidget* parent)
    : ReportSelectorFrame(session, kindNamed(masterReportKinds(), masterReportFormName(report)),
                          parent),
      report_(report) {
    // The base constructor has already run, so FrDest and its children exist. The object names
    // must match those the frame gives its controls, since the pointers are used below without a
    // test.
    optScreen = FrDest->findChild<QRadioButton*>(QStringLiteral("optScreen"));
    optPrinter = FrDest->findChild<QRadioButton*>(QStringLiteral("optPrinter"));
    optFile = FrDest->findChild<QRadioButton*>(QStringLiteral("optFile"));
    txtFileName = FrDest->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
    // These windows keep the file name open whatever the output; Enter on an
    // output moves on to it.
    for (QRadioButton* option : {optScreen, optPrinter, optFile}) {
        // Qt calls slots in the order of connection, so this one runs after any that the frame
        // connected to the same signal in its own constructor, and the box ends up enabled.
        connect(option, &QRadioButton::toggled, txtFileName,
                [this] { txtFileName->setEnabled(true); });
        option->installEventFilter(this);
    }
    // No toggled signal comes for the state the window opens in, so the box is enabled once by
    // hand.
    txtFileName->setEnabled(true);
    finishLayout({});
}

// Enter on the chosen output moves on to the file name, as from any other
// control; the options are one stop, as Tab treats them.
bool MasterReportScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<QRadioButton*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtFileName->setFocus(Qt::TabFocusReason);
            // Returning true ends the key press here, so neither the option nor the dialog acts on
            // it as well.
            return true;
        }
    }
    return ReportSelectorFrame::eventFilter(watched, event);
}

void MasterReportScreen::present(const PrintOutput& output) {
    // Whatever is neither printer nor file goes to the window, which covers the product list
    // opened with no output chosen.
    const ReportDestination d =
        output.destination == OutputDestination::Printer ? ReportDestination::Printer
        : output.destination == OutputDestination::File  ? ReportDestination::File
                                                         : ReportDestination::Window;
    RunMasterReport(session_, report_, d, output.fileName).show(appPrompter());
}

}  // namespace hal

#include "moc_master_reports_screen.cpp"
