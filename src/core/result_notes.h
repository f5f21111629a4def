// A window's one-step read, shown once.
#pragma once

#include <utility>

#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {

// Runs a read that hands its failure to a WriteResult, shows that result on
// the prompter and gives the value read: a window's one-step reads.
template <typename Read>
auto shownRead(Prompter& prompter, Read&& read) {
    WriteResult st;
    auto value = std::forward<Read>(read)(st);
    st.show(prompter);
    return value;
}

// Runs the same kind of read for a routine that tells a failed read and goes
// on without it: the read's failure becomes a note of `notes`.
template <typename Read>
auto notedRead(WriteResult& notes, Read&& read) {
    WriteResult st;
    auto value = std::forward<Read>(read)(st);
    notes.noteFailure(st);
    return value;
}

}  // namespace hal
