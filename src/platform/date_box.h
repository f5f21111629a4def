// The date box of every screen: a date editor showing dd-MMM-yyyy whose
// text is typed freely and read as typed (see typed_date.h). A typed text
// that is not a date is refused with a message and the focus stays in the
// box; it never turns silently into another date. Up and Down step the part
// under the cursor, and the calendar drops down as before. A button of the
// window pressed by its letter while the text is typed acts on the typed date:
// the box takes it (and runs its check) first, as when it is left.
// A window whose date is kept inside a range (the financial year) gives the
// box its fitting: the date is fitted as the box is left for another control
// or a button is pressed by its letter, and a button whose mouse press left
// the box still acts once the fitting has told its message.
#pragma once

#include <QDateEdit>
#include <QTimeEdit>
#include <functional>

class QAbstractButton;

namespace hal {

class DateBox : public QDateEdit {
    Q_OBJECT
  public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(const QDate& date, QWidget* parent = nullptr);

    // Takes what was typed: true when nothing was typed or it is a date,
    // which the box now holds; false, after telling the user, when it is not.
    bool commitTypedText();

    // A check run when the focus leaves the box with a date taken; when it
    // answers false (after telling the user) the focus stays in the box.
    void setLeaveCheck(std::function<bool()> check) { leaveCheck_ = std::move(check); }

    // The date the box takes as it is left: `fit` gives it for the date held,
    // telling the user when it is another. Run before the leave check.
    void setFitOnLeaving(std::function<QDate(const QDate&)> fit) { fit_ = std::move(fit); }

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;

  private:
    bool refuse(const QString& text);
    void keepTypedText(const QString& text);
    // Takes what was typed, fits it, then runs the check: false when the
    // text or the check refused; `moved` tells whether the fitting moved it.
    bool takeOnLeaving(bool* moved = nullptr);
    bool isCellEditor() const;
    // The date fitted: true when it moved (and the user was told).
    bool fitDate();
    void pressAgain(QAbstractButton* button, bool byLetter = false);

    std::function<bool()> leaveCheck_;
    std::function<QDate(const QDate&)> fit_;
    bool typed_ = false;         // the text is the clerk's, not yet taken
    bool messageShown_ = false;  // a message of the box is on screen
    QKeyCombination heldKey_;    // an access key held back after a refusal
};

// The time box of every screen (hh:mm): Tab and Shift+Tab leave it from
// the hours as from the minutes, as they leave a date box; the cursor keys
// reach the minutes.
class TimeBox : public QTimeEdit {
  public:
    explicit TimeBox(QWidget* parent = nullptr);

  protected:
    bool focusNextPrevChild(bool next) override;
};

// DateBox::setFitOnLeaving on a window's date box; a plain date editor fits
// its date as its editing finishes.
void fitOnLeaving(QDateEdit* box, std::function<QDate(const QDate&)> fit);

}  // namespace hal
