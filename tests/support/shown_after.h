// A result a routine tells into, shown on a test's prompter as the routine's
// window shows it.
#pragma once

#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal::test {

// What a routine tells into a result, shown on the prompter as its window
// shows it once the statement that called it is done: pass
// `ShownAfter(prompter).told()` where the routine takes its WriteResult&.
class ShownAfter {
  public:
    explicit ShownAfter(Prompter& prompter) : prompter_(prompter) {}
    ~ShownAfter() { told_.show(prompter_); }
    ShownAfter(const ShownAfter&) = delete;
    ShownAfter& operator=(const ShownAfter&) = delete;
    WriteResult& told() { return told_; }

  private:
    Prompter& prompter_;
    WriteResult told_;
};

}  // namespace hal::test
