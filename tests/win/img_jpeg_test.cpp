// JPEG files as packed DIBs: grey and colour pictures decoded as libjpeg's
// own djpeg decodes them, their rows stored bottom-up and padded, CMYK
// samples turned into colours, and every damaged or foreign file refused
// with a text, never a crash.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/tools.h"
#include "tests/support/temp_dir.h"
#include "win/img_dib.h"
#include "win/img_jpeg.h"

namespace {

using namespace wolm;

using test_support::read_bytes;
using test_support::write_bytes;

// A PGM (channels 1) or PPM (3) file of a fixed pattern.
std::string netpbm(const test_support::TempDir& dir, const char* name, int w, int h, int channels)
{
    // Both kinds have a header of three lines, and the samples follow without padding. The 3 x 2
    // colour picture therefore has 18 sample bytes.
    std::string data = (channels == 1 ? "P5\n" : "P6\n") + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                data += static_cast<char>((x * 37 + y * 11 + c * 90) % 256);
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << data;
    return path;
}

std::string cjpeg(const test_support::TempDir& dir, const std::string& source, const char* name, bool grey)
{
    const std::string out = dir.file(name);
    std::vector<std::string> argv = {"cjpeg", "-quality", "90"};
    if (grey)
        argv.push_back("-grayscale");
    // The options come before the source because cjpeg takes its input file as the last argument.
    argv.insert(argv.end(), {"-outfile", out, source});
    int code = -1;
    test_support::run_tool(argv, &code);
    EXPECT_EQ(code, 0) << "cjpeg " << source;
    return out;
}

// djpeg's samples with the decoder settings of the loader (fast DCT, no
// fancy upsampling): the rows from the top, after the netpbm header.
std::string djpeg_samples(const std::string& jpeg)
{
    // The decoder settings have to stay equal to those of the loader: another DCT or smoother
    // upsampling changes single samples, and the tests compare byte by byte.
    const std::string pnm = test_support::run_tool({"djpeg", "-dct", "fast", "-nosmooth", "-pnm", jpeg});
    size_t at = 0;
    // Stops just behind the third line end, where the samples begin. If djpeg printed too little,
    // the result is empty and the size checks in the tests fail before any sample is indexed.
    for (int lines = 0; lines < 3 && at < pnm.size(); ++at)
        lines += pnm[at] == '\n';
    return pnm.substr(at);
}

// Row y (from the top) of the DIB as it stands in the block.
std::string dib_row(const dib_block& dib, int y, int bytes_used)
{
    dib_header h;
    img_dib_read_header(dib, h);
    const size_t row = static_cast<size_t>(img_dib_row_size(h.bit_count, h.width));
    // The last row is stored first, so row y lies height - 1 - y rows in. For 50 rows of 104
    // bytes, row 0 starts 49 * 104 = 5096 bytes after the start of the pixels. Asking for more
    // than one padded row would run into the next.
    const size_t at = __img_dib_bits(dib) + static_cast<size_t>(h.height - 1 - y) * row;
    return std::string(reinterpret_cast<const char*>(dib.data() + at), static_cast<size_t>(bytes_used));
}

TEST(ImgJpeg, GreyPictureIsEightBitsWithAGreyTableAndRowsBottomUp)
{
    test_support::TempDir dir;
    // A width of 101 is no multiple of 4, so the rows carry 3 bytes of padding and a wrong row
    // size would show from the second stored row on.
    const std::string jpeg = cjpeg(dir, netpbm(dir, "grau.pgm", 101, 50, 1), "grau.jpg", true);
    dib_block dib;
    std::string text;
    ASSERT_TRUE(__img_load_jpeg(jpeg, false, false, dib, text));
    dib_header h;
    ASSERT_TRUE(img_dib_read_header(dib, h));
    EXPECT_EQ(h.width, 101);
    EXPECT_EQ(h.height, 50);
    EXPECT_EQ(h.bit_count, 8);
    EXPECT_EQ(h.colours_used, 256u);
    EXPECT_EQ(img_dib_row_size(8, 101), 104u);
    EXPECT_EQ(dib.size(), 40u + 1024u + 104u * 50u);
    for (int i : {0, 77, 255}) {
        // Table entries take 4 bytes after the 40-byte header, so entry 77 lies at 40 + 308. Equal
        // blue, green and red make the entry's number its grey value, which lets the samples serve
        // as pixel values unchanged.
        const unsigned char* entry = dib.data() + 40 + i * 4;
        EXPECT_EQ(entry[0], i);
        EXPECT_EQ(entry[1], i);
        EXPECT_EQ(entry[2], i);
    }
    const std::string samples = djpeg_samples(jpeg);
    // djpeg writes 101 bytes a row with no padding, which is why the rows are cut out at y * 101
    // here but lie 104 apart in the DIB.
    ASSERT_EQ(samples.size(), 101u * 50u);
    for (int y = 0; y < 50; ++y)
        ASSERT_EQ(dib_row(dib, y, 101), samples.substr(static_cast<size_t>(y) * 101, 101)) << "row " << y;
    // The first decoded row is the last one in the block.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dib.data() + 40 + 1024 + 49 * 104), 101), samples.substr(0, 101));
}

TEST(ImgJpeg, ColourPictureIsTwentyFourBitsBlueGreenRed)
{
    test_support::TempDir dir;
    const std::string jpeg = cjpeg(dir, netpbm(dir, "farbe.ppm", 3, 2, 3), "farbe.jpg", false);
    dib_block dib;
    std::string text;
    ASSERT_TRUE(__img_load_jpeg(jpeg, false, false, dib, text));
    dib_header h;
    ASSERT_TRUE(img_dib_read_header(dib, h));
    EXPECT_EQ(h.bit_count, 24);
    EXPECT_EQ(h.colours_used, 0u);
    EXPECT_EQ(img_dib_row_size(24, 3), 12u);
    EXPECT_EQ(dib.size(), 40u + 12u * 2u);
    const std::string rgb = djpeg_samples(jpeg);
    ASSERT_EQ(rgb.size(), 18u);
    for (int y = 0; y < 2; ++y) {
        // Takes the whole 12-byte row: 9 bytes of samples and the 3 bytes of padding checked after
        // the loop.
        const std::string row = dib_row(dib, y, 12);
        // The DIB stores blue first and djpeg red first, so sample c is compared with 2 - c: byte
        // 0 of a pixel must equal djpeg's byte 2.
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(row[static_cast<size_t>(x * 3 + c)], rgb[static_cast<size_t>(y * 9 + x * 3 + (2 - c))])
                    << x << "," << y << " sample " << c;
        EXPECT_EQ(row.substr(9), std::string(3, '\0'));  // padding
    }
}

TEST(ImgJpeg, CmykSamplesBecomeColours)
{
    plat::jpeg_picture p;
    p.width = p.height = 1;
    p.components = 4;
    p.colours = plat::jpeg_colours::cmyk;
    // The expected colours are the first three samples, each times the fourth and divided by 256,
    // rounded down: 255 * 255 / 256 = 254, 128 * 255 / 256 = 127, and 0 stays 0. A high sample
    // thus means a bright colour.
    p.rows = {255, 128, 0, 255};
    dib_block dib;
    ASSERT_TRUE(img_jpeg_to_dib(p, dib));
    // 24-bit pixels have no colour table, so the only pixel follows the 40-byte header, blue
    // first.
    const unsigned char* bgr = dib.data() + 40;
    EXPECT_EQ(bgr[2], 254);  // red
    EXPECT_EQ(bgr[1], 127);  // green
    EXPECT_EQ(bgr[0], 0);    // blue

    // A CMYK file as ImageMagick writes it decodes with its four samples.
    test_support::TempDir dir;
    const std::string file = dir.file("cmyk.jpg");
    int code = -1;
    test_support::run_tool({"convert", "-size", "16x8", "xc:cmyk(255,128,0,255)", "-quality", "100", file}, &code);
    ASSERT_EQ(code, 0);
    plat::jpeg_picture decoded;
    // Decoding directly first makes sure that the file really arrives as four CMYK samples;
    // otherwise the load below could pass without touching the conversion.
    ASSERT_EQ(plat::jpeg_decode_file(file, {}, decoded), plat::jpeg_status::ok);
    EXPECT_EQ(decoded.colours, plat::jpeg_colours::cmyk);
    EXPECT_EQ(decoded.components, 4);
    std::string text;
    ASSERT_TRUE(__img_load_jpeg(file, false, false, dib, text));
    dib_header h;
    img_dib_read_header(dib, h);
    EXPECT_EQ(h.bit_count, 24);
}

TEST(ImgJpeg, ForeignDamagedAndMissingFilesGiveATextAndNoPicture)
{
    test_support::TempDir dir;
    const std::string good = cjpeg(dir, netpbm(dir, "b.ppm", 64, 48, 3), "b.jpg", false);
    const std::vector<unsigned char> bytes = read_bytes(good);
    // Stops here if cjpeg left no usable file, since the cut and the altered copies below are made
    // from these bytes.
    ASSERT_GT(bytes.size(), 200u);

    // The name ends like a JPEG file but the content is text, so the refusal has to come from the
    // content.
    const std::string text_file = dir.file("brief.JPG");
    std::ofstream(text_file) << "Sehr geehrte Damen und Herren\n";
    const std::string cut = dir.file("kurz.jpg");
    write_bytes(cut, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)));
    // The frame header claims 30000 x 30000 pixels: more than a picture may have.
    std::vector<unsigned char> huge = bytes;
    // Looks for the marker FF C0 that opens a baseline frame header. The bound i + 8 keeps all the
    // bytes written below inside the file.
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            // After the marker come two length bytes and one for the precision, so the height is
            // at i + 5 and the width at i + 7, high byte first. 0x7530 is 30000. Only the
            // dimensions change; the rest of the file stays valid.
            huge[i + 5] = huge[i + 7] = 0x75;
            huge[i + 6] = huge[i + 8] = 0x30;
            break;
        }
    const std::string big = dir.file("riesig.jpg");
    write_bytes(big, huge);

    struct refused {
        std::string file;
        std::string text_start;
    };
    const refused cases[] = {
        {text_file, "Not a JPEG file"},
        {cut, "Premature end of JPEG file"},
        {big, "Can't allocate memory"},
        {dir.file("fehlt.jpg"), "Can't open file for reading !"},
    };
    for (const refused& c : cases) {
        // Starts with three bytes in it, so that finding it empty shows the failed load cleared
        // it.
        dib_block dib{1, 2, 3};
        std::string text;
        EXPECT_FALSE(__img_load_jpeg(c.file, false, false, dib, text)) << c.file;
        EXPECT_TRUE(dib.empty());
        // Compares only the start, so a message may go on after the expected words.
        EXPECT_EQ(text.substr(0, c.text_start.size()), c.text_start) << c.file;
    }
}

} // namespace
