// Drawing DIBs and handing pictures on.
#include "win/img_dib_draw.h"

#include <algorithm>

#include "plat/clipboard.h"

namespace wolm {

namespace {

// Draws DIBs on a device context or printer by decoding them into a picture first, and sends
// pictures to the clipboard or a file. For partial drawing, img_dib_part_source maps the visible
// part of the target back into the DIB's bottom-up rows, and __img_stretch_dib_part turns that
// into rows counted from the top before drawing.
int rounded(double v) { return static_cast<int>(v + 0.5); }

} // namespace

plat::rect img_dib_part_source(const plat::rect& target, const plat::rect& clip, int width, int height)
{
    const plat::rect visible{std::max(target.left, clip.left), std::max(target.top, clip.top),
                             std::min(target.right, clip.right), std::min(target.bottom, clip.bottom)};
    // Besides finding nothing visible, this keeps the stretch factors below from being 0 or
    // dividing by 0.
    if (visible.right <= visible.left || visible.bottom <= visible.top || width <= 0 || height <= 0 ||
        target.width() <= 0 || target.height() <= 0)
        return {};
    const double sx = static_cast<double>(target.width()) / width;
    const double sy = static_cast<double>(target.height()) / height;
    const int x0 = rounded((visible.left - target.left) / sx);
    const int y0 = rounded((visible.top - target.top) / sy);
    // The end is measured from the rounded start. A picture 100 wide in a target from 0 to 200 has
    // sx 2; with 50 to 150 visible, x0 is 25 and x1 is 25 + 50 = 75.
    const int x1 = rounded(x0 + visible.width() / sx);
    const int y1 = rounded(y0 + visible.height() / sy);
    return plat::rect{x0, height - y1, x1, height - y0};
}

int __img_stretch_dib_part(plat::Dc& dc, const plat::rect& target, const plat::rect& clip, int draw,
                           const dib_block& dib)
{
    if (!draw)
        return 0;
    plat::pixel_image picture;
    if (!__img_dib_to_bitmap(&dib, picture, nullptr))
        return -1;
    const plat::rect bottom_up = img_dib_part_source(target, clip, picture.width, picture.height);
    if (bottom_up.width() <= 0 || bottom_up.height() <= 0)
        return 0;
    // The picture's rows run from the top.
    const plat::rect source{bottom_up.left, picture.height - bottom_up.bottom, bottom_up.right,
                            picture.height - bottom_up.top};
    // This must be the same intersection that img_dib_part_source takes, or the part would be
    // drawn at the wrong scale.
    const plat::rect visible{std::max(target.left, clip.left), std::max(target.top, clip.top),
                             std::min(target.right, clip.right), std::min(target.bottom, clip.bottom)};
    dc.draw_image(visible, picture, source);
    return 0;
}

int __img_draw_dib(bool own_size, const dib_block* dib, plat::Dc& dc, int x, int y, int w, int h)
{
    plat::pixel_image picture;
    if (!dib || !__img_dib_to_bitmap(dib, picture, nullptr))
        return -1;
    if (own_size) {
        w = picture.width;
        h = picture.height;
    }
    dc.draw_image(plat::rect{x, y, x + w, y + h}, picture, plat::rect{0, 0, picture.width, picture.height});
    return 0;
}

int __img_paint_dib(plat::PrintDevice& printer, const dib_block* dib, bool stretch, int x, int y, int w, int h)
{
    plat::pixel_image picture;
    if (!dib || !__img_dib_to_bitmap(dib, picture, nullptr))
        return 0;
    // Flag and result run opposite to __img_draw_dib: true stretches here, and success is 1.
    if (!stretch) {
        w = picture.width;
        h = picture.height;
    }
    printer.draw_image(plat::rect{x, y, x + w, y + h}, picture);
    return 1;
}

int __img_dib_to_clipboard(const plat::pixel_image& picture, const std::string* file)
{
    // Built for the clipboard too, where it only serves to find out that the picture has no size.
    dib_block dib = __img_bitmap_to_dib(picture);
    if (dib.empty())
        return -1;
    if (file)
        return __img_save_dib(&dib, *file);
    return plat::clipboard_put_image(picture) ? 0 : -1;
}

} // namespace wolm
