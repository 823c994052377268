#pragma once
// Background gradients of the levels: a rectangle shaded between two
// colours in one of nine shapes.
#include "plat/dc.h"

namespace wolm {

// The shapes by direction number; any other number is the diagonal from the
// top-left corner.
enum gradient_direction {
    gradient_horizontal = 1,      // colour 1 left to colour 2 right
    gradient_vertical = 2,        // colour 1 top to colour 2 bottom
    gradient_diagonal_rising = 3, // colour 1 top right, colour 2 bottom left
    gradient_pyramid = 4,         // colour 1 in the centre, colour 2 on the edges
    gradient_band_across = 5,     // colour 2 down the middle, colour 1 at both sides
    gradient_band_down = 6,       // colour 2 across the middle, colour 1 at top and bottom
    gradient_radial = 7,          // colour 1 in the centre of a circle, colour 2 outside
    gradient_corners = 8,         // colour 1 glowing from the four corners over colour 2
};

// Fills left..right x top..bottom (right and bottom excluded) of dc with the
// gradient. 1 when drawn, and while painting is suspended (nothing drawn);
// 0 when a colour component is negative (no gradient configured) or the
// level is anchored: the caller then paints the plain background.
int __win_gradient_fill(plat::Dc& dc, int left, int top, int right, int bottom, int level, int r1, int g1,
                        int b1, int r2, int g2, int b2, int direction);

} // namespace wolm
