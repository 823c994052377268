// Events and posted activation requests.
#include "win/win_post.h"

#include "plat/pump.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "win/win_level.h"
#include "win/win_private_msg.h"

namespace wolm {

int field_edit_active = 0;
int list_loop_active = 0;
int field_redisplay_pending = 0;

int __win_raise_event(int n)
{
    const int editing = field_edit_active;
    event_call(n);
    field_edit_active = editing;
    if (field_edit_active)
        key_push_code(key_request_redisplay);
    return 1;
}

namespace {

// The level that stands for l: the list frame below when the current level
// is the body of a list.
int activation_target(int l)
{
    if (current_level >= 2 && levels[current_level].list_role == 1 && levels[current_level - 1].list_role == 2)
        return l - 1;
    return l;
}

} // namespace

int __win_post_activate_level(int l)
{
    const int target = activation_target(l);
    if (target < 0 || target >= win_level_slots)
        return 1;
    if (levels[l].is_common_dialog())
        return 1;
    plat::post_message(levels[0].window, wmu::activate_level, levels[target].window, target);
    return 1;
}

int __win_post_activate_top(int l)
{
    const int target = activation_target(l);
    if (target < 0 || target >= win_level_slots)
        return 1;
    plat::post_message(levels[0].window, wmu::activate_top, levels[target].window, target);
    return 1;
}

} // namespace wolm
