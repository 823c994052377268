/*
 * Counts nested long actions and calls the installed hooks for the outermost start, the last end
 * and the paced repaints.
 */
#include "runtime/busy_work.h"

#include <cstdint>

#include "plat/clock_wait.h"

namespace wolm {

busy_hooks_t busy_hooks;

namespace {

constexpr int64_t tick_interval_ms = 100;
int depth = 0;
int64_t last_tick_ms = 0;

} // namespace

busy_work::busy_work()
{
    if (depth++ == 0) {
        // The interval starts here, so the first repaint comes after 100 ms at the earliest.
        last_tick_ms = plat::monotonic_ms();
        if (busy_hooks.begin)
            busy_hooks.begin();
    }
}

busy_work::~busy_work()
{
    if (--depth == 0 && busy_hooks.end)
        busy_hooks.end();
}

int busy_depth() { return depth; }

void busy_tick()
{
    if (depth == 0 || !busy_hooks.tick)
        return;
    const int64_t now = plat::monotonic_ms();
    if (now - last_tick_ms < tick_interval_ms)
        return;
    last_tick_ms = now;
    busy_hooks.tick();
}

} // namespace wolm
