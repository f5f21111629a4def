// The Prompter of the running program: Qt message boxes and dialogs.
#pragma once

#include "platform/prompter.h"

class QMessageBox;
class QObject;
class QString;
class QWidget;

namespace hal {

// The width a window needs to show its whole title in the title bar.
int titleBarWidth(const QString& title);
// Makes the message box at least as wide as its title needs.
void fitTitle(QMessageBox& box);
// Installed once on the application: a dialog or child window that shows,
// or whose title changes, is made at least as wide as its whole title needs,
// so that the window manager never shortens it. (A message box widens
// itself: see fitTitle.)
void showWholeTitles(QObject* application);

class QtPrompter : public Prompter {
  public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText, bool password) override;
    std::optional<QString> askPassword(const PasswordDialog& dialog) override;
    QString openFileName(const QString& title, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder,
                         const QString& filter) override;
    QString folderName(const QString& title, const QString& folder) override;

  private:
    QWidget* parent_;
};

}  // namespace hal
