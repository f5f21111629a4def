/*
 * Ties a code box and a name list together, so that leaving either one looks the product up and
 * writes the other. Both leave checks store what they find in prdId_, which productId() hands to
 * the report, and their result says whether the focus may go.
 */
#include "reports/report_product_boxes_screen.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"
#include "printing/report_frame.h"
#include "reports/report_kinds_screen.h"

namespace hal {

ReportProductBoxes::ReportProductBoxes(QWidget* window, const Session& session)
    : QObject(window), session_(session) {
    code = kit::textBox(window, QStringLiteral("txtPrdCode"));
    kit::refuseApostrophe(code);
    selectAllOnFocus(code);
    list = reportProductCombo(window, session);
    dropDownOnFocus(list);
    setLeaveCheck(code, [this] { return codeLeft(); });
    setLeaveCheck(list, [this] { return listLeft(); });
}

bool ReportProductBoxes::codeLeft() {
    const QString text = code->text();
    if (text.isEmpty()) return true;
    // The result goes straight into prdId_, so a refused code also forgets the product found
    // before.
    prdId_ = FindReportProduct(session_, true, text);
    if (prdId_ == 0) {
        appPrompter().message(QStringLiteral("There is no product with this code."),
                              kReportValidationTitle, MsgIcon::Information);
        return false;
    }
    const QString name = ReportProductText(session_, false, prdId_);
    // findText gives -1 for a name the list does not hold; the name is then shown as edit text
    // with no item chosen.
    const int item = list->findText(name);
    if (item >= 0)
        list->setCurrentIndex(item);
    else
        list->setEditText(name);
    return true;
}

bool ReportProductBoxes::listLeft() {
    const QString text = list->currentText();
    if (text.isEmpty()) {
        code->clear();
        prdId_ = 0;
        return true;
    }
    prdId_ = FindReportProduct(session_, false, text);
    if (prdId_ == 0) {
        appPrompter().message(QStringLiteral("There is no product with this name."),
                              kReportValidationTitle, MsgIcon::Information);
        return false;
    }
    code->setText(ReportProductText(session_, true, prdId_));
    return true;
}

void ReportProductBoxes::setChoosable(bool on) {
    if (!on) {
        code->clear();
        // Index -1 chooses no item; the text is emptied as well because codeLeft can have put a
        // name there that is no item.
        list->setCurrentIndex(-1);
        list->setEditText(QString());
        prdId_ = 0;
    }
    code->setEnabled(on);
    list->setEnabled(on);
}

}  // namespace hal

#include "moc_report_product_boxes_screen.cpp"
