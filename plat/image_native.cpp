/*
 * Copies pictures between pixel_image and QImage in both directions. The copies go row by row
 * through the scan lines, so a QImage's own row stride never matters, while pixel_image packs its
 * rows without gaps.
 */
#include "plat/image_native.h"

#include <cstring>

namespace plat::detail {

void image_from_native(const QImage& source, pixel_image& out, bool keep_alpha)
{
    const QImage converted = source.convertToFormat(keep_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    out.width = converted.width();
    out.height = converted.height();
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    // Or-ed into each pixel: 0x00123456 becomes 0xFF123456, while 0 leaves the converted alpha as
    // it is.
    const std::uint32_t opaque = keep_alpha ? 0u : 0xFF000000u;
    for (int y = 0; y < out.height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(converted.constScanLine(y));
        for (int x = 0; x < out.width; ++x)
            out.pixels[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
                opaque | row[x];
    }
}

QImage image_to_native(const pixel_image& image)
{
    // image.pixels must hold width x height entries, as whole rows are copied from it.
    QImage copy(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(copy.scanLine(y), image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width),
                    static_cast<size_t>(image.width) * 4);
    return copy;
}

} // namespace plat::detail
