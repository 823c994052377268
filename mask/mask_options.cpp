// The framework options and their capture as one block.
#include "mask/mask_options.h"

namespace wolm {

int edit_fn_switches[edit_fn_count] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                       1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
int opt_exit_key = 1;
int opt_prev_field_key = 1;
int opt_input_end_key = 1;
int opt_tab_moves_field = 1;
int opt_focus_follows = 1;
int opt_wrap = 1;
int opt_hints = 1;
int opt_field_hint = 1;
int opt_mark_on_entry = 1;
int opt_calc_entry = 1;
int opt_decimal_plain = 1;
int opt_exit_forward_only = 1;
int opt_keep_on_first_key = 1;
int opt_clear_rest_on_return = 1;
int opt_clear_rest_first_key = 1;
int opt_clear_rest_at_start = 1;
int opt_close_list_first = 1;
int opt_insert_mode = 2;
int opt_redisplay_after_read = 1;
int show_zero_dates = 1;
int click_jump_mode = 0;
int current_level_only = 1;
int list_descending = 1;
int list_search = 1;
int list_click_only_moves = 1;
int list_cell_frames = 1;
int list_zero_dates = 1;

int __msk_save_settings(settings_block* b)
{
    for (int i = 0; i < edit_fn_count; ++i)
        b->switches[i] = edit_fn_switches[i];
    b->exit_key = opt_exit_key;
    b->prev_field_key = opt_prev_field_key;
    b->input_end_key = opt_input_end_key;
    b->tab_moves_field = opt_tab_moves_field;
    b->focus_follows = opt_focus_follows;
    b->wrap = opt_wrap;
    b->hints = opt_hints;
    b->field_hint = opt_field_hint;
    b->mark_on_entry = opt_mark_on_entry;
    b->calc_entry = opt_calc_entry;
    b->decimal_plain = opt_decimal_plain;
    b->exit_forward_only = opt_exit_forward_only;
    b->keep_on_first_key = opt_keep_on_first_key;
    b->clear_rest_on_return = opt_clear_rest_on_return;
    b->clear_rest_first_key = opt_clear_rest_first_key;
    b->clear_rest_at_start = opt_clear_rest_at_start;
    b->close_list_first = opt_close_list_first;
    b->zero_dates_shown = show_zero_dates;
    b->redisplay_after_read = opt_redisplay_after_read;
    b->jump_mode = click_jump_mode;
    b->descending = list_descending;
    b->search = list_search;
    b->click_only_moves = list_click_only_moves;
    b->cell_frames = list_cell_frames;
    b->zero_dates = list_zero_dates;
    b->level_only = current_level_only;
    return 1;
}

int __msk_restore_settings(const settings_block* b)
{
    for (int i = 0; i < edit_fn_count; ++i)
        if (i != fn_browse_back)
            edit_fn_switches[i] = b->switches[i];
    opt_exit_key = b->exit_key;
    opt_prev_field_key = b->prev_field_key;
    opt_input_end_key = b->input_end_key;
    opt_tab_moves_field = b->tab_moves_field;
    opt_focus_follows = b->focus_follows;
    opt_wrap = b->wrap;
    opt_hints = b->hints;
    opt_field_hint = b->field_hint;
    opt_mark_on_entry = b->mark_on_entry;
    opt_calc_entry = b->calc_entry;
    opt_decimal_plain = b->decimal_plain;
    opt_exit_forward_only = b->exit_forward_only;
    opt_keep_on_first_key = b->keep_on_first_key;
    opt_clear_rest_on_return = b->clear_rest_on_return;
    opt_clear_rest_first_key = b->clear_rest_first_key;
    opt_clear_rest_at_start = b->clear_rest_at_start;
    opt_close_list_first = b->close_list_first;
    show_zero_dates = b->zero_dates_shown;
    opt_redisplay_after_read = b->redisplay_after_read;
    click_jump_mode = b->jump_mode;
    list_descending = b->descending;
    list_search = b->search;
    list_click_only_moves = b->click_only_moves;
    list_cell_frames = b->cell_frames;
    list_zero_dates = b->zero_dates;
    current_level_only = b->level_only;
    return 1;
}

void msk_options_reset()
{
    for (int& s : edit_fn_switches)
        s = 1;
    opt_exit_key = opt_prev_field_key = opt_input_end_key = opt_tab_moves_field = 1;
    opt_focus_follows = opt_wrap = opt_hints = opt_field_hint = opt_mark_on_entry = 1;
    opt_calc_entry = opt_decimal_plain = 1;
    opt_exit_forward_only = opt_keep_on_first_key = 1;
    opt_clear_rest_on_return = opt_clear_rest_first_key = opt_clear_rest_at_start = 1;
    opt_close_list_first = 1;
    opt_insert_mode = 2;
    show_zero_dates = 1;
    opt_redisplay_after_read = 1;
    click_jump_mode = 0;
    current_level_only = 1;
    list_descending = list_search = list_click_only_moves = list_cell_frames = list_zero_dates = 1;
}

} // namespace wolm
