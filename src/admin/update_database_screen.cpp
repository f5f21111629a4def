/*
 * Puts up a small window with one button for the structure update of the session's databases and
 * one for a value update that is handed in from outside. The structure update shows its result
 * through the prompter and then closes the window, whether it succeeded or not. The value update
 * leaves the window open.
 */
#include "admin/update_database_screen.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/structure_upgrade.h"
#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

FrmUpDatabase::FrmUpDatabase(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(prompter) {
    setObjectName(QStringLiteral("frmUpDatabase"));
    setWindowTitle(QStringLiteral("Update Database"));
    setAttribute(Qt::WA_DeleteOnClose);
    kit::place(this, 300, 200, 6285, 5670);

    auto* text = new QLabel(
        QStringLiteral("This will update the database for new changes in NOVARK / Halcyra"), this);
    text->setWordWrap(true);
    cmdStruc_ = kit::button(this, QStringLiteral("cmdStruc"),
                            QStringLiteral("1. Update Dtabase Structure"));
    cmdData_ =
        kit::button(this, QStringLiteral("cmdData"), QStringLiteral("2. Update Database Values"));
    // There is nothing to run yet; setValuesUpdate switches the button on.
    cmdData_->setEnabled(false);
    pg_ = kit::named<QProgressBar>(this, QStringLiteral("pg"));
    pg_->setRange(0, 1);
    pg_->setValue(0);
    lblInfo_ = kit::named<QLabel>(this, QStringLiteral("lblInfo"));
    cmdClose_ = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("X C&lose"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(cmdStruc_);
    layout->addWidget(cmdData_);
    layout->addWidget(pg_);
    layout->addWidget(lblInfo_);
    layout->addStretch();
    layout->addWidget(cmdClose_, 0, Qt::AlignRight);

    connect(cmdStruc_, &QPushButton::clicked, this, [this] { updateStructure(); });
    connect(cmdData_, &QPushButton::clicked, this, [this] { updateValues(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void FrmUpDatabase::setValuesUpdate(std::function<void(Session&, Prompter&)> update) {
    valuesUpdate_ = std::move(update);
    // An empty std::function converts to false, so handing one in switches the button off again.
    cmdData_->setEnabled(static_cast<bool>(valuesUpdate_));
}

void FrmUpDatabase::updateStructure() {
    // Neither button is switched on again, because the window closes at the end of this method.
    cmdStruc_->setEnabled(false);
    cmdData_->setEnabled(false);
    // Qt keeps override cursors on a stack, so this call needs its one matching
    // restoreOverrideCursor below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UpdateDatabaseStructure(session_).told.show(prompter_);
    QApplication::restoreOverrideCursor();
    // With WA_DeleteOnClose set, closing can destroy this object, so this stays the last statement
    // and no member is used after it.
    closeScreen(this);
}

void FrmUpDatabase::updateValues() {
    if (valuesUpdate_) valuesUpdate_(session_, prompter_);
}

}  // namespace hal

#include "moc_update_database_screen.cpp"
