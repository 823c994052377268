// Laying the field controls (and the level windows) out again after a size
// or zoom change, and the arrow buttons of the scroll-button strip.
#include <algorithm>

#include "mask/ctl_create.h"
#include "mask/ctl_geometry.h"
#include "mask/ctl_state.h"
#include "mask/field_desc.h"
#include "plat/control.h"
#include "plat/pump.h"
#include "plat/dc.h"
#include "plat/screen.h"
#include "runtime/config_settings.h"
#include "win/font_classes.h"
#include "win/status_window.h"
#include "win/win_grid.h"
#include "win/win_level.h"
#include "win/win_private_msg.h"

namespace wolm {
namespace {

// Moving windows can bring messages that ask for another layout. While this is set, such a nested
// call returns at once and its request is dropped, not queued.
bool relayout_running = false;

// An own font of a T or E field without a point size follows the cell.
void remake_cell_font(control_node& n, int level)
{
    // A font with a point size of its own keeps that size at every zoom, and a node without an own
    // font has nothing to remake.
    if ((n.kind != field_kind_styled_text && n.kind != field_kind_edit) || n.font == plat::no_font || n.font_points > 0)
        return;
    // Starting from the present font's request keeps its face and style; only the size is
    // replaced.
    plat::font_request r = plat::font_request_of(n.font);
    r.height = cell_height - 2;
    if (n.kind == field_kind_edit && r.face == "Courier New")
        r.width = cell_width;
    const plat::Font f = plat::font_create(r);
    // If no new font can be made, the control keeps the old one, which is still valid.
    if (f == plat::no_font)
        return;
    // The control gets the new font before the old one is deleted, so it never holds a deleted
    // font.
    plat::control_set_font(n.window, f);
    plat::font_delete(n.font);
    n.font = f;
    (void)level;
}

// A shown level window of normal type moved to its geometry at the new cell size.
void place_level_window(int level)
{
    const plat::Window w = levels[level].window;
    const win_geometry* g = levels[level].geometry;
    // Hidden windows and special kinds leave here, so they are not moved and post no relayout_done
    // either.
    if (w == plat::no_window || !g || levels[level].kind != level_kind::ordinary || !plat::is_visible(w))
        return;
    // The position is scaled from the cell size recorded with the geometry: x 100 recorded at 8
    // pixels per cell becomes 125 at 10. A recorded size of 0 leaves the position unscaled.
    const double sx = g->cell_width > 0 ? static_cast<double>(cell_width) / g->cell_width : 1.0;
    const double sy = g->cell_height > 0 ? static_cast<double>(cell_height + 1) / (g->cell_height + 1) : 1.0;
    // The size is worked out anew from columns and rows, so rounding does not build up over
    // repeated zooms. The extra pixels are added unscaled.
    const int width = static_cast<int>(g->columns * cell_width) + g->extra_width;
    const int height = static_cast<int>(g->rows * (cell_height + 1)) + g->extra_height;
    plat::move_window(w, static_cast<int>(g->x * sx), static_cast<int>(g->y * sy), width, height);
    // The scroll-button strip at the right edge: the upper half holds the
    // first two buttons, the lower half the other two.
    if (levels[level].scroll_buttons[0] != plat::no_window) {
        const int strip = plat::screen().vscroll_width;
        const int client = plat::client_height(w);
        const int upper = client / 2, lower = client - upper;
        // A client height of 201 splits into 100 and 101, and the buttons get 33, 67, 67 and 32
        // pixels, which leaves 2 free at the bottom.
        const int h1 = (upper + 1) / 3, h2 = upper - h1, h3 = 2 * lower / 3, h4 = lower - h3 - 2;
        const int x = plat::client_width(w) - strip;
        const int heights[4] = {h1, h2, h3, h4};
        int y = 0;
        for (int i = 0; i < 4; ++i) {
            // A very low window can give a height of 0 or less, so the button is made at least one
            // pixel high.
            plat::move_window(levels[level].scroll_buttons[i], x, y, strip, std::max(1, heights[i]));
            y += heights[i];
        }
    }
    // The message is posted, not sent, so level 0 handles it from its message queue and not in the
    // middle of this layout.
    if (levels[0].window != plat::no_window)
        plat::post_message(levels[0].window, wmu::relayout_done, static_cast<uintptr_t>(level), 0);
}

void place_controls(int level, int mode)
{
    int slot = 0;
    for (control_node* n = levels[level].control_list; n; n = n->next) {
        ++slot;
        // Drawn controls have no window of their own and are passed over here.
        if (n->window == plat::no_window)
            continue;
        if (mode == 2 && n->kind != field_kind_combo && n->kind != field_kind_list && n->kind != field_kind_edit)
            continue;
        // The stored pixel sizes must be renewed before fld_control_rect, which only copies them
        // for these two kinds.
        if ((n->kind == field_kind_check || n->kind == field_kind_radio) && n->desc_table)
            __fld_check_box_size(level, &n->pixel_height, &n->pixel_width, &n->desc_table[n->field], nullptr, n);
        if (n->kind == control_kind_caption) {
            const std::string text = plat::control_text(n->window);
            // The caption's width is measured from the text its window shows now, in class font 0,
            // with 5 pixels to spare.
            n->pixel_width = plat::font_text_width(win_class_font(0), text) + 5;
        }
        remake_cell_font(*n, level);
        const plat::rect r = fld_control_rect(*n, level);
        plat::move_window(n->window, r.left, r.top, r.width(), r.height());
        const bool single_edit = n->kind == field_kind_edit && n->multi_line != 'J' && !n->rich_text;
        // A changed width can leave the caret outside the visible part of a one-line text, so it
        // is scrolled back into view.
        if (single_edit || (n->kind == field_kind_combo && n->editable))
            plat::edit_scroll_caret(n->window);
    }
    if (mode == 2)
        return;
    // The second pass starts once every control stands in its new place. The slot is the node's
    // place in the list counted from 1, so windowless nodes must be counted too.
    slot = 0;
    for (control_node* n = levels[level].control_list; n; n = n->next) {
        ++slot;
        if ((n->kind == field_kind_check || n->kind == field_kind_radio) && n->focus)
            __fld_control_state(1, slot, n->kind, level);
    }
}

void draw_arrows(int kind, plat::Window w, int left, int top, int right, int bottom, bool pressed)
{
    plat::Dc dc = plat::Dc::for_window(w);
    if (!dc.valid())
        return;
    const plat::colour grey = plat::make_rgb(192, 192, 192);
    dc.fill_rect({left, top, right, bottom}, grey);
    const int shift = pressed ? 1 : 0;
    const int cx = (left + right) / 2 + shift;
    const int size = std::max(2, std::min(right - left, bottom - top) / 4);
    // Kinds 0 and 1 point up and the others down; kinds 1 and 2 show two arrows. Kind 2 is thus a
    // double down arrow.
    const bool up = kind == 0 || kind == 1;
    const int count = kind == 1 || kind == 2 ? 2 : 1;
    // Two arrows of size 4 with one pixel between them take 9 pixels, which are then centred in
    // the button.
    const int total = count * size + (count - 1) * 1;
    int y0 = (top + bottom) / 2 - total / 2 + shift;
    dc.set_pen(0);
    dc.set_brush(0);
    for (int i = 0; i < count; ++i) {
        const int tip = up ? y0 : y0 + size;
        const int base = up ? y0 + size : y0;
        dc.polygon({{cx, tip}, {cx - size, base}, {cx + size, base}});
        y0 += size + 1;
    }
    const plat::colour white = plat::make_rgb(255, 255, 255), dark = plat::make_rgb(128, 128, 128);
    // A released button gets two rings, white at the top and left, dark at the bottom and right,
    // the second one pixel further in. A pressed one gets a single dark line at the top and left,
    // which with the shifted arrow makes it look sunk in.
    for (int i = 0; i < 2; ++i) {
        if (!pressed) {
            dc.set_pen(white);
            dc.move_to(left + 1 + i, bottom - 2 - i);
            dc.line_to(left + 1 + i, top + 1 + i);
            dc.line_to(right - 1 - i, top + 1 + i);
            dc.set_pen(dark);
            dc.move_to(left + 1 + i, bottom - 2 - i);
            dc.line_to(right - 2 - i, bottom - 2 - i);
            dc.line_to(right - 2 - i, top + i);
        } else if (i == 0) {
            dc.set_pen(dark);
            dc.move_to(left + 1, bottom - 2);
            dc.line_to(left + 1, top + 1);
            dc.line_to(right - 1, top + 1);
        }
    }
    dc.set_pen(0);
    // Without a brush the frame leaves the arrows and edges already drawn inside it untouched.
    dc.set_null_brush();
    dc.rectangle({left, top, right, bottom});
}

} // namespace

void __fld_relayout(int mode, int first, int last)
{
    if (relayout_running)
        return;
    const plat::Window main = levels[0].window;
    if (first == -1 && main != plat::no_window && plat::is_minimised(main))
        return;
    relayout_running = true;
    fld_raise_default_heights();
    // The cell is measured before any placing, because every position and size below is derived
    // from it.
    if (main != plat::no_window)
        __win_measure_cell(ini_settings.gr_fieldfont);
    int low = first, high = last;
    // A first level of -1 stands for level 1 up to the higher of the current and the deferred
    // level. Otherwise a last level below the first means the first alone: 3 and 0 lay out level
    // 3.
    if (first == -1) {
        low = 1;
        high = std::max(current_level, deferred_level);
    } else if (last < first) {
        high = first;
    }
    // The limits are clamped to the level table, as the loop uses them as indexes.
    low = std::max(low, 0);
    high = std::min(high, win_level_slots - 1);
    for (int level = low; level <= high; ++level) {
        if (mode != 2 && level > 0)
            place_level_window(level);
        // The controls follow their window, since right and bottom limits come from its new client
        // size.
        place_controls(level, mode);
    }
    if (mode != 2)
        __win_place_status();
    // The flag must be cleared on every way out after it was set, or all later layouts would be
    // refused.
    relayout_running = false;
}

void __fld_draw_arrow_button(int kind, plat::Window w, int left, int top, int right, int bottom)
{
    draw_arrows(kind, w, left, top, right, bottom, false);
}

void __fld_draw_arrow_button2(int kind, plat::Window w, int left, int top, int right, int bottom)
{
    draw_arrows(kind, w, left, top, right, bottom, true);
}

} // namespace wolm
