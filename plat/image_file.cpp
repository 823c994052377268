/*
 * Reads a picture file into a pixel image in one of two ways: a file that begins as a JPEG goes
 * through jpeg_decode_file and pixels_of_jpeg, others through QImageReader. The first two bytes
 * decide, not the file's name. A JPEG that fails to decode is not tried again with Qt, and out is
 * emptied at the start, so earlier pixels do not survive a failure.
 */
#include "plat/image_file.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>

#include "plat/image_native.h"
#include "plat/jpeg_decode.h"
#include "plat/path.h"

namespace plat {

namespace {

// The file starts with the JPEG start-of-image marker.
bool is_jpeg_file(const std::string& path)
{
    std::FILE* f = std::fopen(native_path(path).c_str(), "rb");
    if (f == nullptr)
        return false;
    unsigned char head[2] = {0, 0};
    const bool jpeg = std::fread(head, 1, 2, f) == 2 && head[0] == 0xFF && head[1] == 0xD8;
    std::fclose(f);
    return jpeg;
}

std::uint32_t opaque(int r, int g, int b) { return 0xFF000000u | make_rgb(r, g, b); }

// One ink of a CMYK sample as the picture layer turns it into a colour.
int cmyk_part(int ink, int k) { return ink + k - 256 > 0 ? ink + k - 256 : 0; }

// The decoded rows as opaque pixels: grey, red-green-blue or CMYK.
void pixels_of_jpeg(const jpeg_picture& p, pixel_image& out)
{
    out.width = p.width;
    out.height = p.height;
    out.pixels.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height), 0);
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        // The rows lie without gaps, so pixel 5 of a three-component picture starts at byte 15. In
        // the CMYK case an ink of 200 with a fourth value of 100 gives 44, and 100 with 100 gives
        // 0.
        const std::uint8_t* s = p.rows.data() + i * static_cast<size_t>(p.components);
        if (p.colours == jpeg_colours::grey)
            out.pixels[i] = opaque(s[0], s[0], s[0]);
        else if (p.colours == jpeg_colours::rgb)
            out.pixels[i] = opaque(s[0], s[1], s[2]);
        else
            out.pixels[i] = opaque(cmyk_part(s[0], s[3]), cmyk_part(s[1], s[3]), cmyk_part(s[2], s[3]));
    }
}

bool read_jpeg(const std::string& path, pixel_image& out)
{
    jpeg_picture picture;
    // pixels_of_jpeg reads 1, 3 or 4 bytes per pixel according to the colours, so an indexed
    // picture or a component count that disagrees is refused here.
    if (jpeg_decode_file(path, jpeg_options{}, picture) != jpeg_status::ok || picture.width <= 0 ||
        picture.height <= 0 || picture.colours == jpeg_colours::indexed ||
        picture.components != (picture.colours == jpeg_colours::grey ? 1 : picture.colours == jpeg_colours::rgb ? 3 : 4))
        return false;
    pixels_of_jpeg(picture, out);
    return true;
}

} // namespace

bool image_read_file(const std::string& path, pixel_image& out)
{
    out = pixel_image{};
    if (is_jpeg_file(path)) {
        if (!read_jpeg(path, out))
            out = pixel_image{};
        return out.width > 0;
    }
    QImageReader reader(QString::fromUtf8(native_path(path).c_str()));
    reader.setAutoTransform(true);
    // The size is asked for before decoding, so a picture over the limit is refused without
    // reading its pixels. A format that does not tell its size gives an invalid one, which is why
    // the decoded image is checked again below.
    const QSize size = reader.size();
    if (size.isValid() && static_cast<long long>(size.width()) * size.height() > image_file_pixel_limit)
        return false;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return false;
    if (static_cast<long long>(image.width()) * image.height() > image_file_pixel_limit)
        return false;
    detail::image_from_native(image, out, false);
    return true;
}

} // namespace plat
