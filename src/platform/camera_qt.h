// The computer's first camera on Qt Multimedia. Only the photo window's
// library links this, so that nothing else carries Qt Multimedia.
#pragma once

#include <memory>

#include "platform/camera.h"

namespace hal {

std::unique_ptr<FrameSource> makeSystemCamera();
// True when the computer offers a camera at all.
bool hasSystemCamera();

}  // namespace hal
