#include "masters/edit_delete_guard.h"

#include "core/passwords.h"
#include "platform/prompter.h"

namespace hal::masters {

bool CheckEditDeletePassword(Session& session, Prompter& prompter) {
    const std::optional<QString> typed =
        prompter.input(kEditDeletePrompt, kEditDeleteTitle, {}, true);
    return AcceptEditDeletePassword(session, typed.value_or(QString()), prompter);
}

}  // namespace hal::masters
