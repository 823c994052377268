#pragma once
// The clock and a plain sleep, for waits that need no message pumping
// (tests, and the database engine until a higher layer installs its own
// wait that pumps window messages).
#include <cstdint>

namespace plat {

// Milliseconds of a monotonic clock (not the time of day); only differences
// mean anything.
int64_t monotonic_ms();

// Sleeps the calling thread for at least ms milliseconds (nothing for ms <= 0).
void sleep_ms(int ms);

} // namespace plat
