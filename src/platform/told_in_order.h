// A routine that tells a failure and goes on (a figure that counts 0, a
// second history that is still written) may tell several things in one
// call. These keep them in a WriteResult in the order they came, so that the
// caller's one show tells the user each of them as before.
#pragma once

#include "platform/write_result.h"

namespace hal {

// A failure of a step after which the routine goes on: the first one fails
// st; a later one is told after it (the earlier failure becomes a note).
inline void failAgain(WriteResult& st, const UserMessage& m) {
    if (st.ok) {
        st.fail(m);
        return;
    }
    if (!st.report) {  // failed before in a form of its own: keep it, tell this one too
        st.note(m);
        return;
    }
    st.note(*st.report);
    st.report = m;
    st.error.description = m.text;
}

// The same for a step's own result: its notes, then its failure.
inline void failAgain(WriteResult& st, const WriteResult& step) {
    for (const UserMessage& m : step.notes) st.note(m);
    if (step.ok) return;
    if (step.report || !st.ok) {
        failAgain(st, step.shownAs());
        return;
    }
    WriteResult failure = step;  // its notes are told above
    failure.notes.clear();
    st.take(failure);
}

// A message told on the way: a note while st is ok; after a failure it is
// told after that failure, as failAgain does.
inline void tellOnTheWay(WriteResult& st, const UserMessage& m) {
    if (st.ok)
        st.note(m);
    else
        failAgain(st, m);
}

}  // namespace hal
