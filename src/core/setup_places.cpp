/*
 * Names the settings windows and the menu path that leads to each, and turns a message about a
 * missing setting into an offer to open the right one. Each place is built afresh on every call by
 * one helper that puts the Administration menu in front. The message texts take their paths and
 * titles from these places, so a caption changed here changes the wording too, and it has to agree
 * with the main window's menu.
 */
#include "core/setup_places.h"

#include "core/screen_opener.h"
#include "core/session.h"

namespace hal {

namespace setup {

namespace {
// The captions run from the menu bar down: for preferences() path() gives Administration\Settings
// & Definitions\Preferences, and title() gives the last part, Preferences.
SetupPlace placeOf(const char* screen, const char* menu, const char* item) {
    return {
        QString::fromLatin1(screen),
        {QStringLiteral("Administration"), QString::fromLatin1(menu), QString::fromLatin1(item)}};
}
const char* const kSettingsMenu = "Settings & Definitions";
const char* const kYearsMenu = "Companies & Financial Years";
}  // namespace

SetupPlace entryFormSetting() {
    return placeOf("frmFormSetting", kSettingsMenu, "Entry Form Setting");
}
SetupPlace linkDefinition() {
    return placeOf("frmLinkDef", "Masters", "Material Link Defintion");
}
SetupPlace preferences() {
    return placeOf("frmPrdSet", kSettingsMenu, "Preferences");
}
SetupPlace documentSetting() {
    return placeOf("frmVOKDocSet", kSettingsMenu, "Document Setting");
}
SetupPlace printFormatDefinition() {
    return placeOf("frmPrntFrmt", kSettingsMenu, "Document Print Format Definition");
}
SetupPlace postingSetting() {
    return placeOf("frmActSetHalc", kSettingsMenu, "Accounts Posting Setting");
}
SetupPlace editCompany() {
    return placeOf("frmCompEditADM", kYearsMenu, "Edit Company Information");
}
SetupPlace generateYear() {
    return placeOf("frmGenYear", kYearsMenu, "Generate Financial Year");
}

// The list is kept by hand: a new place has to be added here as well as given its function.
QList<SetupPlace> places() {
    return {entryFormSetting(),      linkDefinition(), preferences(), documentSetting(),
            printFormatDefinition(), postingSetting(), editCompany(), generateYear()};
}

}  // namespace setup

QString entryFormNotDefinedMessage() {
    return QStringLiteral("You have not defined which entry form you want to work on.") +
           QStringLiteral("Please go to menu '") + setup::entryFormSetting().path() +
           QStringLiteral("' then start working.");
}

// The question keeps the message's title but replaces its icon by the question mark. Any answer
// other than Yes returns false, and the clerk has then already seen the message, so the caller
// need not show it again. True means that the opener was called; what came of the opening is not
// looked at.
bool offerSetupPlace(Session& session, Prompter& prompter, const UserMessage& message,
                     const SetupPlace& place) {
    if (!session.screenOpener) {
        message.showOn(prompter);
        return false;
    }
    const QString question = message.text + QStringLiteral("\n\nDo you want to open ") +
                             place.title() + QStringLiteral(" now?");
    if (prompter.message(question, message.title, MsgIcon::Question, MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        return false;
    session.screenOpener->showScreen({place.screen, false, {}, QString()});
    return true;
}

}  // namespace hal
