#include "shell/users_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/screen_routines.h"
#include "core/session.h"
#include "masters/master_reports_screen.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "security/passwords.h"
#include "shell/main_window_screen.h"
#include "shell/menu_screen.h"
#include "shell/passwords_screen.h"
#include "shell/rights_editor_screen.h"
#include "shell/users.h"

namespace hal {
namespace {

constexpr int kPasswordLength = 50;

// The focus leaves a box for another control of the window, not for a
// message box or another window.
bool leavesForAnotherBox(QEvent* event) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           !takingFocusBack();
}

}  // namespace

// --- Security System Options

frmSecOpts::frmSecOpts(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmSecOpts"));
    setWindowTitle(QStringLiteral("Security System Options"));
    optUsrMst = kit::option(this, QStringLiteral("optUsrMst"), QStringLiteral("User Master"));
    optUsrRight = kit::option(this, QStringLiteral("optUsrRight"), QStringLiteral("User Rights"));
    optChngPwd = kit::option(this, QStringLiteral("optChngPwd"),
                             QStringLiteral("Change Password Of Edit/Delete"));
    cmdNext = kit::button(this, QStringLiteral("cmdNext"), QStringLiteral(">> &Next"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("X C&lose"));
    auto* box = new QVBoxLayout(this);
    box->addWidget(optUsrMst);
    box->addWidget(optUsrRight);
    box->addWidget(optChngPwd);
    box->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(cmdNext);
    row->addWidget(cmdClose);
    box->addLayout(row);
    kit::place(this, 2500, 0, 5940, 4740);
    connect(cmdNext, &QPushButton::clicked, this, &frmSecOpts::cmdNext_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frmSecOpts::cmdNext_Click() {
    QWidget* next = nullptr;
    if (optUsrMst->isChecked())
        next = new frmUserMaster(session_);
    else if (optUsrRight->isChecked())
        next = new UserMngHalc(session_);
    else if (optChngPwd->isChecked()) {
        const WriteResult may = PasswordScreenMayOpen(session_);
        may.show(appPrompter());
        if (may) next = new frmChnPwdEdt(session_);
    }
    if (next) kit::showChild(this, next);
    closeScreen(this);
}

// --- User Master

frmUserMaster::frmUserMaster(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmUserMaster"));
    setWindowTitle(QStringLiteral("User Master"));
    lvwTermMst = kit::list(this, QStringLiteral("lvwTermMst"),
                           {QStringLiteral("Sr. No."), QStringLiteral("User Name"),
                            QStringLiteral("User Short Name"), QStringLiteral("User Id")});
    lvwTermMst->setAlternatingRowColors(true);
    const int widths[] = {700, 2500, 2500};
    for (int i = 0; i < 3; ++i) lvwTermMst->setColumnWidth(i, kit::twips(widths[i]));
    lvwTermMst->setColumnHidden(3, true);
    lvwTermMst->header()->setSectionsClickable(true);
    connect(lvwTermMst->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvwTermMst->sortItems(column, Qt::AscendingOrder); });
    lvwTermMst->installEventFilter(this);
    lblTermId = kit::label(this, QStringLiteral("lblTermId"));
    lblTermId->hide();

    const QStringList captions = {QStringLiteral("&New"), QStringLiteral("&Edit"),
                                  QStringLiteral("&Delete"), QStringLiteral("&Print"),
                                  QStringLiteral("&Close")};
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        Command1[i] = kit::button(this, QStringLiteral("Command1_%1").arg(i), captions[i]);
        row->addWidget(Command1[i]);
    }
    auto* box = new QVBoxLayout(this);
    box->addWidget(lvwTermMst);
    box->addLayout(row);
    kit::place(this, 2800, 500, 6480, 6135);

    connect(Command1[0], &QPushButton::clicked, this, [this] { openEntry(false); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { openEntry(true); });
    // Users are not deleted here: the focus goes back to the list.
    connect(Command1[2], &QPushButton::clicked, this, [this] { lvwTermMst->setFocus(); });
    // The term master's report window, modal, under the user master's
    // caption; it prints the term master whatever its caption.
    connect(Command1[3], &QPushButton::clicked, this, [this] {
        auto* report = new MasterReportScreen(session_, MasterReport::Term);
        report->setWindowTitle(QStringLiteral("User Master Report"));
        showModalScreen(report);
    });
    connect(Command1[4], &QPushButton::clicked, this, [this] { closeScreen(this); });
    FillList();
}

// The rows come in the query's order; the list sorts only when a heading is
// clicked. Turning the view's own sorting off here would also make the
// headings unclickable.
void frmUserMaster::FillList() {
    lvwTermMst->clear();
    const QList<UserListRow> rows = ListCompanyUsers(session_.cnSec, session_.intSelNewId);
    int n = 0;
    for (const UserListRow& r : rows)
        new kit::ListItem(lvwTermMst, QStringList{QString::number(++n), r.userName, r.userSName,
                                                  QString::number(r.userId)});
    if (rows.isEmpty())
        appPrompter().message(kNoUsersMessage, kAppTitle, MsgIcon::Information);
    else
        lvwTermMst->setCurrentItem(lvwTermMst->topLevelItem(0));
    Command1[1]->setEnabled(!rows.isEmpty());
    Command1[2]->setEnabled(!rows.isEmpty());
}

void frmUserMaster::openEntry(bool edit) {
    int id = 0;
    if (edit) {
        const QTreeWidgetItem* item = lvwTermMst->currentItem();
        if (!item) return;
        id = item->text(3).toInt();
    }
    lblTermId->setText(edit ? QString::number(id) : QString());
    frmUserEntry dialog(session_, id, this);
    dialog.exec();
    FillList();
    lvwTermMst->setFocus();
}

bool frmUserMaster::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvwTermMst && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        lvwTermMst->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- Add/Edit User Entry

frmUserEntry::frmUserEntry(Session& session, int userId, QWidget* parent)
    : QDialog(parent), session_(session), userId_(userId) {
    setObjectName(QStringLiteral("frmUserEntry"));
    setWindowTitle(QStringLiteral("Add/Edit User Entry"));
    setModal(true);
    txtCode = kit::textBox(this, QStringLiteral("txtCode"));
    TxtName = kit::textBox(this, QStringLiteral("TxtName"));
    txtSName = kit::textBox(this, QStringLiteral("txtSName"));
    txtPass = kit::textBox(this, QStringLiteral("txtPass"));
    txtConfirmPass = kit::textBox(this, QStringLiteral("txtConfirmPass"));
    for (QLineEdit* b : {txtPass, txtConfirmPass}) {
        kit::passwordBox(b);
        b->setMaxLength(kPasswordLength);
    }
    TxtName->installEventFilter(this);
    Command1[0] = kit::button(this, QStringLiteral("Command1_0"), QStringLiteral(">>  &Save"));
    Command1[1] = kit::button(this, QStringLiteral("Command1_1"), QStringLiteral("X  &Cancel"));
    lblTerm1Id = kit::label(this, QStringLiteral("lblTerm1Id"));
    lblTerm1Id->hide();

    auto* grid = new QGridLayout(this);
    const QList<QPair<QString, QLineEdit*>> rows = {
        {QStringLiteral("User Code :"), txtCode},
        {QStringLiteral("Name :"), TxtName},
        {QStringLiteral("Short Name :"), txtSName},
        {QStringLiteral("Passward:"), txtPass},
        {QStringLiteral("Confirm Passward"), txtConfirmPass}};
    for (int i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows[i].first, this);
        label->setBuddy(rows[i].second);
        grid->addWidget(label, i, 0);
        grid->addWidget(rows[i].second, i, 1, 1, 2);
    }
    grid->addWidget(Command1[0], int(rows.size()), 1);
    grid->addWidget(Command1[1], int(rows.size()), 2);
    kit::place(this, 3500, 3500, 5670, 3390);

    if (userId_ != 0) {
        lblTerm1Id->setText(QString::number(userId_));
        // The password boxes stay empty: a password typed into them replaces
        // the stored one, empty boxes keep it.
        if (const std::optional<StoredUser> u = ReadUser(session_.cnSec, userId_)) {
            txtCode->setText(u->code);
            TxtName->setText(u->name);
            txtSName->setText(u->shortName);
        }
    }
    connect(Command1[0], &QPushButton::clicked, this, &frmUserEntry::save);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);
    markSaveCommand(Command1[0]);
    guardUnsavedWork(this);
}

void frmUserEntry::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TxtName->setFocus();
    SelectAllText(TxtName);
}

bool frmUserEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtName) {
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, TxtName, [this] { SelectAllText(TxtName); });
        } else if (event->type() == QEvent::FocusOut && leavesForAnotherBox(event) &&
                   !Command1[1]->hasFocus() && isVisible() &&
                   UserValueTaken(session_.cnSec, UserField::Name, TxtName->text(), userId_)) {
            appPrompter().message(kUserNameExists, kUserValidationTitle, MsgIcon::Information);
            TxtName->clear();
            takeFocusBackLater(TxtName);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmUserEntry::save() {
    const UserEntry entry{txtCode->text(), TxtName->text(), txtSName->text(), txtPass->text(),
                          txtConfirmPass->text()};
    const UserSaveResult r = SaveUserEntry(session_, userId_, entry);
    r.result.show(appPrompter());
    if (r.saved) {
        lblTerm1Id->setText(QString::number(r.userId));
        TxtName->setReadOnly(true);
        Command1[0]->setEnabled(false);
        accept();
        return;
    }
    if (!r.refusal) return;
    showRefusal(this, appPrompter(), *r.refusal);
    if (r.clearRefusedBox)
        if (auto* box = findChild<QLineEdit*>(r.refusal->focus)) box->clear();
}

void registerUserScreens(MenuDispatcher& dispatcher) {
    dispatcher.registerScreen(
        QStringLiteral("frmSecOpts"),
        [](Session& s, const ScreenArgs&) -> QWidget* { return new frmSecOpts(s); });
    dispatcher.registerScreen(
        QStringLiteral("frmUserMaster"),
        [](Session& s, const ScreenArgs&) -> QWidget* { return new frmUserMaster(s); });
    dispatcher.registerScreen(
        QStringLiteral("UserMngHalc"),
        [](Session& s, const ScreenArgs&) -> QWidget* { return new UserMngHalc(s); });
}

}  // namespace hal

#include "moc_users_screen.cpp"
