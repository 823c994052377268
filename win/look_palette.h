#pragma once
// The 16-colour palette of the character screen and its drawing objects.
// Each entry has a brush and a pen of its colour, a darker pen (each
// non-zero component less 64, modulo 256; black and white give grey) and a
// light pen (each non-zero component 255), which the frame styles use for
// their shaded edges.
#include "plat/backing.h"

namespace wolm {

constexpr int palette_size = 16;

struct palette_entry {
    int rgb[3];                  // red, green, blue 0..255
    plat::colour brush;          // solid fill
    plat::colour pen;            // one-pixel line
    plat::colour darker_pen;
    plat::colour light_pen;
    bool made;                   // the drawing objects exist
};

extern palette_entry palette[palette_size];

// Makes the entry's drawing objects again from the components (the entry's
// components are not changed). 1; nothing for an index outside 0..15.
int __win_palette_brush(int index, int red, int green, int blue);
// Stores the components (modulo 256) of an entry 0..15 and makes its
// drawing objects again; other indexes change nothing. 1.
int __win_set_palette(int index, int red, int green, int blue);
// Deletes every entry's drawing objects (program end).
void win_palette_free();
// Puts the default colours back and makes all drawing objects (start-up).
void win_palette_reset();

// The darker and light pen colours of a colour.
plat::colour win_darker_colour(int red, int green, int blue);
plat::colour win_light_colour(int red, int green, int blue);

} // namespace wolm
