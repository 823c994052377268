// The browse list's loop.
#include "mask/lst_db_loop.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "db/db_statement.h"
#include "db/db_statement_events.h"
#include "db/db_statement_keys.h"
#include "db/db_status_pairs.h"
#include "mask/edit_keys.h"
#include "mask/lst_db_browse.h"
#include "mask/lst_db_draw.h"
#include "mask/lst_db_layout.h"
#include "mask/lst_db_read.h"
#include "mask/lst_db_search.h"
#include "mask/lst_levels.h"
#include "mask/mask_options.h"
#include "runtime/cp850_text.h"
#include "runtime/key_code.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "runtime/status_pair.h"
#include "win/util_grid.h"
#include "win/win_mouse.h"
#include "win/win_level.h"
#include "win/win_post.h"
#include "win/win_scroll_buttons.h"

namespace wolm {

using namespace wolm::literals;

namespace {

// Runs a browse list from the first page to its result. position puts the file on a start record
// and fill builds the page from it; then a pass of the loop turns a key, click or held button into
// a bar move, a new row or page, a search, an event routine or the choice, and the loop goes on
// while the handlers return browse_goes_on. Between keys the file is taken to stand on one edge of
// the page, the bottom row when s.from_top is 1 and the top row when 0, and page_move counts its
// steps from there.
constexpr int key_ctrl_f = 6;
constexpr int key_backspace = 8;

enum class place { start, around_record, top_row, search };

bool locked_row(const browse_row& r) { return !r.key.empty() && r.key.find_first_not_of('?') == std::string::npos; }

bool blank(const str_obj* v)
{
    if (!v || !v->data)
        return true;
    for (int i = 0; i < v->len; ++i)
        if (v->data[i] != ' ')
            return false;
    return true;
}

int row_colour(const browse_state& s)
{
    if (s.marking_field > 0 && s.vars && !blank(s.vars[s.marking_field]))
        return s.marked_class;
    return s.normal_class;
}

void build_row(browse_state& s, int i, browse_read r)
{
    browse_row& row = s.row[i];
    if (r == browse_read::locked) {
        row.text.assign(static_cast<size_t>(std::max(s.total_width + s.text_shift, 1)), '?');
        row.key.assign(4, '?');
        row.list_key.clear();
        row.colour = s.normal_class;
        return;
    }
    // Text, keys and colour come from the current record variables, so this has to run before the
    // file steps on.
    row.text = lst_db_row_text(s);
    row.key = lst_db_primary_key(s);
    row.list_key = lst_db_list_key(s);
    row.colour = row_colour(s);
}

void refuse() { lst_refuse(true); }

// Fills the page from the record the file stands on (r): from the top
// downwards, or from the bottom upwards. first_accepted: the per-row event
// has already taken r.
int fill(browse_state& s, bool from_top, browse_read r, bool first_accepted, int bar_request, bool first_page)
{
    lst_cursor_timer(true);
    list_command = 0;
    int built = 0;
    bool ended = false;
    bool given = first_accepted;
    for (;;) {
        if (r == browse_read::end) {
            ended = true;
            break;
        }
        // The per-row event answers 1 to take a record and 99 to end the data here; other answers
        // skip it. Locked records are taken without asking.
        const int answer = r == browse_read::record && !given ? lst_db_row_event(s) : 1;
        given = false;
        if (answer == 99) {
            ended = true;
            break;
        }
        if (answer == 1) {
            ++built;
            // Upwards the page grows from its last row: of 10 rows the first record goes into row
            // 10, the next into 9.
            build_row(s, from_top ? built : s.rows - built + 1, r);
        }
        // Tested before the step, so a full page leaves the file on the row built last.
        if (built == s.rows)
            break;
        r = lst_db_step(s, from_top);
    }
    if (ended && !from_top) {
        // The start of the data: the page from the first record, from the top.
        const browse_read first = lst_db_step(s, true);
        // The recursion goes one level deep, as it fills downwards. Without it the few rows found
        // would hang at the page's end with stale rows above them.
        return fill(s, true, first, false, 1, first_page);
    }
    // The file ran past the last row; records the event refuses are not on the page and are
    // stepped over on the way back.
    if (ended && built > 0) {
        // Back onto the bottom row's record.
        for (;;) {
            const browse_read b = lst_db_step(s, false);
            if (b != browse_read::record || lst_db_row_event(s) == 1)
                break;
        }
    }
    lst_cursor_timer(false);
    if (built == 0)
        return -1;
    s.filled = built;
    s.from_top = from_top ? 1 : 0;
    s.bar = std::clamp(bar_request, 1, s.filled);
    s.top_key = s.row[1].list_key;
    lst_db_draw_page(s);
    lst_db_set_bar(s);
    if (first_page && event_is_set(event_list_first_page)) {
        lst_db_store(s);
        event_call(event_list_first_page);
        lst_db_store(s);
        lst_db_take_over(s);
    }
    return list_command == 1 || list_command == 2 ? 0 : browse_goes_on;
}

int position(browse_state& s, place how, const std::string& search_key, bool first_page)
{
    s.locked_marker = 0;
    status_set(0, 0);
    std::string key;
    if (how == place::search)
        key = search_key;
    else if (how == place::top_row)
        key = s.top_key;
    else
        key = lst_db_list_key(s);
    if (key.empty())
        db_set_status(st_no_secondary_key);
    lst_db_store(s);
    browse_read r = browse_read::end;
    if (status_pair.code == 0)
        r = lst_db_start(s, key);
    bool accepted = false;
    if (s.descending && how != place::search) {
        // With a prefix just its characters have to match, otherwise the whole start key. A start
        // record outside that range, or none, is followed by one step in list order.
        const size_t n = s.prefix > 0 ? static_cast<size_t>(s.prefix) : s.start_key.size();
        const bool differs = r == browse_read::record && lst_db_list_key(s).compare(0, n, s.start_key, 0, n) != 0;
        if (r == browse_read::end || differs)
            r = lst_db_step(s, true);
        if (r == browse_read::record) {
            // Onto the first record the per-row event takes.
            for (;;) {
                const int answer = lst_db_row_event(s);
                if (answer == 1) {
                    accepted = true;
                    break;
                }
                r = answer == 99 ? browse_read::end : lst_db_step(s, true);
                if (r != browse_read::record)
                    break;
            }
            // No record was taken before the data ended: the list goes back up to the nearest one
            // the event accepts instead of showing nothing.
            if (r == browse_read::end && status_pair.code == db_not_found) {
                for (;;) {
                    r = lst_db_step(s, false);
                    if (r != browse_read::record || lst_db_row_event(s) == 1)
                        break;
                }
                accepted = r == browse_read::record;
            }
        }
    }
    if (how == place::search) {
        // A search key beyond the data falls back on the neighbouring record, so typing does not
        // empty the list.
        if (r == browse_read::end)
            r = lst_db_step(s, s.descending != 0);
        // Makes end_of_pass treat the search like a page move and run the routine bound to it.
        s.last_move = key_page_down;
    }
    if (r == browse_read::end)
        return -1;
    // Windows open once a record is known, so an empty range returns -1 without one having
    // appeared.
    if (!s.windows_open && !lst_db_open_windows(s))
        return -1;
    return fill(s, true, r, accepted, 1, first_page);
}

// The page again from the stored top row (a descending list starts there).
int from_top_row(browse_state& s)
{
    if (s.descending)
        s.start_key = s.top_key;
    return position(s, place::top_row, "", false);
}

int run_event(browse_state& s, int n, int row);
int choose(browse_state& s);

// Down and PgDn; with down false Up and PgUp.
int page_move(browse_state& s, bool down, bool page)
{
    // The bar moves inside the page by drawing two lines; the file is not touched. Without a bar a
    // line key goes straight to scrolling.
    if (!page && s.highlight && (down ? s.bar < s.filled : s.bar > 1)) {
        const int old = s.bar;
        s.bar += down ? 1 : -1;
        lst_db_draw_line(s, old);
        lst_db_draw_line(s, s.bar);
        return browse_goes_on;
    }
    if (down && s.filled < s.rows) {
        // A page that is not full shows the end of the data.
        refuse();
        return browse_goes_on;
    }
    // The file goes to the page's row at the side the list moves to: along
    // the index over the rows already shown, reading only the last.
    if ((s.from_top != 0) != down) {
        if (lst_db_row_event_set()) {
            // With a per-row event the records between the rows must be read and asked again,
            // since refused ones do not count as rows.
            for (int accepted = 0; accepted < s.filled - 1;) {
                const browse_read b = lst_db_step(s, down);
                if (b == browse_read::end)
                    break;
                if (b == browse_read::locked || lst_db_row_event(s) == 1)
                    ++accepted;
            }
        } else {
            // From row 10 to row 1 these are 8 steps along the index and one that reads, 9 in all.
            for (int i = 0; i < s.filled - 2; ++i)
                lst_db_step_index(s, down);
            if (s.filled >= 2)
                lst_db_step(s, down);
        }
        s.from_top = down ? 1 : 0;
    }
    int read = 0;
    browse_read r = browse_read::end;
    for (;;) {
        r = lst_db_step(s, down);
        ++read;
        if (r == browse_read::end)
            break;
        const int answer = r == browse_read::record ? lst_db_row_event(s) : 1;
        if (answer == 99) {
            r = browse_read::end;
            break;
        }
        if (answer == 1)
            break;
    }
    if (r == browse_read::end) {
        // If two records were refused before the data ended, read is 3: two index steps and one
        // reading step bring the file back to the page's edge.
        for (int i = 0; i < read - 1; ++i)
            lst_db_step_index(s, !down);
        if (read >= 1)
            lst_db_step(s, !down);
        if (!down) {
            refuse();
            return from_top_row(s);
        }
        lst_db_draw_line(s, s.bar);
        refuse();
        return browse_goes_on;
    }
    // PgDn fills downwards from the record just found with the bar on row 1, PgUp upwards with the
    // bar on the last row. The event has already taken that record.
    if (page)
        return fill(s, down, r, true, down ? 1 : s.rows, false);
    lst_db_scroll_one(s, down);
    const int i = down ? s.rows : 1;
    build_row(s, i, r);
    const int old_bar = s.bar;
    s.bar = i;
    // The old bar's row was scrolled along with the page, so it has to be drawn without the bar at
    // its new place, one row up or down.
    lst_db_draw_line(s, down ? old_bar - 1 : old_bar + 1);
    lst_db_draw_line(s, i);
    s.top_key = s.row[1].list_key;
    s.from_top = down ? 1 : 0;
    return browse_goes_on;
}

int horizontal(browse_state& s, bool right)
{
    const int W = lst_db_window_width(s);
    if (s.total_width <= W) {
        refuse();
        return browse_goes_on;
    }
    // Steps of 10 cells stopped at the ends: a width of 100 in 80 cells allows 0, 10 and 20, and a
    // further step is refused.
    const int h = right ? std::min(s.h_offset + 10, s.total_width - W) : std::max(s.h_offset - 10, 0);
    if (h == s.h_offset) {
        refuse();
        return browse_goes_on;
    }
    s.h_offset = h;
    lst_db_store(s);
    __lst_db_draw_header(s);
    lst_db_draw_page(s);
    lst_db_set_bar(s);
    return browse_goes_on;
}

int search(browse_state& s, int key)
{
    const int change = lst_db_search_type(s, key);
    msg_emit(msg_line, lst_db_search_shown(s).c_str());
    if (change == 0)
        return browse_goes_on;
    const std::string k = lst_db_search_key(s);
    if (!lst_db_search_moves(s, k, change))
        return browse_goes_on;
    return position(s, place::search, k, false);
}

int mouse(browse_state& s, int key)
{
    const int r = mouse_pos.row, c = mouse_pos.col;
    const int W = lst_db_window_width(s);
    const bool plain = key == key_click || key == key_double_click;
    // The cell just right of the window's columns works as a scroll-right spot beside the filled
    // rows.
    if (plain && s.total_width > W && r >= 1 && r <= s.filled && c == W + 1)
        return horizontal(s, true);
    if (c > W) {
        if (plain && event_is_set(event_list_header_click)) {
            list_column = 0;
            return run_event(s, event_list_header_click, s.bar);
        }
        return browse_goes_on;
    }
    if (plain && r == s.rows + 1) {
        // The bar goes to the last row first, so that page_move scrolls by one record instead of
        // moving the bar within the page.
        if (s.filled > 0 && s.bar != s.filled) {
            const int old = s.bar;
            s.bar = s.filled;
            lst_db_draw_line(s, old);
            lst_db_draw_line(s, s.bar);
        }
        s.last_move = key_down;
        return page_move(s, true, false);
    }
    if (plain && r > s.rows + 1) {
        s.last_move = key_page_down;
        return page_move(s, true, true);
    }
    if (r < 1 || r > s.filled) {
        if (plain)
            msg_beep();
        return browse_goes_on;
    }
    const bool shift = (__key_shift_state() & 1) != 0;
    int event = 0;
    if (key == key_click && shift)
        event = event_list_shift_click;
    else if (key == key_double_click && shift)
        event = event_list_shift_double_click;
    else if (key == key_list_right_click)
        event = event_list_right_click;
    else if (key == key_list_right_release)
        event = event_list_right_release;
    if (event) {
        list_window_row = r;
        return event_is_set(event) ? run_event(s, event, r) : browse_goes_on;
    }
    // A click on another row moves the bar there, waits for the button to be let go and, unless
    // clicks just move, goes on as the choice of that row.
    if (r != s.bar && key != key_double_click) {
        s.last_move = r > s.bar ? key_down : key_up;
        const int old = s.bar;
        s.bar = r;
        lst_db_draw_line(s, old);
        lst_db_draw_line(s, r);
        while (__key_mouse_buttons() == 1) {
        }
        if (mask_options.list_click_only_moves)
            return browse_goes_on;
        key = key_click;
    }
    list_click_kind = key == key_double_click ? 2 : 1;
    if (event_is_set(event_list_enter))
        return run_event(s, event_list_enter, s.bar);
    return choose(s);
}

int handle_key(browse_state& s, int key)
{
    if (key == 0)
        return browse_goes_on;
    const int below = s.rows_level - 1;
    // A click on the header is handled here because the next test drops clicks from levels other
    // than the rows'.
    if (key == key_click && s.header_level > 0 && s.header_level == below && mouse_pos.level == below) {
        __lst_db_column_click(s);
        lst_db_take_over(s);
        return browse_goes_on;
    }
    if ((key == key_click || key == key_double_click) && mouse_pos.level != s.rows_level)
        return browse_goes_on;
    // Without Shift and without a routine of its own, a right click cancels the list.
    if (key == key_list_right_click && (__key_shift_state() & 1) == 0 && !event_is_set(event_list_right_click))
        key = abort_key;
    if (key == key_to_nested_input) {
        lst_db_take_over(s);
        return browse_goes_on;
    }
    if (key == key_consumed || key == key_consumed_end || key >= key_request_base ||
        (key == key_list_right_release && !event_is_set(event_list_right_release)))
        return browse_goes_on;
    // Keys that cannot belong to a search text end the search and clear its line; codes 32 to 255
    // and Backspace go on with it.
    if (key != key_backspace && !(key >= 32 && key <= 255) && lst_db_search_reset(s))
        msg_emit(msg_line, "");
    if (key < 0)
        return mouse(s, key);
    const int event = lst_key_event(key);
    // A bound routine comes before the list's own use of the key, so it replaces the move, choice
    // or cancelling below.
    if (event && event_is_set(event))
        return run_event(s, event, s.bar);
    if (key == key_shift_f1 + 6 || key == key_ctrl_f) {
        if (mask_options.edit_fn_switches[fn_print_screen] && edit_services.print_screen)
            edit_services.print_screen();
        return browse_goes_on;
    }
    if (lst_after_move_event(key))
        s.last_move = key;
    if (key == key_right || key == key_left)
        return horizontal(s, key == key_right);
    if (key == key_down || key == key_page_down)
        return page_move(s, true, key == key_page_down);
    if (key == key_up || key == key_page_up)
        return page_move(s, false, key == key_page_up);
    if (key == key_return)
        return choose(s);
    if (key == abort_key)
        return 0;
    if (key >= 1 && key <= 255) {
        if (event_is_set(event_list_char)) {
            list_key_char = key;
            return run_event(s, event_list_char, s.bar);
        }
        if (mask_options.list_search == 1 && (key == key_backspace || key >= 32))
            return search(s, key);
    }
    refuse();
    return browse_goes_on;
}

int run_event(browse_state& s, int n, int row)
{
    list_command = 0;
    list_window_row = row;
    s.event_row = row;
    lst_cursor_timer(true);
    lst_db_store(s);
    event_call(n);
    lst_db_store(s);
    lst_env_keep_key_texts(s.env);
    lst_cursor_timer(false);
    lst_db_take_over(s);
    if (s.nav_request)
        *s.nav_request = s.caller_nav;
    // Copied before the re-read, which runs the file's after-read event and could lead to another
    // value.
    const int command = list_command;
    // 3 positions by the record variables the routine left, so a re-read must not overwrite them;
    // 4 builds the page from the top row anyway.
    if (command != 3 && command != 4) {
        s.rereading = 1;
        __lst_db_reread_row(nullptr);
        s.rereading = 0;
    }
    // 1 leaves with 0 and 2 chooses the bar's row, even when the routine was given another row.
    switch (command) {
    case 1: return 0;
    case 2: return choose(s);
    case 3:
        if (s.descending)
            s.start_key = lst_db_list_key(s);
        return position(s, place::around_record, "", false);
    case 4: return from_top_row(s);
    default: return browse_goes_on;
    }
}

int choose(browse_state& s)
{
    if (!s.highlight)
        return 0;
    if (s.filled < 1 || locked_row(s.row[s.bar])) {
        refuse();
        return browse_goes_on;
    }
    const std::string key = s.row[s.bar].key;
    lst_db_read_by_key(s, key, 1, true);
    if (status_pair.code == 0)
        lst_db_read_by_key(s, key, 0, true);
    if (status_pair.code != 0 || status_pair.sub_code != 0) {
        refuse();
        if (status_pair.code == db_locked) {
            msg_emit(msg_line, "Datensatz ist gesperrt");
        } else {
            const std::string text = "Datensatz nicht gefunden. Fehler " + std::to_string(status_pair.code) + " " +
                                     std::to_string(status_pair.sub_code);
            msg_emit(msg_line, text.c_str());
        }
        return browse_goes_on;
    }
    db_unpack_selected(s.file, db_record_buffer());
    lst_db_store(s);
    db_raise_file_event(db_event_after_read, s.file);
    lst_db_take_over(s);
    status_set(0, 0);
    if (s.nav_request)
        *s.nav_request = s.caller_nav;
    return 1;
}

// Scroll buttons held: the button's key once, then, held on, repeated.
int held_button(browse_state& s, int held)
{
    if (!s.repeat_mode) {
        __win_sleep(50, 1);
        // The button's own key is awaited for ten short waits. Letting go ends the attempt;
        // holding on switches to repeat mode, in which later passes act without waiting for a key,
        // until __lst_db_loop finds no button held.
        for (int i = 0; i < 10; ++i) {
            __win_sleep(10, 1);
            const int k = __key_poll();
            if (k == held)
                return handle_key(s, k);
            if (__win_list_button_key() == 0)
                return browse_goes_on;
        }
        s.repeat_mode = 1;
        return browse_goes_on;
    }
    __win_sleep(50, 1);
    return handle_key(s, held);
}

int end_of_pass(browse_state& s)
{
    const int event = lst_after_move_event(s.last_move);
    // Reset before the routine runs, so one move calls it once.
    s.last_move = -1;
    if (event && event_is_set(event)) {
        const int result = run_event(s, event, s.bar);
        if (result != browse_goes_on)
            return result;
    }
    lst_env_reinstate(s.env);
    for (int level : {s.rows_level, s.header_level})
        lst_db_register(s, level);
    lst_db_store(s);
    return browse_goes_on;
}

} // namespace

// Called after event routines, which can run a list of their own: the environment is put back
// first, then this list becomes the active one again.
void lst_db_take_over(browse_state& s)
{
    lst_env_reinstate(s.env);
    lst_db_activate(s);
}

bool lst_db_open_windows(browse_state& s)
{
    list_window_request r;
    r.kind = 1;
    r.own_window = s.own_window != 0;
    r.rows = s.rows;
    // No wider than the screen: a wider list scrolls sideways.
    r.columns = std::max(1, std::min(list_max_cols > 0 ? std::min(s.total_width, list_max_cols) : s.total_width,
                                     lst_window_room(scroll_button_strip_width)));
    r.title = s.title.c_str();
    r.colour = s.normal_class;
    r.header = !s.header.empty();
    r.total_columns = s.total_width;
    r.vscroll_range = 1;  // a list window (its rows scroll by the button strip)
    if (!s.own_window) {
        int cols = std::min(levels[current_level].cols, s.total_width);
        if (list_max_cols > 0)
            cols = std::min(cols, list_max_cols);
        r.body_columns = cols;
    }
    list_levels l;
    const bool ok = lst_open_levels(l, r);
    // Kept before the result is tested, so levels opened ahead of a failure are on record in the
    // state.
    lst_keep_levels(s, l);
    s.windows_open = ok ? 1 : 0;
    if (!ok)
        return false;
    __lst_db_draw_header(s);
    for (int level : {s.rows_level, s.header_level})
        lst_db_register(s, level);
    return true;
}

int __lst_db_loop(browse_state& s)
{
    int result = position(s, place::start, "", true);
    while (result == browse_goes_on) {
        result = end_of_pass(s);
        if (result != browse_goes_on)
            break;
        // Keyboard passes report 0; mouse sets 1 or 2 for a click or double click.
        list_click_kind = 0;
        lst_db_take_over(s);
        lst_cursor_timer(false);
        const int held = __win_list_button_key();
        if (held != 0) {
            result = held_button(s, held);
        } else {
            s.repeat_mode = 0;
            list_loop_active = 1;
            const int key = lst_read_key();
            list_loop_active = 0;
            result = handle_key(s, key);
        }
        // Once the list's levels are gone the loop ends with 0, whatever the key returned.
        if (s.levels_gone)
            return 0;
    }
    return result;
}

} // namespace wolm
