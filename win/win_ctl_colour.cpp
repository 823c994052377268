// Colours and gradient background of the field controls.
#include "win/field_kind.h"
#include "win/win_ctl_colour.h"

#include <cstring>

#include "plat/dc.h"
#include "plat/dc_sys_colour.h"
#include "plat/msg.h"
#include "runtime/con_colour.h"
#include "runtime/config_settings.h"
#include "win/box_list.h"
#include "win/look_colours.h"
#include "win/look_palette.h"
#include "win/paint_level.h"
#include "win/win_ctl_node.h"
#include "win/win_level.h"

namespace wolm {
namespace {

// Decides how a field control is coloured and paints the gradient behind it. __win_ctl_colour
// finds the control's node and the box under its cell, then tries its cases in turn; the first
// that matches returns, so their order is the priority. __win_ctl_erase_proc copies the matching
// piece of a gradient image kept per level in background_image. Both rely on the same tests for
// the "J" flag and for a complete gradient.
plat::colour rgb_of(const int* c) { return plat::make_rgb(c[0], c[1], c[2]); }

plat::colour palette_colour(int index)
{
    // An index outside the table falls back to entry 0 instead of reading past the end.
    const int i = index < 0 || index >= palette_size ? 0 : index;
    return rgb_of(palette[i].rgb);
}

// A "J" in descriptor columns 28-31 keeps the control off the gradient.
bool keeps_own_background(const control_node& n)
{
    if (!n.desc)
        return false;
    // The length bounds the scan, so a descriptor shorter than 29 characters has no flag.
    const size_t length = std::strlen(n.desc);
    for (size_t c = 28; c <= 31 && c < length; ++c)
        if (n.desc[c] == 'J')
            return true;
    return false;
}

// Only fill[0] is looked at here, while own_fill needs all three components: a fill of {10, -1, 5}
// is neither plain nor an own fill.
bool plain_box(const box_object* box)
{
    return box && (box->style == 0 || box->style == 9 || box->style == 12) && box->fill[0] < 0;
}

bool own_fill(const box_object* box) { return box && box->fill[0] >= 0 && box->fill[1] >= 0 && box->fill[2] >= 0; }

// The gradient shows through styled texts, check boxes and radio buttons.
bool shows_gradient(const control_node& n, int level, const box_object* box)
{
    return !keeps_own_background(n) && levels[level].anchor_mode == 0 && (!box || plain_box(box)) &&
           win_level_has_gradient(level);
}

// Leaves text_rgb alone, so callers set the text colour first; the 1 lets them return the finished
// answer in one statement.
intptr_t solid(plat::ctl_colours* out, plat::colour background)
{
    out->mode = plat::ctl_colours::solid;
    out->background_rgb = background;
    return 1;
}

// Standard colours: the brush by the box under the control.
intptr_t standard_brush(plat::ctl_colours* out, int level, const box_object* box, char letter)
{
    const plat::colour level_background = level == 0 ? look.main_background : look.window_background;
    if (box && letter == 'D')
        return solid(out, look.mark);
    if (box && letter == 'I')
        return solid(out, look.hilite);
    if (!box)
        return solid(out, level_background);
    const int t = box->style;
    const bool plain_type = t == 0 || t == 9 || t == 12;
    if (ini_settings.gr_wolm_standard == 0) {
        if (t == 8)
            return solid(out, look.window_background);
        if (plain_type)
            return solid(out, current_level == 0 ? look.main_background : look.window_background);
        if (t == 10 || t == 11)
            return solid(out, plat::make_rgb(192, 192, 192));
        return solid(out, look.face);
    }
    // Plain styles are tested before t > 0, because 9 and 12 would otherwise get the face colour.
    if (plain_type)
        return solid(out, level_background);
    if (t == 10 || t == 11)
        return solid(out, plat::make_rgb(192, 192, 192));
    if (t > 0)
        return solid(out, look.face);
    // Only a negative style gets here; it is left to the desktop's colours.
    return 0;
}

} // namespace

bool win_level_has_gradient(int level)
{
    const int32_t* g = level == 0 ? ini_settings.main_gradient : ini_settings.win_gradient;
    // Zero is a valid component; a single negative one among the six switches the gradient off.
    for (int i = 0; i < 6; ++i)
        if (g[i] < 0)
            return false;
    return true;
}

intptr_t __win_ctl_colour(unsigned, plat::ctl_colours* out, plat::Window control)
{
    if (!out)
        return 0;
    int level = 0;
    const control_node* n = win_find_control_window(control, current_level, &level);
    if (!n)
        return 0;
    box_object* box = nullptr;
    int style = 0;
    __win_box_hit_cell(level, n->row, n->column, nullptr, &style, &box);
    const char letter = box ? box->colour_letter : n->colour_class;
    const char kind = n->kind;
    const bool standard = n->standard_colours != 0;

    // Configured list colours come before box fills and standard colours, and also answer for a
    // combo box that is not editable.
    if ((kind == field_kind_combo && win_gui_colour_set(gui_combo_text)) ||
        (kind == field_kind_list && win_gui_colour_set(gui_list_text))) {
        out->text_rgb = rgb_of(win_gui_colour(kind == field_kind_combo ? gui_combo_text : gui_list_text));
        return solid(out, plat::system_colour(plat::sys_colour::button_face));
    }
    if (kind == field_kind_styled_text && win_gui_colour_set(gui_styled_text))
        out->text_rgb = rgb_of(win_gui_colour(gui_styled_text));
    // Tested after the styled text colour is set, so that colour also holds on the transparent
    // background.
    const bool transparent_kind = kind == field_kind_styled_text || kind == field_kind_check || kind == field_kind_radio;
    if (transparent_kind && shows_gradient(*n, level, box)) {
        out->mode = plat::ctl_colours::transparent;
        return 1;
    }
    // Past this point a combo box is always an editable one.
    if (kind == field_kind_list || kind == field_kind_edit || (kind == field_kind_combo && !n->editable))
        return 0;
    if (own_fill(box))
        return solid(out, rgb_of(box->fill));
    if (standard && levels[level].anchor_mode != 0 && (!box || box->style == 0 || box->style == 9 || box->style == 12))
        return solid(out, look.msgbox_brush);
    if (standard) {
        // The configured colour is chosen again because the other branch replaces text_rgb with
        // the window text colour.
        if (kind == field_kind_styled_text && win_gui_colour_set(gui_styled_text))
            out->text_rgb = rgb_of(win_gui_colour(gui_styled_text));
        else
            out->text_rgb = plat::system_colour(plat::sys_colour::window_text);
        if (kind == field_kind_combo)
            return solid(out, ini_settings.gr_wolm_standard == 0 ? look.window_background : look.face);
        return standard_brush(out, level, box, letter);
    }
    if (kind == field_kind_combo) {
        if (((levels[level].colour >> 4) & 0x0F) == 1)
            return solid(out, look.window_background);
        // The mask keeps indexes 0 to 7: an attribute of 0x9E gives 9, then 1.
        return solid(out, palette_colour((text_attribute >> 4) & 0x07));
    }
    const int k = win_box_colour_class(letter);
    int fg = colour_class[k][0] & 0x0F;
    int bg = colour_class[k][1] & 0x0F;
    // Over a box, background index 0 becomes 7; without a box it stays 0.
    if (bg == 0 && box)
        bg = 7;
    if (box && (box->style == 10 || box->style == 11) && letter != 'D' && letter != 'I') {
        out->text_rgb = palette_colour(0);
        return solid(out, plat::make_rgb(192, 192, 192));
    }
    out->text_rgb = palette_colour(fg);
    return solid(out, palette_colour(bg));
}

intptr_t __win_ctl_erase_proc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam)
{
    int level = 0;
    const control_node* n = win_find_control_window(w, win_level_slots - 1, &level);
    if (message == plat::msg::erasebkgnd && n && !keeps_own_background(*n) && win_level_has_gradient(level)) {
        const plat::Window parent = plat::window_parent(w);
        plat::pixel_image& cache = levels[level].background_image;
        const int width = plat::client_width(parent), height = plat::client_height(parent);
        // The image is filled here only when its size differs from the parent's client area; the
        // level's other controls then copy from the same image.
        if (cache.width != width || cache.height != height) {
            cache.resize(width, height);
            plat::Dc image_dc = plat::Dc::for_image(cache);
            win_fill_background(image_dc, level);
        }
        const plat::rect at = plat::window_rect(w);
        plat::Dc dc = plat::Dc::for_window(w);
        // The control's place is the source offset: one at left 40, top 60 copies the image from
        // (40, 60) on to its own (0, 0).
        dc.blit(0, 0, at.width(), at.height(), cache, at.left, at.top);
        return 0;
    }
    const plat::WndProc previous = n ? n->previous_proc : nullptr;
    return previous ? previous(w, message, wparam, lparam) : plat::ctl_forward;
}

} // namespace wolm
