// Packed DIBs: header, colour table, rows; to and from pictures; as files.
#include "win/img_dib.h"

#include <cstdlib>

#include "plat/file.h"

namespace wolm {

namespace {

// Reads and writes the headers of packed DIBs, works out where their colour table and rows lie,
// and converts them to and from 32-bit pictures. The size helpers build on each other: the pixel
// offset needs the table size, which needs the colour count, and each reads the header afresh from
// the block. Decoding checks the whole block once and then runs through the pixels; saving puts a
// 14-byte file header in front of the same block.
constexpr std::uint32_t bi_rgb = 0;
constexpr std::uint32_t bi_rle8 = 1;
constexpr std::uint32_t bi_rle4 = 2;
constexpr int file_header_size = 14;

// Colour table entry i as 0xFFRRGGBB (black outside the table).
std::uint32_t table_colour(const dib_block& dib, const dib_header& h, int colours, int index)
{
    // A pixel may hold an index beyond a short table, such as 9 with 8 colours stated; without
    // this test, pixel bytes would be read as a colour.
    if (index < 0 || index >= colours)
        return 0xFF000000u;
    const std::size_t entry = h.size == dib_core_size ? 3 : 4;
    const std::size_t at = h.size + static_cast<std::size_t>(index) * entry;
    const std::uint8_t* p = dib.data() + at;
    // Entries are stored blue, green, red: the bytes 10 20 30 (hexadecimal) give 0xFF302010.
    return 0xFF000000u | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
}

} // namespace

bool img_dib_read_header(const dib_block& dib, dib_header& out)
{
    if (dib.size() < 4)
        return false;
    const std::uint8_t* p = dib.data();
    const std::uint32_t size = dib_u32(p);
    // Filled apart from out, so a failed read leaves the caller's header as it was.
    dib_header h;
    if (size == dib_core_size && dib.size() >= dib_core_size) {
        h.size = size;
        // The core header's sizes are 16 bits and are sign-extended here; the fields it lacks keep
        // their defaults, among them compression 0.
        h.width = static_cast<std::int16_t>(dib_u16(p + 4));
        h.height = static_cast<std::int16_t>(dib_u16(p + 6));
        h.planes = dib_u16(p + 8);
        h.bit_count = dib_u16(p + 10);
    } else if (size == dib_info_size && dib.size() >= dib_info_size) {
        h.size = size;
        h.width = static_cast<std::int32_t>(dib_u32(p + 4));
        h.height = static_cast<std::int32_t>(dib_u32(p + 8));
        h.planes = dib_u16(p + 12);
        h.bit_count = dib_u16(p + 14);
        h.compression = dib_u32(p + 16);
        h.size_image = dib_u32(p + 20);
        h.x_resolution = static_cast<std::int32_t>(dib_u32(p + 24));
        h.y_resolution = static_cast<std::int32_t>(dib_u32(p + 28));
        h.colours_used = dib_u32(p + 32);
        h.colours_important = dib_u32(p + 36);
    } else {
        return false;
    }
    out = h;
    return true;
}

void img_dib_write_header(dib_block& dib, const dib_header& h)
{
    // The block only ever grows here, so a table and rows already behind the header stay in place.
    if (dib.size() < dib_info_size)
        dib.resize(dib_info_size);
    std::uint8_t* p = dib.data();
    // Written as 40 whatever h.size says, since the 40-byte layout follows.
    dib_put32(p, dib_info_size);
    dib_put32(p + 4, static_cast<std::uint32_t>(h.width));
    dib_put32(p + 8, static_cast<std::uint32_t>(h.height));
    dib_put16(p + 12, h.planes);
    dib_put16(p + 14, h.bit_count);
    dib_put32(p + 16, h.compression);
    dib_put32(p + 20, h.size_image);
    dib_put32(p + 24, static_cast<std::uint32_t>(h.x_resolution));
    dib_put32(p + 28, static_cast<std::uint32_t>(h.y_resolution));
    dib_put32(p + 32, h.colours_used);
    dib_put32(p + 36, h.colours_important);
}

int __img_dib_colours(const dib_block& dib)
{
    dib_header h;
    if (!img_dib_read_header(dib, h))
        return 0;
    // A stated count wins for every bit count, so a 24-bit DIB can have a table too, and the pixel
    // offset then moves behind it.
    if (h.size == dib_info_size && h.colours_used != 0)
        return h.colours_used > 256 ? 256 : static_cast<int>(h.colours_used);
    switch (h.bit_count) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

int __img_dib_colour_table_size(const dib_block& dib)
{
    dib_header h;
    if (!img_dib_read_header(dib, h))
        return 0;
    return __img_dib_colours(dib) * (h.size == dib_core_size ? 3 : 4);
}

std::size_t __img_dib_bits(const dib_block& dib)
{
    dib_header h;
    if (!img_dib_read_header(dib, h))
        return 0;
    return h.size + static_cast<std::size_t>(__img_dib_colour_table_size(dib));
}

std::uint64_t img_dib_row_size(int bit_count, std::int64_t width)
{
    // With at most 32 bits and a width within the pixel limit, the product below cannot overflow
    // 64 bits.
    if (bit_count <= 0 || bit_count > 32 || width <= 0 || static_cast<std::uint64_t>(width) > dib_pixel_limit)
        return 0;
    // Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, 151 >> 5 is 4, so the row
    // takes 16 bytes for 15 of pixels.
    return ((static_cast<std::uint64_t>(bit_count) * static_cast<std::uint64_t>(width) + 31) >> 5) * 4;
}

bool __img_dib_to_bitmap(const dib_block* dib, plat::pixel_image& out, int* error)
{
    int dummy = 0;
    // Lets the code below set the error without asking each time whether the caller wants it.
    int& e = error ? *error : dummy;
    e = 0;
    if (!dib || dib->empty()) {
        e = -1;
        return false;
    }
    dib_header h;
    if (!img_dib_read_header(*dib, h)) {
        e = -2;
        return false;
    }
    const int bits = h.bit_count;
    if (h.compression != bi_rgb || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        e = -3;
        return false;
    }
    const std::int64_t width = h.width;
    const std::int64_t height = h.height < 0 ? -static_cast<std::int64_t>(h.height) : h.height;
    // The signs are tested first, as a negative value cast to unsigned would become huge.
    if (width <= 0 || height <= 0 || static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > dib_pixel_limit) {
        e = -5;
        return false;
    }
    const std::uint64_t row = img_dib_row_size(bits, width);
    const std::uint64_t start = __img_dib_bits(*dib);
    // This one test covers every stored row, so the loops below read without checks of their own.
    // A 24-bit picture of 5 x 2 without a table needs 40 + 2 x 16 = 72 bytes.
    if (row == 0 || start + row * static_cast<std::uint64_t>(height) > dib->size()) {
        e = -4;
        return false;
    }
    const int colours = __img_dib_colours(*dib);
    const bool top_down = h.height < 0;
    // Nothing is written to out before this point, so a refused DIB leaves the caller's picture
    // unchanged.
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF000000u);
    for (std::int64_t y = 0; y < height; ++y) {
        // The picture's rows run from the top. With 3 bottom-up rows, y 0 reads stored row 2.
        const std::int64_t stored = top_down ? y : height - 1 - y;
        const std::uint8_t* r = dib->data() + start + static_cast<std::uint64_t>(stored) * row;
        std::uint32_t* o = out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (std::int64_t x = 0; x < width; ++x) {
            std::uint32_t c = 0xFF000000u;
            switch (bits) {
            // The leftmost pixel is the highest bit: x 10 is bit 5 of byte 1.
            case 1: c = table_colour(*dib, h, colours, (r[x >> 3] >> (7 - (x & 7))) & 1); break;
            case 4: c = table_colour(*dib, h, colours, (r[x >> 1] >> ((x & 1) ? 0 : 4)) & 15); break;
            case 8: c = table_colour(*dib, h, colours, r[x]); break;
            case 16: {
                const std::uint32_t v = dib_u16(r + x * 2);
                const std::uint32_t red = (v >> 10) & 31, green = (v >> 5) & 31, blue = v & 31;
                // Repeating the top bits below stretches 0..31 over the full 0..255: 31 becomes
                // 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
                c |= ((red << 3 | red >> 2) << 16) | ((green << 3 | green >> 2) << 8) | (blue << 3 | blue >> 2);
                break;
            }
            case 24: c |= (static_cast<std::uint32_t>(r[x * 3 + 2]) << 16) | (static_cast<std::uint32_t>(r[x * 3 + 1]) << 8) | r[x * 3]; break;
            // The fourth byte of a 32-bit pixel is ignored; the result is opaque.
            default: c |= (static_cast<std::uint32_t>(r[x * 4 + 2]) << 16) | (static_cast<std::uint32_t>(r[x * 4 + 1]) << 8) | r[x * 4]; break;
            }
            o[x] = c;
        }
    }
    return true;
}

dib_block __img_bitmap_to_dib(const plat::pixel_image& picture)
{
    if (picture.width <= 0 || picture.height <= 0)
        return {};
    const std::uint64_t row = img_dib_row_size(24, picture.width);
    dib_header h;
    h.width = picture.width;
    h.height = picture.height;
    h.bit_count = 24;
    h.size_image = static_cast<std::uint32_t>(row * static_cast<std::uint64_t>(picture.height));
    // The zeros also serve as the padding at the end of each row, which the loop does not write.
    dib_block dib(dib_info_size + h.size_image, 0);
    img_dib_write_header(dib, h);
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* r = dib.data() + dib_info_size + static_cast<std::size_t>(picture.height - 1 - y) * row;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t c = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            // The low byte of a picture's pixel is blue, so the bytes go out in the DIB's order;
            // the top byte is dropped.
            r[x * 3] = static_cast<std::uint8_t>(c);
            r[x * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
            r[x * 3 + 2] = static_cast<std::uint8_t>(c >> 16);
        }
    }
    return dib;
}

int __img_save_dib(dib_block* dib, const std::string& file)
{
    if (!dib || dib->empty())
        return -1;
    dib_header h;
    if (!img_dib_read_header(*dib, h))
        return -3;
    // The fixed offsets 20 and 40 used below hold only for the 40-byte header.
    if (h.size != dib_info_size)
        return -4;
    const std::uint64_t table = static_cast<std::uint64_t>(__img_dib_colour_table_size(*dib));
    // Only the header knows the length of run-length coded data; for other forms it follows from
    // the row size and height.
    std::uint64_t image = h.size_image;
    if (h.compression != bi_rle8 && h.compression != bi_rle4) {
        const std::int64_t height = h.height < 0 ? -static_cast<std::int64_t>(h.height) : h.height;
        image = img_dib_row_size(h.bit_count, h.width) * static_cast<std::uint64_t>(height);
        if (image > 0xFFFFFFFFu)
            return -3;
        // This changes the caller's block, and the change stays even when a later step fails.
        dib_put32(dib->data() + 20, static_cast<std::uint32_t>(image));
    }
    const std::uint64_t data = dib_info_size + table + image;
    // Bytes behind the image are allowed, but are not written to the file.
    if (data > dib->size())
        return -3;
    std::uint8_t header[file_header_size] = {};
    header[0] = 'B';
    header[1] = 'M';
    dib_put32(header + 2, static_cast<std::uint32_t>(data + file_header_size));
    // With 256 colours the pixels start at 14 + 40 + 1024 = 1078.
    dib_put32(header + 10, static_cast<std::uint32_t>(file_header_size + dib_info_size + table));
    // Opened only after the checks, so a DIB that is refused does not empty an existing file.
    const int fd = plat::file_open(file, plat::open_write | plat::open_create | plat::open_truncate);
    if (fd < 0)
        return -2;
    const bool written = plat::file_write(fd, header, sizeof header) == file_header_size &&
                         plat::file_write(fd, dib->data(), static_cast<std::size_t>(data)) > 0;
    plat::file_close(fd);
    return written ? 0 : -5;
}

} // namespace wolm
