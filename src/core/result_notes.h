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

}  // namespace hal
