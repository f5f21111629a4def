// The settings windows that a message sends the clerk to, by the path the
// main window's menus give them, and the question that opens one from the
// message that asks for it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/prompter.h"

namespace hal {

class Session;

struct SetupPlace {
    QString screen;        // class name the menu item opens
    QStringList captions;  // the menus from the menu bar down, then the item
    // The captions joined by the separator the message uses ("\\", "=>").
    QString path(const QString& separator = QStringLiteral("\\")) const {
        return captions.join(separator);
    }
    QString title() const { return captions.isEmpty() ? QString() : captions.last(); }
};

namespace setup {
// Functions, not constants: messages kept as constants of other files are
// made from them while the program starts.
SetupPlace entryFormSetting();
SetupPlace linkDefinition();
SetupPlace preferences();
SetupPlace documentSetting();
SetupPlace printFormatDefinition();
SetupPlace postingSetting();
SetupPlace editCompany();
SetupPlace generateYear();
// Every place above.
QList<SetupPlace> places();
}  // namespace setup

// "You have not defined which entry form ..." with the path of Entry Form
// Setting: what a menu item or register tells when the company has chosen
// no entry screen for its key.
QString entryFormNotDefinedMessage();

// Shows the message followed by the question whether to open the place now
// (Yes and No) and, on Yes, opens it through the session's screen opener;
// true when it did. Without an opener the message shows as it is.
bool offerSetupPlace(Session& session, Prompter& prompter, const UserMessage& message,
                     const SetupPlace& place);

}  // namespace hal
