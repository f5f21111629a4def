/*
 * Builds the settings window from the table of offered kinds and saves its ticks as one choice.
 * The constructor reads the company's listed kinds once and makes a check box for each offered
 * kind; the save turns the boxes back into document ids and passes them on together. Boxes and
 * table are tied by position alone, so their order has to stay the same.
 */
#include "inventory/challan_series_screen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/session.h"
#include "inventory/challan_screen.h"
#include "inventory/challan_series.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"

namespace hal {

using namespace inventory;

frmGDNSr::frmGDNSr(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(appPrompter()) {
    setObjectName(QStringLiteral("frmGDNSr"));
    setWindowTitle(QStringLiteral("GDN Series Settings"));
    kit::place(this, 2500, 1500, 5715, 4770);
    auto* layout = new QVBoxLayout(this);
    Frame1 = kit::named<QGroupBox>(this, QStringLiteral("Frame1"));
    auto* ticks = new QVBoxLayout(Frame1);
    WriteResult read;
    const QList<int> listed = readSeriesKinds(session_, read);
    // The lookups of all kinds share one result, so it is shown once here and not per kind.
    read.show(prompter_);
    for (const SeriesKindBox& b : seriesKindBoxes()) {
        QCheckBox* box = kit::check(Frame1, b.name, b.caption);
        box->setChecked(listed.contains(b.docId));
        ticks->addWidget(box);
        // CmdSave_Click pairs box i with entry i of the table; a box skipped or added out of order
        // would save another kind's document id.
        boxes << box;
    }
    layout->addWidget(Frame1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = kit::addButton(this, buttons, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdClose = kit::addButton(this, buttons, QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, [this] { CmdSave_Click(); });
    // Close drops the ticks unsaved, without a question.
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreenAsked(this); });
    installScreenKeys(this);
}

void frmGDNSr::CmdSave_Click() {
    QList<int> ticked;
    for (int i = 0; i < boxes.size(); ++i)
        if (boxes[i]->isChecked()) ticked << seriesKindBoxes()[i].docId;
    // A failure returns before the window closes, so the ticks are still there for another try.
    if (const WriteResult st = saveSeriesKinds(session_, ticked); !st) {
        prompter_.message(QStringLiteral("The setting could not be saved: ") + st.message(),
                          kTitleInformative, MsgIcon::Exclamation);
        return;
    }
    prompter_.message(QStringLiteral("Setting saved successfully."), kTitleInformative,
                      MsgIcon::Information);
    closeScreen(this);
}

// Made without a parent, so the caller has to take ownership of the window.
QWidget* makeGDNSeriesWindow(Session& session) {
    return new frmGDNSr(session);
}

}  // namespace hal

#include "moc_challan_series_screen.cpp"
