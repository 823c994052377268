#pragma once
// Colour gradients straight into a pixel image: rectangles shaded from one
// colour to another across or down, and triangles shaded between the
// colours of their three corners. Only pixels inside clip are written.
#include "plat/backing.h"

namespace plat {

// Fills r (right and bottom edges excluded) from c1 to c2: left to right
// (vertical false) or top to bottom (vertical true). Pixel i of n gets
// c1 + (c2 - c1) x i / n per component.
void gradient_rect(pixel_image& image, const rect& clip, const rect& r, colour c1, colour c2, bool vertical);

struct gradient_vertex {
    int x = 0, y = 0;
    colour c = 0;
};

// Fills the triangle (pixels whose centre lies inside or on an edge, so
// triangles sharing an edge leave no gap), each pixel the corners' colours
// weighted by its barycentric position.
void gradient_triangle(pixel_image& image, const rect& clip, const gradient_vertex& a, const gradient_vertex& b,
                       const gradient_vertex& c);

} // namespace plat
