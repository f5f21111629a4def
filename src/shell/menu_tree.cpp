/*
 * Answers lookups on the menu table and on the steps of a click by plain front-to-back scans. The
 * table is built on the first call and kept, so the entry pointers handed out stay valid. Only
 * LookUpEntryForm goes to the database, and it reports its failures through st.
 */
#include "shell/menu_tree.h"

#include "shell/menu_table.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal::menu {

std::optional<int> Dispatch::docId() const {
    for (const Step& s : steps)
        if (s.kind == Step::SetDocId) return s.value.toInt();
    return std::nullopt;
}

bool Dispatch::setsSalesDocId() const {
    for (const Step& s : steps)
        if (s.kind == Step::SetSalesDocId) return true;
    return false;
}

QString Dispatch::caption() const {
    for (const Step& s : steps)
        if (s.kind == Step::SetCaption) return s.value.toString();
    return {};
}

// Steps after the first Show are not looked at: with SetMember "mode" = 1, Show, SetMember "mode"
// = 2 the result is 1.
QVariant Dispatch::memberBeforeShow(const QString& name) const {
    for (const Step& s : steps) {
        if (s.kind == Step::Show) break;
        if (s.kind == Step::SetMember && s.name == name) return s.value;
    }
    return {};
}

const QList<MenuEntry>& menuTree() {
    static const QList<MenuEntry> tree = buildMenuTable();
    return tree;
}

const MenuEntry* findEntry(const QString& name) {
    // Separators carry an empty name, so without this test an empty name could find one of them.
    if (name.isEmpty()) return nullptr;
    for (const MenuEntry& e : menuTree())
        if (e.name == name) return &e;
    return nullptr;
}

QList<const MenuEntry*> childrenOf(const QString& parent) {
    QList<const MenuEntry*> out;
    for (const MenuEntry& e : menuTree())
        if (e.parent == parent) out.append(&e);
    return out;
}

std::optional<QString> LookUpEntryForm(Session& session, const QString& menuKey, WriteResult& st) {
    QSqlQuery q = runQuery(session.cnSet,
                           QStringLiteral("Select FormName from FormDef where NewId = ? and "
                                          "OldId = ? and MenuName = ?"),
                           {session.intSelNewId, session.intSelOldId, menuKey});
    // Must come before next(), which also returns false on a failed query and would have it
    // reported as a missing row.
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), session.cnSet);
        st.fail(LibraryErrorMessage(QStringLiteral("Korvane library detected following error."),
                                    QStringLiteral("Korvane internal error (ShowForms)"), e.number,
                                    e.description));
        return std::nullopt;
    }
    if (!q.next()) {
        st.fail(UserMessage{kEntryFormNotDefinedMessage, kTitleInformative, MsgIcon::Information});
        return std::nullopt;
    }
    return q.value(0).toString();
}

}  // namespace hal::menu
