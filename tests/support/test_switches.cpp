// Linked into every test program: what a test run sets before main.
#include "platform/password_cost.h"

namespace {

// Tests make hundreds of password hashes; the cheapest limits keep them fast.
const bool minimumHashes = [] {
    hal::setMinimumPasswordHashForTests(true);
    return true;
}();

}  // namespace
