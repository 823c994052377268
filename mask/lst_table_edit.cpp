// The table-edit grid over the active array list.
#include "mask/lst_table_edit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mask/edit_text.h"
#include "mask/input_line.h"
#include "mask/lst_array_draw.h"
#include "mask/lst_array_loop.h"
#include "mask/mask_context.h"
#include "mask/mask_options.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/window.h"
#include "runtime/date_text.h"
#include "runtime/field_digits.h"
#include "runtime/key_code.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/num_convert.h"
#include "runtime/num_format.h"
#include "runtime/str_obj.h"
#include "runtime/val_alloc.h"
#include "win/win_grid.h"
#include "win/win_mouse.h"

namespace wolm {

namespace {

// The value being edited; created on first use, kept for the run.
str_obj* grid_value()
{
    static str_obj* value = nullptr;
    if (!value)
        value = __val_new_empty(256);
    return value;
}

// The key a cell input ended with, decoded from the key variable.
int ending_key(const str_obj* key_var)
{
    const std::string_view k = lst_text(key_var);
    if (k.empty())
        return 0;
    // Bytes past the end read as 0, so a key text of one byte needs no check of its own.
    const auto b = [&](size_t i) { return i < k.size() ? static_cast<unsigned char>(k[i]) : 0; };
    // A first byte other than 0xFF is the key code itself. After 0xFF the second byte picks one of
    // four mouse events or an extended key: 0xFF 0x3B gives 1000 + 59 = 1059.
    if (b(0) != 0xFF)
        return b(0);
    switch (b(1)) {
    case 0xFF: return key_click;
    case 0xFE: return key_double_click;
    case 0xFD: return key_list_right_click;
    case 0xFC: return key_list_right_release;
    default: return 1000 + b(1);
    }
}

int vbar_cells()
{
    // Rounded up to whole cells; without a positive cell width the bar counts as one cell.
    const int w = plat::screen().vscroll_width;
    return cell_width > 0 ? (w + cell_width - 1) / cell_width : 1;
}

// The cells a cell input needs ("room") for an entry of cell width w.
int cell_room(const grid_spec_entry& e, int w, grid_number_marks marks)
{
    if (e.type == 'A')
        return w;
    if (e.type == 'N') {
        // The sample is the widest number the entry takes. Width 9 with 2 decimals leaves 7
        // integer digits, to which (7 - 1) / 3 = 2 thousands marks, the decimal mark and two
        // digits are added, 12 characters in all. The marks stand behind the digits because the
        // sample is only measured.
        const int integer = w - e.decimals;
        std::string sample(static_cast<size_t>(std::max(integer, 0)), '9');
        if (e.thousands && integer > 3)
            sample.append(static_cast<size_t>((integer - 1) / 3), marks.thousands);
        if (e.decimals > 0) {
            sample += marks.decimal;
            sample.append(static_cast<size_t>(e.decimals), '9');
        }
        return std::max(static_cast<int>(std::ceil(lst_measure(sample))), 1);
    }
    // Three cells more than the entry's width are measured: width 6 takes 9 characters of the
    // sample, width 8 all ten. The result is never less than w + 3.
    const std::string sample = std::string("99.99.9999").substr(0, static_cast<size_t>(w + 3));
    return std::max(w + 3, static_cast<int>(std::ceil(lst_measure(sample))) + 1);
}

// A dialogue of type 4 on the rows level while a cell routine runs, so that
// routines and statements that look for the level's dialogue find one.
class cell_routine_dialog {
public:
    // Builds a dialogue with one empty field from this object's own arrays and puts it on the
    // level. saved_ is read in the initialiser list, before the level's pointer is replaced.
    cell_routine_dialog(int level, int* tab_order, int* nav_request, int* current_mask, int* current_field,
                        int* field_skip, int* fkey_routines, char** fkey_texts, routine_dispatch_fn dispatcher)
        : level_(level), saved_(levels[level].dialog), d_(msk_new_dialog())
    {
        d_->type = dialog_input_line;
        d_->level = level;
        // The one field has number 1, so the arrays have two slots and the description goes into
        // the second.
        desc_[1] = field_desc{empty_text_, nullptr};
        d_->tables = vars_.tables = mask_tables{desc_, nullptr, var_, tab_order, tab_position_};
        vars_.field_count = vars_.declared_count = 1;
        // The field, navigation and skip variables are the table edit's own.
        mask_dialog_refs& r = d_->refs;
        // This assignment replaces the whole set of references, so the four redirections must come
        // after it.
        r = mask_dialog_refs(vars_, {dispatcher, nullptr, nullptr, nullptr, fkey_routines, fkey_texts});
        r.current_field = current_field;
        r.field_skip = field_skip;
        r.nav_request = nav_request;
        r.current_mask = current_mask;
        levels[level].dialog = d_;
    }
    ~cell_routine_dialog()
    {
        // The former dialogue is put back only while this one is still in place; if the routine
        // left another one on the level, that one stays.
        if (levels[level_].dialog == d_)
            levels[level_].dialog = saved_;
        msk_free_dialog(d_);
    }
    // The dialogue's tables point into this object, so a copy would share pointers into the
    // original and free the dialogue twice.
    cell_routine_dialog(const cell_routine_dialog&) = delete;
    cell_routine_dialog& operator=(const cell_routine_dialog&) = delete;

private:
    int level_;
    mask_dialog* saved_;
    mask_dialog* d_;
    char empty_text_[1] = {'\0'};
    field_desc desc_[2];
    field_var var_[2];
    int tab_position_[2] = {0, 1};
    dialog_vars vars_;
};

// What a cell routine asked for through nav_request and current_mask.
enum class routine_answer { none, end, go_to_field };

// Everything one table edit works with.
struct table_edit {
    array_list_state& s;
    int* tab_order;
    int* flag;
    int* nav_request;
    int* current_mask;
    int* current_field;
    int* field_skip;
    str_obj* key_var;
    int* fkey_routines;
    char** fkey_texts;
    routine_dispatch_fn dispatcher;
    const str_obj* decimal_char;

    int entries() const { return static_cast<int>(s.grid.columns.size()); }

    // nav_request 1 with current_mask 0 ends the table edit (the key
    // variable emptied), with current_mask 1 goes on forwards at entry
    // current_field.
    routine_answer answer(int& entry, bool& backwards)
    {
        // Other values, such as the -1 set before an exit routine, count as no answer.
        if (*nav_request != 1 || (*current_mask != 0 && *current_mask != 1))
            return routine_answer::none;
        if (*current_mask == 0) {
            lst_assign(key_var, "");
            return routine_answer::end;
        }
        // The number is not checked here: an entry outside 1..n ends the loop of __lst_table_edit.
        entry = *current_field;
        backwards = false;
        return routine_answer::go_to_field;
    }

    // Runs a cell routine with the mask conventions; the bar follows a
    // routine that moved list_row or list_window_row.
    void run_cell_routine(int routine, int entry, int nav_before)
    {
        *nav_request = nav_before;
        *field_skip = 0;
        *current_mask = 1;
        *current_field = 1;
        // The routine finds the entry's number in tab_order[1] and flag at 1; both get their
        // former values back afterwards. tab_order may be null.
        const int kept_tab = tab_order ? tab_order[1] : 0;
        const int kept_flag = *flag;
        if (tab_order)
            tab_order[1] = entry;
        *flag = 1;
        const int kept_grid = grid_active;
        grid_active = 1;
        list_row = s.top + s.bar;
        list_window_row = s.bar;
        // Kept for comparison after the routine: a difference in either variable means that it
        // moved the bar.
        const int set_row = list_row, set_window_row = list_window_row;
        lst_array_store(s);
        {
            // The block ends the dialogue right after the routine, so the level has its former
            // dialogue back before the list is stored and perhaps drawn.
            cell_routine_dialog dialog(s.rows_level, tab_order, nav_request, current_mask, current_field, field_skip,
                                       fkey_routines, fkey_texts, dispatcher);
            dispatcher(routine);
        }
        lst_array_store(s);
        // Makes s the active list again in case the routine worked with another one.
        lst_array_activate(s);
        grid_active = kept_grid;
        *flag = kept_flag;
        if (tab_order)
            tab_order[1] = kept_tab;
        if (list_row != set_row || list_window_row != set_window_row) {
            const int keep_bar = s.draw_bar;
            s.draw_bar = 0;
            // The window row is passed on only when the routine changed it, otherwise 0.
            lst_array_show_row(s, list_row, list_window_row != set_window_row ? list_window_row : 0);
            s.draw_bar = keep_bar;
        }
    }

    // Widens the cell's column to room + 1 cells; the window grows with it
    // as far as the screen allows, other columns give up spare cells.
    void make_room(int column, int room)
    {
        array_list_layout& l = s.layout;
        const int have = l.width[static_cast<size_t>(column)];
        if (have >= room + 1)
            return;
        // With a column of 8 cells and room 11, delta is 4 and the column becomes 12. If the
        // window has 60 cells and the limit is 62, it grows by 2; a list now 64 wide is still 2
        // too wide, and that is asked of the columns below.
        const int delta = room + 1 - have;
        l.width[static_cast<size_t>(column)] = room + 1;
        s.total_width = l.total_width();
        const int W = lst_array_window_width(s);
        int limit = screen_cols - vbar_cells() - 1;
        if (s.caller_max_cols > 0)
            limit = std::min(limit, s.caller_max_cols);
        // A window the list merely borrows is never widened, so there the columns have to make up
        // for the whole delta.
        const int grow = s.own_level > 0 ? std::clamp(limit - W, 0, delta) : 0;
        if (grow < delta && s.total_width > W + grow) {
            const std::vector<int> widest = lst_widest_cells(l, s.header, s.rows, s.count, lst_measure);
            lst_fit_columns(l, widest, true, s.total_width - (W + grow), column);
            s.total_width = l.total_width();
        }
        // Needed with grow 0 too, since it redraws the header and rows with the new widths.
        __lst_grid_fit_window(grow);
    }

    // The window column (1-based) of the cell; the list shifts when the
    // cell is not wholly in view.
    int cell_column(int column, int cells)
    {
        const array_list_layout& l = s.layout;
        const int W = lst_array_window_width(s);
        const int fixed = std::clamp(list_fixed_columns, 0, l.columns);
        const int boundary = l.start(fixed + 1);
        const int start = l.start(column);
        // Fixed columns do not move with h_offset, so their place in the window is their place in
        // the layout.
        if (column <= fixed)
            return start + 1;
        // x is the cell's 0-based window column. A cell reaching under the fixed columns is moved
        // to their right edge; one reaching past the window's right edge shifts the list by just
        // the excess. With W 60, offset 0, start 70 and 12 cells the excess is 82 - 60 = 22, and
        // the cell then stands at window column 49.
        int x = start - s.h_offset;
        int h = s.h_offset;
        if (x < boundary)
            h = start - boundary;
        else if (x + cells > W)
            h = s.h_offset + (x + cells - W);
        h = std::clamp(h, 0, std::max(s.total_width - W, 0));
        if (h != s.h_offset) {
            s.h_offset = h;
            // Header and rows share the offset, so both are drawn again, and the scroll bars
            // follow.
            __lst_array_draw_header(s);
            lst_array_fill_lines(s);
            lst_array_draw_page(s);
            lst_array_set_bars(s);
        }
        x = start - s.h_offset;
        return std::max(x, 0) + 1;
    }
};

std::string number_text(double x, int decimals, char decimal)
{
    const pool_frame frame;
    str_obj* t = __str_temp("");
    const char mark[2] = {decimal, '\0'};
    __num_to_field_text(2, t, x, decimals, mark);
    // Copied into a string of its own before the frame ends, so the result does not depend on the
    // temporary t.
    std::string out(lst_text(t));
    const size_t first = out.find_first_not_of(' ');
    // The leading blanks are cut off; a text of nothing but blanks comes back empty.
    return first == std::string::npos ? std::string() : out.substr(first);
}

// The value the input line holds now: the field editor's copy of the field
// (a number as field digits with the field's decimals).
std::string typed_value(const array_list_state& s)
{
    const mask_dialog* d = s.rows_level > 0 ? levels[s.rows_level].dialog : nullptr;
    // Without a dialogue or an editor's text on the rows level, the value the input was started
    // with is used.
    if (!d || !d->current_value.text)
        return std::string(lst_text(s.grid.value));
    std::string raw(lst_text(d->current_value.text));
    if (s.grid.type == 'A' || s.grid.type == 'D')
        return raw;
    // The field digits become a number and then text with the grid's decimal mark, the form in
    // which a cell is stored.
    const int decimals = d->field.decimals;
    return number_text(__num_field_to_double(raw.c_str(), decimals), decimals, s.grid.marks.decimal);
}

} // namespace

namespace {

// Writes value into cell `column` of array row `row` (as
// __lst_edit_array_cell describes) without drawing it. Whether the row is
// one of the array's.
bool store_cell(array_list_state& s, char type, int column, const str_obj* value, int width, int zeros, int row)
{
    // Array rows count from 1, and a row without a text object is refused like one out of range.
    if (row < 1 || row > s.count || !s.rows[row])
        return false;
    std::string v(lst_text(value));
    if (type == 'D') {
        const int flag = width == 6 ? 1 : 2;
        const int32_t date = static_cast<int32_t>(__num_val(v.c_str()));
        // A zero date is stored as blanks, 8 for width 6 and 10 otherwise, unless list_zero_dates
        // is set; then 0 goes through the date conversion like other values.
        if (date == 0 && !mask_options.list_zero_dates) {
            v.assign(width == 6 ? 8 : 10, ' ');
        } else {
            const pool_frame frame;
            v = std::string(lst_text(__dat_int_to_text(date, flag)));
        }
    } else if (type == 'N' && !lst_grid_number_kept(v, zeros)) {
        v.clear();
    }
    const std::string before(lst_text(s.rows[row]));
    const std::string after = lst_grid_write_cell(before, column, v, s.markers);
    // changed is set only for a real difference, because __lst_table_edit returns it as its
    // result.
    if (after != before) {
        lst_assign(s.rows[row], after);
        s.changed = 1;
    }
    return true;
}

// The value typed so far into the cell of row top_at_input + bar. The row
// is not drawn: the input still shows what is typed there, and a scrolled
// list is drawn again as a whole.
void write_typed(array_list_state& s, int bar)
{
    std::string value = typed_value(s);
    // For a value that is all blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    value.erase(value.find_last_not_of(' ') + 1);
    const pool_frame frame;
    const str_obj* v = str_temp_n(value.data(), static_cast<int32_t>(value.size()));
    // The row is counted from the top the input started with, as the list may have scrolled under
    // it since.
    store_cell(s, s.grid.type, s.grid.column, v, s.grid.width, s.grid.zeros, s.grid.top_at_input + bar);
}

} // namespace

void lst_grid_take_typed()
{
    array_list_state* s = lst_array_active;
    if (s && s->grid.input_running && s->grid.entry >= 1)
        write_typed(*s, s->bar);
}

void lst_grid_store_pending(array_list_state& s)
{
    if (!s.grid.input_running || s.grid.entry < 1)
        return;
    // write_typed adds top_at_input again, so the value goes to array row list_row: 25 with a top
    // of 20 is passed as 5 and ends as 25.
    write_typed(s, list_row - s.grid.top_at_input);
    // The abort key is pushed once, however often this is called during one input. pending_store
    // tells the loop of __lst_table_edit that this abort means entering the cell again and not
    // ending the edit.
    if (!s.grid.pending_store) {
        s.grid.pending_store = 1;
        key_push_code(abort_key);
    }
}

int __lst_grid_load_cell(char type, int column, str_obj* value)
{
    array_list_state* s = lst_array_active;
    if (!s || !s->columns || !value)
        return 0;
    const int row = s->top + s->bar;
    // A bar on no row of the array loads an empty cell, so an empty list can be entered too.
    const std::string_view text = row >= 1 && row <= s->count ? lst_text(s->rows[row]) : std::string_view{};
    std::string cell = lst_grid_cell_text(text, column, s->markers);
    if (type == 'D') {
        const pool_frame frame;
        const int32_t date = __dat_text_to_int(str_temp_n(cell.data(), static_cast<int32_t>(cell.size())));
        // Dates are edited as their day number; a text that yields no positive date is loaded as
        // 0.
        cell = date > 0 ? std::to_string(date) : "0";
    }
    lst_assign(value, cell);
    return 1;
}

int __lst_edit_array_cell(char type, int column, const str_obj* value, int width, int zeros, int top_offset)
{
    array_list_state* s = lst_array_active;
    if (!s || !s->columns)
        return 0;
    const int row = top_offset + s->bar;
    if (!store_cell(*s, type, column, value, width, zeros, row))
        return 0;
    const int r = row - s->top;
    if (r >= 1 && r <= s->page_rows) {
        lst_array_fill_lines(*s);
        lst_array_draw_line(*s, r);
    }
    return 1;
}

int __lst_grid_fit_window(int amount)
{
    array_list_state* s = lst_array_active;
    if (!s || !s->columns)
        return 1;
    const std::vector<int> widest = lst_widest_cells(s->layout, s->header, s->rows, s->count, lst_measure);
    lst_fit_columns(s->layout, widest, false, 0, 0);
    s->total_width = s->layout.total_width();
    const int W = lst_array_window_width(*s);
    int limit = screen_cols - vbar_cells() - 1;
    if (s->caller_max_cols > 0)
        limit = std::min(limit, s->caller_max_cols);
    // Amount 0 takes in a window wider than its columns: 50 cells of columns in a window of 60
    // give -10.
    if (amount == 0 && s->total_width < W)
        amount = s->total_width - W;
    // The inner max keeps the clamp's bounds in order when the limit falls below 1.
    const int width = std::clamp(W + amount, 1, std::max(limit, 1));
    if (width != W && s->own_level > 0) {
        lst_array_set_width(*s, width);
        plat::pump(false);
    }
    // Drawn even when the window keeps its width, since the fitting above may have changed the
    // columns.
    __lst_array_draw_header(*s);
    lst_array_fill_lines(*s);
    lst_array_draw_page(*s);
    lst_array_set_bars(*s);
    return 1;
}

// Edits one cell per pass: entry routine, loading, input, storing, exit routine, and then the key
// picks the next cell. The edit ends when entry leaves 1..n, when a routine asks for it, or on an
// abort or an input error. It returns a parse or input code if there is one, otherwise whether a
// cell was changed. tab_order and both routines may be absent; flag, nav_request, current_mask,
// current_field and field_skip must point to variables.
int __lst_table_edit(int* tab_order, int* flag, int* nav_request, int* current_mask, int* current_field, int* field_skip,
                     const str_obj* column_list, const str_obj* spec, const str_obj* decimal_char, str_obj* key_var,
                     int* fkey_routines, char** fkey_texts, routine_dispatch_fn dispatcher, int entry_routine,
                     int exit_routine)
{
    array_list_state* active = lst_array_of_level(current_level);
    if (!active)
        active = lst_array_active;
    if (!active || !active->columns)
        return grid_no_list;
    array_list_state& s = *active;
    std::vector<int> columns;
    std::vector<grid_spec_entry> entries;
    // Parsed before the list's state is touched, so a bad column list or spec can return at once
    // with nothing to undo.
    if (const int rc = lst_grid_parse(lst_text(column_list), lst_text(spec), s.layout.columns, columns, entries))
        return rc;
    if (lst_array_active != &s)
        lst_array_activate(s);

    // The values are matched to the members by position and must keep the order in which
    // table_edit declares them.
    table_edit t{s, tab_order, flag, nav_request, current_mask, current_field, field_skip, key_var,
                 fkey_routines, fkey_texts, dispatcher, decimal_char};
    s.grid = grid_edit_fields{};
    s.grid.columns = columns;
    s.grid.entries = entries;
    s.grid.marks = lst_grid_marks(lst_text(decimal_char));
    s.grid.value = grid_value();
    s.changed = 0;
    const int kept_flag = *flag, kept_nav = *nav_request, kept_mask = *current_mask, kept_field = *current_field;

    // The first cell: the clicked column after a click, else entry 1.
    const int n = t.entries();
    auto entry_of_column = [&](int c) {
        for (int i = 0; i < n; ++i)
            if (columns[static_cast<size_t>(i)] == c)
                return i + 1;
        return 0;
    };
    int entry = 1;
    if (list_last_key == key_click || list_last_key == key_double_click)
        entry = std::max(entry_of_column(__lst_column_at(s)), 1);

    const int kept_draw_bar = s.draw_bar;
    s.draw_bar = 0;
    str_obj* value = s.grid.value;
    bool backwards = false;
    int click_entry = 0, click_row = 0;
    int result = 0;
    while (entry >= 1 && entry <= n) {
        // Routines, keys and scrolling move list_row or top, so the bar is worked out afresh in
        // each pass: row 27 with top 20 gives 7. The inner max allows bar 1 in an empty list.
        s.bar = std::clamp(list_row - s.top, 1, std::max(s.filled, 1));
        list_row = s.top + s.bar;
        list_window_row = s.bar;
        const int column = columns[static_cast<size_t>(entry - 1)];
        const grid_spec_entry e = entries[static_cast<size_t>(entry - 1)];

        if (entry_routine)
            t.run_cell_routine(entry_routine, entry, 0);
        // A skipped cell is passed in the direction of travel. Going backwards at entry 1 turns
        // round, since entry 0 would end the edit.
        if (*field_skip == 1) {
            if (backwards && entry == 1)
                backwards = false;
            entry += backwards ? -1 : 1;
            continue;
        }
        if (const routine_answer a = t.answer(entry, backwards); a != routine_answer::none) {
            if (a == routine_answer::end)
                break;
            continue;
        }

        const int w = lst_grid_cell_width(e, s.layout.width[static_cast<size_t>(column)]);
        const int room = cell_room(e, w, s.grid.marks);
        t.make_room(column, room);
        __lst_grid_load_cell(e.type, column, value);
        // Read after make_room, which may have changed the width of the column and of the window.
        const int column_width = s.layout.width[static_cast<size_t>(column)];
        const int W = lst_array_window_width(s);
        const std::string picture = lst_grid_picture(e, w, std::min(column_width, W), s.grid.marks);
        int x = t.cell_column(column, e.type == 'A' ? column_width : room + 1);
        // A number's input stands at the right end of its column: 14 cells with room 9 move it 14
        // - 10 = 4 cells to the right.
        if (e.type == 'N' && room + 1 < column_width)
            x += column_width - (room + 1);

        // These fields let lst_grid_take_typed and lst_grid_store_pending find the cell and write
        // what is typed while the input below is still running.
        s.grid.entry = entry;
        s.grid.zeros = e.zeros;
        s.grid.type = e.type;
        s.grid.top_at_input = s.top;
        s.grid.column = column;
        s.grid.width = w;
        s.grid.input_running = 1;
        lst_array_draw_line(s, s.bar);  // the cell blank under the input
        const int kept_grid = grid_active;
        grid_active = 1;
        lst_array_store(s);
        // A separator inside a text cell would split the row into more cells, while the alignment
        // and colour marks have a meaning only at a start, hence two sets. Both arrays must live
        // until the input returns.
        const char refused_anywhere[2] = {s.markers.separator, '\0'};
        const char refused_first[4] = {s.markers.right, s.markers.centre, s.markers.colour, '\0'};
        if (e.type == 'A') {
            edit_refused_chars = refused_anywhere;
            edit_refused_first = refused_first;
        }
        int rc = 0;
        {
            const pool_frame frame;
            const str_obj* pic = str_temp_n(picture.data(), static_cast<int32_t>(picture.size()));
            rc = __msk_input_picture(dialog_input_line, fkey_routines, fkey_texts, dispatcher, flag, nav_request,
                                     current_mask, current_field, s.bar, x, value, pic, &empty_str, decimal_char,
                                     key_var, w);
        }
        // The pointers lead to arrays that end with this pass, so they are cleared as soon as the
        // input is over.
        edit_refused_chars = edit_refused_first = nullptr;
        grid_active = kept_grid;
        s.grid.input_running = 0;
        lst_array_activate(s);
        // An error code ends the edit without storing the cell and becomes the result.
        if (rc != 0) {
            result = rc;
            break;
        }
        const int key = ending_key(key_var);
        if (key == abort_key) {
            // An abort after a scroll or a pending store means the same array row once more: an
            // input begun at top 20 and bar 5 gives list_row 25, and with top now 22 the next pass
            // sets bar 3. Otherwise the abort ends the edit, and the text of this input is not
            // stored.
            if (s.top != s.grid.top_at_input || s.grid.pending_store) {
                s.grid.pending_store = 0;
                list_row = s.grid.top_at_input + s.bar;
                lst_array_fill_lines(s);
                lst_array_draw_page(s);
                continue;
            }
            break;
        }
        if (key == 0 || key == key_click || key == key_double_click) {
            const int clicked = entry_of_column(__lst_column_at(s));
            // A click on another level or on a column without an entry leads back into the same
            // cell.
            if (clicked == 0 || mouse_pos.level != s.rows_level)
                continue;
            // The target is only noted here; the jump waits until the value is stored and the exit
            // routine has run.
            click_entry = clicked;
            click_row = mouse_pos.row;
        }

        {
            std::string v(lst_text(value));
            v.erase(v.find_last_not_of(' ') + 1);
            const pool_frame frame;
            __lst_edit_array_cell(e.type, column, str_temp_n(v.data(), static_cast<int32_t>(v.size())), w, e.zeros,
                                  s.grid.top_at_input);
        }
        // The same entry is loaded again, without the exit routine and without moving on.
        if (key == key_tab && s.grid.pending_store) {
            s.grid.pending_store = 0;
            continue;
        }
        s.grid.pending_store = 0;
        // Going back does not run the exit routine. On entry 1 the key stays there; backwards lets
        // cells skipped by the entry routine be passed to the left.
        if (key == key_shift_tab) {
            if (entry > 1) {
                --entry;
                backwards = true;
            }
            continue;
        }
        if (exit_routine) {
            t.run_cell_routine(exit_routine, entry, -1);
            if (const routine_answer a = t.answer(entry, backwards); a != routine_answer::none) {
                if (a == routine_answer::end)
                    break;
                continue;
            }
        }
        backwards = false;
        const int page = std::max(s.page_rows, 1);
        if (key == key_up || key == key_down || key == key_page_up || key == key_page_down) {
            // The bar moves within the page, and at its edge the list scrolls by one row; on the
            // very first or last row nothing moves. Page keys keep the bar and stop at the ends:
            // with 100 rows, 20 to a page, Page Down from top 70 gives min(90, 80) = 80. The entry
            // stays, so the same column is edited in the new row.
            if (key == key_up && s.bar > 1)
                --s.bar;
            else if (key == key_up && s.top > 0)
                --s.top;
            else if (key == key_down && s.bar < s.filled)
                ++s.bar;
            else if (key == key_down && s.top + s.filled < s.count)
                ++s.top;
            else if (key == key_page_down)
                s.top = std::max(std::min(s.top + page, s.count - s.filled), 0);
            else if (key == key_page_up)
                s.top = std::max(s.top - page, 0);
            lst_array_redraw_list(s);
            continue;
        }
        if (click_entry) {
            s.bar = std::clamp(click_row, 1, std::max(s.filled, 1));
            list_row = s.top + s.bar;
            entry = click_entry;
            click_entry = 0;
            continue;
        }
        // Every other key goes on to the next entry; after the last one the edit ends and does not
        // move to the next row.
        ++entry;
    }

    *flag = kept_flag;
    *current_mask = kept_mask;
    *current_field = kept_field;
    *nav_request = kept_nav;
    *nav_request = 0;
    *field_skip = 0;
    s.draw_bar = kept_draw_bar;
    s.h_offset = 0;
    const int W = lst_array_window_width(s);
    // Columns widened for an input may exceed the window. The excess is asked back from them: 70
    // cells in a window of 60 ask for 10.
    if (s.total_width > W) {
        const std::vector<int> widest = lst_widest_cells(s.layout, s.header, s.rows, s.count, lst_measure);
        lst_fit_columns(s.layout, widest, true, s.total_width - W, 0);
        s.total_width = s.layout.total_width();
    }
    // A window of the list's own is narrowed to its columns, and that call draws the list as well,
    // so only the other case draws here.
    if (s.total_width < W && s.own_level > 0) {
        __lst_grid_fit_window(0);
    } else {
        __lst_array_draw_header(s);
        lst_array_fill_lines(s);
        lst_array_draw_page(s);
        lst_array_set_bars(s);
    }
    list_row = s.top + s.bar;
    list_window_row = s.bar;
    lst_array_publish_scroll(s);
    lst_array_store(s);
    const int changed = s.changed;
    s.grid = grid_edit_fields{};
    // An input error takes precedence over the changed flag, although cells stored before it stay
    // written.
    return result != 0 ? result : changed;
}

} // namespace wolm
