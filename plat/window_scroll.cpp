// Scrolling a rectangle of a window's backing image.
#include "plat/window_scroll.h"

#include <algorithm>
#include <cstring>

namespace plat {

bool scroll_window_rect(Window w, const rect& r, int dy)
{
    pixel_image* image = backing_of(w);
    if (!image)
        return false;
    const int left = std::max(r.left, 0), right = std::min(r.right, image->width);
    const int top = std::max(r.top, 0), bottom = std::min(r.bottom, image->height);
    if (left >= right || top >= bottom || dy == 0)
        return true;
    const size_t row_bytes = static_cast<size_t>(right - left) * sizeof(image->pixels[0]);
    auto row = [image, left](int y) { return image->pixels.data() + static_cast<size_t>(y) * image->width + left; };
    if (dy < 0) {
        // Upwards: copy from the top so no source row is overwritten first.
        for (int y = top; y - dy < bottom; ++y)
            std::memcpy(row(y), row(y - dy), row_bytes);
    } else {
        for (int y = bottom - 1; y - dy >= top; --y)
            std::memcpy(row(y), row(y - dy), row_bytes);
    }
    backing_changed(w, rect{left, top, right, bottom});
    return true;
}

} // namespace plat
