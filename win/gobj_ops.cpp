// Operations on drawn controls by id and on pictures of windows.
#include "win/gobj_ops.h"

#include "win/field_kind.h"
#include "win/gobj_mouse.h"
#include "win/gobj_paint.h"
#include "win/gobj_picture.h"

namespace wolm {

namespace {

// The pointer is borrowed from the table and is valid only until that slot is freed.
gr_object* object_of(int id)
{
    const int i = __gobj_find(id);
    return i >= 0 ? gobj_table[i].get() : nullptr;
}

// Objects with a shape are excluded, so the picture operations never remove or move a control that
// carries an image.
bool is_picture(const gr_object* o) { return o && o->picture && !o->shape; }

} // namespace

int __gobj_repaint_id(int id, int b, int a)
{
    gr_object* o = object_of(id);
    if (!o)
        return 0;
    if (o->shape && o->shape->repaint)
        __gobj_paint(*o, nullptr, a, b);
    // Answers 1 even when nothing was painted, because the result tells the caller that the object
    // exists.
    return 1;
}

int __gobj_set_pressed(int id, int down, int b, int a)
{
    gr_object* o = object_of(id);
    if (!o)
        return 0;
    if (o->shape && o->shape->down != down) {
        o->shape->down = down;
        __gobj_paint(*o, nullptr, a, b);
    }
    return 1;
}

int __gobj_set_checked(int id, int ticked, int b, int a)
{
    gr_object* o = object_of(id);
    if (!o || !o->shape || o->shape->kind == field_kind_button)
        return 0;
    gr_shape& s = *o->shape;
    const int down = ticked != 0 ? 1 : 0;
    // Compared before the fields are overwritten. A box that was pressed has held 1, so it is
    // repainted even if down already has the wanted value.
    const bool changed = s.held != 0 || s.down != down;
    s.held = 0;
    s.down = down;
    if (changed)
        __gobj_paint(*o, nullptr, a, b);
    return 1;
}

int __gobj_set_focus(int id, int focus, int b, int a, plat::colour text, plat::colour background)
{
    gr_object* o = object_of(id);
    if (!o || !o->shape)
        return 0;
    gr_shape& s = *o->shape;
    // The colours are stored before the early return: with an unchanged focus they take effect at
    // the next paint.
    s.focus_text = text;
    s.focus_background = background;
    const int f = focus != 0 ? 1 : 0;
    if (s.focus == f)
        return 1;
    s.focus = f;
    if (s.kind == field_kind_button && s.transparent_background)
        __gobj_invalidate_px(o->level, o->window, o->painted[0], o->painted[1], o->painted[2], o->painted[3]);
    else
        __gobj_paint(*o, nullptr, a, b);
    return 1;
}

void __gobj_set_enabled(int id, int disabled, int b, int a)
{
    gr_object* o = object_of(id);
    if (!o || !o->shape)
        return;
    // Reduced to 0 or 1 first, so that two different nonzero values do not count as a change.
    const int d = disabled != 0 ? 1 : 0;
    if (o->shape->disabled == d)
        return;
    o->shape->disabled = d;
    __gobj_paint(*o, nullptr, a, b);
}

int __gobj_show_picture(plat::Window w, int level, const std::string& name, double row, double column, int kind,
                        double height, double width, int replace, int b, int a, int red, int green, int blue)
{
    const char placement = kind == 1 ? 'G' : kind == 2 ? 'T' : 'O';
    // Old pictures go before the new one is loaded, which also frees table slots. If the load then
    // fails, they are already gone.
    for (auto& o : gobj_table) {
        if (!is_picture(o.get()) || o->window != w)
            continue;
        if (replace == 1) {
            __gobj_invalidate_region(*o, a, b, 1);
            __gobj_free(o);
        } else if (replace == 2 && o->row == row && o->column == column) {
            __gobj_free(o);
        }
    }
    int status = 0;
    std::unique_ptr<gr_picture> picture = __gobj_load_picture(-1, name, &status);
    if (!picture)
        return gobj_picture_not_loaded;
    __gobj_set_transparent(picture.get(), red, green, blue);
    std::unique_ptr<gr_object> o =
        __gobj_new(w, level, 0, column, row, width, height, placement, std::move(picture), nullptr);
    const int painted = __gobj_paint(*o, nullptr, a, b);
    for (auto& slot : gobj_table)
        if (!slot) {
            slot = std::move(o);
            // The object is in the table by now, so after a failed first paint it stays there for
            // later repaints. Returning at once matters, because o is empty after the move.
            return painted == 0 ? 0 : gobj_first_paint_failed;
        }
    __gobj_free(o);
    return gobj_table_full;
}

int __gobj_remove_picture(plat::Window w, const std::string& name, int b, int a, double row, double column,
                          int invalidate_now)
{
    const std::string key = __gobj_picture_key(name);
    const bool any_place = row == 0 && column == 0;
    bool removed = false;
    for (auto& o : gobj_table) {
        if (!is_picture(o.get()) || o->window != w)
            continue;
        // Row and column are doubles compared exactly, so the caller must pass the same values the
        // picture was placed with.
        if (!any_place && (o->row != row || o->column != column))
            continue;
        if (!key.empty() && o->picture->key != key)
            continue;
        // Must come before the free, since the area is computed from the object itself.
        __gobj_invalidate_region(*o, a, b, invalidate_now);
        __gobj_free(o);
        removed = true;
        // With a key one match is enough; without one the loop carries on and removes each picture
        // at the place.
        if (!key.empty())
            break;
    }
    return removed ? 0 : gobj_picture_not_loaded;
}

int __gobj_scroll_pictures(plat::Window w, int rows, int last_row)
{
    for (auto& o : gobj_table) {
        if (!is_picture(o.get()) || o->window != w)
            continue;
        o->row += rows;
        // With last_row 20, a picture at row 20.5 stays and one at 21 goes. A picture at row 2
        // scrolled by -3 lands on -1 and is freed.
        if (o->row < 1 || o->row >= last_row + 1)
            __gobj_free(o);
    }
    return 0;
}

int __gobj_move_picture(const std::string& name, double row, double column, double old_row, double old_column,
                        int b, int a)
{
    const std::string key = __gobj_picture_key(name);
    for (auto& o : gobj_table) {
        // No window is given, so the first match in table order is moved, whichever window it is
        // on.
        if (!is_picture(o.get()) || o->picture->key != key)
            continue;
        // Each coordinate is a wildcard on its own when 0, unlike removal, where both must be 0.
        if ((old_row != 0 && o->row != old_row) || (old_column != 0 && o->column != old_column))
            continue;
        // The old area is invalidated while row and column still describe it; the new place is
        // painted directly afterwards.
        __gobj_invalidate_region(*o, a, b, 1);
        o->row = row;
        o->column = column;
        __gobj_paint(*o, nullptr, a, b);
        return 0;
    }
    return gobj_picture_not_loaded;
}

int __gobj_picture_size(const std::string& name, int* width, int* height)
{
    int status = 0;
    // Loads the picture just to measure it and releases it again; no object enters the table.
    // Either output pointer may be null.
    std::unique_ptr<gr_picture> p = __gobj_load_picture(-1, name, &status);
    if (!p)
        return gobj_picture_not_loaded;
    if (width)
        *width = p->width;
    if (height)
        *height = p->height;
    __img_release(p);
    return 0;
}

} // namespace wolm
