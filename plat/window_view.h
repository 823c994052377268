#pragma once
// A window smaller than its client area: the window shows a part of the
// client (the view) and scrolls over the rest with scroll bars of its own.
//
// The client keeps its size for everything else: client_width/height,
// drawing, the backing image, points of mouse messages, the caret and the
// places of child windows are all in client coordinates, wherever the view
// stands. window_rect answers the window as it lies on the screen. The
// view's bars are plat's own: they move the view and send no message to the
// window's procedure.
#include "plat/window.h"

namespace plat {

// The window may be at most width x height pixels on the screen (its bars
// included); a client larger than that is shown through a view of that
// size, a smaller one as it is. The limit holds for later move_window calls
// too, whose sizes are then the client's. false when w does not exist.
bool limit_window_size(Window w, int width, int height);

// The part of the client the window shows (client coordinates): the whole
// client when it is not limited or fits.
rect view_rect(Window w);

// Moves the view as little as needed for r (client coordinates) to be shown;
// a part larger than the view shows its left or top edge. Nothing for a
// window that shows its whole client. true when the view moved.
bool scroll_into_view(Window w, const rect& r);

// Moves the view by (dx, dy) pixels, kept within the client, as the view's
// bars move it. true when the view moved (false for a window that shows
// its whole client, or a view already at that edge).
bool scroll_view_by(Window w, int dx, int dy);

namespace detail {
// Where the view begins in the client: what a point of the widget adds to
// become a client point (0, 0 without a view).
void view_origin(Window w, int& x, int& y);
// The client's size when the window is limited: true and the size.
bool view_client_size(Window w, int& width, int& height);
// move_window on a limited window: the client takes the size, the window
// the part of it the limit lets it show. false when w is not limited.
bool view_move(Window w, int x, int y, int width, int height);
// Forgets the window's view (it is destroyed).
void view_release(Window w);
} // namespace detail

} // namespace plat
