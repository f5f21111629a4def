#include "platform/lock_keys.h"

#include <QGuiApplication>

// After the Qt headers: X11's headers define names (None, KeyPress, Bool)
// that Qt uses too.
#include <X11/XKBlib.h>

namespace hal {

std::optional<bool> lockKeyState(LockKey key) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return std::nullopt;
    // The indicators by name: their places differ from one keyboard map to another.
    const Atom name =
        XInternAtom(display, key == LockKey::CapsLock ? "Caps Lock" : "Num Lock", False);
    Bool on = False;
    if (name == 0 || !XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on != False;
}

}  // namespace hal
