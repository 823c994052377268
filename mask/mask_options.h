#pragma once
// The framework's editing and navigation options, and the option block that
// a dialogue, a parked input or a list window captures when it starts and
// puts back when it ends, so that each keeps its own settings.
//
// Initial values are those of a freshly started program; msk_options_reset
// restores them (start-up, tests).

namespace wolm {

// Switches of the built-in editor functions (1 available, 0 locked), in the
// order the key help screen lists them; the other entries of the 25 are
// reserved and stay 1.
constexpr int edit_fn_count = 25;
constexpr int fn_clear_field = 1, fn_clear_rest = 2, fn_key_help = 3, fn_field_help = 4;
constexpr int fn_browse_forward = 5, fn_browse_back = 6, fn_master_data = 7, fn_leave_roll = 8;
constexpr int fn_fill_char = 9, fn_screen_colours = 10, fn_print_screen = 11;
extern int edit_fn_switches[edit_fn_count];

// Dialogue and editor options.
extern int opt_exit_key;              // the exit key is allowed
extern int opt_prev_field_key;        // Up goes to the previous field
extern int opt_input_end_key;         // F12 / Ctrl+E end the input
extern int opt_tab_moves_field;       // Tab / Shift+Tab move between fields
extern int opt_focus_follows;         // activating a field makes it current
extern int opt_wrap;                  // after the last field continue at position 1
extern int opt_hints;                 // hint messages are shown
extern int opt_field_hint;            // a field's hint line is shown on entry
extern int opt_mark_on_entry;         // content marked when a field is entered
extern int opt_calc_entry;            // number fields entered from the right
extern int opt_decimal_plain;         // decimal mark typed without conversion
extern int opt_exit_forward_only;     // exit routine only on a forward leave
extern int opt_keep_on_first_key;     // first typed key does not blank the field
extern int opt_clear_rest_on_return;  // RETURN completes the field ...
extern int opt_clear_rest_first_key;  // ... and its two companions
extern int opt_clear_rest_at_start;
extern int opt_close_list_first;      // a dropped combo list closes before leaving
extern int opt_insert_mode;           // 0 overwrite, 1 insert, else per field (not in the block)

// A record read into the record variables makes the mask redisplay after
// the routine that read it.
extern int opt_redisplay_after_read;

// Tile controls take clicks and Ctrl+Tab only while their page is the
// current level (1), or also from levels above the page, which they close
// first (0).
extern int current_level_only;

// Display and click options of the fields.
extern int show_zero_dates;
extern int click_jump_mode;

// Options of the list windows that travel with the block.
extern int list_descending;
extern int list_search;
extern int list_click_only_moves;
extern int list_cell_frames;
extern int list_zero_dates;

// One captured set of the options above. The F4 browse switch and the
// insert mode are deliberately not part of it: they are the user's choice
// for the whole run, not a dialogue's.
struct settings_block {
    int switches[edit_fn_count];
    int exit_key, prev_field_key, input_end_key, tab_moves_field, focus_follows, wrap, hints, field_hint;
    int mark_on_entry, calc_entry, decimal_plain, exit_forward_only, keep_on_first_key;
    int clear_rest_on_return, clear_rest_first_key, clear_rest_at_start, close_list_first;
    int zero_dates_shown, jump_mode, redisplay_after_read;
    int descending, search, click_only_moves, cell_frames, zero_dates;
    int level_only;
};

// Copies the current options into the block. 1.
int __msk_save_settings(settings_block* block);
// Copies the block back into the options (the F4 browse switch and the
// insert mode keep their current values). 1.
int __msk_restore_settings(const settings_block* block);

// Puts every option back to its initial value.
void msk_options_reset();

} // namespace wolm
