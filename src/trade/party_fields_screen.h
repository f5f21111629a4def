// The account and excisable-goods fields of a trade document's header, as
// the sales invoice and the purchase bill windows have them. An account is
// held by a pair: a code box, whose "tag" property holds the chosen account's
// id, and a list of names. Leaving either looks the account up by the text
// (trimmed, any case) among the group types its role takes; a name not found
// offers to open the account master on it, and the next name list that then
// finds its account adds the name to its items. The excisable-goods list
// finds its name in the ExGood master, or adds it there at once on Yes. A
// field that fails its check keeps the focus.
#pragma once

#include <QList>
#include <QMetaObject>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

#include "accounts/accounts_screens.h"
#include "platform/database.h"
#include "trade/header_accounts.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace hal {

class Prompter;
class Session;

// What leaving an account field came to.
struct AccountLeft {
    enum class Outcome {
        Empty,    // nothing typed: nothing looked up
        Taken,    // the account found is now the field's
        Adding,   // none taken: the account master was opened on the name
        Refused,  // none taken: the message said so (No to adding, for a name)
        Kept,     // a name of no account: the fields keep what they held, unasked
    };
    Outcome outcome = Outcome::Empty;
    bool byName = false;
    long long found = 0;  // the account the lookup found, taken or not; 0 none
    bool leaves() const {
        return outcome == Outcome::Empty || outcome == Outcome::Taken || outcome == Outcome::Kept;
    }
};

class PartyFields {
  public:
    PartyFields(QWidget* window, Session& session, Prompter& prompter);
    // Cuts the fields' connections, so that no check runs on a window that
    // is going.
    ~PartyFields();
    PartyFields(const PartyFields&) = delete;
    PartyFields& operator=(const PartyFields&) = delete;

    // Checks the pair on leaving either of its fields. `left` hears how each
    // check came out, after the fields show it and before the focus is kept.
    void addAccount(QLineEdit* code, QComboBox* name, trade::AccountRole role,
                    std::function<void(const AccountLeft&)> left = {});
    // The same for a pair that looks its account up as `rules` does (its
    // group types, whether any account is found and then judged), says
    // `word` in its messages ("account", "customer", ...) and is the party
    // when `party` is true.
    void addAccount(QLineEdit* code, QComboBox* name, trade::AccountRole rules, const QString& word,
                    bool party, std::function<void(const AccountLeft&)> left = {});
    // Checks the excisable-goods name on leaving it; its "tag" holds the id.
    void addExciseGoods(QComboBox* list);

    // The party's name is not checked while this answers true (a document
    // made from links keeps its party).
    std::function<bool()> partyLocked;
    // The group a party added from the name goes under.
    PartyFrom partyFrom = PartyFrom::OtherDocument;
    // A name that finds no account offers to open the account master on it;
    // false: such a name changes nothing and asks nothing.
    bool offersToAdd = true;
    // No to adding a name empties the code box and its tag, whatever the
    // name found; false: only a name of an account of another group does.
    bool refusedNameEmptiesCode = false;
    // The name of an account added from the field joins the name list when
    // the field next finds it; false: the list stays as it was filled.
    bool addedNameJoinsList = true;
    // An emptied name, and No to adding, end the adding a Yes began; false:
    // only a name that finds its account ends it, so the next name found in
    // any of the window's lists joins that list.
    bool refusalEndsAdding = true;
    // A name whose lookup cannot be run shows this text followed by the
    // failure, under the program's title, and lets the field go with what
    // the fields held; empty: such a name counts as one of no account.
    QString nameFailurePrefix;

  private:
    struct Pair {
        QLineEdit* code;
        QComboBox* name;
        trade::AccountRole role;
        QString word;
        bool party;
        std::function<void(const AccountLeft&)> left;
    };
    AccountLeft nameLeft(const Pair& pair);
    AccountLeft codeLeft(const Pair& pair);
    bool exciseGoodsLeft(QComboBox* list);
    void check(QLineEdit* edit, QWidget* field, std::function<bool()> rule);
    // What a field's check last came to, for leaving it again untyped.
    struct FieldState {
        bool alive = true;     // false once the fields are cut off
        bool typed = false;    // typed since its last check
        bool kept = false;     // its last check kept the focus
        bool missed = false;   // its text was told finished to a drop-down
        bool leaving = false;  // checked by the leaving now under way
        bool held = false;     // its window's coming back is watched
        QString refused;       // the text its last check kept the focus on
    };
    void holdOnReturn(QLineEdit* edit, QWidget* field, const std::shared_ptr<FieldState>& state);

    QWidget* window_;
    Session& session_;
    Prompter& prompter_;
    bool adding_ = false;  // Yes to adding an account, until a name list finds one
    QList<QMetaObject::Connection> connections_;
    QList<std::shared_ptr<FieldState>> states_;
};

// The group types of the accounts the header's name lists offer.
inline const QStringList kHeaderAccountTypes = {QStringLiteral("ASST"), QStringLiteral("LIAB"),
                                                QStringLiteral("EMPLY"), QStringLiteral("PRTY"),
                                                QStringLiteral("CASH")};

// Fills each list with the company's accounts of the group types, by name,
// each with its id. What stopped the read, if anything (the lists then stay
// empty).
std::optional<DbError> fillAccountLists(const Session& session, const QStringList& groupTypes,
                                        std::initializer_list<QComboBox*> lists);
// Fills the list with the excisable goods, by name, each with its id.
void fillExciseGoodsList(const Session& session, QComboBox* list);

}  // namespace hal
