// Drawn controls of fields as graphic objects.
#include "mask/ctl_drawn.h"

#include <algorithm>
#include <string>

#include "mask/ctl_setup.h"
#include "mask/mask_dialog.h"
#include "plat/dc_sys_colour.h"
#include "plat/window_view.h"
#include "runtime/config_settings.h"
#include "win/field_kind.h"
#include "win/box_list.h"
#include "win/caret_place.h"
#include "win/draw_convert.h"
#include "win/font_classes.h"
#include "win/gr_paint_list.h"
#include "win/gobj_mouse.h"
#include "win/gobj_ops.h"
#include "win/gobj_paint.h"
#include "win/gobj_style.h"
#include "win/gobj_text.h"
#include "win/look_colours.h"
#include "win/util_grid.h"
#include "win/vscreen_scroll.h"
#include "win/win_grid.h"
#include "win/win_level.h"

namespace wolm {

namespace {

// GUI colours of the captions of push buttons (1), radio buttons (2) and
// check boxes (3).
int caption_element(char kind) { return is_push_button(kind) ? 1 : kind == field_kind_radio ? 2 : 3; }

const char* setting_of(char kind)
{
    return is_push_button(kind)       ? ini_settings.wolm_pushbutton
           : kind == field_kind_radio ? ini_settings.wolm_radiobutton
                                      : ini_settings.wolm_checkbox;
}

// The cells from the control's column to the first thing on its row to the
// right of it: another field, a label, the line of the frame it stands in,
// or the window's edge. Its caption keeps to them.
int room_to_the_right(const control_node& n, int level, int row, int column)
{
    int end = levels[level].visible_cols > 0 ? levels[level].visible_cols + 1 : screen_cols + 1;
    if (n.dialog != nullptr && n.desc_table != nullptr && n.dialog->refs.field_count != nullptr)
        for (int f = 1; f <= *n.dialog->refs.field_count; ++f) {
            const field_desc& d = n.desc_table[f];
            if (f == n.field || d.text == nullptr)
                continue;
            const int c = fld_desc_num(d, fd_column, 3);
            if (fld_desc_num(d, fd_row, 2) == row && c > column)
                end = std::min(end, c);
        }
    for (const paint_item* i = gr_paint_first(level); i; i = i->next) {
        const std::size_t first = i->text.find_first_not_of(' ');
        if (i->kind == paint_text && !i->state.out_field_box && first != std::string::npos &&
            static_cast<int>(i->row) == row && i->column + static_cast<double>(first) > column)
            end = std::min(end, static_cast<int>(i->column) + static_cast<int>(first));
    }
    for (const box_object* b = levels[level].box_list; b; b = b->next)
        if (b->top <= row && row <= b->bottom && b->left <= column && column <= b->right)
            end = std::min(end, b->right + 1);
    return std::max(end - column, 1);
}

// The shape of a drawn control of the kind with that option, in the
// look of its kind's setting.
std::unique_ptr<gr_shape> drawn_shape(char kind, const char* option, double default_height, int field)
{
    const int* kind_colour = win_gui_colour(caption_element(kind));
    const int* transparent = win_gui_colour(gui_picture_transparent);
    std::unique_ptr<gr_shape> shape = __gobj_shape_from_type(
        kind, option, default_height, kind_colour[0], kind_colour[1], kind_colour[2], transparent[0],
        transparent[1], transparent[2], ini_settings.gr_standard_color, ini_settings.gr_wolm_standard, field);
    __gobj_set_style(*shape, setting_of(kind));
    return shape;
}

// A push button's caption without its leading blanks.
std::string button_caption(const std::string& caption)
{
    const size_t first = caption.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : caption.substr(first);
}

// The cells, from `cells` up to `most`, a drawn push button with its
// caption set needs to show the caption whole. A button of n cells is
// drawn n + 1 cells wide.
int whole_caption_cells(gr_shape& shape, int cells, int most)
{
    if (shape.plain || cell_width <= 0 || most <= cells)
        return cells;
    const int width =
        __gobj_whole_caption_width(shape, (cells + 1) * cell_width, (most + 1) * cell_width, cell_width, cell_height);
    return std::max(cells, (width + cell_width - 1) / cell_width - 1);
}

bool caption_whole_in(gr_shape& shape, int cells)
{
    const int width = (cells + 1) * cell_width;
    return __gobj_whole_caption_width(shape, width, width + 1, cell_width, cell_height) == width;
}

// A caption's font is lowered in these steps, to no less than this part of
// its height: lower still, it is no longer read at a glance.
constexpr double font_factor_step = 0.05;
constexpr double lowest_font_factor = 0.6;

// The cells a drawn push button of a mask takes: those of its field, or
// more where its caption needs them, as far as the room to its right
// reaches, a cell short of the field, label or frame line standing there
// (a button touching the next one would look like one with it). Where even
// that room does not show the caption whole, the caption's font is lowered
// until it does, rather than the caption being cut.
int mask_button_cells(gr_shape& shape, const control_node& n, int level, const field_info& info)
{
    if (shape.plain || cell_width <= 0 || shape.line_count == 0)
        return n.width;
    const int most = std::max(n.width, room_to_the_right(n, level, info.row, info.column) - 2);
    const int cells = whole_caption_cells(shape, n.width, most);
    const double own_factor = shape.font_factor;
    while (!caption_whole_in(shape, cells) && shape.font_factor - font_factor_step >= lowest_font_factor * own_factor)
        shape.font_factor -= font_factor_step;
    if (!caption_whole_in(shape, cells))
        shape.font_factor = own_factor;
    return cells;
}

} // namespace

int fld_button_cells(const char* option, const std::string& caption, int cells, int most)
{
    std::unique_ptr<gr_shape> shape =
        drawn_shape(field_kind_button, option, ctl_height_factor(field_kind_button, option), 0);
    __gobj_set_text(*shape, button_caption(caption).c_str(), win_class_face(0));
    const int needed = whole_caption_cells(*shape, cells, most);
    __gobj_free_shape(shape);
    return needed;
}

bool fld_is_drawn(const control_node& n)
{
    return n.window == plat::no_window && n.id != 0 && __gobj_shape_of(n.id) != nullptr;
}

bool fld_create_drawn(control_node& n, int level, const field_info& info, const char* option,
                        const std::string& caption, double default_height)
{
    std::unique_ptr<gr_shape> shape = drawn_shape(n.kind, option, default_height, n.field);
    if (!info.enabled)
        shape->disabled = 1;
    if (shape->plain) {
        __gobj_free_shape(shape);
        return false;
    }
    const bool button = is_push_button(n.kind);
    const std::string text = button ? button_caption(caption) : caption;
    __gobj_set_text(*shape, text.c_str(), win_class_face(0));
    const int background_entry = level == 0 ? 0 : 1;
    __gobj_set_colours(*shape, plat::system_colour(plat::sys_colour::window_text),
                       gobj_level_colour(background_entry), plat::system_colour(plat::sys_colour::highlight), 1,
                       background_entry);
    double width = n.width + 1;
    if (button)
        width = mask_button_cells(*shape, n, level, info) + 1;
    else {
        std::string shown;
        for (char c : text)
            if (c != '&')
                shown += c;
        width = (plat::font_text_width(win_class_font(0), shown) + 2.0) / (cell_width > 0 ? cell_width : 1);
        // The caption of a check box or radio button keeps to the cells up to
        // what stands right of it (narrowed where it is longer).
        shape->caption_cells = room_to_the_right(n, level, info.row, info.column);
        width = std::min(width, shape->caption_cells);
    }
    if (!__gobj_add(levels[level].window, level, n.id, info.column, info.row, width, 1.0, shape)) {
        __gobj_free_shape(shape);
        return false;
    }
    n.window = plat::no_window;
    return true;
}

bool fld_drawn_enable(const control_node& n, bool on)
{
    if (!fld_is_drawn(n))
        return false;
    __gobj_set_enabled(n.id, on ? 0 : 1, cell_height, cell_width);
    return true;
}

namespace {

// A window that shows a part of its rows (too high for a small screen)
// scrolls to the drawn control that takes the focus, as it follows an edit
// field's caret: a focused button below the view was neither seen nor
// reached by the mouse. The main window scrolls over its grid for a
// full-screen mask's button (its rows are grid pixels).
void bring_into_sight(int id)
{
    const int i = __gobj_find(id);
    if (i < 0 || !gobj_table[i])
        return;
    const gr_object& o = *gobj_table[i];
    const int x = __win_col_to_x(o.column, o.level), y = __win_row_to_y(o.row, o.level);
    plat::rect r{x, y, x + static_cast<int>(o.width * cell_width), y + static_cast<int>(o.height * (cell_height + 1))};
    // Drawn taller than its cells (a caption kept readable): as drawn.
    if (o.painted[2] > 0 && o.painted[3] > 0)
        r = plat::rect{std::min(r.left, o.painted[0]), std::min(r.top, o.painted[1]),
                       std::max(r.right, o.painted[0] + o.painted[2]), std::max(r.bottom, o.painted[1] + o.painted[3])};
    if (o.level == 0) {
        if (win_grid_scrolls())
            win_main_scroll_into_view(r);
        return;
    }
    plat::scroll_into_view(o.window, r);
}

} // namespace

bool fld_drawn_focus(const control_node& n, bool on)
{
    if (n.window != plat::no_window)
        return false;
    // A drawn control is no window of its own: the level's window keeps the
    // keyboard, and the text cursor of the field left would stay shown.
    if (on) {
        __win_place_caret(0.0, 0.0, 0, 0, nullptr, 0, 0);
        bring_into_sight(n.id);
    }
    return __gobj_set_focus(n.id, on ? 1 : 0, cell_height, cell_width, gobj_level_colour(3), gobj_level_colour(4)) !=
           0;
}

bool fld_drawn_check(const control_node& n, bool checked)
{
    return n.window == plat::no_window && __gobj_set_checked(n.id, checked ? 1 : 0, cell_height, cell_width) != 0;
}

bool fld_drawn_caption(const control_node& n, const std::string& caption)
{
    if (!fld_is_drawn(n))
        return false;
    gr_shape* s = __gobj_shape_of(n.id);
    const int i = __gobj_find(n.id);
    // The old caption goes with the area it covered.
    if (i >= 0)
        __gobj_invalidate_region(*gobj_table[i], cell_width, cell_height, 1);
    __gobj_set_text(*s, caption.c_str(), nullptr);
    __gobj_repaint_id(n.id, cell_height, cell_width);
    return true;
}

bool fld_drawn_flash(const control_node& n)
{
    if (n.window != plat::no_window || !__gobj_set_pressed(n.id, 1, cell_height, cell_width))
        return false;
    __win_sleep(150, 1);
    __gobj_set_pressed(n.id, 0, cell_height, cell_width);
    return true;
}

} // namespace wolm
