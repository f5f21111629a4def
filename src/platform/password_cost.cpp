/*
 * Holds one process-wide switch, off at start, as a relaxed atomic: the flag publishes no other
 * data between threads.
 */
#include "platform/password_cost.h"

#include <atomic>

namespace hal {

namespace {
std::atomic<bool> minimumCost{false};
}  // namespace

void setMinimumPasswordHashForTests(bool on) {
    minimumCost.store(on, std::memory_order_relaxed);
}

bool minimumPasswordHash() {
    return minimumCost.load(std::memory_order_relaxed);
}

}  // namespace hal
