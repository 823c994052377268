#pragma once
// The one wait of the runtime.
//
// Every pause of the program between attempts (record-lock retries among
// them) goes through sys_wait_ms, so that the window system can keep
// painting and delivering messages while the program waits: it installs a
// wait that pumps messages for the given time. Until then, and in programs
// without windows, the wait sleeps (plat::sleep_ms). No wait busy-polls.

namespace wolm {

// Waits about ms milliseconds; ms <= 0 returns at once.
using wait_fn = void (*)(int ms);

// Installs the wait; null restores the sleeping default. Returns the previous one.
wait_fn sys_set_wait(wait_fn wait);

// Waits ms milliseconds through the installed wait.
void sys_wait_ms(int ms);

} // namespace wolm
