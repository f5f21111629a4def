// A check's refusal as a test reads it and as a window shows it.
#pragma once

#include <QString>
#include <optional>

#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal::test {

// The text of a check's refusal; empty when the check passed or refused
// silently.
inline QString refusalText(const std::optional<Refusal>& refusal) {
    return refusal ? refusal->message.text : QString();
}

// The refusal shown on the prompter as its window shows it (nothing for a
// silent one), and passed on.
inline std::optional<Refusal> shownRefusal(std::optional<Refusal> refusal, Prompter& prompter) {
    if (refusal && !refusal->message.text.isEmpty()) refusal->message.showOn(prompter);
    return refusal;
}

}  // namespace hal::test
