/*
 * Routes each wait through one replaceable function pointer that is never null, because installing
 * null puts the sleeping default back.
 */
#include "runtime/wait_hook.h"

#include "plat/clock_wait.h"

namespace wolm {

namespace {

void sleep_wait(int ms)
{
    plat::sleep_ms(ms);
}

wait_fn current_wait = sleep_wait;

} // namespace

wait_fn sys_set_wait(wait_fn wait)
{
    wait_fn previous = current_wait;
    current_wait = wait != nullptr ? wait : sleep_wait;
    return previous;
}

void sys_wait_ms(int ms)
{
    if (ms > 0)
        current_wait(ms);
}

} // namespace wolm
