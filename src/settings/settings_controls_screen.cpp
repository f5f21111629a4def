/*
 * Ties each option button to a stored character, so a settings screen loads a choice with setValue
 * and reads it back with value, both walking the one list that add fills.
 */
#include "settings/settings_controls_screen.h"

#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hal::settings {

OptionFrame::OptionFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    // Installs itself as the frame's layout, which add needs before the first button.
    new QVBoxLayout(this);
}

QRadioButton* OptionFrame::add(const QString& name, const QString& caption, QChar code) {
    auto* button = kit::option(this, name, caption);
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
        // A null code unticks every button, even one added with a null code.
        button->setChecked(!code.isNull() && c == code);
        button->setAutoExclusive(true);
    }
}

QRadioButton* OptionFrame::button(QChar code) const {
    for (const auto& [button, c] : buttons_)
        if (c == code) return button;
    return nullptr;
}

int indexOfData(const QComboBox* combo, int value) {
    return combo->findData(value);
}

}  // namespace hal::settings
