#pragma once
// Fonts of the chart texts, made from a font spec with a fallback spec.
#include "plat/canvas.h"
#include "print/charts/chart_state.h"

namespace wolm {

// A new font of the surface (the caller deletes it). height 0: the spec's
// size, else the fallback's, else 9 points, as a character height in
// pixels at the zoom; any other height is taken as the font height (a
// positive one the cell height). Face: the spec's, the fallback's, else
// "Arial"; styles the same way, else normal. escapement in tenths of a
// degree; width the average character width (0: natural).
plat::Font __chart_font(plat::Canvas& dc, const chart_font_spec& spec, const chart_font_spec* fallback, int height,
                        int escapement, int width, int zoom);

} // namespace wolm
