// Mask dialogue contexts: allocation, snapshot, registration per window
// level, and the run of one dialogue.
#include "mask/mask_context.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "mask/field_walk.h"
#include "mask/mask_state.h"
#include "runtime/sys_fatal.h"
#include "win/win_hooks.h"
#include "win/win_level.h"

namespace wolm {

namespace {

int live_dialogs = 0;

// Running dialogues per context, and contexts freed while they ran.
struct run_state {
    mask_dialog* context;
    int depth;
    bool free_pending;
};
std::vector<run_state> running;

run_state* find_running(mask_dialog* d)
{
    for (run_state& r : running)
        if (r.context == d)
            return &r;
    return nullptr;
}

void clear_slots(mask_dialog* d)
{
    for (int level = 0; level < win_level_slots; ++level)
        if (levels[level].dialog == d)
            levels[level].dialog = nullptr;
    if (dialog_awaiting_install == d)
        dialog_awaiting_install = nullptr;
}

void free_roll_buffers(mask_dialog* d)
{
    for (int i = 1; i <= roll_buffer_last; ++i) {
        std::free(d->roll_buffers[i].data);
        d->roll_buffers[i] = str_obj{};
    }
}

// The caller's variables the engine keeps per level: where the references
// point, and their place in the copy. One list for both directions.
struct kept_variable {
    int* mask_dialog_refs::*ref;
    int dialog_vars::*value;
};

constexpr kept_variable kept_variables[] = {
    {&mask_dialog_refs::field_count, &dialog_vars::field_count},
    {&mask_dialog_refs::declared_count, &dialog_vars::declared_count},
    {&mask_dialog_refs::extra, &dialog_vars::extra},
    {&mask_dialog_refs::current_field, &dialog_vars::current_field},
    {&mask_dialog_refs::field_skip, &dialog_vars::field_skip},
    {&mask_dialog_refs::nav_request, &dialog_vars::nav_request},
    {&mask_dialog_refs::current_mask, &dialog_vars::current_mask},
    {&mask_dialog_refs::master_key_field, &dialog_vars::master_key_field},
    {&mask_dialog_refs::master_file, &dialog_vars::master_file},
    {&mask_dialog_refs::roll_row, &dialog_vars::roll_row},
    {&mask_dialog_refs::roll_last_row, &dialog_vars::roll_last_row},
    {&mask_dialog_refs::roll_first_pos, &dialog_vars::roll_first_pos},
    {&mask_dialog_refs::roll_last_pos, &dialog_vars::roll_last_pos},
    {&mask_dialog_refs::roll_current_row, &dialog_vars::roll_current_row},
};

} // namespace

int msk_live_dialogs() { return live_dialogs; }

bool msk_dialog_running() { return !running.empty(); }

mask_dialog* msk_new_dialog()
{
    mask_dialog* d = new (std::nothrow) mask_dialog();
    if (!d)
        __sys_out_of_memory();
    ++live_dialogs;
    return d;
}

void msk_free_dialog(mask_dialog* d)
{
    if (!d)
        return;
    clear_slots(d);
    if (run_state* r = find_running(d)) {
        r->free_pending = true;  // the walk still uses it; freed when it ends
        return;
    }
    free_roll_buffers(d);
    delete d;
    --live_dialogs;
}

namespace {

// The walk of one context has ended, by returning or because a page switch
// or a menu command left it: its entry goes, and a free requested meanwhile
// is carried out. true when the context was freed.
bool walk_ended(mask_dialog* d)
{
    run_state* r = find_running(d);  // nested dialogues may have moved the entries
    const bool pending = r->free_pending;
    if (--r->depth == 0) {
        *r = running.back();
        running.pop_back();
        if (pending)
            msk_free_dialog(d);
    }
    return pending;
}

} // namespace

int msk_walk_guarded(mask_dialog* d, bool* gone)
{
    if (run_state* r = find_running(d))
        ++r->depth;
    else
        running.push_back({d, 1, false});
    struct left_scope {
        mask_dialog* d;
        bool* gone;
        bool returned = false;
        ~left_scope()
        {
            if (!returned)
                *gone = walk_ended(d);
        }
    } scope{d, gone};
    const int result = __msk_dialogue(d);
    scope.returned = true;
    *gone = walk_ended(d);
    return result;
}

void msk_read_caller_state(const mask_dialog_refs& r, dialog_vars& s)
{
    for (const kept_variable& k : kept_variables)
        if (const int* ref = r.*k.ref)
            s.*k.value = *ref;
}

void msk_write_caller_state(const mask_dialog_refs& r, const dialog_vars& s)
{
    for (const kept_variable& k : kept_variables)
        if (int* ref = r.*k.ref)
            *ref = s.*k.value;
}

int __msk_save_dialog(mask_dialog* d)
{
    if (!d)
        return 1;
    const mask_dialog_refs& r = d->refs;
    dialog_vars& s = d->snapshot;
    msk_read_caller_state(r, s);
    if (r.table_refs)
        *r.table_refs = d->tables;
    if (r.roll_buffers)
        *r.roll_buffers = d->roll_buffers;
    // The current field is a position the routines may have set to anything:
    // only a position inside the mask whose tab order names a field counts.
    const int count = s.field_count;
    const int pos = s.current_field;
    if (!d->current_desc && pos >= 1 && pos <= count && d->tables.desc && d->tables.tab_order) {
        const int field = d->tables.tab_order[pos];
        if (field >= 1 && field <= count) {
            d->current_desc = &d->tables.desc[field];
            if (d->tables.var)
                d->current_value = d->tables.var[field];
        }
    }
    return 1;
}

int __msk_install_dialog(mask_dialog* d)
{
    if (!d)
        return 0;
    const int level = current_level;
    mask_dialog* before = levels[level].dialog;
    if (level > 0 && before && before != d)
        msk_free_dialog(before);
    levels[level].dialog = d;
    if (run_state* r = find_running(d))
        r->free_pending = false;  // registered again: its level owns it once more
    d->dialog_style = mask_dialog_style;
    if (d->refs.table_refs)
        d->tables = *d->refs.table_refs;
    d->level = level;
    __msk_save_dialog(d);
    return 1;
}

void msk_load_mask_vars(mask_dialog* d)
{
    if (!d)
        return;
    msk_write_caller_state(d->refs, d->snapshot);
    if (d->refs.roll_buffers)
        *d->refs.roll_buffers = d->roll_buffers;
}

int __msk_run_dialog(int type, const mask_dialog_refs& refs)
{
    mask_dialog* d = msk_new_dialog();
    const int level = current_level;
    d->type = type;
    d->refs = refs;
    d->tables = refs.tables;
    d->start_position = refs.current_field ? *refs.current_field : 0;
    __msk_save_settings(&d->saved_options);
    __msk_save_dialog(d);
    bool gone = false;
    // Left without returning (a page switch or a menu command): a context
    // that no level holds any more goes with the dialogue; one that a level
    // holds stays with it, as after a normal end.
    struct left_scope {
        mask_dialog* d;
        const bool& gone;
        bool returned = false;
        ~left_scope()
        {
            if (returned || gone || find_running(d))
                return;
            for (int l = 0; l < win_level_slots; ++l)
                if (levels[l].dialog == d)
                    return;
            msk_free_dialog(d);
        }
    } scope{d, gone};
    const int result = msk_walk_guarded(d, &gone);
    scope.returned = true;
    if (gone)
        return result;  // the window stack freed it while the walk ran
    bool installed = false;
    for (int l = 0; l < win_level_slots; ++l)
        installed = installed || levels[l].dialog == d;
    if (current_level != 0 && type != dialog_temporary && type != dialog_input_line && installed)
        return result;
    if (levels[level].dialog == d)
        levels[level].dialog = nullptr;
    msk_free_dialog(d);
    return result;
}

void msk_install_window_hooks()
{
    win_dialog_hooks.load_vars = msk_load_mask_vars;
    win_dialog_hooks.install_tables = [](mask_dialog* d) {
        if (d && d->refs.table_refs)
            *d->refs.table_refs = d->tables;
        if (d && d->refs.roll_buffers)
            *d->refs.roll_buffers = d->roll_buffers;
    };
    win_dialog_hooks.free_context = msk_free_dialog;
    win_dialog_hooks.set_level = [](mask_dialog* d, int level) { d->level = level; };
    win_dialog_hooks.get_navigation = [](mask_dialog* d) {
        return d->refs.nav_request ? *d->refs.nav_request : 0;
    };
    win_dialog_hooks.set_navigation = [](mask_dialog* d, int value) {
        if (d->refs.nav_request)
            *d->refs.nav_request = value;
    };
}

} // namespace wolm
