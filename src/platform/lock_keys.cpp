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
    unsigned int lights = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &lights) != Success) return std::nullopt;
    // The core keyboard's first two indicators are Caps Lock and Num Lock.
    const unsigned int bit = key == LockKey::CapsLock ? 1u << 0 : 1u << 1;
    return (lights & bit) != 0;
}

}  // namespace hal
