// The prompter of the benchmarks: nobody is there to answer. By default a
// message ends the program, since a run that stops to ask measures nothing;
// a benchmark whose run is known to ask gives the answer to use instead.
#pragma once

#include <optional>

#include "platform/prompter.h"

namespace hal::bench {

class BenchPrompter : public Prompter {
  public:
    explicit BenchPrompter(std::optional<MsgAnswer> answer = std::nullopt) : answer_(answer) {}
    MsgAnswer message(const QString& text, const QString&, MsgIcon, MsgButtons) override {
        if (!answer_) qFatal("The run reported: %s", qPrintable(text));
        return *answer_;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }

  private:
    std::optional<MsgAnswer> answer_;
};

}  // namespace hal::bench
