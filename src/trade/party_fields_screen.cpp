#include "trade/party_fields_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTimer>
#include <utility>

#include "accounts/account_screen.h"
#include "accounts/accounts_screens.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

using trade::AccountFound;
using trade::AccountRole;
using Outcome = AccountLeft::Outcome;

namespace {

// The open popup is the field's own: its list dropped down.
bool dropsDown(const QWidget* field) {
    for (const QWidget* w = QApplication::activePopupWidget(); w; w = w->parentWidget())
        if (w == field) return true;
    return false;
}

void setAccount(QLineEdit* code, long long actId) {
    code->setProperty("tag", actId > 0 ? QString::number(actId) : QString());
}

// The account master opened on a typed name comes forward with the focus in
// its name box once the refused field has taken the focus back in its own
// window, which that brings forward (at once on a finished edit, in the next
// turn of the event loop on a leaving): the clerk goes on in the master and
// comes back to the field.
void forwardAfterFocusBack(frmActMst* master) {
    QPointer<frmActMst> window(master);
    auto forward = [window] {
        if (!window) return;
        kit::bringForward(window);
        window->txtActName->setFocus();
    };
    QTimer::singleShot(0, qApp, [forward] { QTimer::singleShot(0, qApp, forward); });
}

}  // namespace

PartyFields::PartyFields(QWidget* window, Session& session, Prompter& prompter)
    : window_(window), session_(session), prompter_(prompter) {}

PartyFields::~PartyFields() {
    for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
    for (const std::shared_ptr<FieldState>& state : states_) state->alive = false;
}

void PartyFields::check(QLineEdit* edit, QWidget* field, std::function<bool()> rule) {
    auto state = std::make_shared<FieldState>();
    states_ << state;
    connections_ << QObject::connect(edit, &QLineEdit::textEdited, window_,
                                     [state] { state->typed = true; });
    connections_ << QObject::connect(edit, &QLineEdit::editingFinished, window_,
                                     [this, edit, field, rule, state] {
                                         // A list dropping down takes the focus from its box for a
                                         // while: that is no leaving, and the text is checked when
                                         // the box is left.
                                         if (dropsDown(field)) {
                                             state->missed = true;
                                             return;
                                         }
                                         if (std::exchange(state->leaving, false)) return;
                                         state->typed = false;
                                         state->kept = !rule();
                                         if (!state->kept) return;
                                         takeFocusBack(field);
                                         holdOnReturn(edit, field, state);
                                     });
    // The box tells editingFinished only for a text changed since; a field
    // whose check kept the focus is checked again when it is left as it is
    // (an account added meanwhile is then found, or the question comes again),
    // and so is a text whose finish went to a drop-down.
    setLeaveCheck(field, [this, edit, field, rule, state] {
        if (!state->alive) return true;
        if (std::exchange(state->missed, false)) {
            state->typed = false;
            state->leaving = true;
            QTimer::singleShot(0, window_, [state] { state->leaving = false; });
        } else if (state->typed || !state->kept) {
            return true;
        }
        state->kept = !rule();
        if (state->kept) holdOnReturn(edit, field, state);
        return !state->kept;
    });
}

// A window brought forward again gives the focus to the control it last
// stored, which can be one it had before a question rather than the field
// that refused its text: the field takes the focus back as long as it still
// holds that text.
void PartyFields::holdOnReturn(QLineEdit* edit, QWidget* field,
                               const std::shared_ptr<FieldState>& state) {
    state->refused = edit->text();
    if (state->held) return;
    QMdiSubWindow* frame = nullptr;
    for (QWidget* w = field->parentWidget(); w && !frame; w = w->parentWidget())
        frame = qobject_cast<QMdiSubWindow*>(w);
    if (!frame) return;
    state->held = true;
    connections_ << QObject::connect(
        frame, &QMdiSubWindow::windowStateChanged, field,
        [frame, edit, field, state](Qt::WindowStates was, Qt::WindowStates now) {
            if (!state->alive || (was & Qt::WindowActive) || !(now & Qt::WindowActive)) return;
            QPointer<QWidget> back(field);
            QPointer<QMdiSubWindow> front(frame);
            // Only while the window is still in front: the account master
            // the field opened may have come forward meanwhile.
            QTimer::singleShot(0, field, [back, front, edit, state] {
                if (back && front && front->mdiArea() &&
                    front->mdiArea()->activeSubWindow() == front && state->alive && state->kept &&
                    back->isEnabled() && back->isVisible() && edit->text() == state->refused)
                    back->setFocus(Qt::OtherFocusReason);
            });
        });
}

void PartyFields::addAccount(QLineEdit* code, QComboBox* name, AccountRole role,
                             std::function<void(const AccountLeft&)> left) {
    addAccount(code, name, role, trade::accountRoleWord(role), role == AccountRole::Party,
               std::move(left));
}

void PartyFields::addAccount(QLineEdit* code, QComboBox* name, AccountRole rules,
                             const QString& word, bool party,
                             std::function<void(const AccountLeft&)> left) {
    const Pair pair{code, name, rules, word, party, std::move(left)};
    auto tell = [pair](const AccountLeft& r) {
        if (pair.left) pair.left(r);
        return r.leaves();
    };
    check(code, code, [this, pair, tell] { return tell(codeLeft(pair)); });
    check(name->lineEdit(), name, [this, pair, tell] {
        if (pair.party && partyLocked && partyLocked()) return true;
        return tell(nameLeft(pair));
    });
}

void PartyFields::addExciseGoods(QComboBox* list) {
    // A name joins the list only when it joins the master, after its question.
    list->setInsertPolicy(QComboBox::NoInsert);
    check(list->lineEdit(), list, [this, list] { return exciseGoodsLeft(list); });
}

AccountLeft PartyFields::nameLeft(const Pair& pair) {
    AccountLeft r;
    r.byName = true;
    const QString typed = pair.name->currentText();
    if (typed.trimmed().isEmpty()) {
        pair.code->clear();
        setAccount(pair.code, 0);
        if (refusalEndsAdding) adding_ = false;
        return r;
    }
    // The party finds any account and is told whether its group is one a
    // party takes; the other roles find only the accounts they take.
    const AccountFound found = trade::accountByName(session_, pair.role, typed);
    if (!found.error.isEmpty() && !nameFailurePrefix.isEmpty()) {
        prompter_.message(nameFailurePrefix + found.error, kAppTitle);
        r.outcome = Outcome::Kept;
        return r;
    }
    r.found = found.actId;
    const bool taken = found.actId > 0 && (!trade::findsAnyGroup(pair.role) || found.accepted);
    if (taken) {
        if (adding_ && addedNameJoinsList)
            pair.name->addItem(typed.trimmed().toUpper(), found.actId);
        adding_ = false;
        pair.code->setText(found.code);
        setAccount(pair.code, found.actId);
        r.outcome = Outcome::Taken;
        return r;
    }
    if (!offersToAdd) {
        r.outcome = Outcome::Kept;
        return r;
    }
    if (prompter_.message(trade::addAccountQuestion(pair.word), kAppTitle, MsgIcon::Question,
                          MsgButtons::YesNo) == MsgAnswer::Yes) {
        adding_ = true;
        forwardAfterFocusBack(AddPartyAccount(window_, session_, typed, partyFrom));
        r.outcome = Outcome::Adding;
        return r;
    }
    if (refusalEndsAdding) adding_ = false;
    // A party name of an account of another group empties the code; a name
    // that is no account at all leaves it as it was.
    if (refusedNameEmptiesCode || !trade::findsAnyGroup(pair.role) || found.actId > 0) {
        pair.code->clear();
        setAccount(pair.code, 0);
    }
    r.outcome = Outcome::Refused;
    return r;
}

AccountLeft PartyFields::codeLeft(const Pair& pair) {
    AccountLeft r;
    const QString typed = pair.code->text();
    if (typed.trimmed().isEmpty()) return r;
    const AccountFound found = trade::accountByCode(session_, pair.role, typed);
    r.found = found.actId;
    if (found.actId > 0 && (!trade::findsAnyGroup(pair.role) || found.accepted)) {
        setAccount(pair.code, found.actId);
        pair.name->setCurrentText(found.name);
        r.outcome = Outcome::Taken;
        return r;
    }
    prompter_.message(trade::noAccountWithCodeMessage(pair.word), kAppTitle);
    // A party code of an account of another group empties the party; any
    // other code not found keeps what was there.
    if (found.actId > 0) {
        setAccount(pair.code, 0);
        pair.name->setCurrentText(QString());
    }
    r.outcome = Outcome::Refused;
    return r;
}

bool PartyFields::exciseGoodsLeft(QComboBox* list) {
    const QString typed = list->currentText();
    if (typed.trimmed().isEmpty()) {
        // No entry stays picked behind an emptied box.
        list->setCurrentIndex(-1);
        list->setProperty("tag", QString());
        return true;
    }
    long long id = shownRead(
        prompter_, [&](WriteResult& st) { return trade::exciseGoodsId(session_, typed, st); });
    if (id == 0) {
        if (prompter_.message(trade::kAddExciseGoodsQuestion, kAppTitle, MsgIcon::Question,
                              MsgButtons::YesNo) != MsgAnswer::Yes)
            return false;
        const WriteResult r = trade::addExciseGoods(session_, typed, &id);
        if (!r.ok) {
            r.show(prompter_);
            return false;
        }
        // Selected with its new id, so that the document stores it.
        list->addItem(typed, id);
        list->setCurrentIndex(list->count() - 1);
    } else if (const int at = list->findData(QVariant(id)); at != list->currentIndex()) {
        // The entry the name found is the one picked, whatever was picked
        // before; the box keeps the name as typed.
        list->setCurrentIndex(at);
        list->setEditText(typed);
    }
    list->setProperty("tag", QString::number(id));
    return true;
}

std::optional<DbError> fillAccountLists(const Session& session, const QStringList& groupTypes,
                                        std::initializer_list<QComboBox*> lists) {
    for (QComboBox* c : lists) c->clear();
    QStringList marks;
    for (qsizetype k = 0; k < groupTypes.size(); ++k) marks << QStringLiteral("?");
    QSqlQuery q(session.cnMst);
    q.setForwardOnly(true);  // read once: no cache of every row
    const bool prepared =
        q.prepare(QStringLiteral("Select ActMst.ActName, ActMst.ActId from ActMst, ActGrpMst where "
                                 "ActMst.ActGrpId = ActGrpMst.ActGrpId and ActMst.NewId = ? and "
                                 "ActGrpMst.ActGrpType in (%1) order by ActMst.ActName")
                      .arg(marks.join(QStringLiteral(", "))));
    q.addBindValue(session.intSelNewId);
    for (const QString& t : groupTypes) q.addBindValue(t);
    // A statement that cannot be prepared (a table missing) tells why; its
    // run would only tell of the values bound to it.
    if (!prepared || !q.exec()) return DbError::from(q.lastError(), session.cnMst);
    QList<std::pair<QString, QVariant>> rows;
    while (q.next()) rows.append({q.value(0).toString(), q.value(1)});
    // Each list takes its rows in one insertion: tens of thousands of
    // accounts added one by one would each tell the list's view.
    for (QComboBox* c : lists) {
        auto* model = qobject_cast<QStandardItemModel*>(c->model());
        if (!model) {
            for (const auto& [name, id] : rows) c->addItem(name, id);
            continue;
        }
        QList<QStandardItem*> items;
        items.reserve(rows.size());
        for (const auto& [name, id] : rows) {
            auto* item = new QStandardItem(name);
            item->setData(id, Qt::UserRole);
            items.append(item);
        }
        model->invisibleRootItem()->appendRows(items);
    }
    return std::nullopt;
}

void fillExciseGoodsList(const Session& session, QComboBox* list) {
    list->clear();
    QSqlQuery q(session.cnMst);
    if (q.exec(QStringLiteral("Select ExGoodName, ExGoodId from ExGood order by ExGoodName")))
        while (q.next()) list->addItem(q.value(0).toString(), q.value(1));
}

}  // namespace hal
