/*
 * Builds a window with two lists of document classes that share one prefix list, one new prefix
 * box and one start number box. Showing either list resolves its classes to kinds, remembers them
 * with their family, and fills the prefix list from them. Renumbering then works from that
 * remembered pair and the selected prefix, not from the combo boxes, so a prefix must have been
 * listed first. Database work is left to the functions of the vouchers namespace, whose results
 * come back in a WriteResult shown through the prompter.
 */
#include "vouchers/renumber_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "core/session.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

using namespace vouchers;

namespace {

// Each item carries its index in entries as data, which showList reads back to find the classes.
// With no entries there is no current item, the data reads as 0, and showList's range check then
// yields no kinds.
QComboBox* entryList(QWidget* parent, const QString& name, const QList<RenumberEntry>& entries) {
    QComboBox* c = kit::combo(parent, name);
    for (int i = 0; i < entries.size(); ++i) c->addItem(entries[i].caption, i);
    c->setCurrentIndex(0);
    dropDownOnFocus(c);
    return c;
}

}  // namespace

FrmReNumVchr::FrmReNumVchr(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()) {
    setObjectName(QStringLiteral("FrmReNumVchr"));
    setWindowTitle(QStringLiteral("ReNumber Vouchers"));
    auto* g = new QGridLayout(this);
    CboDocSP = entryList(this, QStringLiteral("CboDocSP"), tradeRenumberEntries());
    auto* showSp = kit::button(this, QStringLiteral("CmdShowSp"), QStringLiteral("Show List ..."));
    CboDocFile1 = entryList(this, QStringLiteral("CboDocFile1"), voucherRenumberEntries());
    auto* showFile1 =
        kit::button(this, QStringLiteral("CmdShowFile1"), QStringLiteral("Show List ..."));
    LstPref = kit::named<QListWidget>(this, QStringLiteral("LstPref"));
    TxtNewPref = kit::textBox(this, QStringLiteral("TxtNewPref"));
    TxtNewPref->setMaxLength(20);
    TxtDocNo = kit::textBox(this, QStringLiteral("TxtDocNo"));
    // Only digits, or nothing, can be typed here; the text is passed on unconverted, so an empty
    // box reaches RenumberDocuments as an empty startNo.
    TxtDocNo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TxtDocNo));
    selectAllOnFocus(TxtNewPref);
    selectAllOnFocus(TxtDocNo);
    CmdReNum = kit::button(this, QStringLiteral("CmdReNum"), QStringLiteral("&ReNumber"));
    CmdReNum->setEnabled(false);
    auto* close = kit::button(this, QStringLiteral("CmdClose"), QStringLiteral("C&lose"));

    g->addWidget(kit::label(this, QString(), QStringLiteral("Documents :")), 0, 0);
    g->addWidget(CboDocSP, 0, 1);
    g->addWidget(showSp, 0, 2);
    g->addWidget(kit::label(this, QString(), QStringLiteral("Vouchers :")), 1, 0);
    g->addWidget(CboDocFile1, 1, 1);
    g->addWidget(showFile1, 1, 2);
    g->addWidget(kit::label(this, QString(), QStringLiteral("List of Existing Prefixes")), 2, 0, 1,
                 3);
    g->addWidget(LstPref, 3, 0, 1, 3);
    g->addWidget(kit::label(this, QString(), QStringLiteral("New Prefix")), 4, 0);
    g->addWidget(TxtNewPref, 4, 1);
    g->addWidget(kit::label(this, QString(), QStringLiteral("Start No")), 5, 0);
    g->addWidget(TxtDocNo, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdReNum);
    buttons->addWidget(close);
    g->addLayout(buttons, 6, 0, 1, 3);

    connect(showSp, &QPushButton::clicked, this, [this] { showList(RenumberFamily::Trade); });
    connect(showFile1, &QPushButton::clicked, this, [this] { showList(RenumberFamily::Vouchers); });
    connect(CmdReNum, &QPushButton::clicked, this, [this] { renumber(); });
    connect(close, &QPushButton::clicked, this, [this] { closeScreen(this); });
    kit::place(this, 1500, 500, 7425, 6240);
    closeOnEscape(this);
}

void FrmReNumVchr::showList(RenumberFamily family) {
    const bool trade = family == RenumberFamily::Trade;
    const QList<RenumberEntry>& entries = trade ? tradeRenumberEntries() : voucherRenumberEntries();
    QComboBox* list = trade ? CboDocSP : CboDocFile1;
    const int at = list->currentData().toInt();
    // Family and kinds are set together, so choosing another combo entry without showing it cannot
    // mix one list's family with the other's kinds.
    intReNumMode = family;
    WriteResult st;
    kinds = at >= 0 && at < entries.size() ? kindsOfClasses(session_, entries[at].classes, st)
                                           : QList<int>{};
    TxtDocNo->clear();
    TxtNewPref->clear();
    LstPref->clear();
    // Both reads report into the same st, which is shown once after them.
    LstPref->addItems(existingPrefixes(session_, family, kinds, st));
    st.show(prompter_);
    // Clearing the list left no current row, and renumber() does nothing without one. A missing
    // prefix is listed as an empty text, so a series without prefix still counts as a row and
    // enables the button.
    if (LstPref->count() > 0) LstPref->setCurrentRow(0);
    CmdReNum->setEnabled(LstPref->count() > 0);
}

void FrmReNumVchr::renumber() {
    if (intReNumMode == RenumberFamily::None || !LstPref->currentItem()) return;
    RenumberRequest r;
    r.family = intReNumMode;
    r.kinds = kinds;
    r.oldPrefix = LstPref->currentItem()->text();
    r.newPrefix = TxtNewPref->text();
    r.startNo = TxtDocNo->text();
    WriteResult st;
    const RenumberOutcome outcome = RenumberDocuments(session_, r, st);
    st.show(prompter_);
    // Only a refused start number moves the focus, back to the box that has to be corrected.
    if (outcome == RenumberOutcome::NoStartNumber) TxtDocNo->setFocus();
}

}  // namespace hal

#include "moc_renumber_screen.cpp"
