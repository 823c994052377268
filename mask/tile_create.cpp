// Creating a tile control, its page loop, switching and freeing.
#include <algorithm>

#include "mask/mask_state.h"
#include "mask/queue_refresh.h"
#include "mask/tile_draw.h"
#include "mask/tile_geometry.h"
#include "mask/tile_hooks.h"
#include "mask/tile_items.h"
#include "mask/tile_menu.h"
#include "mask/mask_options.h"
#include "plat/dc_sys_colour.h"
#include "plat/pump.h"
#include "runtime/con_screen.h"
#include "runtime/config_settings.h"
#include "runtime/key_code.h"
#include "runtime/key_events.h"
#include "runtime/key_queue.h"
#include "runtime/key_wait.h"
#include "runtime/str_obj.h"
#include "win/win_activate.h"
#include "win/win_close.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_open.h"

namespace wolm {

// Creates a tile control and runs its pages until no tile change is pending. __tile_create builds
// and lays out the control, registers it in tile_table, opens a strip level over the current
// level, then has __tile_show_page open the page level and enter page_loop, which runs the
// selected tile's action. A selection change made meanwhile sets tile_switch_pending and queues
// key codes, so that the loop runs the next action in the same page window. All of this works
// through the window stack's globals (current_level, deferred_level, levels), so the order of
// opens and closes matters. A control freed while its creation is still running is only marked,
// and the creation deletes it.
tile_menu* tile_table[tile_table_slots] = {};
plat::colour tile_face_colour = plat::make_rgb(192, 192, 192);
// In cells of cell_height. A control copies it when it is created, so a later change reaches only
// controls created afterwards; for styles 1 and 2 it also becomes the row step.
double tile_height_default = 1.0;
double tile_font_scale = 1.0;
int tile_picture_mode = 1;
int tile_item_class = 5;
// Cleared by page_loop before each run and set by __tile_show_page during one. If it is still 0
// when the action returns, the page ended without a tile change and the loop stops.
int tile_switch_pending = 0;
// The control whose page a page_switch exception is to leave. run_action clears it on a match and
// otherwise passes the exception on.
tile_menu* tile_switch_target = nullptr;

namespace {

// Counts objects allocated and not yet deleted, which includes a control that has left tile_table
// but still waits for its creation call to delete it.
int live_controls = 0;

// The window stack's switches for the next open, kept and put back around
// the opens of the strip and the page.
struct open_switches {
    // The initialisers read the globals, so declaring an object is the save. Nothing is restored
    // by a destructor: put_back has to be called.
    int keep = keep_window_position, caption = window_caption, frame = window_dialog_frame;
    int row = win_pos_row, col = win_pos_col;
    int mode = anchor_mode, placement = anchor_placement, level = anchor_level;
    double arow = anchor_row, acol = anchor_col;

    void put_back() const
    {
        keep_window_position = keep;
        window_caption = caption;
        window_dialog_frame = frame;
        win_pos_row = row;
        win_pos_col = col;
        anchor_mode = mode;
        anchor_placement = placement;
        anchor_level = level;
        anchor_row = arow;
        anchor_col = acol;
    }
};

// Cuts to a whole cell, but never below the first: 3.8 gives 3 and 0.4 gives 1. The exact fraction
// travels separately in anchor_row and anchor_col.
int whole_cell(double v) { return std::max(1, static_cast<int>(v)); }

bool register_control(tile_menu* t)
{
    for (tile_menu*& slot : tile_table) {
        if (!slot) {
            slot = t;
            return true;
        }
    }
    return false;
}

// Does nothing for a control that is not in the table, so clean-up paths need not ask first.
void unregister(const tile_menu* t)
{
    for (tile_menu*& slot : tile_table)
        if (slot == t)
            slot = nullptr;
}

// Empties the control but keeps the object, since calls further up the stack may still hold it.
// count keeps its old value, so the items must not be indexed by it afterwards.
void release(tile_menu& t)
{
    tile_font_free(t.font);
    tile_font_free(t.bold_font);
    t.cache = plat::pixel_image{};
    t.items.clear();
}

// Counterpart of the allocation in __tile_create. The control must be out of tile_table before
// this, or the table would keep a dangling pointer.
void delete_control(tile_menu* t)
{
    delete t;
    --live_controls;
}

// The levels above the page: closed, from the top (a level left open above
// a current page among them), without installing their dialogues' tables.
void close_above(int level)
{
    // Levels parked above the current one are made current again first, so that closing starts at
    // the real top. With current 3, deferred 5 and level 3, levels 5 and 4 are closed.
    if (deferred_level > current_level) {
        current_level = deferred_level;
        deferred_level = 0;
    }
    while (current_level > level && current_level > 0)
        __win_close(0);
}

// Runs the selected tile's page. The pool's routine mark is the current
// index while it runs; afterwards the index and the user-function mark are
// that index and the mark its old value, however the page was left.
void run_action(tile_menu& t)
{
    // The old mark is read by the initialiser before the constructor body overwrites it. The
    // destructor also runs when a page_switch passes through to an outer control.
    struct pool_scope {
        int32_t mark = temp_pool.routine_mark;
        int32_t index = temp_pool.pool_index;
        pool_scope() { temp_pool.routine_mark = index; }
        ~pool_scope()
        {
            temp_pool.pool_index = index;
            temp_pool.user_mark = index;
            temp_pool.routine_mark = mark;
        }
    } pool;
    if (!t.action || t.selected < 0 || t.selected >= t.count)
        return;
    try {
        // The tile is passed by its number, not its index, because drawing the staggered look can
        // move tiles to other indexes.
        t.action(t.items[static_cast<size_t>(t.selected)].number, pool.index, &t, 1, 0);
    } catch (const page_switch&) {
        if (tile_switch_target != &t)
            throw;  // the switch belongs to a control further out
        tile_switch_target = nullptr;
    }
}

// The page level of the selected tile, opened on the strip.
bool open_page(tile_menu& t)
{
    const open_switches saved;
    keep_window_position = 1;
    win_pos_row = whole_cell(t.page_row);
    win_pos_col = whole_cell(t.page_col);
    anchor_mode = 1;
    anchor_placement = 0;
    anchor_level = t.strip_level;
    anchor_row = t.page_row;
    anchor_col = t.page_col;
    const int opened = __win_open(0, 0, t.page_height, t.page_width,
                                  t.items[static_cast<size_t>(t.selected)].colour_class, 0, "", 0);
    // Put back before the result is looked at, so that a refused open also leaves the caller's
    // switches as they were.
    saved.put_back();
    if (opened != 1)
        return false;
    levels[current_level].anchor_level = t.strip_level;
    t.page_open = 1;
    return true;
}

void page_loop(tile_menu& t)
{
    for (;;) {
        // Has to be cleared before the action, so that only a change made during this run counts.
        tile_switch_pending = 0;
        t.page_level = current_level;
        // Holds the nesting depth of window procedures at which the action runs, and -1 while none
        // runs.
        t.page_depth = plat::procedure_depth();
        run_action(t);
        t.page_depth = -1;
        // Must come before anything that reads the items: a control freed by its own action has
        // none left.
        if (t.freed)
            return;
        close_above(t.page_level);
        // Without a signalled change the control is finished. It also ends when the page level
        // itself is gone, since the next page is to reuse that window.
        if (tile_switch_pending == 0 || current_level != t.page_level)
            break;
        // The page window is not reopened for the next tile, so the tile's colour class is put
        // into the level by hand. Only the low four bits are replaced: colour 0x35 with class 2
        // becomes 0x32.
        const int cls = t.items[static_cast<size_t>(t.selected)].colour_class;
        __con_color_class(cls);
        current_colour_class = cls & 0x0F;
        levels[t.page_level].colour = (levels[t.page_level].colour & ~0x0F) | (cls & 0x0F);
        __con_cls_window();
    }
}

// The strip level, opened on the creator's level over the control's
// rectangle. false when the window stack refused it.
bool open_strip(tile_menu& t)
{
    const int creator = current_level;
    tile_rect r = __tile_control_rect(t);
    const tile_rect s = __tile_strip_rect(t);
    if (creator == 0)
        r.y -= __win_main_client_top() + 1;
    const int lh = cell_height + 1;
    // Pixels to a 1-based row that may be fractional. With a cell height of 15 the line is 16, so
    // y 40 gives (40 + 16) / 16 = 3.5: whole row 3, anchor row 3.5.
    const double row = std::max(1.0, static_cast<double>(r.y + lh) / lh);
    const open_switches saved;
    keep_window_position = 1;
    window_caption = 0;
    window_dialog_frame = 0;
    win_pos_row = whole_cell(row);
    win_pos_col = whole_cell(t.page_col);
    anchor_mode = 0;
    anchor_placement = 1;
    anchor_level = creator;
    anchor_row = row;
    anchor_col = t.page_col;
    const plat::Window creator_window = levels[creator].window;
    if (!plat::is_enabled(creator_window))
        plat::enable_window(creator_window, true);
    const int opened = __win_open(0, 0, static_cast<double>(r.height) / lh, static_cast<double>(r.width) / cell_width,
                                  0, 0, "", 0);
    saved.put_back();
    if (opened != 1)
        return false;
    const int level = current_level;
    levels[level].anchor_mode = 2;
    // Up to here both windows stood for the creator's window. From now on __tile_find answers to
    // the strip and tile_find_host to the window below it.
    t.parent_window = levels[level - 1].window;
    t.strip_window = levels[level].window;
    t.strip_level = level;
    // The page, from now on in cells of the strip window.
    const int m = t.style == 2 ? 4 : 2;
    // The caller's position is replaced by one below the strip. A strip 20 high in style 1 with
    // lines of 16 gives (20 + 2) / 16 + 1 = 2.375, and a cell width of 8 gives column 1.25, or 1.5
    // in style 2.
    t.page_row = static_cast<double>(s.height + m) / lh + 1.0;
    t.page_col = 2.0 / cell_width + 1.0 + (t.style == 2 ? 2.0 / cell_width : 0.0);
    return true;
}

// Without a handler every change is allowed. The handler finds the tile's 1-based position in
// event_result and refuses by setting event_cancel to 1, which is cleared first so that an earlier
// refusal does not count.
bool ask_change(int position)
{
    if (!event_is_set(event_tile_change))
        return true;
    event_result = position;
    event_cancel = 0;
    event_call(event_tile_change);
    return event_cancel != 1;
}

// The page is expected on the level directly above the strip; the bound keeps a strip on the last
// level from reading past the table.
plat::Window page_window(const tile_menu& t)
{
    const int level = t.strip_level + 1;
    return level < win_level_slots ? levels[level].window : plat::no_window;
}

} // namespace

int tile_live_controls() { return live_controls; }

// no_window never matches, even if a control's strip window is itself no_window.
tile_menu* __tile_find(plat::Window w)
{
    for (tile_menu* t : tile_table)
        if (t && w != plat::no_window && t->strip_window == w)
            return t;
    return nullptr;
}

tile_menu* __tile_find_level(int level)
{
    for (tile_menu* t : tile_table)
        if (t && t->strip_level == level)
            return t;
    return nullptr;
}

tile_menu* tile_find_host(plat::Window w)
{
    for (tile_menu* t : tile_table)
        if (t && w != plat::no_window && t->parent_window == w)
            return t;
    return nullptr;
}

// The control leaves the table and loses its contents at once in either case. Only the deletion
// waits while in_loop is set, because __tile_create and page_loop still hold the pointer. The
// freed mark makes a second call harmless only in that case; a control deleted here must not be
// passed again.
void __tile_free(tile_menu* t)
{
    if (!t || t->freed)
        return;
    unregister(t);
    release(*t);
    if (t->in_loop)
        t->freed = true;  // its creation is still under way and deletes it
    else
        delete_control(t);
}

void __tile_destroy_all()
{
    for (tile_menu*& slot : tile_table) {
        if (!slot)
            continue;
        tile_menu* t = slot;
        slot = nullptr;
        // Uses the control's window, so it has to come before the free, which may delete the
        // control.
        if (plat::window_exists(t->strip_window))
            plat::invalidate_window(t->strip_window);
        __tile_free(t);
    }
}

void __tile_close_windows(tile_menu& t)
{
    if (t.page_open == 1) {
        if (current_level > t.strip_level)
            __win_close(0);  // the page
        // Levels that still stand above the strip once the page is closed are parked in
        // deferred_level, so that the next close meets the strip and not one of them.
        if (current_level > t.strip_level) {
            deferred_level = current_level;
            current_level = t.strip_level;
        }
        if (current_level == t.strip_level && levels[current_level].window == t.strip_window)
            __win_close(0);
        t.page_open = 0;
    }
    if (plat::window_exists(t.strip_window))
        plat::invalidate_window(t.strip_window);
}

bool __tile_prepare_switch(plat::Window w, tile_menu&)
{
    if (current_level >= 1 && w == levels[current_level - 1].window)
        return true;
    if (mask_options.current_level_only == 1)
        return true;
    int found = -1;
    // Looks for the level directly above w, which is the one to remain. With w on level 2 and
    // levels 3 to 5 above it, found is 3 and levels 5 and 4 are closed. If w is not found the
    // switch is refused with nothing closed.
    for (int level = 1; level <= current_level; ++level) {
        if (levels[level - 1].window == w) {
            found = level;
            break;
        }
    }
    if (found < 0)
        return false;
    if (deferred_level > 0)
        __win_select_level();
    while (current_level > found)
        __win_close(0);
    return true;
}

// Either signals a page loop that is already running or opens the page and runs the loop itself,
// in which case it returns only when the loop has ended. If the page cannot be opened page_open
// stays 0, by which __tile_create knows to close just the strip.
void __tile_show_page(tile_menu& t)
{
    if (t.page_open && t.run == 1) {
        // The page loop runs: signal the switch. Outside window procedures
        // the refresh takes 5004 at once and the switch leaves this call.
        tile_switch_pending = 1;
        if (!msk_page_switch_queued())
            key_push_code(key_request_redraw);
        __msk_queue_refresh();
        return;
    }
    if (!open_page(t))
        return;
    page_loop(t);
}

// Returns 0 once the control has run and been closed, or a failure code if it never got that far.
// The caller is held here for the control's whole life.
int __tile_create(tile_action_fn action, tile_text_fn text_of, int run, int user_arg, int, int style,
                  double page_row, double page_col, double page_height, double page_width, int columns,
                  const char* items)
{
    tile_face_colour = plat::system_colour(plat::sys_colour::button_face);
    plat::pump(false);
    tile_install_hooks();
    const int saved_current = current_level, saved_deferred = deferred_level;

    tile_menu* t = new tile_menu;
    ++live_controls;
    t->strip_window = levels[current_level].window;
    t->strip_level = current_level;
    t->parent_window = t->strip_window;
    t->page_row = page_row;
    t->page_col = page_col;
    t->page_height = page_height;
    t->page_width = page_width;
    if (style == 0)
        style = ini_settings.wolm_tabcontrol;
    // Any value outside 1 to 3, including one from the settings, falls back to style 1.
    t->style = style >= 1 && style <= 3 ? style : 1;
    t->rings = t->style == 3 ? 1 : 0;
    t->tile_height = tile_height_default;
    // The steps of style 3 are pixels, used as they are by the card drawing; those of the other
    // styles are cells and are multiplied by the cell size when drawn.
    if (t->style == 3) {
        t->row_step = 3.0;
        t->col_step = 3.0;
    } else {
        t->row_step = tile_height_default;
        t->col_step = 1.0;
    }
    t->font_scale = tile_font_scale;
    t->run = run;
    t->user_arg = user_arg;
    t->action = action;
    t->text_of = text_of;
    __tile_parse_items(*t, items);
    t->columns = columns < 0 ? 0 : columns;
    // The number of columns must be at least 1 from here on, as the rows are found by dividing by
    // it and rounding up: 7 tiles in 3 columns make 3 rows.
    if (t->columns < 1)
        __tile_auto_columns(*t);
    t->rows = t->count / t->columns + (t->count % t->columns ? 1 : 0);

    int failure = 0;
    // The slot is taken only after the layout has succeeded, so a control that does not fit never
    // enters the table.
    const int layout = __tile_layout(*t);
    if (layout == tile_layout_outside)
        failure = tile_page_outside;
    else if (layout == tile_layout_no_fit)
        failure = tile_cannot_fit;
    else if (!register_control(t))
        failure = tile_no_slot;
    if (failure != 0) {
        release(*t);
        delete_control(t);
        current_level = saved_current;
        deferred_level = saved_deferred;
        return failure;
    }

    // Until it is deleted the control is this call's: a menu command or an
    // ended parked input may free it meanwhile (it is then only marked),
    // and a page switch of a control further out may leave this call.
    struct creation_scope {
        // Acts only when an exception leaves the call; the ordinary exits set done and clean up
        // themselves. A control already freed has been unregistered and emptied, so only the
        // deletion remains.
        tile_menu* t;
        bool done = false;
        ~creation_scope()
        {
            if (done)
                return;
            t->in_loop = false;
            if (!t->freed) {
                unregister(t);
                release(*t);
            }
            delete_control(t);
        }
    } scope{t};
    t->in_loop = true;

    if (!open_strip(*t)) {
        scope.done = true;
        unregister(t);
        release(*t);
        delete_control(t);
        return tile_no_slot;
    }
    plat::invalidate_window(t->strip_window);
    plat::pump(false);
    __tile_show_page(*t);

    scope.done = true;
    // From here __tile_free would delete at once instead of marking, so freed is tested directly
    // afterwards with no call in between.
    t->in_loop = false;
    if (t->freed) {
        delete_control(t);
        return 0;
    }
    if (t->page_open)
        __tile_close_windows(*t);
    else if (current_level == t->strip_level && levels[current_level].window == t->strip_window)
        __win_close(0);  // the page could not be opened
    unregister(t);
    release(*t);
    delete_control(t);
    return 0;
}

// Operation 2 selects the tile and enables it; other values become its enabled state. item is the
// tile's number, not its position. The control is the one whose strip lies directly below the
// current level, and a refusal by the event handler also returns 0.
int __tile_set_item(int operation, int item, int field)
{
    tile_menu* t = current_level >= 1 ? __tile_find(levels[current_level - 1].window) : nullptr;
    if (!t)
        return tile_no_control;
    int index = -1;
    for (int i = 0; i < t->count; ++i) {
        if (t->items[static_cast<size_t>(i)].number == item) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return tile_no_such_tile;
    __win_activate(page_window(*t), 0);
    if (operation == 2 && !ask_change(index + 1))
        return 0;
    if (!__tile_prepare_switch(t->strip_window, *t))
        return tile_no_control;
    if (t->count - 1 < 1)
        return tile_last_tile;

    tile_item& tile = t->items[static_cast<size_t>(index)];
    const int old_enabled = tile.enabled;
    const int old_selected = t->selected;
    if (operation == 2) {
        t->selected = index;
        tile.enabled = 1;
        if (field > 0)
            goto_field = field;
    } else {
        tile.enabled = operation;
        // A disabled tile must not stay selected, so the selection moves to another enabled one.
        // If there is none, the disabling is undone and reported.
        if (tile.enabled == 0 && index == t->selected) {
            const int next = __tile_next_enabled(*t, 1, t->count - 1);
            if (next < 0) {
                tile.enabled = 1;
                return tile_last_tile;
            }
            t->selected = next;
        }
    }
    if (tile.enabled != old_enabled || t->selected != old_selected)
        __tile_draw(*t, nullptr, false, nullptr);
    if (t->selected != old_selected)
        __tile_show_page(*t);
    // The new page starts at the field (the refresh queued it behind 5004
    // when the switch was carried out above).
    if (operation == 2 && field > 0)
        key_push_code(key_request_goto_field);
    return 0;
}

// The selection change that the mouse and character hooks share: 1 when
// the tile became the selected one (the switch is signalled), 0 when event
// 492 or the preparation refused.
int tile_change_selection(tile_menu& t, int index, plat::Window prepare_window)
{
    // The handler is asked before the preparation closes any level, so its refusal leaves them
    // open. The drawing comes before __tile_show_page because that call may be left by an
    // exception.
    __win_activate(page_window(t), 0);
    if (!ask_change(index + 1))
        return 0;
    if (!__tile_prepare_switch(prepare_window, t))
        return 0;
    t.selected = index;
    __tile_draw(t, nullptr, false, nullptr);
    __tile_show_page(t);
    return 1;
}

} // namespace wolm
