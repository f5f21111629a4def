#include "core/save_failure.h"

namespace hal {

void ShowSaveFailure(const WriteResult& st, Prompter& prompter, const QString& refusalTitle) {
    if (st.ok) return;
    if (!st.refusal.isEmpty()) {
        prompter.message(st.refusal, refusalTitle, MsgIcon::Information);
    } else if (st.deletedMeanwhile) {
        prompter.message(kDeletedMeanwhileMessage, kAppTitle, MsgIcon::Exclamation);
    } else if (st.error.isConcurrency()) {
        prompter.message(saveErrorMessage(st.error), kTitleSaveLater, MsgIcon::Information);
    } else if (st.report) {
        st.report->showOn(prompter);
    } else {
        prompter.message(saveErrorMessage(st.error) +
                             QStringLiteral("\r\rPlease save this bill after some time."),
                         kTitleInformative, MsgIcon::Exclamation);
    }
}

}  // namespace hal
