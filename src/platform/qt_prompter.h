// The Prompter of the running program: Qt message boxes and dialogs.
#pragma once

#include "platform/prompter.h"
#include "platform/window_helpers.h"

class QMessageBox;
class QString;
class QWidget;

namespace hal {

// Makes the message box at least as wide as its title needs.
void fitTitle(QMessageBox& box);

class QtPrompter : public Prompter {
  public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText, bool password) override;
    QString openFileName(const QString& title, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder,
                         const QString& filter) override;
    QString folderName(const QString& title, const QString& folder) override;

  private:
    QWidget* parent_;
};

}  // namespace hal
