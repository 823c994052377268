// ".BMP" files as packed DIBs and back: pictures of 1, 4, 8 and 24 bits as
// ImageMagick writes and reads them, DIBs saved with their file header,
// and damaged files refused before anything is allocated.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "plat/backing.h"
#include "tests/support/file_bytes.h"
#include "tests/support/tools.h"
#include "tests/support/temp_dir.h"
#include "win/img_bmp_read.h"
#include "win/img_dib.h"

namespace {

using namespace wolm;

using test_support::read_bytes;
using test_support::write_bytes;

// Stores v low byte first, as BMP headers hold their numbers: put32(b, 10, 118) writes 0x76, 0, 0,
// 0. Nothing is bounds-checked, so b must already reach to at + 3.
void put32(std::vector<unsigned char>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// A PPM of w x h pixels with at most `colours` different colours.
std::string ppm(const test_support::TempDir& dir, const std::string& name, int w, int h, int colours)
{
    std::string data = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // k counts pixels along the rows and wraps at `colours`. In a 21 x 5 picture k runs
            // from 0 to 104, so 60 gives 60 colours, while 300 never wraps and gives 105. The
            // factor 53 is odd, so the red values alone keep any k below 256 apart.
            const int k = (x + y * w) % colours;
            data += static_cast<char>(k * 53 % 256);
            data += static_cast<char>(k * 97 % 256);
            data += static_cast<char>(255 - k * 11 % 256);
        }
    const std::string path = dir.file(name);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before a tool is started on the returned path.
    std::ofstream(path, std::ios::binary) << data;
    return path;
}

std::string imagemagick(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"convert"};
    argv.insert(argv.end(), args.begin(), args.end());
    // Starting from -1 makes a run that never sets the code count as failed. EXPECT only records
    // the failure; the caller goes on with whatever output came back.
    int code = -1;
    std::string out = test_support::run_tool(argv, &code);
    EXPECT_EQ(code, 0);
    return out;
}

// ImageMagick's reading of a picture file as red-green-blue rows.
std::string reference_rgb(const std::string& file)
{
    const std::string pnm = imagemagick({file, "-depth", "8", "ppm:-"});
    // Skips the three header lines, for example "P6", "21 5" and "255". `at` is raised once more
    // after the third line end, so it stands on the first sample, and sample bytes equal to a line
    // end are never counted. Output that is too short leaves `at` at its end and yields an empty
    // string.
    size_t at = 0;
    for (int lines = 0; lines < 3 && at < pnm.size(); ++at)
        lines += pnm[at] == '\n';
    return pnm.substr(at);
}

// Drops the top byte of the pixels and keeps their order, so the result matches reference_rgb only
// if the picture holds its rows from the top.
std::string rgb_of(const plat::pixel_image& p)
{
    std::string out;
    for (std::uint32_t c : p.pixels) {
        out += static_cast<char>((c >> 16) & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
        out += static_cast<char>(c & 0xFF);
    }
    return out;
}

TEST(ImgBmp, PicturesOfEveryBitCountReadAsImageMagickReadsThem)
{
    test_support::TempDir dir;
    struct bmp_case {
        int colours, bits;
        std::vector<std::string> options;
    };
    const bmp_case cases[] = {
        {2, 1, {"-colors", "2", "-type", "Palette"}},
        {12, 4, {"-colors", "16", "-type", "Palette"}},
        {60, 8, {"-colors", "256", "-type", "Palette"}},  // run-length coded (ImageMagick's choice)
        {60, 8, {"-colors", "256", "-type", "Palette", "-compress", "None"}},
        {300, 24, {"-type", "TrueColor"}},
    };
    for (const bmp_case& c : cases) {
        // A width of 21 makes every bit count need padding: rows of 3, 11, 21 and 63 bytes become
        // 4, 12, 24 and 64. A loader that forgot the padding would shift the second row onwards.
        const std::string source = ppm(dir, "p.ppm", 21, 5, c.colours);
        const std::string file = dir.file("p.bmp");
        std::vector<std::string> args{source};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // The prefix picks ImageMagick's BMP version 3 writer, whose files have the plain 40-byte
        // header. The output name has to be the last argument, after the options.
        args.push_back("BMP3:" + file);
        imagemagick(args);
        dib_block dib;
        ASSERT_TRUE(__img_read_bmp_file(file, dib)) << c.bits;
        dib_header h;
        ASSERT_TRUE(img_dib_read_header(dib, h));
        ASSERT_EQ(h.bit_count, c.bits);
        // Holds for the run-length file too: the size is that of the expanded rows, 24 * 5 = 120
        // bytes for 8 bits, not that of the coded data.
        EXPECT_EQ(h.size_image, img_dib_row_size(c.bits, 21) * 5);
        plat::pixel_image picture;
        ASSERT_TRUE(__img_dib_to_bitmap(&dib, picture, nullptr));
        EXPECT_EQ(rgb_of(picture), reference_rgb(file)) << c.bits << " bits";
    }
}

TEST(ImgBmp, FourBitRunsAreExpandedIntoPlainRows)
{
    // 4 x 2 pixels of 16 colours: the bottom row as a run (1 2 1 2), the top
    // row as four literal pixels (3 4 5 6), then a run past the width.
    std::vector<unsigned char> bytes(14 + 40 + 64, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The pixel offset is 118: 14 bytes of file header, 40 of info header and 16 table entries of
    // 4 bytes. The table stays zero because the test compares colour numbers, not colours.
    put32(bytes, 10, 14 + 40 + 64);
    put32(bytes, 14, 40);
    put32(bytes, 18, 4);
    put32(bytes, 22, 2);
    bytes[26] = 1;
    bytes[28] = 4;
    bytes[30] = 2;  // run-length coded, 4 bits
    // Read in pairs: 4, 0x12 is a run of four; 0, 0 ends the row; 0, 4 announces four literal
    // pixels in the two bytes 0x34, 0x56; 9, 0x77 is a run starting at x = 4, wholly outside the
    // width; 0, 0 ends the row and 0, 1 the picture.
    const std::vector<unsigned char> runs = {4, 0x12, 0, 0, 0, 4, 0x34, 0x56, 9, 0x77, 0, 0, 0, 1};
    bytes.insert(bytes.end(), runs.begin(), runs.end());
    dib_block dib;
    ASSERT_TRUE(img_bmp_from_bytes(bytes.data(), bytes.size(), dib));
    dib_header h;
    img_dib_read_header(dib, h);
    EXPECT_EQ(h.compression, 0u);
    // A packed DIB has no file header, so the rows follow the 40 + 64 bytes directly. Four pixels
    // take 2 bytes padded to 4, which puts the top row at rows[4], after the bottom one.
    const unsigned char* rows = dib.data() + 40 + 64;
    EXPECT_EQ(rows[0], 0x12);
    EXPECT_EQ(rows[1], 0x12);
    EXPECT_EQ(rows[4], 0x34);
    EXPECT_EQ(rows[5], 0x56);
}

TEST(ImgBmp, EightBitsWithoutImageSizeReadTheirTableAndPaddedRows)
{
    test_support::TempDir dir;
    const std::string file = dir.file("acht.bmp");
    imagemagick({ppm(dir, "acht.ppm", 7, 3, 40), "-colors", "256", "-type", "Palette", "-compress", "None",
                 "BMP3:" + file});
    std::vector<unsigned char> bytes = read_bytes(file);
    // The 21 pixels all differ in colour, too many for a 16-colour table, so 8 bits are expected.
    // The offsets patched below rely on it.
    ASSERT_EQ(bytes[28], 8);
    // With both fields zero the reader has to work out the image size from width, height and bit
    // count, and the table length from the bit count alone.
    put32(bytes, 34, 0);  // biSizeImage
    put32(bytes, 46, 0);  // biClrUsed: all 256
    // The pixels stay where the file header says; the table grows to 256 entries.
    const uint32_t off = bytes[10] | bytes[11] << 8;
    std::vector<unsigned char> full(bytes.begin(), bytes.begin() + 54);
    full.insert(full.end(), bytes.begin() + 54, bytes.begin() + off);
    // Zero entries fill the table up to 256 before the pixels are appended. The pixels then start
    // at 54 + 1024 = 1078, so the offset in the file header has to be rewritten as well.
    full.resize(54 + 1024, 0);
    full.insert(full.end(), bytes.begin() + off, bytes.end());
    put32(full, 10, 54 + 1024);
    write_bytes(file, full);
    dib_block dib;
    ASSERT_TRUE(__img_read_bmp_file(file, dib));
    dib_header h;
    img_dib_read_header(dib, h);
    EXPECT_EQ(h.colours_used, 256u);
    EXPECT_EQ(h.size_image, 8u * 3u);  // rows of 7 bytes padded to 8
    EXPECT_EQ(dib.size(), 40u + 1024u + 24u);
}

TEST(ImgBmp, DibsAreSavedWithTheirFileHeader)
{
    test_support::TempDir dir;
    plat::pixel_image picture;
    picture.resize(3, 2, plat::make_rgb(10, 20, 30));
    dib_block dib = __img_bitmap_to_dib(picture);
    // Three pixels of 24 bits are 9 bytes, padded to 12. The 64 bytes of the DIB and the 14 of the
    // file header make the 78 expected in the file and in its size field.
    EXPECT_EQ(dib.size(), 40u + 12u * 2u);
    const std::string file = dir.file("klein.bmp");
    ASSERT_EQ(__img_save_dib(&dib, file), 0);
    std::vector<unsigned char> bytes = read_bytes(file);
    ASSERT_EQ(bytes.size(), 78u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[2], 78);
    EXPECT_EQ(bytes[10], 54);
    EXPECT_EQ(reference_rgb(file), rgb_of(picture));

    dib_header h;
    h.width = 5;
    h.height = 2;
    h.bit_count = 8;
    // Five 8-bit pixels are padded to 8 bytes, so two rows take 16. With a 256-entry table the
    // saved pixel offset must be 14 + 40 + 1024 = 1078.
    dib_block eight(40 + 1024 + 16, 0);
    img_dib_write_header(eight, h);
    ASSERT_EQ(__img_save_dib(&eight, dir.file("acht.bmp")), 0);
    bytes = read_bytes(dir.file("acht.bmp"));
    EXPECT_EQ(bytes[10] | bytes[11] << 8, 1078);

    dib_block core(12 + 6 + 8, 0);
    // The first byte is the header size. 12 marks the old core header, which saving refuses with
    // -4; a null DIB gives -1 and a path in a missing directory -2.
    core[0] = 12;
    EXPECT_EQ(__img_save_dib(&core, dir.file("alt.bmp")), -4);
    EXPECT_EQ(__img_save_dib(nullptr, dir.file("nichts.bmp")), -1);
    EXPECT_EQ(__img_save_dib(&dib, dir.file("fehlt/x.bmp")), -2);
}

TEST(ImgBmp, DamagedFilesAreNoPicture)
{
    test_support::TempDir dir;
    const std::string file = dir.file("gut.bmp");
    imagemagick({ppm(dir, "gut.ppm", 9, 4, 300), "-type", "TrueColor", "BMP3:" + file});
    const std::vector<unsigned char> good = read_bytes(file);
    dib_block dib;
    // Shows that the undamaged file loads, so the refusals below come from the damage alone. It
    // also leaves dib filled, so the first refusal proves that the block is emptied.
    ASSERT_TRUE(img_bmp_from_bytes(good.data(), good.size(), dib));

    struct damage {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // Offsets count from the start of the file, so the info header begins at 14. The huge sizes
    // overflow 32 bits once multiplied out: 0x7FFFFFFF pixels of 24 bits, for instance.
    const damage cases[] = {
        {"core header", 14, 12},
        {"32 bits without colours used", 28, 32},
        {"huge colours used", 46, 0x40000000u},
        {"huge width", 18, 0x7FFFFFFFu},
        {"huge height", 22, 0x7FFFFFFFu},
        {"pixels past the end", 10, 0x7FFFFFF0u},
        {"compressed", 30, 1},
        {"no bits", 28, 0},
        {"header size past the file", 14, 0xFFFFFFF0u},
    };
    for (const damage& d : cases) {
        std::vector<unsigned char> bytes = good;
        // The bit count at 28 has only two bytes. Writing four there would also overwrite the
        // compression at 30 and damage two fields at once.
        if (d.at == 28 || d.at == 30)
            bytes[d.at] = static_cast<unsigned char>(d.value), bytes[d.at + 1] = 0;
        else
            put32(bytes, d.at, d.value);
        if (d.at == 28 && d.value == 32)
            put32(bytes, 46, 0);
        EXPECT_FALSE(img_bmp_from_bytes(bytes.data(), bytes.size(), dib)) << d.what;
        EXPECT_TRUE(dib.empty()) << d.what;
    }
    // The cuts leave nothing, part of the file header, part of the info header, and a file one
    // byte short. Rows of 27 bytes are padded to 28, so even a missing padding byte must be
    // refused.
    for (size_t cut : {size_t{0}, size_t{10}, size_t{30}, good.size() - 1}) {
        EXPECT_FALSE(img_bmp_from_bytes(good.data(), cut, dib)) << "cut at " << cut;
    }
    EXPECT_FALSE(__img_read_bmp_file(dir.file("fehlt.bmp"), dib));
}

} // namespace
