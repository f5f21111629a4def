// The state of the keyboard's lock keys, where the platform tells it.
#pragma once

#include <optional>

namespace hal {

enum class LockKey { NumLock, CapsLock };

// On or off as the keyboard's lights show it (X11 through its keyboard
// extension); nothing where the platform does not say (offscreen, Wayland).
std::optional<bool> lockKeyState(LockKey key);

}  // namespace hal
