#pragma once
// A field's control as the user meets it: a standard control (a window of
// its own) or a drawn one (a graphic object painted on its level's window,
// its node without a window). Clicks go where the user clicks, at the
// middle of what is shown; states are read from whichever carries them.
#include "plat/control.h"
#include "plat/test_seam.h"
#include "plat/window.h"
#include "win/gobj_mouse.h"
#include "win/gobj_table.h"
#include "win/win_ctl_node.h"
#include "win/win_grid.h"

namespace test_support {

// The drawn object of the node, or null for a standard control.
inline const wolm::gr_object* drawn_object(const wolm::control_node& n)
{
    if (n.window != plat::no_window || n.id == 0)
        return nullptr;
    const int at = wolm::__gobj_find(n.id);
    return at >= 0 && wolm::gobj_table[at]->shape ? wolm::gobj_table[at].get() : nullptr;
}

// Where a click at the control's middle lands: the window and its client
// point. false when the control shows nowhere.
inline bool click_place(const wolm::control_node& n, plat::Window& w, int& x, int& y)
{
    if (const wolm::gr_object* o = drawn_object(n)) {
        // The middle of the box, or where the caption beside it answers
        // when another control's caption lies over the box (the first
        // control in the window's order takes a click).
        const int field = o->shape->field;
        const int* l = o->shape->label_rect;
        int points[][2] = {{o->painted[0] + o->painted[2] / 2, o->painted[1] + o->painted[3] / 2},
                           {l[0] + l[2] / 2, l[1] + l[3] / 2},
                           {l[0] + l[2] - 1, l[1] + l[3] / 2}};
        const int tried = o->shape->kind == 'B' ? 1 : 3;
        for (int i = 0; i < tried; ++i) {
            if (wolm::__gobj_hit_key(o->window, points[i][0], points[i][1]) != field)
                continue;
            w = o->window;
            x = points[i][0];
            y = points[i][1];
            if (o->level == 0) {  // the main window's contents scroll
                x -= wolm::scroll_offset_x;
                y -= wolm::scroll_offset_y;
            }
            return true;
        }
        return false;
    }
    if (n.window == plat::no_window)
        return false;
    w = n.window;
    x = plat::client_width(w) / 2;
    y = plat::client_height(w) / 2;
    return true;
}

// One mouse action at the control's middle; false when it shows nowhere.
inline bool mouse_on_control(const wolm::control_node& n, plat::test::click_kind action)
{
    plat::Window w = plat::no_window;
    int x = 0, y = 0;
    if (!click_place(n, w, x, y))
        return false;
    plat::test::mouse(w, x, y, plat::test::left, action);
    return true;
}

inline bool click_control(const wolm::control_node& n) { return mouse_on_control(n, plat::test::click); }

// A check box or radio button shows ticked.
inline bool control_checked(const wolm::control_node& n)
{
    if (const wolm::gr_object* o = drawn_object(n))
        return o->shape->down != 0;
    return plat::button_check(n.window) == 1;
}

// The control takes the user's input.
inline bool control_enabled(const wolm::control_node& n)
{
    if (const wolm::gr_object* o = drawn_object(n))
        return o->shape->disabled == 0;
    return plat::is_enabled(n.window);
}

} // namespace test_support
