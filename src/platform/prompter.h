// Every message box, question, input box and file dialog of the program goes
// through a Prompter, so that logic can ask mid-way and tests can answer.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace hal {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
// YesNoDefaultNo: Yes and No, with No under Enter for a question whose safe answer is No.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Titles in use across the program.
inline const QString kTitleValidation = QStringLiteral("Validation message");
inline const QString kTitleInformation = QStringLiteral("Information message");
inline const QString kTitleInformative = QStringLiteral("Informative message");
inline const QString kTitleConfirmation = QStringLiteral("Confirmation message.");
inline const QString kTitleCritical = QStringLiteral("Critical message");
// Title of a message box that names no title of its own.
inline const QString kAppTitle = QStringLiteral("Halcyra");

// A password asked by a small dialog of its own: a label, the password box
// (txtPassword) and an OK button (cmdOK) only, at its own place and size in
// twips (the place on the screen, not over the main window).
struct PasswordDialog {
    QString name;
    QString title;
    QString prompt;
    int leftTwips = 0;
    int topTwips = 0;
    int widthTwips = 0;
    int heightTwips = 0;
};

class Prompter {
  public:
    virtual ~Prompter() = default;

    virtual MsgAnswer message(const QString& text, const QString& title,
                              MsgIcon icon = MsgIcon::None,
                              MsgButtons buttons = MsgButtons::Ok) = 0;
    // Returns nothing when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText = {},
                                         bool password = false) = 0;
    // Returns nothing when the dialog is closed by Escape or its close box.
    // A prompter without a dialog of that shape asks through its password
    // input box.
    virtual std::optional<QString> askPassword(const PasswordDialog& dialog) {
        return input(dialog.prompt, dialog.title, {}, true);
    }
    // Return an empty text when the user cancels.
    virtual QString openFileName(const QString& title, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString folderName(const QString& title, const QString& folder) = 0;

    // Shorthands.
    void inform(const QString& text, const QString& title = kTitleInformation) {
        message(text, title, MsgIcon::Information);
    }
    void warn(const QString& text, const QString& title = kTitleValidation) {
        message(text, title, MsgIcon::Exclamation);
    }
    bool confirm(const QString& text, const QString& title = kTitleConfirmation,
                 bool defaultNo = false) {
        return message(text, title, MsgIcon::Question,
                       defaultNo ? MsgButtons::YesNoDefaultNo : MsgButtons::YesNo) ==
               MsgAnswer::Yes;
    }
};

// A message that logic hands back for its caller to show once.
struct UserMessage {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    void showOn(Prompter& prompter) const { prompter.message(text, title, icon); }
};

// A Prompter for tests: records every message and answers from a script.
// Without a scripted answer a message gets its first button (Ok or Yes) and an
// input box or file dialog is cancelled.
class ScriptedPrompter : public Prompter {
  public:
    struct Shown {
        QString kind;  // "message", "input", "open", "save", "folder"
        QString text;
        QString title;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
    };

    // Queue answers in the order the questions will come.
    void answer(MsgAnswer a) { answers_.append(QVariant::fromValue(static_cast<int>(a))); }
    void answerText(const QString& text) { answers_.append(text); }
    void answerCancel() { answers_.append(QVariant()); }

    MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText, bool password) override;
    QString openFileName(const QString& title, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder,
                         const QString& filter) override;
    QString folderName(const QString& title, const QString& folder) override;

    const QList<Shown>& shown() const { return shown_; }
    // Texts of the messages shown, in order.
    QStringList texts() const;
    QStringList titles() const;
    bool showed(const QString& text) const { return texts().contains(text); }
    void clear() { shown_.clear(); }
    int pendingAnswers() const { return int(answers_.size()); }
    // Each message then runs the pending events, as a real modal box's own
    // event loop does while it waits for the user.
    void runEventsWhileShown(bool on) { runsEvents_ = on; }

  private:
    QString takeText();
    QList<Shown> shown_;
    QList<QVariant> answers_;
    bool runsEvents_ = false;
};

}  // namespace hal

namespace hal {

// The prompter of the running program (the Qt one in the program, a scripted
// one in tests). Shared library routines report their failures through it.
// Before anything is installed, messages go to the log and questions get
// their first button.
Prompter& appPrompter();
void setAppPrompter(Prompter* p);

// While a write transaction is open no message box may wait for the user:
// SQLite locks the whole file for every other running copy meanwhile. Between
// begin and end, plain messages (OK only) sent to appPrompter() are held and
// shown once the last open transaction has ended; questions, input boxes and
// file dialogs still go through at once. Transaction calls these.
void beginMessageHold();
void endMessageHold();

}  // namespace hal
