/*
 * Holds the palette entries and derives the drawing colours of each from its components.
 * __win_set_palette stores wrapped components and passes them to __win_palette_brush, which
 * computes the pens. The defaults take the same path, run by an initialiser at the end of the
 * file, so the entries are filled at start-up.
 */
#include "win/look_palette.h"

namespace wolm {
namespace {

constexpr int default_rgb[palette_size][3] = {
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},   {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
    {128, 128, 0},   {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0}, {255, 255, 255},
};

// The remainder of a negative number is negative in C++, hence the added 256: -1 gives 255 and 256
// gives 0.
int wrap(int c) { return ((c % 256) + 256) % 256; }

} // namespace

palette_entry palette[palette_size] = {};

plat::colour win_darker_colour(int red, int green, int blue)
{
    const bool black = red == 0 && green == 0 && blue == 0;
    const bool white = red == 255 && green == 255 && blue == 255;
    // Black would otherwise stay black, leaving no visible shade.
    if (black || white)
        return plat::make_rgb(128, 128, 128);
    // 192 becomes 128, while 32 wraps round to 224; 0 stays 0, so a missing component is not
    // brought in.
    auto darker = [](int c) { return c == 0 ? 0 : wrap(c - 64); };
    return plat::make_rgb(darker(red), darker(green), darker(blue));
}

plat::colour win_light_colour(int red, int green, int blue)
{
    if (red == 0 && green == 0 && blue == 0)
        return plat::make_rgb(255, 255, 255);
    auto light = [](int c) { return c == 0 ? 0 : 255; };
    return plat::make_rgb(light(red), light(green), light(blue));
}

int __win_palette_brush(int index, int red, int green, int blue)
{
    if (index < 0 || index >= palette_size)
        return 1;
    palette_entry& e = palette[index];
    // Uses the arguments as they come, without wrapping, and leaves e.rgb alone.
    e.brush = plat::make_rgb(red, green, blue);
    e.pen = e.brush;
    e.darker_pen = win_darker_colour(red, green, blue);
    e.light_pen = win_light_colour(red, green, blue);
    e.made = true;
    return 1;
}

int __win_set_palette(int index, int red, int green, int blue)
{
    if (index < 0 || index >= palette_size)
        return 1;
    palette[index].rgb[0] = wrap(red);
    palette[index].rgb[1] = wrap(green);
    palette[index].rgb[2] = wrap(blue);
    return __win_palette_brush(index, palette[index].rgb[0], palette[index].rgb[1], palette[index].rgb[2]);
}

void win_palette_free()
{
    // Only the flags are cleared; components and colours stay readable.
    for (palette_entry& e : palette)
        e.made = false;
}

void win_palette_reset()
{
    for (int i = 0; i < palette_size; ++i)
        __win_set_palette(i, default_rgb[i][0], default_rgb[i][1], default_rgb[i][2]);
}

} // namespace wolm

namespace wolm {
namespace {
// The palette holds its default colours from program start.
const bool palette_ready = (win_palette_reset(), true);
} // namespace
} // namespace wolm
