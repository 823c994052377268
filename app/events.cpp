// Event and function-key bindings of the application.
#include "app/events.h"

#include "app/app_dispatch.h"
#include "runtime/key_events.h"
#include "win/keybar_bind.h"

namespace qz4 {

// Ties events and function keys to routine numbers that end in app_dispatch. Events share one
// handler and carry the number as its argument; keys are held in two parallel tables filled by
// __fk_define_key, and their texts are copied into string objects after each binding or clearing.
int fkey_routine_table[wolm::fk_key_count] = {};
char* fkey_text_table[wolm::fk_key_count] = {};

namespace {

wolm::str_obj fkey_text_values[wolm::fk_key_count];

void run_bound_routine(int routine) { app_dispatch(routine); }

bool event_in_table(int n) { return n >= 0 && n < wolm::event_count; }

} // namespace

// The entries are null until app_sync_fkey_texts has run once.
wolm::str_obj* fkey_text_objects[wolm::fk_key_count] = {};

void app_sync_fkey_texts()
{
    const wolm::pool_frame frame;
    for (int k = 0; k < wolm::fk_key_count; ++k) {
        fkey_text_objects[k] = &fkey_text_values[k];
        wolm::__str_assign(fkey_text_objects[k], wolm::__str_temp(fkey_text_table[k] ? fkey_text_table[k] : ""));
    }
}

int app_bind_event(int n, int routine)
{
    // A number out of range returns 0 and leaves the earlier binding in place.
    if (!event_in_table(n) || routine < routine_first || routine > routine_last)
        return 0;
    wolm::event_handlers[n] = &run_bound_routine;
    wolm::event_arguments[n] = routine;
    return 1;
}

int app_clear_event(int n)
{
    if (!event_in_table(n))
        return 0;
    wolm::event_handlers[n] = nullptr;
    wolm::event_arguments[n] = 0;
    return 1;
}

int app_event_routine(int n)
{
    // An event with another handler gives 0, since its argument need not be a routine number.
    if (!event_in_table(n) || wolm::event_handlers[n] != &run_bound_routine)
        return 0;
    return wolm::event_arguments[n];
}

int app_bind_key(int slot, int routine, const char* text)
{
    const int r = wolm::__fk_define_key(slot, fkey_routine_table, fkey_text_table, routine, text ? text : "");
    app_sync_fkey_texts();
    return r;
}

int app_clear_key(int slot)
{
    const int r = wolm::__fk_define_key(slot, fkey_routine_table, fkey_text_table, -1, "");
    app_sync_fkey_texts();
    return r;
}

} // namespace qz4
