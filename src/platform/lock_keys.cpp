#include "platform/lock_keys.h"

#include <QGuiApplication>

// In lock_keys_x11.c: 1 when the named indicator of the display's keyboard
// is lit, 0 when it is not, -1 when it cannot be read.
extern "C" int halcyraNamedIndicator(void* display, const char* name);

namespace hal {

std::optional<bool> lockKeyState(LockKey key) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return std::nullopt;
    const int on =
        halcyraNamedIndicator(display, key == LockKey::CapsLock ? "Caps Lock" : "Num Lock");
    if (on < 0) return std::nullopt;
    return on != 0;
}

}  // namespace hal
