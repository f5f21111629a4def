/*
 * Builds a screen's fields from a table. For each entry placeFields adds a caption label if the
 * kind does not show its own, has makeField create the control, sets it in the grid, hands it to
 * the screen through the entry's FieldInto and records it by name. Qt's default Tab order follows
 * creation, so the table's order is what the keyboard follows.
 */
#include "platform/placed_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/keyboard.h"

namespace hal::kit {

namespace {

QWidget* makeField(QWidget* area, const FieldPlace& f) {
    switch (f.kind) {
        case FieldKind::Text: {
            QLineEdit* box = textBox(area, f.name);
            if (f.maxLength > 0) box->setMaxLength(f.maxLength);
            return box;
        }
        case FieldKind::Date:
            return dateBox(area, f.name);
        case FieldKind::Time:
            return named<TimeBox>(area, f.name);
        case FieldKind::List:
            return combo(area, f.name);
        case FieldKind::EditList: {
            QComboBox* c = combo(area, f.name);
            // Must come before the limit: a combo box has no line edit until it is editable.
            c->setEditable(true);
            if (f.maxLength > 0) c->lineEdit()->setMaxLength(f.maxLength);
            return c;
        }
        case FieldKind::Check:
            return check(area, f.name, f.caption);
        case FieldKind::Option:
            return option(area, f.name, f.caption);
        case FieldKind::Label:
            return label(area, f.name, f.caption);
        case FieldKind::Notes: {
            // Enter starts a new line; Tab leaves the box, so that the
            // keyboard can always move on.
            auto* notes = named<QPlainTextEdit>(area, f.name);
            notes->setTabChangesFocus(true);
            return notes;
        }
        case FieldKind::Button:
            return button(area, f.name, f.caption);
        case FieldKind::Figure: {
            QLabel* l = label(area, f.name, QStringLiteral("0.00"));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setControlTag(l, QStringLiteral("val"));
            return l;
        }
    }
    return nullptr;
}

// The kinds whose case in makeField passes on the caption; one missing here would show it twice.
// Figure stays out because its own text starts as "0.00".
bool ownsCaption(FieldKind kind) {
    return kind == FieldKind::Check || kind == FieldKind::Option || kind == FieldKind::Label ||
           kind == FieldKind::Button;
}

}  // namespace

QHash<QString, QWidget*> placeFields(QWidget* area, QGridLayout* layout,
                                     const QList<FieldPlace>& fields) {
    QHash<QString, QWidget*> placed;
    for (const FieldPlace& f : fields) {
        // With captionColumn left at -1, a field in column 3 gets its caption in column 2; a
        // captioned field in column 0 must name its caption column.
        if (!f.caption.isEmpty() && !ownsCaption(f.kind))
            layout->addWidget(label(area, f.captionName, f.caption), f.row,
                              f.captionColumn >= 0 ? f.captionColumn : f.column - 1, 1,
                              f.captionSpan);
        QWidget* w = makeField(area, f);
        layout->addWidget(w, f.row, f.column, f.rowSpan, f.columnSpan);
        // The pointer is set by qobject_cast, so a member of another widget type becomes null.
        f.into(w);
        // A repeated name keeps the last field here, though both stand in the grid.
        placed.insert(f.name, w);
    }
    return placed;
}

}  // namespace hal::kit
