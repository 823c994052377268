// Item states and choice lists of the claim-form masks M94 and M95.
#include "app/claims/claim_form_items.h"

#include "app/claims/claim_form_answers.h"
#include "app/claims/claim_form_fields.h"
#include "app/frame/events.h"
#include "app/frame/md_lists.h"
#include "app/frame/startup_text.h"
#include "mask/lst_globals.h"
#include "win/win_level.h"

namespace qz4 {

namespace {

// The list that runs now (lists of these masks do not nest).
const claim_form_choice* running = nullptr;

// Null stands for a list column that is not taken.
void empty(wolm::str_obj* v)
{
    if (v)
        set_text(*v, "");
}

} // namespace

void claim_form_item_state(const claim_form_item& item)
{
    // Only "A" counts as no; a blank leaves the details open.
    const bool no = text_of(*item.answer) == "A";
    if (no) {
        for (wolm::str_obj* t : item.texts)
            set_text(*t, "");
        for (double* n : item.numbers)
            *n = 0;
    }
    for (int f : item.flagged)
        form_flag(item.mask, f, !no);
    for (int f : item.switched)
        form_switch(item.mask, f, !no);
    // Replaces the details in the variables with the stored ones, so unsaved typing in them is
    // lost when this runs again.
    if (!no)
        claim_form_reload_details(item.row);
    // Comes last, so that the mask shows the emptied or reloaded details.
    form_redisplay(item.mask);
}

void claim_form_choose(const claim_form_choice& list)
{
    const int count = static_cast<int>(list.rows.size());
    for (int n = 1; n <= count; ++n)
        md_set_row(n, list.rows[static_cast<std::size_t>(n - 1)]);
    empty(list.first);
    empty(list.second);
    app_bind_event(wolm::event_list_enter, list.pick_routine);
    wolm::win_pos_row = list.row;
    wolm::win_pos_col = list.column;
    // Set before the list runs, because the pick routine finds its targets only through this
    // pointer. It refers to the caller's object, which must outlive the md_array_list call.
    running = &list;
    md_array_list(count, list.title, list.headings, "", 2);
    running = nullptr;
    // The binding holds only while this list runs, so Enter in a later list does not reach this
    // pick routine.
    app_clear_event(wolm::event_list_enter);
    for (int f : list.shown)
        form_redisplay(list.mask, f);
    if (list.next)
        form_goto(list.mask, list.next);
}

void claim_form_take_pick()
{
    if (!running)
        return;
    // A row such as "B;text" is split at ";": cell 1 is the letter, cell 2 the text.
    const std::string row = md_row(wolm::list_row);
    if (running->first)
        set_text(*running->first, md_cell(row, 1));
    if (running->second)
        set_text(*running->second, md_cell(row, 2));
    wolm::list_command = 2;
}

} // namespace qz4
