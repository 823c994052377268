#pragma once
// Decoding JPEG files with libjpeg (libjpeg-turbo), through its standard
// decompression interface. A library error never ends the program: the
// decoder's error manager returns control here and the library's message
// is handed back.
//
// The picture comes back as rows of samples from the top of the picture
// down, each row width x components bytes: one grey value, one palette
// index (quantised output), red-green-blue, or the four samples of a CMYK
// picture as the library gives them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum class jpeg_status {
    ok,
    cannot_open,   // the file cannot be opened for reading
    library,       // the library reported an error; message holds its text
    too_large,     // the picture has more pixels than jpeg_pixel_limit
};

enum class jpeg_colours { grey, rgb, cmyk, indexed };

// No picture of more pixels than this is decoded: a damaged or hostile
// header cannot ask for an allocation of any size.
constexpr std::uint64_t jpeg_pixel_limit = 64ull * 1024 * 1024;

struct jpeg_options {
    bool grey = false;     // decode to grey (not for CMYK pictures)
    bool reduce = false;   // quantise colour pictures to at most 256 colours (two passes)
};

struct jpeg_picture {
    int width = 0, height = 0;
    int components = 0;             // samples per pixel in the rows
    jpeg_colours colours = jpeg_colours::rgb;
    bool grey_picture = false;      // the library's output was grey before any option
    int density_x = 0, density_y = 0;  // the file's densities as they stand
    std::vector<std::uint8_t> colormap;  // indexed: red, green, blue per entry
    int colormap_size = 0;
    std::vector<std::uint8_t> rows;     // height rows of width x components bytes
    std::string message;                 // the library's message after an error
};

// Decodes the JPEG file at path (code page 850 program path).
jpeg_status jpeg_decode_file(const std::string& path, const jpeg_options& options, jpeg_picture& out);
// Decodes a JPEG held in memory.
jpeg_status jpeg_decode_memory(const std::uint8_t* data, std::size_t size, const jpeg_options& options,
                               jpeg_picture& out);

} // namespace plat
