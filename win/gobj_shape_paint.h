#pragma once
// Painting a drawn control's shape: the inner rectangle, the type images
// of push buttons (loaded by the painted height), the face (background,
// the image of the state, or a drawn tick, dot, cross or diamond), the
// hatching of a disabled image, the caption (gobj_text.h) and the frame.
//
// Rectangles are x, y, width, height in the coordinates of the context
// (already shifted by the scroll offset on level 0).
#include "plat/dc.h"
#include "win/gobj_table.h"

namespace wolm {

struct gobj_box {
    int x = 0, y = 0, w = 0, h = 0;
};

// The highlight: the shape has the focus and the highlight mode the bit
// of its kind (1 push buttons, 2 radio buttons, 4 check boxes).
bool gobj_highlighted(const gr_shape& shape);
// The background and the text colour the shape paints with.
plat::colour __gobj_shape_background(const gr_shape& shape);
plat::colour __gobj_shape_text_colour(const gr_shape& shape);

// Paints the shape into the rectangle (level 0: the rectangle as kept,
// shifted here). The look switches of the shape are in force meanwhile.
void __gobj_paint_shape(int level, gr_shape& shape, plat::Dc& dc, int x, int y, int width, int height, int a, int b,
                        plat::Window window);
// The frame of the state on r: styles 0-5 in 3-D, flat and focused forms.
void __gobj_paint_frame(const gr_shape& shape, plat::Dc& dc, const gobj_box& r);
// Background and image of the state on the inner rectangle; the image's
// rectangle (x, y of i and size 0 without an image).
gobj_box __gobj_paint_images(int level, gr_shape& shape, plat::Dc& dc, const gobj_box& i, int a, int b);
// Where an image of iw x ih goes in r.
gobj_box __gobj_image_rect(const gr_shape& shape, const gobj_box& r, int iw, int ih, int a, int b);
// Marks of types 1 (blue tick) and 2 (diamond) of check boxes and radio
// buttons on the inner rectangle: 1 when drawn, 0 for other shapes.
int __gobj_paint_mark(gr_shape& shape, plat::Dc& dc, const gobj_box& i);
// The box or circle with tick, cross or dot of type 0.
void __gobj_paint_standard_mark(gr_shape& shape, plat::Dc& dc, const gobj_box& r);

} // namespace wolm
