/*
 * Plays back scripted frames for tests: grabbing moves the position on, showing delivers the frame
 * there without moving.
 */
#include "platform/camera.h"

namespace hal {

bool FakeFrameSource::start() {
    ++starts_;
    on_ = present_;
    return on_;
}

QImage FakeFrameSource::grabFrame() {
    if (!on_ || frames_.isEmpty()) return {};
    // With two frames, successive grabs give 0, 1, 1.
    const QImage frame = frames_.at(qMin(next_, int(frames_.size()) - 1));
    if (next_ < frames_.size()) ++next_;
    return frame;
}

void FakeFrameSource::showNext() {
    if (on_ && !frames_.isEmpty()) deliver(frames_.at(qMin(next_, int(frames_.size()) - 1)));
}

}  // namespace hal
