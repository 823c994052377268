// The routine table and the dispatcher.
#include "app/dispatch/app_dispatch.h"

#include "mask/queue_refresh.h"
#include "runtime/busy_work.h"
#include "runtime/str_obj.h"

namespace qz4 {

wolm::dialog_vars app_dialog_vars;
int& current_mask = app_dialog_vars.current_mask;
int& current_field = app_dialog_vars.current_field;
int& nav_request = app_dialog_vars.nav_request;
int& field_skip = app_dialog_vars.field_skip;
int& cur_field_count = app_dialog_vars.field_count;
wolm::mask_tables& cur_mask_tables = app_dialog_vars.tables;

namespace {

constexpr int empty_routines[] = {35, 97, 103, 349, 399, 405, 410, 428, 451, 466, 574, 730, 898, 904};
// The long actions, which run as such (runtime/busy_work.h: the hourglass,
// the windows kept painted): the position query (331), the backups (374,
// 377), the restore (382), the imports of M51, M62 and M65 and of the
// maintenance tools (375, 386, 388, 402, 404, 818, 819) and the billing
// run (631).
constexpr int long_routines[] = {331, 374, 375, 377, 382, 386, 388, 402, 404, 631, 818, 819};
// 856 calls the routine of 576.
constexpr int shared_routine = 856, shared_with = 576;

routine_fn routines[routine_last + 1];

} // namespace

int app_routine_is_empty(int n)
{
    for (int e : empty_routines)
        if (e == n)
            return 1;
    return 0;
}

int app_routine_is_long(int n)
{
    for (int l : long_routines)
        if (l == n)
            return 1;
    return 0;
}

int app_register_routine(int n, routine_fn fn)
{
    if (n < routine_first || n > routine_last || !fn || app_routine_is_empty(n) || n == shared_routine)
        return 0;
    routines[n] = fn;
    return 1;
}

int app_routine_registered(int n)
{
    if (n < routine_first || n > routine_last)
        return 0;
    return routines[n == shared_routine ? shared_with : n] != nullptr ? 1 : 0;
}

void app_clear_routines()
{
    for (routine_fn& r : routines)
        r = nullptr;
}

int app_dispatch(int n)
{
    if (nav_request > 0)
        nav_request = 0;
    if (n < routine_first || n > routine_last)
        return 1;
    {
        // Every routine starts from its own pool position and leaves no
        // temporaries behind, however deeply routines call one another.
        const wolm::pool_frame frame;
        const routine_fn fn = routines[n == shared_routine ? shared_with : n];
        if (fn && app_routine_is_long(n)) {
            const wolm::busy_work busy;
            fn();
        } else if (fn) {
            fn();
        }
    }
    wolm::__msk_queue_refresh();
    return 1;
}

} // namespace qz4
