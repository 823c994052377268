// The master-data process ("QZ4-STAMMDATEN-PROZESS"): the order in which
// the master data are kept, as boxes joined by arrows, 720 x 216 pixels.
#include <string>

#include "plat/dc.h"
#include "plat/font.h"
#include "runtime/cp850_text.h"
#include "win/pictures/picture_draw.h"
#include "win/pictures/picture_drawings.h"

namespace wolm {

namespace {

using namespace wolm::literals;
using plat::make_rgb;
using plat::rect;

// The width is the sum of the row of steps: two margins of 15, four boxes of 150 and three gaps of
// 30 give 720. A change to any of these in the drawing below has to be made here too.
constexpr int width = 720, height = 216;
constexpr plat::colour box_fill = make_rgb(225, 235, 250);
constexpr plat::colour partner_fill = make_rgb(235, 245, 225);

// Program text centred in [left, right) with its top at top.
void centred(plat::Dc& dc, int left, int right, int top, int size, bool bold, const std::string& text)
{
    plat::font_request r;
    r.face = "Arial";
    r.height = -size;
    r.weight = bold ? 700 : 400;
    const plat::Font font = plat::font_create(r);
    // Selected before the text is measured, as the centring needs the width in this font. The old
    // font goes back before this one is deleted, so dc never keeps a deleted font.
    const plat::Font old = dc.select_font(font);
    dc.set_text_colour(picture_black);
    dc.set_bk_mode(plat::bk_mode::transparent);
    // A text 100 wide between 15 and 165 starts at (180 - 100) / 2 = 40. A text wider than the
    // span runs over both sides, as nothing clips it here.
    dc.text_out((left + right - dc.text_width(text)) / 2, top, text);
    dc.select_font(old);
    plat::font_delete(font);
}

void step(plat::Dc& dc, const rect& r, plat::colour fill, const std::string& title, const std::string& detail)
{
    picture_box(dc, fill, r);
    centred(dc, r.left, r.right, r.top + 10, 13, true, title);
    centred(dc, r.left, r.right, r.top + 32, 11, false, detail);
}

void arrow_right(plat::Dc& dc, int x1, int x2, int y)
{
    // The line stops 6 short of the tip while the head begins 8 before it, so they overlap by 2
    // and the thick line does not blunt the point.
    picture_line(dc, picture_black, 2, x1, y, x2 - 6, y);
    picture_shape(dc, picture_black, {{x2 - 8, y - 5}, {x2, y}, {x2 - 8, y + 5}});
}

void arrow_down(plat::Dc& dc, int x, int y1, int y2)
{
    picture_line(dc, picture_black, 2, x, y1, x, y2 - 6);
    picture_shape(dc, picture_black, {{x - 5, y2 - 8}, {x, y2}, {x + 5, y2 - 8}});
}

} // namespace

void draw_master_data_process(const std::string&, plat::pixel_image& out)
{
    // The image gets its size and white ground before the Dc is made on it.
    picture_fresh(out, width, height, picture_white);
    plat::Dc dc = plat::Dc::for_image(out);
    centred(dc, 0, width, 8, 16, true, "Stammdaten-Prozess");
    // Four steps in a row, the partners above the two that name them.
    constexpr int top = 120, bottom = 180, box = 150, gap = 30, left = 15;
    // Titles and details pair up by index. Only texts with umlauts need the conversion; plain
    // ASCII has the same bytes in code page 850.
    const char* const titles[4] = {"Anspruchsberechtigte", "Beihilfesätze"_cp850, "PKV-Verträge"_cp850,
                                   "PKV-Tarife"};
    const char* const details[4] = {"Personen und Familie", "Zeiträume und Sätze"_cp850,
                                    "Zeiträume und Unternehmen"_cp850, "Zuordnung und Beiträge"_cp850};
    for (int i = 0; i < 4; ++i) {
        // The boxes start at 15, 195, 375 and 555; the last ends at 705.
        const int x = left + i * (box + gap);
        step(dc, rect{x, top, x + box, bottom}, box_fill, titles[i], details[i]);
        // The first box has no predecessor. For the second, x is 195 and the arrow runs from 167
        // to 194, just clear of both boxes.
        if (i > 0)
            arrow_right(dc, x - gap + 2, x - 1, (top + bottom) / 2);
    }
    // Spans the second to the fourth box, 195 to 705, though only the second and third get an
    // arrow, at x 270 and 450.
    const int partners_left = left + box + gap, partners_right = left + 4 * box + 3 * gap;
    step(dc, rect{partners_left, 44, partners_right, 94}, partner_fill, "Partner",
         "Beihilfestellen, PKV-Unternehmen, Leistungserbringer");
    for (int i = 1; i <= 2; ++i)
        arrow_down(dc, left + i * (box + gap) + box / 2, 94, top - 1);
}

} // namespace wolm
