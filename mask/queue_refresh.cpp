// The pending-refresh step run after every routine.
#include "mask/queue_refresh.h"

#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"

namespace wolm {

namespace {

// A queued 5004 is the escape entry followed by 5 and 4; the escape entry
// only ever starts a key, so the triple cannot be part of another key.
bool holds_page_switch(const key_buffer& b)
{
    for (int i = 0; i + 2 < b.count; ++i)
        if (b.entries[i] == key_escape_entry && b.entries[i + 1] == 5 &&
            b.entries[i + 2] == key_request_redraw - key_request_base)
            return true;
    return false;
}

} // namespace

bool msk_page_switch_queued() { return holds_page_switch(key_queue.main) || holds_page_switch(key_queue.priority); }

int __msk_queue_refresh()
{
    if (!msk_page_switch_queued())
        return 1;
    // Inside a window procedure the switch waits for the key read outside it.
    if (key_hooks.redraw_ready && !key_hooks.redraw_ready())
        return 1;
    key_queue.main.count = 0;
    key_queue.priority.count = 0;
    key_push_code(key_request_redraw);
    key_push_code(key_request_goto_field);
    __key_pop();
    return 1;
}

} // namespace wolm
