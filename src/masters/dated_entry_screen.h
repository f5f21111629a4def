// What the "Product Rate" and "Product Tax" windows share: the product's
// name, the date box with the date it shows, the grid, the commands and the
// modes (viewing a date; adding or editing one), the question before a new
// date, the date picker, the delete and the save's failure report.
#pragma once

#include <QDate>
#include <QDialog>

#include "masters/dated_rates.h"

class QLabel;
class QPushButton;

namespace hal {

class DateBox;
class EntryGrid;
class Session;

class DatedEntryScreen : public QDialog {
    Q_OBJECT
  public:
    Session& session() { return session_; }
    long long productId() const { return prdId_; }
    // The date whose entries are on screen.
    QDate shownDate() const { return shownDate_; }

    DateBox* DTPDate;
    QLabel* lblPrdName;
    EntryGrid* Fg;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* CmdSearch;

  protected:
    DatedEntryScreen(Session& session, DatedEntries kind, long long prdId, QWidget* parent);
    // Lays the controls out, with the screen's own boxes above the grid.
    void buildLayout(QLayout* boxes);

    // --- the screen's own parts
    // Shows the entries of the date in the date box.
    virtual void showEntriesOfDate() = 0;
    // The date box's date was changed without being confirmed and has no entries.
    virtual void dateWithoutEntries() {}
    // Empties the inputs for a new date and puts the focus in them.
    virtual void startNewDate() = 0;
    // Back to viewing after load, save and delete.
    virtual void resetScreen() = 0;
    // Enables or locks the screen's inputs (the grid and its own boxes).
    virtual void setInputsEnabled(bool enabled);
    // Writes the screen's entries of the date; a refusal it has shown itself
    // comes back as nullopt.
    virtual std::optional<WriteResult> saveEntries() = 0;
    virtual void focusInputs();

    // --- shared behaviour
    void setViewing(bool canEditOrDelete);
    void setEditing();
    // Puts a date into the box without it counting as the user's change.
    void putDate(const QDate& date);
    void setShownDate(const QDate& date) { shownDate_ = date; }
    bool hasEntriesOn(const QDate& date) const;

  private:
    void dateChanged();
    // Shows the picker's date as a change of it does: its entries, or none.
    void showPickedDate();
    // Enter in the date box, or leaving it: false keeps the focus there.
    bool confirmDate();
    void Save_Click();
    void Edit_Click();
    void Delete_Click();
    void Search_Click();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& session_;
    DatedEntries kind_;
    long long prdId_;
    QDate shownDate_;
    bool puttingDate_ = false;
    bool confirming_ = false;
};

}  // namespace hal
