#pragma once
// What a list window takes from its caller and keeps for itself: the event
// table (the routines of the list's events, bound by the caller just before
// the call), the option block and the key-bar slot texts. A list takes them
// when it starts; after every event routine it puts its own back (a routine
// that binds and clears events for a nested list leaves the list's own
// alone), and at its end the caller's.
#include <string>

#include "mask/mask_options.h"
#include "runtime/key_events.h"

namespace wolm {

struct list_environment {
    event_handler handlers[event_count] = {};
    int arguments[event_count] = {};
    settings_block settings{};
    std::string key_texts[25];         // the list's own slot texts (1..24)
    std::string caller_key_texts[25];  // the slot texts found at the start
};

// Takes the current event table, options and slot texts; the list's own
// slot texts start empty.
void lst_env_capture(list_environment& e);
// The list's event table, options and slot texts current (the key bar in
// slot-text mode, refreshed).
void lst_env_reinstate(const list_environment& e);
// The slot texts a routine left become the list's own.
void lst_env_keep_key_texts(list_environment& e);
// The caller's event table, options and slot texts back; the key bar shows
// the application's text table again (when given).
void lst_env_give_back(const list_environment& e, char** application_texts);

} // namespace wolm
