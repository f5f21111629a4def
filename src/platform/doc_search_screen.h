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

class frmSearchDoc : public QDialog {
    Q_OBJECT
  public:
    explicit frmSearchDoc(const QList<SearchPickRow>& rows, QWidget* parent = nullptr);

    // Shows the picker modally, or says "There is no Document." when there
    // is nothing to pick; the chosen id, 0 when none.
    static long long pick(const QList<SearchPickRow>& rows, Prompter& prompter,
                          QWidget* parent = nullptr);

    long long lngSrchId = 0;
    QTreeWidget* lvwDoc;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};

}  // namespace hal
