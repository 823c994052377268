// Routine conventions towards the mask engine.
#include "app/dispatch/app_dispatch_rules.h"

#include "app/dispatch/app_dispatch.h"

namespace qz4 {

bool app_call(int n)
{
    app_dispatch(n);
    // A nav_request of -1 outlasts app_dispatch's reset, which clears only positive values, and
    // does not stop the chain.
    return nav_request != 1 && field_skip != 1;
}

int app_goto_field(int mask, int field)
{
    current_mask = mask;
    current_field = field;
    nav_request = 1;
    return 1;
}

int app_refuse_input()
{
    if (nav_request != -1)
        return 0;
    const int* order = cur_mask_tables.tab_order;
    if (!order || current_field < 1 || current_field > cur_field_count)
        return 0;
    // The tab position is replaced by the field number found there: with order[3] equal to 7, 3
    // becomes 7.
    current_field = order[current_field];
    nav_request = 1;
    return 1;
}

int app_leave_mask()
{
    nav_request = 1;
    current_mask = 0;
    return 1;
}

} // namespace qz4
