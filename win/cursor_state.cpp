/*
 * Keeps one cursor state per window level and turns the current level's state into a cursor shape.
 * The observer starts an opened level at the working state and carries the state along when a
 * level moves to another slot, so the state follows the level and not its number. A reset stores
 * the new state first and then chooses the shape from what is stored.
 */
#include "win/cursor_state.h"

#include "plat/timer.h"
#include "win/util_cursor.h"
#include "win/win_hooks.h"
#include "win/win_level.h"
#include "win/win_main_proc.h"

namespace wolm {

int wait_cursor_setting = 0;

namespace {

constexpr int cursor_arrow = 1, cursor_wait = 2, cursor_drag = 3;
constexpr int state_working = 0, state_waiting = 1, state_drag = 4;

void level_opened(int level)
{
    if (level >= 0 && level < win_level_slots)
        levels[level].cursor_state = state_working;
}

void level_moved(int from, int to)
{
    if (from >= 0 && from < win_level_slots && to >= 0 && to < win_level_slots)
        levels[to].cursor_state = levels[from].cursor_state;
}

const win_level_observer observer{level_opened, nullptr, level_moved};

} // namespace

int __win_reset_cursor(int type)
{
    if (levels[0].window != plat::no_window)
        plat::kill_timer(levels[0].window, timer_list_cursor);
    const int level = current_level >= 0 && current_level < win_level_slots ? current_level : 0;
    if (type == 4) {
        levels[level].cursor_state = state_drag;
        __win_set_cursor_shape(cursor_drag);
        return 1;
    }
    if (type == 3 || levels[level].kind != level_kind::ordinary) {
        __win_set_cursor_shape(cursor_arrow);
        return 1;
    }
    if (type == 0 || type == 1)
        levels[level].cursor_state = type;
    const int state = levels[level].cursor_state;
    // Type 2 has stored nothing, so it only evaluates the state already there: a drag shows its
    // cursor again, while a waiting level keeps the present shape.
    if (state == state_drag)
        __win_set_cursor_shape(cursor_drag);
    else if (state == state_waiting && type != 2)
        __win_set_cursor_shape(cursor_arrow);
    else if (state == state_working && wait_cursor_setting == 1)
        __win_set_cursor_shape(cursor_wait);
    return 1;
}

void win_cursor_state_install()
{
    win_add_level_observer(&observer);
}

} // namespace wolm
