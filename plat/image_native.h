#pragma once
// Pixel images to and from Qt's images, for plat's own sources only (the
// only header besides window_registry.h and font_native.h that names Qt).
#include <QImage>

#include "plat/backing.h"

namespace plat::detail {

// The image's pixels: opaque, or with keep_alpha each pixel's own alpha.
void image_from_native(const QImage& source, pixel_image& out, bool keep_alpha);
// An opaque Qt image of the pixels.
QImage image_to_native(const pixel_image& image);

} // namespace plat::detail
