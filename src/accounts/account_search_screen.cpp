/*
 * Shows accounts or groups in one modal list and answers through controls of the caller. The
 * constructor fills the list once, select() hands over the chosen id and reject() empties the
 * caller's fields, so the caller tells the outcome by whether its id label is empty. The caller's
 * controls must outlive the dialog, which keeps plain pointers to them.
 */
#include "accounts/account_search_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounts/account_search.h"
#include "accounts/accounts_ui_common.h"
#include "platform/control_kit.h"

namespace hal {

AccountSearchList::AccountSearchList(Session& session, Kind kind, QLabel* callerId,
                                     QLineEdit* callerName, QLineEdit* callerCode, QWidget* parent)
    : QDialog(parent), callerId_(callerId), callerName_(callerName), callerCode_(callerCode) {
    const bool accounts = kind == Kind::Accounts;
    setObjectName(accounts ? QStringLiteral("frmSrchAct") : QStringLiteral("frmSrchActGrp"));
    setWindowTitle(accounts ? QStringLiteral("Search Accounts")
                            : QStringLiteral("Search Account Group"));
    move(kit::twipsPoint(2500, accounts ? 1500 : 1000));
    const accounts::SearchListParts parts = accounts::buildSearchList(
        this,
        {accounts ? QStringLiteral("Act Name") : QStringLiteral("Act Group Name"),
         QStringLiteral("Code"), accounts ? QStringLiteral("ActId") : QStringLiteral("GrpId")},
        4000, 1500);
    lvS = parts.list;
    cmdSelect = parts.select;
    cmdClose = parts.close;
    resize(kit::twips(6200), kit::twips(5000));

    const QList<SearchRow> rows = accounts ? AccountSearchRows(session) : GroupSearchRows(session);
    for (const SearchRow& r : rows)
        new kit::ListItem(lvS, QStringList{r.name, r.code, QString::number(r.id)});
    // With nothing to choose, only Close is left open. Otherwise the first row is made current, so
    // that Select works at once.
    if (rows.isEmpty()) {
        lvS->setEnabled(false);
        cmdSelect->setEnabled(false);
    } else {
        lvS->setCurrentItem(lvS->topLevelItem(0));
    }
    connect(cmdSelect, &QPushButton::clicked, this, &AccountSearchList::select);
    connect(lvS, &QTreeWidget::itemDoubleClicked, this, &AccountSearchList::select);
    connect(cmdClose, &QPushButton::clicked, this, &AccountSearchList::reject);
}

// Serves both the button and a double click. Only the id, the third column, is handed over; name
// and code come from the caller's own read.
void AccountSearchList::select() {
    const QTreeWidgetItem* item = lvS->currentItem();
    if (!item) return;
    callerId_->setText(item->text(2));
    accept();
}

void AccountSearchList::reject() {
    // Cleared before the base call ends exec(), so the caller finds its id label already empty.
    callerId_->clear();
    callerName_->clear();
    callerCode_->clear();
    QDialog::reject();
}

}  // namespace hal

#include "moc_account_search_screen.cpp"
