// Fields declared as a table and placed by the control kit: a screen lists
// its header or footer boxes with their names, captions and cells, in the
// order Tab and Enter go through them, instead of building them line by
// line.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

class QGridLayout;

namespace hal::kit {

enum class FieldKind {
    Text,      // a text box
    Date,      // a date box
    Time,      // a time box, hours and minutes
    List,      // a drop-down list
    EditList,  // a drop-down list that takes typed text
    Check,     // a check box, its caption its own
    Option,    // an option button, its caption its own
    Label,     // a label: its caption the text it starts with
    Figure,    // a figure shown: right-aligned, "0.00" until shown, tagged "val"
    Notes,     // a box of several lines
    Button,    // a push button, its caption its own
};

// Where the screen keeps the field it is given (any pointer to a widget
// type; none for a field the screen does not keep).
class FieldInto {
  public:
    FieldInto() = default;
    template <class T>
    FieldInto(T** into)  // implicit: written in tables as &member
        : set_([into](QWidget* w) { *into = qobject_cast<T*>(w); }) {}
    void operator()(QWidget* w) const {
        if (set_) set_(w);
    }

  private:
    std::function<void(QWidget*)> set_;
};

struct FieldPlace {
    // A caption label is placed before the field, at `captionColumn` (-1:
    // the column just before it), named `captionName`.
    FieldPlace(FieldKind kind, QString name, FieldInto into, int row, int column,
               QString caption = {}, QString captionName = {}, int columnSpan = 1,
               int captionColumn = -1, int rowSpan = 1)
        : kind(kind),
          name(std::move(name)),
          into(std::move(into)),
          row(row),
          column(column),
          caption(std::move(caption)),
          captionName(std::move(captionName)),
          columnSpan(columnSpan),
          captionColumn(captionColumn),
          rowSpan(rowSpan) {}

    // The most characters a text box or an editable list takes; written
    // after the place in a table: `{...}.limitedTo(20)`. 0 is no limit.
    FieldPlace& limitedTo(int characters) {
        maxLength = characters;
        return *this;
    }
    // The caption runs on over `columns` cells from its own, so that a long
    // caption takes the room of the empty cells after it rather than
    // widening its one column; written like limitedTo.
    FieldPlace& captionSpanning(int columns) {
        captionSpan = columns;
        return *this;
    }

    FieldKind kind;
    QString name;  // the control's name
    FieldInto into;
    int row;
    int column;
    QString caption;
    QString captionName;
    int columnSpan;
    int captionColumn;
    int rowSpan;
    int maxLength = 0;
    int captionSpan = 1;
};

// Creates the fields in the table's order on `area`, each after its caption,
// puts them in their cells of `layout` and hands each to where the screen
// keeps it. The fields by name.
QHash<QString, QWidget*> placeFields(QWidget* area, QGridLayout* layout,
                                     const QList<FieldPlace>& fields);

}  // namespace hal::kit
