#pragma once
// Synchronous and posted messages, and the one message pump of the program.
//
// send_message calls the window's procedure at once. post_message appends to
// the program's own posted queue, which pump() delivers in order after the
// GUI's pending events; because the queue is ours, a specific posted message
// can be taken out again before it runs (remove_posted).
//
// Every wait of the program (key wait, lock retry, dialogs, preview) goes
// through pump(true): it sleeps in the GUI's event loop until an event, a
// timer or a posted message arrives, then delivers everything pending.
#include <cstdint>
#include <functional>

#include "plat/window.h"

namespace plat {

// The procedure's answer; 0 when the window does not exist.
intptr_t send_message(Window w, unsigned message, uintptr_t wparam, intptr_t lparam);

// Queues the message. false when the window does not exist (nothing queued).
bool post_message(Window w, unsigned message, uintptr_t wparam, intptr_t lparam);

struct posted_message {
    Window window;
    unsigned message;
    uintptr_t wparam;
    intptr_t lparam;
};

// Removes every queued message for which match answers true; returns how
// many were removed. Removed messages are never delivered.
int remove_posted(const std::function<bool(const posted_message&)>& match);
// Queued messages not yet delivered.
int posted_count();

// Delivers pending GUI events and posted messages until none is left.
// wait: first sleep until something arrives when nothing is pending.
// Messages for windows destroyed meanwhile are dropped. Returns false once
// post_quit has been called, else true.
bool pump(bool wait);

// Inside a long piece of work: delivers what is pending of painting, the
// desktop's exposures and timers, so the windows stay drawn and a changed
// cursor shows; input (keys, mouse) and posted messages wait for the next
// pump, so nothing of the program runs in between. Never waits.
void pump_paint();

// Delivers events and posted messages for about ms milliseconds, sleeping
// in the event loop between them (the wait of lock retries and pauses).
void pump_for_ms(int ms);

// Asks the program to end its message loop with the exit code.
void post_quit(int exit_code);
bool quit_posted();
int quit_code();

} // namespace plat
