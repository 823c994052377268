#include "win/busy_cursor.h"

#include "plat/pump.h"
#include "plat/window.h"
#include "runtime/busy_work.h"
#include "win/cursor_state.h"
#include "win/util_cursor.h"

namespace wolm {

namespace {

int setting_before = 0;
// The window procedures running when the action began (it may run inside
// one, as a button's routine does).
int procedures_at_begin = 0;

void begin()
{
    setting_before = wait_cursor_setting;
    procedures_at_begin = plat::procedure_depth();
    wait_cursor_setting = 1;
    __win_reset_cursor(0);
    plat::pump_paint();
}

void end()
{
    wait_cursor_setting = setting_before;
    __win_set_cursor_shape(1);
}

// Not from inside a window procedure called during the action (a paint
// that sets a status text): the pump runs only between pieces of the work.
void tick()
{
    static bool pumping = false;
    if (pumping || plat::procedure_depth() > procedures_at_begin)
        return;
    pumping = true;
    plat::pump_paint();
    pumping = false;
}

} // namespace

void win_busy_cursor_install()
{
    busy_hooks.begin = begin;
    busy_hooks.end = end;
    busy_hooks.tick = tick;
}

} // namespace wolm
