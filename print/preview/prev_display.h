#pragma once
// The page area "PreviewDisplay": a child of the preview's frame that shows
// the pages of the shown document one below the other at the zoom, with
// scroll bars, scrolling by keys and the mouse wheel, and the frame's page
// field kept current. It is made anew for every document shown and after
// every zoom change.
#include <cstdint>

#include "plat/window.h"
#include "print/preview/prev_view.h"

namespace wolm {

// The class name; registered with the frame's (prev_frame.h).
extern const char prev_display_class[];

// The page area's procedure.
intptr_t __prev_display_wndproc(plat::Window w, unsigned message, uintptr_t wparam, intptr_t lparam);

// The page area now shown, or no_window.
extern plat::Window prev_display_window;
// The frame's page field ("Seite n"), kept current after every paint.
extern plat::Window prev_page_field;

// Scrolls the page area vertically (ctrl: page up and down to a page
// boundary) or horizontally: the contents move, the bar follows and the
// uncovered band is repainted.
void prev_vscroll(prev_scroll request, bool ctrl, int thumb = 0);
void prev_hscroll(prev_scroll request, int thumb = 0);

// Puts the view's top at position (steps) at once: the whole area is
// repainted (the search's jump to a hit).
void prev_scroll_to(double position);

// Brings the page field and the current page number up to date.
void __prev_update_page_field();

} // namespace wolm
