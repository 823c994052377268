/*
 * Wraps the engine's array list with the fixed settings of M61's lists, and redraws rows while
 * such a list is running.
 */
#include "app/admin/m61_lists.h"

#include "app/dispatch/app_dispatch.h"
#include "app/frame/events.h"
#include "app/frame/masks_current.h"
#include "app/frame/prog_vars.h"
#include "mask/lst_array_list.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/str_obj.h"
#include "win/win_level.h"

namespace qz4 {

int m61_array_list(int count, const char* title, const char* header)
{
    using wolm::__str_temp;
    const wolm::pool_frame frame;
    wolm::win_pos_row = 0;
    wolm::win_pos_col = 0;
    // The list works on a local copy of the navigation request, which is written back once it
    // returns.
    int nav = nav_request;
    const int result = wolm::__lst_array_list(&nav, fkey_text_table, &app_dispatch, 1, 0, -1, text_array_large,
                                              __str_temp(""), count, __str_temp(title), __str_temp(header), 2, 1,
                                              3, __str_temp(""), 1, __str_temp(";@"), 0, __str_temp(""), 0, 0);
    nav_request = nav;
    return result;
}

void m61_list_redraw_and_step(int row)
{
    const wolm::pool_frame frame;
    wolm::__lst_array_set_position(0, row, wolm::__str_temp(""));
    // The key is queued, not acted on here, so the running list itself moves the cursor.
    wolm::key_push_priority_code(wolm::key_down);
}

} // namespace qz4
