// Focus state, enabling and values of the controls of fields.
#include "mask/ctl_state.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mask/ctl_create.h"
#include "mask/ctl_drawn.h"
#include "mask/ctl_geometry.h"
#include "mask/ctl_option.h"
#include "mask/field_desc.h"
#include "plat/control.h"
#include "plat/pump.h"
#include "plat/dc_sys_colour.h"
#include "runtime/con_colour.h"
#include "runtime/key_wait.h"
#include "win/field_kind.h"
#include "win/look_palette.h"
#include "win/util_grid.h"
#include "win/win_control_slot.h"
#include "win/win_key_hooks.h"
#include "win/win_level.h"
#include "win/win_private_msg.h"
#include "win/win_proc_state.h"
#include "runtime/num_convert.h"

namespace wolm {

// Drives field controls once they exist: focus, enabling, captions, and values in both directions
// between variable and window. Callers name a field by its tab position; tab_order turns that into
// a descriptor index and __fld_control_slot into a node of the level's control list. Focus changes
// go through __fld_control_state, which marks the node and installs or removes the keyboard hook
// for edit, list and scroll controls. One hook type and target are on record at a time, shared by
// all levels. Buttons, check boxes and radio buttons are first offered to the fld_drawn functions,
// and their windows are touched only when those decline.
int ctl_refocus = 1;
int ctl_select_on_entry = 1;
// Is 1 while __fld_sync_edit or __fld_sync_list_control writes a value to a control, so that code
// run by the change can tell it from typing.
int ctl_text_set_by_program = 0;
// Caret positions count from 1 here and from 0 in the edit window; __fld_get_caret and
// __fld_set_caret convert between them.
int caret_start = 0;
int caret_end = 0;

namespace {

// Given to __fld_control_slot as a callback, hence the untyped table. Descriptors are indexed from
// 1, and an index below that reads as a blank kind.
char kind_reader(const void* descs, int index)
{
    if (!descs || index < 1)
        return ' ';
    return fld_desc_char(static_cast<const field_desc*>(descs)[index], fd_kind);
}

int slot_of(int position, const field_desc* desc, const int* tab_order)
{
    return __fld_control_slot(position, desc, tab_order, kind_reader);
}

// The position is checked only against its lower bound, so callers must keep it within tab_order.
// Null tables, a level out of range and a field that is no control all give null.
control_node* node_on_level(int level, int position, const field_desc* desc, const int* tab_order)
{
    if (!desc || !tab_order || position < 1 || level < 0 || level >= win_level_slots)
        return nullptr;
    const int field = tab_order[position];
    if (field < 1 || !__fld_is_control(&desc[field]))
        return nullptr;
    control_node* n = win_control_at_slot(level, slot_of(position, desc, tab_order));
    // A caption node in the slot is no control of the field and counts as none.
    return n && n->kind != control_kind_caption ? n : nullptr;
}

// Posting lets the current focus change finish before the main window acts on the message. Without
// a main window the message is dropped.
void post_main(unsigned message, uintptr_t wparam, intptr_t lparam)
{
    if (levels[0].window != plat::no_window)
        plat::post_message(levels[0].window, message, wparam, lparam);
}

// 0 stands for kinds without a hook. __fld_install_kbhook ignores it, but __fld_remove_kbhook
// takes it as all types, so it must not be passed there for a single control.
int hook_type_of(const control_node& n)
{
    switch (n.kind) {
    case field_kind_edit: return n.multi_line == 'J' ? 4 : 3;
    case field_kind_combo: return n.editable ? 2 : 1;
    case field_kind_list: return 1;
    case field_kind_scroll: return 6;
    default: return 0;
    }
}

// Current keyboard hook and what it was installed for.
int current_hook_type = 0;
// Points into a level's control list without owning the node.
control_node* current_hook_target = nullptr;
// Indexed directly by hook type, 1 to 6, so entry 0 stays unused. The entries' addresses are
// handed to key_hook_set, which is why they are static.
key_hook_control hook_flags[7];

void store_selection(control_node& n)
{
    int s = 0, e = 0;
    if (plat::edit_selection(n.window, &s, &e))
        n.selection = (s & 0xFFFF) | ((e & 0xFFFF) << 16);
}

void apply_selection(const control_node& n)
{
    // The mask after the shift is needed because an end of 0x8000 or more makes the packed value
    // negative, and the shift would carry the sign down.
    plat::edit_set_selection(n.window, n.selection & 0xFFFF, (n.selection >> 16) & 0xFFFF);
    plat::edit_scroll_caret(n.window);
}

std::string trimmed_right(const char* text)
{
    std::string s = text ? text : "";
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Only the first ampersand counts: "&save" gives 'S', as 115 - 32 = 83. Without an ampersand, or
// with one as the last character, the result is a blank.
char accelerator_of(const std::string& caption)
{
    const size_t amp = caption.find('&');
    if (amp == std::string::npos || amp + 1 >= caption.size())
        return ' ';
    const char c = caption[amp + 1];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

void assign(str_obj* var, const std::string& text)
{
    if (var)
        __str_assign(var, __str_temp(text.c_str()));
}

} // namespace

control_node* fld_node_of_position(int position, const field_desc* desc, const int* tab_order)
{
    return node_on_level(current_level, position, desc, tab_order);
}

int __fld_enable(int on, int position, field_desc* desc, const int* tab_order, int count)
{
    if (!levels[current_level].control_list || !desc || !tab_order || position < 1 || position > count)
        return 1;
    // The flag is one character inside the descriptor's text, so a text too short to reach it is
    // left alone.
    const int field = tab_order[position];
    if (field < 1 || !desc[field].text || std::strlen(desc[field].text) <= static_cast<size_t>(fd_enabled))
        return 1;
    // Written before the node is looked up, so the descriptor changes even when the field has no
    // control on the current level.
    desc[field].text[fd_enabled] = on ? 'J' : 'N';
    if (control_node* n = fld_node_of_position(position, desc, tab_order); n && !fld_drawn_enable(*n, on != 0)) {
        plat::enable_window(n->window, on != 0);
        plat::control_refresh(n->window);
    }
    // The flag has to be 'J' by now, since __fld_button_state refuses to highlight a button marked
    // 'N'.
    if (fld_desc_char(desc[field], fd_kind) == field_kind_default_button)
        __fld_button_state(on, position, desc, tab_order, count);
    return 1;
}

int __fld_button_state(int on, int position, const field_desc* desc, const int* tab_order, int count)
{
    if (!desc || !tab_order || position < 1 || position > count || tab_order[position] < 1)
        return 1;
    const field_desc& d = desc[tab_order[position]];
    const char kind = fld_desc_char(d, fd_kind);
    // Only switching on is refused for a disabled button; switching off must still work, or the
    // highlight would stay on it.
    if (on && fld_desc_char(d, fd_enabled) == 'N')
        return 1;
    // One push button is highlighted at a time. When the button at position 5 is entered, an
    // enabled default button at position 3 loses its highlight first.
    if (on && is_push_button(kind)) {
        for (int p = 1; p <= count; ++p) {
            const int f = tab_order[p];
            if (p == position || f < 1)
                continue;
            if (fld_desc_char(desc[f], fd_kind) == field_kind_default_button &&
                fld_desc_char(desc[f], fd_enabled) == 'J')
                __fld_control_state(0, slot_of(p, desc, tab_order), field_kind_default_button, current_level);
        }
    }
    __fld_control_state(on ? 1 : 0, slot_of(position, desc, tab_order), kind, current_level);
    return 1;
}

// State 1 enters the control, 0 and 4 leave it, 2 asks whether a combo box is open, 3 opens and 5
// closes it. The result is 0 without a control or when the answer to 2 is no, else 1.
int __fld_control_state(int state, int slot, char kind, int level)
{
    control_node* n = win_control_at_slot(level, slot);
    if (!n || n->kind == control_kind_caption)
        return 0;
    (void)kind;
    const plat::Window w = n->window;
    const bool enter = state == 1;
    const bool leave = state == 0 || state == 4;
    switch (state) {
    case 2:
        return n->kind == field_kind_combo && plat::combo_dropped(w) ? 1 : 0;
    case 3:
        if (n->kind == field_kind_combo)
            plat::combo_show_dropdown(w, true);
        return 1;
    case 5:
        if (n->kind == field_kind_combo)
            plat::combo_show_dropdown(w, false);
        return 1;
    default:
        break;
    }
    if (!enter && !leave)
        return 1;
    // The node remembers its focus apart from the window, and __fld_restore_focus_state later
    // re-enters the controls marked here.
    n->focus = enter ? 1 : 0;
    switch (n->kind) {
    case field_kind_button:
    case field_kind_default_button:
        if (!fld_drawn_focus(*n, enter))
            plat::button_set_default(w, enter);
        break;
    case field_kind_check:
    case field_kind_radio:
        // A drawn control has no window to press or frame, so it leaves the switch early.
        if (fld_drawn_focus(*n, enter))
            break;
        plat::button_set_pressed(w, enter);
        post_main(wmu::focus_frame, static_cast<uintptr_t>(w), enter ? 1 : 0);
        break;
    case field_kind_edit:
        if (enter) {
            post_main(wmu::activate_level, static_cast<uintptr_t>(w), level);
            __fld_install_kbhook(hook_type_of(*n), n);
        } else {
            __fld_remove_kbhook(hook_type_of(*n));
            // Leaving a plain single-line field drops its selection and scrolls back to the start
            // of the text. Multi-line and rich fields keep their place.
            if (n->multi_line != 'J' && !n->rich_text) {
                plat::edit_set_selection(w, 0, 0);
                plat::edit_scroll_caret(w);
            }
        }
        break;
    case field_kind_list:
    case field_kind_combo:
        if (enter) {
            __fld_install_kbhook(hook_type_of(*n), n);
            // The hook call above checks app_active by itself; the posted message needs the check
            // here. An editable combo box is activated through its inner edit window.
            if (app_active)
                post_main(wmu::activate_level, static_cast<uintptr_t>(n->editable ? n->edit_window : w), level);
        } else {
            __fld_remove_kbhook(hook_type_of(*n));
            // The list is closed only on the combo box marked current.
            if (n->current && n->kind == field_kind_combo)
                plat::combo_show_dropdown(w, false);
        }
        break;
    case field_kind_scroll:
        if (enter) {
            post_main(wmu::activate_level, static_cast<uintptr_t>(w), level);
            __fld_install_kbhook(6, n);
        } else {
            __fld_remove_kbhook(6);
        }
        break;
    default:
        break;
    }
    // A control drawn by the program is no window of its own: entering it,
    // the level's window takes the keyboard from the edit field left for it
    // (what is typed on the drawn control would land in that field, and a
    // click into the field would find it focused already and not move the
    // cursor there).
    const bool drawn_entered = enter && w == plat::no_window;
    // State 4 leaves without moving the keyboard focus; state 0 moves it to the level's window
    // only while ctl_refocus is 1. If that window has the focus already, it is not set again.
    if (app_active && ((state == 0 && ctl_refocus == 1) || drawn_entered)) {
        const plat::Window level_window = levels[level].window;
        if (level_window != plat::no_window && plat::focus_window() != level_window)
            plat::set_focus(level_window);
    }
    return 1;
}

// The other nodes lose both marks, while the given node's focus flag stays as it was. A null node
// therefore clears the whole level.
void __fld_mark_current_control(int level, control_node* node)
{
    if (level < 0 || level >= win_level_slots)
        return;
    for (control_node* n = levels[level].control_list; n; n = n->next) {
        if (n == node) {
            n->current = 1;
        } else {
            n->current = 0;
            n->focus = 0;
        }
    }
}

void __fld_restore_focus_state(int level)
{
    if (level < 0 || level >= win_level_slots)
        return;
    int slot = 0;
    for (control_node* n = levels[level].control_list; n; n = n->next) {
        // Slots are places in the list counted from 1, so the count must go up before nodes
        // without focus are skipped, or later controls would get the wrong slot.
        ++slot;
        if (!n->focus)
            continue;
        const bool button = is_button_class(n->kind);
        const bool field = is_input_control(n->kind);
        // Buttons are re-entered on whatever level is given, input controls only on the current
        // one, because entering these installs the keyboard hook.
        if (button || (field && level == current_level))
            __fld_control_state(1, slot, n->kind, level);
    }
}

void __fld_flash_button(int position, const field_desc* desc, const int* tab_order)
{
    control_node* n = fld_node_of_position(position, desc, tab_order);
    if (!n || fld_drawn_flash(*n))
        return;
    const plat::Window w = n->window;
    // The button has to be released after the wait; nothing else here resets the pressed look.
    plat::button_set_pressed(w, true);
    __win_sleep(150, 1);
    plat::button_set_pressed(w, false);
}

void __fld_focus_frame(int on, plat::Window w)
{
    int level = 0;
    control_node* n = win_find_control_window(w, win_level_slots - 1, &level);
    // Only check boxes and radio buttons have this frame; a window that belongs to no control is
    // ignored.
    if (!n || (n->kind != field_kind_check && n->kind != field_kind_radio))
        return;
    if (on != 1) {
        plat::control_set_focus_frame(w, false, 0, 0);
        return;
    }
    plat::colour pen = plat::system_colour(plat::sys_colour::window_text);
    if (!n->standard_colours) {
        // The low four bits select the palette entry: 0x1E gives entry 14.
        const int bg = colour_class[3][1] & 0x0F;
        pen = plat::make_rgb(palette[bg].rgb[0], palette[bg].rgb[1], palette[bg].rgb[2]);
    }
    plat::control_set_focus_frame(w, true, pen, plat::check_mark_size() + 3);
}

// Sets the check mark and, with relayout, also takes the caption from the descriptor again.
// clear_focus only resets the node's flag and leaves the window's focus where it is.
void __fld_set_check(int clear_focus, int level, int checked, int position, const field_desc* desc,
                     const int* tab_order, int relayout)
{
    control_node* n = node_on_level(level, position, desc, tab_order);
    if (!n)
        return;
    if (clear_focus)
        n->focus = 0;
    if ((n->kind == field_kind_check || n->kind == field_kind_radio) && !fld_drawn_check(*n, checked != 0))
        plat::button_set_check(n->window, checked ? 1 : 0);
    if (!relayout || (n->kind != field_kind_check && n->kind != field_kind_radio))
        return;
    const field_desc& d = desc[tab_order[position]];
    // A drawn control takes its caption and accelerator and stops here, as there is no window to
    // move.
    if (fld_is_drawn(*n)) {
        const std::string caption = fld_caption(d);
        fld_drawn_caption(*n, caption);
        n->accelerator = accelerator_of(caption);
        return;
    }
    // The new pixel size goes into the node first, because the rectangle is then worked out from
    // the node.
    __fld_check_box_size(level, &n->pixel_height, &n->pixel_width, &d, nullptr, n);
    const plat::rect r = fld_control_rect(*n, level);
    plat::move_window(n->window, r.left, r.top, r.width(), r.height());
    const std::string caption = fld_caption(d);
    plat::control_set_text(n->window, caption);
    n->accelerator = accelerator_of(caption);
}

void __fld_set_button_caption(int position, const char* text, const field_desc* desc, const int* tab_order)
{
    control_node* n = fld_node_of_position(position, desc, tab_order);
    if (!n)
        return;
    std::string caption = text ? text : "";
    if (caption.size() > 511)
        caption.resize(511);
    while (!caption.empty() && caption.back() == ' ')
        caption.pop_back();
    // Leading blanks are cut for push buttons only, as in button_caption; trailing ones go for
    // other kinds too.
    if (is_push_button(n->kind)) {
        const size_t first = caption.find_first_not_of(' ');
        caption = first == std::string::npos ? std::string() : caption.substr(first);
    }
    if (!fld_drawn_caption(*n, caption))
        plat::control_set_text(n->window, caption);
    // Taken from the final caption, for drawn and window controls alike, so that the key matches
    // the text shown.
    n->accelerator = accelerator_of(caption);
}

void __fld_set_scrollbar(int position, const field_desc* desc, const char* value_text, const int* tab_order)
{
    control_node* n = fld_node_of_position(position, desc, tab_order);
    // The bar of a disabled field keeps its old range and position.
    if (!n || n->kind != field_kind_scroll || fld_desc_char(desc[tab_order[position]], fd_enabled) == 'N')
        return;
    const scroll_option o = fld_read_scroll_option(n->option && n->option->data ? n->option->data : "");
    const double value = value_text ? __num_val(value_text) : 0;
    // Clamped as a double before the cast, so a huge value cannot overflow the int: with a range
    // of 0 to 100, 130 becomes 100 and -5 becomes 0. A missing text counts as 0.
    const int clamped = static_cast<int>(std::max<double>(o.minimum, std::min<double>(value, o.maximum)));
    // A scroll bar's thumb stops one page short of its upper end, so the range is widened: maximum
    // 100 and page 10 set 109, and the thumb can still reach 100. A page of 0 leaves 100.
    plat::scroll_control_set(n->window, o.minimum, o.maximum + std::max(o.page, 1) - 1, o.page, clamped);
}

void __fld_set_static_text(int position, const field_desc* desc, const char* text, const int* tab_order)
{
    control_node* n = fld_node_of_position(position, desc, tab_order);
    if (!n || n->kind != field_kind_styled_text)
        return;
    const static_option t = fld_read_static_option(n->option && n->option->data ? n->option->data : "");
    // Trailing blanks would push centred or right-aligned text to the left, so they are cut for
    // those two only.
    const std::string shown = (t.align == 'Z' || t.align == 'R') ? trimmed_right(text) : std::string(text ? text : "");
    plat::control_set_text(n->window, shown);
    plat::control_refresh(n->window);
}

// Direction 0 takes the control's text into the variable, another value writes the variable to the
// control. Both end by applying the node's stored selection, so a rewrite does not lose the
// cursor.
void __fld_sync_edit(int level, int direction, int position, const field_desc* desc, str_obj* variable,
                     const int* tab_order)
{
    control_node* n = node_on_level(level, position, desc, tab_order);
    if (!n || n->kind != field_kind_edit || !variable)
        return;
    const bool fixed = fld_desc_char(desc[tab_order[position]], fd_fixed_width) == 'D';
    if (direction == 0) {
        store_selection(*n);
        // The text of a rich field is not read here; only its selection is stored.
        if (!n->rich_text) {
            const std::string text = plat::control_text(n->window);
            // Written in place, so the variable keeps its length: 6 characters into a length of 10
            // leave 4 blanks at the end.
            if (fixed && variable->data) {
                for (int i = 0; i < variable->len; ++i)
                    variable->data[i] = i < static_cast<int>(text.size()) ? text[static_cast<size_t>(i)] : ' ';
            } else {
                assign(variable, text);
            }
        }
    } else {
        std::string text = variable->data ? std::string(variable->data, static_cast<size_t>(variable->len)) : "";
        // The blanks that fill up a fixed-length value stay out of the control.
        if (fixed)
            text = trimmed_right(text.c_str());
        ctl_text_set_by_program = 1;
        if (n->rich_text) {
            // The stream callback uses up the text it is given, so it works on a copy and the
            // variable stays intact.
            std::string buffer = text;
            buffer.push_back('\0');
            str_obj cookie{static_cast<int32_t>(text.size()), static_cast<int32_t>(text.size()), buffer.data()};
            plat::rich_stream_in(n->window, __fld_richedit_stream_in, &cookie);
        } else {
            plat::control_set_text(n->window, text);
        }
        ctl_text_set_by_program = 0;
    }
    apply_selection(*n);
}

// Mode 0 reads the control, another mode writes to it. A result of 0 means there is no such
// control or no variable; a value that matches no entry still returns 1.
int __fld_sync_list_control(int level, int mode, int position, const field_desc* desc, str_obj* variable,
                            const int* tab_order)
{
    control_node* n = node_on_level(level, position, desc, tab_order);
    if (!n || (n->kind != field_kind_combo && n->kind != field_kind_list) || !variable)
        return 0;
    // An editable combo box's edit field keeps the end of its selection and
    // is selected from its first character to there afterwards.
    const bool editable = n->kind == field_kind_combo && n->editable;
    int selection_end = 0;
    if (editable)
        plat::edit_selection(n->window, nullptr, &selection_end);
    if (mode == 0) {
        // The control's text: an editable combo box's edit text, else the
        // selected entry; with no entry selected the variable stays.
        std::string text;
        if (editable) {
            text = plat::control_text(n->window);
            plat::edit_set_selection(n->window, 0, selection_end);
        } else {
            const int selected = plat::list_selection(n->window);
            if (selected < 0)
                return 1;
            text = plat::list_item(n->window, selected);
        }
        const field_desc& d = desc[tab_order[position]];
        if (fld_desc_char(d, fd_fixed_width) == 'D' && variable->data) {
            // A date field keeps its length: the text is written over its
            // characters, blanks after a shorter one, a longer one cut.
            for (int32_t i = 0; i < variable->len; ++i)
                variable->data[i] = i < static_cast<int32_t>(text.size()) ? text[static_cast<size_t>(i)] : ' ';
        } else {
            assign(variable, text);
        }
        return 1;
    }
    // The value to the control: entries are compared with the whole value
    // exactly (case and blanks count); a longer entry is no match.
    const std::string value = variable->data ? std::string(variable->data, static_cast<size_t>(variable->len))
                                             : std::string();
    ctl_text_set_by_program = 1;
    if (editable)
        plat::control_set_text(n->window, value);
    int match = -1;
    // The loop ends at the first match, so of equal entries the topmost is selected.
    for (int i = 0; i < plat::list_count(n->window) && match < 0; ++i)
        if (plat::list_item(n->window, i) == value)
            match = i;
    const bool several =
        n->kind == field_kind_list && fld_read_list_option(n->option ? n->option->data : "").extended;
    // With extended selection the match joins what is already selected, so repeated calls can mark
    // several entries. A combo box without a match keeps its selection.
    if (match >= 0 && several)
        plat::list_add_selection(n->window, match);
    else if (match >= 0 || n->kind == field_kind_list)
        plat::list_set_selection(n->window, match);  // a list box without the value shows no selection
    if (editable)
        plat::edit_set_selection(n->window, 0, selection_end);
    ctl_text_set_by_program = 0;
    return 1;
}

// Hands out the text piece by piece and shortens it each time: 10 characters with a size of 5 go
// as 4, 4 and 2. The next call finds nothing left, sets the count to 0 and returns
// ctl_stream_failed.
int __fld_richedit_stream_in(void* cookie, char* buffer, int size, int* count)
{
    auto* text = static_cast<str_obj*>(cookie);
    if (!text || !text->data || text->len <= 0 || size < 2) {
        if (count)
            *count = 0;
        return ctl_stream_failed;
    }
    const int n = std::min(text->len, size - 1);
    std::memcpy(buffer, text->data, static_cast<size_t>(n));
    // The rest moves to the front so that the next call starts there again; source and target can
    // overlap, which memcpy does not allow.
    std::memmove(text->data, text->data + n, static_cast<size_t>(text->len - n));
    text->len -= n;
    // At least one character was taken, so the zero lands inside the old text and needs no extra
    // room.
    text->data[text->len] = '\0';
    if (count)
        *count = n;
    return 0;
}

void __fld_select_all(int level, int position, const field_desc* desc, const int* tab_order)
{
    control_node* n = node_on_level(level, position, desc, tab_order);
    if (!n || n->kind != field_kind_edit || !ctl_select_on_entry || n->read_only || n->rich_text)
        return;
    // Start 0 and end 0xFFFF cover any text up to 65535 characters. The selection is posted, so it
    // is made after the messages already waiting.
    n->selection = 0xFFFF << 16;
    post_main(wmu::edit_select, static_cast<uintptr_t>(n->window), n->selection);
}

void __fld_get_caret(int position, const field_desc* desc, const int* tab_order)
{
    control_node* n = fld_node_of_position(position, desc, tab_order);
    if (!n || n->kind != field_kind_edit)
        return;
    int s = 0, e = 0;
    plat::edit_selection(n->window, &s, &e);
    // A cursor before the first character reads as 1. If the window reports nothing, both values
    // become 1.
    caret_start = s + 1;
    caret_end = e + 1;
    n->selection = (s & 0xFFFF) | ((e & 0xFFFF) << 16);
}

void __fld_set_caret(int position, const field_desc* desc, const int* tab_order)
{
    control_node* n = fld_node_of_position(position, desc, tab_order);
    if (!n || n->kind != field_kind_edit)
        return;
    // caret_start 5 goes to offset 4, while 0 and 1 both mean the start. Both ends get the same
    // offset, so an existing selection is dropped.
    const int at = std::max(0, caret_start - 1);
    plat::edit_set_selection(n->window, at, at);
    plat::edit_scroll_caret(n->window);
    n->selection = (at & 0xFFFF) | ((at & 0xFFFF) << 16);
}

void __fld_install_kbhook(int type, control_node* target)
{
    // No hook is installed while the application is inactive; type 5 and numbers outside 1 to 6
    // are ignored.
    if (!app_active || type < 1 || type > 6 || type == 5)
        return;
    current_hook_type = type;
    current_hook_target = target;
    key_hook_set(type, &hook_flags[type]);
}

namespace {

int away_hook_type = 0;
control_node* away_hook_target = nullptr;

// Compares addresses without reading the target, so it also works for a node that has been freed
// since.
bool on_current_level(const control_node* target)
{
    for (const control_node* n = levels[current_level].control_list; n; n = n->next)
        if (n == target)
            return true;
    return false;
}

} // namespace

void fld_kbhook_away()
{
    // Saved before the removal, which clears the current type and target.
    away_hook_type = current_hook_type;
    away_hook_target = current_hook_target;
    __fld_remove_kbhook(0);
}

void fld_kbhook_back()
{
    const int type = away_hook_type;
    control_node* target = away_hook_target;
    // Cleared before the hook goes back, so a second call without another fld_kbhook_away does
    // nothing.
    away_hook_type = 0;
    away_hook_target = nullptr;
    // A hook whose control is no longer on the current level stays off; one installed without a
    // target needs no such check.
    if (type != 0 && (target == nullptr || on_current_level(target)))
        __fld_install_kbhook(type, target);
}

void __fld_remove_kbhook(int type)
{
    // The record is cleared whatever type is given, even if another type was current.
    current_hook_type = 0;
    current_hook_target = nullptr;
    if (type == 0) {
        for (int t : key_hook_types)
            key_hook_set(t, nullptr);
    } else if (type >= 1 && type <= 6) {
        key_hook_set(type, nullptr);
    }
}

} // namespace wolm
