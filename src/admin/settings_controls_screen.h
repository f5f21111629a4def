// Small building blocks of the settings screens: named controls, option
// frames whose buttons stand for the character they store, and sizes given
// in twips.
#pragma once

#include "platform/window_helpers.h"

#include <QChar>
#include <QGroupBox>
#include <QList>
#include <QString>
#include <utility>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace hal::settings {

constexpr int twips(int t) {
    return t / 15;
}

QCheckBox* addCheck(QWidget* parent, QBoxLayout* layout, const QString& name,
                    const QString& caption);
QPushButton* addButton(QWidget* parent, QBoxLayout* layout, const QString& name,
                       const QString& caption);
QLineEdit* addLine(QWidget* parent, QBoxLayout* layout, const QString& name, const QString& caption,
                   QLabel** label = nullptr);
QComboBox* addCombo(QWidget* parent, QBoxLayout* layout, const QString& name,
                    const QString& caption, QLabel** label = nullptr);

// A frame of option buttons, each storing one character. None may be chosen.
class OptionFrame : public QGroupBox {
  public:
    OptionFrame(const QString& caption, QWidget* parent);
    QRadioButton* add(const QString& name, const QString& caption, QChar code);
    QChar value() const;        // a null QChar when none is chosen
    void setValue(QChar code);  // a code of no button chooses none
    QRadioButton* button(QChar code) const;

  private:
    QList<std::pair<QRadioButton*, QChar>> buttons_;
};

// The item of a list whose data is the value; -1 when none.
int indexOfData(const QComboBox* combo, int value);

}  // namespace hal::settings
