/*
 * Lets the user pick a company and year from another data folder and opens that source for a merge
 * or import. ChosenSource::choose drives the sequence: it checks the folder, opens the picker's
 * own connection, shows the tree, and after OK opens the chosen company's files under fresh
 * connection names. The picker answers through two public ids that stay 0 unless OK accepts a
 * year. Its connection must be open before the dialog is shown, because showing it fills the tree.
 * ScreenProgress stands apart from this and puts a running merge's progress on the caller's
 * widgets.
 */
#include "transfer/source_picker_screen.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "transfer/merge_source.h"

namespace hal {

frmSelCompVOK::frmSelCompVOK(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmSelCompVOK"));
    setWindowTitle(QStringLiteral("Select Company"));
    setModal(true);
    kit::place(this, 2500, 1300, 7590, 4920);
    TvwNewOld = kit::keyedTree(this, QStringLiteral("TvwNewOld"));
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("OK"));
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    // Neither button stands in for the tree: Enter on a year moves to OK like
    // Tab, and OK shows that it has the focus only once it has it.
    for (QPushButton* b : {cmdOk, cmdCancel}) b->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TvwNewOld);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // The node last clicked, collapsed or reached by the arrow keys is the
    // choice; only OK confirms it.
    auto remember = [this](QTreeWidgetItem* node) { rememberedKey_ = kit::keyOf(node); };
    connect(TvwNewOld, &QTreeWidget::itemClicked, this, remember);
    // Collapsing a company makes that company the choice, even if one of its years was clicked
    // before, so OK then asks for a year again.
    connect(TvwNewOld, &QTreeWidget::itemCollapsed, this, remember);
    connect(TvwNewOld, &QTreeWidget::currentItemChanged, this, remember);
    connect(cmdOk, &QPushButton::clicked, this, &frmSelCompVOK::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connection_ = session_.connectionName(QStringLiteral("mergePicker"));
}

frmSelCompVOK::~frmSelCompVOK() {
    // The handle is dropped before the connection is closed by name, since Qt counts a connection
    // as in use while a QSqlDatabase copy refers to it. The check covers a picker that never
    // opened a file.
    sys_ = QSqlDatabase();
    if (QSqlDatabase::contains(connection_)) closeDatabase(connection_);
}

bool frmSelCompVOK::OpenConnection(const QString& folder) {
    sys_ = QSqlDatabase();
    sys_ = transfer::openSourceFile(connection_, QDir(folder).filePath(files::kSystem));
    if (sys_.isOpen()) return true;
    appPrompter().message(transfer::kSourceNotFoundMessage, QStringLiteral("Validation Message"),
                          MsgIcon::Critical);
    return false;
}

void frmSelCompVOK::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FillCompanyTree();
    // The arrow keys walk the tree from the start, not the buttons.
    QTimer::singleShot(0, TvwNewOld, [this] { TvwNewOld->setFocus(); });
}

void frmSelCompVOK::FillCompanyTree() {
    QList<kit::TreeNode> nodes;
    const QList<transfer::SourceCompany> companies = shownRead(
        appPrompter(), [&](WriteResult& st) { return transfer::ReadSourceCompanies(sys_, st); });
    for (const transfer::SourceCompany& c : companies) {
        // A node's key is a letter and an id: company 3 with year 7 gives "N3" with the child
        // "O7". cmdOk_Click relies on the letter to tell companies from years.
        kit::TreeNode company{c.name, QStringLiteral("N%1").arg(c.newId), {}};
        for (const transfer::SourceYear& y : c.years)
            company.children << kit::TreeNode{
                transfer::sourceYearText(y), QStringLiteral("O%1").arg(y.oldId), {}};
        nodes << company;
    }
    {
        // Keeps remember from running on nodes while the tree is being rebuilt. The first company
        // is selected after the block ends, and since it is no year, pressing OK at once is
        // refused.
        const QSignalBlocker block(TvwNewOld);
        kit::fillKeyedTree(TvwNewOld, nodes);
        TvwNewOld->expandAll();
    }
    rememberedKey_.clear();
    if (TvwNewOld->topLevelItemCount() > 0) TvwNewOld->setCurrentItem(TvwNewOld->topLevelItem(0));
    TvwNewOld->setFocus();
    addTdsAccount();
}

void frmSelCompVOK::addTdsAccount() {
    transfer::EnsureTdsAccount(session_).show(appPrompter());
}

void frmSelCompVOK::cmdOk_Click() {
    QTreeWidgetItem* year = TvwNewOld->currentItem();
    // The remembered key and the tree's current item must agree on one node, and that node must
    // have a parent, which only years have.
    if (rememberedKey_.isEmpty() || rememberedKey_.startsWith(u'N') || !year ||
        kit::keyOf(year) != rememberedKey_ || !year->parent()) {
        appPrompter().message(QStringLiteral("Please select year."),
                              QStringLiteral("Validation Message"), MsgIcon::Information);
        return;
    }
    // mid(1) cuts off the key's letter, so "N3" and "O7" become 3 and 7.
    intSrcNewId = kit::keyOf(year->parent()).mid(1).toInt();
    intSrcOldId = rememberedKey_.mid(1).toInt();
    addTdsAccount();
    accept();
}

namespace {

// Lets the bars repaint in the middle of a long merge. User input is held back so that no click or
// key starts another action meanwhile.
void pumpProgress() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void ScreenProgress::title(const QString& text) {
    if (!box_) return;
    box_->setText(text);
    pumpProgress();
}

void ScreenProgress::rows(int maximum) {
    // QProgressBar shows a busy indicator for the range 0 to 0, so an empty table gets a maximum
    // of 1.
    rowBar_->setRange(0, qMax(1, maximum));
    rowBar_->setValue(0);
}

void ScreenProgress::advanceRow() {
    // Rows beyond the announced maximum leave the bar full.
    rowBar_->setValue(qMin(rowBar_->maximum(), rowBar_->value() + 1));
    pumpProgress();
}

void ScreenProgress::productStep(int step) {
    if (!stepBar_) return;
    // A negative step hides the bar; 0 to 10 shows it at that step.
    stepBar_->setVisible(step >= 0);
    if (step < 0) return;
    stepBar_->setRange(0, 10);
    stepBar_->setValue(step);
}

ChosenSource::ChosenSource(Session& session, const QString& role)
    : session_(session), role_(role) {}

ChosenSource::~ChosenSource() {
    close();
}

void ChosenSource::close() {
    system = QSqlDatabase();
    masters = QSqlDatabase();
    for (const QString& name : {sysConnection_, mstConnection_})
        if (!name.isEmpty() && QSqlDatabase::contains(name)) closeDatabase(name);
}

bool ChosenSource::choose(const QString& from, QWidget* parent) {
    const QString title = QStringLiteral("Validation Message");
    if (!transfer::holdsSystemFile(from)) {
        appPrompter().message(transfer::kSourceNotFoundMessage, title, MsgIcon::Critical);
        return false;
    }
    int company = 0, year = 0;
    {
        // The picker lives in its own block, so its connection is closed before the source files
        // are opened. The result of exec() is not needed: a cancelled dialog leaves both ids at 0.
        frmSelCompVOK picker(session_, parent);
        picker.setWindowTitle(QStringLiteral("Select Company & Financial Year"));
        if (!picker.OpenConnection(from)) return false;
        picker.exec();
        company = picker.intSrcNewId;
        year = picker.intSrcOldId;
    }
    if (company <= 0 || year <= 0) return false;
    // The new source opens beside the earlier one, which stays whole until
    // the new one is open.
    ++choices_;
    // The counter keeps the names apart: a second choice ends its stems in "Sys2" and "Mst2" while
    // the first one's connections are still open.
    const QString sysName = session_.connectionName(role_ + QStringLiteral("Sys%1").arg(choices_));
    const QString mstName = session_.connectionName(role_ + QStringLiteral("Mst%1").arg(choices_));
    QSqlDatabase sys = transfer::openSourceFile(sysName, QDir(from).filePath(files::kSystem));
    QSqlDatabase mst =
        transfer::openSourceFile(mstName, QDir(from).filePath(files::masters(company)));
    if (!sys.isOpen() || !mst.isOpen()) {
        sys = QSqlDatabase();
        mst = QSqlDatabase();
        closeDatabase(sysName);
        closeDatabase(mstName);
        appPrompter().message(transfer::kSourceNotFoundMessage, title, MsgIcon::Critical);
        return false;
    }
    // Closes by the stored names, so it must run before they are overwritten below.
    close();
    system = sys;
    masters = mst;
    sysConnection_ = sysName;
    mstConnection_ = mstName;
    folder = from;
    companyId = company;
    yearId = year;
    return true;
}

}  // namespace hal

#include "moc_source_picker_screen.cpp"
