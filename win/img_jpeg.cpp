// JPEG pictures as packed DIBs.
#include "win/img_jpeg.h"

#include <algorithm>
#include <cstring>

namespace wolm {

namespace {

// Decodes a JPEG file and lays the result out as a packed DIB with bottom-up rows. __img_load_jpeg
// turns the decoder's status into a message for the user, and img_jpeg_to_dib does the conversion.
// Grey and indexed pictures become 8 bits with a full table of 256 colours; RGB and CMYK ones
// become 24 bits without a table.
constexpr char not_jpeg_text[] = "This is not a valid JPEG/JFIF file !";
constexpr char cannot_open_text[] = "Can't open file for reading !";
constexpr char no_memory_text[] = "Can't allocate memory";

// Sums below 256 are cut to 0 and the largest result is 254, so the cast loses nothing: 200 and
// 100 give 44, 100 and 100 give 0.
std::uint8_t cmyk_part(int ink, int k) { return static_cast<std::uint8_t>(std::max(0, ink + k - 256)); }

} // namespace

bool img_jpeg_to_dib(const plat::jpeg_picture& p, dib_block& out)
{
    out.clear();
    const bool eight = p.colours == plat::jpeg_colours::grey || p.colours == plat::jpeg_colours::indexed;
    const int bits = eight ? 8 : 24;
    const int colours = eight ? 256 : 0;
    if (p.width <= 0 || p.height <= 0 ||
        static_cast<std::uint64_t>(p.width) * static_cast<std::uint64_t>(p.height) > dib_pixel_limit)
        return false;
    const std::size_t in_row = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.components);
    // The loops below index rows by these component counts without further checks, so both the
    // count and the total length must fit.
    if (p.rows.size() < in_row * static_cast<std::size_t>(p.height) || (eight && p.components != 1) ||
        (p.colours == plat::jpeg_colours::rgb && p.components != 3) ||
        (p.colours == plat::jpeg_colours::cmyk && p.components != 4))
        return false;
    const std::size_t row = static_cast<std::size_t>(img_dib_row_size(bits, p.width));
    const std::size_t table = static_cast<std::size_t>(colours) * 4;
    // The zeros remain as row padding and as black in table entries that the colormap does not
    // fill.
    out.assign(dib_info_size + table + row * static_cast<std::size_t>(p.height), 0);
    dib_header h;
    h.width = p.width;
    h.height = p.height;
    h.bit_count = static_cast<std::uint16_t>(bits);
    h.x_resolution = p.density_x;
    h.y_resolution = p.density_y;
    h.colours_used = static_cast<std::uint32_t>(colours);
    img_dib_write_header(out, h);
    std::uint8_t* t = out.data() + dib_info_size;
    if (p.colours == plat::jpeg_colours::indexed) {
        for (int i = 0; i < p.colormap_size && i < 256; ++i) {
            // The colormap holds red, green, blue; the DIB's table wants blue first and a fourth
            // byte, left 0.
            t[i * 4] = p.colormap[static_cast<std::size_t>(i) * 3 + 2];
            t[i * 4 + 1] = p.colormap[static_cast<std::size_t>(i) * 3 + 1];
            t[i * 4 + 2] = p.colormap[static_cast<std::size_t>(i) * 3];
        }
    } else if (eight) {
        // Entry i is the grey of brightness i, so grey samples can be copied unchanged as indexes.
        for (int i = 0; i < 256; ++i)
            t[i * 4] = t[i * 4 + 1] = t[i * 4 + 2] = static_cast<std::uint8_t>(i);
    }
    for (int y = 0; y < p.height; ++y) {
        const std::uint8_t* s = p.rows.data() + static_cast<std::size_t>(y) * in_row;
        // The decoded rows start at the top: with a height of 3, y 0 goes into stored row 2.
        std::uint8_t* d = out.data() + dib_info_size + table + static_cast<std::size_t>(p.height - 1 - y) * row;
        if (eight) {
            std::memcpy(d, s, in_row);
        } else if (p.colours == plat::jpeg_colours::cmyk) {
            for (int x = 0; x < p.width; ++x) {
                const std::uint8_t* q = s + x * 4;
                // The third component lands in blue and the first in red, each combined with the
                // fourth.
                d[x * 3] = cmyk_part(q[2], q[3]);
                d[x * 3 + 1] = cmyk_part(q[1], q[3]);
                d[x * 3 + 2] = cmyk_part(q[0], q[3]);
            }
        } else {
            for (int x = 0; x < p.width; ++x) {
                d[x * 3] = s[x * 3 + 2];
                d[x * 3 + 1] = s[x * 3 + 1];
                d[x * 3 + 2] = s[x * 3];
            }
        }
    }
    return true;
}

bool __img_load_jpeg(const std::string& file, bool grey, bool reduce, dib_block& out, std::string& text)
{
    out.clear();
    // Set before decoding and not cleared on success, so the text has a meaning only when the
    // result is false.
    text = not_jpeg_text;
    plat::jpeg_picture picture;
    switch (plat::jpeg_decode_file(file, plat::jpeg_options{grey, reduce}, picture)) {
    case plat::jpeg_status::cannot_open:
        text = cannot_open_text;
        return false;
    case plat::jpeg_status::library:
        text = picture.message;
        return false;
    case plat::jpeg_status::too_large:
        text = no_memory_text;
        return false;
    case plat::jpeg_status::ok:
        break;
    }
    if (!img_jpeg_to_dib(picture, out)) {
        text = no_memory_text;
        return false;
    }
    return true;
}

} // namespace wolm
