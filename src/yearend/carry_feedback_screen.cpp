/*
 * Forwards a carry's progress calls to whichever bars, label and line callback the screen supplied
 * and skips the missing ones, so a carry need not know which controls a screen has.
 */
#include "yearend/carry_feedback_screen.h"

#include <QLabel>
#include <QProgressBar>

namespace hal {
namespace {

void start(QProgressBar* bar, int maximum) {
    if (!bar) return;
    // Qt shows a range of 0 to 0 as a busy indicator, so a carry with nothing to do gets a maximum
    // of 1.
    bar->setRange(0, std::max(1, maximum));
    bar->setValue(0);
    bar->show();
}

void step(QProgressBar* bar) {
    if (bar && bar->value() < bar->maximum()) bar->setValue(bar->value() + 1);
}

}  // namespace

ScreenFeedback::ScreenFeedback(QProgressBar* bar, QProgressBar* subBar, QLabel* name,
                               std::function<void(const QString&)> line)
    : bar_(bar), subBar_(subBar), name_(name), line_(std::move(line)) {}

void ScreenFeedback::progressStart(int maximum) {
    start(bar_, maximum);
}

void ScreenFeedback::progressStep() {
    step(bar_);
}

void ScreenFeedback::subProgressStart(int maximum) {
    start(subBar_, maximum);
}

void ScreenFeedback::subProgressStep() {
    step(subBar_);
}

void ScreenFeedback::definitionName(const QString& name) {
    if (name_) name_->setText(name);
}

void ScreenFeedback::closingLine(const QString& line) {
    if (line_) line_(line);
}

}  // namespace hal
