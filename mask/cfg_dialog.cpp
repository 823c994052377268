// The configuration dialog's frame: its start and end, what it saves and
// puts back, the nested dialogues of its masks, the tab strip and the
// routine dispatcher.
#include "mask/cfg_dialog.h"
#include "mask/cfg_layout.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "mask/ctl_create.h"
#include "mask/ctl_state.h"
#include "mask/display_redisplay.h"
#include "mask/edit_bound.h"
#include "mask/field_order.h"
#include "mask/label_draw.h"
#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "mask/mask_state.h"
#include "mask/queue_refresh.h"
#include "mask/rt_mask_registry.h"
#include "mask/tile_menu.h"
#include "runtime/con_screen.h"
#include "runtime/config_file.h"
#include "runtime/config_settings.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/str_obj.h"
#include "runtime/str_var.h"
#include "win/box_list.h"
#include "win/click_reach.h"
#include "win/field_kind.h"
#include "win/keybar_bind.h"
#include "win/keybar_refresh.h"
#include "win/keybar_save.h"
#include "win/keybar_state.h"
#include "win/look_colours.h"
#include "win/look_query.h"
#include "win/menu_build.h"
#include "win/util_geometry.h"
#include "win/win_activate.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_proc_state.h"

namespace wolm {

using namespace wolm::literals;

// The dialog's mask state is one shared object: the page builders fill it, the dialogues read it
// through refs(), and the routines steer by writing nav_request and current_mask into it. Routine
// 1 runs the main mask through __win_cfg_loop, whose routine 2 runs the tab strip, which calls
// __win_cfg_loop again for its pages. Each of these nested runs overwrites the state, so
// __win_cfg_loop copies it first and puts it back afterwards.
cfg_mask_state cfg_state;
cfg_values cfg_value;
cfg_look cfg_looks;
int cfg_fkey_routines[fkey_slot_count] = {};
char* cfg_fkey_bar_texts[fkey_slot_count] = {};
int cfg_built_mask = 0;
int cfg_open = 0;
int cfg_save_requested = 0;
int cfg_tab_strip_running = 0;
int cfg_embedded = 0;
int cfg_rebuilding = 0;
// Taken by __win_cfg_start before it changes a setting. The scope destructors below read the
// colours, grid size and tab header font to put back from here, so it must stay valid until the
// last of them has run.
win_settings_copy cfg_snapshot;

const char* const cfg_direction_texts[9] = {"von links oben nach rechts unten",
                                            "von links nach rechts",
                                            "von oben nach unten",
                                            "von rechts oben nach links unten",
                                            "von innen nach außen"_cp850,
                                            "von links nach rechts mittig",
                                            "von oben nach unten mittig",
                                            "von innen nach außen kreisförmig"_cp850,
                                            "Ecken"};

namespace {

int look_number_of(const char* name)
{
    // Releases the temporary name string on return. The result starts at 0, so a lookup that
    // writes nothing reads as "off".
    const pool_frame frame;
    int32_t value = 0;
    __win_look_number(__str_temp(name), &value);
    return value;
}

}  // namespace

int (*cfg_look_number)(const char* name) = look_number_of;

namespace {

constexpr int key_index_f8 = 8;
constexpr int key_index_shift_f12 = 39;
constexpr int routine_unbind_keys = 57;
constexpr int routine_disable_tabs = 56;

// Guards the creation of the page values in __win_cfg_init; it is not reset, so later starts keep
// the existing strings.
bool values_made = false;

// What the dialog switched off or changed while it runs, and puts back.
struct run_record {
    // These defaults are placeholders until switch_off_editor fills them. Putting them back
    // unfilled would switch things on, which is why opened_scope checks editor_off first.
    int key_help_icon = 1, field_help_icon = 1, input_end_icon = 1, input_end = 1;
    int focus_follows = 1;
    int caption = 0;
    int level_only = 1;
    double frame_factor = 0;
    std::string push_style, radio_style, check_style;
    // The next three tell the destructors which steps were really taken, so a step that was
    // skipped is not undone.
    bool grid_grown = false;
    bool pages_shown = false;
    int lowered_by = 0;
};

mask_dialog_refs refs()
{
    // The callbacks go by position: dispatcher, mask builder, help text, mask switch, then the key
    // tables.
    return {cfg_state.vars, {__win_cfg_event, __win_cfg_build_mask, win_cfg_help, __win_cfg_switch_tab,
                             cfg_fkey_routines, cfg_fkey_bar_texts}};
}

// To leave, in the dialog's routines: navigation request 1, no mask.
int leave()
{
    // __win_cfg_dialog tests for exactly this pair, request 1 with mask 0, to decide that no main
    // dialogue is to run. In a nested dialogue the pair must be set last, since restoring the kept
    // state would overwrite it.
    cfg_state.vars.nav_request = 1;
    cfg_state.vars.current_mask = 0;
    return 1;
}

// __win_cfg_event clears nav_request before a routine but leaves field_skip alone, so after a
// dispatcher call a set nav_request comes from that call.
bool request_pending() { return cfg_state.vars.nav_request == 1 || cfg_state.vars.field_skip == 1; }

void press(int routine) { __win_cfg_event(routine); }

void set_style(char* setting, const std::string& text)
{
    // The "%s" keeps percent signs in a style text from being read as a format, and the size cuts
    // a text too long for the settings buffer.
    std::snprintf(setting, ini_style_text_size, "%s", text.c_str());
}

// Routines 5, 32, 42: the control styles of the dialog's start; 11, 44: the
// built-in standard look.
run_record* active_record = nullptr;
void control_styles_for_page(bool standard)
{
    // The routines get nothing but a number, so they reach the run's record through this pointer.
    // It is null outside a run, and then the styles stay as they are.
    if (!active_record)
        return;
    set_style(ini_settings.wolm_pushbutton, standard ? "" : active_record->push_style);
    set_style(ini_settings.wolm_radiobutton, standard ? "" : active_record->radio_style);
    set_style(ini_settings.wolm_checkbox, standard ? "" : active_record->check_style);
}

void unbind_keys()
{
    // Index 39 is deliberately not in this set: the tab strip binds it to routine 56, which must
    // still be reachable after a page's after-build routine has unbound the others.
    for (int k = 1; k <= 20; ++k)
        __fk_define_key(k, cfg_fkey_routines, cfg_fkey_bar_texts, -1, "");
    __fk_define_key(36, cfg_fkey_routines, cfg_fkey_bar_texts, -1, "");
    __fk_define_key(38, cfg_fkey_routines, cfg_fkey_bar_texts, -1, "");
}

void disable_switched_off_tabs()
{
    // The key was bound just to get this routine run once inside the strip, so it is unbound
    // first.
    __fk_define_key(key_index_shift_f12, cfg_fkey_routines, cfg_fkey_bar_texts, -1, "");
    // Pairs of look value and tile value: with ICONS 0, tile 5 is disabled. Farbverlauf (tile 6)
    // needs no entry, because __win_cfg_tab_strip leaves it out of the tile list unless GRADIENT
    // is 1.
    const int switches[4][2] = {{cfg_looks.styles, 2}, {cfg_looks.controls, 3}, {cfg_looks.colors, 4}, {cfg_looks.icons, 5}};
    for (const auto& s : switches)
        if (s[0] == 0)
            __tile_set_item(0, s[1], 0);
}

void push_abort_key()
{
    // The str_obj below borrows this local buffer and owns nothing, so it must not be used beyond
    // this function.
    unsigned char key[key_string_max];
    const int n = key_encode(abort_key, key);
    str_obj s{n, n, reinterpret_cast<char*>(key)};
    __key_reset_push(0, &s);
}

void set_colour_buttons()
{
    // When the dialogue is already being left or a field skipped, the button texts stay untouched.
    if (request_pending())
        return;
    const mask_tables& t = cfg_state.vars.tables;
    // Field tables count from 1; entry 0 is not a field.
    for (int f = 1; f <= cfg_state.vars.field_count; ++f) {
        // Character 11 of a descriptor, counted from 0, holds the field kind. Fields without a
        // descriptor or a text variable are passed over.
        if (t.desc && t.desc[f].text && t.desc[f].text[11] == field_kind_button && t.var[f].text) {
            const pool_frame frame;
            __str_assign(t.var[f].text, __str_temp("Farb-Dialog"));
        }
    }
}

// Calls nest: routine 1 stays active for the whole run and routine 2 for the whole tab strip,
// while the routines of the pages are dispatched inside them. State used here must therefore stand
// re-entry.
void run_routine(int routine)
{
    switch (routine) {
    case 1: __win_cfg_start(); break;
    case 2: __win_cfg_tab_strip(); break;
    case 3:
        // Only a note is left here. The saving itself is done by __win_cfg_start once the strip
        // and the main mask have ended.
        cfg_save_requested = 1;
        push_abort_key();
        break;
    case 4: push_abort_key(); break;
    case 5:
    case 32:
    case 42:
        control_styles_for_page(false);
        unbind_keys();
        break;
    case 11:
    case 44:
        control_styles_for_page(true);
        unbind_keys();
        // Routine 44 shares the standard look with 11 and also labels the buttons of its page.
        if (routine == 44)
            set_colour_buttons();
        break;
    case 53: __win_cfg_read_settings(); break;
    case 54: __win_cfg_save_settings(); break;
    case 55: __win_cfg_set_control_styles(); break;
    case routine_disable_tabs: disable_switched_off_tabs(); break;
    case routine_unbind_keys: unbind_keys(); break;
    default: win_cfg_page_routine(routine); break;
    }
}

void read_looks()
{
    // STYLES, CONTROLS, COLORS and ICONS decide whether the dialog may start at all and which tabs
    // are enabled; GRADIENT decides whether the fifth tab exists.
    cfg_look& l = cfg_looks;
    l.gradient = cfg_look_number("GRADIENT");
    l.styles = cfg_look_number("STYLES");
    l.controls = cfg_look_number("CONTROLS");
    l.colors = cfg_look_number("COLORS");
    l.icons = cfg_look_number("ICONS");
    l.font_height = cfg_look_number("FONTHEIGHT");
    l.field_font = cfg_look_number("FIELDFONT");
    l.text_font = cfg_look_number("TEXTFONT");
    l.select_font = cfg_look_number("SELECTFONT");
    l.field_style = cfg_look_number("FIELDSTYLE");
    l.select_style = cfg_look_number("SELECTSTYLE");
    l.standard_color = cfg_look_number("STANDARD_COLOR");
    l.wolm_standard = cfg_look_number("WOLM_STANDARD");
}


// The switches the dialog turns off while it runs (step 6) and turns on
// again afterwards, each only when it was on.
void switch_off_editor(run_record& r)
{
    // The old values must be noted before the zeroes are written below, as switch_on_editor has no
    // other source for them.
    r.key_help_icon = editor_key_enabled[1];
    r.field_help_icon = editor_key_enabled[2];
    r.input_end_icon = editor_key_enabled[12];
    r.input_end = mask_options.opt_input_end_key;
    editor_key_enabled[1] = editor_key_enabled[2] = editor_key_enabled[12] = 0;
    mask_options.opt_input_end_key = 0;
    // The keys are refreshed after the switches have changed, so that the refresh sees the new
    // state.
    for (int function : {1, 2, 13})
        __fk_refresh_key(function);
    r.focus_follows = mask_options.opt_focus_follows;
    mask_options.opt_focus_follows = 0;
    r.caption = window_caption;
    window_caption = 1;
}

void switch_on_editor(const run_record& r)
{
    // A recorded 1 is written back; otherwise the present value is left standing. The caption
    // below is different: it is put back whatever it was.
    editor_key_enabled[1] = r.key_help_icon == 1 ? 1 : editor_key_enabled[1];
    editor_key_enabled[2] = r.field_help_icon == 1 ? 1 : editor_key_enabled[2];
    editor_key_enabled[12] = r.input_end_icon == 1 ? 1 : editor_key_enabled[12];
    if (r.input_end == 1)
        mask_options.opt_input_end_key = 1;
    for (int function : {1, 2, 13})
        __fk_refresh_key(function);
    if (r.focus_follows == 1)
        mask_options.opt_focus_follows = 1;
    window_caption = r.caption;
}

// Everything the dialog changed from greying the menu bar on (step 5) is
// put back here however the dialog ends: by its last step, after a routine
// that asked to leave, or when a menu command leaves it.
struct opened_scope {
    // A reference, so the record must outlive this scope. __win_cfg_start declares it first, and
    // it is therefore destroyed last.
    run_record& r;
    // Set once switch_off_editor has run. If routine 53 asks to leave before that, the destructor
    // must not write the record's unfilled defaults over the real switches.
    bool editor_off = false;
    ~opened_scope()
    {
        if (editor_off)
            switch_on_editor(r);
        // The tab look chosen stays in force, also after "&Abbrechen".
        if (r.pages_shown) {
            // An empty text counts as '1', and so does any character other than '2' or '3': "3"
            // gives 3, " " gives 1. Without pages_shown the text was not yet filled from the
            // setting and must not be written back to it.
            const char value = cfg_value.tab_style.data && cfg_value.tab_style.len > 0 ? cfg_value.tab_style.data[0] : '1';
            ini_settings.wolm_tabcontrol = value == '2' ? 2 : value == '3' ? 3 : 1;
        }
        __menu_disable_bar(1);
        __win_set_gui_colour(gui_field_background, cfg_snapshot.colour11[0], cfg_snapshot.colour11[1],
                             cfg_snapshot.colour11[2]);
        __win_set_gui_colour(gui_field_text, cfg_snapshot.colour12[0], cfg_snapshot.colour12[1],
                             cfg_snapshot.colour12[2]);
        mask_options.current_level_only = r.level_only;
        // From here on a new start is accepted.
        cfg_open = 0;
        // The record lives on the stack of __win_cfg_start and is about to vanish, so the pointer
        // must not survive it.
        active_record = nullptr;
        // Undoes the level selection of run_main_mask by the count noted there; 0 means no level
        // was raised.
        if (r.lowered_by > 0)
            __win_lower_level(r.lowered_by);
    }
};

// Steps 7 to 13: the grid, the page values of the tab look and the icons,
// the top level, the main mask and what it changed for its time.
void run_main_mask(run_record& r)
{
    r.pages_shown = true;
    // One dimension that is too small is enough: a grid of 20 x 80 fails the row test and is set
    // to 22 x 78, while 25 x 80 stays.
    if (cfg_snapshot.rows < 22 || cfg_snapshot.columns < 78) {
        __win_set_screen_size(22, 78, 0, 0, -9999, -9999);
        r.grid_grown = true;
    }
    // The inverse of the mapping in ~opened_scope; a setting other than 2 or 3 shows as "1".
    const int tab = ini_settings.wolm_tabcontrol;
    cfg_set_text(cfg_value.tab_style, tab == 2 ? "2" : tab == 3 ? "3" : "1", 1);
    // One number feeds two check boxes: 0 gives " " and " ", 1 gives "X" and " ", 2 gives "X" and
    // "X".
    const int gray = ini_settings.grayicons;
    cfg_set_text(cfg_value.flat_icons, gray == 1 || gray == 2 ? "X" : " ", 1);
    cfg_set_text(cfg_value.grey_icons, gray == 2 ? "X" : " ", 1);
    if (deferred_level > current_level) {
        // Noted before the selection, which may change the levels compared here. With a deferred
        // level of 3 and a current level of 1 it is 2.
        r.lowered_by = deferred_level - current_level;
        __win_select_level();
    }
    look_box_style = 0;
    r.frame_factor = box_vertical_margin_factor;
    box_vertical_margin_factor = 0.4;
    // These copies serve twice: routines 5, 32 and 42 set them again when a page opens, and the
    // scope below puts them back at the end.
    r.push_style = ini_settings.wolm_pushbutton;
    r.radio_style = ini_settings.wolm_radiobutton;
    r.check_style = ini_settings.wolm_checkbox;
    win_pos_row = 0;
    win_pos_col = 0;

    struct main_mask_scope {
        run_record& r;
        ~main_mask_scope()
        {
            // Runs as run_main_mask returns, before __win_cfg_start calls routine 54. The styles
            // put back here therefore cannot overwrite what saving sets.
            set_style(ini_settings.wolm_pushbutton, r.push_style);
            set_style(ini_settings.wolm_radiobutton, r.radio_style);
            set_style(ini_settings.wolm_checkbox, r.check_style);
            box_vertical_margin_factor = r.frame_factor;
            // This colour and current_level_only are changed in __win_cfg_tab_strip, but they are
            // put back here, after the main mask has ended.
            __win_set_gui_colour(gui_picture_transparent, cfg_snapshot.colour10[0], cfg_snapshot.colour10[1],
                                 cfg_snapshot.colour10[2]);
            mask_options.current_level_only = r.level_only;
            if (r.grid_grown)
                __win_set_screen_size(cfg_snapshot.rows, cfg_snapshot.columns, 0, 0, -9999, -9999);
        }
    } scope{r};
    const int level = current_level;
    __win_cfg_loop(1, 0, nullptr, 1, 0);
    // Closes the main mask's window only if the dialogue left its level standing; without the test
    // a level below the dialog could be closed.
    if (current_level > level)
        __win_close(0);
}

}  // namespace

int __win_cfg_event(int routine)
{
    // Cleared before the routine and not after it, so that a request the routine raises reaches
    // the caller.
    if (cfg_state.vars.nav_request > 0)
        cfg_state.vars.nav_request = 0;
    // A number outside the range, such as an after-build routine of 0, still clears the request
    // but skips the refresh step.
    if (routine < 1 || routine > cfg_routine_count)
        return 1;
    {
        // The frame ends before the refresh step, so temporaries of the routine are released by
        // then.
        const pool_frame frame;
        run_routine(routine);
    }
    __msk_queue_refresh();
    return 1;
}

int __win_cfg_build_mask(int mask_index, mask_dialog* context)
{
    __con_locate(1, 1, 0);
    int after_build = 0;
    // The page builder fills cfg_state with the descriptors, texts and counts used below and names
    // the routine to run once the mask stands.
    switch (mask_index) {
    case 1: after_build = __win_cfg_page_main(); break;
    case 2: after_build = __win_cfg_page_fonts(); break;
    case 3: after_build = __win_cfg_page_controls(); break;
    case 4: after_build = __win_cfg_page_colours(); break;
    case 5: after_build = __win_cfg_page_icons(); break;
    case 6: after_build = __win_cfg_page_gradients(); break;
    // Leaves before controls are created or the dialogue is installed.
    default: return -1;
    }
    cfg_mask_state& s = cfg_state;
    const mask_tables& t = s.vars.tables;
    // The order tables must be ready before the controls are created, because creating them takes
    // tab_order.
    __msk_init_field_order(0, s.vars.field_count, "", t.tab_order, t.tab_position);
    __msk_draw_labels(s.label_desc, s.label_text, 1, s.label_count);
    // The flag tells the page builders where they build; it is spent once the labels are drawn.
    cfg_embedded = 0;
    __fld_create_controls(1, t.var, t.desc, t.option, s.vars.field_count, t.tab_order, press, context);
    __msk_install_dialog(context);
    __msk_redisplay(0);
    // Comes last because after-build routines may work on the finished fields, as routine 44 does
    // with its button texts.
    __win_cfg_event(after_build);
    cfg_built_mask = 0;
    return 0;
}

int __win_cfg_switch_tab(int)
{
    // The builder of this very mask is still running, so a rebuild would enter it a second time.
    // The mask number comes from the shared state; the argument is ignored.
    if (cfg_state.vars.current_mask == cfg_built_mask)
        return 1;
    // No page pointer is passed on this path, so whether the mask sits in a tab page is taken from
    // the level itself.
    cfg_embedded = levels[current_level].anchor_mode;
    __con_cls_window();
    cfg_rebuilding = 1;
    // Reuses the dialogue already installed at the current level; the mask is rebuilt in its
    // window and no new dialogue is started.
    __win_cfg_build_mask(cfg_state.vars.current_mask, levels[current_level].dialog);
    cfg_rebuilding = 0;
    return 1;
}

int __win_cfg_loop(int mask_index, int32_t, const void* page, int mode, int)
{
    if (mode != 1)
        return 1;
    // The whole mask state and the engine's values of the running mask are
    // kept and given back, also when a page switch leaves the dialogue.
    struct kept_state {
        // The member initialisers copy the globals at the moment kept is constructed, so kept must
        // be declared before the resets below.
        cfg_mask_state state = cfg_state;
        int record_read = redisplay_after_routine, control = control_command, edit = edit_command;
        int style = mask_dialog_style, title = con_title_shown;
        bool returned = false;
        void restore() const
        {
            cfg_state = state;
            redisplay_after_routine = record_read;
            control_command = control;
            edit_command = edit;
            mask_dialog_style = style;
            con_title_shown = title;
        }
        ~kept_state()
        {
            // Reached with returned unset when the dialogue is left without returning. The state
            // is then put back only for a pending tile switch.
            if (!returned && tile_switch_pending == 1)
                restore();
        }
    } kept;
    // A null test is all that page is used for: the main mask passes null and opens its own
    // window.
    cfg_embedded = page ? 1 : 0;
    // The nested dialogue starts on field 1 with no fields; field_count stays 0 until a page
    // builder sets it.
    cfg_state.vars.nav_request = 0;
    cfg_state.vars.current_mask = mask_index;
    cfg_state.vars.current_field = 1;
    cfg_state.vars.field_count = 0;
    cfg_state.vars.field_skip = 0;
    __msk_run_dialog(dialog_nested, refs());
    // Set before restoring, so that the destructor does not restore a second time.
    kept.returned = true;
    kept.restore();
    return 1;
}

str_obj* __win_cfg_tabs(int item)
{
    // Entry 0 is a filler that lets the tile value serve as the index.
    static const char* const captions[7] = {"",
                                            "Programm-Konfiguration",
                                            "@bschrift.bmp,Schrift/Style",
                                            "@bcontrol.bmp,Controls",
                                            "@b13.bmp,Farben",
                                            "@bicon.bmp,Icons",
                                            "@b13.bmp,Farbverlauf"};
    // Values outside the table give an empty caption and leave tile_item_class as it was.
    if (item < 1 || item > 6)
        return __str_temp("");
    tile_item_class = item == 4 || item == 5 ? 4 : 2;
    return __str_temp(captions[item]);
}

const char* win_cfg_help(int, int, int flag) { return flag == 1 ? "Kein Help-Text vorhanden" : ""; }

int __win_cfg_init()
{
    // Replaces the hook of the surrounding program on each call, so __win_cfg_dialog has to save
    // the old one beforehand.
    mask_switch_hook = __win_cfg_switch_tab;
    for (int k = 1; k < fkey_slot_count; ++k) {
        __fk_define_key(k, cfg_fkey_routines, cfg_fkey_bar_texts, -2, "");
    }
    // The keys above are emptied at every start, the page values below are made once.
    if (values_made)
        return 1;
    values_made = true;
    cfg_values& v = cfg_value;
    cfg_set_text(v.fixed_font, "", 19);
    cfg_set_text(v.prop_font, "", 19);
    for (int i = 0; i < 3; ++i) {
        cfg_set_text(v.font_kind[i], "P", 1);
        cfg_set_text(v.bold[i], " ", 1);
        cfg_set_text(v.italic[i], " ", 1);
    }
    for (str_obj* s : {&v.field_style, &v.select_style, &v.push_style, &v.check_style, &v.radio_style, &v.radio_sample,
                       &v.highlight, &v.tab_style, &v.standard_colours, &v.grey_background, &v.flat_icons,
                       &v.grey_icons, &v.icon_border})
        cfg_set_text(*s, " ", 1);
    for (str_obj& s : v.check_sample)
        cfg_set_text(s, " ", 1);
    cfg_set_text(v.direction_text[0], "", 33);
    cfg_set_text(v.direction_text[1], "", 33);
    cfg_set_text(v.label_from, "von", 0);
    cfg_set_text(v.label_to, "nach", 0);
    cfg_set_text(v.label_direction, "Richtung", 0);
    return 1;
}

int __win_cfg_dialog()
{
    // A second start while the dialog runs ends at once, before it could
    // touch the running dialog's state.
    if (cfg_open == 1)
        return 1;
    // The dialog may install its own dialogue at level 0 and __win_cfg_init replaces the hook, so
    // both are noted before anything runs.
    mask_dialog* level0 = levels[0].dialog;
    const mask_switch_fn mask_switch = mask_switch_hook;
    __win_cfg_init();
    cfg_state.vars.nav_request = 0;
    // -99 marks "no mask chosen". Routine 1 normally ends in leave(), which makes it 0; if it is
    // still -99 afterwards, mask 1 is taken.
    cfg_state.vars.current_mask = -99;
    cfg_state.vars.current_field = 1;
    cfg_state.vars.field_count = 0;
    cfg_state.vars.field_skip = 0;
    __win_cfg_event(1);
    if (cfg_state.vars.current_mask == -99)
        cfg_state.vars.current_mask = 1;
    // After leave() the request is 1 and the mask 0, both comparisons are false, and no main
    // dialogue runs: the whole dialog has already taken place inside routine 1.
    if (cfg_state.vars.nav_request != 1 || cfg_state.vars.current_mask != 0)
        __msk_run_dialog(dialog_main, refs());
    levels[0].dialog = level0;
    mask_switch_hook = mask_switch;
    return 1;
}

int __win_cfg_start()
{
    if (cfg_open == 1)
        return leave();
    read_looks();
    // The dialog is refused only when all four are 0; GRADIENT alone does not open it.
    if (cfg_looks.styles == 0 && cfg_looks.controls == 0 && cfg_looks.colors == 0 && cfg_looks.icons == 0) {
        msg_emit(msg_wait, "Die Konfigurationsmaske ist gesperrt.");
        return leave();
    }
    // Must precede each change below, since the colours and the grid size are put back from this
    // copy.
    __win_settings_snapshot(&cfg_snapshot);
    // Leaves before opened_scope exists, so there is nothing to undo.
    if (cfg_snapshot.no_config_file)
        return leave();

    // Declared before opened, whose destructor still uses it.
    run_record r;
    r.level_only = mask_options.current_level_only;
    active_record = &r;
    cfg_open = 1;
    cfg_save_requested = 0;
    opened_scope opened{r};
    __menu_disable_bar(0);
    __ini_save();
    __win_set_gui_colour(gui_field_background, -1, -1, -1);
    __win_set_gui_colour(gui_field_text, -1, -1, -1);
    __win_cfg_event(53);
    // Routine 53 asked to leave. The editor switches are still untouched, and opened puts back the
    // rest.
    if (request_pending())
        return leave();

    switch_off_editor(r);
    opened.editor_off = true;
    // Reset once per run; this is what lets routine 2 start the strip again in a later run.
    cfg_tab_strip_running = 0;
    run_main_mask(r);

    __fk_define_key(key_index_f8, cfg_fkey_routines, cfg_fkey_bar_texts, -1, "");
    __fk_set_texts(0, 0, cfg_fkey_bar_texts);
    __fk_refresh_bar(0);
    // Tested after the main mask is gone and its temporary settings are back, while opened still
    // holds the remaining ones.
    if (cfg_save_requested == 1)
        __win_cfg_event(54);
    return leave();
}

int __win_cfg_tab_strip()
{
    // Routine 2 may be dispatched again while the strip runs or after it has ended; the flag is
    // not cleared here, so the strip starts once per run.
    if (cfg_tab_strip_running != 0)
        return 1;
    cfg_tab_strip_running = 1;

    // The key bar's two halves, kept and cleared while the tab strip runs.
    struct kept_bar {
        std::string keys, events;
        // These initialisers run before the constructor body and before the assignments below
        // kept, so they hold the values from before the strip.
        double height = tile_height_default;
        int picture_mode = tile_picture_mode;
        int button_depth = click_reach.buttons;
        kept_bar()
        {
            // Copied with its length into a std::string, so the bytes no longer depend on the
            // returned object and may contain zeros. Both halves must be saved before the loop
            // below clears the keys.
            str_obj* k = __fk_save_bar(cfg_fkey_routines, cfg_fkey_bar_texts, 0);
            keys.assign(k->data ? k->data : "", static_cast<size_t>(k->len));
            str_obj* e = __fk_save_bar(cfg_fkey_routines, cfg_fkey_bar_texts, 1);
            events.assign(e->data ? e->data : "", static_cast<size_t>(e->len));
            for (int k2 = 1; k2 < fk_key_count; ++k2)
                __fk_define_key(k2, cfg_fkey_routines, cfg_fkey_bar_texts, -1, "");
            event_clear_all();
            for (int slot = 1; slot <= 24; ++slot)
                __fk_set_key_text(slot, "");
        }
        ~kept_bar()
        {
            const pool_frame frame;
            const int font = cfg_snapshot.tab_header_font;
            // Only 0 to 8 are taken over from the snapshot; a 9 or a negative number becomes 0.
            look_tab_header_font = font >= 0 && font <= 8 ? font : 0;
            tile_height_default = height;
            tile_picture_mode = picture_mode;
            click_reach.buttons = button_depth;
            __fk_restore_bar(cfg_fkey_routines, cfg_fkey_bar_texts,
                             str_temp_n(keys.data(), static_cast<int32_t>(keys.size())), 0);
            __fk_restore_bar(cfg_fkey_routines, cfg_fkey_bar_texts,
                             str_temp_n(events.data(), static_cast<int32_t>(events.size())), 1);
        }
    } kept;
    tile_height_default = 1.5;
    tile_picture_mode = 1;
    look_tab_header_font = 2;
    __win_set_gui_colour(gui_picture_transparent, 255, 0, 255);
    mask_options.current_level_only = 1;
    // "S&peichern" and "&Abbrechen" lie two levels below the running page
    // (under the tab strip and the page): their clicks and accelerator
    // letters must reach them there.
    click_reach.buttons = 2;

    // The tabs can be disabled only once the strip exists, and __tile_create does not return until
    // it has ended. So routine 56 is bound to this key and the key is pushed in advance, to be
    // read by the running strip.
    __fk_define_key(key_index_shift_f12, cfg_fkey_routines, cfg_fkey_bar_texts, routine_disable_tabs, "@leer.ico");
    key_push_priority_code(key_shift_f12);
    const bool gradient = cfg_looks.gradient == 1;
    // Runs the whole strip, with __win_cfg_loop running the pages and __win_cfg_tabs giving the
    // captions. The count must match the list: five tiles with Farbverlauf (6) placed before Icons
    // (5), otherwise four.
    const int result = __tile_create(__win_cfg_loop, __win_cfg_tabs, 1, 0, -1, 0, 3.0, 2.0,
                                     ini_settings.wolm_tabcontrol == 3 ? 17.4 : 17.6, 74.0, gradient ? 5 : 4,
                                     gradient ? "2;3;4;6;5" : "2;3;4;5");
    if (result != 0) {
        char text[32];
        std::snprintf(text, sizeof text, "Fehler %d", result);
        msg_emit(msg_wait, text);
    }
    // The request also ends the main mask's dialogue, so control returns to run_main_mask without
    // a further key.
    return leave();
}

void win_cfg_install()
{
    // The lambda drops the int result to fit the service's signature.
    win_services.config_dialog = [] { __win_cfg_dialog(); };
}

}  // namespace wolm
