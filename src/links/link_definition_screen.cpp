#include "links/link_definition_screen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <utility>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/keyboard.h"
#include "platform/window_helpers.h"

namespace hal {
namespace {

void showLinkRefusal(const std::optional<Refusal>& r) {
    if (r && !r->message.text.isEmpty()) r->message.showOn(appPrompter());
}

}  // namespace

frmLinkDef::frmLinkDef(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("frmLinkDef"));
    setWindowTitle(QStringLiteral("Link Defination"));
    kit::place(this, 50, 500, 11910, 6285);
    Fg = kit::named<EntryGrid>(this, QStringLiteral("Fg"));
    Fg->setFormatString(kLinkGridFormat);
    Fg->setListsDropDown(true);
    // Enter stops at the edit and delete rule and goes back to the name of
    // the same definition.
    Fg->setEnterRowEnd(linkcol::EditDelete);
    Fg->setEnterWrapsToNextRow(false);
    // The name's editor takes its text on Enter only; a list left by Tab or
    // a click takes its entry as Enter does and gives the focus back to the
    // grid.
    Fg->setColumnKind(linkcol::Name, CellKind::Text);
    CellEditing list;
    list.kind = CellKind::List;
    list.commitOnLeave = true;
    list.focusBackOnLeave = true;
    for (int c = linkcol::BaseModule; c <= linkcol::EditDelete; ++c) Fg->setColumnEditing(c, list);
    // The compulsory flag opens no editor: its keys reach the key rule,
    // which sets "YES" or "NO" itself.
    Fg->setColumnKind(linkcol::Compulsory, CellKind::Text);
    for (int c = linkcol::BaseType; c < linkcol::Count; ++c) {
        Fg->setColumnKind(c, CellKind::Locked);
        Fg->setColumnHidden(c, true);
    }
    Fg->setEditorName(linkcol::Name, QStringLiteral("txtEdit"));
    const QStringList names = {QStringLiteral("cboBaseMdl"), QStringLiteral("cboBaseDoc"),
                               QStringLiteral("cboNextMdl"), QStringLiteral("cboNextDoc"),
                               QStringLiteral("cboLinkOn"),  QStringLiteral("cboEditDel")};
    for (int i = 0; i < names.size(); ++i) Fg->setEditorName(linkcol::BaseModule + i, names[i]);

    WriteResult read;
    kinds_ = LoadDocKinds(session_.cnDatSet, read);
    Fg->setListItems(linkcol::BaseModule, kinds_.modules);
    Fg->setListItems(linkcol::NextModule, kinds_.modules);
    Fg->setListItems(linkcol::LinkOn, kLinkOnCaptions);
    Fg->setListItems(linkcol::EditDelete, kBaseEditCaptions);
    Fg->listItems = [this](int row, int column) {
        if (column == linkcol::BaseDoc)
            return kinds_.docNamesOf(Fg->text(row, linkcol::BaseModule));
        if (column == linkcol::NextDoc)
            return kinds_.docNamesOf(Fg->text(row, linkcol::NextModule));
        if (column == linkcol::BaseModule || column == linkcol::NextModule) return kinds_.modules;
        if (column == linkcol::LinkOn) return kLinkOnCaptions;
        return kBaseEditCaptions;
    };
    Fg->commitCheck = [this](int row, int column, QString& text) {
        return commitCell(row, column, text);
    };
    Fg->keyCheck = [this](int row, int column, const QKeyEvent& key) {
        return keyCheck(row, column, key);
    };
    Fg->rowCheck = [this](int row) { return rowCheck(row); };
    Fg->rowFilled = [this](int row) { return !Fg->text(row, linkcol::Name).isEmpty(); };

    WriteResult definitions;
    writeGrid(LoadLinkDefs(session_.cnMst, session_.intSelNewId, kinds_, definitions));
    // The definitions' failure when both reads failed, as the window always told it.
    const WriteResult& failed = definitions ? read : definitions;
    if (!failed)
        appPrompter().message(failed.error.description, kTitleValidationMessage,
                              MsgIcon::Information);

    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(Fg, 0, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->addWidget(cmdOk, 1, 1);
    grid->addWidget(cmdCancel, 1, 2);
    connect(cmdOk, &QPushButton::clicked, this, &frmLinkDef::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // Leaving the grid checks the row the cursor is on, as moving to another
    // row does: a refusal keeps the focus in the grid. Cancel checks nothing.
    setLeaveCheck(Fg, [this] {
        const int row = Fg->currentIndex().row();
        leaveRefused_ = row >= 0 && !rowCheck(row);
        return !leaveRefused_;
    });
    skipLeaveChecks(cmdCancel);
    // Ok saves the definitions: closing over changed ones asks first.
    markSaveCommand(cmdOk);
    closeOnEscape(this);
}

LinkGrid frmLinkDef::readGrid() const {
    LinkGrid out;
    for (int r = 0; r < Fg->rows(); ++r) {
        QStringList row;
        for (int c = 0; c < linkcol::Count; ++c) row << Fg->text(r, c);
        out << row;
    }
    return out;
}

void frmLinkDef::writeGrid(const LinkGrid& grid) {
    Fg->setRows(int(grid.size()));
    for (int r = 0; r < grid.size(); ++r)
        for (int c = 1; c < linkcol::Count; ++c) Fg->setText(r, c, grid[r][c]);
}

LinkUse frmLinkDef::inUse(long long id) {
    return shownRead(appPrompter(),
                     [&](WriteResult& st) { return LinkDefInUse(session_, id, st); });
}

CommitAnswer frmLinkDef::commitCell(int row, int column, QString& text) {
    LinkGrid grid = readGrid();
    const LinkCellResult r = CommitLinkCell(grid, row, column, text, kinds_, removed_,
                                            [this](long long id) { return inUse(id); });
    showLinkRefusal(r.refusal);
    if (r.kind == LinkCellResult::Refused) return CommitAnswer::Refuse;
    writeGrid(grid);
    if (r.moveTo >= 0) {
        QMetaObject::invokeMethod(
            this, [this, row, to = r.moveTo] { Fg->placeCursor(row, to); }, Qt::QueuedConnection);
    }
    return CommitAnswer::Stay;
}

bool frmLinkDef::keyCheck(int row, int column, const QKeyEvent& key) {
    if (column >= linkcol::BaseType) return false;
    const auto refusal =
        LinkKeyGuard(readGrid(), row, column, [this](long long id) { return inUse(id); });
    if (refusal) {
        showLinkRefusal(refusal);
        return false;
    }
    if (column != linkcol::Compulsory) return true;
    const QString t = key.text().toUpper();
    if (t == QLatin1String("Y")) Fg->setText(row, column, QStringLiteral("YES"));
    if (t == QLatin1String("N")) Fg->setText(row, column, QStringLiteral("NO"));
    return false;
}

bool frmLinkDef::rowCheck(int row) {
    const auto refusal = CheckLinkDef(readGrid(), row);
    showLinkRefusal(refusal);
    return !refusal;
}

bool frmLinkDef::takeOpenEditor() {
    if (!Fg->editor()) return true;
    // Ok leaves the editor: a list takes its entry as when it is left (a
    // refused entry keeps it open), the name's editor drops what was typed.
    const QModelIndex at = Fg->currentIndex();
    if (Fg->editingOf(at.row(), at.column()).commitOnLeave) return Fg->commitEditor();
    Fg->closeEditor();
    return true;
}

void frmLinkDef::cmdOk_Click() {
    // Ok clicked from a row the grid refused to leave: the refusal has been
    // told, and the focus is on its way back to the grid.
    if (std::exchange(leaveRefused_, false) && focusBackPending()) return;
    if (!takeOpenEditor()) return;
    const int row = Fg->currentIndex().row();
    if (row >= 0 && !rowCheck(row)) {
        Fg->setFocus();
        return;
    }
    const WriteResult st = SaveLinkDefs(session_.cnMst, session_.intSelNewId, readGrid(), removed_);
    if (!st) {
        st.show(appPrompter());
        return;
    }
    closeScreen(this);
}

}  // namespace hal

#include "moc_link_definition_screen.cpp"
