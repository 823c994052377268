// The function keys' icons as icons of their own, the file and the font.
#include "plat/dc.h"
#include "win/pictures/keybar_icons.h"
#include "win/pictures/picture_draw.h"
#include "win/pictures/picture_drawings.h"

namespace wolm {

// The key bar's drawing of the key at the icon's top left.
void draw_key_icon(const std::string& name, plat::pixel_image& out)
{
    plat::pixel_image small;
    fk_builtin_icon(name + ".ICO", small, picture_key);
    picture_icon(out, [&](plat::Dc& dc) { dc.blit(0, 0, small.width, small.height, small, 0, 0); });
}

// A sheet with a folded corner and lines of text.
void draw_file_icon(const std::string&, plat::pixel_image& out)
{
    picture_icon(out, [](plat::Dc& dc) {
        picture_shape(dc, picture_white, {{7, 3}, {19, 3}, {25, 9}, {25, 29}, {7, 29}});
        picture_shape(dc, picture_light_grey, {{19, 3}, {19, 9}, {25, 9}});
        for (int y = 13; y < 27; y += 4)
            picture_line(dc, picture_black, 1, 10, y, 22, y);
    });
}

// A capital A.
void draw_font_icon(const std::string&, plat::pixel_image& out)
{
    picture_icon(out, [](plat::Dc& dc) {
        picture_shape(dc, picture_blue, {{4, 28}, {13, 4}, {19, 4}, {28, 28}, {23, 28}, {20, 20}, {12, 20}, {9, 28}});
        picture_shape(dc, picture_key, {{14, 16}, {16, 9}, {18, 16}});
    });
}

} // namespace wolm
