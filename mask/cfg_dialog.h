#pragma once
// "Programm-Konfiguration": the dialog in which the user sets the look of
// every window (fonts and font classes, 3D frames, control styles, tab
// control look, colours, key-bar icons, gradients). It is written the way
// an application is written against the mask engine: six masks built from
// field descriptors, numbered routines reached through one dispatcher
// (__win_cfg_event), a mask builder, a mask switch and its own mask state.
//
// Mask 1 is the dialog's window with "S&peichern" and "&Abbrechen"; the
// entry routine of "S&peichern" runs a tile control (the tab strip) whose
// pages are masks 2 to 6 (Schrift/Style, Controls, Farben, Icons and,
// with the look value GRADIENT 1, Farbverlauf). The tab strip runs until
// the abort key arrives; "S&peichern" and "&Abbrechen" push it. Before the
// pages are filled the configuration in force is written to the ini file
// and read back from it, so the pages show what is in force; "S&peichern"
// applies the values and writes the file again; "&Abbrechen" changes
// nothing but the tab-control look (kept for the run, not written).
//
// The dialog greys the menu bar, switches off key help, field help and the
// input end, and grows a grid smaller than 22 x 78; every way out of it
// after that puts all of it back.
#include <string>

#include "mask/mask_dialog.h"
#include "runtime/str_obj.h"
#include "win/win_settings_snapshot.h"

namespace wolm {

constexpr int cfg_mask_count = 6;
constexpr int cfg_max_fields = 44;
constexpr int cfg_max_labels = 26;
constexpr int cfg_routine_count = 59;

// The mask state the dialog hands to its dialogues by address.
struct cfg_mask_state {
    dialog_vars vars = dialog_vars_at(-99, 1);
    int label_count = 0;
    str_obj* label_desc[cfg_max_labels + 1] = {};
    str_obj* label_text[cfg_max_labels + 1] = {};
};

// The values the pages show and edit (texts of fixed width; check boxes
// "X" or " "; radio groups the value of the chosen button).
struct cfg_values {
    // Schrift/Style: fonts, width, height, the three font rows (field, text,
    // selection) and the two 3D styles.
    str_obj fixed_font, prop_font;
    double width = 0, font_height = 0;
    str_obj font_kind[3], bold[3], italic[3];
    str_obj field_style, select_style;
    // Controls: the three style groups, their samples, highlight, tab look.
    str_obj push_style, check_style, radio_style;
    str_obj check_sample[6], radio_sample;
    str_obj highlight, tab_style;
    // Farben: the two switches and five colours (red, green, blue).
    str_obj standard_colours, grey_background;
    double colour[5][3] = {};
    // Icons.
    str_obj flat_icons, grey_icons, icon_border;
    // Farbverlauf: main and window gradient, colours 1 and 2, directions.
    double gradient[2][2][3] = {};
    str_obj direction_text[2];
    int direction[2] = {};
    str_obj direction_list;
    str_obj label_from, label_to, label_direction;
};

// The look values read when the dialog starts (0 = off).
struct cfg_look {
    int gradient = 1, styles = 1, controls = 1, colors = 1, icons = 1, font_height = 1, field_font = 1;
    int text_font = 1, select_font = 1, field_style = 1, select_style = 1, standard_color = 1, wolm_standard = 1;
};

extern cfg_mask_state cfg_state;
extern cfg_values cfg_value;
extern cfg_look cfg_looks;
extern int cfg_fkey_routines[fkey_slot_count];
extern char* cfg_fkey_bar_texts[fkey_slot_count];

extern int cfg_built_mask;         // the mask whose builder runs, else 0
extern int cfg_open;               // 1 while the dialog runs
extern int cfg_save_requested;     // "S&peichern" was pressed
extern int cfg_tab_strip_running;  // the tab strip was started in this run
extern int cfg_embedded;           // a page is built inside the tab strip's page
extern int cfg_rebuilding;         // the mask switch rebuilds a page
extern win_settings_copy cfg_snapshot;

// How the dialog reads a look value by name (the window system's
// __win_look_number); tests may put another reader in.
extern int (*cfg_look_number)(const char* name);

// Runs the dialog; 1.
int __win_cfg_dialog();
// The dialog's routine dispatcher: a pending navigation request is cleared,
// the routine runs, then the pending page switch step; 1.
int __win_cfg_event(int routine);
// The dialog's mask builder: 0 after building, -1 for an index outside 1..6.
int __win_cfg_build_mask(int mask_index, mask_dialog* context);
// The dialog's mask switch; 1.
int __win_cfg_switch_tab(int mask_index);
// Runs a nested dialogue of the dialog's masks starting at mask_index.
// page: the tile control whose page the mask is built into (null: the
// mask opens its own window). Mode 1 only. 1.
int __win_cfg_loop(int mask_index, int32_t pool_index, const void* page, int mode, int user_value);
// The tab captions of tile values 1 to 6 ("" otherwise); leaves the
// tiles' colour class in tile_item_class.
str_obj* __win_cfg_tabs(int item);
// The help texts: "Kein Help-Text vorhanden" for flag 1, else "".
const char* win_cfg_help(int mask_index, int field, int flag);
// Sets the mask switch, empties the key texts, creates the page values the
// first time. 1.
int __win_cfg_init();

// The dialog's routines by number (routine 1 is the whole run).
int __win_cfg_start();                 // 1
int __win_cfg_tab_strip();             // 2
int __win_cfg_read_settings();         // 53
int __win_cfg_save_settings();         // 54
int __win_cfg_set_control_styles();    // 55
// The page routines 6-10, 12-31, 33-41, 43, 45-52, 58, 59; 0 for a number
// that is none of them.
int win_cfg_page_routine(int routine);

// The builders of masks 1 to 6; each returns its after-build routine.
int __win_cfg_page_main();
int __win_cfg_page_fonts();
int __win_cfg_page_controls();
int __win_cfg_page_colours();
int __win_cfg_page_icons();
int __win_cfg_page_gradients();

// The nine direction texts of the gradients ("von links oben nach rechts
// unten", ...), entry n + 1 being direction n.
extern const char* const cfg_direction_texts[9];

// Makes the dialog the window system's configuration dialog (Alt+F12).
void win_cfg_install();

} // namespace wolm
