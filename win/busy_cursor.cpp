#include "win/busy_cursor.h"

#include "plat/pump.h"
#include "runtime/busy_work.h"
#include "win/cursor_state.h"
#include "win/util_cursor.h"

namespace wolm {

namespace {

int setting_before = 0;

void begin()
{
    setting_before = wait_cursor_setting;
    wait_cursor_setting = 1;
    __win_reset_cursor(0);
    plat::pump_paint();
}

void end()
{
    wait_cursor_setting = setting_before;
    __win_set_cursor_shape(1);
}

void tick() { plat::pump_paint(); }

} // namespace

void win_busy_cursor_install()
{
    busy_hooks.begin = begin;
    busy_hooks.end = end;
    busy_hooks.tick = tick;
}

} // namespace wolm
