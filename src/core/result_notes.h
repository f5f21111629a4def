// Steps between a routine's result and its window: a failure told on the way
// as a note, and a window's one-step read shown once.
#pragma once

#include <utility>

#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {

// Takes over another result's notes and tells its failure, if any, as one
// more note of st: a step whose failure the routine tells and then goes on.
inline void takeAsNotes(WriteResult& st, const WriteResult& inner) {
    st.notes += inner.notes;
    if (inner.ok) return;
    st.note(inner.report ? *inner.report
                         : UserMessage{inner.message(), kTitleInformation, MsgIcon::Information});
}

// Runs a read that hands its failure to a WriteResult, shows that result on
// the prompter and gives the value read: a window's one-step reads.
template <typename Read>
auto shownRead(Prompter& prompter, Read&& read) {
    WriteResult st;
    auto value = std::forward<Read>(read)(st);
    st.show(prompter);
    return value;
}

}  // namespace hal
