// Event and function-key bindings of the application.
#include "app/frame/events.h"

#include "app/dispatch/app_dispatch.h"
#include "runtime/key_events.h"
#include "runtime/str_obj.h"
#include "win/keybar_bind.h"

namespace qz4 {

// Keeps the application's function-key tables and ties events and key slots to what they run. An
// event carries either a routine number, which goes to app_dispatch, or a plain function held in
// event_calls. Both kinds write the same handler and argument entry in wolm's arrays, so a later
// binding of an event replaces the earlier one.
int fkey_routine_table[wolm::fk_key_count] = {};
char* fkey_text_table[wolm::fk_key_count] = {};

namespace {

void run_bound_routine(int routine) { app_dispatch(routine); }

bool event_in_table(int n) { return n >= 0 && n < wolm::event_count; }

// The calls bound by app_bind_event_call, by event number.
void (*event_calls[wolm::event_count])() = {};

void run_bound_call(int n)
{
    if (event_in_table(n) && event_calls[n]) {
        const wolm::pool_frame frame;
        event_calls[n]();
    }
}

} // namespace

int app_bind_event(int n, int routine)
{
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

int app_bind_event_call(int n, void (*call)())
{
    if (!event_in_table(n) || !call)
        return 0;
    event_calls[n] = call;
    wolm::event_handlers[n] = &run_bound_call;
    // The argument is the event's own number, because run_bound_call uses it as the index into
    // event_calls.
    wolm::event_arguments[n] = n;
    return 1;
}

int app_event_routine(int n)
{
    // A function binding stores the event number as its argument, so without the handler test
    // event 93 would be reported as routine 93.
    if (!event_in_table(n) || wolm::event_handlers[n] != &run_bound_routine)
        return 0;
    return wolm::event_arguments[n];
}

int app_bind_key(int slot, int routine, const char* text)
{
    return wolm::__fk_define_key(slot, fkey_routine_table, fkey_text_table, routine, text ? text : "");
}

int app_clear_key(int slot) { return wolm::__fk_define_key(slot, fkey_routine_table, fkey_text_table, -1, ""); }

} // namespace qz4
