// The event table and the answer cells of asked events.
#include "runtime/key_events.h"

namespace wolm {

// Holds the table through which numbered handlers are registered and fired, with the shared cells
// in which a handler leaves its answer.
event_handler event_handlers[event_count];
int event_arguments[event_count];
double event_result = 1.0;
int event_cancel = 0;
bool (*before_leaving_masks)() = nullptr;
int event_running = 0;

bool event_is_set(int n)
{
    return n >= 0 && n < event_count && event_handlers[n] != nullptr && event_arguments[n] != 0;
}

bool event_call(int n)
{
    // A number outside 0..1113 stops here, before it can index the table.
    if (!event_is_set(n))
        return false;
    event_handlers[n](event_arguments[n]);
    return true;
}

void event_clear_all()
{
    for (int i = 0; i < event_count; ++i) {
        event_handlers[i] = nullptr;
        event_arguments[i] = 0;
    }
}

} // namespace wolm
