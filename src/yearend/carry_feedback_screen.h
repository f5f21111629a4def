// The carry operations' progress on a screen: a bar over accounts, products
// or link definitions, a second bar over the offers of one definition, the
// definition's name and the closing lines.
#pragma once

#include <QString>
#include <functional>

#include "yearend/carry_forward.h"

class QLabel;
class QProgressBar;

namespace hal {

class ScreenFeedback : public yearend::CarryFeedback {
  public:
    // Any of the controls may be missing.
    ScreenFeedback(QProgressBar* bar, QProgressBar* subBar, QLabel* name,
                   std::function<void(const QString&)> line);
    void progressStart(int maximum) override;
    void progressStep() override;
    void subProgressStart(int maximum) override;
    void subProgressStep() override;
    void definitionName(const QString& name) override;
    void closingLine(const QString& line) override;

  private:
    QProgressBar* bar_;
    QProgressBar* subBar_;
    QLabel* name_;
    std::function<void(const QString&)> line_;
};

}  // namespace hal
