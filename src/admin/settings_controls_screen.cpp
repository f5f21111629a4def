/*
 * Builds the named controls of settings screens and places them in a layout, with an optional
 * caption beside line and combo boxes. OptionFrame groups radio buttons and translates between the
 * checked button and the character it stands for. Controls belong to the parent widget they are
 * given.
 */
#include "admin/settings_controls_screen.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hal::settings {

QCheckBox* addCheck(QWidget* parent, QBoxLayout* layout, const QString& name,
                    const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    // Without a layout the control is still created, and placing it is left to the caller.
    if (layout) layout->addWidget(box);
    return box;
}

QPushButton* addButton(QWidget* parent, QBoxLayout* layout, const QString& name,
                       const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (layout) layout->addWidget(button);
    return button;
}

namespace {
// Puts the caption and its control side by side in one row. An empty caption gives null and leaves
// the control unplaced, which tells addLine and addCombo to place it themselves.
QLabel* captionLabel(QWidget* parent, QBoxLayout* layout, const QString& caption, QWidget* buddy) {
    if (caption.isEmpty()) return nullptr;
    auto* label = new QLabel(caption, parent);
    // An "&" letter in the caption then moves the focus to the control.
    label->setBuddy(buddy);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(buddy, 1);
    if (layout) layout->addLayout(row);
    return label;
}
}  // namespace

QLineEdit* addLine(QWidget* parent, QBoxLayout* layout, const QString& name, const QString& caption,
                   QLabel** label) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    QLabel* l = captionLabel(parent, layout, caption, box);
    // With a caption the box is already in the label's row, so it is added here just when there
    // was none.
    if (!l && layout) layout->addWidget(box);
    if (label) *label = l;
    return box;
}

QComboBox* addCombo(QWidget* parent, QBoxLayout* layout, const QString& name,
                    const QString& caption, QLabel** label) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    QLabel* l = captionLabel(parent, layout, caption, combo);
    if (!l && layout) layout->addWidget(combo);
    if (label) *label = l;
    return combo;
}

OptionFrame::OptionFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    // Constructing the layout with the frame as parent installs it, and add() relies on finding it
    // through layout().
    new QVBoxLayout(this);
}

QRadioButton* OptionFrame::add(const QString& name, const QString& caption, QChar code) {
    auto* button = new QRadioButton(caption, this);
    button->setObjectName(name);
    layout()->addWidget(button);
    buttons_.append({button, code});
    return button;
}

QChar OptionFrame::value() const {
    for (const auto& [button, code] : buttons_)
        if (button->isChecked()) return code;
    return QChar();
}

void OptionFrame::setValue(QChar code) {
    for (const auto& [button, c] : buttons_) {
        // Auto-exclusive buttons cannot all be cleared otherwise.
        button->setAutoExclusive(false);
        // Each button is set by itself: with buttons A and B, the code B clears A and checks B,
        // while X clears both. A null code clears all of them, even a button stored with a null
        // code.
        button->setChecked(!code.isNull() && c == code);
        // Switched on again so that a user's click still clears the other buttons.
        button->setAutoExclusive(true);
    }
}

QRadioButton* OptionFrame::button(QChar code) const {
    for (const auto& [button, c] : buttons_)
        if (c == code) return button;
    return nullptr;
}

namespace {}  // namespace

// The search compares the items' user data, not their visible text.
int indexOfData(const QComboBox* combo, int value) {
    return combo->findData(value);
}

}  // namespace hal::settings
