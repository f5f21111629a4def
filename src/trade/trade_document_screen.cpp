/*
 * Holds the steps the trade document windows share: reading header keys, tying the document's
 * date, due days and due date together, laying out and showing fields, filling lists from the
 * masters, and opening the link picker. They are free functions that keep nothing between calls;
 * the widgets, the session and the prompter come from the window. An id travels in a widget's
 * "tag" property: showSavedAccount writes it to the code box it is given, and openLinkPicker reads
 * the party's from the party's code box.
 */
#include "trade/trade_document_screen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

#include "core/dates.h"
#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "links/link_pickers_screen.h"
#include "platform/date_box.h"
#include "platform/entry_grid.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

// The members are initialised in the order the struct declares them, code and text first, which is
// what lets enter and control read them here.
TypedKey::TypedKey(const QKeyEvent* key)
    : code(key->key()),
      text(key->text()),
      enter(code == Qt::Key_Return || code == Qt::Key_Enter),
      control(text.isEmpty() || !text.at(0).isPrint() || code == Qt::Key_Backspace ||
              code == Qt::Key_Delete) {}

bool TypedKey::figure(bool minus) const {
    const QChar c = text.isEmpty() ? QChar() : text.at(0);
    return (c >= QLatin1Char('.') && c <= QLatin1Char('9')) || (minus && c == QLatin1Char('-'));
}

std::optional<bool> headerKey(const TypedKey& key, const QLineEdit* box, const QLineEdit* number,
                              const QLineEdit* dueDays) {
    if (key.text == QLatin1String("'")) return true;
    // For these two boxes the answer is final: 'a' gives true, while '5', Tab and Return give
    // false. A key without text counts as control, so text.at(0) is reached only when there is a
    // character.
    if (box == number || box == dueDays)
        return !key.control && !key.enter && !key.text.at(0).isDigit();
    return std::nullopt;
}

void connectDocumentDates(QWidget* window, Session& session, Prompter& prompter, QDateEdit* date,
                          QLineEdit* dueDays, QDateEdit* dueDate) {
    fitOnLeaving(date, [&session, &prompter](const QDate& d) {
        return FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, d, prompter);
    });
    if (!dueDays || !dueDate) return;  // a document without due days
    QObject::connect(dueDays, &QLineEdit::textChanged, window, [date, dueDate](const QString& t) {
        // While days are typed the due date box stays silent; otherwise its dateChanged would run
        // the connection below and rewrite the text being typed.
        const QSignalBlocker block(dueDate);
        const double days = postext::valueOf(t);
        const QDate last = dueDate->maximumDate();
        // The comparison is made in double before the cast, so a very large number of days never
        // reaches addDays. With the box's last day 100 days after the document's date, 100 or 5000
        // gives that last day, 30 gives the 30th day after and 7.9 gives the 7th.
        dueDate->setDate(days >= double(date->date().daysTo(last))
                             ? last
                             : date->date().addDays(static_cast<qint64>(days)));
    });
    QObject::connect(dueDate, &QDateEdit::dateChanged, window, [date, dueDays](const QDate& d) {
        // Silenced in turn, or the new text would set the due date again from inside its own
        // change.
        const QSignalBlocker block(dueDays);
        dueDays->setText(QString::number(date->date().daysTo(d)));
    });
}

void fitDateInYear(Session& session, Prompter& prompter, QDateEdit* date) {
    const QDate fitted =
        FitDateInYear(session.dtFinYrFr, session.dtFinYrTo, date->date(), prompter);
    if (fitted.isValid() && fitted != date->date()) date->setDate(fitted);
}

QList<kit::FieldPlace> numberFields(const NumberFieldNames& names, QLineEdit** prefix,
                                    QLineEdit** number, QDateEdit** date, QLineEdit** dueDays,
                                    QDateEdit** dueDate) {
    using kit::FieldKind;
    auto text = [](const char* s) { return QString::fromLatin1(s); };
    return {
        kit::FieldPlace{FieldKind::Text, text("TxtDocPrefix"), prefix, 0, 1,
                        text(names.prefixCaption), text(names.prefixLabel)}
            .limitedTo(20),
        kit::FieldPlace{FieldKind::Text, text("TxtDocNo"), number, 0, 3, text("No"), text("lblNo")}
            .limitedTo(names.numberLength),
        {FieldKind::Date, text("DTPDate"), date, 0, 5, text(names.date), text("lblDate")},
        {FieldKind::Text, text("TxtDueDays"), dueDays, 0, 7, text("DueDays"),
         text(names.dueDaysLabel)},
        {FieldKind::Date, text("DTPDueDate"), dueDate, 0, 9, text("DueDate"), text("lblDueDate")},
    };
}

void showFields(QWidget* window, const QList<FieldsShown>& fields) {
    for (const FieldsShown& f : fields)
        for (const QString& name : f.names)
            if (QWidget* w = window->findChild<QWidget*>(name)) w->setVisible(f.shown);
}

void fillSalesTaxTypes(QComboBox* list) {
    list->clear();
    // The number goes in as the item's data and follows the position, one more than the row: "Form
    // 16" is row 2 with number 3. A type put in between would renumber those after it.
    int number = 1;
    for (const char* t :
         {"Taxable", "Form 31", "Form 16", "Against BC Form", "Form C", "Stock Transfer",
          "Against Form1", "15 EC Form", "MS", "OMS", "RD", "URD"})
        list->addItem(QString::fromLatin1(t), number++);
}

QStringList packingMethods(const Session& session, std::optional<DbError>* failed) {
    QStringList packs;
    QSqlQuery q(session.cnMst);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("Select PackType from PackMst order by PackType"))) {
        if (failed) *failed = DbError::from(q.lastError(), session.cnMst);
        return packs;
    }
    while (q.next()) packs << q.value(0).toString();
    return packs;
}

QStringList unitShortNames(const Session& session) {
    // Put in before the query runs, so a failed read still leaves it.
    QStringList units = {QString()};
    QSqlQuery q(session.cnMst);
    if (q.exec(QStringLiteral("Select UnitsName from UnitMst order by UnitsName")))
        while (q.next()) units << q.value(0).toString();
    return units;
}

void showSavedAccount(Session& session, Prompter& prompter, QLineEdit* code, QComboBox* name,
                      long long actId, const QString& noAccountTag) {
    // The tag is set before the text, so whatever hears the text change already reads the new
    // account's id.
    code->setProperty("tag", actId > 0 ? QString::number(actId) : noAccountTag);
    code->setText(actId > 0 ? GetSqlText(prompter, session.cnMst,
                                         QStringLiteral("Select ActUsrCode1 from ActMst where "
                                                        "ActId = ?"),
                                         {actId})
                            : QString());
    name->setEditText(actId > 0 ? GetSqlText(prompter, session.cnMst,
                                             QStringLiteral("Select ActName from ActMst where "
                                                            "ActId = ?"),
                                             {actId})
                                : QString());
}

void showSavedExciseGoods(Session& session, Prompter& prompter, QComboBox* list,
                          long long exGoodId) {
    list->setProperty("tag", exGoodId > 0 ? QString::number(exGoodId) : QString());
    list->setEditText(exGoodId > 0 ? GetSqlText(prompter, session.cnMst,
                                                QStringLiteral("Select ExGoodName from ExGood "
                                                               "where ExGoodId = ?"),
                                                {exGoodId})
                                   : QString());
}

void showModelLine(EntryGrid* grid, int row, int columns,
                   const std::function<QString(int column)>& cell) {
    while (grid->rows() < row) grid->appendRow();
    for (int c = 1; c < columns; ++c) grid->setText(row - 1, c, cell(c));
}

void nameListEditors(EntryGrid* grid, int name, int pack, int unit, int taxType) {
    grid->setEditorName(name, QStringLiteral("CboPrd"));
    grid->setEditorName(pack, QStringLiteral("CboPack"));
    grid->setEditorName(unit, QStringLiteral("CboUnit"));
    grid->setEditorName(taxType, QStringLiteral("cmbPrdTax"));
}

void showModelLines(EntryGrid* grid, int lines, const std::function<void(int row)>& showLine) {
    grid->setRows(lines + 1);
    for (int row = 1; row <= lines; ++row) showLine(row);
}

void showGiven(QLineEdit* box, const std::optional<QString>& value) {
    // An empty text that is present still clears the box.
    if (value) box->setText(*value);
}

void showGiven(QDateEdit* box, const std::optional<QDate>& value) {
    if (value && value->isValid()) box->setDate(*value);
}

LinkPick openLinkPicker(Session& session, Prompter& prompter, QWidget* window,
                        LinkLinesReceiver* receiver, QLineEdit* partyCode, int docId,
                        const QDate& date, const QString& selectParty, long long& linkDefId,
                        const QString& family) {
    // A tag never set, or emptied, reads as 0 and so counts as no party.
    const long long party = partyCode->property("tag").toLongLong();
    if (party <= 0) {
        prompter.message(selectParty, QStringLiteral("Validation Message"), MsgIcon::Information);
        partyCode->setFocus();
        return LinkPick::NoParty;
    }
    bool definitionsOpened = false;
    const long long chosen = SearchLink(session, {family, docId}, window, &definitionsOpened);
    // Tested before the id, so that the caller can tell this from a search that ended with nothing
    // chosen.
    if (definitionsOpened) return LinkPick::DefinitionsOpened;
    if (chosen <= 0) return LinkPick::NoneChosen;
    // Written only here, so the earlier returns leave the caller's definition as it was.
    linkDefId = chosen;
    frmPrdOrdSel picker(session, window);
    picker.lblCustName->setProperty("tag", party);
    PendingLinesRequest request;
    request.agQDefId = chosen;
    request.newId = session.intSelNewId;
    request.actId = party;
    request.date = date;
    // The request goes in before exec, which returns only once the picker is closed.
    picker.PopListView(request, receiver);
    picker.exec();
    // The answer of exec is not read, so Picked means that the picker was shown, even if no line
    // was ticked in it.
    return LinkPick::Picked;
}

}  // namespace hal
