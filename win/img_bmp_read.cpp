// ".BMP" files into packed DIBs, every stated size checked first.
#include "win/img_bmp_read.h"

#include <cstring>

namespace wolm {

namespace {

// Turns the bytes of a ".BMP" file into one packed block with a 40-byte header, colour table and
// plain rows. img_bmp_from_bytes checks the header fields and works out in 64 bits where table and
// pixels lie, and only then sizes the output. Plain rows are copied as stored, so top-down
// pictures keep their negative height. Run-length coded ones go through expand_runs, which writes
// pixel by pixel with put_pixel into rows already filled with zeros.
constexpr std::size_t file_header_size = 14;
constexpr std::uint32_t bi_rgb = 0;
constexpr std::uint32_t bi_rle8 = 1;
constexpr std::uint32_t bi_rle4 = 2;

bool known_bit_count(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Sets pixel x of a stored row of 8 or 4 bits.
void put_pixel(std::uint8_t* row, int bits, std::uint64_t x, unsigned value)
{
    if (bits == 8) {
        row[x] = static_cast<std::uint8_t>(value);
    } else if (x % 2 == 0) {
        // Two pixels share a byte, the even x in the high half; the mask keeps the neighbour's
        // half.
        row[x / 2] = static_cast<std::uint8_t>((row[x / 2] & 0x0F) | (value << 4));
    } else {
        row[x / 2] = static_cast<std::uint8_t>((row[x / 2] & 0xF0) | (value & 0x0F));
    }
}

// Expands run-length coded pixels (RLE8 or RLE4) into the stored rows
// (bottom-up, as they are coded). Pixels outside the picture are dropped;
// a code cut short ends the picture where it is.
void expand_runs(const std::uint8_t* in, std::size_t size, int bits, std::uint64_t width, std::uint64_t height,
                 std::uint64_t row_size, std::uint8_t* out)
{
    std::uint64_t x = 0, y = 0;
    std::size_t i = 0;
    auto put = [&](unsigned value) {
        // Both bounds are tested for each pixel, since runs and jumps in the data can carry x and
        // y past the picture.
        if (x < width && y < height)
            put_pixel(out + y * row_size, bits, x, value);
        // x moves on even for a dropped pixel and does not wrap, so a run past the right edge
        // never spills into the next row.
        ++x;
    };
    while (i + 1 < size && y < height) {
        // A count above 0 repeats the code: 03 07 gives three pixels of 7 in RLE8, and 05 12 gives
        // 1, 2, 1, 2, 1 in RLE4.
        const unsigned count = in[i], code = in[i + 1];
        i += 2;
        if (count > 0) {
            for (unsigned k = 0; k < count; ++k)
                put(bits == 8 ? code : (k % 2 == 0 ? code >> 4 : code & 0x0F));
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            return;
        } else if (code == 2) {
            if (i + 1 >= size)
                return;
            // The jump is relative to the current place; pixels skipped over keep colour 0.
            x += in[i];
            y += in[i + 1];
            i += 2;
        } else {
            const std::size_t bytes = bits == 8 ? code : (code + 1) / 2;
            if (i + bytes > size)
                return;
            for (unsigned k = 0; k < code; ++k)
                put(bits == 8 ? in[i + k] : (k % 2 == 0 ? in[i + k / 2] >> 4 : in[i + k / 2] & 0x0F));
            // Literal pixels are padded to an even byte count: 5 pixels of RLE4 take 3 bytes and 1
            // of padding. This may put i past the end, which the loop condition catches.
            i += bytes + (bytes % 2);
        }
    }
}

} // namespace

bool img_bmp_from_bytes(const std::uint8_t* data, std::size_t size, dib_block& out)
{
    out.clear();
    if (!data || size < file_header_size + 4 || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::uint32_t off_bits = dib_u32(data + 10);
    const std::uint32_t header_size = dib_u32(data + file_header_size);
    // The old core header is not read; headers longer than 40 bytes are
    // read as their first 40.
    if (header_size < static_cast<std::uint32_t>(dib_info_size) || size < file_header_size + dib_info_size)
        return false;
    dib_block head(data + file_header_size, data + file_header_size + dib_info_size);
    // img_dib_read_header accepts only the exact sizes 40 and 12, so a longer header's copy is
    // marked as 40 first.
    dib_put32(head.data(), dib_info_size);
    dib_header h;
    if (!img_dib_read_header(head, h))
        return false;
    const int bits = h.bit_count;
    const bool runs = (h.compression == bi_rle8 && bits == 8) || (h.compression == bi_rle4 && bits == 4);
    // Run-length coded pictures are always stored bottom-up.
    if (!known_bit_count(bits) || h.planes != 1 || (h.compression != bi_rgb && !runs) || h.width <= 0 ||
        h.height == 0 || (runs && h.height < 0))
        return false;
    const std::uint64_t width = static_cast<std::uint64_t>(h.width);
    // Negated in 64 bits, because the lowest 32-bit height has no positive 32-bit counterpart.
    const std::uint64_t height = h.height < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(h.height))
                                              : static_cast<std::uint64_t>(h.height);
    if (width * height > dib_pixel_limit)
        return false;

    // Colours: those stated, else all the bit count allows up to 8 bits.
    std::uint64_t colours = h.colours_used;
    if (colours == 0 && bits <= 8)
        colours = 1u << bits;
    if (colours > 256 || (bits <= 8 && colours > (1u << bits)))
        return false;
    const std::uint64_t image = img_dib_row_size(bits, h.width) * height;
    const std::uint64_t table = colours * 4;
    // The table follows the header's stated length, not the 40 bytes that were read.
    const std::uint64_t table_at = file_header_size + static_cast<std::uint64_t>(header_size);
    if (table_at + table > size)
        return false;
    const std::uint64_t pixels_at = off_bits != 0 ? off_bits : table_at + table;
    // The offset is held against size before the subtraction, which would otherwise wrap. Coded
    // pixels have no length known beforehand; expand_runs stops at the end of the data instead.
    if (pixels_at < table_at || pixels_at > size || (!runs && image > size - pixels_at))
        return false;

    h.size = dib_info_size;
    h.compression = bi_rgb;
    h.colours_used = static_cast<std::uint32_t>(colours);
    h.size_image = static_cast<std::uint32_t>(image);
    // For 8 bits, 3 x 2 pixels and 256 colours this is 40 + 1024 + 2 rows of 4 bytes = 1072.
    out.assign(dib_info_size + table + image, 0);
    img_dib_write_header(out, h);
    std::memcpy(out.data() + dib_info_size, data + table_at, static_cast<std::size_t>(table));
    std::uint8_t* rows = out.data() + dib_info_size + table;
    if (runs) {
        expand_runs(data + pixels_at, static_cast<std::size_t>(size - pixels_at), bits, width, height,
                    img_dib_row_size(bits, h.width), rows);
        return true;
    }
    std::memcpy(rows, data + pixels_at, static_cast<std::size_t>(image));
    return true;
}

} // namespace wolm
