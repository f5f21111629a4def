// A prompter that keeps what it is told as notes of a result, for a routine
// that hands its messages to its caller: handed to a step that still tells
// the user itself (a model's own checks, a read of another part of the
// program), so that its messages are shown later, in their order with the
// rest. Only for steps that ask nothing: a question is noted and declined
// (Cancel or No), an input or a file choice is cancelled.
#pragma once

#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {

class NotingPrompter : public Prompter {
  public:
    explicit NotingPrompter(WriteResult& told) : told_(told) {}
    MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons) override {
        told_.note(UserMessage{text, title, icon});
        if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
        return buttons == MsgButtons::OkCancel ? MsgAnswer::Cancel : MsgAnswer::No;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }

  private:
    WriteResult& told_;
};

}  // namespace hal
