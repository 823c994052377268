// Defining run-time fields, copying them into the dialogue and running it.
#include "mask/rt_mask_fields.h"

#include <cstring>

#include "mask/ctl_create.h"
#include "mask/field_desc.h"
#include "mask/mask_context.h"
#include "mask/mask_state.h"
#include "mask/rt_mask_desc.h"
#include "mask/rt_mask_registry.h"
#include "runtime/sys_entry.h"
#include "win/win_level.h"

namespace wolm {

namespace {

// Collects fields defined at run time and runs them as a nested dialogue. On a plain window
// __msk_define_field stores each converted field in the set's collected tables and counts it on
// the level; elsewhere it goes straight into the dialogue tables. __msk_run_fields then claims a
// registry slot and calls the runner, which installs the collected fields and starts the dialogue,
// while msk_runtime_builder sets the mask state and creates the controls. Fields are numbered from
// 1 in all tables. The set's busy flag refuses new definitions and a second run until the dialogue
// has ended.
bool plain_window(int level) { return level > 0 && levels[level].window_type != 1; }

// The caption of a check box or radio button: the picture after its first
// character.
const str_obj* take_caption(rt_owned_text& caption, const std::string& text)
{
    // A text that ends before the caption gives an empty caption object, not a null pointer.
    if (text.size() <= static_cast<size_t>(fd_caption_text))
        return caption.set("", 0);
    return caption.set(text.data() + fd_caption_text, text.size() - fd_caption_text);
}

void copy_desc(field_desc& desc, std::string& owned, const std::string& text, const str_obj* caption)
{
    // The descriptor points into the owned string, so the copy must come first, and the string
    // must not be changed while the descriptor is in use.
    owned = text;
    desc.text = owned.data();
    desc.caption = caption;
}

// Restores the mask switch and frees the registry slot however the run is
// left (a menu command leaves it through its own exit).
class run_guard {
public:
    // The current hook is saved in the initialiser list, before the body empties it.
    run_guard(runtime_mask_set& set, int slot) : set_(set), slot_(slot), saved_(mask_switch_hook)
    {
        set_.busy = 1;
        mask_switch_hook = nullptr;
    }
    ~run_guard()
    {
        mask_switch_hook = saved_;
        set_.busy = 0;
        // The flag's address goes along so that the slot is freed only if it still belongs to this
        // set; a reset of the registry may have emptied it during the run.
        msk_registry_release(slot_, &set_.busy);
    }
    // A second guard for the same run would restore the hook and release the slot twice.
    run_guard(const run_guard&) = delete;
    run_guard& operator=(const run_guard&) = delete;

private:
    runtime_mask_set& set_;
    int slot_;
    mask_switch_fn saved_;
};

} // namespace

int __msk_define_field(runtime_mask_set& set, const char* decimal_char, const str_obj* descriptor, int form,
                       int icon, str_obj* variable, str_obj* alt_variable, int entry_routine, int exit_routine)
{
    if (set.busy == 1)
        return rt_define_busy;
    // Conversion comes before any table or count is touched, so a rejected descriptor leaves the
    // set as it was.
    if (const int rc = __msk_parse_runtime_desc(descriptor, form, icon, variable, decimal_char, entry_routine,
                                                exit_routine))
        return rc;
    const std::string& built = runtime_desc_buffer;
    const char kind = built[fd_kind];
    field_var value{variable, nullptr};
    // The short date picture takes the six-digit date text, any other picture the eight-digit one.
    if (kind == field_kind_today)
        value.text = std::strcmp(built.c_str() + fd_picture, "^^.^^.^^") == 0 ? &date_digits6 : &date_digits8;

    const int level = current_level;
    if (plain_window(level)) {
        // A reference into the level entry: raising it below is what registers the field with the
        // window.
        int& count = levels[level].runtime_fields;
        if (count >= set.collect_capacity)
            return rt_no_room;
        // Clears what earlier windows left behind the fields of this level. With one field
        // collected, entries 2 and up are emptied and the new field then goes into entry 2.
        for (int i = count + 1; i <= set.collect_capacity; ++i) {
            set.collected_text[i].clear();
            set.collected_desc[i] = field_desc{};
            set.collected_caption[i].clear();
            set.collected_option_text[i].clear();
            set.collected_option[i] = nullptr;
        }
        const int n = ++count;
        const str_obj* caption =
            kind == field_kind_check || kind == field_kind_radio ? take_caption(set.collected_caption[n], built)
                                                                 : nullptr;
        copy_desc(set.collected_desc[n], set.collected_text[n], built, caption);
        // alt_variable plays no part here; it is used only when a field joins the dialogue tables
        // directly.
        set.collected_var[n] = value;
        set.collected_option_text[n].set("", 0);
        set.collected_option[n] = &set.collected_option_text[n].obj;
        return 0;
    }

    if (set.vars.field_count >= set.capacity)
        return rt_no_room;
    const int n = ++set.vars.field_count;
    // A dialogue on this level keeps its own field count in its snapshot, which has to grow
    // together with the set's count.
    if (mask_dialog* context = levels[level].dialog)
        ++context->snapshot.field_count;
    const str_obj* caption =
        kind == field_kind_check || kind == field_kind_radio ? take_caption(set.caption[n], built) : nullptr;
    copy_desc(set.desc[n], set.desc_text[n], built, caption);
    set.var[n] = is_button_class(kind) && alt_variable ? field_var{alt_variable, nullptr} : value;
    set.tab_order[n] = n;
    set.tab_position[n] = n;
    set.option_text[n].set("", 0);
    set.option[n] = &set.option_text[n].obj;
    // Button-like fields added directly get their control here; collected fields get theirs from
    // the builder.
    if (is_button_class(kind))
        __fld_create_controls(0, set.var.data(), set.desc.data(), set.option.data(), n, set.tab_order.data(),
                              set.control_routine, set.control_context);
    return 0;
}

int __msk_install_fields(runtime_mask_set& set)
{
    const int count = levels[current_level].runtime_fields;
    for (int i = 1; i <= count; ++i) {
        // The limit is tested per field, so with capacity 4 and five collected fields the first
        // four are already copied when 6100 is returned.
        if (i > set.capacity)
            return rt_no_room;
        // The text is copied into the dialogue's own string, but the caption pointer still names
        // the collected caption, which must therefore stay untouched until the dialogue is over.
        copy_desc(set.desc[i], set.desc_text[i], set.collected_text[i], set.collected_desc[i].caption);
        set.var[i] = set.collected_var[i];
        const str_obj* option = set.collected_option[i];
        if (option && option->data && option->len > 0) {
            set.option[i] = set.option_text[i].set(option->data, option->len);
        } else {
            set.option_text[i].clear();
            // A missing or empty option text is replaced by the shared empty string, so the table
            // never holds null for an installed field.
            set.option[i] = &empty_str;
        }
        set.tab_order[i] = i;
        set.tab_position[i] = i;
    }
    return 0;
}

int __msk_run_fields(runtime_mask_set& set, int value)
{
    if (set.busy == 1)
        return rt_run_busy;
    const int level = current_level;
    if (!plain_window(level))
        return rt_run_no_window;
    if (levels[level].runtime_fields == 0)
        return rt_run_no_fields;
    // The slot is taken after the other checks, so their early returns have nothing to give back.
    const int slot = msk_registry_take(&set.busy);
    if (slot < 0)
        return rt_nesting_full;
    const run_guard guard(set, slot);
    // The result of the runner is not passed on; an answer has to reach the caller through the
    // set's routine callback.
    if (set.runner)
        set.runner(runtime_mask_number, value);
    else
        msk_runtime_runner(set);
    return 0;
}

int msk_runtime_runner(runtime_mask_set& set)
{
    set.vars.current_mask = runtime_mask_number;
    set.vars.current_field = 1;
    // The count stays 0 until the builder takes it from the level's collection.
    set.vars.field_count = 0;
    set.vars.field_skip = 0;
    set.vars.nav_request = 0;
    if (const int rc = __msk_install_fields(set))
        return rc;
    return __msk_run_dialog(dialog_nested, set.refs());
}

int msk_runtime_builder(runtime_mask_set& set, mask_dialog* context)
{
    dialog_vars& v = set.vars;
    v.current_mask = runtime_mask_number;
    v.field_skip = 0;
    v.nav_request = 0;
    v.master_key_field = v.master_file = 0;
    v.roll_row = v.roll_last_row = v.roll_first_pos = v.roll_last_pos = v.roll_current_row = 0;
    v.field_count = v.declared_count = levels[current_level].runtime_fields;
    // Called for its side effect on vars.tables; the returned references are not needed here.
    set.refs();  // the table references name the set's tables
    __fld_create_controls(1, set.var.data(), set.desc.data(), set.option.data(), set.vars.field_count,
                          set.tab_order.data(), set.control_routine, context);
    if (dialog_awaiting_install == context) {
        // Cleared before the install call, so the context is no longer marked as waiting while it
        // is being installed.
        dialog_awaiting_install = nullptr;
        __msk_install_dialog(context);
    }
    return 0;
}

} // namespace wolm
