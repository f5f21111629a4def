#pragma once

// How costly a new password hash is made. The program always uses the full
// cost; test programs, which make hundreds of hashes, turn on the minimum
// before main (tests/support/test_switches.cpp).

namespace hal {

void setMinimumPasswordHashForTests(bool on);
bool minimumPasswordHash();

}  // namespace hal
