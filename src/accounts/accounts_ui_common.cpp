/*
 * Small shared behaviour for the account windows: an amount field that fills itself when left
 * empty, a confirmed delete, the body of a search window and the messages for failed writes. The
 * print and Ok failures take their wording from errorText, while a failed delete lets its
 * WriteResult show itself. Nothing is kept between calls, and every message goes through
 * appPrompter().
 */
#include "accounts/accounts_ui_common.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include "platform/control_kit.h"
#include "platform/figure_box.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal::accounts {

void amountBox(QLineEdit* box) {
    // The keys of a figure ("1/2" and "1.2.3" typed as they are); the save
    // reads the leading number.
    kit::leadingNumberKeys(box);
    // Every time it is left, typed into or not: a finished edit is signalled
    // only for a changed text.
    setLeaveCheck(box, [box] {
        // Only an empty text is replaced, so "1/2" stays as typed.
        if (box->text().isEmpty()) box->setText(QStringLiteral("0"));
        return true;
    });
}

bool confirmAndDelete(const std::function<WriteResult()>& remove) {
    if (appPrompter().message(QStringLiteral("Are you sure you want to delete?"),
                              QStringLiteral("Warning"), MsgIcon::Question,
                              MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
        return false;
    if (const WriteResult r = remove(); !r) r.show(appPrompter());
    // True means that Yes was answered, even when the delete failed.
    return true;
}

SearchListParts buildSearchList(QDialog* dialog, const QStringList& titles, int firstWidthTwips,
                                int secondWidthTwips) {
    SearchListParts p;
    p.list = kit::list(dialog, QStringLiteral("lvS"), titles);
    p.list->setColumnWidth(0, kit::twips(firstWidthTwips));
    p.list->setColumnWidth(1, kit::twips(secondWidthTwips));
    // Columns count from 0: with three titles column 2 is hidden, and the widths above fall on the
    // two visible ones.
    p.list->setColumnHidden(int(titles.size()) - 1, true);
    p.list->header()->setSectionsClickable(true);
    // The lambda copies this pointer, since p is gone once the function returns.
    QTreeWidget* list = p.list;
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list,
                     [list](int column) { list->sortItems(column, Qt::AscendingOrder); });
    p.select = kit::button(dialog, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    p.close = kit::button(dialog, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(p.select);
    buttons->addWidget(p.close);
    // The dialog must not have a layout yet, as Qt would not install a second one.
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(p.list);
    layout->addLayout(buttons);
    return p;
}

// "(Printnig ) " and the error, as the prints report a failed step.
void showPrintFailure(const WriteResult& st) {
    appPrompter().message(QStringLiteral("(Printnig ) ") + errorText(st), kTitleInformation,
                          MsgIcon::Information);
}

// Whether st failed is not tested here: showOkFailure checks first, showPrintFailure leaves that
// to its caller.
QString errorText(const WriteResult& st) {
    if (!st.refusal.isEmpty()) return st.refusal;
    if (st.report) return st.report->text;
    return st.error.description + u' ' + QString::number(st.error.number) + u' ' + st.error.source;
}

void showOkFailure(const WriteResult& st) {
    // Notes are shown after a successful write too, and before any failure.
    for (const UserMessage& m : st.notes) m.showOn(appPrompter());
    if (!st.ok) appPrompter().message(errorText(st), kTitleInformative, MsgIcon::Exclamation);
}

}  // namespace hal::accounts
