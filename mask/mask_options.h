#pragma once
// The framework's editing and navigation options: one record, mask_options,
// and the option block that a dialogue, a parked input or a list window
// captures when it starts and puts back when it ends, so that each keeps
// its own settings.
//
// The members' initial values are those of a freshly started program;
// msk_options_reset puts them back (start-up, tests).

namespace wolm {

// Switches of the built-in editor functions (1 available, 0 locked), in the
// order the key help screen lists them; the other entries of the 25 are
// reserved and stay 1.
constexpr int edit_fn_count = 25;
constexpr int fn_clear_field = 1, fn_clear_rest = 2, fn_key_help = 3, fn_field_help = 4;
constexpr int fn_browse_forward = 5, fn_browse_back = 6, fn_master_data = 7, fn_leave_roll = 8;
constexpr int fn_fill_char = 9, fn_screen_colours = 10, fn_print_screen = 11;

struct mask_option_set {
    int edit_fn_switches[edit_fn_count] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                           1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    // Dialogue and editor options.
    int opt_exit_key = 1;              // the exit key is allowed
    int opt_prev_field_key = 1;        // Up goes to the previous field
    int opt_input_end_key = 1;         // F12 / Ctrl+E end the input
    int opt_tab_moves_field = 1;       // Tab / Shift+Tab move between fields
    int opt_focus_follows = 1;         // activating a field makes it current
    int opt_wrap = 1;                  // after the last field continue at position 1
    int opt_hints = 1;                 // hint messages are shown
    int opt_field_hint = 1;            // a field's hint line is shown on entry
    int opt_mark_on_entry = 1;         // content marked when a field is entered
    int opt_calc_entry = 1;            // number fields entered from the right
    int opt_decimal_plain = 1;         // decimal mark typed without conversion
    int opt_exit_forward_only = 1;     // exit routine only on a forward leave
    int opt_keep_on_first_key = 1;     // first typed key does not blank the field
    int opt_clear_rest_on_return = 1;  // RETURN completes the field ...
    int opt_clear_rest_first_key = 1;  // ... and its two companions
    int opt_clear_rest_at_start = 1;
    int opt_close_list_first = 1;      // a dropped combo list closes before leaving
    int opt_insert_mode = 2;           // 0 overwrite, 1 insert, else per field (not restored by the block)

    // A record read into the record variables makes the mask redisplay after
    // the routine that read it.
    int opt_redisplay_after_read = 1;

    // Tile controls take clicks and Ctrl+Tab only while their page is the
    // current level (1), or also from levels above the page, which they
    // close first (0).
    int current_level_only = 1;

    // Display and click options of the fields.
    int show_zero_dates = 1;
    int click_jump_mode = 0;

    // Options of the list windows.
    int list_descending = 1;
    int list_search = 1;
    int list_click_only_moves = 1;
    int list_cell_frames = 1;
    int list_zero_dates = 1;
};

extern mask_option_set mask_options;

// One captured set of the options above. The F4 browse switch and the
// insert mode are deliberately not put back from it: they are the user's
// choice for the whole run, not a dialogue's.
struct settings_block {
    mask_option_set options;
};

// Copies the current options into the block. 1.
int __msk_save_settings(settings_block* block);
// Copies the block back into the options (the F4 browse switch and the
// insert mode keep their current values). 1.
int __msk_restore_settings(const settings_block* block);

// Puts every option back to its initial value.
void msk_options_reset();

} // namespace wolm
