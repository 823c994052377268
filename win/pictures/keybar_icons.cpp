// The key bar's built-in icons, drawn in code.
#include "win/pictures/keybar_icons.h"

#include <vector>

#include "plat/dc.h"
#include "win/pictures/picture_draw.h"

namespace wolm {

namespace {

using plat::rect;

// A white sheet (an input field) for the clearing icons.
void field(plat::Dc& dc)
{
    // Callers draw the sheet first, since the strokes and blocks that follow lie on top of it.
    picture_box(dc, picture_white, rect{2, 6, 20, 16});
}

void printer(plat::Dc& dc)
{
    // The order makes the overlaps: the grey body covers the lower edge of the upper sheet, and
    // the lower sheet then covers part of the body.
    picture_box(dc, picture_white, rect{6, 2, 16, 9});
    picture_box(dc, picture_grey, rect{2, 8, 20, 16});
    picture_box(dc, picture_white, rect{6, 13, 16, 20});
    dc.fill_rect(rect{16, 10, 18, 12}, picture_green);
}

// Paints over the face colour already in the image. A name without a branch draws nothing, which
// is how LEER.ICO stays a plain face.
void draw(plat::Dc& dc, const std::string& name)
{
    if (name == "F1.ICO") {  // information
        picture_disc(dc, picture_blue, rect{2, 2, 20, 20});
        dc.fill_rect(rect{10, 5, 12, 7}, picture_white);
        dc.fill_rect(rect{10, 9, 12, 17}, picture_white);
    } else if (name == "F2.ICO" || name == "HILFE.ICO") {  // help on the field
        // Both names share one question mark; only the disc's colour tells them apart.
        picture_disc(dc, name == "F2.ICO" ? picture_green : picture_blue, rect{2, 2, 20, 20});
        // Three joined strokes form the hook of the question mark, and the small square below them
        // its dot.
        picture_line(dc, picture_white, 2, 8, 7, 10, 5);
        picture_line(dc, picture_white, 2, 10, 5, 14, 7);
        picture_line(dc, picture_white, 2, 14, 7, 11, 12);
        dc.fill_rect(rect{10, 15, 12, 17}, picture_white);
    } else if (name == "F3.ICO") {  // forward in the file
        picture_shape(dc, picture_green, {{5, 3}, {18, 11}, {5, 19}});
    } else if (name == "F4.ICO") {  // backward in the file
        picture_shape(dc, picture_green, {{17, 3}, {4, 11}, {17, 19}});
    } else if (name == "F5.ICO") {  // clear the field
        field(dc);
        picture_line(dc, picture_red, 2, 5, 4, 17, 18);
        picture_line(dc, picture_red, 2, 17, 4, 5, 18);
    } else if (name == "F6.ICO") {  // clear the rest of the field
        field(dc);
        // The black bar stands for the text that is kept; the cross covers only the right part of
        // the sheet, where F5 crosses out the whole.
        dc.fill_rect(rect{4, 10, 10, 12}, picture_black);
        picture_line(dc, picture_red, 2, 12, 4, 19, 18);
        picture_line(dc, picture_red, 2, 19, 4, 12, 18);
    } else if (name == "F7.ICO") {  // master-data mode
        picture_shape(dc, picture_orange, {{4, 15}, {14, 5}, {17, 8}, {7, 18}, {3, 19}});
        picture_line(dc, picture_black, 1, 3, 19, 5, 17);
    } else if (name == "F8.ICO") {  // leave the roll area
        dc.set_pen(picture_black);
        // Without a brush the frame stays hollow and the face colour shows through.
        dc.set_null_brush();
        dc.rectangle(rect{3, 9, 19, 20});
        // Drawn after the frame so that the arrow's shaft, x 9 to 13, breaks through its top edge
        // at y 9. picture_shape sets its own brush, which ends the null brush set above.
        picture_shape(dc, picture_blue, {{11, 1}, {17, 8}, {13, 8}, {13, 14}, {9, 14}, {9, 8}, {5, 8}});
    } else if (name == "F9.ICO") {  // fill character
        field(dc);
        // x takes 4, 7, 10, 13 and 16: five blocks two pixels wide with a gap of one, the last
        // ending at 18, inside the sheet's right edge at 20.
        for (int x = 4; x < 19; x += 3)
            dc.fill_rect(rect{x, 12, x + 2, 14}, picture_black);
    } else if (name == "F11.ICO" || name == "PRNTR.ICO") {  // print
        printer(dc);
    } else if (name == "F12.ICO") {  // end of input
        picture_line(dc, picture_green, 3, 3, 11, 8, 17);
        // Starts where the first stroke ended, at (8, 17), so the two join into a tick.
        picture_line(dc, picture_green, 3, 8, 17, 19, 4);
    } else if (name == "F13.ICO") {  // screen colours
        dc.fill_rect(rect{2, 2, 11, 11}, picture_red);
        dc.fill_rect(rect{11, 2, 20, 11}, picture_green);
        dc.fill_rect(rect{2, 11, 11, 20}, picture_blue);
        dc.fill_rect(rect{11, 11, 20, 20}, picture_orange);
    } else if (name == "F14.ICO") {  // to the end of the field
        picture_line(dc, picture_blue, 2, 2, 11, 15, 11);
        picture_shape(dc, picture_blue, {{12, 6}, {17, 11}, {12, 16}});
        dc.fill_rect(rect{18, 4, 20, 19}, picture_black);
    }
}

} // namespace

bool fk_builtin_icon(const std::string& name, plat::pixel_image& image, plat::colour face)
{
    // Must list every name that draw handles, plus LEER.ICO, which has no drawing. A branch added
    // to draw alone is never reached. F10.ICO is in neither, so it gives false.
    static const char* const names[] = {"F1.ICO",  "F2.ICO",  "F3.ICO",  "F4.ICO",   "F5.ICO",    "F6.ICO",
                                        "F7.ICO",  "F8.ICO",  "F9.ICO",  "F11.ICO",  "F12.ICO",   "F13.ICO",
                                        "F14.ICO", "LEER.ICO", "PRNTR.ICO", "HILFE.ICO"};
    bool known = false;
    for (const char* n : names)
        known = known || name == n;
    // Returns before image is touched, so the caller's picture survives an unknown name.
    if (!known)
        return false;
    image = plat::pixel_image{};
    // The face colour has to fill the image before draw runs, because the drawings leave much of
    // it uncovered.
    image.resize(fk_small_icon_size, fk_small_icon_size, face);
    plat::Dc dc = plat::Dc::for_image(image);
    draw(dc, name);
    return true;
}

} // namespace wolm
