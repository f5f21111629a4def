#include "accounts/accounts_ui_common.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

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

}  // namespace hal::accounts
