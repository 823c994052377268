// The event table, options and key texts of list windows.
#include "mask/lst_environment.h"

#include <cstring>

#include "win/keybar_bind.h"
#include "win/keybar_refresh.h"
#include "win/keybar_state.h"

namespace wolm {

namespace {

// Entry 0 of the array is not used; the index is the slot number.
void put_slot_texts(const std::string* texts)
{
    for (int slot = 1; slot <= 24; ++slot)
        __fk_set_key_text(slot, texts[slot].c_str());
}

} // namespace

void lst_env_capture(list_environment& e)
{
    std::memcpy(e.handlers, event_handlers, sizeof e.handlers);
    std::memcpy(e.arguments, event_arguments, sizeof e.arguments);
    __msk_save_settings(&e.settings);
    for (int slot = 1; slot <= 24; ++slot) {
        // A slot without a text is a null pointer, which a std::string cannot be built from, so it
        // is kept as an empty text.
        e.caller_key_texts[slot] = fkey_slot_texts[slot] ? fkey_slot_texts[slot] : "";
        e.key_texts[slot].clear();
    }
}

void lst_env_reinstate(const list_environment& e)
{
    std::memcpy(event_handlers, e.handlers, sizeof e.handlers);
    std::memcpy(event_arguments, e.arguments, sizeof e.arguments);
    __msk_restore_settings(&e.settings);
    // The slot texts are written before the key bar is switched to them, and the refresh comes
    // last so that it draws the finished state.
    put_slot_texts(e.key_texts);
    __fk_set_texts(1, 0, fkey_slot_texts);
    __fk_refresh_bar(0);
}

void lst_env_keep_key_texts(list_environment& e)
{
    // Only the list's own set is replaced. The caller's texts from lst_env_capture must stay
    // untouched, since lst_env_give_back needs them at the end.
    for (int slot = 1; slot <= 24; ++slot)
        e.key_texts[slot] = fkey_slot_texts[slot] ? fkey_slot_texts[slot] : "";
}

void lst_env_give_back(const list_environment& e, char** application_texts)
{
    std::memcpy(event_handlers, e.handlers, sizeof e.handlers);
    std::memcpy(event_arguments, e.arguments, sizeof e.arguments);
    __msk_restore_settings(&e.settings);
    // Takes the set saved at the start, not key_texts, so texts set by the list or its routines do
    // not reach the caller.
    put_slot_texts(e.caller_key_texts);
    if (application_texts)
        __fk_set_texts(0, 0, application_texts);
    __fk_refresh_bar(0);
}

} // namespace wolm
