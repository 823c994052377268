#pragma once
// The captions of drawn controls: the font (made from the shape's factor
// and face, or the window system's field font borrowed), shrinking it
// until a push button's caption fits, the caption's place beside or over
// the image or beside the box, the engraved look of a disabled control,
// the hotkey underline and the focus marks.
#include <string>

#include "plat/dc.h"
#include "win/gobj_shape_paint.h"

namespace wolm {

// Draws the caption. R outer, I inner and M image rectangle in the
// context's coordinates; dx, dy the scroll offset they were shifted by
// (the label rectangle is kept without it).
void __gobj_draw_text(int level, gr_shape& shape, plat::Dc& dc, const gobj_box& r, const gobj_box& i,
                      const gobj_box& m, int a, int b, plat::Window window, int dx, int dy);

// A font of that height (line height) and width (0: the face's own) in
// the face, bold and italic as the look's text font says.
plat::Font __gobj_make_font(int height, int width, const std::string& face);
// Measures every line with the context's font: the widest line and the
// sum of the heights.
void __gobj_text_extent(gr_shape& shape, plat::Dc& dc, int& width, int& height);
// Shrinks the caption font until the block fits width x height; the new
// extent.
void __gobj_fit_font(gr_shape& shape, plat::Dc& dc, int width, int height, int& out_width, int& out_height);
// The caption of a check box or radio button widened for its focus mark:
// 2 pixels left, 4 wider.
gobj_box __gobj_label_rect(const gr_shape& shape);
// The narrowest width, from `width` on in steps of a cell (a) and at most
// `most` pixels, at which the push button's caption is drawn whole: each
// line in one piece at its own width in the caption's font. Drawn on an
// image of its own, as the button paints.
int __gobj_whole_caption_width(gr_shape& shape, int width, int most, int a, int b);
// The lowest line, in pixels, a button's caption is still read in (its
// text about 9 pixels high): a caption is set no lower (or its button's
// line, when that is lower).
constexpr int readable_caption_line = 12;
// The fewest pixels a push button's caption is drawn whole in: its widest
// line at the lowest height still read, narrowed as far as glyphs are.
int __gobj_caption_least_width(gr_shape& shape, plat::Dc& dc, int a, int b);
// Told of each line of a push button's caption as it is drawn: the line's
// height in its font, and whether it shows all of its text (not cut at its
// end or by the button's edge). A test seam; none by default.
using caption_line_fn = void (*)(int line_height, bool whole);
extern caption_line_fn caption_line_seen;

// component + component x factor, at most 255.
int __gobj_lighten(int component, double factor);

} // namespace wolm
