// The hooks through which tile controls receive input, paint and the page
// switch.
#include "mask/tile_hooks.h"

#include "mask/mask_options.h"
#include "mask/nested_input.h"
#include "mask/queue_refresh.h"
#include "mask/tile_draw.h"
#include "runtime/con_colour.h"
#include "runtime/con_screen.h"
#include "runtime/key_events.h"
#include "runtime/key_wait.h"
#include "runtime/str_case.h"
#include "win/look_palette.h"
#include "win/win_activate.h"
#include "win/menu_select.h"
#include "win/win_level.h"
#include "win/win_proc_state.h"

namespace wolm {

namespace {

// Connects tile controls to the input, paint and redraw services of the window system.
// tile_install_hooks enters the functions in the hook tables; the input hooks then look up a
// control by window, check it with usable, pick an enabled tile and start the selection change.
// Switches that come through the redraw hook are handed on in tile_switch_pending and
// tile_switch_target. Levels outside the table give no_window, so callers can pass current_level -
// 1 without a check of their own.
plat::Window level_window(int level)
{
    return level >= 0 && level < win_level_slots ? levels[level].window : plat::no_window;
}

// The control of a window that a hook found, with the checks every input
// hook makes: its strip on the current level or the one below, the strip
// window enabled; for clicks and Ctrl+Tab with current_level_only 1 also
// its page current.
tile_menu* usable(tile_menu* t, plat::Window w, bool page_must_be_current)
{
    if (!t)
        return nullptr;
    if (t->strip_level != current_level && t->strip_level != current_level - 1)
        return nullptr;
    if (!plat::is_enabled(t->strip_window))
        return nullptr;
    if (page_must_be_current && mask_options.current_level_only == 1 && w != level_window(current_level - 1))
        return nullptr;
    return t;
}

// The control below the current page whose page loop may take a switch.
tile_menu* control_below_current() { return current_level >= 1 ? __tile_find(level_window(current_level - 1)) : nullptr; }

} // namespace

// Walks from the selected tile in steps of direction, wrapping between 0 and last, and gives -1 on
// returning to the start. With last 3, selected 3, direction 1 and tile 0 disabled it goes 3, 0, 1
// and returns 1. If no tile is enabled, the walk ends only at selected, which must then lie in 0
// to last.
int __tile_next_enabled(const tile_menu& t, int direction, int last)
{
    auto step = [&](int i) {
        i += direction;
        if (i > last)
            i = 0;
        if (i < 0)
            i = last;
        return i;
    };
    for (int i = step(t.selected);; i = step(i)) {
        if (i == t.selected)
            return -1;
        // last comes from the caller and may exceed count - 1, so the index is checked before
        // items is read.
        if (i >= 0 && i < t.count && t.items[static_cast<size_t>(i)].enabled)
            return i;
    }
}

int __tile_hit_test(const tile_menu& t, int x, int y)
{
    for (int i = 0; i < t.count; ++i) {
        const tile_item& item = t.items[static_cast<size_t>(i)];
        const tile_rect& r = item.rect;
        // Edges are inclusive, with one extra pixel below. Where rectangles overlap, the lowest
        // enabled index wins.
        if (item.enabled && r.x <= x && x <= r.x + r.width && r.y <= y && y <= r.y + r.height + 1)
            return i;
    }
    return -1;
}

int __tile_find_hotkey(const tile_menu& t, int c)
{
    const char wanted = __str_lower_char(static_cast<char>(c));
    for (int i = 0; i < t.count; ++i) {
        const tile_item& item = t.items[static_cast<size_t>(i)];
        // A hot_index outside the caption means no hotkey; skipping it here keeps the caption
        // access below in range.
        if (!item.enabled || item.hot_index < 0 || item.hot_index >= static_cast<int>(item.caption.size()))
            continue;
        if (__str_lower_char(item.caption[static_cast<size_t>(item.hot_index)]) == wanted)
            return i;
    }
    return -1;
}

bool __tile_hook_mouse(plat::Window w, int x, int y)
{
    tile_menu* t = usable(__tile_find(w), w, true);
    if (!t)
        return false;
    const int i = __tile_hit_test(*t, x, y);
    if (i < 0)
        return false;
    // A click on the selected tile is reported as handled but changes nothing.
    if (i == t->selected)
        return true;
    return tile_change_selection(*t, i, w) != 0;
}

namespace {

// The control that Alt with a character reaches, or null.
tile_menu* control_of_characters()
{
    plat::Window w = level_window(current_level);
    // With level 3 in anchor_mode 1 above level 2 in anchor_mode 2, the search starts at level 2's
    // window; the fallback below looks at that same level.
    if (current_level > 1 && levels[current_level].anchor_mode == 1 && levels[current_level - 1].anchor_mode == 2)
        w = level_window(current_level - 1);
    tile_menu* t = __tile_find(w);
    if (!t && current_level != 0)
        t = __tile_find(level_window(current_level - 1));
    return usable(t, plat::no_window, false);
}

} // namespace

bool __tile_char_shown(int c)
{
    const tile_menu* t = control_of_characters();
    // Without the test on selected, a character matching no hotkey (-1) would equal a missing
    // selection (-1).
    return t && t->selected >= 0 && __tile_find_hotkey(*t, c) == t->selected;
}

bool __tile_hook_char(int c)
{
    tile_menu* t = control_of_characters();
    if (!t)
        return false;
    const int i = __tile_find_hotkey(*t, c);
    if (i < 0)
        return false;
    if (i == t->selected)
        return true;
    return tile_change_selection(*t, i, t->strip_window) != 0;
}

// Performs the switch itself instead of calling tile_change_selection: activate the page, ask the
// event, prepare, then select and draw. A false return leaves the selection as it was.
bool __tile_hook_keydown(plat::Window w, int direction)
{
    tile_menu* t = __tile_find(w);
    if (!t && current_level != 0) {
        w = level_window(current_level - 1);
        t = __tile_find(w);
    }
    // A switch already queued goes first (outside window procedures).
    __msk_queue_refresh();
    t = usable(t, w, true);
    if (!t || t->count < 2)
        return false;
    const int i = __tile_next_enabled(*t, direction, t->count - 1);
    if (i < 0)
        return false;
    const plat::Window page = level_window(t->strip_level + 1);
    __win_activate(page, 0);
    if (event_is_set(event_tile_change)) {
        // The event gets the tile number counted from 1. The cancel flag is cleared first, so a
        // value left from an earlier event cannot stop this switch.
        event_result = i + 1;
        event_cancel = 0;
        event_call(event_tile_change);
        if (event_cancel == 1)
            return false;
    }
    if (!__tile_prepare_switch(w, *t))
        return false;
    // Set only after the preparation succeeded, and before drawing and showing the page, since
    // both calls receive just the control and no tile index.
    t->selected = i;
    __tile_draw(*t, nullptr, false, nullptr);
    __tile_show_page(*t);
    return true;
}

int __tile_hook_switch()
{
    tile_menu* t = control_below_current();
    // A negative page_depth means no page loop can take the switch.
    if (!t || t->page_depth < 0)
        return redraw_none;
    // The switch is taken only at the procedure depth recorded in page_depth; at depth 3 with
    // page_depth 1 it is put off.
    if (plat::procedure_depth() != t->page_depth)
        return redraw_later;
    tile_switch_pending = 1;
    event_running = 0;  // a menu permission question left by the page is over
    tile_switch_target = t;
    return redraw_switch;
}

bool tile_switch_ready()
{
    // False exactly when __tile_hook_switch would answer redraw_later; having no control or no
    // page loop counts as ready.
    const tile_menu* t = control_below_current();
    return !t || t->page_depth < 0 || plat::procedure_depth() == t->page_depth;
}

void __tile_hook_paint(int strip_level, plat::Dc& dc, const plat::rect& r)
{
    tile_menu* t = __tile_find_level(strip_level);
    if (!t || t->selected < 0 || t->selected >= t->count)
        return;
    const int cls = t->items[static_cast<size_t>(t->selected)].colour_class;
    // Set before text_attribute is read for the brush at the end, so the order matters.
    __con_color_class(cls);
    // Only the low four bits are replaced: colour 0x35 with class 2 becomes 0x32.
    if (strip_level >= 0 && strip_level < win_level_slots)
        levels[strip_level].colour = (levels[strip_level].colour & ~0x0F) | (cls & 0x0F);
    dc.fill_rect(r, palette[(text_attribute >> 4) & 15].brush);
}

void __tile_hook_draw(plat::Window w, plat::Dc& dc, const plat::rect& update)
{
    if (tile_menu* t = __tile_find(w))
        __tile_draw(*t, &dc, true, &update);
}

void __tile_hook_restore(plat::Window below)
{
    tile_menu* t = __tile_find(below);
    if (!t)
        return;
    // The windows are closed while the control still exists, because closing works on its record;
    // t must not be used after the free.
    __tile_close_windows(*t);
    __tile_free(t);
}

bool __tile_is_control(plat::Window w) { return tile_find_host(w) != nullptr; }

// Plain assignments, so a second call changes nothing, but any handlers entered there by others
// are replaced.
void tile_install_hooks()
{
    win_services.tile_paint = __tile_hook_paint;
    win_services.tile_draw = __tile_hook_draw;
    win_services.tile_mouse = __tile_hook_mouse;
    win_services.tile_keydown = __tile_hook_keydown;
    win_services.tile_char = __tile_hook_char;
    win_services.tile_char_shown = __tile_char_shown;
    win_services.tile_host = __tile_is_control;
    key_hooks.redraw = __tile_hook_switch;
    key_hooks.redraw_ready = tile_switch_ready;
    tile_restore_hook = __tile_hook_restore;
    menu_hooks.tile_cleanup = __tile_destroy_all;
}

} // namespace wolm
