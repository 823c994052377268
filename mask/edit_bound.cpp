// The bound-routine path of the field editor.
#include "mask/edit_bound.h"

#include <cstring>

#include "mask/call_routine.h"
#include "mask/edit_answer.h"
#include "mask/edit_display.h"
#include "mask/edit_leave.h"
#include "mask/mask_state.h"
#include "runtime/key_events.h"
#include "win/win_level.h"

namespace wolm {

int event_answer = 0;
str_obj event_answer_text;
int typed_key = 0;
char check_char = 'X';

namespace {

// The event whose handler the next call runs (an event is called through
// the same path as a routine, its argument standing for the routine).
event_handler running_handler = nullptr;

int call_handler(int argument)
{
    if (running_handler)
        running_handler(argument);
    return 1;
}

void reload(edit_state& s)
{
    // A kind-H field edits a copy, which has to be refilled from the real variable before
    // msk_edit_load takes the value over.
    const int f = s.field_number();
    if (f > 0 && s.d->field.kind == field_kind_variable && s.d->tables.var)
        __msk_load_edit_buffer(s.d->current_desc, s.d->tables.var[f], s.d->current_value.text, s.width,
                               s.decimals);
    msk_edit_load(s);
}

// Keeps the value for an undo answer, stores it where the routine can read it, runs the routine
// through dispatcher, then takes the answer. The editor stays in the field only when nav_request
// is below 1 afterwards.
edit_step run(edit_state& s, routine_dispatch_fn dispatcher, int routine)
{
    mask_dialog* d = s.d;
    event_answer = 0;
    char kept[edit_value_size];
    // s.width + 1 bytes are copied, so s.width must be below edit_value_size.
    std::memcpy(kept, s.value, s.width + 1);
    msk_edit_show(s);
    msk_edit_store(s);
    redisplay_after_routine = 0;
    const int f = s.field_number();
    if (f > 0 && d->field.kind == field_kind_variable)
        __msk_store_hidden(f, d->tables.desc, d->tables.var, d->current_value.text, s.width, s.decimals);
    // Level and mask are noted because the routine may change both.
    const int level = current_level;
    const int mask_before = d->refs.current_mask ? *d->refs.current_mask : 0;
    __msk_call_routine(s.type, d, dispatcher, routine);
    // After a level change in a re-entry the answer is not taken and nothing is redrawn.
    if (s.type == dialog_input_reentry && current_level != level) {
        s.result = editor_no_key;
        return edit_step::leave;
    }
    if (mask_hooks.refresh_key_texts)
        mask_hooks.refresh_key_texts(d);
    if (s.cursor > s.width)
        s.cursor = s.width;
    msk_edit_take_answer(s, kept);
    const int nav = d->refs.nav_request ? *d->refs.nav_request : 0;
    const bool same_mask = !d->refs.current_mask || *d->refs.current_mask == mask_before;
    // A routine that asked for navigation and also switched the mask gets no redraw, since this
    // field's mask is no longer the current one.
    if (nav < 1 || same_mask) {
        if (redisplay_after_routine && mask_hooks.redisplay)
            mask_hooks.redisplay(d);
        msk_edit_show(s);
    }
    return nav < 1 ? edit_step::next_key : edit_step::leave;
}

} // namespace

// A slot outside the table, or a dialogue without a routine table, counts as unbound.
int msk_edit_slot(const edit_state& s, int slot)
{
    if (slot < 0 || slot >= fkey_slot_count || !s.d->refs.fkey_routines)
        return 0;
    return s.d->refs.fkey_routines[slot];
}

void msk_edit_take_answer(edit_state& s, const char* kept)
{
    // Kept in s.answer because event_answer is cleared below, so that an old answer is not applied
    // a second time.
    s.answer = event_answer;
    switch (event_answer) {
    case answer_undo:
        std::memcpy(s.value, kept, s.width + 1);
        break;
    case answer_number:
        msk_edit_assign_number(s, event_result);
        break;
    case answer_none:
        reload(s);
        break;
    default:
        msk_edit_assign_text(s, event_answer_text.data ? event_answer_text.data : "");
        break;
    }
    event_answer = 0;
    // The variable shows what the editor holds now.
    msk_edit_store(s);
}

edit_step msk_edit_bound(edit_state& s, int routine)
{
    running_handler = nullptr;
    return run(s, s.d->refs.dispatcher, routine);
}

edit_step msk_edit_event(edit_state& s, int event)
{
    if (!event_is_set(event))
        return edit_step::pass;
    // A handler may lead to another event before it returns, so the outer handler is put back
    // afterwards.
    event_handler keep = running_handler;
    running_handler = event_handlers[event];
    const edit_step step = run(s, &call_handler, event_arguments[event]);
    running_handler = keep;
    return step;
}

} // namespace wolm
