#pragma once
// The pens and brushes the graphic objects paint with: the desktop's
// colours of button highlights, shadows and faces and of windows, and
// fixed blues, greens and greys. All pens are one pixel wide and solid.
#include "plat/backing.h"

namespace wolm {

struct gobj_pens {
    plat::colour highlight = 0;   // pen and brush: button highlight
    plat::colour shadow = 0;      // pen and brush: button shadow
    plat::colour face = 0;        // pen and brush: button face
    plat::colour window = 0;      // brush: window background
    plat::colour blue = 0;        // pen and brush: 0, 0, 255
    plat::colour dark_blue = 0;   // pen: 0, 0, 128
    plat::colour green = 0;       // pen and brush: 0, 255, 0
    plat::colour dark_green = 0;  // pen: 0, 128, 0
    plat::colour light_grey = 0;  // pen: 192, 192, 192
    plat::colour grey = 0;        // pen: 128, 128, 128
    plat::colour dark_grey = 0;   // pen: 64, 64, 64
    bool made = false;
};
extern gobj_pens gobj_pen_set;

// Makes the set from the desktop's current colours (again after the
// desktop's colours changed); the window layer's shutdown frees it.
void __gobj_slot_init();
// Frees the set, every graphic object and every cached picture.
void __gobj_slot_free();

} // namespace wolm
