// A window's one-step read, shown once, and a routine's read that tells its
// failure and goes on.
#pragma once

#include <utility>

#include "platform/prompter.h"
#include "platform/write_result.h"

namespace hal {

// Runs a read that hands its failure to a WriteResult, hands that result to
// `tell` and gives the value read.
template <typename Read, typename Tell>
auto readAndTell(Read&& read, Tell&& tell) {
    WriteResult st;
    auto value = std::forward<Read>(read)(st);
    std::forward<Tell>(tell)(st);
    return value;
}

// The read's failure kept as a note of `notes`: a routine that tells a failed
// read and goes on without it.
template <typename Read>
auto notedRead(WriteResult& notes, Read&& read) {
    return readAndTell(std::forward<Read>(read),
                       [&](const WriteResult& st) { notes.noteFailure(st); });
}

}  // namespace hal
