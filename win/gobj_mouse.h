#pragma once
// The mouse on drawn controls: the press look, the click that reaches the
// mask engine as if a control had sent it, and which field lies under a
// point; the invalidation of an object's area.
//
// Points are client pixels of the window, corrected by the caller for the
// scroll offset of the main window (as the objects' rectangles are kept).
#include "plat/window.h"
#include "win/gobj_table.h"

namespace wolm {

// left <= x <= left + width and top <= y <= top + height.
bool __gobj_point_in_rect(int x, int y, int left, int top, int width, int height);
// The point lies in the object's painted rectangle, or in the caption of a
// check box or radio button.
bool __gobj_hit(const gr_object& object, int x, int y);

// Button down: the first object of the window (in table order) with a
// shape that the point hits and whose level plus the reach of its kind is
// at least the current level is captured and shows pressed; its field
// number, or 0 (no object, a disabled one, or a negative id).
int __gobj_mouse_down(plat::Window w, int x, int y, int b, int a, int reach_buttons, int reach_radios,
                      int reach_checks, int level);
// Button up: 1 when the captured object of this window is under the point
// (query only: nothing else changes); then the capture ends, a push button
// is released and the click is posted to the window as a command of the
// object's id. 0 otherwise.
int __gobj_mouse_up(plat::Window w, int x, int y, int query, int b, int a);
// Mouse move: the captured object shows pressed while the point is on it.
void __gobj_mouse_move(plat::Window w, int x, int y, int b, int a);
// The field of the first drawn control of the window under the point, or 0.
int __gobj_hit_key(plat::Window w, int x, int y);

// Invalidates the caption of a check box or radio button (and with now
// the whole object) without erasing.
void __gobj_invalidate_region(const gr_object& object, int a, int b, int now);
// Invalidates the rectangle (level 0: shifted by the scroll offset).
void __gobj_invalidate_px(int level, plat::Window w, int x, int y, int width, int height);

// The capture is dropped (of that object only, or any with null).
void gobj_forget_capture(const gr_object* object);
// The captured object (tests).
const gr_object* gobj_captured();

} // namespace wolm
