// The browse list's call, its end, and the row re-read and refresh.
#include "mask/lst_db_browse.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "db/db_dictionary_hooks.h"
#include "db/db_file_ops.h"
#include "db/db_statement.h"
#include "db/db_statement_events.h"
#include "db/db_statement_keys.h"
#include "db/db_status_pairs.h"
#include "db/isam_command.h"
#include "mask/lst_db_draw.h"
#include "mask/lst_db_layout.h"
#include "mask/lst_db_loop.h"
#include "mask/lst_db_read.h"
#include "mask/lst_db_search.h"
#include "mask/lst_levels.h"
#include "mask/mask_state.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/key_events.h"
#include "runtime/status_pair.h"
#include "win/grid_paint_text.h"
#include "win/keybar_bind.h"
#include "win/keybar_refresh.h"
#include "win/paint_text_state.h"
#include "win/win_close.h"
#include "win/win_level.h"

namespace wolm {

namespace {

// Runs a browse list over a file's records from the call to its result, and re-reads or refreshes
// its rows while it is open. The call fills a browse_state, saves the caller's context and record,
// works out the page, leaves control to __lst_db_loop and then unwinds in a fixed order. The two
// row calls prefer the current level's list to the active one. They pass arguments and results
// through namespace variables, because the callback given to lst_db_with_level receives only the
// state.
double measure_zoom_one(std::string_view t) { return __win_text_width_cells(t, ini_settings.gr_selectfont, 1.0); }

// Classes outside 1..7 fall back to 1 for normal, 2 for marked and 3 for selection. Without
// highlight the bar takes the normal class, so it does not stand out.
void settle_colours(browse_state& s, int normal, int selection, int marked)
{
    s.normal_class = normal >= 1 && normal <= 7 ? normal : 1;
    s.marked_class = marked >= 1 && marked <= 7 ? marked : 2;
    s.selection_class = !s.highlight ? s.normal_class
                                     : lst_selection_class(s.normal_class, selection >= 1 && selection <= 7 ? selection : 3);
}

// The rows of the page: the current window's, or those a window of its own
// has room for at win_open_row; never more than the row arrays hold.
int page_rows(const browse_state& s)
{
    int rows = 0;
    if (!s.own_window) {
        rows = levels[s.base_level].rows;
    } else {
        // With 25 screen rows, win_pos_row 5, list_max_rows 10 and window_caption 1 this gives 19,
        // which is capped to 10; a header then leaves 9 rows for records. A list_max_rows of 0
        // sets no cap.
        rows = screen_rows - win_pos_row - 1;
        if (rows < list_max_rows)
            ++rows;
        if (win_pos_row == 0)
            --rows;
        if (window_caption == 0)
            ++rows;
        rows = std::max(rows, 3);
        if (list_max_rows > 0)
            rows = std::min(rows, list_max_rows);
    }
    if (!s.header.empty())
        --rows;
    // With 80 columns and win_pos_col 10, a total width of 69 costs a row and 68 does not.
    if (s.own_window && screen_cols - 1 <= win_pos_col + s.total_width)
        --rows;
    return std::clamp(rows, 1, browse_rows_max);
}

void close_windows(browse_state& s)
{
    if (s.levels_gone || !s.windows_open)
        return;
    lst_close_levels(lst_levels_of(s));
}

// A row's record read by its key without moving the file's position and
// unpacked; false (and 1051/0 for a locked record) when it cannot be read.
bool read_row_record(browse_state& s, const browse_row& row)
{
    // An empty key, or one made up only of question marks, stands for no record and is answered
    // without a read.
    if (row.key.empty() || row.key.find_first_not_of('?') == std::string::npos) {
        db_set_status(st_not_found);
        return false;
    }
    lst_db_read_by_key(s, row.key, 1, false);
    if (status_pair.code == db_locked)
        db_set_status(st_not_found);
    if (status_pair.code != 0)
        return false;
    db_unpack_selected(s.file, db_record_buffer());
    return true;
}

int reread(browse_state& s, int* value)
{
    // A positive event_row takes precedence over the bar. The clamp keeps the index inside the row
    // arrays.
    const int index = std::clamp(s.event_row > 0 ? s.event_row : s.bar, 1, browse_rows_max);
    if (!read_row_record(s, s.row[index]))
        return 0;
    // Only the colour is worked out again here, from whether the marking field holds anything but
    // blanks; the row's stored text stays as it is.
    if (s.marking_field > 0 && db_file[s.file].shared != 1) {
        s.row[index].colour =
            s.vars && s.vars[s.marking_field] && lst_text(s.vars[s.marking_field]).find_first_not_of(' ') != std::string::npos
                ? s.marked_class
                : s.normal_class;
        lst_db_draw_line(s, index);
    }
    if (!s.rereading) {
        // The routine behind the after-read event may write to the caller's variable, so its value
        // is kept and put back.
        const int kept = value ? *value : 0;
        lst_db_store(s);
        db_raise_file_event(db_event_after_read, s.file);
        lst_db_store(s);
        if (value)
            *value = kept;
    }
    status_set(0, 0);
    return 1;
}

int reread_value_result = 0;
int* reread_value = nullptr;
void reread_level_list(browse_state& s) { reread_value_result = reread(s, reread_value); }

int refresh_row = 0;
void refresh_level_list(browse_state& s)
{
    const int kept = isam_lock_on_read[s.file];
    // Locking on read is switched off for the refresh and the file's own setting put back at the
    // end, so leaving this function early would lose it.
    isam_lock_on_read[s.file] = 0;
    const int first = refresh_row > 0 ? refresh_row : 1;
    const int last = refresh_row > 0 ? refresh_row : s.filled;
    // Row 0 covers 1..filled. A single row beyond filled, such as 4 on a page holding 3, does
    // nothing.
    for (int i = first; i <= last && i <= s.filled; ++i) {
        browse_row& row = s.row[i];
        // A single row is built from the field values as they stand, with no read and no row
        // event. In a full refresh, a row that cannot be read keeps its old text and colour.
        if (refresh_row == 0) {
            if (!read_row_record(s, row))
                continue;
            lst_db_row_event(s);
        }
        const std::string text = lst_db_row_text(s);
        const int colour = s.marking_field > 0 && s.vars && lst_text(s.vars[s.marking_field]).find_first_not_of(' ') !=
                                                                   std::string::npos
                               ? s.marked_class
                               : s.normal_class;
        if (text == row.text && colour == row.colour)
            continue;
        row.text = text;
        row.colour = colour;
        lst_db_draw_line(s, i);
    }
    isam_lock_on_read[s.file] = kept;
    status_set(0, 0);
}

} // namespace

int __lst_db_browse(int* nav_request, routine_dispatch_fn dispatcher, int, int end_routine, int, int highlight,
                    int file, str_obj** vars, int key, int prefix, const str_obj* title, const str_obj* header,
                    int header_class, const str_obj* header_colours, int normal_class, int selection_class,
                    const str_obj* decimal_char, const str_obj*, int, int marking_field, int marked_class,
                    const browse_column_group* groups)
{
    // A rejected call returns before any shared state is touched, so nothing has to be put back.
    if (file < 1 || file > db_file_max || !db_file[file].key_kinds || !vars)
        return -1;
    auto owned = std::make_unique<browse_state>();
    browse_state& s = *owned;
    s.nav_request = nav_request;
    s.dispatcher = dispatcher;
    s.end_routine = end_routine;
    s.highlight = highlight ? 1 : 0;
    s.file = file;
    s.vars = vars;
    s.key = key;
    s.prefix = std::max(prefix, 0);
    s.title = std::string(lst_text(title));
    s.header_class = header_class;
    s.header_colours = std::string(lst_text(header_colours));
    s.marking_field = marking_field;
    const char decimal = decimal_char && decimal_char->len > 0 ? decimal_char->data[0] : ',';
    s.decimal = decimal;
    s.caller_nav = nav_request ? *nav_request : 0;
    s.fixed_columns = list_fixed_columns;
    s.caller_fixed_columns = list_fixed_columns;

    // The caller's context, events, options and key texts are kept.
    s.caller_active = lst_db_active;
    // This must come before lst_db_active changes and the new list alters the globals, while they
    // still describe the caller's list.
    if (s.caller_active)
        lst_db_store(*s.caller_active);
    s.caller_globals = lst_save_globals();
    s.globals = s.caller_globals;
    lst_env_capture(s.env);
    lst_db_active = &s;
    s.descending = mask_options.list_descending == 0 ? 1 : 0;
    settle_colours(s, normal_class, selection_class, marked_class);
    ++active_browse_count;
    s.keep_image = isam_lock_on_read[file];

    lst_db_build_layout(s, groups, measure_zoom_one, (ini_settings.gr_selectfont & 1) != 0);
    const std::string_view header_text = lst_text(header);
    // A header starting with a semicolon is kept whole. Any other is fitted to the row: with a
    // total width of 40 and a text shift of 2, a text of 50 characters is cut to 42 and one of 30
    // is padded to 42.
    if (!header_text.empty() && header_text[0] == ';') {
        s.header = std::string(header_text);
    } else if (!header_text.empty()) {
        s.header = std::string(header_text.substr(0, static_cast<size_t>(s.total_width + s.text_shift)));
        s.header.resize(static_cast<size_t>(s.total_width + s.text_shift), ' ');
    }
    s.base_level = current_level;
    s.own_window = !s.title.empty() || current_level == 0 ? 1 : 0;
    // page_rows reads own_window, base_level, the header and total_width, so all four must be set
    // by now.
    s.rows = page_rows(s);

    // The caller's record, the start key, the prefix and the search.
    if (db_dictionary.pack_record && db_record_buffer()) {
        db_dictionary.pack_record(0, file);
        // Reading rows reuses the record buffer, so the caller's packed record is copied out of
        // it.
        s.record_copy = db_record_buffer();
    }
    const std::string list_key = lst_db_list_key(s);
    if (s.descending)
        s.start_key = list_key;
    // A prefix cannot be longer than the key it is cut from: 10 with a key of 6 characters becomes
    // 6.
    s.prefix = std::min(s.prefix, static_cast<int>(list_key.size()));
    s.prefix_key = list_key.substr(0, static_cast<size_t>(s.prefix));
    lst_db_search_setup(s, db_file[file].key_kinds, db_file[file].key_layout);
    lst_db_take_over(s);

    const int result = __lst_db_loop(s);

    // The end.
    if (result != 1 && !s.record_copy.empty() && db_dictionary.unpack_record) {
        // Any result but 1 unpacks the caller's record again over what the list read; with 1 the
        // fields stay as the list left them.
        db_dictionary.unpack_record(0, file, s.record_copy.c_str());
        redisplay_after_routine = 0;
    }
    // The state is freed when this function returns, so its registrations and lst_db_active must
    // stop referring to it before then.
    lst_db_unregister(s);
    lst_restore_globals(s.caller_globals);
    if (s.caller_active)
        lst_db_activate(*s.caller_active);
    else
        lst_db_active = nullptr;
    --active_browse_count;
    close_windows(s);
    lst_env_give_back(s.env, nullptr);
    lst_cursor_timer(false);
    isam_lock_on_read[file] = s.keep_image;
    if (s.end_routine && s.dispatcher) {
        // The end routine runs with the windows closed and the caller's context back, and finds
        // the result in event_result.
        event_result = result;
        s.dispatcher(s.end_routine);
    }
    if (nav_request)
        *nav_request = s.caller_nav;
    for (int i = 0; i < 3; ++i)
        text_paint.out_text_rgb[i] = text_paint.out_back_rgb[i] = -1;
    if (result == 1)
        status_set(0, 0);
    return result;
}

int __lst_db_reread_row(int* value)
{
    if (active_browse_count == 0)
        return 0;
    reread_value = value;
    // Cleared first, so a result from an earlier call cannot be returned.
    reread_value_result = 0;
    browse_state* s = lst_db_of_level(current_level);
    if (!s)
        s = lst_db_active;
    if (!s)
        return 0;
    if (!lst_db_with_level(s->rows_level, reread_level_list))
        return 0;
    return reread_value_result;
}

int __lst_db_refresh_rows(int row)
{
    if (active_browse_count == 0)
        return 1;
    // Negative rows count as 0, the whole page. The call returns 1 even when no list is found.
    refresh_row = std::max(row, 0);
    browse_state* s = lst_db_of_level(current_level);
    if (!s)
        s = lst_db_active;
    if (s)
        lst_db_with_level(s->rows_level, refresh_level_list);
    return 1;
}

} // namespace wolm
