// Nested masks of the master data.
#include "app/frame/nested_mask.h"

#include "app/dispatch/app_dispatch_rules.h"
#include "app/frame/mask_call.h"
#include "app/frame/masks_current.h"
#include "mask/nested_input.h"
#include "runtime/str_obj.h"
#include "runtime/sys_fatal.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace qz4 {

namespace {

constexpr int no_keys_lent = 0, keys_lent = 1;

void open_nested(int index, int key_lists)
{
    // Noted before the call, because only a level above this one belongs to the nested mask.
    // Closing without the comparison would take the caller's own window when no mask opened.
    const int level = wolm::current_level;
    app_call_mask(index, wolm::temp_pool.routine_mark, nullptr, 1, 0, key_lists);
    if (wolm::current_level > level)
        wolm::__win_close(1);
}

} // namespace

void md_open_nested(int index) { open_nested(index, no_keys_lent); }

void md_open_nested_keys_lent(int index) { open_nested(index, keys_lent); }

void md_leave_or_end()
{
    const int mode = wolm::levels[wolm::current_level].input_mode;
    // Input modes 1 and -1 count as nested, like a set in_sub_mask, and only leave the mask.
    if (in_sub_mask == 0 && mode != 1 && mode != -1) {
        wolm::sys_call_app_end(1);
        return;
    }
    app_leave_mask();
}

} // namespace qz4
