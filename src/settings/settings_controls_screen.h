// Small building blocks of the settings screens: option frames whose buttons
// stand for the character they store. Their named controls and sizes come
// from the control kit.
#pragma once

#include "platform/control_kit.h"
#include "platform/window_helpers.h"

#include <QChar>
#include <QGroupBox>
#include <QList>
#include <QString>
#include <utility>

class QComboBox;
class QRadioButton;
class QWidget;

namespace hal::settings {

using kit::addButton;
using kit::addCheck;
using kit::addCombo;
using kit::addLine;
using kit::twips;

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
