// The date box of every screen: a date editor showing dd-MMM-yyyy whose
// text is typed freely and read as typed (see typed_date.h). A typed text
// that is not a date is refused with a message and the focus stays in the
// box; it never turns silently into another date. Up and Down step the part
// under the cursor, and the calendar drops down as before. A button of the
// window pressed by its letter while the text is typed acts on the typed date:
// the box takes it (and runs its check) first, as when it is left.
#pragma once

#include <QDateEdit>
#include <functional>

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
    // Takes what was typed, then runs the check: false when either refused.
    bool takeOnLeaving();
    bool isCellEditor() const;

    std::function<bool()> leaveCheck_;
    bool typed_ = false;         // the text is the clerk's, not yet taken
    bool messageShown_ = false;  // a message of the box is on screen
    QKeyCombination heldKey_;    // an access key held back after a refusal
};

}  // namespace hal
