// The mouse on drawn controls.
#include "win/gobj_mouse.h"

#include "plat/backing.h"
#include "plat/msg.h"
#include "plat/pump.h"
#include "win/draw_convert.h"
#include "win/field_kind.h"
#include "win/gobj_paint.h"
#include "win/gobj_text.h"
#include "win/win_grid.h"

namespace wolm {

namespace {

// Not owned: the object belongs to gobj_table. Whoever frees objects must call gobj_forget_capture
// first, or this pointer dangles.
gr_object* captured = nullptr;
// The down state before the press, needed to put a check box or radio button back when the pointer
// leaves it. An unticked box goes from down 0 to down 1 and held 1, then back to 0 and 0.
int saved_down = 0;

// Check boxes and radio buttons with images or drawn marks show a press
// by their down and held state, the others by the focus.
bool marked_box(const gr_shape& s) { return s.kind != field_kind_button && s.framed && s.type != 0; }

void press_look(gr_shape& s)
{
    if (s.kind == field_kind_button) {
        s.down = 1;
    } else if (marked_box(s)) {
        s.down = 1;
        s.held = 1;
    } else {
        s.focus = 1;
    }
}

void release_look(gr_shape& s)
{
    if (s.kind == field_kind_button) {
        s.down = 0;
    } else if (marked_box(s)) {
        s.down = saved_down;
        s.held = 0;
    } else {
        s.focus = 0;
    }
}

int reach_of(char kind, int buttons, int radios, int checks)
{
    return kind == field_kind_button ? buttons : kind == field_kind_radio ? radios : checks;
}

} // namespace

bool __gobj_point_in_rect(int x, int y, int left, int top, int width, int height)
{
    // Both edges count, so a width of 10 covers 11 pixel columns.
    return left <= x && x <= left + width && top <= y && y <= top + height;
}

bool __gobj_hit(const gr_object& o, int x, int y)
{
    // Tests the rectangle stored by the last __gobj_paint, not a freshly computed one.
    if (__gobj_point_in_rect(x, y, o.painted[0], o.painted[1], o.painted[2], o.painted[3]))
        return true;
    if (o.shape && o.shape->kind != field_kind_button) {
        const int* l = o.shape->label_rect;
        return __gobj_point_in_rect(x, y, l[0], l[1], l[2], l[3]);
    }
    return false;
}

int __gobj_mouse_down(plat::Window w, int x, int y, int b, int a, int reach_buttons, int reach_radios,
                      int reach_checks, int level)
{
    for (auto& slot : gobj_table) {
        gr_object* o = slot.get();
        if (!o || o->window != w || !o->shape || !__gobj_hit(*o, x, y))
            continue;
        // With a reach of 2 and current level 5, a control on level 3 still takes the click, while
        // one on level 2 is passed over and the search goes on.
        if (o->level + reach_of(o->shape->kind, reach_buttons, reach_radios, reach_checks) < level)
            continue;
        // A disabled control ends the search, so nothing further along the table receives the
        // click.
        if (o->shape->disabled)
            return 0;
        saved_down = o->shape->down;
        captured = o;
        // The object is captured but gets no pressed look; the move and release handlers ignore
        // negative ids as well.
        if (o->id < 0)
            return 0;
        press_look(*o->shape);
        __gobj_paint(*o, nullptr, a, b);
        return o->shape->field;
    }
    return 0;
}

int __gobj_mouse_up(plat::Window w, int x, int y, int query, int b, int a)
{
    gr_object* o = captured;
    // A query keeps the capture so that the real release can still follow.
    if (!query)
        captured = nullptr;
    if (!o || o->window != w || !__gobj_hit(*o, x, y) || o->id < 0)
        return 0;
    if (query)
        return 1;
    // Only a push button springs back here. A check box or radio button keeps its held state until
    // __gobj_set_checked clears it.
    if (o->shape->kind == field_kind_button) {
        o->shape->down = 0;
        __gobj_paint(*o, nullptr, a, b);
    }
    // The low 16 bits of the handle plus 65536 are never zero; a command message with a zero
    // source would look like a menu choice.
    const intptr_t source = static_cast<intptr_t>((static_cast<uintptr_t>(w) & 0xFFFFu) + 65536u);
    plat::post_message(w, plat::msg::command, static_cast<uintptr_t>(o->id), source);
    return 1;
}

void __gobj_mouse_move(plat::Window w, int x, int y, int b, int a)
{
    gr_object* o = captured;
    if (!o || o->id < 0 || !o->shape)
        return;
    gr_shape& s = *o->shape;
    // The old look is kept for comparison, so moves that stay inside or outside the control cause
    // no repaint.
    const int down = s.down, held = s.held, focus = s.focus;
    if (o->window == w && __gobj_hit(*o, x, y))
        press_look(s);
    else
        release_look(s);
    if (s.down != down || s.held != held || s.focus != focus)
        __gobj_paint(*o, nullptr, a, b);
}

int __gobj_hit_key(plat::Window w, int x, int y)
{
    for (auto& o : gobj_table)
        if (o && o->window == w && o->shape && __gobj_hit(*o, x, y))
            return o->shape->field;
    return 0;
}

void __gobj_invalidate_px(int level, plat::Window w, int x, int y, int width, int height)
{
    plat::rect r{x, y, x + width, y + height};
    if (level == 0)
        __win_scroll_offset_rect(-1, r);
    plat::invalidate_rect(w, r);
}

void __gobj_invalidate_region(const gr_object& o, int a, int b, int now)
{
    // With now 0, a push button invalidates nothing, since it has no separate caption area.
    if (o.shape && o.shape->kind != field_kind_button) {
        const gobj_box l = __gobj_label_rect(*o.shape);
        __gobj_invalidate_px(o.level, o.window, l.x, l.y, l.w + 1, l.h);
    }
    if (now) {
        const gobj_rect_px r = __gobj_rect(o, a, b);
        __gobj_invalidate_px(o.level, o.window, r.x, r.y, r.width, r.height);
    }
}

void gobj_forget_capture(const gr_object* object)
{
    if (!object || captured == object)
        captured = nullptr;
}

const gr_object* gobj_captured() { return captured; }

} // namespace wolm
