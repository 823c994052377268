// The message and question dialog: sizing, the window, the text, the
// button mask and its dialogue.
#include "mask/msg_box.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mask/ctl_create.h"
#include "mask/ctl_drawn.h"
#include "mask/display_redisplay.h"
#include "mask/edit_bound.h"
#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "mask/rt_mask_registry.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/print_stmt.h"
#include "win/grid_paint_text.h"
#include "win/keybar_bind.h"
#include "win/keybar_refresh.h"
#include "win/keybar_state.h"
#include "win/look_colours.h"
#include "win/look_query.h"
#include "win/picture_items.h"
#include "win/util_grid.h"
#include "win/win_activate.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_hooks.h"
#include "win/win_level.h"
#include "win/win_main_proc.h"
#include "win/win_open.h"

namespace wolm {

int msg_box_result = 0;
int msg_box_open = 0;

namespace {

constexpr int routine_choose = 1;
constexpr int routine_nothing = 2;
constexpr int routine_previous = 3;

// The editor functions the dialog switches off, by their key-bar icon
// number, and the field editor's own locks of the same functions.
constexpr int off_icons[4] = {1, 2, 12, 13};
// The editor functions these icons belong to (the key bar refreshes by function).
constexpr int off_functions[4] = {1, 2, 13, 15};
constexpr int off_switches[3] = {fn_key_help, fn_field_help, fn_screen_colours};

// The button option texts, kept from call to call.
std::string option_text[msg_box_max_buttons + 1];
str_obj option_obj[msg_box_max_buttons + 1];

// What __msg_box_restore puts back.
struct restore_record {
    bool pending = false;
    int colour4[2] = {};
    int icon_enabled[4] = {};
    int switch_on[3] = {};
    int input_end = 1;
};
restore_record to_restore;

// One running dialog: its mask state, tables and button texts.
struct dialog_call {
    int result = 0;  // this dialog's answer (msg_box_result shows the latest)
    dialog_vars vars = dialog_vars_at(1, 0);

    std::string desc_text[msg_box_max_buttons + 1];
    field_desc desc[msg_box_max_buttons + 1];
    std::string caption[msg_box_max_buttons + 1];
    str_obj caption_obj[msg_box_max_buttons + 1];
    field_var var[msg_box_max_buttons + 1];
    str_obj* option[msg_box_max_buttons + 1] = {};
    int tab_order[msg_box_max_buttons + 1] = {};
    int tab_position[msg_box_max_buttons + 1] = {};

    int fkey_routines[fkey_slot_count] = {};
    char* fkey_texts[fkey_slot_count] = {};

    ~dialog_call()
    {
        for (char*& t : fkey_texts) {
            std::free(t);
            t = nullptr;
        }
    }
};

dialog_call* active = nullptr;

// A press the window layer hands over as a call-back runs the button's exit
// routine through the dialog's dispatcher.
void press_callback(int routine) { __msg_box_dispatch(routine); }

double measure_cells(std::string_view text, int font_class, double zoom)
{
    return __win_text_width_cells(text, font_class, zoom);
}

std::string_view view(const str_obj* s)
{
    return s && s->data ? std::string_view(s->data, static_cast<size_t>(s->len)) : std::string_view();
}

// Switches the functions off and records what to restore. A dialog opened
// while another one runs finds them off already and leaves the record to
// the outer one: false then.
bool switch_off_editor_functions()
{
    if (to_restore.pending)
        return false;
    to_restore.pending = true;
    to_restore.colour4[0] = colour_class[4][0];
    to_restore.colour4[1] = colour_class[4][1];
    for (int i = 0; i < 4; ++i) {
        to_restore.icon_enabled[i] = editor_key_enabled[off_icons[i]];
        editor_key_enabled[off_icons[i]] = 0;
    }
    for (int i = 0; i < 3; ++i) {
        to_restore.switch_on[i] = mask_options.edit_fn_switches[off_switches[i]];
        mask_options.edit_fn_switches[off_switches[i]] = 0;
    }
    to_restore.input_end = mask_options.opt_input_end_key;
    mask_options.opt_input_end_key = 0;
    for (int function : off_functions)
        __fk_refresh_key(function);
    return true;
}

// The settings the dialog changes for its time and puts back at its end.
struct saved_settings {
    int print_font = look_print_font;
    int print_style = look_print_style;
    int line_height = con_line_height;
    int print_colour[3] = {};
    int anchor_mode_value = anchor_mode;
    int anchor_placement_value = anchor_placement;
    int32_t font_zoom = ini_settings.gr_fontwidth;
    mask_switch_fn mask_switch = mask_switch_hook;
    int level = current_level;
    // The editor the box was shown over (a question of the key reader:
    // the end or a menu command asked about) waits again once it closes.
    int awaiting = awaiting_input;
    mutable bool restored = false;

    saved_settings()
    {
        const int* c = win_gui_colour(gui_print_text);
        for (int k = 0; k < 3; ++k)
            print_colour[k] = c ? c[k] : -1;
    }
    // A menu command that abandons the action running the dialog unwinds
    // through it: the settings are put back then too.
    ~saved_settings() { put_back(); }
    saved_settings(const saved_settings&) = delete;
    saved_settings& operator=(const saved_settings&) = delete;

    void put_back() const
    {
        if (restored)
            return;
        restored = true;
        look_print_font = print_font;
        look_print_style = print_style;
        con_line_height = line_height;
        __win_set_gui_colour(gui_print_text, print_colour[0], print_colour[1], print_colour[2]);
        anchor_mode = anchor_mode_value;
        anchor_placement = anchor_placement_value;
        ini_settings.gr_fontwidth = font_zoom;
        mask_switch_hook = mask_switch;
        awaiting_input = awaiting;
    }
};

// Prints the text pieces into the window, wrapped as the layout counted them.
void print_text(const msg_box_request& q, const msg_box_layout& l, bool picture_left_or_none)
{
    const double start_row = picture_left_or_none ? 2 : static_cast<int>(l.pic_rows + 2);
    const double column = picture_left_or_none ? l.pic_cols + 2 : 2;
    int row = static_cast<int>(start_row);
    double y = start_row;
    for (std::string_view line : msg_box_lines(q.text, q.separator)) {
        std::string_view rest = line;
        for (;;) {
            if (row > l.last_text_row)
                return;
            const msg_piece p = msg_box_next_piece(rest, l.max_width, q.measure, q.font_class, q.zoom);
            {
                const pool_frame frame;
                __con_locate_real(y, column, con_cursor_type);
                str_obj* item = str_temp_n(p.text.data(), static_cast<int32_t>(p.text.size()));
                __ch_print_item(-1, "", 0, item, ";");
            }
            y += q.zoom;
            ++row;
            if (p.kind == msg_piece_kind::whole)
                break;
            rest = p.rest;
        }
    }
}

// A button's caption: its piece of the list, "&OK" for an empty list.
std::string button_caption(std::string_view captions, char separator, int index)
{
    return captions.empty() ? std::string("&OK") : std::string(msg_box_piece(captions, separator, index));
}

// The buttons' width in cells: the width asked for, or wider where a
// caption would not be shown whole in it, but never so wide that the
// buttons no longer fit the screen in two rows: a question that cannot be
// shown must not come of a caption that is long.
int widest_button(std::string_view captions, std::string_view styles, char separator, int count, int width,
                  double button_height)
{
    const int per_row = count > 1 ? (count + 1) / 2 : 1;
    // A row of n buttons takes n widths, 3 cells between them and 4 around.
    const int most = std::max(width, (win_columns_shown() - 1 - 4 - (per_row - 1) * 3) / per_row);
    int widest = width;
    for (int i = 0; i < count; ++i) {
        const std::string option = msg_box_option_text(msg_box_piece(styles, separator, i), button_height);
        widest = fld_button_cells(option.c_str(), button_caption(captions, separator, i), widest, most);
    }
    return widest;
}

// The button fields: descriptors, captions as their variables, option texts.
void declare_buttons(dialog_call& c, const msg_box_layout& l, std::string_view captions, std::string_view styles,
                     char separator, int button_width, double button_height)
{
    c.vars.field_count = c.vars.declared_count = static_cast<int>(l.buttons.size());
    for (int i = 1; i <= msg_box_max_buttons; ++i) {
        c.tab_order[i] = i;
        c.tab_position[i] = i;
    }
    for (int i = 1; i <= c.vars.field_count; ++i) {
        const msg_button_place& b = l.buttons[static_cast<size_t>(i - 1)];
        c.desc_text[i] = msg_box_button_desc(b.row, b.column, button_width);
        c.desc[i].text = c.desc_text[i].data();
        c.caption[i] = button_caption(captions, separator, i - 1);
        c.caption_obj[i].data = c.caption[i].data();
        c.caption_obj[i].len = static_cast<int32_t>(c.caption[i].size());
        c.caption_obj[i].capacity = static_cast<int32_t>(c.caption[i].size());
        c.var[i].text = &c.caption_obj[i];
        option_text[i] = msg_box_option_text(msg_box_piece(styles, separator, i - 1), button_height);
        option_obj[i].data = option_text[i].data();
        option_obj[i].len = static_cast<int32_t>(option_text[i].size());
        option_obj[i].capacity = static_cast<int32_t>(option_text[i].size());
        c.option[i] = &option_obj[i];
    }
    c.vars.tables = mask_tables{c.desc, c.option, c.var, c.tab_order, c.tab_position};
}

mask_dialog_refs dialog_refs(dialog_call& c)
{
    return {c.vars,
            {__msg_box_dispatch, __msg_box_build, msg_box_help, __msg_box_nop, c.fkey_routines, c.fkey_texts}};
}

// Opens the dialog's window level; false when the window stack refused it.
bool open_window(const msg_box_layout& l, const str_obj* title, int colour_class_number, int unused,
                 const int background[3])
{
    __con_color_class(colour_class_number);
    if (con_background == 7) {
        colour_class[4][0] = 0;
        colour_class[4][1] = 3;
    } else {
        colour_class[4][0] = 0;
        colour_class[4][1] = 7;
    }
    anchor_background = 1;
    for (int k = 0; k < 3; ++k)
        anchor_background_rgb[k] = background[k];
    const std::string caption(view(title));
    const int opened = __win_open(0, 1, l.height, l.width, colour_class_number, unused, caption.c_str(), 0);
    anchor_background = 0;
    for (int& k : anchor_background_rgb)
        k = -1;
    return opened == 1;
}

} // namespace

int __msg_box_restore()
{
    if (to_restore.pending) {
        colour_class[4][0] = to_restore.colour4[0];
        colour_class[4][1] = to_restore.colour4[1];
        for (int i = 0; i < 4; ++i) {
            if (to_restore.icon_enabled[i] != 1)
                continue;
            editor_key_enabled[off_icons[i]] = 1;
            __fk_refresh_key(off_functions[i]);
        }
        for (int i = 0; i < 3; ++i)
            if (to_restore.switch_on[i] == 1)
                mask_options.edit_fn_switches[off_switches[i]] = 1;
        mask_options.opt_input_end_key = to_restore.input_end;
        to_restore.pending = false;
    }
    msg_box_open = 0;
    return 1;
}

int __msg_box(const str_obj* title, const str_obj* text, const str_obj* captions, const str_obj* styles,
              const str_obj* separator, const str_obj* picture, int picture_above, int default_button,
              int font_class, double zoom, double button_height, int button_width, int colour_class_number,
              int unused, int closable, int text_red, int text_green, int text_blue, int back_red, int back_green,
              int back_blue)
{
    const pool_frame frame;
    dialog_call call;
    struct active_scope {
        dialog_call* outer = active;
        ~active_scope() { active = outer; }
    } scope;
    active = &call;
    const saved_settings saved;

    anchor_mode = 0;
    anchor_placement = 0;
    if (zoom == 1.0)
        zoom = 1.01;
    ini_settings.gr_fontwidth = 0;
    const bool outermost = switch_off_editor_functions();
    msg_box_open = 1;
    if (font_class < 0 || font_class > 8)
        font_class = 0;
    const std::string_view sep_text = view(separator);
    const char sep = sep_text.empty() ? ';' : sep_text[0];

    msg_box_request q;
    q.text = view(text);
    q.separator = sep;
    const std::string_view caption_list = view(captions);
    q.button_count = 1;
    for (char ch : caption_list)
        q.button_count += ch == sep ? 1 : 0;
    q.font_class = font_class;
    q.zoom = zoom;
    q.button_height = button_height;
    q.button_width = widest_button(caption_list, view(styles), sep, q.button_count, button_width, button_height);
    q.has_picture = picture && picture->len > 0;
    q.picture_above = picture_above != 0;
    if (q.has_picture) {
        int h = 0, w = 0;
        q.picture_loaded = __win_picture_size(picture, &h, &w) == 0;
        q.picture_width = w;
        q.picture_height = h;
    }
    q.cell_width = cell_width;
    q.cell_height = cell_height;
    // No wider than the screen shows: a message the user scrolls sideways
    // to read is not read.
    q.screen_cols = win_columns_shown();
    q.screen_rows = screen_rows;
    q.win_pos_col = win_pos_col;
    q.measure = measure_cells;

    __win_set_gui_colour(gui_print_text, text_red, text_green, text_blue);
    const msg_box_layout layout = msg_box_compute(q);
    call.result = layout.result;
    const int background[3] = {back_red, back_green, back_blue};
    if (layout.result == 0 && !open_window(layout, title, colour_class_number, unused, background))
        call.result = msg_box_too_wide;  // the window stack refused the level
    if (call.result == 0) {
        const bool picture_left_or_none = !q.has_picture || !q.picture_above;
        if (q.has_picture) {
            const double column = q.picture_above ? (layout.width - layout.pic_exact) / 2 + 1 : 2;
            __win_show_picture(2, column, 0, 0, 0, 0, picture);
        }
        declare_buttons(call, layout, caption_list, view(styles), sep, q.button_width, button_height);

        look_print_font = font_class;
        look_print_style = -1;
        __win_set_text_zoom(zoom);
        print_text(q, layout, picture_left_or_none);

        // The dialogue.
        call.result = 0;
        msg_box_result = 0;
        ini_settings.gr_fontwidth = saved.font_zoom;
        __win_set_text_zoom(1.0);
        if (win_dialog_hooks.remove_kbhook)
            win_dialog_hooks.remove_kbhook(0);
        mask_switch_hook = __msg_box_nop;
        call.vars.nav_request = 0;
        call.vars.current_mask = 1;
        call.vars.current_field = default_button >= 1 && default_button <= call.vars.field_count ? default_button : 1;
        __fk_define_key(slot_exit, call.fkey_routines, call.fkey_texts, closable ? -1 : routine_nothing, "");
        for (int slot : {slot_left, slot_up, slot_shift_tab})
            __fk_define_key(slot, call.fkey_routines, call.fkey_texts, routine_previous, "");
        {
            // The key bar takes no press while the dialog is open; a menu
            // command that abandons the dialog leaves through here too.
            struct bar_kept_off {
                bar_kept_off() { ++fk_modal_dialogs; }
                ~bar_kept_off() { --fk_modal_dialogs; }
            } kept_off;
            __msk_run_dialog(dialog_main, dialog_refs(call));
        }
        __win_close(0);
    }

    if (outermost)
        __msg_box_restore();
    saved.put_back();
    if (current_level != saved.level)
        __win_activate_level(saved.level);
    msg_box_result = call.result;
    return call.result;
}

int __msg_box_build(int mask_index, mask_dialog* context)
{
    if (mask_index != 1 || !active)
        return -1;
    dialog_call& c = *active;
    __con_locate(1, 1, con_cursor_type);
    c.vars.current_mask = 1;
    c.vars.master_key_field = 0;
    c.vars.master_file = 0;
    __fld_create_controls(1, c.var, c.desc, c.option, c.vars.field_count, c.tab_order, press_callback, context);
    __msk_install_dialog(context);
    __msk_redisplay(0);
    return 0;
}

int __msg_box_choose()
{
    if (!active)
        return 1;
    dialog_call& c = *active;
    const mask_dialog* d = current_level >= 0 && current_level < win_level_slots ? levels[current_level].dialog
                                                                                  : nullptr;
    c.result = d && d->refs.current_field ? *d->refs.current_field : c.vars.current_field;
    msg_box_result = c.result;
    c.vars.nav_request = 1;
    c.vars.current_mask = 0;
    return 1;
}

int __msg_box_previous()
{
    if (!active)
        return 1;
    dialog_call& c = *active;
    c.vars.current_field = c.vars.current_field <= 1 ? c.vars.field_count : c.vars.current_field - 1;
    c.vars.nav_request = 1;
    return 1;
}

int __msg_box_dispatch(int routine)
{
    switch (routine) {
    case routine_choose: __msg_box_choose(); break;
    case routine_previous: __msg_box_previous(); break;
    case routine_nothing: __msg_box_nop(0); break;
    default: break;
    }
    return 1;
}

const char* msg_box_help(int, int, int) { return ""; }

int __msg_box_nop(int) { return 1; }

} // namespace wolm
