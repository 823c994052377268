// The array list's key loop: keys, clicks, pages, events and the result.
#include "mask/lst_array_loop.h"

#include <algorithm>
#include <cstring>

#include "mask/edit_keys.h"
#include "mask/lst_array_draw.h"
#include "mask/mask_options.h"
#include "runtime/key_code.h"
#include "runtime/key_wait.h"
#include "runtime/msg_sink.h"
#include "win/win_mouse.h"
#include "win/win_post.h"

namespace wolm {

// Runs an open list's keys, clicks and events until there is a result. __lst_array_loop does the
// first page or one waiting key, and for a modal list goes on reading keys. key_step sorts each
// key, mouse_handling turns clicks into bar moves, events or keys for key_handling, and page_fill
// moves the page. list_goes_on means no result yet; another value ends the list. Window row r
// shows element top + r, with top counted from 0 and the bar from 1. An event routine may open
// lists itself, so the list is stored around it and then takes over again.
int lists_opened = 0;

namespace {

enum class fill { first, down, page_down, up, page_up };

constexpr int key_ctrl_f = 6;

bool is_click(int key) { return key == key_click || key == key_double_click; }

} // namespace

int __lst_column_at(const array_list_state& s)
{
    if (!s.columns || (mouse_pos.level != s.rows_level && mouse_pos.level != s.header_level))
        return 0;
    // The mouse column counts from 1, the layout's offsets from 0.
    const double x = mouse_pos.col_exact - 1;
    const int fixed = std::clamp(list_fixed_columns, 0, s.layout.columns);
    const int boundary = s.layout.start(fixed + 1);
    // Only columns right of the fixed ones are shifted. With one fixed column of 5 cells and an
    // offset of 10, x = 3 stays 3, while x = 7 looks up 17.
    return s.layout.column_at(x >= boundary ? x + s.h_offset : x);
}

namespace {

// The window row (rows level) and column of the last click; row 0 is the
// header's row on the header level.
void click_cell(const array_list_state& s, int& r, int& c)
{
    c = mouse_pos.col;
    r = mouse_pos.row;
    // The header level's rows are moved up by one, so its row 1 becomes 0 and clicks on both
    // levels share one row count.
    if (mouse_pos.level != s.rows_level)
        r = mouse_pos.row - 1;
}

void hook(array_list_state& s, bool on)
{
    // A modal list reads keys in its own loop, so its levels need no input mode.
    if (s.modal)
        return;
    const int mode = on ? 5 : 0;
    for (int level : {s.rows_level, s.header_level})
        if (level > 0 && level < win_level_slots)
            levels[level].input_mode = mode;
}

// The page fill: moves the top offset, refills and draws the page and puts
// the bar on it. The result of a pending list_command after the first fill,
// else list_goes_on.
int page_fill(array_list_state& s, fill how)
{
    const int page = std::max(s.page_rows, 1);
    bool clamped = false;
    switch (how) {
    case fill::first: s.top = s.start_top + page; break;
    case fill::down: s.top += 1; break;
    case fill::page_down: s.top += page; break;
    case fill::up: s.top -= 1; break;
    case fill::page_up: s.top -= page; break;
    }
    // The flag records that a page up ran into the top, which decides below where the bar goes.
    if (s.top < 0) {
        s.top = 0;
        clamped = true;
    }
    // The last page stays full: 50 rows with page 10 stop at top 40. max gives 0 for a list
    // shorter than its page.
    if (s.top + page > s.count)
        s.top = std::max(0, s.count - page);
    lst_array_fill_lines(s);
    // After moving down by one, the bar is on the row that just appeared. After a full page up it
    // is on the last row: top 20 with page 10 becomes 10, and the bar shows element 20. From top 5
    // the move is cut short and the bar goes to row 1.
    if (how == fill::down || (how == fill::page_up && !clamped))
        s.bar = s.filled;
    else if (how == fill::first && s.preselected > 0)
        s.bar = s.preselected - s.top;
    else
        s.bar = 1;
    s.bar = std::clamp(s.bar, 1, std::max(s.filled, 1));
    list_row = s.top + s.bar;
    list_window_row = s.bar;
    lst_array_draw_page(s);
    lst_array_set_bars(s);
    lst_array_publish_scroll(s);
    if (how != fill::first)
        return list_goes_on;
    if (event_is_set(event_list_first_page)) {
        list_command = 0;
        lst_array_store(s);
        event_call(event_list_first_page);
        lst_array_store(s);
        lst_array_take_over(s);
    }
    return list_command == 1 || list_command == 2 ? 0 : list_goes_on;
}

int key_handling(array_list_state& s, int key);

// Mouse actions on the list's windows.
int mouse_handling(array_list_state& s, int key)
{
    int r = 0, c = 0;
    click_cell(s, r, c);
    const int W = lst_array_window_width(s);
    const bool plain_click = is_click(key);
    const bool on_row = r >= 1 && r <= s.filled;
    // The cells just left and right of the rows scroll a list wider than its window. This must
    // come before the next test, which takes those columns as clicks beside the list.
    if (plain_click && s.total_width > W && !grid_active && on_row) {
        if (c == 0)
            return key_handling(s, key_left);
        if (c == W + 1)
            return key_handling(s, key_right);
    }
    if (c < 1 || c > W || r == 0) {
        if (!plain_click)
            return list_goes_on;
        if (s.nav_exit)
            return -1;
        if (event_is_set(event_list_header_click))
            return lst_array_run_list_event(s, event_list_header_click, false);
        return list_goes_on;
    }
    if (!on_row) {
        if (!plain_click)
            return list_goes_on;
        // Rows of the page below the last filled one hold no element, so a click there only beeps.
        if (r > s.filled && r <= s.page_rows) {
            msg_beep();
            return list_goes_on;
        }
        const int above = s.header_level > 0 ? -1 : 0;
        if (s.nav_exit && (r < above || r > s.page_rows + 1))
            return -1;
        if (r == above) {
            // The bar goes to the first row first; otherwise key_up would only move it up by one
            // instead of scrolling the page.
            lst_array_move_bar(s, 1);
            return key_handling(s, key_up);
        }
        if (r == s.page_rows + 1) {
            // Likewise the bar must be on the last filled row for key_down to scroll.
            lst_array_move_bar(s, std::max(s.filled, 1));
            return key_handling(s, key_down);
        }
        if (grid_active)
            return list_goes_on;
        return key_handling(s, r < 1 ? key_page_up : key_page_down);
    }
    const int held = __key_shift_state();
    if ((plain_click && held != 0) || key == key_list_right_click || key == key_list_right_release) {
        const int event = key == key_click              ? event_list_shift_click
                          : key == key_double_click     ? event_list_shift_double_click
                          : key == key_list_right_click ? event_list_right_click
                                                        : event_list_right_release;
        if (!event_is_set(event))
            return list_goes_on;
        // The clicked row is handed to the routine without moving the bar. The preset flag keeps
        // lst_array_run_list_event from replacing it with the bar's row, and the bar stays put
        // unless the routine changes these values.
        list_row = s.top + r;
        list_window_row = r;
        return lst_array_run_list_event(s, event, true);
    }
    if (r == s.bar || key == key_double_click) {
        list_click_kind = key == key_double_click ? 2 : 1;
        return key_handling(s, key_return);
    }
    // Noted so that end_of_pass runs the matching after-move event.
    s.last_move = r > s.bar ? key_down : key_up;
    lst_array_move_bar(s, r);
    // Waits here for as long as the button state reads 1, so the bar is already moved while the
    // button is held.
    while (__key_mouse_buttons() == 1) {
    }
    // With this option a click on another row only moves the bar, and a further click on that row
    // chooses it. Without it the same click also acts as Enter.
    if (mask_options.list_click_only_moves)
        return list_goes_on;
    list_click_kind = 1;
    return key_handling(s, key_return);
}

int key_handling(array_list_state& s, int key)
{
    // A routine bound to a key's event replaces the list's own handling of that key, Enter and the
    // abort key included.
    const int event = lst_key_event(key);
    if (event && event_is_set(event))
        return lst_array_run_list_event(s, event, false);
    if (s.nav_exit && (key == key_left || key == key_right || key == key_tab || key == key_shift_tab))
        return -key;
    if (key == key_shift_f1 + 6 || key == key_ctrl_f) {
        if (mask_options.edit_fn_switches[fn_print_screen] && edit_services.print_screen)
            edit_services.print_screen();
        return list_goes_on;
    }
    if (key == key_right || key == key_left) {
        s.last_move = key;
        // The offset moves in steps of 10 and stops at the edge: a total of 95 in a window of 80
        // gives a limit of 15, so Right goes 0, 10, 15 and Left goes back 15, 5, 0.
        const int limit = std::max(s.total_width - lst_array_window_width(s), 0);
        const int h = key == key_right ? std::min(s.h_offset + 10, limit) : std::max(s.h_offset - 10, 0);
        if (h == s.h_offset) {
            lst_refuse(s.modal);
            return list_goes_on;
        }
        s.h_offset = h;
        lst_array_redraw_list(s);
        return list_goes_on;
    }
    if (key == key_down || key == key_page_down) {
        s.last_move = key;
        if (key == key_down && s.bar < s.filled) {
            lst_array_move_bar(s, s.bar + 1);
            return list_goes_on;
        }
        // The last element is already shown. Page Down is refused here even when the bar is higher
        // up on that page.
        if (s.top + s.filled >= s.count) {
            lst_refuse(s.modal);
            return list_goes_on;
        }
        return page_fill(s, key == key_down ? fill::down : fill::page_down);
    }
    if (key == key_up || key == key_page_up) {
        s.last_move = key;
        if (key == key_up && s.bar > 1) {
            lst_array_move_bar(s, s.bar - 1);
            return list_goes_on;
        }
        // Refused only on the very first element. Page Up from further down the first page goes on
        // to page_fill, which stops at the top and puts the bar on row 1.
        if (s.top + s.bar == 1) {
            lst_refuse(s.modal);
            return list_goes_on;
        }
        return page_fill(s, key == key_up ? fill::up : fill::page_up);
    }
    if (key == key_return)
        return s.top + s.bar;
    if (key == abort_key)
        return 0;
    // Reached only by keys not handled above, so Enter or a bound key does not arrive here as a
    // character.
    if (key >= 1 && key <= 255 && event_is_set(event_list_char)) {
        list_key_char = key;
        return lst_array_run_list_event(s, event_list_char, false);
    }
    msg_beep();
    return list_goes_on;
}

// One key of the list.
int key_step(array_list_state& s, int key)
{
    // Nothing to do for the key itself, but the caller still runs end_of_pass.
    if (key == 0 || key == key_consumed || key == key_consumed_end)
        return list_goes_on;
    if (key == key_to_nested_input) {
        lst_array_activate(s);
        return list_goes_on;
    }
    list_last_key = key;
    const int below = s.rows_level - 1;
    if (key == key_click && mouse_pos.level == below && below >= 0) {
        if (event_is_set(event_list_header_click)) {
            // A click on the level just below the rows runs the header click event but cannot end
            // the list: the result is dropped, and the command and navigation request are put
            // back.
            const int kept_nav = s.nav_request ? *s.nav_request : 0;
            const int kept_command = list_command;
            lst_array_run_list_event(s, event_list_header_click, false);
            list_command = kept_command;
            if (s.nav_request)
                *s.nav_request = kept_nav;
        }
        return list_goes_on;
    }
    if (is_click(key) && mouse_pos.level != s.rows_level && mouse_pos.level != s.header_level)
        return list_goes_on;
    // A right click without a routine and without a shift key held cancels the list like the abort
    // key.
    if (key == key_list_right_click && __key_shift_state() == 0 && !event_is_set(event_list_right_click))
        key = abort_key;
    if (key >= key_request_base)
        return list_goes_on;
    // Negative codes are mouse actions. mouse_handling passes some of them on to key_handling as
    // ordinary keys.
    return key < 0 ? mouse_handling(s, key) : key_handling(s, key);
}

// The after-move event, then the list registered and stored again.
int end_of_pass(array_list_state& s)
{
    const int event = lst_after_move_event(s.last_move);
    // Cleared before the event runs, so one move triggers its routine only once.
    s.last_move = -1;
    if (event && event_is_set(event)) {
        const int result = lst_array_run_list_event(s, event, false);
        if (result != list_goes_on)
            return result;
    }
    // The routines run during this pass may have changed the environment or opened other lists, so
    // it is set up and both levels are registered anew after each pass.
    lst_env_reinstate(s.env);
    for (int level : {s.rows_level, s.header_level})
        lst_array_register(s, level);
    s.registered = 1;
    lst_array_store(s);
    return list_goes_on;
}

} // namespace

void lst_array_take_over(array_list_state& s)
{
    lst_env_reinstate(s.env);
    lst_array_activate(s);
}

void lst_array_move_bar(array_list_state& s, int r)
{
    r = std::clamp(r, 1, std::max(s.filled, 1));
    const int old = s.bar;
    s.bar = r;
    // s.bar must already hold the new row, because lst_array_draw_line draws whichever row it
    // names as the bar. Drawn earlier, the old row would still look like the bar.
    if (old != r)
        lst_array_draw_line(s, old);
    lst_array_draw_line(s, r);
    list_row = s.top + s.bar;
    list_window_row = s.bar;
}

void lst_array_show_row(array_list_state& s, int row, int bar)
{
    const int page = std::max(s.page_rows, 1);
    row = std::clamp(row, 1, std::max(s.count, 1));
    // A bar above 0 asks for the element on that window row. Otherwise an element already on the
    // page only moves the bar, and one outside it moves the page under an unchanged bar.
    if (bar > 0) {
        s.bar = bar;
        s.top = row - bar;
    } else if (row > s.top && row <= s.top + s.filled) {
        s.bar = row - s.top;
    } else {
        s.top = row - s.bar;
    }
    // Keeps the last page full: count 50, page 10, row 48 on bar 2 gives top 46, which becomes 40
    // with the bar on 8.
    if (s.top + page > s.count) {
        s.top = s.count - page;
        s.bar = row - s.top;
    }
    // Must follow the test above, which can make top negative when the list is shorter than its
    // page. Count 4, page 6, row 3: top becomes -2 and the bar 5, and this turns them into 0 and
    // 3.
    if (s.top < 0) {
        s.bar += s.top;
        s.top = 0;
    }
    s.bar = std::clamp(s.bar, 1, page);
    lst_array_redraw_list(s);
}

int lst_array_run_list_event(array_list_state& s, int n, bool preset)
{
    if (!preset) {
        list_row = s.top + s.bar;
        list_window_row = s.bar;
    }
    // Kept to find out afterwards whether the routine moved the bar by writing to these globals.
    const int set_row = list_row, set_window_row = list_window_row;
    list_command = 0;
    list_column = __lst_column_at(s);
    const int kept_nav = s.nav_request ? *s.nav_request : 0;
    // The counter grows with each list opened, so a difference afterwards shows that the routine
    // opened one, even if it has closed again, and the rows are then redrawn.
    const int opened_before = lists_opened;
    lst_cursor_timer(true);
    // The levels give up their input mode during the routine, so keys read in there do not start
    // another step of this list.
    hook(s, false);
    lst_array_store(s);
    event_call(n);
    lst_array_store(s);
    lst_env_keep_key_texts(s.env);
    hook(s, true);
    lst_cursor_timer(false);
    lst_array_take_over(s);
    // A changed window row is passed on as the wanted bar position. If only list_row changed, 0
    // lets lst_array_show_row choose the place.
    if (list_row != set_row || list_window_row != set_window_row)
        lst_array_show_row(s, list_row, list_window_row != set_window_row ? list_window_row : 0);
    else if (lists_opened != opened_before)
        lst_array_redraw_list(s);
    if (s.nav_request)
        *s.nav_request = kept_nav;
    if (list_command == 1)
        return 0;
    // The choice is read after the bar has been moved, so a routine can set list_row and then
    // command 2 to choose that element.
    if (list_command == 2)
        return s.top + s.bar;
    return list_goes_on;
}

int __lst_array_loop(array_list_state& s, int step, int modal)
{
    int result = list_goes_on;
    if (step == 0) {
        result = page_fill(s, fill::first);
        if (result == list_goes_on)
            result = end_of_pass(s);
        if (result != list_goes_on)
            return result;
        // A modeless list stops after its first page. The input mode set here lets the key
        // dispatch bring later keys in as single steps.
        if (!modal) {
            hook(s, true);
            return list_goes_on;
        }
    } else {
        result = key_step(s, s.waiting_key);
        if (result == list_goes_on)
            result = end_of_pass(s);
        if (result != list_goes_on || !modal)
            return result;
    }
    for (;;) {
        // Reset for each key, so an Enter from the keyboard is not taken for an earlier click.
        list_click_kind = 0;
        lst_array_activate(s);
        list_loop_active = 1;
        const int key = lst_read_key();
        list_loop_active = 0;
        result = key_step(s, key);
        // Tested before end_of_pass, which would otherwise register the list again on levels that
        // no longer exist.
        if (s.levels_gone)
            return 0;
        if (result == list_goes_on)
            result = end_of_pass(s);
        if (result != list_goes_on)
            return result;
    }
}

} // namespace wolm
