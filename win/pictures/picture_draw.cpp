// Helpers of the program's own drawings.
#include "win/pictures/picture_draw.h"

namespace wolm {

void picture_fresh(plat::pixel_image& image, int w, int h, plat::colour fill)
{
    // Starting from an empty image leaves nothing of the former contents behind.
    image = plat::pixel_image{};
    image.resize(w, h, fill);
}

void picture_key_out(plat::pixel_image& image)
{
    // Compares only the low 24 bits, so the alpha a pixel had does not matter. Black becomes
    // 0xFF000000 and stays distinct from the transparent 0.
    for (auto& p : image.pixels)
        p = (p & 0x00FFFFFFu) == picture_key ? 0u : (0xFF000000u | p);
}

void picture_shape(plat::Dc& dc, plat::colour fill, const std::vector<plat::point>& points)
{
    // Pen and brush stay set in dc afterwards; code that then draws directly must set its own.
    dc.set_pen(picture_black);
    dc.set_brush(fill);
    dc.polygon(points);
}

void picture_disc(plat::Dc& dc, plat::colour fill, const plat::rect& r)
{
    dc.set_pen(picture_black);
    dc.set_brush(fill);
    dc.ellipse(r);
}

void picture_box(plat::Dc& dc, plat::colour fill, const plat::rect& r)
{
    dc.set_pen(picture_black);
    dc.set_brush(fill);
    dc.rectangle(r);
}

void picture_line(plat::Dc& dc, plat::colour c, int width, int x1, int y1, int x2, int y2)
{
    dc.set_pen(c, width);
    dc.move_to(x1, y1);
    dc.line_to(x2, y2);
}

} // namespace wolm
