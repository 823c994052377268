// The save question of a mask holding typed changes.
#include "app/common/typed_changes.h"

#include <map>
#include <utility>

#include "app/common/question.h"
#include "app/dispatch/app_dispatch.h"
#include "app/dispatch/app_dispatch_rules.h"
#include "mask/edit_field.h"
#include "mask/field_desc.h"
#include "mask/mask_options.h"
#include "mask/mask_dialog.h"
#include "mask/mask_state.h"
#include "mask/msg_box.h"
#include "mask/typed_field_leave.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/way_out_later.h"
#include "win/win_level.h"

namespace qz4 {

namespace {

// The save routine of each mask that asks, by mask index; for a mask with
// more than one save, the routine of each later section by its first field.
std::map<int, int> save_routines;
std::map<int, std::map<int, int>> section_saves;

// The masks whose chosen answers are compared with what they loaded.
struct unsaved_answers {
    std::function<bool()> unsaved;
    std::function<void()> let_go;
};
std::map<int, unsaved_answers> answer_masks;

// The save of the section the cursor stands in.
int save_routine_of(const wolm::mask_dialog* d, int routine)
{
    const auto sections = section_saves.find(d->mask_index);
    if (sections == section_saves.end())
        return routine;
    const int* order = d->tables.tab_order;
    const int count = d->refs.field_count ? *d->refs.field_count : 0;
    const int field = order && current_field >= 1 && current_field <= count ? order[current_field] : 0;
    for (const auto& [first_field, section_routine] : sections->second)
        if (field >= first_field)
            routine = section_routine;
    return routine;
}

wolm::mask_dialog* current_dialog()
{
    const int level = wolm::current_level;
    return level >= 0 && level < wolm::win_level_slots ? wolm::levels[level].dialog : nullptr;
}

// The field the cursor stands in, when something was typed, is left as Tab
// leaves it (Esc runs no exit routine; with exit routines run on every
// leave the walk has run it already). False when what was typed was
// refused.
bool leave_field_forward(wolm::mask_dialog* d)
{
    return !d || d->typed == 0 || wolm::msk_leave_field_forward(d, wolm::mask_options.opt_exit_forward_only == 1);
}

// Something typed, or answers chosen that are not stored.
bool holds_changes(const wolm::mask_dialog* d)
{
    if (d->typed != 0)
        return true;
    const auto answers = answer_masks.find(d->mask_index);
    return answers != answer_masks.end() && answers->second.unsaved();
}

void let_changes_go(wolm::mask_dialog* d)
{
    d->typed = 0;
    const auto answers = answer_masks.find(d->mask_index);
    if (answers != answer_masks.end())
        answers->second.let_go();
}

bool may_leave(wolm::mask_dialog* d)
{
    if (!d)
        return true;
    const auto found = save_routines.find(d->mask_index);
    if (found == save_routines.end() || !holds_changes(d))
        return true;
    const int answer = md_ask("A C H T U N G", "Sollen die Daten gespeichert werden ?", "&Ja;&Nein;&Abbrechen", "1;2;3");
    if (answer == 2) {
        let_changes_go(d);
        return true;
    }
    const int save = save_routine_of(d, found->second);
    if (answer != 1 || !leave_field_forward(d))
        return false;
    app_call(save);
    return !holds_changes(d);
}

bool may_leave_current() { return may_leave(current_dialog()); }

// Ending the program or running a menu command leaves every mask open: the
// one in front is asked first. When a mask below it holds changes, the masks
// in front of that one close as their exit key closes them, and the way out
// is taken again once they have, so that each mask is asked in its own state
// ("Abbrechen" then keeps the user in that mask).
bool may_leave_masks()
{
    if (!may_leave_current())
        return false;
    const int front = wolm::current_level;
    for (int level = front - 1; level >= 0; --level) {
        wolm::mask_dialog* d = wolm::levels[level].dialog;
        if (!d || !save_routines.contains(d->mask_index) || !holds_changes(d))
            continue;
        wolm::way_out_later([front] {
            // A message shown as the masks in front close (M15's "Kein
            // Leistungsabrechner ausgewählt!" after M11) stands on their
            // level: wait for it before judging whether they stayed.
            if (wolm::msg_box_open)
                return wolm::way_out_state::waits;
            if (wolm::current_level >= front)
                return wolm::way_out_state::gone;  // the mask in front stayed
            return wolm::way_out_state::due;
        });
        wolm::key_push_code(wolm::key_escape);
        return false;
    }
    return true;
}

} // namespace

void md_ask_before_leaving(int mask_index, int save_routine) { save_routines[mask_index] = save_routine; }

void md_save_from_field(int mask_index, int first_field, int save_routine)
{
    section_saves[mask_index][first_field] = save_routine;
}

void md_ask_when_unsaved(int mask_index, std::function<bool()> unsaved, std::function<void()> let_go)
{
    answer_masks[mask_index] = {std::move(unsaved), std::move(let_go)};
}

void md_changes_made()
{
    if (wolm::mask_dialog* d = current_dialog())
        d->typed = 1;
}

void md_changes_settled()
{
    if (wolm::mask_dialog* d = current_dialog())
        wolm::msk_changes_settled(d);
}

bool md_may_leave_mask() { return may_leave_current(); }

bool md_leave_field_forward() { return leave_field_forward(current_dialog()); }

void typed_changes_install()
{
    wolm::mask_hooks.may_leave = &may_leave;
    wolm::before_leaving_masks = &may_leave_masks;
}

} // namespace qz4
