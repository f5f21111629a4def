// Telling on the way: a routine that goes on after a step failed keeps what
// that step would have shown as a note of its own result.
#pragma once

#include "platform/write_result.h"

namespace hal {

// Takes over `inner`'s notes and tells its failure as one more note of `st`,
// as show would have shown it with this title and icon; `st` stays as it was.
inline void noteFrom(WriteResult& st, const WriteResult& inner,
                     const QString& title = kTitleInformation,
                     MsgIcon icon = MsgIcon::Information) {
    st.notes += inner.notes;
    if (inner.ok) return;
    st.note(inner.report ? *inner.report : UserMessage{inner.message(), title, icon});
}

}  // namespace hal
