#include "accounts/accounts_ui_common.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/prompter.h"

namespace hal::accounts {

void refuseApostrophe(QLineEdit* box) {
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), box));
}

void amountBox(QLineEdit* box) {
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[./0-9]*")), box));
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        if (box->text().isEmpty()) box->setText(QStringLiteral("0"));
    });
}

bool confirmAndDelete(const std::function<WriteResult()>& remove) {
    if (appPrompter().message(QStringLiteral("Are you sure you want to delete?"),
                              QStringLiteral("Warning"), MsgIcon::Question,
                              MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
        return false;
    if (const WriteResult r = remove(); !r) r.show(appPrompter());
    return true;
}

}  // namespace hal::accounts
