/*
 * Shows one check box per document family and passes the ticks to and from storage as a plain
 * list. Boxes, captions and ticks are matched by position alone, so the boxes must be created in
 * the order of the family table.
 */
#include "settings/settings_wtrate_screen.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "settings/settings_controls_screen.h"
#include "settings/settings_wtrate.h"

namespace hal::settings {

frmWTDocSet::frmWTDocSet(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmWTDocSet"));
    setWindowTitle(QStringLiteral("Document Setting for WT Averate Rate"));
    setStartingSize(this, 4080, 5325);
    auto* layout = new QVBoxLayout(this);
    const QList<WTDocFamily>& families = wtDocFamilies();
    for (int i = 0; i < families.size(); ++i)
        chkDoc_ << addCheck(this, layout, QStringLiteral("chkDoc(%1)").arg(i),
                            families.at(i).caption);
    layout->addStretch();
    QPushButton* save = addButton(this, layout, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    connect(save, &QPushButton::clicked, this, &frmWTDocSet::SaveWTDocSettings);
}

void frmWTDocSet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Loads on the first showing only; a later one would overwrite ticks the user has not saved.
    if (loaded_) return;
    loaded_ = true;
    ShowWTDocSettings();
}

void frmWTDocSet::ShowWTDocSettings() {
    WriteResult read;
    const QList<bool> ticked = loadWTDocSettings(session_.cnSet, read);
    read.show(appPrompter());
    // A missing entry reads as false, so a box without a loaded value opens unticked.
    for (int i = 0; i < chkDoc_.size(); ++i) chkDoc_[i]->setChecked(ticked.value(i));
}

void frmWTDocSet::SaveWTDocSettings() {
    QList<bool> ticked;
    for (QCheckBox* box : chkDoc_) ticked << box->isChecked();
    const WriteResult saved = saveWTDocSettings(session_.cnSet, ticked);
    saved.show(appPrompter());
    // The window stays open after a failure, so the ticks are kept and the save can be tried
    // again.
    if (saved) closeScreen(this);
}

}  // namespace hal::settings

#include "moc_settings_wtrate_screen.cpp"
