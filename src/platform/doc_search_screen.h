// "Search for Document": the picker every document screen opens on its
// Search command. The caller gives the rows (number, date, party) and reads
// lngSrchId after the window closes: the chosen document, 0 when cancelled.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QPushButton;
class QTreeWidget;

namespace hal {

class Prompter;

struct SearchPickRow {
    long long id = 0;
    QStringList cells;  // number, date, party
};

// The picker's shape where a caller lists other columns: its caption, the
// column titles with their widths in twips (0 hides a column), the column
// whose text another (hidden) column sorts, and the message and title when
// there is nothing to pick. The rows come in the caller's order, the first
// is the preset choice, and the list shows sorted by its first column.
struct SearchPickLayout {
    QString objectName;
    QString caption;
    QStringList titles;
    QList<int> widthsTwips;
    int sortedColumn = -1, sortKeyColumn = -1;
    QString emptyMessage, emptyTitle;
    // The starting size; 0: the document search's own.
    int widthTwips = 0, heightTwips = 0;
    // The starting place on the screen; below 0: centred on the caller.
    int leftTwips = -1, topTwips = -1;
    // The answer is the row last chosen by a click or by the keys that walk
    // the list (Page Up, Page Down, End, Home, the arrows); typing letters
    // moves the highlight without choosing. The first row until then.
    bool answerChosenRow = false;
    // Enter in the list moves on to the next control instead of answering.
    bool enterMovesOn = false;
    // Enter in the list answers as Ok does, where the program's Enter-as-Tab
    // rule would move on to Ok first.
    bool enterAnswers = false;
    // False: the list shows the rows in the caller's order until a column
    // title is clicked.
    bool sortedAtStart = true;
    // The list is ruled: a line at each cell's right and foot.
    bool gridLines = false;
};

// "Search for Document" over the saved documents of one kind: the number
// ("PREFIX  NUMBER"), the date (dd/MMM/yyyy, sorted by its hidden
// yyyy/MM/dd twin), the party and the hidden id; "There is no Document."
// when the kind has none.
SearchPickLayout documentSearchLayout();

class frmSearchDoc : public QDialog {
    Q_OBJECT
  public:
    explicit frmSearchDoc(const QList<SearchPickRow>& rows, QWidget* parent = nullptr);
    // With no rows the list and "&Ok" are disabled: only "&Cancel" answers.
    frmSearchDoc(const SearchPickLayout& layout, const QList<SearchPickRow>& rows,
                 QWidget* parent = nullptr);

    // Shows the picker of saved documents modally (documentSearchLayout);
    // the chosen id, 0 when none.
    static long long pick(const QList<SearchPickRow>& rows, Prompter& prompter,
                          QWidget* parent = nullptr);
    // The same in the caller's shape. With nothing to pick the layout's
    // message (when it has one) comes first, then the empty picker, which
    // answers 0.
    static long long pick(const SearchPickLayout& layout, const QList<SearchPickRow>& rows,
                          Prompter& prompter, QWidget* parent = nullptr);

    long long lngSrchId = 0;
    QTreeWidget* lvwDoc;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool answerChosenRow_ = false;
    bool enterMovesOn_ = false;
    long long chosen_ = 0;  // with answerChosenRow: the provisional answer
};

}  // namespace hal
