// A prompter that keeps what it is told as notes of a result, for a routine
// that hands its messages to its caller: handed to a step that still tells
// the user itself (a model's own checks, a read of another part of the
// program), so that its messages are shown later, in their order with the
// rest. Only for steps that ask nothing: a question is noted and declined
// (Cancel or No), an input or a file choice is cancelled.
#pragma once

#include <memory>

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

// While one lives, what a model tells through its prompter (a model with
// `Prompter& tellOn(Prompter&)`, which hands back the one it told on) is
// kept as notes of `told`, in order with what the routine tells itself;
// then the model tells where it told before.
template <class Model>
class ModelNotes {
  public:
    ModelNotes(Model& model, WriteResult& told)
        : model_(model),
          noting_(std::make_unique<NotingPrompter>(told)),
          before_(model.tellOn(*noting_)) {}
    ~ModelNotes() { model_.tellOn(before_); }
    ModelNotes(const ModelNotes&) = delete;
    ModelNotes& operator=(const ModelNotes&) = delete;

  private:
    Model& model_;
    // On the heap: the model keeps its address while this lives.
    std::unique_ptr<NotingPrompter> noting_;
    Prompter& before_;
};

}  // namespace hal
