// The field controls' answers to the window layer: finding a control by
// identifier, focus tracking, hooks, the focus frame, edit selections, and
// the values a click on a check box, radio button, list or edit brings.
#include <cstring>
#include <string>

#include "mask/ctl_create.h"
#include "mask/ctl_drawn.h"
#include "mask/ctl_state.h"
#include "mask/field_desc.h"
#include "mask/mask_state.h"
#include "plat/control.h"
#include "win/field_kind.h"
#include "win/win_control.h"
#include "win/win_hooks.h"
#include "win/win_level.h"
#include "win/win_proc_state.h"

namespace wolm {
namespace {

// A control identifier is 6000 + 512 * level + field, so field 5 of level 2 is 7029. Field numbers
// must stay below 512, or they would run into the next level's range.
constexpr int control_id_base = 6000;

void fill_ref(control_node* n, int level, control_ref* out)
{
    out->kind = n->kind;
    out->level = level;
    // Undoes the identifier: 7029 on level 2 gives 7029 - 6000 - 1024 = 5.
    out->field = n->id - control_id_base - 512 * level;
    out->multi_line = n->multi_line == 'J';
    out->drop_list = n->editable != 0;
    out->callback = n->callback;
    out->argument = n->exit_routine;
    // The reference carries the list node itself, which node_of casts back, so it must not be used
    // after the node is destroyed.
    out->node = n;
}

bool find(int id, int low, int high, bool from_top, control_ref* out)
{
    control_node* n = win_find_control_id(id, low, high, from_top);
    if (!n || !out)
        return false;
    // The level comes from the identifier, not from the searched range: (7029 - 6000) / 512 = 2.
    fill_ref(n, (id - control_id_base) / 512, out);
    return true;
}

control_node* node_of(const control_ref& c) { return static_cast<control_node*>(c.node); }

void mark_current(const control_ref& c) { __fld_mark_current_control(c.level, node_of(c)); }

void clear_current(const control_ref& c)
{
    if (control_node* n = node_of(c))
        n->current = 0;
}

void install_hook(int type, const control_ref& c) { __fld_install_kbhook(type, node_of(c)); }

void button_state(int level) { __fld_restore_focus_state(level); }

str_obj* variable_of(const control_node& n)
{
    // The field number is the index into the node's variable table. A node without a table gives
    // null, which the callers take as nothing to do.
    return n.var_table ? n.var_table[n.field].text : nullptr;
}

void toggle_check(const control_ref& c)
{
    control_node* n = node_of(c);
    str_obj* var = n ? variable_of(*n) : nullptr;
    if (!var)
        return;
    // Both "X" and "J" count as checked, but only "X" or a blank is written back: a variable
    // holding "J" goes to blank and then to "X". An empty variable counts as unchecked.
    const bool on = var->data && var->len > 0 && (var->data[0] == 'X' || var->data[0] == 'J');
    __str_assign(var, __str_temp(on ? " " : "X"));
    // A drawn check box has no window, so the drawn object is tried first and the window is
    // touched only when the node turns out to be a standard control.
    if (!fld_drawn_check(*n, !on))
        plat::button_set_check(n->window, on ? 0 : 1);
}

// A radio button stores its value; every radio of the level that shows the
// same variable is checked when its value is the variable's.
void select_radio(const control_ref& c)
{
    control_node* n = node_of(c);
    str_obj* var = n ? variable_of(*n) : nullptr;
    if (!var || !n->desc)
        return;
    // The button's value is cell 17 of its descriptor, or a blank when the descriptor ends before
    // that cell.
    const char value[2] = {std::strlen(n->desc) > 17 ? n->desc[17] : ' ', 0};
    __str_assign(var, __str_temp(value));
    // The group is found by comparing the variable's address, not its text, so two variables with
    // equal contents do not join their buttons. The length test keeps cell 17 readable, and
    // fld_drawn_check comes last because it already changes a drawn button; only its false leads
    // to the window call.
    for (control_node* r = levels[c.level].control_list; r; r = r->next)
        if (r->kind == field_kind_radio && r->var_table && variable_of(*r) == var && r->desc &&
            std::strlen(r->desc) > 17 && !fld_drawn_check(*r, r->desc[17] == value[0]))
            plat::button_set_check(r->window, r->desc[17] == value[0] ? 1 : 0);
}

void sync_with_variable(const control_ref& c)
{
    control_node* n = node_of(c);
    str_obj* var = n ? variable_of(*n) : nullptr;
    // The sync calls need the descriptor table and the tab order, so a node lacking either is left
    // alone.
    if (!var || !n->desc_table || !n->tab_order)
        return;
    // Kinds other than an edit take the list path; the caller decides for which controls this is
    // called.
    if (n->kind == field_kind_edit)
        __fld_sync_edit(c.level, 0, n->position, n->desc_table, var, n->tab_order);
    else
        __fld_sync_list_control(c.level, 0, n->position, n->desc_table, var, n->tab_order);
}

bool filling_list() { return ctl_text_set_by_program != 0; }

bool focused(plat::Window* parent, int* id, intptr_t* control)
{
    int level = 0;
    const plat::Window f = plat::focus_window();
    // The level is an output of the search, because the focused control may belong to another
    // level than the current one.
    control_node* n = win_find_control_window(f, current_level, &level);
    if (!n)
        return false;
    if (parent) *parent = levels[level].window;
    if (id) *id = n->id;
    if (control) *control = static_cast<intptr_t>(n->window);
    return true;
}

void focus_frame(intptr_t control, int draw) { __fld_focus_frame(draw, static_cast<plat::Window>(control)); }

int edit_select(intptr_t control, int start, int end)
{
    const auto w = static_cast<plat::Window>(control);
    // The handle arrives as a plain integer, so it is checked to be a control, and then an edit or
    // rich edit, before any edit call. Anything else gives -1.
    if (!plat::is_control(w))
        return -1;
    const plat::control_kind k = plat::control_kind_of(w);
    if (k != plat::control_kind::edit && k != plat::control_kind::rich_edit)
        return -1;
    // An end of 0xFFFF is passed on as -1.
    plat::edit_set_selection(w, start, end == 0xFFFF ? -1 : end);
    plat::edit_scroll_caret(w);
    int s = 0, e = 0;
    // The selection is read back because the control may have limited the requested positions.
    // caret_start counts from 1, so an end of 4 stores 5 while 4 is returned.
    plat::edit_selection(w, &s, &e);
    caret_start = e + 1;
    return e;
}

// The default button of the current level's mask, by field number.
void mark_default_button(int field)
{
    // The first node with this field number that is no caption and has both tables is used; if
    // there is none, nothing changes.
    for (control_node* n = levels[current_level].control_list; n; n = n->next)
        if (n->field == field && n->kind != control_kind_caption && n->desc_table && n->tab_order) {
            int count = 0;
            // The count handed on is the highest position on the level, not the number of nodes,
            // so captions and gaps in the numbering do not distort it.
            for (control_node* m = levels[current_level].control_list; m; m = m->next)
                count = m->position > count ? m->position : count;
            __fld_button_state(1, n->position, n->desc_table, n->tab_order, count);
            return;
        }
}

void reset_pressed(int level)
{
    if (level < 0 || level >= win_level_slots)
        return;
    for (control_node* n = levels[level].control_list; n; n = n->next)
        if (is_button_class(n->kind))
            if (plat::button_pressed(n->window) && !n->focus)
                plat::button_set_pressed(n->window, false);
}

void destroy_controls() { __fld_destroy_controls(); }

} // namespace

void fld_install_controls()
{
    // The window layer reaches the field controls only through these function tables, so this has
    // to run before it makes use of them. Each entry must keep the signature its table declares.
    win_control_service_table& s = win_control_services;
    s.find = find;
    s.hook_away = fld_kbhook_away;
    s.hook_back = fld_kbhook_back;
    s.mark_current = mark_current;
    s.clear_current = clear_current;
    s.install_hook = install_hook;
    s.remove_hook = __fld_remove_kbhook;
    s.button_state = button_state;
    s.toggle_check = toggle_check;
    s.select_radio = select_radio;
    s.sync_with_variable = sync_with_variable;
    s.filling_list = filling_list;
    s.focused = focused;
    s.focus_frame = focus_frame;
    s.edit_select = edit_select;
    win_dialog_hooks.destroy_controls = destroy_controls;
    win_dialog_hooks.remove_kbhook = __fld_remove_kbhook;
    win_services.relayout = __fld_relayout;
    win_services.reset_pressed = reset_pressed;
    mask_hooks.mark_default_button = mark_default_button;
}

} // namespace wolm
