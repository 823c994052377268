#pragma once
// The caret: one per program, owned by the window that has the input focus.
// It is an inverted rectangle shown on top of the window's backing image
// (backing.h), so drawing into the image never disturbs it and it never
// leaves traces behind when it moves.
#include "plat/window.h"

namespace plat {

// Makes a caret of width x height pixels for window w (hidden, at 0,0); an
// existing caret of any window is destroyed first. false when w does not exist
// or a size is below 1.
bool caret_create(Window w, int width, int height);
// Destroys the caret (nothing when there is none).
void caret_destroy();
// Moves the caret to a client point of its window.
void caret_set_pos(int x, int y);
void caret_show();
void caret_hide();

struct caret_state {
    Window owner = no_window;  // no_window: no caret
    int x = 0, y = 0, width = 0, height = 0;
    bool shown = false;
};
caret_state caret_current();

} // namespace plat
