// Opening and closing array lists, their refresh, and the modeless step.
#include "mask/lst_array_list.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "mask/lst_array_draw.h"
#include "mask/lst_array_loop.h"
#include "mask/lst_array_state.h"
#include "mask/lst_levels.h"
#include "plat/screen.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/key_events.h"
#include "win/keybar_bind.h"
#include "win/keybar_refresh.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_open.h"

namespace wolm {

namespace {

// Opens an array list, hands it to the key loop, and puts the caller's state back when it ends.
// __lst_array_list saves the globals, environment and active list, measures the rows, opens the
// levels and runs __lst_array_loop. A modal list then ends in lst_array_finish, while a modeless
// one that goes on is handed to lst_array_keep and gets its later keys through
// __lst_array_run_event. The list_ globals are shared by nested lists, so a list is stored before
// another one takes over. __lst_array_set_position refreshes a list through a callback.
char first_char(const str_obj* t) { return t && t->data && t->len > 0 ? t->data[0] : 0; }

char char_at(const str_obj* t, int i) { return t && t->data && t->len > i ? t->data[i] : 0; }

bool same_text(const str_obj* a, std::string_view b) { return a && a->data && lst_text(a) == b; }

// Rows and bar in classes 1..7; the bar differs from the rows.
void settle_colours(array_list_state& s, int header_class, int row_class, int bar_class)
{
    s.header_class = header_class >= 2 && header_class <= 9 ? header_class : 1;
    s.row_class = row_class >= 1 && row_class <= 7 ? row_class : 1;
    // The row class must be settled first, because the bar class is chosen against it.
    s.bar_class = lst_selection_class(s.row_class, bar_class >= 1 && bar_class <= 7 ? bar_class : 3);
}

// Widest row and total width: with a separator from the layout, else the
// longest text (at least the header) and the widest measured row.
void measure_rows(array_list_state& s, std::string_view header)
{
    int widest = static_cast<int>(header.size());
    for (int i = 1; i <= s.count; ++i) {
        const std::string_view t = lst_text(s.rows[i]);
        // The colour mark is not shown, so its length does not count.
        widest = std::max(widest, static_cast<int>(t.size()) - lst_colour_mark(t, s.markers.colour).length);
    }
    if (s.columns) {
        s.total_width = __lst_array_build_layout(s.layout, header, s.rows, s.count, s.markers, lst_measure,
                                                 lst_text(&list_column_widths));
        s.widest = s.total_width;
        return;
    }
    int measured = 0;
    for (int i = 1; i <= s.count; ++i)
        measured = std::max(measured, lst_cell_cells(lst_plain_text(lst_text(s.rows[i]), s.markers.colour),
                                                       lst_measure));
    s.widest = widest;
    // The larger of byte count and measured cells wins: a 20-byte row measured at 23.4 takes 24
    // cells, so widest is 20 and the total 24.
    s.total_width = std::max(widest, measured);
}

// Opens the list's levels and draws the header. false when a level could
// not be opened.
bool open_levels(array_list_state& s, bool has_header)
{
    list_window_request r;
    r.kind = 2;
    r.own_window = s.own_window != 0;
    r.rows = s.page_rows;
    int cols = s.total_width;
    if (list_max_cols > 0)
        cols = std::min(cols, list_max_cols);
    r.columns = std::max(1, std::min(cols, lst_array_window_room()));
    r.no_caption = s.title == " ";
    r.title = s.title.c_str();
    r.colour = s.row_class;
    r.header = has_header;
    // The range is the number of possible top offsets: 50 rows on a page of 20 can start at
    // offsets 0 to 30, which is 31. A list that fits its page gets 0.
    r.vscroll_range = s.count > s.page_rows ? s.count - s.page_rows + 1 : 0;
    r.total_columns = s.total_width;
    list_levels l;
    const bool ok = lst_open_levels(l, r);
    // The levels are kept in the state even when opening failed, because lst_array_finish closes
    // what it finds there.
    lst_keep_levels(s, l);
    return ok;
}

void refresh_for_position(array_list_state& s);

} // namespace

int lst_array_window_room() { return lst_window_room(plat::screen().vscroll_width); }

int lst_array_finish(array_list_state& s, int result)
{
    lst_array_unregister(s);
    // When the levels are already gone, their numbers must not be used: they may belong to other
    // windows by now.
    if (!s.levels_gone) {
        for (int level : {s.rows_level, s.header_level})
            if (level > 0 && level < win_level_slots && levels[level].input_mode == 5)
                levels[level].input_mode = 0;
        lst_close_levels(lst_levels_of(s));
    }
    s.lines.clear();
    s.layout = array_list_layout{};
    // Balances the increment made when the list opened, so finishing must happen once per list.
    --active_browse_count;
    if (s.modal) {
        // A modeless list gave its caller everything back when its call
        // returned; the step that ends it puts back what it took.
        lst_env_give_back(s.env, s.fkey_texts);
        lst_restore_globals(s.caller_globals);
        if (s.caller_active)
            lst_array_activate(*s.caller_active);
        else
            lst_array_active = nullptr;
    } else {
        lst_env_give_back(s.env, s.fkey_texts);
        if (lst_array_active == &s)
            lst_array_active = nullptr;
    }
    lst_cursor_timer(false);
    // The closing routine runs after the levels are closed and the active list is settled, so it
    // can open a list of its own. It finds the result in event_result.
    if (s.after_close && s.dispatcher) {
        event_result = result;
        s.dispatcher(s.after_close);
    }
    // This comes after the closing routine, so a navigation request set in there is overwritten
    // with the caller's value.
    if (s.nav_request)
        *s.nav_request = s.caller_nav;
    return result;
}

int __lst_array_list(int* nav_request, char** fkey_texts, routine_dispatch_fn dispatcher, int modal, int after_close,
                     int, str_obj** rows, const str_obj* preselect, int count, const str_obj* title,
                     const str_obj* header, int header_class, int row_class, int bar_class,
                     const str_obj* picture_marker, int picture_fit, const str_obj* markers, int min_rows,
                     const str_obj* colour_marker, int nav_exit, int)
{
    // Leaves before any global is touched, so this -1 needs no cleanup.
    if (count < 1 || !rows)
        return -1;
    auto owned = std::make_unique<array_list_state>();
    array_list_state& s = *owned;
    s.nav_request = nav_request;
    s.fkey_texts = fkey_texts;
    s.dispatcher = dispatcher;
    s.modal = modal;
    s.after_close = after_close;
    s.rows = rows;
    s.count = count;
    s.title = std::string(lst_text(title));
    s.picture_marker = first_char(picture_marker);
    s.picture_fit = picture_fit;
    s.min_rows = min_rows;
    s.nav_exit = nav_exit == 1;
    // Missing marker characters become 0. A separator of 0 makes a plain list, whatever the other
    // markers are.
    s.markers = list_markers{char_at(markers, 0), char_at(markers, 1), char_at(markers, 2), first_char(colour_marker),
                             s.picture_marker};
    s.columns = s.markers.separator != 0;
    s.caller_max_cols = list_max_cols;
    s.caller_nav = nav_request ? *nav_request : 0;
    s.caller_fixed_columns = list_fixed_columns;
    lst_env_capture(s.env);
    // The outer list is stored while it is still the active one, before the globals are saved and
    // this list takes its place.
    s.caller_active = lst_array_active;
    if (s.caller_active)
        lst_array_store(*s.caller_active);
    s.caller_globals = lst_save_globals();
    ++active_browse_count;
    ++lists_opened;
    lst_array_active = &s;
    s.globals = s.caller_globals;

    settle_colours(s, header_class, row_class, bar_class);
    const std::string_view preselected = lst_text(preselect);
    // Without this test an empty preselect text would match the first empty row. The search stops
    // at the first match, so of equal rows the topmost wins.
    if (!preselected.empty())
        for (int i = 1; i <= count && s.preselected == 0; ++i)
            if (same_text(rows[i], preselected))
                s.preselected = i;
    const std::string_view header_text = lst_text(header);
    measure_rows(s, header_text);

    // Geometry: a window of its own, or the current window.
    s.own_window = !s.title.empty() || current_level == 0 || !modal;
    const bool has_header = !header_text.empty();
    int page = 0;
    if (s.own_window) {
        // The rows below the window position, but at least 3: with 25 screen rows and position 4
        // this gives 20.
        page = std::max(screen_rows - win_pos_row - 1, 3);
        if (list_max_rows > 0)
            page = std::min(page, list_max_rows);
    } else {
        page = levels[current_level].rows;
    }
    page = std::min(page, array_list_lines - 1);
    if (has_header)
        --page;
    if (s.own_window && win_pos_col + s.widest >= screen_cols)
        --page;
    page = std::min(page, count);
    // min_rows is applied after the row count, so it can exceed it: 4 rows with min_rows 6 give a
    // page of 6 whose last two rows stay empty. The clamp below still limits it.
    page = std::max(page, min_rows);
    s.page_rows = std::clamp(page, 1, array_list_lines - 1);
    s.lines.assign(array_list_lines + 1, std::string());
    // The header is cut to the total width in bytes; max keeps a negative width from turning into
    // a huge length.
    s.header = std::string(header_text.substr(0, static_cast<size_t>(std::max(s.total_width, 0))));

    if (!open_levels(s, has_header)) {
        const int result = lst_array_finish(s, -1);
        return result;
    }
    __lst_array_draw_header(s);

    // The first page: whole pages from the top until the preselected row is on it.
    s.start_top = -s.page_rows;
    if (s.preselected > 0)
        while (s.start_top + s.page_rows < s.preselected - s.page_rows)
            s.start_top += s.page_rows;
    lst_array_take_over(s);

    int result = __lst_array_loop(s, 0, modal);
    if (!modal && result == list_goes_on) {
        // The list waits on its level; its caller goes on as before the call.
        lst_array_store(s);
        lst_env_give_back(s.env, s.fkey_texts);
        lst_restore_globals(s.caller_globals);
        lst_array_active = s.caller_active;
        if (nav_request)
            *nav_request = s.caller_nav;
        // Ownership moves to the kept lists, so the state outlives this call until
        // __lst_array_run_event releases it.
        lst_array_keep(std::move(owned));
        return 0;
    }
    s.modal = 1;  // ended in its first step: everything is given back at once
    result = lst_array_finish(s, result);
    // A modeless call returns 0 even when the list ended in its first step; the result then goes
    // only to the closing routine.
    return modal ? result : 0;
}

namespace {

// The callback receives nothing but the list state, so the arguments of __lst_array_set_position
// travel in these variables. They must be set before the callback runs, and position_done reports
// that it did.
int position_count = 0, position_row = 0;
std::string position_header;
bool position_done = false;

void refresh_for_position(array_list_state& s)
{
    position_done = true;
    bool everything = false;
    if (!position_header.empty()) {
        s.header = position_header;
        everything = true;
    }
    s.changed = 1;
    // Columns are refitted only on a full refresh. Shrinking is off, so they can grow here but not
    // get narrower.
    if (position_row == 0 && s.columns) {
        const std::vector<int> widest = lst_widest_cells(s.layout, s.header, s.rows, s.count, lst_measure);
        if (lst_fit_columns(s.layout, widest, false, 0, 0)) {
            s.total_width = s.layout.total_width();
            everything = true;
        }
    }
    if (position_count > 0 && position_count != s.count) {
        // The element under the bar is noted before the page moves. Page 10, top 30, bar 5 and a
        // count falling from 50 to 38: top becomes 28 and the bar 7, still element 35.
        const int absolute = s.top + s.bar;
        s.count = position_count;
        if (s.top + s.page_rows > s.count) {
            s.top = std::max(s.count - s.page_rows, 0);
            s.bar = std::max(absolute - s.top, 1);
        }
        everything = true;
    }
    lst_array_fill_lines(s);
    // This needs the filled count that lst_array_fill_lines has just set. It also brings the bar
    // back to the last row when the element under it no longer exists.
    s.bar = std::clamp(s.bar, 1, std::max(s.filled, 1));
    if (everything) {
        __lst_array_draw_header(s);
        lst_array_draw_page(s);
        lst_array_set_bars(s);
        lst_array_publish_scroll(s);
    } else if (position_row == 0) {
        lst_array_draw_page(s);
    } else if (position_row > s.top && position_row <= s.top + s.page_rows) {
        // The element's window row is its number less top: element 23 with top 20 is on row 3. An
        // element outside the page needs no drawing.
        lst_array_draw_line(s, position_row - s.top);
    }
    list_row = s.top + s.bar;
    lst_array_store(s);
}

} // namespace

int __lst_array_set_position(int count, int row, const str_obj* header)
{
    position_count = count;
    position_row = row;
    position_header = std::string(lst_text(header));
    position_done = false;
    int level = current_level;
    // When the current level has no list, the active list is refreshed instead, so a routine can
    // call this while another level is current.
    if (!lst_array_of_level(level) && lst_array_active)
        level = lst_array_active->rows_level;
    if (!lst_array_with_level(level, refresh_for_position))
        return 0;
    return position_done ? 1 : 0;
}

void __lst_array_run_event(int key)
{
    array_list_state* s = lst_array_of_level(current_level);
    // A modal list reads its keys in its own loop and takes no steps from here.
    if (!s || s->modal)
        return;
    event_handler caller_handlers[event_count];
    int caller_arguments[event_count];
    // The step installs the list's event table, so the caller's handlers and arguments are copied
    // now and copied back once the step is over.
    std::memcpy(caller_handlers, event_handlers, sizeof caller_handlers);
    std::memcpy(caller_arguments, event_arguments, sizeof caller_arguments);
    array_list_state* before = lst_array_active;
    if (before && before != s)
        lst_array_store(*before);
    lst_array_take_over(*s);
    s->waiting_key = key;
    const int result = __lst_array_loop(*s, 1, 0);
    if (result != list_goes_on) {
        // Ownership comes back here, so the state lives through lst_array_finish and is deleted at
        // the end of this block.
        std::unique_ptr<array_list_state> owned = lst_array_release(s);
        lst_array_finish(*s, result);
    } else {
        lst_array_store(*s);
    }
    std::memcpy(event_handlers, caller_handlers, sizeof caller_handlers);
    std::memcpy(event_arguments, caller_arguments, sizeof caller_arguments);
    // Another list that was active gets its place back. Otherwise none stays active, because a
    // modeless list is active only during its steps.
    if (before && before != s)
        lst_array_activate(*before);
    else
        lst_array_active = nullptr;
}

} // namespace wolm
